<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_ApuracaoICMSCadHistorico</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoICMSInserirCadHistorico</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>SubItem</source>
        <translation>Subítem</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Código Ajuste</source>
        <translation>Código Ajuste</translation>
    </message>
    <message>
        <source>Código do ajuste da apuração e dedução, conforme a tabela 5.1.1 de Códigos de Ajustes da Apuração do ICMS</source>
        <translation>Código del ajuste de la liquidación y deducción, según la tabla 5.1.1 de Códigos de Ajustes de la Liquidación del ICMS</translation>
    </message>
    <message>
        <source>Ressarcimento</source>
        <translation>Resarcimiento</translation>
    </message>
    <message>
        <source>Informações Adicionais</source>
        <translation>Informaciones Adicionales</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>I.E.</source>
        <translation>I.E.</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Factura</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Código Autorização</source>
        <translation>Código Autorización</translation>
    </message>
    <message>
        <source>NF</source>
        <translation>Factura</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Inicial</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Código de Autorização</source>
        <translation>Código de Autorización</translation>
    </message>
    <message>
        <source>Inclui Ressarcimento</source>
        <translation>Incluye un resarcimiento</translation>
    </message>
    <message>
        <source>Exclui Ressarcimento</source>
        <translation>Elimina el resarcimiento</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Gravar Ressarcimento</source>
        <translation>Graba el resarcimiento</translation>
    </message>
    <message>
        <source>Obs: o ressarcimento só é incluído para os históricos cujo Código SubItem pertence aos grupos CR25, CR26, CR27 e CR28.</source>
        <translation>Obs.: el resarcimiento solo se incluye para los históricos cuyo Código SubItem pertenece a los grupos CR25, CR26, CR27 y CR28.</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Documento Arrecadação</source>
        <translation>Documento de Recaudación</translation>
    </message>
    <message>
        <source>Número Processo</source>
        <translation>Número de Proceso</translation>
    </message>
    <message>
        <source>Origem Processo</source>
        <translation>Origen del Proceso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Detalhes </source>
        <translation>Detalles </translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoICMSInserirDocumentos</name>
    <message>
        <source>Detalhes Documentos</source>
        <translation>Detalles Documentos</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Subsérie</source>
        <translation>Subserie</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Código Material</source>
        <translation>Código Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Valor Ajuste</source>
        <translation>Valor Ajuste</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoICMSInserirInfoAdicional</name>
    <message>
        <source>Detalhes Informações Adicionais</source>
        <translation>Detalles Informaciones Adicionales</translation>
    </message>
    <message>
        <source>0 - Sefaz</source>
        <translation>0 - Sefaz</translation>
    </message>
    <message>
        <source>1 - Justiça Federal</source>
        <translation>1 - Justicia Federal</translation>
    </message>
    <message>
        <source>2 - Justiça Estadual</source>
        <translation>2 - Justicia Estatal</translation>
    </message>
    <message>
        <source>9 - Outros</source>
        <translation>9 - Otros</translation>
    </message>
    <message>
        <source>Descrição resumida do processo que embasou o lançamento</source>
        <translation>Descripción resumida del proceso que fundamentó el asiento</translation>
    </message>
    <message>
        <source>Documento Arrecadação</source>
        <translation>Documento de Recaudación</translation>
    </message>
    <message>
        <source>Número Processo</source>
        <translation>Número de Proceso</translation>
    </message>
    <message>
        <source>Origem Processo</source>
        <translation>Origen del Proceso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Descrição Complementar</source>
        <translation>Descripción Complementaria</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPI</name>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="392"/>
        <source>Apuração ICMS e IPI</source>
        <translation>Liquidación ICMS e IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="393"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="394"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="394"/>
        <source>Versão EFD</source>
        <translation>Versión EFD</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="394"/>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="395"/>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="395"/>
        <source>Data Fechamento</source>
        <translation>Fecha de Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="395"/>
        <source>Usuário Fechamento</source>
        <translation>Usuario de Cierre</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalhe</name>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>Reabrir</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1094"/>
        <source>Apuração ICMS e IPI - Detalhe</source>
        <translation>Liquidación ICMS e IPI - Detalle</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1101"/>
        <source>Apuração</source>
        <translation>Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="792"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1102"/>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="39"/>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="678"/>
        <source>Sel.</source>
        <translation>Sel.</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="679"/>
        <source>Conferido</source>
        <translation>Conferido</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="680"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="681"/>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="682"/>
        <source>Modelo</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="684"/>
        <source>Participante</source>
        <translation>Participante</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="685"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="752"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1013"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1039"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="283"/>
        <source>UF</source>
        <translation>UF</translation>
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
        <translation>Ítem</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="688"/>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="689"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="690"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="739"/>
        <source>Valor Contábil</source>
        <translation>Valor Contable</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="691"/>
        <source>Base ICMS</source>
        <translation>Base ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="692"/>
        <source>Alíq. ICMS</source>
        <translation>Alíc. ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="693"/>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="694"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="742"/>
        <source>Isentas</source>
        <translation>Exentas</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="695"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="743"/>
        <source>Outras</source>
        <translation>Otras</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="696"/>
        <source>Valor IPI</source>
        <translation>Valor IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="697"/>
        <source>Valor ICMS ST</source>
        <translation>Valor ICMS ST</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="699"/>
        <source>Base Créd. Presumido</source>
        <translation>Base Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="701"/>
        <source>Alíq. Créd. Presumido</source>
        <translation>Alíc. Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="703"/>
        <source>Valor Créd. Presumido</source>
        <translation>Valor Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="705"/>
        <source>Cód. Ajuste Créd. Presumido</source>
        <translation>Cód. Ajuste Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="708"/>
        <source>Descrição Histórico</source>
        <translation>Descripción Histórico</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="710"/>
        <source>Cód. Ajuste Apuração</source>
        <translation>Cód. Ajuste Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="711"/>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="740"/>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="790"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="793"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1103"/>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Data Apuração</source>
        <translation type="vanished">Fecha Liquidación</translation>
    </message>
    <message>
        <source>Usuário Apuração</source>
        <translation type="vanished">Usuario Liquidación</translation>
    </message>
    <message>
        <source>Data Fechamento</source>
        <translation type="vanished">Fecha de Cierre</translation>
    </message>
    <message>
        <source>Usuário Fechamento</source>
        <translation type="vanished">Usuario de Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="998"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="304"/>
        <source>Código Obrigação</source>
        <translation>Código de Obligación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1003"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="296"/>
        <source>Código Receita</source>
        <translation>Código de Ingreso</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1007"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1076"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1081"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="300"/>
        <source>Data Vencimento</source>
        <translation>Fecha de Vencimiento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1014"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1040"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="233"/>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1015"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1031"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1041"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1059"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1069"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="235"/>
        <source>Outros Débitos</source>
        <translation>Otros Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1016"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1042"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="238"/>
        <source>Estorno Créditos</source>
        <translation>Reversión Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="795"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1017"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1043"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="241"/>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1018"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1044"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="243"/>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1019"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1034"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1045"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1062"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1071"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="245"/>
        <source>Outros Créditos</source>
        <translation>Otros Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1020"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1046"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="248"/>
        <source>Estorno Débitos</source>
        <translation>Reversión Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1021"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1047"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="254"/>
        <source>Devoluções</source>
        <translation>Devoluciones</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1022"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1048"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="252"/>
        <source>Saldo Credor Anterior</source>
        <translation>Saldo Acreedor Anterior</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="797"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1023"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1049"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="255"/>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="654"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="655"/>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="791"/>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="794"/>
        <source>Valor Saída</source>
        <translation>Valor Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="796"/>
        <source>Valor Entrada</source>
        <translation>Valor Entrada</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="798"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1024"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1050"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="259"/>
        <source>Saldo Devedor</source>
        <translation>Saldo Deudor</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="799"/>
        <source>Dedução</source>
        <translation>Deducción</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="800"/>
        <source>Imposto Recolher</source>
        <translation>Impuesto a Pagar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="801"/>
        <source>Estado</source>
        <translation>Estado</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1025"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1037"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1051"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1065"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1073"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="257"/>
        <source>Deduções</source>
        <translation>Deducciones</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1026"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1052"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="261"/>
        <source>Imposto a Recolher</source>
        <translation>Impuesto a Pagar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1028"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1054"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="263"/>
        <source>Saldo Credor a Transportar</source>
        <translation>Saldo Acreedor a Transferir</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1033"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1061"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1070"/>
        <source>Estorno de Créditos</source>
        <translation>Reversión de Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1036"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1064"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1072"/>
        <source>Estorno de Débitos</source>
        <translation>Reversión de Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1075"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1080"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1104"/>
        <source>  Apuração Consolidada por CNPJ</source>
        <translation>  Liquidación Consolidada por CNPJ</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1105"/>
        <source>Parâmetros</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1106"/>
        <source>Débitos</source>
        <translation>Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1107"/>
        <source>Créditos</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1108"/>
        <source>Apuração Parcial</source>
        <translation>Liquidación Parcial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1109"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1173"/>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1111"/>
        <source>Responsável</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1112"/>
        <source>Contador</source>
        <translation>Contador</translation>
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
        <translation>Oficina de Contabilidad</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1116"/>
        <source> EFD </source>
        <translation> EFD </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1117"/>
        <source>Perfil</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1118"/>
        <source>Versão</source>
        <translation>Versión</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1119"/>
        <source>Gera Bloco 1010</source>
        <translation>Genera Bloque 1010</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1120"/>
        <source>Gera Registro 1400</source>
        <translation>Genera Registro 1400</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1121"/>
        <source>Gerar Bloco K</source>
        <translation>Generar Bloque K</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>Completo</source>
        <translation>Completo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>Simplificado</source>
        <translation>Simplificado</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>Apenas registro de Saldos</source>
        <translation>Solo registro de Saldos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1123"/>
        <source>   Gerar registros de Produção por</source>
        <translation>   Generar registros de Producción por</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>Ordem de Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1126"/>
        <source>Visualizar Registros previstos nas opções: Completo, Simplificado e Apenas registros de Saldos</source>
        <translation>Ver los registros previstos en las opciones: Completo, Simplificado y Solo registros de Saldos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1127"/>
        <source>  Atividade Predominante  </source>
        <translation>  Actividad Predominante  </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1128"/>
        <source>Industrial ou Equiparado Industrial</source>
        <translation>Industrial o Equiparado a Industrial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1128"/>
        <source>Prestador de Serviços</source>
        <translation>Prestador de Servicios</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1129"/>
        <source>Atividade de Comércio</source>
        <translation>Actividad de Comercio</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1129"/>
        <source>Atividade Financeira</source>
        <translation>Actividad Financiera</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1130"/>
        <source>Atividade Imobiliária</source>
        <translation>Actividad Inmobiliaria</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1131"/>
        <source>Classificação Estabelecimento</source>
        <translation>Clasificación del Establecimiento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1132"/>
        <source> Registro 1100 </source>
        <translation> Registro 1100 </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1133"/>
        <source>Utilizar Data BL</source>
        <translation>Utilizar Fecha BL</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1133"/>
        <source>Utilizar Data Averbação</source>
        <translation>Utilizar Fecha de Averbación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1134"/>
        <source>Considerar notas Canceladas e Denegadas no 1105 e 1110</source>
        <translation>Considerar notas Canceladas y Denegadas en 1105 y 1110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1135"/>
        <source>Crédito Presumido / Crédito Outorgado</source>
        <translation>Crédito Presunto / Crédito Otorgado</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1136"/>
        <source>Gera Registro C197</source>
        <translation>Genera Registro C197</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1137"/>
        <source>Saídas</source>
        <translation>Salidas</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1138"/>
        <source>Gera ajuste automático em Outros Créditos - Registro E110</source>
        <translation>Genera ajuste automático en Otros Créditos - Registro E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1139"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1144"/>
        <source>Gera Registro E111</source>
        <translation>Genera Registro E111</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1140"/>
        <source>Devoluções de Saída</source>
        <translation>Devoluciones de Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1142"/>
        <source>Gera ajuste automático em Estorno de Créditos - Registro E110</source>
        <translation>Genera ajuste automático en Reversión de Créditos - Registro E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1143"/>
        <source>Gera ajuste automático em Outros Débitos - Registro E110</source>
        <translation>Genera ajuste automático en Otros Débitos - Registro E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="706"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1145"/>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1147"/>
        <source>Notas Saídas</source>
        <translation>Notas de Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1148"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1150"/>
        <source>Resumo</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1149"/>
        <source>Notas Entradas</source>
        <translation>Notas de Entrada</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1151"/>
        <source>Demonstrativo de Saídas por Unidade de Federação</source>
        <translation>Demostrativo de Salidas por Unidad de la Federación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1152"/>
        <source>Demonstrativo de Saídas por CFOP</source>
        <translation>Demostrativo de Salidas por CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1153"/>
        <source>Demonstrativo de Entradas por Unidade de Federação</source>
        <translation>Demostrativo de Entradas por Unidad de la Federación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1154"/>
        <source>Demonstrativo de Entradas por CFOP</source>
        <translation>Demostrativo de Entradas por CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1156"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1158"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1160"/>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1162"/>
        <source>Crédito Presumido</source>
        <translation>Crédito Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1164"/>
        <source>&amp;Inclui</source>
        <translation>&amp;Incluye</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1165"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1166"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1168"/>
        <source>&amp;Apurar</source>
        <translation>&amp;Liquidar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1169"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1170"/>
        <source>Última apuração</source>
        <translation>Última liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1171"/>
        <source>Periodo com Inconsistências</source>
        <translation>Período con Inconsistencias</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1172"/>
        <source>Visualizar Documentos</source>
        <translation>Ver Documentos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1174"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1175"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1178"/>
        <source>Arquivos</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1181"/>
        <source>Salvar em</source>
        <translation>Guardar en</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1183"/>
        <source>Última geração</source>
        <translation>Última generación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1186"/>
        <source>G&amp;erar Arquivo</source>
        <translation>G&amp;enerar Archivo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1187"/>
        <source>Gerar &amp;Arquivo</source>
        <translation>Generar &amp;Archivo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1188"/>
        <source>Resultado da Apuração</source>
        <translation>Resultado de la Liquidación</translation>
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
        <translation>   Por Salidas con Débito de Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="65"/>
        <source>   Outros Débitos</source>
        <translation>   Otros Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="67"/>
        <source>   Estorno de Créditos</source>
        <translation>   Reversión de Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="69"/>
        <source>   Total Débito do Imposto</source>
        <translation>   Total Débito del Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="71"/>
        <source>   Por Entradas com  Crédito de Imposto</source>
        <translation>   Por Entradas con Crédito de Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="73"/>
        <source>   Outros Créditos</source>
        <translation>   Otros Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="75"/>
        <source>   Estorno de Débitos</source>
        <translation>   Reversión de Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="77"/>
        <source>   Subtotal</source>
        <translation>   Subtotal</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="80"/>
        <source>   Saldo Credor do Período Anterior</source>
        <translation>   Saldo Acreedor del Período Anterior</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="82"/>
        <source>   Devolução de Notas de Saída</source>
        <translation>   Devolución de Notas de Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="84"/>
        <source>   Total Crédito do Imposto</source>
        <translation>   Total Crédito del Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="86"/>
        <source>   Deduções</source>
        <translation>   Deducciones</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="88"/>
        <source>   Saldo Devedor</source>
        <translation>   Saldo Deudor</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="90"/>
        <source>   Imposto a Recolher</source>
        <translation>   Impuesto a Pagar</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="93"/>
        <source>   Saldo Credor a Transportar para o Período Seguinte</source>
        <translation>   Saldo Acreedor a Transferir al Período Siguiente</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="101"/>
        <source>   Código Receita</source>
        <translation>   Código de Ingreso</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="102"/>
        <source>   Data Vencimento</source>
        <translation>   Fecha de Vencimiento</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="103"/>
        <source>   Código Obrigação</source>
        <translation>   Código de Obligación</translation>
    </message>
    <message>
        <location filename="../../../assessment/ResumoApuracao.cpp" line="105"/>
        <source>   Valores recolhidos ou a recolher extra-apuração</source>
        <translation>   Valores pagados o a pagar fuera de la liquidación</translation>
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
        <translation>Fondo de Combate a la Pobreza</translation>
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
        <translation>Empresas:</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1945"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="251"/>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheCreditoPresumido.cpp" line="48"/>
        <source>Valor Desoneração</source>
        <translation>Valor Exoneración</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheCreditoPresumido.cpp" line="52"/>
        <source>Estorno Débito Indevido</source>
        <translation>Reversión Débito Indebido</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito</name>
    <message>
        <source>Código Ajuste Doc. Fiscal</source>
        <translation>Código Ajuste Doc. Fiscal</translation>
    </message>
    <message>
        <source>Código Ajuste Apuração ICMS</source>
        <translation>Código Ajuste Liquidación ICMS</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Alterar itens selecionados para</source>
        <translation>Modificar los ítems seleccionados a</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalheApuracaoParcial</name>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="317"/>
        <source>Apuração ICMS e IPI Detalhe - Apuração Parcial</source>
        <translation>Liquidación ICMS e IPI Detalle - Liquidación Parcial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="322"/>
        <source>Apuração Principal</source>
        <translation>Liquidación Principal</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="323"/>
        <source>Apuração Parcial</source>
        <translation>Liquidación Parcial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="324"/>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="325"/>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="326"/>
        <source>Última apuração</source>
        <translation>Última liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="327"/>
        <source>&amp;Apurar</source>
        <translation>&amp;Liquidar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="328"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.cpp" line="329"/>
        <source>Resultado da Apuração</source>
        <translation>Resultado de la Liquidación</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalheBlocoK</name>
    <message>
        <source>Detalhes Bloco K</source>
        <translation>Detalles Bloque K</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Completo</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Simplificados</source>
        <translation>Simplificados</translation>
    </message>
    <message>
        <source>Saldos</source>
        <translation>Saldos</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Apuracao_icms_ipi</name>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="514"/>
        <source>Apuração ICMS/IPI</source>
        <translation>Liquidación ICMS/IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="515"/>
        <source>Livro</source>
        <translation>Libro</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="516"/>
        <source>Folha Inicial</source>
        <translation>Hoja Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="517"/>
        <source>Data Impressão</source>
        <translation>Fecha Impresión</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="518"/>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="44"/>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="45"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="46"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="47"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="48"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver detalles del elemento seleccionado</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="49"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="50"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="51"/>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Consult_Form5.cpp" line="52"/>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="119"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="125"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="120"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="121"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="126"/>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="122"/>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="123"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="127"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="124"/>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="128"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="129"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="130"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="212"/>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="376"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_Documentos_Inconsistentes</name>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="77"/>
        <source>Documentos Inconsistentes</source>
        <translation>Documentos Inconsistentes</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="78"/>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="79"/>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="80"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="81"/>
        <source>Bloco EFD</source>
        <translation>Bloque EFD</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="83"/>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="84"/>
        <source>Esp.</source>
        <translation>Esp.</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="85"/>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="86"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="87"/>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="88"/>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="89"/>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.cpp" line="90"/>
        <source>Descrição Inconsistência</source>
        <translation>Descripción Inconsistencia</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="159"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="174"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="160"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="161"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="175"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="162"/>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="163"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="176"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="164"/>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="165"/>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="166"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="168"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="177"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="169"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="170"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="178"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="171"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="172"/>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="179"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="173"/>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <location filename="../../../framework/C_EntryGrid5.cpp" line="283"/>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoDIEF</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIEF.cpp" line="353"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIEF.cpp" line="354"/>
        <source>Gerar arquivo DIEF</source>
        <translation>Generar el archivo DIEF</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoDIME</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="114"/>
        <source>Tipo de Declaração</source>
        <translation>Tipo de Declaración</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="115"/>
        <source>1 - Normal</source>
        <translation>1 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="116"/>
        <source>2 - Encerramento de Atividades</source>
        <translation>2 - Cierre de Actividades</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="117"/>
        <source>3 - Saída do Regime de Estimativa Fiscal</source>
        <translation>3 - Salida del Régimen de Estimación Fiscal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="120"/>
        <source>Regime de Apuração</source>
        <translation>Régimen de Liquidación</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="121"/>
        <source>2 - Normal</source>
        <translation>2 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="122"/>
        <source>3 - Estimativa Fiscal</source>
        <translation>3 - Estimación Fiscal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="123"/>
        <source>7 - Bares, Restaurantes e Similares</source>
        <translation>7 - Bares, Restaurantes y Similares</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="124"/>
        <source>9 - Produtor Primário (Se o Declarante tiver inscrição no CPP)</source>
        <translation>9 - Productor Primario (Si el Declarante tiene inscripción en el CPP)</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="129"/>
        <source>Porte Empresa</source>
        <translation>Tamaño Empresa</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="130"/>
        <source>1 - MicroEmpresa</source>
        <translation>1 - Microempresa</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="131"/>
        <source>2 - Empresa de Pequeno Porte</source>
        <translation>2 - Empresa Pequeña</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="132"/>
        <source>3 - Normal</source>
        <translation>3 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="133"/>
        <source>9 - Produtor Primário</source>
        <translation>9 - Productor Primario</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="136"/>
        <source>Apuração Consolidada</source>
        <translation>Liquidación Consolidada</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="137"/>
        <source>1 - Não é Apuração Consolidada</source>
        <translation>1 - No es Liquidación Consolidada</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="138"/>
        <source>2- É Estabelecimento Consolidador</source>
        <translation>2- Es Establecimiento Consolidador</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="139"/>
        <source>3 - Estabelecimento Consolidado</source>
        <translation>3 - Establecimiento Consolidado</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="142"/>
        <source>Escrita Contábil</source>
        <translation>Escrituración Contable</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="143"/>
        <source>1 - Sim é Estabelecimento Principal</source>
        <translation>1 - Sí, es Establecimiento Principal</translation>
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
        <translation>3 -Sí, datos informados en el Establecimiento Principal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="149"/>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="150"/>
        <source>1- Sem Movimento e Sem Saldos</source>
        <translation>1- Sin Movimiento y Sin Saldos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="151"/>
        <source>2- Sem Movimento e Com Saldos</source>
        <translation>2- Sin Movimiento y Con Saldos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="152"/>
        <source>3- Com Movimento  </source>
        <translation>3- Con Movimiento  </translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="155"/>
        <source>Tem Créditos por Incentivos Fiscais</source>
        <translation>Tiene Créditos por Incentivos Fiscales</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="156"/>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="167"/>
        <source>1 - Sim</source>
        <translation>1 - Sí</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="158"/>
        <source>3 -Informação Desnecessária</source>
        <translation>3 -Información Innecesaria</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="161"/>
        <source>Tem Créditos Presumidos</source>
        <translation>Tiene Créditos Presuntos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="162"/>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="163"/>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="166"/>
        <source>Substituto Tributário</source>
        <translation>Sustituto Tributario</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="169"/>
        <source>3 -Substituto Solidário</source>
        <translation>3 -Sustituto Solidario</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="172"/>
        <source>Transferência Créditos no Período</source>
        <translation>Transferencia de Créditos en el Período</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="173"/>
        <source>1 - Não Transferiu nem Recebeu Créditos</source>
        <translation>1 - No Transfirió ni Recibió Créditos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="174"/>
        <source>2- Transferiu Créditos</source>
        <translation>2- Transfirió Créditos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="175"/>
        <source>3 -Recebeu Créditos</source>
        <translation>3 -Recibió Créditos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="176"/>
        <source>4 -Transferiu e Recebeu Créditos  </source>
        <translation>4 -Transfirió y Recibió Créditos  </translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="629"/>
        <source>Declaração de Informações do ICMS e Movimento Econômico</source>
        <translation>Declaración de Informaciones del ICMS y Movimiento Económico</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="630"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="631"/>
        <source>Gera o arquivo</source>
        <translation>Genera el archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="633"/>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="634"/>
        <source>Declaração ICMS</source>
        <translation>Declaración ICMS</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="635"/>
        <source>Declaração Complementar Anual  </source>
        <translation>Declaración Complementaria Anual  </translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="637"/>
        <source>Quantidade de Trabalhadores</source>
        <translation>Cantidad de Trabajadores</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="654"/>
        <source>Declaração de ICMS</source>
        <translation>Declaración de ICMS</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="655"/>
        <source>Declaração Complementar Anual</source>
        <translation>Declaración Complementaria Anual</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="658"/>
        <location filename="../../../declarations/U_ExportacaoDIME.cpp" line="660"/>
        <source>Quadro %1</source>
        <translation>Cuadro %1</translation>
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
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoDMA.cpp" line="80"/>
        <source>Gerar o arquivo DMA</source>
        <translation>Generar el archivo DMA</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoEFD</name>
    <message>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <source>Gerar arquivo</source>
        <translation>Generar el archivo</translation>
    </message>
    <message>
        <source>Escrituração Fiscal Digital</source>
        <translation>Escrituración Fiscal Digital</translation>
    </message>
    <message>
        <source>Gerar Bloco H - Inventário Físico</source>
        <translation>Generar Bloque H - Inventario Físico</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <source>Editar Itens do Inventário - RegistroH010</source>
        <translation>Editar Ítems del Inventario - Registro H010</translation>
    </message>
    <message>
        <source>Não incluir Itens Inativos</source>
        <translation>No incluir Ítems Inactivos</translation>
    </message>
    <message>
        <source>Opção de Inclusão</source>
        <translation>Opción de Inclusión</translation>
    </message>
    <message>
        <source>Valores do Sistema</source>
        <translation>Valores del Sistema</translation>
    </message>
    <message>
        <source>Último Processamento</source>
        <translation>Último Procesamiento</translation>
    </message>
    <message>
        <source>Vazio</source>
        <translation>Vacío</translation>
    </message>
    <message>
        <source>Valor Unitário Baseado em</source>
        <translation>Valor Unitario Basado en</translation>
    </message>
    <message>
        <source>Custo do Produto</source>
        <translation>Costo del Producto</translation>
    </message>
    <message>
        <source>Custo Médio Ponderado</source>
        <translation>Costo Medio Ponderado</translation>
    </message>
    <message>
        <source>Tabela Preço Estoque</source>
        <translation>Lista de Precios Stock</translation>
    </message>
    <message>
        <source>Última Entrada</source>
        <translation>Última Entrada</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Lista de Precios</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Finalidade do Arquivo</source>
        <translation>Finalidad del Archivo</translation>
    </message>
    <message>
        <source>Remessa do Arquivo Original</source>
        <translation>Envío del Archivo Original</translation>
    </message>
    <message>
        <source>Remessa do Arquivo Substituto</source>
        <translation>Envío del Archivo Sustituto</translation>
    </message>
    <message>
        <source>Registro H010 - Itens do Inventário</source>
        <translation>Registro H010 - Ítems del Inventario</translation>
    </message>
    <message>
        <source>Inclui Item</source>
        <translation>Incluye un ítem</translation>
    </message>
    <message>
        <source>Exclui Item</source>
        <translation>Elimina el ítem</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição Item</source>
        <translation>Descripción Ítem</translation>
    </message>
    <message>
        <source>Tipo Estoque</source>
        <translation>Tipo Stock</translation>
    </message>
    <message>
        <source>Entidade Terceiro</source>
        <translation>Entidad Tercero</translation>
    </message>
    <message>
        <source>Unid</source>
        <translation>Unid.</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Total Item</source>
        <translation>Total Ítem</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoNovaGIA</name>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="153"/>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="158"/>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="171"/>
        <source>Justif. Código</source>
        <translation>Justif. Código</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="172"/>
        <source>Forma Entr. Substituida</source>
        <translation>Forma Entr. Sustituida</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="173"/>
        <source>Tipo GIA Substituida</source>
        <translation>Tipo GIA Sustituida</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="174"/>
        <source>Tipo GIA Substituta</source>
        <translation>Tipo GIA Sustituta</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="175"/>
        <source>Mudança</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="179"/>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="187"/>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="180"/>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="182"/>
        <source>Substituida</source>
        <translation>Sustituida</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="188"/>
        <source>Mês Inicial</source>
        <translation>Mes Inicial</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="189"/>
        <source>Mês Final</source>
        <translation>Mes Final</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="204"/>
        <source>Periodicidade</source>
        <translation>Periodicidad</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="205"/>
        <source>Caixa Início</source>
        <translation>Caja Inicio</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="206"/>
        <source>Caixa Final</source>
        <translation>Caja Final</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="207"/>
        <source>No. Funcionários Início</source>
        <translation>N.º Empleados Inicio</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="208"/>
        <source>No. Funcionários Final</source>
        <translation>N.º Empleados Final</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="209"/>
        <source>Tipo Contabilista</source>
        <translation>Tipo Contador</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="221"/>
        <source>Movimentação Período</source>
        <translation>Movimiento Período</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="222"/>
        <source>Movimentação Exercício</source>
        <translation>Movimiento Ejercicio</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="245"/>
        <source>Gera arquivo GIA</source>
        <translation>Genera archivo GIA</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="246"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="247"/>
        <source>Gerar o arquivo GIA</source>
        <translation>Generar el archivo GIA</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="248"/>
        <source>Identificação</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="249"/>
        <source>Retificadora</source>
        <translation>Rectificadora</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="250"/>
        <source>Outras Informações</source>
        <translation>Otras Informaciones</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="251"/>
        <location filename="../../../declarations/U_ExportacaoNovaGIA.cpp" line="253"/>
        <source>Sim</source>
        <translation>Sí</translation>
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
        <translation>PGVAT Versión 1.0.0.2</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="86"/>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="87"/>
        <source>Gerar o arquivo PGVAT</source>
        <translation>Generar el archivo PGVAT</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="88"/>
        <source>Finalidade do Arquivo</source>
        <translation>Finalidad del Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="90"/>
        <source>Remessa do Arquivo Original</source>
        <translation>Envío del Archivo Original</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoPGVAT.cpp" line="90"/>
        <source>Remessa do Arquivo Substituto</source>
        <translation>Envío del Archivo Sustituto</translation>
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
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="209"/>
        <source>Gera o arquivo</source>
        <translation>Genera el archivo</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="211"/>
        <source>&amp;Inconsistência</source>
        <translation>&amp;Inconsistencia</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="213"/>
        <source>Gerar Arquivos</source>
        <translation>Generar Archivos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="214"/>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="214"/>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="214"/>
        <source>Ambos</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="217"/>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="218"/>
        <source>Tipo 54, 75</source>
        <translation>Tipo 54, 75</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="219"/>
        <source>Tipo 74</source>
        <translation>Tipo 74</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="220"/>
        <source>Tipo 88 GRF</source>
        <translation>Tipo 88 GRF</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="221"/>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="223"/>
        <source>Código Operação</source>
        <translation>Código Operación</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="225"/>
        <source>1 - Interestaduais - Somente Operações Sujeitas ao Regime de Substituição Tributária.</source>
        <translation>1 - Interestatales - Solo Operaciones Sujetas al Régimen de Sustitución Tributaria.</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="226"/>
        <source>2 - Interestaduais - Operações com ou sem Substituição Tributária.</source>
        <translation>2 - Interestatales - Operaciones con o sin Sustitución Tributaria.</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="227"/>
        <source>3 - Totalidade das Operações do Informante</source>
        <translation>3 - Totalidad de las Operaciones del Informante</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="230"/>
        <source>Finalidade</source>
        <translation>Finalidad</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="232"/>
        <source>1 - Normal</source>
        <translation>1 - Normal</translation>
    </message>
    <message>
        <location filename="../../../declarations/U_ExportacaoSintegra.cpp" line="232"/>
        <source>2 - Retificação</source>
        <translation>2 - Rectificación</translation>
    </message>
