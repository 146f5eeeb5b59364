<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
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
        <location filename="../../../framework/C_DetailGrid5.cpp" line="126"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="132"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="127"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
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
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="130"/>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="134"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="131"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="135"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="136"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="137"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="219"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../../../framework/C_DetailGrid5.cpp" line="381"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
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
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="195"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="196"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="197"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="198"/>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="199"/>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="200"/>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="201"/>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="202"/>
        <source>Inserir critério</source>
        <translation>Insert criterion</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="203"/>
        <source>Excluir critério</source>
        <translation>Delete criterion</translation>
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
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="33"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="41"/>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="60"/>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="64"/>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="115"/>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="116"/>
        <location filename="../../../framework/U_Relatorio_Default5.cpp" line="131"/>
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
