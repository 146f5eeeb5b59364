<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_ApuracaoICMSCadHistorico</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoICMSInserirCadHistorico</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>SubItem</source>
        <translation>Sub-item</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Código Ajuste</source>
        <translation>Adjustment Code</translation>
    </message>
    <message>
        <source>Código do ajuste da apuração e dedução, conforme a tabela 5.1.1 de Códigos de Ajustes da Apuração do ICMS</source>
        <translation>Code of the assessment adjustment or deduction, as in table 5.1.1 of ICMS Assessment Adjustment Codes</translation>
    </message>
    <message>
        <source>Ressarcimento</source>
        <translation>Reimbursement</translation>
    </message>
    <message>
        <source>Informações Adicionais</source>
        <translation>Additional Information</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>I.E.</source>
        <translation>S.R.</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Código Autorização</source>
        <translation>Authorization Code</translation>
    </message>
    <message>
        <source>NF</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Código de Autorização</source>
        <translation>Authorization Code</translation>
    </message>
    <message>
        <source>Inclui Ressarcimento</source>
        <translation>Adds a reimbursement</translation>
    </message>
    <message>
        <source>Exclui Ressarcimento</source>
        <translation>Deletes the reimbursement</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Gravar Ressarcimento</source>
        <translation>Saves the reimbursement</translation>
    </message>
    <message>
        <source>Obs: o ressarcimento só é incluído para os históricos cujo Código SubItem pertence aos grupos CR25, CR26, CR27 e CR28.</source>
        <translation>Note: a reimbursement is only added to histories whose SubItem Code belongs to the groups CR25, CR26, CR27 and CR28.</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Documento Arrecadação</source>
        <translation>Payment Document</translation>
    </message>
    <message>
        <source>Número Processo</source>
        <translation>Proceeding Number</translation>
    </message>
    <message>
        <source>Origem Processo</source>
        <translation>Proceeding Origin</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Detalhes </source>
        <translation>Details </translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoICMSInserirDocumentos</name>
    <message>
        <source>Detalhes Documentos</source>
        <translation>Document Details</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Inbound</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Outbound</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Subsérie</source>
        <translation>Sub-series</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Código Material</source>
        <translation>Material Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Valor Ajuste</source>
        <translation>Adjustment Amount</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Recipient</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoICMSInserirInfoAdicional</name>
    <message>
        <source>Detalhes Informações Adicionais</source>
        <translation>Additional Information Details</translation>
    </message>
    <message>
        <source>0 - Sefaz</source>
        <translation>0 - SEFAZ</translation>
    </message>
    <message>
        <source>1 - Justiça Federal</source>
        <translation>1 - Federal Court</translation>
    </message>
    <message>
        <source>2 - Justiça Estadual</source>
        <translation>2 - State Court</translation>
    </message>
    <message>
        <source>9 - Outros</source>
        <translation>9 - Others</translation>
    </message>
    <message>
        <source>Descrição resumida do processo que embasou o lançamento</source>
        <translation>Short description of the proceeding the entry rests on</translation>
    </message>
    <message>
        <source>Documento Arrecadação</source>
        <translation>Payment Document</translation>
    </message>
    <message>
        <source>Número Processo</source>
        <translation>Proceeding Number</translation>
    </message>
    <message>
        <source>Origem Processo</source>
        <translation>Proceeding Origin</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Descrição Complementar</source>
        <translation>Further Description</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPI</name>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="392"/>
        <source>Apuração ICMS e IPI</source>
        <translation>ICMS and IPI Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="393"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="394"/>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="394"/>
        <source>Versão EFD</source>
        <translation>EFD Version</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="394"/>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="395"/>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="395"/>
        <source>Data Fechamento</source>
        <translation>Closing Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="395"/>
        <source>Usuário Fechamento</source>
        <translation>Closed By</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalhe</name>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1094"/>
        <source>Apuração ICMS e IPI - Detalhe</source>
        <translation>ICMS and IPI Assessment - Detail</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1101"/>
        <source>Apuração</source>
        <translation>Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="792"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1102"/>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="39"/>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="678"/>
        <source>Sel.</source>
        <translation>Sel.</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="679"/>
        <source>Conferido</source>
        <translation>Checked</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="680"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="681"/>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="682"/>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="684"/>
        <source>Participante</source>
        <translation>Participant</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="685"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="752"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1013"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1039"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="283"/>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="686"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="754"/>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="687"/>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="688"/>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="689"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="690"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="739"/>
        <source>Valor Contábil</source>
        <translation>Accounting Value</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="691"/>
        <source>Base ICMS</source>
        <translation>ICMS Base</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="692"/>
        <source>Alíq. ICMS</source>
        <translation>ICMS Rate</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="693"/>
        <source>Valor ICMS</source>
        <translation>ICMS Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="694"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="742"/>
        <source>Isentas</source>
        <translation>Exempt</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="695"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="743"/>
        <source>Outras</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="696"/>
        <source>Valor IPI</source>
        <translation>IPI Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="697"/>
        <source>Valor ICMS ST</source>
        <translation>ICMS ST Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="699"/>
        <source>Base Créd. Presumido</source>
        <translation>Presumed Credit Base</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="701"/>
        <source>Alíq. Créd. Presumido</source>
        <translation>Presumed Credit Rate</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="703"/>
        <source>Valor Créd. Presumido</source>
        <translation>Presumed Credit Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="705"/>
        <source>Cód. Ajuste Créd. Presumido</source>
        <translation>Presumed Credit Adjustment Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="708"/>
        <source>Descrição Histórico</source>
        <translation>History Description</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="710"/>
        <source>Cód. Ajuste Apuração</source>
        <translation>Assessment Adjustment Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="711"/>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="740"/>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="790"/>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="793"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1103"/>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Data Apuração</source>
        <translation type="vanished">Assessment Date</translation>
    </message>
    <message>
        <source>Usuário Apuração</source>
        <translation type="vanished">Assessed By</translation>
    </message>
    <message>
        <source>Data Fechamento</source>
        <translation type="vanished">Closing Date</translation>
    </message>
    <message>
        <source>Usuário Fechamento</source>
        <translation type="vanished">Closed By</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="998"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="304"/>
        <source>Código Obrigação</source>
        <translation>Obligation Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1003"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="296"/>
        <source>Código Receita</source>
        <translation>Revenue Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1007"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1076"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1081"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="300"/>
        <source>Data Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1014"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1040"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="233"/>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1015"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1031"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1041"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1059"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1069"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="235"/>
        <source>Outros Débitos</source>
        <translation>Other Debits</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1016"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1042"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="238"/>
        <source>Estorno Créditos</source>
        <translation>Credit Reversals</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="795"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1017"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1043"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="241"/>
        <source>Total Débito</source>
        <translation>Total Debit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1018"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1044"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="243"/>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1019"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1034"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1045"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1062"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1071"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="245"/>
        <source>Outros Créditos</source>
        <translation>Other Credits</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1020"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1046"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="248"/>
        <source>Estorno Débitos</source>
        <translation>Debit Reversals</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1021"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1047"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="254"/>
        <source>Devoluções</source>
        <translation>Returns</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1022"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1048"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="252"/>
        <source>Saldo Credor Anterior</source>
        <translation>Previous Credit Balance</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="797"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1023"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1049"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="255"/>
        <source>Total Crédito</source>
        <translation>Total Credit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="654"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="655"/>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="791"/>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="794"/>
        <source>Valor Saída</source>
        <translation>Output Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="796"/>
        <source>Valor Entrada</source>
        <translation>Input Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="798"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1024"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1050"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="259"/>
        <source>Saldo Devedor</source>
        <translation>Debit Balance</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="799"/>
        <source>Dedução</source>
        <translation>Deduction</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="800"/>
        <source>Imposto Recolher</source>
        <translation>Tax to Pay</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="801"/>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1025"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1037"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1051"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1065"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1073"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="257"/>
        <source>Deduções</source>
        <translation>Deductions</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1026"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1052"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="261"/>
        <source>Imposto a Recolher</source>
        <translation>Tax to Pay</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1028"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1054"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="263"/>
        <source>Saldo Credor a Transportar</source>
        <translation>Credit Balance Carried Forward</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1033"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1061"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1070"/>
        <source>Estorno de Créditos</source>
        <translation>Credit Reversals</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1036"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1064"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1072"/>
        <source>Estorno de Débitos</source>
        <translation>Debit Reversals</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1075"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1080"/>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1104"/>
        <source>  Apuração Consolidada por CNPJ</source>
        <translation>  Assessment Consolidated by CNPJ</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1105"/>
        <source>Parâmetros</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1106"/>
        <source>Débitos</source>
        <translation>Debits</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1107"/>
        <source>Créditos</source>
        <translation>Credits</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1108"/>
        <source>Apuração Parcial</source>
        <translation>Partial Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1109"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1173"/>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1111"/>
        <source>Responsável</source>
        <translation>Responsible</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1112"/>
        <source>Contador</source>
        <translation>Accountant</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1113"/>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1114"/>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1115"/>
        <source>Escritório Contabilidade</source>
        <translation>Accounting Office</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1116"/>
        <source> EFD </source>
        <translation> EFD </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1117"/>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1118"/>
        <source>Versão</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1119"/>
        <source>Gera Bloco 1010</source>
        <translation>Generates Block 1010</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1120"/>
        <source>Gera Registro 1400</source>
        <translation>Generate Record 1400</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1121"/>
        <source>Gerar Bloco K</source>
        <translation>Generate Block K</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>Completo</source>
        <translation>Complete</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>Simplificado</source>
        <translation>Simplified</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>Apenas registro de Saldos</source>
        <translation>Balance records only</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1123"/>
        <source>   Gerar registros de Produção por</source>
        <translation>   Generate production records by</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>Ordem de Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1126"/>
        <source>Visualizar Registros previstos nas opções: Completo, Simplificado e Apenas registros de Saldos</source>
        <translation>View the records of the options: Complete, Simplified and Balance records only</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1127"/>
        <source>  Atividade Predominante  </source>
        <translation>  Predominant Activity  </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1128"/>
        <source>Industrial ou Equiparado Industrial</source>
        <translation>Industrial or Equivalent to Industrial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1128"/>
        <source>Prestador de Serviços</source>
        <translation>Service Provider</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1129"/>
        <source>Atividade de Comércio</source>
        <translation>Trade Activity</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1129"/>
        <source>Atividade Financeira</source>
        <translation>Financial Activity</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1130"/>
        <source>Atividade Imobiliária</source>
        <translation>Real Estate Activity</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1131"/>
        <source>Classificação Estabelecimento</source>
        <translation>Establishment Classification</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1132"/>
        <source> Registro 1100 </source>
        <translation> Record 1100 </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1133"/>
        <source>Utilizar Data BL</source>
        <translation>Use BL Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1133"/>
        <source>Utilizar Data Averbação</source>
        <translation>Use Endorsement Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1134"/>
        <source>Considerar notas Canceladas e Denegadas no 1105 e 1110</source>
        <translation>Include Cancelled and Denied invoices in 1105 and 1110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1135"/>
        <source>Crédito Presumido / Crédito Outorgado</source>
        <translation>Presumed Credit / Granted Credit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1136"/>
        <source>Gera Registro C197</source>
        <translation>Generate Record C197</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1137"/>
        <source>Saídas</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1138"/>
        <source>Gera ajuste automático em Outros Créditos - Registro E110</source>
        <translation>Automatic adjustment in Other Credits - Record E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1139"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1144"/>
        <source>Gera Registro E111</source>
        <translation>Generate Record E111</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1140"/>
        <source>Devoluções de Saída</source>
        <translation>Returns of Outputs</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1142"/>
        <source>Gera ajuste automático em Estorno de Créditos - Registro E110</source>
        <translation>Automatic adjustment in Credit Reversals - Record E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1143"/>
        <source>Gera ajuste automático em Outros Débitos - Registro E110</source>
        <translation>Automatic adjustment in Other Debits - Record E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="706"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1145"/>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1147"/>
        <source>Notas Saídas</source>
        <translation>Output Invoices</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1148"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1150"/>
        <source>Resumo</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1149"/>
        <source>Notas Entradas</source>
        <translation>Input Invoices</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1151"/>
        <source>Demonstrativo de Saídas por Unidade de Federação</source>
        <translation>Outputs by State</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1152"/>
        <source>Demonstrativo de Saídas por CFOP</source>
        <translation>Outputs by CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1153"/>
        <source>Demonstrativo de Entradas por Unidade de Federação</source>
        <translation>Inputs by State</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1154"/>
        <source>Demonstrativo de Entradas por CFOP</source>
        <translation>Inputs by CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1156"/>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1158"/>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1160"/>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1162"/>
        <source>Crédito Presumido</source>
        <translation>Presumed Credit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1164"/>
        <source>&amp;Inclui</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1165"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1166"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1168"/>
        <source>&amp;Apurar</source>
        <translation>&amp;Assess</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1169"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1170"/>
        <source>Última apuração</source>
        <translation>Last assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1171"/>
        <source>Periodo com Inconsistências</source>
        <translation>Period with Inconsistencies</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1172"/>
        <source>Visualizar Documentos</source>
        <translation>View Documents</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1174"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1175"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1178"/>
        <source>Arquivos</source>
        <translation>Files</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1181"/>
        <source>Salvar em</source>
        <translation>Save to</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1183"/>
        <source>Última geração</source>
        <translation>Last generated</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1186"/>
        <source>G&amp;erar Arquivo</source>
        <translation>G&amp;enerate File</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1187"/>
        <source>Gerar &amp;Arquivo</source>
        <translation>Generate &amp;File</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1188"/>
        <source>Resultado da Apuração</source>
        <translation>Assessment Result</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="99"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="741"/>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="100"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="744"/>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="63"/>
        <source>   Por Saídas com Débito de Imposto</source>
        <translation>   Outputs with Tax Debit</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="65"/>
        <source>   Outros Débitos</source>
        <translation>   Other Debits</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="67"/>
        <source>   Estorno de Créditos</source>
        <translation>   Credit Reversals</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="69"/>
        <source>   Total Débito do Imposto</source>
        <translation>   Total Tax Debit</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="71"/>
        <source>   Por Entradas com  Crédito de Imposto</source>
        <translation>   Inputs with Tax Credit</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="73"/>
        <source>   Outros Créditos</source>
        <translation>   Other Credits</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="75"/>
        <source>   Estorno de Débitos</source>
        <translation>   Debit Reversals</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="77"/>
        <source>   Subtotal</source>
        <translation>   Subtotal</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="80"/>
        <source>   Saldo Credor do Período Anterior</source>
        <translation>   Credit Balance of the Previous Period</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="82"/>
        <source>   Devolução de Notas de Saída</source>
        <translation>   Returns of Output Invoices</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="84"/>
        <source>   Total Crédito do Imposto</source>
        <translation>   Total Tax Credit</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="86"/>
        <source>   Deduções</source>
        <translation>   Deductions</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="88"/>
        <source>   Saldo Devedor</source>
        <translation>   Debit Balance</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="90"/>
        <source>   Imposto a Recolher</source>
        <translation>   Tax to Pay</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="93"/>
        <source>   Saldo Credor a Transportar para o Período Seguinte</source>
        <translation>   Credit Balance Carried to the Next Period</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="101"/>
        <source>   Código Receita</source>
        <translation>   Revenue Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="102"/>
        <source>   Data Vencimento</source>
        <translation>   Due Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="103"/>
        <source>   Código Obrigação</source>
        <translation>   Obligation Code</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="105"/>
        <source>   Valores recolhidos ou a recolher extra-apuração</source>
        <translation>   Amounts paid or to pay outside the assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="745"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1190"/>
        <source>ICMS ST</source>
        <translation>ICMS ST</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1191"/>
        <source>DIFAL</source>
        <translation>DIFAL</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1192"/>
        <source>Fundo Combate Pobreza</source>
        <translation>Poverty Fund</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1193"/>
        <source>FUNDERSUL</source>
        <translation>FUNDERSUL</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1194"/>
        <source>FUNDEINFRA</source>
        <translation>FUNDEINFRA</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1568"/>
        <source>CNPJ:</source>
        <translation>CNPJ:</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1570"/>
        <source>Empresas:</source>
        <translation>Companies:</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1945"/>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="251"/>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheCreditoPresumido.cpp" line="48"/>
        <source>Valor Desoneração</source>
        <translation>Tax Relief Amount</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheCreditoPresumido.cpp" line="52"/>
        <source>Estorno Débito Indevido</source>
        <translation>Undue Debit Reversal</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito</name>
    <message>
        <source>Código Ajuste Doc. Fiscal</source>
        <translation>Tax Document Adjustment Code</translation>
    </message>
    <message>
        <source>Código Ajuste Apuração ICMS</source>
        <translation>ICMS Assessment Adjustment Code</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Alterar itens selecionados para</source>
        <translation>Change the selected items to</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalheApuracaoParcial</name>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="317"/>
        <source>Apuração ICMS e IPI Detalhe - Apuração Parcial</source>
        <translation>ICMS and IPI Assessment Detail - Partial Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="322"/>
        <source>Apuração Principal</source>
        <translation>Main Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="323"/>
        <source>Apuração Parcial</source>
        <translation>Partial Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="324"/>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="325"/>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="326"/>
        <source>Última apuração</source>
        <translation>Last assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="327"/>
        <source>&amp;Apurar</source>
        <translation>&amp;Assess</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="328"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="329"/>
        <source>Resultado da Apuração</source>
        <translation>Assessment Result</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalheBlocoK</name>
    <message>
        <source>Detalhes Bloco K</source>
        <translation>Block K Details</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Completo</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>Simplificados</source>
        <translation>Simplified</translation>
    </message>
    <message>
        <source>Saldos</source>
        <translation>Balances</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Apuracao_icms_ipi</name>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="514"/>
        <source>Apuração ICMS/IPI</source>
        <translation>ICMS/IPI Assessment</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="515"/>
        <source>Livro</source>
        <translation>Book</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="516"/>
        <source>Folha Inicial</source>
        <translation>First Page</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="517"/>
        <source>Data Impressão</source>
        <translation>Print Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="518"/>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="44"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="45"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="46"/>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="47"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="48"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="49"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="50"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="51"/>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="52"/>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="119"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="125"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="120"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="121"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="126"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="122"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="123"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="127"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="124"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="128"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="129"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="130"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="212"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="376"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>TF_Documentos_Inconsistentes</name>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="77"/>
        <source>Documentos Inconsistentes</source>
        <translation>Inconsistent Documents</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="78"/>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="79"/>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="80"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="81"/>
        <source>Bloco EFD</source>
        <translation>EFD Block</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="83"/>
        <source>Mod</source>
        <translation>Model</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="84"/>
        <source>Esp.</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="85"/>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="86"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="87"/>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="88"/>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="89"/>
        <source>Saída</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="90"/>
        <source>Descrição Inconsistência</source>
        <translation>Inconsistency Description</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="159"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="174"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="160"/>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="161"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="175"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="162"/>
        <source>Altera o registro corrente</source>
        <translation>Changes the current record</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="163"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="176"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="164"/>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="165"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="166"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="168"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="177"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="169"/>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="170"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="178"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="171"/>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="172"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="179"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="173"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="283"/>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoDIEF</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIEF.cpp" line="353"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIEF.cpp" line="354"/>
        <source>Gerar arquivo DIEF</source>
        <translation>Generate the DIEF file</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoDIME</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="114"/>
        <source>Tipo de Declaração</source>
        <translation>Return Type</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="115"/>
        <source>1 - Normal</source>
        <translation>1 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="116"/>
        <source>2 - Encerramento de Atividades</source>
        <translation>2 - Closing of Activities</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="117"/>
        <source>3 - Saída do Regime de Estimativa Fiscal</source>
        <translation>3 - Leaving the Fiscal Estimate Regime</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="120"/>
        <source>Regime de Apuração</source>
        <translation>Assessment Regime</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="121"/>
        <source>2 - Normal</source>
        <translation>2 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="122"/>
        <source>3 - Estimativa Fiscal</source>
        <translation>3 - Fiscal Estimate</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="123"/>
        <source>7 - Bares, Restaurantes e Similares</source>
        <translation>7 - Bars, Restaurants and Similar</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="124"/>
        <source>9 - Produtor Primário (Se o Declarante tiver inscrição no CPP)</source>
        <translation>9 - Primary Producer (If the Filer is registered in the CPP)</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="129"/>
        <source>Porte Empresa</source>
        <translation>Company Size</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="130"/>
        <source>1 - MicroEmpresa</source>
        <translation>1 - Micro Company</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="131"/>
        <source>2 - Empresa de Pequeno Porte</source>
        <translation>2 - Small Company</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="132"/>
        <source>3 - Normal</source>
        <translation>3 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="133"/>
        <source>9 - Produtor Primário</source>
        <translation>9 - Primary Producer</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="136"/>
        <source>Apuração Consolidada</source>
        <translation>Consolidated Assessment</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="137"/>
        <source>1 - Não é Apuração Consolidada</source>
        <translation>1 - Not a Consolidated Assessment</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="138"/>
        <source>2- É Estabelecimento Consolidador</source>
        <translation>2- Is the Consolidating Establishment</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="139"/>
        <source>3 - Estabelecimento Consolidado</source>
        <translation>3 - Consolidated Establishment</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="142"/>
        <source>Escrita Contábil</source>
        <translation>Bookkeeping</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="143"/>
        <source>1 - Sim é Estabelecimento Principal</source>
        <translation>1 - Yes, is the Main Establishment</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="144"/>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="157"/>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="168"/>
        <source>2- Não</source>
        <translation>2- No</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="145"/>
        <source>3 -Sim, dados informados no Estabelecimento Principal</source>
        <translation>3 -Yes, data reported by the Main Establishment</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="149"/>
        <source>Movimento</source>
        <translation>Activity</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="150"/>
        <source>1- Sem Movimento e Sem Saldos</source>
        <translation>1- No Activity and No Balances</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="151"/>
        <source>2- Sem Movimento e Com Saldos</source>
        <translation>2- No Activity, with Balances</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="152"/>
        <source>3- Com Movimento  </source>
        <translation>3- With Activity  </translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="155"/>
        <source>Tem Créditos por Incentivos Fiscais</source>
        <translation>Has Credits from Tax Incentives</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="156"/>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="167"/>
        <source>1 - Sim</source>
        <translation>1 - Yes</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="158"/>
        <source>3 -Informação Desnecessária</source>
        <translation>3 -Information Not Required</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="161"/>
        <source>Tem Créditos Presumidos</source>
        <translation>Has Presumed Credits</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="162"/>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="163"/>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="166"/>
        <source>Substituto Tributário</source>
        <translation>Tax Substitute</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="169"/>
        <source>3 -Substituto Solidário</source>
        <translation>3 -Jointly Liable Substitute</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="172"/>
        <source>Transferência Créditos no Período</source>
        <translation>Credit Transfers in the Period</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="173"/>
        <source>1 - Não Transferiu nem Recebeu Créditos</source>
        <translation>1 - Neither Transferred nor Received Credits</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="174"/>
        <source>2- Transferiu Créditos</source>
        <translation>2- Transferred Credits</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="175"/>
        <source>3 -Recebeu Créditos</source>
        <translation>3 -Received Credits</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="176"/>
        <source>4 -Transferiu e Recebeu Créditos  </source>
        <translation>4 -Transferred and Received Credits  </translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="629"/>
        <source>Declaração de Informações do ICMS e Movimento Econômico</source>
        <translation>ICMS and Economic Activity Information Return</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="630"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="631"/>
        <source>Gera o arquivo</source>
        <translation>Generates the file</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="633"/>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="634"/>
        <source>Declaração ICMS</source>
        <translation>ICMS Return</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="635"/>
        <source>Declaração Complementar Anual  </source>
        <translation>Annual Supplementary Return  </translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="637"/>
        <source>Quantidade de Trabalhadores</source>
        <translation>Number of Workers</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="654"/>
        <source>Declaração de ICMS</source>
        <translation>ICMS Return</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="655"/>
        <source>Declaração Complementar Anual</source>
        <translation>Annual Supplementary Return</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="658"/>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="660"/>
        <source>Quadro %1</source>
        <translation>Table %1</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoDMA</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoDMA.cpp" line="78"/>
        <source>DMA</source>
        <translation>DMA</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDMA.cpp" line="79"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDMA.cpp" line="80"/>
        <source>Gerar o arquivo DMA</source>
        <translation>Generate the DMA file</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoEFD</name>
    <message>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <source>Gerar arquivo</source>
        <translation>Generate the file</translation>
    </message>
    <message>
        <source>Escrituração Fiscal Digital</source>
        <translation>Digital Tax Bookkeeping</translation>
    </message>
    <message>
        <source>Gerar Bloco H - Inventário Físico</source>
        <translation>Generate Block H - Physical Inventory</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>Editar Itens do Inventário - RegistroH010</source>
        <translation>Edit Inventory Items - Record H010</translation>
    </message>
    <message>
        <source>Não incluir Itens Inativos</source>
        <translation>Leave out Inactive Items</translation>
    </message>
    <message>
        <source>Opção de Inclusão</source>
        <translation>Inclusion Option</translation>
    </message>
    <message>
        <source>Valores do Sistema</source>
        <translation>System Values</translation>
    </message>
    <message>
        <source>Último Processamento</source>
        <translation>Last Processing</translation>
    </message>
    <message>
        <source>Vazio</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>Valor Unitário Baseado em</source>
        <translation>Unit Value Based on</translation>
    </message>
    <message>
        <source>Custo do Produto</source>
        <translation>Product Cost</translation>
    </message>
    <message>
        <source>Custo Médio Ponderado</source>
        <translation>Weighted Average Cost</translation>
    </message>
    <message>
        <source>Tabela Preço Estoque</source>
        <translation>Stock Price List</translation>
    </message>
    <message>
        <source>Última Entrada</source>
        <translation>Last Receipt</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Price List</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Finalidade do Arquivo</source>
        <translation>File Purpose</translation>
    </message>
    <message>
        <source>Remessa do Arquivo Original</source>
        <translation>Sending the Original File</translation>
    </message>
    <message>
        <source>Remessa do Arquivo Substituto</source>
        <translation>Sending the Replacement File</translation>
    </message>
    <message>
        <source>Registro H010 - Itens do Inventário</source>
        <translation>Record H010 - Inventory Items</translation>
    </message>
    <message>
        <source>Inclui Item</source>
        <translation>Adds an item</translation>
    </message>
    <message>
        <source>Exclui Item</source>
        <translation>Deletes the item</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição Item</source>
        <translation>Item Description</translation>
    </message>
    <message>
        <source>Tipo Estoque</source>
        <translation>Stock Type</translation>
    </message>
    <message>
        <source>Entidade Terceiro</source>
        <translation>Third Party</translation>
    </message>
    <message>
        <source>Unid</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Total Item</source>
        <translation>Item Total</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoNovaGIA</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="153"/>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="158"/>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="171"/>
        <source>Justif. Código</source>
        <translation>Justif. Code</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="172"/>
        <source>Forma Entr. Substituida</source>
        <translation>Replaced Delivery Form</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="173"/>
        <source>Tipo GIA Substituida</source>
        <translation>Replaced GIA Type</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="174"/>
        <source>Tipo GIA Substituta</source>
        <translation>Replacing GIA Type</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="175"/>
        <source>Mudança</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="179"/>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="187"/>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="180"/>
        <source>Mês</source>
        <translation>Month</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="182"/>
        <source>Substituida</source>
        <translation>Replaced</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="188"/>
        <source>Mês Inicial</source>
        <translation>Start Month</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="189"/>
        <source>Mês Final</source>
        <translation>End Month</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="204"/>
        <source>Periodicidade</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="205"/>
        <source>Caixa Início</source>
        <translation>Opening Cash</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="206"/>
        <source>Caixa Final</source>
        <translation>Closing Cash</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="207"/>
        <source>No. Funcionários Início</source>
        <translation>No. Employees at Start</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="208"/>
        <source>No. Funcionários Final</source>
        <translation>No. Employees at End</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="209"/>
        <source>Tipo Contabilista</source>
        <translation>Accountant Type</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="221"/>
        <source>Movimentação Período</source>
        <translation>Activity in the Period</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="222"/>
        <source>Movimentação Exercício</source>
        <translation>Activity in the Fiscal Year</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="245"/>
        <source>Gera arquivo GIA</source>
        <translation>Generate GIA File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="246"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="247"/>
        <source>Gerar o arquivo GIA</source>
        <translation>Generate the GIA file</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="248"/>
        <source>Identificação</source>
        <translation>Identification</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="249"/>
        <source>Retificadora</source>
        <translation>Amending</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="250"/>
        <source>Outras Informações</source>
        <translation>Other Information</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="251"/>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="253"/>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="252"/>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="254"/>
        <source>Não</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoPGVAT</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="85"/>
        <source>PGVAT Versão 1.0.0.2</source>
        <translation>PGVAT Version 1.0.0.2</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="86"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="87"/>
        <source>Gerar o arquivo PGVAT</source>
        <translation>Generate the PGVAT file</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="88"/>
        <source>Finalidade do Arquivo</source>
        <translation>File Purpose</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="90"/>
        <source>Remessa do Arquivo Original</source>
        <translation>Sending the Original File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="90"/>
        <source>Remessa do Arquivo Substituto</source>
        <translation>Sending the Replacement File</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoSintegra</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="207"/>
        <source>Sintegra</source>
        <translation>Sintegra</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="208"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="209"/>
        <source>Gera o arquivo</source>
        <translation>Generates the file</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="211"/>
        <source>&amp;Inconsistência</source>
        <translation>&amp;Inconsistency</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="213"/>
        <source>Gerar Arquivos</source>
        <translation>Generate Files</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="214"/>
        <source>Entrada</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="214"/>
        <source>Saída</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="214"/>
        <source>Ambos</source>
        <translation>Both</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="217"/>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="218"/>
        <source>Tipo 54, 75</source>
        <translation>Type 54, 75</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="219"/>
        <source>Tipo 74</source>
        <translation>Type 74</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="220"/>
        <source>Tipo 88 GRF</source>
        <translation>Type 88 GRF</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="221"/>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="223"/>
        <source>Código Operação</source>
        <translation>Operation Code</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="225"/>
        <source>1 - Interestaduais - Somente Operações Sujeitas ao Regime de Substituição Tributária.</source>
        <translation>1 - Interstate - Only Operations Subject to the Tax Substitution Regime.</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="226"/>
        <source>2 - Interestaduais - Operações com ou sem Substituição Tributária.</source>
        <translation>2 - Interstate - Operations with or without Tax Substitution.</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="227"/>
        <source>3 - Totalidade das Operações do Informante</source>
        <translation>3 - All Operations of the Filer</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="230"/>
        <source>Finalidade</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="232"/>
        <source>1 - Normal</source>
        <translation>1 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="232"/>
        <source>2 - Retificação</source>
        <translation>2 - Amendment</translation>
    </message>
