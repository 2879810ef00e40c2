<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>tovrask</name>
    <message>
        <source>Ошибка выделения памяти</source>
        <translation>Ошибка выделения памяти</translation>
    </message>
    <message>
        <source>Одна копия приложения : &quot;%1&quot; - уже работает</source>
        <translation>Одна копия приложения : &quot;%1&quot; - уже работает</translation>
    </message>
</context>
<context>
    <name>tovrask::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Morvane</source>
        <translation>Morvane</translation>
    </message>
    <message>
        <source>Версия :</source>
        <translation>Версия :</translation>
    </message>
    <message>
        <source>Аналог известной программы Kelbrin.exe.</source>
        <translation>Аналог известной программы Kelbrin.exe.</translation>
    </message>
    <message>
        <source>Позволяет смоделировать раскачку </source>
        <translation>Позволяет смоделировать раскачку </translation>
    </message>
    <message>
        <source>планеты</source>
        <translation>планеты</translation>
    </message>
    <message>
        <source>с учетом терраформинга.</source>
        <translation>с учетом терраформинга.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tovrask::TDlgSelVar</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Select variant : </source>
        <translation>Выберите вариант : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>tovrask::TForm1</name>
    <message>
        <source>Game : </source>
        <translation>Игра : </translation>
    </message>
    <message>
        <source>Партия</source>
        <translation>Партия</translation>
    </message>
    <message>
        <source>Turn=</source>
        <translation>Ход=</translation>
    </message>
    <message>
        <source>Номер хода</source>
        <translation>Номер хода</translation>
    </message>
    <message>
        <source>Variant N =</source>
        <translation>Вариант N =</translation>
    </message>
    <message>
        <source>N варианта расчета</source>
        <translation>N варианта расчета</translation>
    </message>
    <message>
        <source>Planet N =</source>
        <translation>Планета N =</translation>
    </message>
    <message>
        <source>Номер планеты</source>
        <translation>Номер планеты</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Имя :</translation>
    </message>
    <message>
        <source>Имя планеты</source>
        <translation>Имя планеты</translation>
    </message>
    <message>
        <source>Size = </source>
        <translation>Size = </translation>
    </message>
    <message>
        <source>Размер планеты (на начало расчета)</source>
        <translation>Размер планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>Res = </source>
        <translation>Res = </translation>
    </message>
    <message>
        <source>Ресурсы планеты (на начало расчета)</source>
        <translation>Ресурсы планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>Pop = </source>
        <translation>Pop = </translation>
    </message>
    <message>
        <source>Население планеты (на начало расчета)</source>
        <translation>Население планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>COL = </source>
        <translation>COL = </translation>
    </message>
    <message>
        <source>Колонисты на планете (на начало расчета)</source>
        <translation>Колонисты на планете (на начало расчета)</translation>
    </message>
    <message>
        <source>IND = </source>
        <translation>IND = </translation>
    </message>
    <message>
        <source>Промышленность планеты (на начало расчета)</source>
        <translation>Промышленность планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>CAP = </source>
        <translation>CAP = </translation>
    </message>
    <message>
        <source>Накопленная промышленность планеты (на начало расчета)</source>
        <translation>Накопленная промышленность планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>The End.  CAP=POP</source>
        <translation>Конец.  CAP=POP</translation>
    </message>
    <message>
        <source>OutOfRange. Turns&gt;300</source>
        <translation>Предел. Ходов&gt;300</translation>
    </message>
    <message>
        <source>Calculate for planets (Morvane)</source>
        <translation>Расчет планет (Morvane)</translation>
    </message>
    <message>
        <source>Дата расчета</source>
        <translation>Дата расчета</translation>
    </message>
    <message>
        <source>Initial data : </source>
        <translation>Исходные данные : </translation>
    </message>
    <message>
        <source>Graphic (COL, CAP) for each turn : </source>
        <translation>График (COL, CAP) по ходам : </translation>
    </message>
    <message>
        <source>ON turn COL(CAP) = [+/-] Value</source>
        <translation>ON ход COL(CAP) = [+/-] Значение</translation>
    </message>
    <message>
        <source>Calculate : </source>
        <translation>Расчет : </translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Расчет</translation>
    </message>
    <message>
        <source>Прочитать с диска какой-нибудь вариант расчета</source>
        <translation>Прочитать с диска какой-нибудь вариант расчета</translation>
    </message>
    <message>
        <source>Сохранить результаты расчета в текстовый файл</source>
        <translation>Сохранить результаты расчета в текстовый файл</translation>
    </message>
    <message>
        <source>Terraforming</source>
        <translation>Терраформинг</translation>
    </message>
    <message>
        <source>С учетом терраформинга (для Саргоны)</source>
        <translation>С учетом терраформинга (для Саргоны)</translation>
    </message>
    <message>
        <source>Autosave Result in SubDirectory</source>
        <translation>Автосохранение в подпапку</translation>
    </message>
    <message>
        <source>Автосохранение результатов расчета на диск</source>
        <translation>Автосохранение результатов расчета на диск</translation>
    </message>
    <message>
        <source>ascii-files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
    <message>
        <source>
This file does not exist.
Create the file?</source>
        <translation>
Этого файла нет.
Создать файл?</translation>
    </message>
    <message>
        <source>Date of Calculating=</source>
        <translation>Дата расчета=</translation>
    </message>
</context>
</TS>
