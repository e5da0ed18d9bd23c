<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Catalogue</name>
    <message>
        <source>Измерение силы тока амперметром</source>
        <extracomment>The program&apos;s name in the menu and the software centre.</extracomment>
        <translation>Measuring current with an ammeter</translation>
    </message>
    <message>
        <source>Лабораторная работа по физике</source>
        <extracomment>What kind of program it is, shown under its name in some menus.</extracomment>
        <translation>Physics lab</translation>
    </message>
    <message>
        <source>Лабораторная работа по физике: сила тока в последовательной цепи</source>
        <extracomment>One line about the program: the menu&apos;s tooltip and the software centre&apos;s summary.</extracomment>
        <translation>Physics lab: the current in a series circuit</translation>
    </message>
    <message>
        <source>амперметр;сила тока;электрическая цепь;последовательная цепь;физика;лабораторная работа;</source>
        <extracomment>Search words of the menu, each followed by a semicolon; keep the semicolons.</extracomment>
        <translation>ammeter;electric current;electric circuit;series circuit;physics;lab;</translation>
    </message>
    <message>
        <source>Школьная лабораторная работа по физике. На экране нарисован стенд с последовательной цепью: аккумулятор, ключ, штепсельный магазин сопротивлений и амперметр, который можно поставить в одну из трёх точек цепи.</source>
        <extracomment>First paragraph of the software centre&apos;s description.</extracomment>
        <translation>A school physics lab. The screen shows a bench with a series circuit: a battery, a push-button switch, a plug-type resistance box and an ammeter that can be placed at one of three points of the circuit.</translation>
    </message>
    <message>
        <source>Авторы программы «Амперметр»</source>
        <extracomment>Who made the program, as the software centre shows it.</extracomment>
        <translation>Ampermetr contributors</translation>
    </message>
    <message>
        <source>амперметр</source>
        <extracomment>A search word of the software centre.</extracomment>
        <translation>ammeter</translation>
    </message>
    <message>
        <source>сила тока</source>
        <extracomment>A search word of the software centre.</extracomment>
        <translation>electric current</translation>
    </message>
    <message>
        <source>электрическая цепь</source>
        <extracomment>A search word of the software centre.</extracomment>
        <translation>electric circuit</translation>
    </message>
    <message>
        <source>Заставка лабораторной работы</source>
        <extracomment>Caption of a screenshot in the software centre.</extracomment>
        <translation>The splash page of the lab</translation>
    </message>
    <message>
        <source>Ход работы</source>
        <extracomment>Caption of a screenshot in the software centre.</extracomment>
        <translation>The procedure of the lab</translation>
    </message>
    <message>
        <source>Задание 1: амперметр между ключом и магазином сопротивлений, ответ проверен</source>
        <extracomment>Caption of a screenshot in the software centre.</extracomment>
        <translation>Task 1: the ammeter between the switch and the resistance box, answer checked</translation>
    </message>
    <message>
        <source>Задание 2: амперметр между аккумулятором и магазином сопротивлений</source>
        <extracomment>Caption of a screenshot in the software centre.</extracomment>
        <translation>Task 2: the ammeter between the battery and the resistance box</translation>
    </message>
    <message>
        <source>Задание 3: амперметр между ключом и аккумулятором</source>
        <extracomment>Caption of a screenshot in the software centre.</extracomment>
        <translation>Task 3: the ammeter between the switch and the battery</translation>
    </message>
    <message>
        <source>Первый выпуск.</source>
        <extracomment>What the release brought, in the software centre.</extracomment>
        <translation>First release.</translation>
    </message>
    <message>
        <source>Ученик вставляет штепсели, замыкает ключ, следит за стрелкой амперметра и вводит цену деления, показание прибора и предел измерения, а программа отвечает, правильно ли это. По заполненной таблице ученик сам делает вывод и сохраняет отчёт в PDF или печатает его.</source>
        <extracomment>Second paragraph of the software centre&apos;s description.</extracomment>
        <translation>The pupil inserts plugs, closes the switch, watches the ammeter&apos;s needle and types the value of one scale division, the reading and the measuring range; the program answers whether they are right. From the full table the pupil draws the conclusion and saves the report as a PDF or prints it.</translation>
    </message>
    <message>
        <source>Отчёт ученика: вывод выбран и проверен, отчёт готов к сохранению в PDF и печати</source>
        <extracomment>Caption of a screenshot in the software centre.</extracomment>
        <translation>The pupil&apos;s report: the conclusion chosen and checked, the report ready to save as a PDF or print</translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message>
        <source>Схема цепи задания %1</source>
        <translation>Circuit diagram of task %1</translation>
    </message>
    <message>
        <source>Сопротивление магазина: %1&#xa0;Ом</source>
        <translation>Resistance of the box: %1&#xa0;ohms</translation>
    </message>
    <message>
        <source>Измерение силы тока амперметром</source>
        <translation>Measuring current with an ammeter</translation>
    </message>
    <message>
        <source>  Измерение силы тока амперметром  (%1)</source>
        <translation>  Measuring current with an ammeter  (%1)</translation>
    </message>
    <message>
        <source>Включает и выключает источник тока; пробел или Enter — нажать</source>
        <translation>Switches the power supply on and off; press with Space or Enter</translation>
    </message>
    <message>
        <source>Результат проверки ответов</source>
        <translation>Result of checking the answers</translation>
    </message>
    <message>
        <source>Правильно</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Неправильно</source>
        <translation>Incorrect</translation>
    </message>
    <message>
        <source>Ход работы</source>
        <translation>Procedure</translation>
    </message>
    <message>
        <source>Лабораторная работа</source>
        <translation>Practical work</translation>
    </message>
    <message>
        <source>Фотография щитового амперметра</source>
        <translation>Photograph of a panel ammeter</translation>
    </message>
    <message>
        <source>Эксперимент</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>Заставка</source>
        <translation>Title page</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ход работы:</source>
        <translation>Procedure:</translation>
    </message>
    <message>
        <source>Лабораторный стенд: источник тока, ключ, магазин сопротивлений и амперметр</source>
        <translation>Bench: power supply, switch, resistance box and ammeter</translation>
    </message>
    <message>
        <source>Выключатель питания</source>
        <translation>Power switch</translation>
    </message>
    <message>
        <source>Стрелка амперметра</source>
        <translation>Ammeter pointer</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Цена деления амперметра, А/дел</source>
        <translation>Value of one scale division of the ammeter, A/div</translation>
    </message>
    <message>
        <source>Текущее показание амперметра, А</source>
        <translation>Ammeter reading, A</translation>
    </message>
    <message>
        <source>Предел измерения амперметра, А</source>
        <translation>Measuring range of the ammeter, A</translation>
    </message>
    <message>
        <source>Цена деления амперметра:</source>
        <translation>Value of one scale division:</translation>
    </message>
    <message>
        <source>Текущее показание амперметра:</source>
        <translation>Ammeter reading:</translation>
    </message>
    <message>
        <source>Предел измерения амперметра:</source>
        <translation>Measuring range of the ammeter:</translation>
    </message>
    <message>
        <source>А/дел</source>
        <translation>A/div</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Установка сопротивления</source>
        <translation>Setting the resistance</translation>
    </message>
    <message>
        <source>задание 1</source>
        <translation>task 1</translation>
    </message>
    <message>
        <source>задание 2</source>
        <translation>task 2</translation>
    </message>
    <message>
        <source>задание 3</source>
        <translation>task 3</translation>
    </message>
    <message>
        <source>Вывод по таблице показаний</source>
        <translation>Conclusion from the table of readings</translation>
    </message>
    <message>
        <source>Ток не идёт: ключ разомкнут. Замкните ключ, дождитесь, когда стрелка амперметра остановится, и снимите показание.</source>
        <translation>No current flows: the switch is open. Close the switch, wait until the ammeter&apos;s pointer comes to rest, and take the reading.</translation>
    </message>
    <message>
        <source>Стрелка амперметра ещё движется. Дождитесь, когда она остановится, и снимите показание.</source>
        <translation>The ammeter&apos;s pointer is still moving. Wait until it comes to rest, and take the reading.</translation>
    </message>
    <message>
        <source>Не заполнено поле «%1».</source>
        <translation>The field “%1” is empty.</translation>
    </message>
    <message>
        <source>В поле «%1» должно быть число.</source>
        <translation>The field “%1” must hold a number.</translation>
    </message>
    <message>
        <source>Все четыре штепселя вставить нельзя: сопротивление магазина стало бы 0&#xa0;Ом. Это короткое замыкание, и ток был бы слишком велик для амперметра. Один из штепселей должен быть вынут.</source>
        <translation>Not all four plugs can go in: the resistance of the box would be 0&#xa0;ohms. That is a short circuit, and the current would be too large for the ammeter. One of the plugs must stay out.</translation>
    </message>
    <message>
        <source>Цель работы:</source>
        <translation>Aim:</translation>
    </message>
    <message>
        <source>Неверно: цена деления</source>
        <translation>Wrong: value of one scale division</translation>
    </message>
    <message>
        <source>Неверно: показание</source>
        <translation>Wrong: reading</translation>
    </message>
    <message>
        <source>Неверно: предел измерения</source>
        <translation>Wrong: measuring range</translation>
    </message>
    <message>
        <source>штепсель 1</source>
        <translation>plug 1</translation>
    </message>
    <message>
        <source>штепсель 2</source>
        <translation>plug 2</translation>
    </message>
    <message>
        <source>штепсель 3</source>
        <translation>plug 3</translation>
    </message>
    <message>
        <source>штепсель 4</source>
        <translation>plug 4</translation>
    </message>
    <message>
        <source>I₁, А</source>
        <translation>I₁, A</translation>
    </message>
    <message>
        <source>I₂, А</source>
        <translation>I₂, A</translation>
    </message>
    <message>
        <source>I₃, А</source>
        <translation>I₃, A</translation>
    </message>
    <message>
        <source>Цена деления амперметра</source>
        <translation>Value of one scale division of the ammeter</translation>
    </message>
    <message>
        <source>Текущее показание амперметра</source>
        <translation>Ammeter reading</translation>
    </message>
    <message>
        <source>Предел измерения амперметра</source>
        <translation>Measuring range of the ammeter</translation>
    </message>
    <message>
        <source>школьный физический практикум</source>
        <translation>school physics practical</translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation>R, Ω</translation>
    </message>
    <message>
        <source>не измерено</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>Калькулятор на этом компьютере не найден. Посчитайте на бумаге или попросите учителя установить калькулятор.</source>
        <translation>No calculator was found on this computer. Work it out on paper or ask your teacher to install a calculator.</translation>
    </message>
    <message>
        <source>Вставляет штепсель в магазин сопротивлений или вынимает его. Вставленный штепсель замыкает резистор %1&#xa0;Ом.</source>
        <translation>Puts the plug into the resistance box or takes it out. Inserted, the plug shorts the %1&#xa0;ohm resistor.</translation>
    </message>
    <message>
        <source>%1. Показание записано в таблицу.</source>
        <translation>%1. The reading is entered in the table.</translation>
    </message>
    <message>
        <source>%1. Неверно: %2.</source>
        <translation>%1. Wrong: %2.</translation>
    </message>
    <message>
        <source>%1. Неверно</source>
        <translation>%1. Wrong</translation>
    </message>
    <message>
        <source>Задание %1.</source>
        <translation>Task %1.</translation>
    </message>
    <message>
        <source>Ключ разомкнут.</source>
        <translation>The switch is open.</translation>
    </message>
    <message>
        <source>%1 деления</source>
        <translation>%1 divisions</translation>
    </message>
    <message numerus="yes">
        <source>%n деление</source>
        <translation>
            <numerusform>%n division</numerusform>
            <numerusform>%n divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n деления</source>
        <translation>
            <numerusform>%n division</numerusform>
            <numerusform>%n divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n делений</source>
        <translation>
            <numerusform>%n division</numerusform>
            <numerusform>%n divisions</numerusform>
        </translation>
    </message>
    <message>
        <source>Шкала от 0 до %1&#xa0;А: %2, числа 0, 1 и 2.</source>
        <translation>Scale from 0 to %1&#xa0;A: %2, numbered 0, 1 and 2.</translation>
    </message>
    <message>
        <source>Стрелка движется.</source>
        <translation>The pointer is moving.</translation>
    </message>
    <message>
        <source>Стрелка на нуле.</source>
        <translation>The pointer is at zero.</translation>
    </message>
    <message>
        <source>Стрелка на %1 от нуля.</source>
        <translation>The pointer is %1 from zero.</translation>
    </message>
    <message>
        <source>в амперах на деление</source>
        <translation>in amperes per division</translation>
    </message>
    <message>
        <source>цена деления</source>
        <translation>value of one scale division</translation>
    </message>
    <message>
        <source>в амперах</source>
        <translation>in amperes</translation>
    </message>
    <message>
        <source>показание</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>предел измерения</source>
        <translation>measuring range</translation>
    </message>
    <message>
        <source>Измерить силу тока в разных точках цепи с последовательным соединением элементов и выяснить, зависит ли она от места включения амперметра.</source>
        <translation>To measure the current at different points of a circuit whose components are connected in series, and to find out whether it depends on where the ammeter is connected.</translation>
    </message>
    <message>
        <source>Аккумулятор 2&#xa0;В, ключ, штепсельный магазин сопротивлений (резисторы 1, 2, 2 и 5&#xa0;Ом), амперметр, соединительные провода.</source>
        <translation>A 2&#xa0;V battery, a switch, a plug-type resistance box (resistors of 1, 2, 2 and 5&#xa0;Ω), an ammeter, connecting wires.</translation>
    </message>
    <message>
        <source>1. На странице «Эксперимент» выберите задание 1 и вставьте в магазин сопротивлений штепсели, например 1 и 4: вставленный штепсель замыкает свой резистор. Сопротивление магазина R показано на стенде.
