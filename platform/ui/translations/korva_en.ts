<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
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
