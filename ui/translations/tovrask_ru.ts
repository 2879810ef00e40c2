<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CargoDestination</name>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>ChartImage</name>
    <message>
        <source>Save image</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>Изображение SVG (*.svg)</translation>
    </message>
</context>
<context>
    <name>ChartWindows</name>
    <message>
        <source>The chart library %1 gives no version; this program needs version %2.</source>
        <translation>Библиотека графиков %1 не сообщает свою версию, а этой программе нужна версия %2.</translation>
    </message>
    <message>
        <source>The chart library %1 is version %2; this program needs version %3.</source>
        <translation>Библиотека графиков %1 версии %2, а этой программе нужна версия %3.</translation>
    </message>
    <message>
        <source>The chart library %1 lacks the windows of this program.</source>
        <translation>В библиотеке графиков %1 нет окон этой программы.</translation>
    </message>
</context>
<context>
    <name>GameChart</name>
    <message>
        <source>L of every planet stacked, the game&apos;s IND and Pop</source>
        <translation>L всех планет нарастающим итогом, IND и Pop партии</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>IND, Pop</source>
        <translation>IND, Pop</translation>
    </message>
    <message>
        <source>Fully built</source>
        <translation>Построена</translation>
    </message>
</context>
<context>
    <name>Planner</name>
    <message>
        <source>schedule line %1: %2</source>
        <translation>строка графика %1: %2</translation>
    </message>
