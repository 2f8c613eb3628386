<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>platform::CommandLine</name>
    <message>
        <source>%1: one file opens at a time; &quot;%2&quot; is opened, not &quot;%3&quot;</source>
        <translation>%1: открывается один файл; открыт «%2», не открыт «%3»</translation>
    </message>
</context>
<context>
    <name>platform::GuardedApplication</name>
    <message>
        <source>Not enough memory to finish this action.</source>
        <translation>Недостаточно памяти для этого действия.</translation>
    </message>
</context>
<context>
    <name>platform::SystemMenu</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>&amp;Свернуть</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Р&amp;азвернуть</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
</context>
</TS>
