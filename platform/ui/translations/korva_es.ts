<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_ApuracaoIcmsIPI</name>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="375"/>
        <source>Apuração ICMS e IPI</source>
        <translation>Liquidación ICMS e IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="376"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="377"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="377"/>
        <source>Versão EFD</source>
        <translation>Versión EFD</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="377"/>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="378"/>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="378"/>
        <source>Data Fechamento</source>
        <translation>Fecha de Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPI.cpp" line="378"/>
        <source>Usuário Fechamento</source>
        <translation>Usuario de Cierre</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoIcmsIPIDetalhe</name>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1020"/>
        <source>Apuração ICMS e IPI - Detalhe</source>
        <translation>Liquidación ICMS e IPI - Detalle</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1027"/>
        <source>Apuração</source>
        <translation>Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="700"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1028"/>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="161"/>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="592"/>
        <source>Sel.</source>
        <translation>Sel.</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="593"/>
        <source>Conferido</source>
        <translation>Conferido</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="594"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="595"/>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="596"/>
        <source>Modelo</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="598"/>
        <source>Participante</source>
        <translation>Participante</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="599"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="642"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="944"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="970"/>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="600"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="657"/>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="601"/>
        <source>Item</source>
        <translation>Ítem</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="602"/>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="603"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="604"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="643"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="658"/>
        <source>Valor Contábil</source>
        <translation>Valor Contable</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="605"/>
        <source>Base ICMS</source>
        <translation>Base ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="606"/>
        <source>Alíq. ICMS</source>
        <translation>Alíc. ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="607"/>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="608"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="646"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="661"/>
        <source>Isentas</source>
        <translation>Exentas</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="609"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="647"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="662"/>
        <source>Outras</source>
        <translation>Otras</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="610"/>
        <source>Valor IPI</source>
        <translation>Valor IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="611"/>
        <source>Valor ICMS ST</source>
        <translation>Valor ICMS ST</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="613"/>
        <source>Base Créd. Presumido</source>
        <translation>Base Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="615"/>
        <source>Alíq. Créd. Presumido</source>
        <translation>Alíc. Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="617"/>
        <source>Valor Créd. Presumido</source>
        <translation>Valor Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="619"/>
        <source>Cód. Ajuste Créd. Presumido</source>
        <translation>Cód. Ajuste Créd. Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="622"/>
        <source>Descrição Histórico</source>
        <translation>Descripción Histórico</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="624"/>
        <source>Cód. Ajuste Apuração</source>
        <translation>Cód. Ajuste Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="625"/>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="644"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="659"/>
        <source>Base Cálculo</source>
        <translation>Base de Cálculo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="699"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="701"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1029"/>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="702"/>
        <source>Data Apuração</source>
        <translation>Fecha Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="703"/>
        <source>Usuário Apuração</source>
        <translation>Usuario Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="704"/>
        <source>Data Fechamento</source>
        <translation>Fecha de Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="705"/>
        <source>Usuário Fechamento</source>
        <translation>Usuario de Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="929"/>
        <source>Código Obrigação</source>
        <translation>Código de Obligación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="934"/>
        <source>Código Receita</source>
        <translation>Código de Ingreso</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="938"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1002"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1007"/>
        <source>Data Vencimento</source>
        <translation>Fecha de Vencimiento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="945"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="971"/>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="946"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="962"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="972"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="990"/>
        <source>Outros Débitos</source>
        <translation>Otros Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="947"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="973"/>
        <source>Estorno Créditos</source>
        <translation>Reversión Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="948"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="974"/>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="949"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="975"/>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="950"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="965"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="976"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="993"/>
        <source>Outros Créditos</source>
        <translation>Otros Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="951"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="977"/>
        <source>Estorno Débitos</source>
        <translation>Reversión Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="952"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="978"/>
        <source>Devoluções</source>
        <translation>Devoluciones</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="953"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="979"/>
        <source>Saldo Credor Anterior</source>
        <translation>Saldo Acreedor Anterior</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="954"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="980"/>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="955"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="981"/>
        <source>Saldo Devedor</source>
        <translation>Saldo Deudor</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="956"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="968"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="982"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="996"/>
        <source>Deduções</source>
        <translation>Deducciones</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="957"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="983"/>
        <source>Imposto a Recolher</source>
        <translation>Impuesto a Pagar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="959"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="985"/>
        <source>Saldo Credor a Transportar</source>
        <translation>Saldo Acreedor a Transferir</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="964"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="992"/>
        <source>Estorno de Créditos</source>
        <translation>Reversión de Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="967"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="995"/>
        <source>Estorno de Débitos</source>
        <translation>Reversión de Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1001"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1006"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1030"/>
        <source>  Apuração Consolidada por CNPJ</source>
        <translation>  Liquidación Consolidada por CNPJ</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1031"/>
        <source>Parâmetros</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1032"/>
        <source>Débitos</source>
        <translation>Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1033"/>
        <source>Créditos</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1034"/>
        <source>Apuração Parcial</source>
        <translation>Liquidación Parcial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1035"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1099"/>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1037"/>
        <source>Responsável</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1038"/>
        <source>Contador</source>
        <translation>Contador</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1039"/>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1040"/>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1041"/>
        <source>Escritório Contabilidade</source>
        <translation>Oficina de Contabilidad</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1042"/>
        <source> EFD </source>
        <translation> EFD </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1043"/>
        <source>Perfil</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1044"/>
        <source>Versão</source>
        <translation>Versión</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1045"/>
        <source>Gera Bloco 1010</source>
        <translation>Genera Bloque 1010</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1046"/>
        <source>Gera Registro 1400</source>
        <translation>Genera Registro 1400</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1047"/>
        <source>Gerar Bloco K</source>
        <translation>Generar Bloque K</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1048"/>
        <source>Completo</source>
        <translation>Completo</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1048"/>
        <source>Simplificado</source>
        <translation>Simplificado</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1048"/>
        <source>Apenas registro de Saldos</source>
        <translation>Solo registro de Saldos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1049"/>
        <source>   Gerar registros de Produção por</source>
        <translation>   Generar registros de Producción por</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1050"/>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1050"/>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1050"/>
        <source>Ordem de Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1052"/>
        <source>Visualizar Registros previstos nas opções: Completo, Simplificado e Apenas registros de Saldos</source>
        <translation>Ver los registros previstos en las opciones: Completo, Simplificado y Solo registros de Saldos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1053"/>
        <source>  Atividade Predominante  </source>
        <translation>  Actividad Predominante  </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1054"/>
        <source>Industrial ou Equiparado Industrial</source>
        <translation>Industrial o Equiparado a Industrial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1054"/>
        <source>Prestador de Serviços</source>
        <translation>Prestador de Servicios</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1055"/>
        <source>Atividade de Comércio</source>
        <translation>Actividad de Comercio</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1055"/>
        <source>Atividade Financeira</source>
        <translation>Actividad Financiera</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1056"/>
        <source>Atividade Imobiliária</source>
        <translation>Actividad Inmobiliaria</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1057"/>
        <source>Classificação Estabelecimento</source>
        <translation>Clasificación del Establecimiento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1058"/>
        <source> Registro 1100 </source>
        <translation> Registro 1100 </translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1059"/>
        <source>Utilizar Data BL</source>
        <translation>Utilizar Fecha BL</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1059"/>
        <source>Utilizar Data Averbação</source>
        <translation>Utilizar Fecha de Averbación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1060"/>
        <source>Considerar notas Canceladas e Denegadas no 1105 e 1110</source>
        <translation>Considerar notas Canceladas y Denegadas en 1105 y 1110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1061"/>
        <source>Crédito Presumido / Crédito Outorgado</source>
        <translation>Crédito Presunto / Crédito Otorgado</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1062"/>
        <source>Gera Registro C197</source>
        <translation>Genera Registro C197</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1063"/>
        <source>Saídas</source>
        <translation>Salidas</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1064"/>
        <source>Gera ajuste automático em Outros Créditos - Registro E110</source>
        <translation>Genera ajuste automático en Otros Créditos - Registro E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1065"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1070"/>
        <source>Gera Registro E111</source>
        <translation>Genera Registro E111</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1066"/>
        <source>Devoluções de Saída</source>
        <translation>Devoluciones de Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1068"/>
        <source>Gera ajuste automático em Estorno de Créditos - Registro E110</source>
        <translation>Genera ajuste automático en Reversión de Créditos - Registro E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1069"/>
        <source>Gera ajuste automático em Outros Débitos - Registro E110</source>
        <translation>Genera ajuste automático en Otros Débitos - Registro E110</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="620"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1071"/>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1073"/>
        <source>Notas Saídas</source>
        <translation>Notas de Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1074"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1076"/>
        <source>Resumo</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1075"/>
        <source>Notas Entradas</source>
        <translation>Notas de Entrada</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1077"/>
        <source>Demonstrativo de Saídas por Unidade de Federação</source>
        <translation>Demostrativo de Salidas por Unidad de la Federación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1078"/>
        <source>Demonstrativo de Saídas por CFOP</source>
        <translation>Demostrativo de Salidas por CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1079"/>
        <source>Demonstrativo de Entradas por Unidade de Federação</source>
        <translation>Demostrativo de Entradas por Unidad de la Federación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1080"/>
        <source>Demonstrativo de Entradas por CFOP</source>
        <translation>Demostrativo de Entradas por CFOP</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1082"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1084"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1086"/>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1088"/>
        <source>Crédito Presumido</source>
        <translation>Crédito Presunto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1090"/>
        <source>&amp;Inclui</source>
        <translation>&amp;Incluye</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1091"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1092"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1094"/>
        <source>&amp;Apurar</source>
        <translation>&amp;Liquidar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1095"/>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1096"/>
        <source>Última apuração</source>
        <translation>Última liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1097"/>
        <source>Periodo com Inconsistências</source>
        <translation>Período con Inconsistencias</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1098"/>
        <source>Visualizar Documentos</source>
        <translation>Ver Documentos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1100"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1101"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1104"/>
        <source>Arquivos</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1107"/>
        <source>Salvar em</source>
        <translation>Guardar en</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1109"/>
        <source>Resultado da Apuração</source>
        <translation>Resultado de la Liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="645"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="660"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1110"/>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="648"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="663"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1111"/>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1112"/>
        <source>   Por Saídas com Débito de Imposto</source>
        <translation>   Por Salidas con Débito de Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1113"/>
        <source>   Outros Débitos</source>
        <translation>   Otros Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1114"/>
        <source>   Estorno de Créditos</source>
        <translation>   Reversión de Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1115"/>
        <source>   Total Débito do Imposto</source>
        <translation>   Total Débito del Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1116"/>
        <source>   Por Entradas com  Crédito de Imposto</source>
        <translation>   Por Entradas con Crédito de Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1117"/>
        <source>   Outros Créditos</source>
        <translation>   Otros Créditos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1118"/>
        <source>   Estorno de Débitos</source>
        <translation>   Reversión de Débitos</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1119"/>
        <source>   Subtotal</source>
        <translation>   Subtotal</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1120"/>
        <source>   Saldo Credor do Período Anterior</source>
        <translation>   Saldo Acreedor del Período Anterior</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1121"/>
        <source>   Devolução de Notas de Saída</source>
        <translation>   Devolución de Notas de Salida</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1122"/>
        <source>   Total Crédito do Imposto</source>
        <translation>   Total Crédito del Impuesto</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1123"/>
        <source>   Deduções</source>
        <translation>   Deducciones</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1124"/>
        <source>   Saldo Devedor</source>
        <translation>   Saldo Deudor</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1125"/>
        <source>   Imposto a Recolher</source>
        <translation>   Impuesto a Pagar</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1126"/>
        <source>   Saldo Credor a Transportar para o Período Seguinte</source>
        <translation>   Saldo Acreedor a Transferir al Período Siguiente</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1127"/>
        <source>   Código Receita</source>
        <translation>   Código de Ingreso</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1128"/>
        <source>   Data Vencimento</source>
        <translation>   Fecha de Vencimiento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1129"/>
        <source>   Código Obrigação</source>
        <translation>   Código de Obligación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1130"/>
        <source>   Valores recolhidos ou a recolher extra-apuração</source>
        <translation>   Valores pagados o a pagar fuera de la liquidación</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="649"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="664"/>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1131"/>
        <source>ICMS ST</source>
        <translation>ICMS ST</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1132"/>
        <source>DIFAL</source>
        <translation>DIFAL</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1133"/>
        <source>Fundo Combate Pobreza</source>
        <translation>Fondo de Combate a la Pobreza</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1134"/>
        <source>FUNDERSUL</source>
        <translation>FUNDERSUL</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1135"/>
        <source>FUNDEINFRA</source>
        <translation>FUNDEINFRA</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1511"/>
        <source>CNPJ:</source>
        <translation>CNPJ:</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1513"/>
        <source>Empresas:</source>
        <translation>Empresas:</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ApuracaoIcmsIPIDetalhe.cpp" line="1704"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_Apuracao_icms_ipi</name>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="517"/>
        <source>Apuração ICMS/IPI</source>
        <translation>Liquidación ICMS/IPI</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="518"/>
        <source>Livro</source>
        <translation>Libro</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="519"/>
        <source>Folha Inicial</source>
        <translation>Hoja Inicial</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="520"/>
        <source>Data Impressão</source>
        <translation>Fecha Impresión</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_Apuracao_icms_ipi.cpp" line="521"/>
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
        <location filename="../../../framework/C_DetailGrid5.cpp" line="126"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="132"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="127"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="128"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="133"/>
        <source>&amp;Grava</source>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="129"/>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="130"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="134"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="131"/>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="135"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="136"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="137"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="219"/>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="381"/>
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
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="198"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="199"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="200"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="201"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="202"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="203"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="204"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="205"/>
        <source>Inserir critério</source>
        <translation>Insertar criterio</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="206"/>
        <source>Excluir critério</source>
        <translation>Borrar criterio</translation>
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
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="179"/>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="180"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="181"/>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="182"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="182"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="182"/>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="183"/>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="183"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location filename="../../../assessment/U_ProcessarContabilizacaoInconsistencia.cpp" line="183"/>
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
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="33"/>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="41"/>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="60"/>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="64"/>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="115"/>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="116"/>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="131"/>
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
        <location filename="../GridView.cpp" line="475"/>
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