</context>
<context>
    <name>tovrask</name>
    <message>
        <source>Memory allocation error</source>
        <translation>Ошибка выделения памяти</translation>
    </message>
    <message>
        <source>One copy of the application : &quot;%1&quot; - is already running</source>
        <translation>Одна копия приложения : &quot;%1&quot; - уже работает</translation>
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
        <source>OutOfRange. Turn&gt;2147483647</source>
        <translation>Предел. Ход&gt;2147483647</translation>
    </message>
    <message>
        <source>The folder %1, where the copies of the program find each other, is not yours alone: another user owns it, or it is a link or no folder. Remove it, or set XDG_RUNTIME_DIR to a folder of your own.</source>
        <translation>Папка %1, в которой копии программы находят друг друга, принадлежит не только вам: ее владелец — другой пользователь, или это ссылка либо не папка. Удалите ее или задайте в XDG_RUNTIME_DIR свою собственную папку.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; не является допустимым числом с плавающей точкой</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Переполнение при операции с плавающей точкой</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Не удалось записать в %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удалось создать файл %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удалось открыть файл %1</translation>
    </message>
    <message>
        <source>Cannot open folder %1</source>
        <translation>Не удалось открыть папку %1</translation>
    </message>
    <message>
        <source>No saved variant in %1</source>
        <translation>Нет сохраненного варианта в %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a value of cargo</source>
        <translation>&apos;%1&apos; не является количеством груза</translation>
    </message>
    <message>
        <source>The turn %1 lies before the start turn %2</source>
        <translation>Ход %1 раньше начального хода %2</translation>
    </message>
    <message>
        <source>The turn %1 lies before the arrival turn %2</source>
        <translation>Ход %1 раньше хода прибытия %2</translation>
    </message>
    <message>
        <source>The arrival turn %1 is not a computed turn of the run (%2 to %3)</source>
        <translation>Ход прибытия %1 не входит в рассчитанные ходы (с %2 по %3)</translation>
    </message>
    <message>
        <source>The arrival turn %1 is not a computed turn of the run: it computes none after its start turn %2</source>
        <translation>Ход прибытия %1 не входит в рассчитанные ходы: после начального хода %2 не рассчитан ни один</translation>
    </message>
    <message>
        <source>The common turn %1 lies before the game&apos;s start turn %2</source>
        <translation>Общий ход %1 раньше начального хода партии %2</translation>
    </message>
    <message>
        <source>The arrival turn %1 is not one of the game&apos;s turns %2 to %3</source>
        <translation>Ход прибытия %1 не входит в ходы партии с %2 по %3</translation>
    </message>
    <message>
        <source>The arrival turn %1 is not one of the game&apos;s turns: the game ends in its start turn %2</source>
        <translation>Ход прибытия %1 не входит в ходы партии: партия кончается своим начальным ходом %2</translation>
    </message>
    <message>
        <source>The step must be greater than 0</source>
        <translation>Шаг должен быть больше 0</translation>
    </message>
    <message>
        <source>The value %1 is not a multiple of the step %2</source>
        <translation>Значение %1 не кратно шагу %2</translation>
    </message>
    <message>
        <source>The value holds more than %1 steps</source>
        <translation>В значении больше %1 шагов</translation>
    </message>
    <message>
        <source>The chosen variant %1 of %2 holds no saved variant; %3 is used</source>
        <translation>В выбранной папке %1 планеты %2 нет сохраненного варианта; взят %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>&apos;%1&apos; — не число</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>нет значения</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is too large for a number</source>
        <translation>&apos;%1&apos; — слишком большое число</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a planet number (0 or more)</source>
        <translation>&apos;%1&apos; — не номер планеты (0 или больше)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a turn number</source>
        <translation>&apos;%1&apos; — не номер хода</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not 0, 1, yes or no</source>
        <translation>&apos;%1&apos; — не 0, 1, yes или no</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a variant number (0 or more)</source>
        <translation>&apos;%1&apos; — не номер варианта (0 или больше)</translation>
    </message>
    <message>
        <source>the row gives no planet number and no name</source>
        <translation>в строке нет ни номера планеты, ни имени</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds a control character</source>
        <translation>в &apos;%1&apos; есть управляющий символ</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds a character that Windows-1251 cannot hold</source>
        <translation>в &apos;%1&apos; есть символ, которого нет в Windows-1251</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>поле в кавычках не закрыто</translation>
    </message>
    <message>
        <source>a field goes on after its closing quote</source>
        <translation>поле продолжается после закрывающей кавычки</translation>
    </message>
    <message>
        <source>the table has no header line</source>
        <translation>в таблице нет строки заголовка</translation>
    </message>
    <message>
        <source>the table has no column planet or name</source>
        <translation>в таблице нет колонки planet или name</translation>
    </message>
    <message>
        <source>the table has no column turn, and no turn is given for it</source>
        <translation>в таблице нет колонки turn, и ход для неё не задан</translation>
    </message>
    <message>
        <source>the table has no column %1</source>
        <translation>в таблице нет колонки %1</translation>
    </message>
    <message>
        <source>the column stands twice</source>
        <translation>колонка указана дважды</translation>
    </message>
    <message>
        <source>the table holds no planet below its header</source>
        <translation>под заголовком таблицы нет ни одной планеты</translation>
    </message>
    <message>
        <source>the row has %1 fields, the header %2</source>
        <translation>в строке полей: %1, в заголовке: %2</translation>
    </message>
    <message>
        <source>the planet %1 stands in the table twice (lines %2 and %3)</source>
        <translation>планета %1 указана в таблице дважды (строки %2 и %3)</translation>
    </message>
    <message>
        <source>the variant folder %1 exists already</source>
        <translation>папка варианта %1 уже есть</translation>
    </message>
    <message>
        <source>The variant folder %1 exists already</source>
        <translation>Папка варианта %1 уже есть</translation>
    </message>
    <message>
        <source>the chosen variant %1 cannot be read: %2</source>
        <translation>выбранный вариант %1 не читается: %2</translation>
    </message>
    <message>
        <source>the planet folder %1 holds no free variant number above its highest</source>
        <translation>в папке планеты %1 нет свободного номера варианта выше наибольшего</translation>
    </message>
    <message>
        <source>Auto-save never writes into %1: a game folder is named ! and the game&apos;s name, without \ : / . ? *</source>
        <translation>Автосохранение никогда не пишет в %1: папка игры называется ! и имя игры, без \ : / . ? *</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, колонка %2: %3</translation>
    </message>
    <message>
        <source>The growth chart, the comparison of variants and the game overview need the library %1, which was found in none of these folders:
