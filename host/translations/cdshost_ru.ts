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
</context>
</TS>
