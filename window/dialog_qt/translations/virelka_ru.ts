<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>virelka::CVirelkaDlg</name>
    <message>
        <source>Results files (*.qlx *.xml *.csv)|*.qlx;*.xml;*.csv|Virelka files (*.qlx)|*.qlx|IOF XML result lists (*.xml)|*.xml|OE/OS CSV exports (*.csv)|*.csv|All Files (*.*)|*.*||</source>
        <extracomment>The file dialog&apos;s filter; the program shows it in English in every language.</extracomment>
        <translation>Results files (*.qlx *.xml *.csv)|*.qlx;*.xml;*.csv|Virelka files (*.qlx)|*.qlx|IOF XML result lists (*.xml)|*.xml|OE/OS CSV exports (*.csv)|*.csv|All Files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Рисунок PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>it is the results file being shown</source>
        <translation>это открытый файл результатов</translation>
    </message>
    <message>
        <source>Cannot save the chart to &quot;%1&quot;: %2.</source>
        <translation>Не удаётся сохранить график в &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>! Ideal</source>
        <extracomment>The behind mode&apos;s reference: the virtual runner of best legs keeps its name.</extracomment>
        <translation>! Ideal</translation>
    </message>
    <message>
        <source>Fastest</source>
        <extracomment>The behind mode&apos;s reference: the fastest runner of the comparison set.</extracomment>
        <translation>Быстрейший</translation>
    </message>
    <message>
        <source>Left runner</source>
        <extracomment>The behind mode&apos;s reference: the runner chosen in the left runner picker.</extracomment>
        <translation>Из левого списка</translation>
    </message>
    <message>
        <source>The runner the Behind mode measures from</source>
        <translation>От кого считается отставание</translation>
    </message>
    <message>
        <source>What the reading skipped, repaired or found odd in the file: click to list it</source>
        <translation>Что при чтении файла пропущено, исправлено или показалось странным: щёлкните, чтобы увидеть список</translation>
    </message>
    <message>
        <source>F</source>
        <extracomment>The finish in the status bar&apos;s readout of the behind mode, as the chart&apos;s axis names it.</extracomment>
        <translation>Ф</translation>
    </message>
    <message>
        <source>C%1</source>
        <translation>К%1</translation>
    </message>
    <message>
        <source>behind %1</source>
        <translation>отставание от %1</translation>
    </message>
    <message>
        <source>each leg</source>
        <extracomment>The mode in a picture&apos;s title.</extracomment>
        <translation>по перегонам</translation>
    </message>
    <message>
        <source>cumulative times</source>
        <translation>полное время</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Save as web page…</source>
        <translation>Сохранить как веб-страницу…</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>Веб-страница (*.html)</translation>
    </message>
    <message>
        <source>Cannot save the web page to &quot;%1&quot;: %2.</source>
        <translation>Не удаётся сохранить веб-страницу в &quot;%1&quot;: %2.</translation>
    </message>
</context>
<context>
    <name>virelka::Resources</name>
    <message>
        <source>&amp;Cumulative</source>
        <translation>&amp;Полное время</translation>
    </message>
    <message>
        <source>&amp;Each leg</source>
        <translation>По &amp;перегонам</translation>
    </message>
    <message>
        <source>&amp;Behind</source>
        <translation>От&amp;ставание</translation>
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
    <message>
        <source>&amp;Open results file…</source>
        <translation>&amp;Открыть файл результатов…</translation>
    </message>
</context>
</TS>