%2</source>
        <translation>Для графика роста, сравнения вариантов и обзора партии нужна библиотека %1, но ее нет ни в одной из этих папок:
%2</translation>
    </message>
</context>
<context>
    <name>tovrask::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Morvane</source>
        <translation>Morvane</translation>
    </message>
    <message>
        <source>Version :</source>
        <translation>Версия :</translation>
    </message>
    <message>
        <source>A counterpart of the well-known program Kelbrin.exe.</source>
        <translation>Аналог известной программы Kelbrin.exe.</translation>
    </message>
    <message>
        <source>Simulates the growth of </source>
        <translation>Позволяет смоделировать раскачку </translation>
    </message>
    <message>
        <source>a planet</source>
        <translation>планеты</translation>
    </message>
    <message>
        <source>with terraforming taken into account.</source>
        <translation>с учетом терраформинга.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tovrask::BackgroundWork</name>
    <message>
        <source>There is not enough memory for this work.</source>
        <translation>Для этой работы не хватает памяти.</translation>
    </message>
</context>
<context>
    <name>tovrask::CargoDestinationPanel</name>
    <message>
        <source>Work out</source>
        <translation>Рассчитать</translation>
    </message>
    <message>
        <source>Cargo:</source>
        <translation>Груз:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <source>Arrives in turn:</source>
        <translation>Прибывает на ходу:</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Шаг:</translation>
    </message>
    <message>
        <source>Planet</source>
        <translation>Планета</translation>
    </message>
    <message>
        <source>Variant</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Прирост</translation>
    </message>
    <message>
        <source>Fully built before</source>
        <translation>Построена без груза</translation>
    </message>
    <message>
        <source>Fully built after</source>
        <translation>Построена с грузом</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Приказ</translation>
    </message>
    <message>
        <source>Copy orders</source>
        <translation>Копировать приказы</translation>
    </message>
    <message>
        <source>Add to schedule</source>
        <translation>Добавить в график</translation>
    </message>
    <message>
        <source>Best split:</source>
        <translation>Лучшее деление:</translation>
    </message>
    <message>
        <source>The whole cargo on one planet, best first:</source>
        <translation>Весь груз на одну планету, лучшие сначала:</translation>
    </message>
    <message>
        <source>Working out where the cargo does the most…</source>
        <translation>Расчет, где груз даст больше всего…</translation>
    </message>
    <message>
        <source>Gain %1, production %2</source>
        <translation>Прирост %1, производство %2</translation>
    </message>
    <message>
        <source>The order goes only into %1&apos;s chosen variant %2, which the main window does not show.</source>
        <translation>Приказ добавляется только в выбранный вариант %2 планеты %1, а главное окно показывает другой.</translation>
    </message>
    <message>
        <source>Load %1 %2</source>
        <translation>Загрузить %1 %2</translation>
    </message>
    <message>
        <source>Out of date: the game has changed since. Work out again.</source>
        <translation>Устарело: партия с тех пор изменилась. Рассчитайте заново.</translation>
    </message>
    <message>
        <source>Ship</source>
        <translation>Корабль</translation>
    </message>
    <message>
        <source>Appends the selected row&apos;s orders (of the split: every ship&apos;s order for its planet) to the schedule of the planet the main window shows, and calculates once</source>
        <translation>Добавляет приказы выбранной строки (для деления: приказ каждого корабля для её планеты) в график планеты, показанной в главном окне, и выполняет расчет один раз</translation>
    </message>
