<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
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
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="195"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="196"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="197"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="198"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="199"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="200"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="201"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="202"/>
        <source>Inserir critério</source>
        <translation>Insertar criterio</translation>
    </message>
    <message>
        <location filename="../../../framework/C_FiltroGlobal2.cpp" line="203"/>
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