2. Замкните ключ (щёлкните по нему на стенде) и дождитесь, когда стрелка амперметра остановится.
3. Определите цену деления и предел измерения амперметра и снимите его показание.
4. Введите цену деления, показание и предел измерения и нажмите «Проверить». Показание, признанное правильным, записывается в таблицу, в строку сопротивления R.
5. Не меняя штепселей, выполните задания 2 и 3: в строке таблицы появятся I₁, I₂ и I₃.
6. Повторите опыт с другими штепселями: всего два-три разных сопротивления.
7. Сделайте вывод: сравните I₁, I₂ и I₃ в заполненной строке с учётом погрешности амперметра (половина цены деления) и выберите вывод на странице «Отчёт».
8. На странице «Отчёт» впишите фамилию, имя и класс, сохраните отчёт в PDF или напечатайте его.</source>
        <translation>1. On the “Experiment” page choose task 1 and put plugs into the resistance box, for example plugs 1 and 4: a plug put in shorts its resistor. The bench shows the resistance R of the box.
2. Close the switch (click it on the bench) and wait until the ammeter&apos;s needle comes to rest.
3. Find the value of one scale division and the measuring range of the ammeter, and take its reading.
4. Type the value of one scale division, the reading and the measuring range, and press “Check”. A reading judged right goes into the table, in the row of the resistance R.
5. Without changing the plugs, do tasks 2 and 3: the row of the table fills with I₁, I₂ and I₃.
6. Repeat the experiment with other plugs: two or three different resistances in all.
7. Draw a conclusion: compare I₁, I₂ and I₃ in a full row, allowing for the ammeter&apos;s uncertainty (half a scale division), and choose the conclusion on the “Report” page.
8. On the “Report” page type your name and class, then save the report as PDF or print it.</translation>
    </message>
    <message>
        <source>Приборы и материалы:</source>
        <translation>Equipment:</translation>
    </message>
    <message>
        <source>Схема цепи задания %1, ключ замкнут</source>
        <translation>Circuit diagram of task %1, switch closed</translation>
    </message>
    <message>
        <source>Схема цепи задания %1, ключ разомкнут</source>
        <translation>Circuit diagram of task %1, switch open</translation>
    </message>
    <message>
        <source>Показание амперметра записывают с точностью до сотых ампера, например 0,65: точнее эту шкалу не прочитать.</source>
        <translation>An ammeter reading is written to hundredths of an ampere, for example 0.65: this scale cannot be read more finely.</translation>
    </message>
    <message>
        <source>Строка таблицы заполнена для всех трёх заданий. Сравните показания и выберите вывод на странице «Отчёт».</source>
        <translation>A row of the table is filled for all three tasks. Compare the readings and choose the conclusion on the “Report” page.</translation>
    </message>
    <message>
        <source>Всё стёрто: можно начинать работу заново.</source>
        <translation>Everything is cleared: the work can start again.</translation>
    </message>
    <message>
        <source>Строка таблицы заполнена. Сравните показания и выберите вывод на странице «Отчёт».</source>
        <translation>A row of the table is full. Compare the readings and choose the conclusion on the “Report” page.</translation>
    </message>
    <message>
        <source>Ваш вывод неверен. Сравните показания ещё раз и выберите другой на странице «Отчёт».</source>
        <translation>Your conclusion is wrong. Compare the readings again and choose another on the “Report” page.</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Ваш вывод верен: I&lt;sub&gt;1&lt;/sub&gt; = I&lt;sub&gt;2&lt;/sub&gt; = I&lt;sub&gt;3&lt;/sub&gt; в пределах погрешности ±0,025&#xa0;А.</source>
        <translation>Your conclusion is right: I&lt;sub&gt;1&lt;/sub&gt; = I&lt;sub&gt;2&lt;/sub&gt; = I&lt;sub&gt;3&lt;/sub&gt; within the uncertainty of ±0.025&#xa0;A.</translation>
    </message>
    <message>
        <source>Погрешность показаний ±0,025&#xa0;А</source>
        <translation>Reading uncertainty ±0.025&#xa0;A</translation>
    </message>
    <message>
        <source>Таблица показаний амперметра, погрешность ±0,025&#xa0;А</source>
        <translation>Table of ammeter readings, uncertainty ±0.025&#xa0;A</translation>
    </message>
    <message>
        <source>Из браузера калькулятор не открыть. Посчитайте на бумаге или в калькуляторе своего устройства.</source>
        <translation>A browser cannot open a calculator. Work it out on paper or on your device&apos;s own calculator.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>А</source>
        <extracomment>The unit on the ammeter&apos;s dial (ampere) and the letter in the ammeter&apos;s circle in the circuit diagrams; English &quot;A&quot;.</extracomment>
        <translation>A</translation>
    </message>
    <message>
        <source>АМПЕРМЕТР</source>
        <extracomment>The name on the ammeter&apos;s body.</extracomment>
        <translation>AMMETER</translation>
    </message>
    <message>
        <source>МАГАЗИН</source>
        <extracomment>First line of the plate on the resistance box (&quot;resistance box&quot;): in English the first line is RESISTANCE.</extracomment>
        <translation>RESISTANCE</translation>
    </message>
    <message>
        <source>СОПРОТИВЛЕНИЙ</source>
        <extracomment>Second line of the plate on the resistance box: in English BOX.</extracomment>
        <translation>BOX</translation>
    </message>
    <message>
        <source>АККУМУЛЯТОР</source>
        <extracomment>The battery&apos;s label (a single lead-acid cell).</extracomment>
        <translation>BATTERY</translation>
    </message>
    <message>
        <source>В</source>
        <extracomment>The symbol of the volt in the battery&apos;s rating &quot;2 В&quot;.</extracomment>
        <translation>V</translation>
    </message>
    <message>
        <source>А·ч</source>
        <extracomment>The symbol of the ampere-hour in the battery&apos;s capacity &quot;10 А·ч&quot;.</extracomment>
        <translation>A·h</translation>
    </message>
    <message>
        <source>выкл</source>
        <extracomment>On the switch, lamp dark.</extracomment>
        <translation>OFF</translation>
    </message>
    <message>
        <source>вкл</source>
        <extracomment>On the switch, lamp lit.</extracomment>
        <translation>ON</translation>
    </message>
    <message>
        <source>Измерение силы тока</source>
        <extracomment>First line of the title lettering on the opening page (&quot;Measuring current&quot;).</extracomment>
        <translation>Measuring current</translation>
    </message>
    <message>
        <source>амперметром</source>
        <extracomment>Second line of the title lettering (&quot;with an ammeter&quot;).</extracomment>
        <translation>with an ammeter</translation>
    </message>
    <message>
        <source>М42300</source>
        <extracomment>Type designation of the panel ammeter on the opening page; kept, in the letters of the language (Latin M in English).</extracomment>
        <translation>M42300</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Задание %1</source>
        <translation>Task %1</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation>R, Ω</translation>
    </message>
    <message>
        <source>Показания амперметра; погрешность %1 (половина цены деления)</source>
        <translation>Ammeter readings; uncertainty %1 (half a scale division)</translation>
    </message>
    <message>
        <source>Вывод не сделан.</source>
        <translation>No conclusion drawn.</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>неверно</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>Вывод:</source>
        <translation>Conclusion:</translation>
    </message>
    <message>
        <source>Проверка вывода: %1, попыток: %2.</source>
        <translation>Conclusion checked: %1, attempts: %2.</translation>
    </message>
    <message>
        <source>Задание %1: проверок: %2, из них неверных: %3.</source>
        <translation>Task %1: checks: %2, of them wrong: %3.</translation>
    </message>
    <message>
        <source>Ученик: %1, класс: %2</source>
        <translation>Pupil: %1, class: %2</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Цель работы</source>
        <translation>Aim</translation>
    </message>
    <message>
        <source>Приборы и материалы</source>
        <translation>Equipment and materials</translation>
    </message>
    <message>
        <source>Схемы цепей</source>
        <translation>Circuit diagrams</translation>
    </message>
    <message>
        <source>Результаты измерений</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Проверка ответов</source>
        <translation>Answers checked</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт в файл «%1»: %2. Выберите другую папку или освободите место на диске.</source>
        <translation>The report could not be saved to the file “%1”: %2. Choose another folder or free some disk space.</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Печать отчёта</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>%1, в загрузках браузера</source>
        <translation>%1, in the browser&apos;s downloads</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <source>I₁ &gt; I₂ &gt; I₃: ток «расходуется» по пути по цепи, и дальше по цепи его остаётся меньше.</source>
        <translation>I₁ &gt; I₂ &gt; I₃: the current is “used up” along the circuit, and less of it is left further on.</translation>
    </message>
    <message>
        <source>Сила тока больше всего рядом с источником тока и меньше вдали от него.</source>
        <translation>The current is largest next to the cell and smaller further from it.</translation>
    </message>
    <message>
        <source>Магазин сопротивлений задерживает часть тока: после него сила тока меньше, чем до него.</source>
        <translation>The resistance box holds back part of the current: the current after it is smaller than before it.</translation>
    </message>
    <message>
        <source>I₁ = I₂ = I₃ в пределах погрешности ±0,025&#xa0;А: сила тока во всех точках последовательной цепи одинакова.</source>
        <translation>I₁ = I₂ = I₃ within the uncertainty of ±0.025&#xa0;A: the current is the same at every point of a series circuit.</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Pupil</translation>
    </message>
    <message>
        <source>&amp;Фамилия и имя:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Класс:</source>
        <translation>&amp;Class:</translation>
    </message>
    <message>
        <source>Вывод</source>
        <translation>Conclusion</translation>
    </message>
    <message>
        <source>Проверить вывод</source>
        <translation>Check the conclusion</translation>
    </message>
    <message>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Новый ученик</source>
        <translation>New pupil</translation>
    </message>
    <message>
        <source>Стирает таблицу, ответы, вывод, имя и класс для следующего ученика</source>
        <translation>Clears the table, the answers, the conclusion, the name and the class for the next pupil</translation>
    </message>
    <message>
        <source>Отчёт, как он будет напечатан</source>
        <translation>The report as it will print</translation>
    </message>
    <message>
        <source>Сравните I₁, I₂ и I₃ в заполненной строке таблицы с учётом погрешности амперметра (±0,025&#xa0;А) и выберите вывод.</source>
        <translation>Compare I₁, I₂ and I₃ in the full row of the table, allowing for the ammeter&apos;s uncertainty (±0.025&#xa0;A), and choose the conclusion.</translation>
    </message>
    <message>
        <source>Вывод можно сделать, когда в одной строке таблицы будут показания всех трёх заданий.</source>
        <translation>The conclusion can be drawn once one row of the table holds the readings of all three tasks.</translation>
    </message>
    <message>
        <source>Верно.</source>
        <translation>Right.</translation>
    </message>
    <message>
        <source>Неверно. Сравните показания в строке ещё раз: различаются ли они больше, чем на погрешность?</source>
        <translation>Wrong. Compare the readings in the row again: do they differ by more than the uncertainty?</translation>
    </message>
    <message>
        <source>Отчёт сохранён: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Стереть таблицу, ответы, вывод, имя и класс, чтобы за компьютер сел следующий ученик? Несохранённый отчёт пропадёт.</source>
        <translation>Clear the table, the answers, the conclusion, the name and the class for the next pupil at this computer? A report not saved is lost.</translation>
    </message>
    <message>
        <source>Стереть</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отчёт не напечатан: принтер не принял его. Проверьте принтер или сохраните отчёт в PDF.</source>
        <translation>The report was not printed: the printer did not take it. Check the printer or save the report as a PDF.</translation>
    </message>
    <message>
        <source>На этом компьютере не установлен ни один принтер. Сохраните отчёт в PDF или попросите учителя установить принтер.</source>
        <translation>No printer is installed on this computer. Save the report as a PDF or ask the teacher to install a printer.</translation>
    </message>
</context>
</TS>