</context>
<context>
    <name>tovrask::CompareModel</name>
    <message>
        <source>Game</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>Planet</source>
        <translation>Планета</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Variant</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Fully built</source>
        <translation>Построена</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановка</translation>
    </message>
    <message>
        <source>Production to turn %1</source>
        <translation>Производство до хода %1</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>Производство</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
</context>
<context>
    <name>tovrask::CompareWindow</name>
    <message>
        <source>Compare variants</source>
        <translation>Сравнение вариантов</translation>
    </message>
    <message>
        <source>largest last turn</source>
        <translation>последний ход</translation>
    </message>
    <message>
        <source>Production up to turn:</source>
        <translation>Производство до хода:</translation>
    </message>
    <message>
        <source>Chart of the selected rows:</source>
        <translation>График выбранных строк:</translation>
    </message>
    <message>
        <source>Reading the variant folders…</source>
        <translation>Чтение папок вариантов…</translation>
    </message>
    <message>
        <source>%1 of %2 folders</source>
        <translation>%1 из %2 папок</translation>
    </message>
    <message numerus="yes">
        <source>%n variant folder(s)</source>
        <translation>
            <numerusform>%n папка варианта</numerusform>
            <numerusform>%n папки вариантов</numerusform>
            <numerusform>%n папок вариантов</numerusform>
        </translation>
    </message>
    <message>
        <source>Select two or more rows to compare them</source>
        <translation>Выберите две строки или больше, чтобы сравнить их</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
</context>
<context>
    <name>tovrask::GameOverviewWindow</name>
    <message>
        <source>Game overview</source>
        <translation>Обзор партии</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>Планеты</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Shipping list</source>
        <translation>Список перевозок</translation>
    </message>
    <message>
        <source>Where to send</source>
        <translation>Куда отправить</translation>
    </message>
    <message>
        <source>Reading the game: %1 of %2 planets</source>
        <translation>Чтение партии: %1 из %2 планет</translation>
    </message>
    <message>
        <source>largest last turn</source>
        <translation>последний ход</translation>
    </message>
    <message>
        <source>Common turn N:</source>
        <translation>Общий ход N:</translation>
    </message>
    <message>
        <source>Save image…</source>
        <translation>Сохранить изображение…</translation>
    </message>
    <message>
        <source>Copy list</source>
        <translation>Копировать список</translation>
    </message>
    <message>
        <source>Game overview: %1</source>
        <translation>Обзор партии: %1</translation>
    </message>
    <message>
        <source>Reading the game…</source>
        <translation>Чтение партии…</translation>
    </message>
    <message>
        <source>No planet of this game has a run</source>
        <translation>Ни у одной планеты этой партии нет расчета</translation>
    </message>
    <message numerus="yes">
        <source>%n planet(s), turns %1 to %2</source>
        <translation>
            <numerusform>%n планета, ходы с %1 по %2</numerusform>
            <numerusform>%n планеты, ходы с %1 по %2</numerusform>
            <numerusform>%n планет, ходы с %1 по %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tovrask::GamePlanetsModel</name>
    <message>
        <source>Planet</source>
        <translation>Планета</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Variant</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Fully built</source>
        <translation>Построена</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановка</translation>
    </message>
    <message>
        <source>Production</source>
        <translation>Производство</translation>
    </message>
    <message>
        <source>Production, turns %1 to %2</source>
        <translation>Производство, ходы с %1 по %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Итого</translation>
    </message>
    <message numerus="yes">
        <source>%n planet(s)</source>
        <translation>
            <numerusform>%n планета</numerusform>
            <numerusform>%n планеты</numerusform>
            <numerusform>%n планет</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tovrask::GoalSeekDialog</name>
    <message>
        <source>Goal seek</source>
        <translation>Подбор цели</translation>
    </message>
    <message>
        <source>Find order</source>
        <translation>Найти приказ</translation>
    </message>
    <message>
        <source>Best arrival turn</source>
        <translation>Лучший ход прибытия</translation>
    </message>
    <message>
        <source>Add to schedule</source>
        <translation>Добавить в график (COL, CAP)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cargo:</source>
        <translation>Груз:</translation>
    </message>
    <message>
        <source>Arrival turn T:</source>
        <translation>Ход прибытия T:</translation>
    </message>
    <message>
        <source>Fully built by turn:</source>
        <translation>Построена к ходу:</translation>
    </message>
    <message>
        <source>Cargo value:</source>
        <translation>Количество груза:</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Поиск…</translation>
    </message>
    <message>
        <source>The goal cannot be reached.</source>
        <translation>Цель недостижима.</translation>
    </message>
    <message>
        <source>Fully built at turn %1</source>
        <translation>Построена на ходу %1</translation>
    </message>
    <message>
        <source>The goal is already met without cargo.</source>
        <translation>Цель уже достигнута без груза.</translation>
    </message>