</context>
<context>
    <name>TF_ExportarDIEFDetImpostosDevidos</name>
    <message>
        <source>Detalhes Impostos Devidos no Mês Referência</source>
        <translation>Details of Taxes Due in the Reference Month</translation>
    </message>
    <message>
        <source>Receita</source>
        <translation>Revenue Code</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Ressarcimento</source>
        <translation>Reimbursement</translation>
    </message>
    <message>
        <source>Referência</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="200"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="201"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="202"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="203"/>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="204"/>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="205"/>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="206"/>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="207"/>
        <source>Inserir critério</source>
        <translation>Insert criterion</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="208"/>
        <source>Excluir critério</source>
        <translation>Delete criterion</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Nenhum registro encontrado.</source>
        <translation>No record found.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="179"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="180"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="181"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="182"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="183"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="184"/>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="185"/>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="186"/>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="187"/>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="188"/>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="189"/>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="190"/>
        <location filename="../../../framework/U_Preview.cpp" line="191"/>
        <location filename="../../../framework/U_Preview.cpp" line="199"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="192"/>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="192"/>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="192"/>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="197"/>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="198"/>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="200"/>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="125"/>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="126"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="127"/>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="128"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="129"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="130"/>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="131"/>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="132"/>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="133"/>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="134"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="135"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="165"/>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="166"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="167"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="168"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="168"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="168"/>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="169"/>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="169"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="169"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="62"/>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="63"/>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="64"/>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="65"/>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="66"/>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="32"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="40"/>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="59"/>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="63"/>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="114"/>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="115"/>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="130"/>
        <source>Salvar em PDF</source>
        <translation>Save as PDF</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../../../framework/C_Single_Form5.cpp" line="45"/>
        <location filename="../../../framework/C_Single_Form5.cpp" line="47"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Single_Form5.cpp" line="46"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <location filename="../../../framework/C_Filter5.cpp" line="40"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Filter5.cpp" line="41"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>db::FormatSettings</name>
    <message>
        <location filename="../../db/FormatSettings.cpp" line="122"/>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>efd::TelaEmpresasEFD</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Salvar em</source>
        <translation>Save to</translation>
    </message>
</context>
<context>
    <name>report::ReportViewer</name>
    <message>
        <location filename="../../report/ReportViewer.cpp" line="42"/>
        <source>Gerando páginas...</source>
        <translation>Generating pages...</translation>
    </message>
    <message>
        <location filename="../../report/ReportViewer.cpp" line="59"/>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <location filename="../../report/ReportViewer.cpp" line="59"/>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
</context>
<context>
    <name>ui::GridTableView</name>
    <message>
        <location filename="../GridView.cpp" line="545"/>
        <source>&lt;Nenhum dado para exibir&gt;</source>
        <translation>&lt;No data to display&gt;</translation>
    </message>
</context>
<context>
    <name>ui::MessageBox</name>
    <message>
        <location filename="../MessageBox.cpp" line="24"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="25"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="26"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="27"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="29"/>
        <source>&amp;Aborta</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="103"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="105"/>
        <source>Advertência</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="107"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="109"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
</TS>
