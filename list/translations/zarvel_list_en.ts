<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TGroupList</name>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Collapse</translation>
    </message>
</context>
<context>
    <name>TSortSettings</name>
    <message>
        <source>ascending</source>
        <translation>ascending</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>descending</translation>
    </message>
</context>
</TS>