</context>
<context>
    <name>TF_ExportarDIEFDetImpostosDevidos</name>
    <message>
        <source>Detalhes Impostos Devidos no Mês Referência</source>
        <translation>Detalles Impuestos Debidos en el Mes de Referencia</translation>
    </message>
    <message>
        <source>Receita</source>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Ressarcimento</source>
        <translation>Resarcimiento</translation>
    </message>
    <message>
        <source>Referência</source>
        <translation>Referencia</translation>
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
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="201"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="202"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="203"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="204"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="205"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="206"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="207"/>
        <source>Inserir critério</source>
        <translation>Insertar criterio</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="208"/>
        <source>Excluir critério</source>
        <translation>Borrar criterio</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Nenhum registro encontrado.</source>
        <translation>Ningún registro encontrado.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="179"/>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="180"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="181"/>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="182"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="183"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="184"/>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="185"/>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="186"/>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="187"/>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="188"/>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="189"/>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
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
        <translation>Ancho de página</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="192"/>
        <source>Página Inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="192"/>
        <source>Tamanho Normal</source>
        <translation>Tamaño normal</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="197"/>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="198"/>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Preview.cpp" line="200"/>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="125"/>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="126"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="127"/>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="128"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="129"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="130"/>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="131"/>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="132"/>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="133"/>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="134"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Print_Form5.cpp" line="135"/>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="165"/>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="166"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="167"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="168"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="168"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="168"/>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="169"/>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="169"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="169"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="62"/>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="63"/>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="64"/>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="65"/>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <location filename="../../../framework/U_RelatorioExportar.cpp" line="66"/>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="32"/>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="40"/>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="59"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="63"/>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="114"/>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="115"/>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="130"/>
        <source>Salvar em PDF</source>
        <translation>Guardar en PDF</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../../../framework/C_Single_Form5.cpp" line="45"/>
        <location filename="../../../framework/C_Single_Form5.cpp" line="47"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../../../framework/C_Single_Form5.cpp" line="46"/>
        <source>Fechar a tela</source>
        <translation>Cierre la pantalla</translation>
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
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>db::FormatSettings</name>
    <message>
        <location filename="../../db/FormatSettings.cpp" line="122"/>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
</context>
<context>
    <name>efd::TelaEmpresasEFD</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Salvar em</source>
        <translation>Guardar en</translation>
    </message>
</context>
<context>
    <name>report::ReportViewer</name>
    <message>
        <location filename="../../report/ReportViewer.cpp" line="42"/>
        <source>Gerando páginas...</source>
        <translation>Generando páginas...</translation>
    </message>
    <message>
        <location filename="../../report/ReportViewer.cpp" line="59"/>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <location filename="../../report/ReportViewer.cpp" line="59"/>
        <source>Nenhuma página</source>
        <translation>Ninguna página</translation>
    </message>
</context>
<context>
    <name>ui::GridTableView</name>
    <message>
        <location filename="../GridView.cpp" line="545"/>
        <source>&lt;Nenhum dado para exibir&gt;</source>
        <translation>&lt;No hay datos para mostrar&gt;</translation>
    </message>
</context>
<context>
    <name>ui::MessageBox</name>
    <message>
        <location filename="../MessageBox.cpp" line="24"/>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="25"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="26"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="27"/>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="29"/>
        <source>&amp;Aborta</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="103"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="105"/>
        <source>Advertência</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="107"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../MessageBox.cpp" line="109"/>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
</TS>
