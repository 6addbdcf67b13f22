<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>StringTable</name>
    <message>
        <source>Данные/Расчёты/Гель хроматография</source>
        <translation>Data/Calculations/Gel chromatography</translation>
    </message>
    <message>
        <source>Добавить хроматограммы</source>
        <translation>Add chromatograms</translation>
    </message>
    <message>
        <source>Удалить хроматограмму</source>
        <translation>Delete chromatogram</translation>
    </message>
    <message>
        <source>Удалить все хроматограммы</source>
        <translation>Delete all chromatograms</translation>
    </message>
    <message>
        <source>Открыть хроматограмму</source>
        <translation>Open chromatogram</translation>
    </message>
    <message>
        <source>Отчет</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Сохранить отчёт как…</source>
        <translation>Save the report as…</translation>
    </message>
    <message>
        <source>Пересчитать</source>
        <translation>Recalculate</translation>
    </message>
</context>
<context>
    <name>DlgMain</name>
    <message>
        <source>Гель-проникающая хроматография</source>
        <translation>Gel permeation chromatography</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Градуировка:</source>
        <translation>Calibration:</translation>
    </message>
    <message>
        <source>Зависимость:</source>
        <translation>Dependence:</translation>
    </message>
    <message>
        <source>Текущая проба</source>
        <translation>Current sample</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Параметры расчета:</source>
        <translation>Calculation parameters:</translation>
    </message>
    <message>
        <source>Канал:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Маркер потока:</source>
        <translation>Flow marker:</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Таблица компонентов</source>
        <translation>Components table</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Имя файла</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Проба</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Смесь</source>
        <translation>Mixture</translation>
    </message>
    <message>
        <source>Время анализа</source>
        <translation>Analysis time</translation>
    </message>
    <message>
        <source>Тип расчёта</source>
        <translation>Calc. type</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>№ / Компонент</source>
        <translation>No. / Component</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Монодисперсный</source>
        <translation>Monodisperse</translation>
    </message>
    <message>
        <source>Полидисперсный</source>
        <translation>Polydisperse</translation>
    </message>
    <message>
        <source>Универсальный</source>
        <translation>Universal</translation>
    </message>
    <message>
        <source>Градуировка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Анализ</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Время,мин</source>
        <translation>Time, min</translation>
    </message>
    <message>
        <source>ММ по градуировке</source>
        <translation>MM from calibration</translation>
    </message>
    <message>
        <source>Отклонение, %</source>
        <translation>Deviation, %</translation>
    </message>
    <message>
        <source>Вне градуировки, %</source>
        <translation>Outside calibration, %</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Построена степень</source>
        <translation>Fitted degree</translation>
    </message>
    <message>
        <source>Сохранить отчёт как</source>
        <translation>Save the report as</translation>
    </message>
    <message>
        <source>Страницы HTML (*.html *.htm)</source>
        <translation>HTML pages (*.html *.htm)</translation>
    </message>
    <message>
        <source>Отчёт ГПХ</source>
        <translation>GPC report</translation>
    </message>
    <message>
        <source>СКО(Y) =</source>
        <translation>SE(Y) =</translation>
    </message>
    <message>
        <source>Стандарты</source>
        <translation>Standards</translation>
    </message>
    <message>
        <source>K стандартов</source>
        <translation>K of standards</translation>
    </message>
    <message>
        <source>Alpha стандартов</source>
        <translation>Alpha of standards</translation>
    </message>
    <message>
        <source>Mn стандарта</source>
        <translation>Mn of standard</translation>
    </message>
    <message>
        <source>Широкий стандарт:</source>
        <translation>Broad standard:</translation>
    </message>
    <message>
        <source>Mw стандарта</source>
        <translation>Mw of standard</translation>
    </message>
    <message>
        <source>Сохранить градуировку…</source>
        <translation>Save calibration…</translation>
    </message>
    <message>
        <source>Загрузить градуировку…</source>
        <translation>Load calibration…</translation>
    </message>
    <message>
        <source>По стандартам</source>
        <translation>Use standards</translation>
    </message>
    <message>
        <source>Сохранить градуировку</source>
        <translation>Save calibration</translation>
    </message>
    <message>
        <source>Загрузить градуировку</source>
        <translation>Load calibration</translation>
    </message>
    <message>
        <source>Градуировки (*.xml)</source>
        <translation>Calibrations (*.xml)</translation>
    </message>
    <message>
        <source>Градуировка ГПХ</source>
        <translation>GPC calibration</translation>
    </message>
