<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>AssayChooserDialog</name>
    <message>
        <source>Choose assays</source>
        <translation>Выбор анализов</translation>
    </message>
</context>
<context>
    <name>AssayTable</name>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Проба</translation>
    </message>
    <message>
        <source>Mixture</source>
        <translation>Смесь</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Градуировка</translation>
    </message>
</context>
<context>
    <name>AssayFileWindow</name>
    <message>
        <source>The chromatogram file cannot be read (code %1).</source>
        <translation>Файл хроматограммы не удаётся прочитать (код %1).</translation>
    </message>
    <message>
        <source>Chromatogram</source>
        <translation>Хроматограмма</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Assay file %1</source>
        <translation>Файл анализа %1</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Файл: %1</translation>
    </message>
    <message>
        <source>Assay</source>
        <translation>Анализ</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Name id</source>
        <translation>Код имени</translation>
    </message>
    <message>
        <source>Time, min</source>
        <translation>Время, мин</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Площадь</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Концентрация</translation>
    </message>
    <message>
        <source>Front, min</source>
        <translation>Начало, мин</translation>
    </message>
    <message>
        <source>Back, min</source>
        <translation>Конец, мин</translation>
    </message>
</context>
<context>
    <name>ComponentChooserDialog</name>
    <message>
        <source>Choose the peak&apos;s component</source>
        <translation>Выбор компонента пика</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Molar mass, g/mol</source>
        <translation>Молярная масса, г/моль</translation>
    </message>
</context>
<context>
    <name>ChromatogramView</name>
    <message>
        <source>Time, min</source>
        <translation>Время, мин</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Сигнал</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>cds-host</source>
        <translation>cds-host</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Import chromatograms…</source>
        <translation>Импорт хроматограмм…</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>No components table is known: choose one to name the standards&apos; peaks.</source>
        <translation>Таблица компонентов не найдена: выберите её, чтобы назвать пики стандартов.</translation>
    </message>
    <message>
        <source>Import chromatograms</source>
        <translation>Импорт хроматограмм</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Проба</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Front, min</source>
        <translation>Начало, мин</translation>
    </message>
    <message>
        <source>Back, min</source>
        <translation>Конец, мин</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Пики</translation>
    </message>
    <message>
        <source>Add files…</source>
        <translation>Добавить файлы…</translation>
    </message>
    <message>
        <source>Exports</source>
        <translation>Файлы экспорта</translation>
    </message>
    <message>
        <source>Exports (*.txt *.csv *.cdf *.nc);;All files (*)</source>
        <translation>Файлы экспорта (*.txt *.csv *.cdf *.nc);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Run lists (*.csv)</source>
        <translation>Списки анализов (*.csv)</translation>
    </message>
    <message>
        <source>Load list…</source>
        <translation>Загрузить список…</translation>
    </message>
    <message>
        <source>Run list</source>
        <translation>Список анализов</translation>
    </message>
    <message>
        <source>Save list…</source>
        <translation>Сохранить список…</translation>
    </message>
    <message>
        <source>Components table…</source>
        <translation>Таблица компонентов…</translation>
    </message>
    <message>
        <source>Components table</source>
        <translation>Таблица компонентов</translation>
    </message>
    <message>
        <source>Remove last peak</source>
        <translation>Удалить последний пик</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>No database is open: runs cannot be imported.</source>
        <translation>База данных не открыта: импорт невозможен.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>The run list cannot be loaded: %1</source>
        <translation>Не удаётся загрузить список анализов: %1</translation>
    </message>
    <message>
        <source>The run list cannot be saved: %1</source>
        <translation>Не удаётся сохранить список анализов: %1</translation>
    </message>
    <message>
        <source>The components table cannot be read: %1</source>
        <translation>Не удаётся прочитать таблицу компонентов: %1</translation>
    </message>
    <message>
        <source>Components: %1</source>
        <translation>Компоненты: %1</translation>
    </message>
    <message>
        <source>The chromatograms folder cannot be made: %1</source>
        <translation>Не удаётся создать папку хроматограмм: %1</translation>
    </message>
    <message>
        <source>%1: assay %2</source>
        <translation>%1: анализ %2</translation>
    </message>
    <message>
        <source>%1: imported before, as assay %2</source>
        <translation>%1: уже импортирован ранее, анализ %2</translation>
    </message>
    <message>
        <source>%1: refused: %2</source>
        <translation>%1: не импортирован: %2</translation>
    </message>
    <message>
        <source>Not a number of minutes: %1</source>
        <translation>Не число минут: %1</translation>
    </message>
    <message>
        <source>The front must come before the back.</source>
        <translation>Начало должно быть раньше конца.</translation>
    </message>
    <message>
        <source>The list holds changes neither saved nor imported. Close it all the same?</source>
        <translation>В списке есть изменения, которые не сохранены и не импортированы. Всё равно закрыть?</translation>
    </message>
    <message>
        <source>Peaks are picked for calibration runs: tick the run&apos;s calibration first.</source>
        <translation>Пики отмечаются на калибровочных анализах: сначала отметьте калибровку.</translation>
    </message>
</context>
</TS>
