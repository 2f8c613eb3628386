<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>virelka::CVirelkaDlg</name>
    <message>
        <source>Virelka files (*.qlx)|*.qlx|All Files (*.*)|*.*||</source>
        <extracomment>The file dialog&apos;s filter; the program shows it in English in every language.</extracomment>
        <translation>Virelka files (*.qlx)|*.qlx|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Error in file &quot;%1&quot;, line %2</source>
        <extracomment>The load error; the program shows it in English in every language.</extracomment>
        <translation>Error in file &quot;%1&quot;, line %2</translation>
    </message>
</context>
<context>
    <name>virelka::Resources</name>
    <message>
        <source>Open QLX file</source>
        <translation>Открыть файл QLX</translation>
    </message>
    <message>
        <source>Cumulative</source>
        <translation>Полное время</translation>
    </message>
    <message>
        <source>Each leg</source>
        <translation>По перегонам</translation>
    </message>
    <message>
        <source>About Virelka</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Virelka. Version %1</source>
        <translation>Virelka. Версия %1</translation>
    </message>
    <message>
        <source>&amp;About Virelka...</source>
        <translation>&amp;О программе...</translation>
    </message>
</context>
</TS>