</context>
<context>
    <name>Dlg_Components</name>
    <message>
        <source>Компоненты</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Компонент</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Имя компонента</source>
        <translation>Component name</translation>
    </message>
    <message>
        <source>Молярная масса</source>
        <translation>Molar mass</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Добавить компонент</source>
        <translation>Add component</translation>
    </message>
    <message>
        <source>Удалить компонент(ы)</source>
        <translation>Delete component(s)</translation>
    </message>
    <message>
        <source>Задайте имя компонента!</source>
        <translation>Enter the component name!</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>NoSignalInPeak</source>
        <extracomment>Проба %s не рассчитана: между началом и концом её пиков нет сигнала над базовой линией.</extracomment>
        <translation>Sample %s was not calculated: between the start and the end of its peaks no signal rises above the baseline.</translation>
    </message>
    <message>
        <source>ComponentsFileNotRead</source>
        <extracomment>Не удалось прочитать таблицу компонентов %s</extracomment>
        <translation>Could not read the components table %s</translation>
    </message>
    <message>
        <source>TooFewPoints</source>
        <extracomment>Градуировка не построена: используется точек градуировки — %s, а нужно не меньше двух.</extracomment>
        <translation>No calibration: %s calibration points are used, and at least two are needed.</translation>
    </message>
    <message>
        <source>DegreeLowered</source>
        <extracomment>Для выбранной зависимости мало точек градуировки: построен полином степени %s.</extracomment>
        <translation>Too few calibration points for the chosen dependence: a polynomial of degree %s was fitted.</translation>
    </message>
    <message>
        <source>OtherMethodLeftOut</source>
        <extracomment>Хроматограмма %s исключена из расчёта: она снята другим методом, чем хроматограммы перед ней в списке.</extracomment>
        <translation>Chromatogram %s is left out of the calculation: it was measured with another method than the chromatograms before it in the list.</translation>
    </message>
    <message>
        <source>AveragesOutOfOrder</source>
        <extracomment>Средние молекулярные массы пробы %s не положительны или нарушают порядок Mn ≤ Mw ≤ Mz ≤ Mz+1: проверьте базовую линию и границы пиков.</extracomment>
        <translation>The molar-mass averages of sample %s are not positive or break the order Mn ≤ Mw ≤ Mz ≤ Mz+1: check the baseline and the peak bounds.</translation>
    </message>
    <message>
        <source>InternalError</source>
        <extracomment>Внутренняя ошибка модуля: %s</extracomment>
        <translation>Internal error of the module: %s</translation>
    </message>
    <message>
        <source>ComponentKeyMissing</source>
        <extracomment>В строке %s не задано имя компонента: таблица не сохранена.</extracomment>
        <translation>Row %s has no component name: the table was not saved.</translation>
    </message>
    <message>
        <source>ComponentMolarMassInvalid</source>
        <extracomment>В строке %s молярная масса не является положительным числом: таблица не сохранена.</extracomment>
        <translation>In row %s the molar mass is not a positive number: the table was not saved.</translation>
    </message>
    <message>
        <source>AveragesError</source>
        <extracomment>Ошибка расчета параметров ММР!</extracomment>
        <translation>Error calculating the molecular-weight distribution!</translation>
    </message>
    <message>
        <source>DatabaseError</source>
        <extracomment>Ошибка базы данных: %s</extracomment>
        <translation>Database error: %s</translation>
    </message>
    <message>
        <source>OtherMethodQuestion</source>
        <extracomment>Выбран другой метод, хотите переключиться на него?</extracomment>
        <translation>Another method is selected. Do you want to switch to it?</translation>
    </message>
    <message>
        <source>OtherMethodCaption</source>
        <extracomment>Подтверждение изменения метода</extracomment>
        <translation>Confirm method change</translation>
    </message>
    <message>
        <source>EnterNumber</source>
        <extracomment>Введите число.</extracomment>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>AssayWithoutInformation</source>
        <extracomment>Ошибка при выборе хроматограммы: Отсутствует информация.</extracomment>
        <translation>Error selecting the chromatogram: no data available.</translation>
    </message>
    <message>
        <source>KTooLarge</source>
        <extracomment>Слишком большое K!</extracomment>
        <translation>K is too large!</translation>
    </message>
    <message>
        <source>AlphaTooLarge</source>
        <extracomment>Слишком большое Alpha!</extracomment>
        <translation>Alpha is too large!</translation>
    </message>
    <message>
        <source>ComponentNotFound</source>
        <extracomment>В таблице компонентов не найден %s</extracomment>
        <translation>%s was not found in the components table</translation>
    </message>
    <message>
        <source>ReportError</source>
        <extracomment>Ошибка построения отчёта: %s</extracomment>
        <translation>Error building the report: %s</translation>
    </message>
    <message>
        <source>FileNotWritten</source>
        <extracomment>Не удалось записать файл %s</extracomment>
        <translation>Could not write the file %s</translation>
    </message>
    <message>
        <source>NoDocumentsFolder</source>
        <extracomment>Не задана папка документов: таблица компонентов не сохранена.</extracomment>
        <translation>No documents folder is set: the components table was not saved.</translation>
    </message>
    <message>
        <source>TooManyComponents</source>
        <extracomment>Файл %s содержит слишком много компонентов: он не изменён.</extracomment>
        <translation>The file %s holds too many components: it was left unchanged.</translation>
    </message>
    <message>
        <source>ComponentsFileChanged</source>
        <extracomment>Файл %s удалён или изменён: таблица компонентов не сохранена.</extracomment>
        <translation>The file %s was deleted or changed: the components table was not saved.</translation>
    </message>
    <message>
        <source>ComponentWithSeparator</source>
        <extracomment>Компонент %s содержит ";" или перевод строки: таблица не сохранена.</extracomment>
        <translation>Component %s contains ";" or a line break: the table was not saved.</translation>
    </message>
    <message>
        <source>ComponentFieldTooLong</source>
        <extracomment>Поле компонента %s длиннее 198 байт: таблица не сохранена.</extracomment>
        <translation>A field of component %s is longer than 198 bytes: the table was not saved.</translation>
    </message>
    <message>
        <source>ComponentsCaption</source>
        <extracomment>Компоненты</extracomment>
        <translation>Components</translation>
    </message>
    <message>
        <source>LeaveWithoutSavingQuestion</source>
        <extracomment>Выйти без сохранения изменений?</extracomment>
        <translation>Leave without saving the changes?</translation>
    </message>
    <message>
        <source>LeaveWithoutSavingCaption</source>
        <extracomment>Подтверждение выхода</extracomment>
        <translation>Confirm exit</translation>
    </message>
    <message>
        <source>TransformFailed</source>
        <extracomment>Не удалось преобразовать отчёт: %s</extracomment>
        <translation>The report could not be transformed: %s</translation>
    </message>
    <message>
        <source>ReportFolderMissing</source>
        <extracomment>Не задана папка документов: отчёт не построен.</extracomment>
        <translation>No documents folder is set: the report was not made.</translation>
    </message>
    <message>
        <source>ChromatogramNotOpened</source>
        <extracomment>Не удалось открыть файл хроматограммы %s</extracomment>
        <translation>The chromatogram file %s could not be opened</translation>
    </message>
    <message>
        <source>ChromatogramHeaderCut</source>
        <extracomment>Файл %s короче заголовка хроматограммы.</extracomment>
        <translation>The file %s is shorter than a chromatogram header.</translation>
    </message>
    <message>
        <source>NotAChromatogram</source>
        <extracomment>Файл %s не является файлом хроматограммы.</extracomment>
        <translation>The file %s is not a chromatogram file.</translation>
    </message>
    <message>
        <source>ChromatogramVersionUnknown</source>
        <extracomment>Неизвестная версия файла хроматограммы %s</extracomment>
        <translation>Unknown version of the chromatogram file %s</translation>
    </message>
    <message>
        <source>ChromatogramBlockCut</source>
        <extracomment>Файл хроматограммы %s обрывается в заголовке канала.</extracomment>
        <translation>The chromatogram file %s ends inside a channel header.</translation>
    </message>
    <message>
        <source>ChromatogramSamplesMissing</source>
        <extracomment>В файле хроматограммы %s недостаёт отсчётов канала.</extracomment>
        <translation>The chromatogram file %s lacks samples of a channel.</translation>
    </message>
    <message>
        <source>ChromatogramXmlDamaged</source>
        <extracomment>XML-часть файла хроматограммы %s отсутствует или повреждена.</extracomment>
        <translation>The XML part of the chromatogram file %s is missing or damaged.</translation>
    </message>
    <message>
        <source>BroadStandardMissing</source>
        <extracomment>Нет широкого стандарта: включите калибровочную хроматограмму с пиками в выбранном канале.</extracomment>
        <translation>No broad standard: include a calibration run with peaks in the selected channel.</translation>
    </message>
    <message>
        <source>BroadStandardAveragesMissing</source>
        <extracomment>Задайте Mn и Mw широкого стандарта.</extracomment>
        <translation>Enter Mn and Mw of the broad standard.</translation>
    </message>
    <message>
        <source>BroadStandardRatioUnreachable</source>
        <extracomment>Хроматограмма широкого стандарта не может дать Mw/Mn = %s.</extracomment>
        <translation>The broad standard's chromatogram cannot give Mw/Mn = %s.</translation>
    </message>
    <message>
        <source>BroadStandardNotChosen</source>
        <extracomment>Широкий стандарт не выбран: включите калибровочную хроматограмму, в которой назван не более чем один пик.</extracomment>
        <translation>No broad standard is chosen: include a calibration run with at most one named peak.</translation>
    </message>
    <message>
        <source>BroadStandardNotIncluded</source>
        <extracomment>Широкий стандарт %s не включен в расчет.</extracomment>
        <translation>The broad standard %s is not included in the calculation.</translation>
    </message>
    <message>
        <source>BroadStandardNotCalibration</source>
        <extracomment>Хроматограмма %s не калибровочная и не может быть широким стандартом.</extracomment>
        <translation>The run %s is not a calibration run and cannot be the broad standard.</translation>
    </message>
    <message>
        <source>BroadStandardSeveralPeaks</source>
        <extracomment>В хроматограмме %s назван больше чем один пик: она не может быть широким стандартом.</extracomment>
        <translation>The run %s names more than one peak: it cannot be the broad standard.</translation>
    </message>
    <message>
        <source>DeleteAllAssaysQuestion</source>
        <extracomment>Удалить все хроматограммы из списка?</extracomment>
        <translation>Delete all chromatograms from the list?</translation>
    </message>
    <message>
        <source>DeleteAllAssaysCaption</source>
        <extracomment>Подтверждение удаления</extracomment>
        <translation>Confirm deletion</translation>
    </message>
    <message>
        <source>BrowserNotStarted</source>
        <extracomment>Не удалось открыть отчёт в браузере. Отчёт записан в файл %s</extracomment>
        <translation>The report could not be opened in a browser. It is written in the file %s</translation>
    </message>
    <message>
        <source>GivenCalibrationDegreeWrong</source>
        <extracomment>Степень полинома %s не соответствует зависимости и числу используемых точек.</extracomment>
        <translation>The polynomial degree %s does not match the dependence and the number of used points.</translation>
    </message>
    <message>
        <source>GivenCalibrationValueWrong</source>
        <extracomment>Коэффициент %s не является конечным числом или не равен нулю выше степени полинома.</extracomment>
        <translation>The coefficient %s is not a finite number, or is not zero above the polynomial's degree.</translation>
    </message>
    <message>
        <source>GivenCalibrationPointWrong</source>
        <extracomment>Точка %s: время и молярная масса должны быть положительными числами, K и Alpha — конечными.</extracomment>
        <translation>Point %s: the time and the molar mass must be positive numbers, K and Alpha finite.</translation>
    </message>
    <message>
        <source>GivenCalibrationRangeWrong</source>
        <extracomment>Диапазон градуировки не совпадает с временами используемых точек.</extracomment>
        <translation>The calibrated range does not match the times of the used points.</translation>
    </message>
    <message>
        <source>GivenCalibrationFitWrong</source>
        <extracomment>Коэффициенты не совпадают с полиномом, построенным по используемым точкам.</extracomment>
        <translation>The coefficients do not match the polynomial fitted to the used points.</translation>
    </message>
    <message>
        <source>CalibrationFileRefused</source>
        <extracomment>Градуировка из файла %s не принята:</extracomment>
        <translation>The calibration in the file %s is refused:</translation>
    </message>
    <message>
        <source>CalibrationFileNotRead</source>
        <extracomment>Не удалось прочитать файл градуировки %s</extracomment>
        <translation>The calibration file %s could not be read</translation>
    </message>
    <message>
        <source>CalibrationFileValueMissing</source>
        <extracomment>Нет значения %s или оно не является числом.</extracomment>
        <translation>The value %s is missing or is not a number.</translation>
    </message>
    <message>
        <source>NoCalibrationToSave</source>
        <extracomment>Градуировка не построена: сохранять нечего.</extracomment>
        <translation>No calibration is fitted: there is nothing to save.</translation>
    </message>
    <message>
        <source>CalibrationOtherMethodQuestion</source>
        <extracomment>Градуировка построена для другого метода или канала (%s). Использовать её?</extracomment>
        <translation>The calibration was made for another method or channel (%s). Use it?</translation>
    </message>
    <message>
        <source>CalibrationFileMalformed</source>
        <extracomment>Файл не является файлом градуировки, повреждён или больше 16 МиБ.</extracomment>
        <translation>The file is no calibration file, is damaged, or is larger than 16 MiB.</translation>
    </message>
    <message>
        <source>CalibrationTableLineWrong</source>
        <extracomment>Строка %s таблицы градуировки — не пара чисел «время, мин» и «молярная масса, г/моль».</extracomment>
        <translation>Line %s of the calibration table is not a pair of numbers: time, min and molar mass, g/mol.</translation>
    </message>
    <message>
        <source>NoFlowMarkerPeak</source>
        <extracomment>Проба %s не рассчитана: в ней нет пика маркера потока.</extracomment>
        <translation>Sample %s was not calculated: it has no peak of the flow marker.</translation>
    </message>
    <message>
        <source>FlowMarkerNotInStandards</source>
        <extracomment>Градуировка не построена: ни в одной калибровочной хроматограмме нет пика маркера потока %s.</extracomment>
        <translation>No calibration: no calibration run has a peak of the flow marker %s.</translation>
    </message>
    <message>
        <source>FlowMarkerNotInCalibration</source>
        <extracomment>В градуировке из файла нет времени маркера потока %s: поправка на поток невозможна.</extracomment>
        <translation>The saved calibration holds no time of the flow marker %s: the flow cannot be corrected.</translation>
    </message>
</context>
</TS>