</context>
<context>
    <name>tovrask::GrowthChartWindow</name>
    <message>
        <source>Growth chart</source>
        <translation>График роста</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Save image…</source>
        <translation>Сохранить изображение…</translation>
    </message>
    <message>
        <source>preview</source>
        <translation>предпросмотр</translation>
    </message>
    <message>
        <source>Fully built</source>
        <translation>Построена</translation>
    </message>
    <message>
        <source>Terraforming end</source>
        <translation>Конец терраформинга</translation>
    </message>
    <message>
        <source>Fully built at turn %1</source>
        <translation>Построена на ходу %1</translation>
    </message>
    <message>
        <source>fully built</source>
        <translation>построена</translation>
    </message>
    <message>
        <source>Terraforming ended at turn %1 (%2)</source>
        <translation>Терраформинг закончен на ходу %1 (%2)</translation>
    </message>
    <message>
        <source>terraforming end</source>
        <translation>конец терраформинга</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <translation>Ход %1</translation>
    </message>
</context>
<context>
    <name>tovrask::ImportDialog</name>
    <message>
        <source>no plan</source>
        <translation>нет плана</translation>
    </message>
    <message>
        <source>the plan starts later</source>
        <translation>план начинается позже</translation>
    </message>
    <message>
        <source>the plan ended at turn %1</source>
        <translation>план закончился на ходу %1</translation>
    </message>
    <message>
        <source>the plan cannot be run: %1</source>
        <translation>план нельзя рассчитать: %1</translation>
    </message>
    <message>
        <source>Planet</source>
        <translation>Планета</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>План</translation>
    </message>
    <message>
        <source>New variant</source>
        <translation>Новый вариант</translation>
    </message>
    <message>
        <source>The plan %1 has %2 here; the table leaves it by %3</source>
        <translation>В плане %1 здесь %2; таблица отходит от него на %3</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Величина</translation>
    </message>
    <message>
        <source>Planned</source>
        <translation>По плану</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>На деле</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Разница</translation>
    </message>
    <message>
        <source>Import planets</source>
        <translation>Импорт планет</translation>
    </message>
    <message>
        <source>&amp;File…</source>
        <translation>&amp;Файл…</translation>
    </message>
    <message>
        <source>&amp;Paste from the clipboard</source>
        <translation>&amp;Вставить из буфера обмена</translation>
    </message>
    <message>
        <source>A table of planets: a header naming planet or name, size, res, pop, col, ind and cap, then one planet a row.</source>
        <translation>Таблица планет: заголовок с колонками planet или name, size, res, pop, col, ind и cap, затем по планете в строке.</translation>
    </message>
    <message>
        <source>Game folder:</source>
        <translation>Папка игры:</translation>
    </message>
    <message>
        <source>Turn of the rows that give none:</source>
        <translation>Ход для строк без хода:</translation>
    </message>
    <message>
        <source>Planets and new variants</source>
        <translation>Планеты и новые варианты</translation>
    </message>
    <message>
        <source>Where the plans went wrong</source>
        <translation>Где планы разошлись</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Импортировать</translation>
    </message>
    <message>
        <source>Tables (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>Таблицы (*.csv *.tsv *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>the clipboard</source>
        <translation>буфера обмена</translation>
    </message>
    <message>
        <source>The table of %1</source>
        <translation>Таблица из %1</translation>
    </message>
    <message>
        <source>Reading the table and the game…</source>
        <translation>Чтение таблицы и игры…</translation>
    </message>
    <message>
        <source>Writing the new variants…</source>
        <translation>Запись новых вариантов…</translation>
    </message>
    <message>
        <source>Planets read: %1, of which %2 left their plans. Import writes a new variant folder for each of them and chooses it in Game.ini.</source>
        <translation>Прочитано планет: %1, из них отошли от плана: %2. Импорт запишет для каждой новую папку варианта и выберет её в Game.ini.</translation>
    </message>
</context>
<context>
    <name>tovrask::LoadHistory</name>
    <message>
        <source>load</source>
        <translation>загрузки</translation>
    </message>
    <message>
        <source>Load undone: the inputs are back as they were before loading %1</source>
        <translation>Загрузка отменена: исходные данные снова те, что были до загрузки %1</translation>
    </message>
    <message>
        <source>Load redone: the inputs of %1 are back</source>
        <translation>Загрузка повторена: снова исходные данные %1</translation>
    </message>
</context>
<context>
    <name>tovrask::MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Load variant…</source>
        <translation>&amp;Загрузить вариант…</translation>
    </message>
    <message>
        <source>&amp;Save As…</source>
        <translation>&amp;Сохранить как…</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>&amp;Экспорт CSV…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Copy table</source>
        <translation>&amp;Копировать таблицу</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Расчет</translation>
    </message>
    <message>
        <source>&amp;Goal seek…</source>
        <translation>&amp;Подбор цели…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Growth chart</source>
        <translation>&amp;График роста</translation>
    </message>
    <message>
        <source>Compare &amp;variants…</source>
        <translation>Сравнить &amp;варианты…</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Game &amp;overview…</source>
        <translation>&amp;Обзор партии…</translation>
    </message>
    <message>
        <source>&amp;Import planets…</source>
        <translation>&amp;Импорт планет…</translation>
    </message>
    <message>
        <source>&amp;Undo load</source>
        <translation>&amp;Отменить загрузку</translation>
    </message>
    <message>
        <source>&amp;Redo load</source>
        <translation>&amp;Повторить загрузку</translation>
    </message>
</context>
<context>
    <name>tovrask::MainWindow</name>
    <message>
        <source>Game : </source>
        <translation>Игра : </translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Партия</translation>
    </message>
    <message>
        <source>Turn=</source>
        <translation>Ход=</translation>
    </message>
    <message>
        <source>Turn number</source>
        <translation>Номер хода</translation>
    </message>
    <message>
        <source>Variant N =</source>
        <translation>Вариант N =</translation>
    </message>
    <message>
        <source>Calculation variant N</source>
        <translation>N варианта расчета</translation>
    </message>
    <message>
        <source>Planet N =</source>
        <translation>Планета N =</translation>
    </message>
    <message>
        <source>Planet number</source>
        <translation>Номер планеты</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Имя :</translation>
    </message>
    <message>
        <source>Planet name</source>
        <translation>Имя планеты</translation>
    </message>
    <message>
        <source>Size = </source>
        <translation>Size = </translation>
    </message>
    <message>
        <source>Planet size (at the start of the calculation)</source>
        <translation>Размер планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>Res = </source>
        <translation>Res = </translation>
    </message>
    <message>
        <source>Planet resources (at the start of the calculation)</source>
        <translation>Ресурсы планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>Pop = </source>
        <translation>Pop = </translation>
    </message>
    <message>
        <source>Planet population (at the start of the calculation)</source>
        <translation>Население планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>COL = </source>
        <translation>COL = </translation>
    </message>
    <message>
        <source>Colonists on the planet (at the start of the calculation)</source>
        <translation>Колонисты на планете (на начало расчета)</translation>
    </message>
    <message>
        <source>IND = </source>
        <translation>IND = </translation>
    </message>
    <message>
        <source>Planet industry (at the start of the calculation)</source>
        <translation>Промышленность планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>CAP = </source>
        <translation>CAP = </translation>
    </message>
    <message>
        <source>Accumulated industry of the planet (at the start of the calculation)</source>
        <translation>Накопленная промышленность планеты (на начало расчета)</translation>
    </message>
    <message>
        <source>Calculate for planets (Morvane)</source>
        <translation>Расчет планет (Morvane)</translation>
    </message>
    <message>
        <source>Date of calculation</source>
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
        <source>Calculate</source>
        <translation>Расчет</translation>
    </message>
    <message>
        <source>Load a saved calculation variant from disk</source>
        <translation>Прочитать с диска какой-нибудь вариант расчета</translation>
    </message>
    <message>
        <source>Save the calculation results to a text file</source>
        <translation>Сохранить результаты расчета в текстовый файл</translation>
    </message>
    <message>
        <source>Terraforming</source>
        <translation>Терраформинг</translation>
    </message>
    <message>
        <source>With terraforming (for Sargona)</source>
        <translation>С учетом терраформинга (для Саргоны)</translation>
    </message>
    <message>
        <source>Autosave Result in SubDirectory</source>
        <translation>Автосохранение в подпапку</translation>
    </message>
    <message>
        <source>Save the calculation results to disk automatically</source>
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
<context>
    <name>tovrask::PlannerWindows</name>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
</context>
<context>
    <name>tovrask::ShippingListModel</name>
    <message>
        <source>Turn / planet</source>
        <translation>Ход / планета</translation>
    </message>
    <message>
        <source>COL</source>
        <translation>COL</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>Read by the run</source>
        <translation>Учтен в расчете</translation>
    </message>
    <message>
        <source>Turn %1</source>
        <translation>Ход %1</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>tovrask::ShipsEditor</name>
    <message>
        <source>Cargo</source>
        <translation>Груз</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Шаг</translation>
    </message>
    <message>
        <source>One row a ship: its cargo, value and step, and its arrival turn at each planet it reaches; a cell left empty: the ship does not reach that planet</source>
        <translation>Строка на корабль: его груз, значение и шаг и ход прибытия на каждую планету, которой он достигает; пустая ячейка: корабль не достигает этой планеты</translation>
    </message>
    <message>
        <source>Add ship</source>
        <translation>Добавить корабль</translation>
    </message>
    <message>
        <source>Remove ship</source>
        <translation>Удалить корабль</translation>
    </message>
    <message>
        <source>Ships (their joint split; without a ship, the cargo&apos;s):</source>
        <translation>Корабли (их совместное деление; без кораблей делится груз):</translation>
    </message>
</context>
<context>
    <name>tovrask::StatusNotes</name>
    <message>
        <source>The table no longer matches the inputs (F9 calculates)</source>
        <translation>Таблица не соответствует исходным данным (F9 — расчет)</translation>
    </message>
    <message>
        <source>Fully built at turn %1</source>
        <translation>Построена на ходу %1</translation>
    </message>
    <message>
        <source>Not fully built</source>
        <translation>Не построена</translation>
    </message>
    <message>
        <source>production %1</source>
        <translation>производство %1</translation>
    </message>
    <message>
        <source>terraforming ended at turn %1 (%2)</source>
        <translation>терраформинг закончен на ходу %1 (%2)</translation>
    </message>
    <message>
        <source>Preview: %1</source>
        <translation>Предпросмотр: %1</translation>
    </message>
</context>
<context>
    <name>tovrask::VariantDialog</name>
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
    <message>
        <source>Load variant</source>
        <translation>Загрузка варианта</translation>
    </message>
</context>
</TS>
