// The texts the module's windows show besides their templates' texts, each named once, and the
// translation contexts they are looked up under: a window's texts under its class name with the
// Russian text as the source, the message boxes' texts under kMessageContext by message name. The
// calibration types' names, which the report prints too, are texts/CalibrationNames.h's, looked up
// under the workbench's context like these.
#pragma once

inline constexpr const char* kWorkbenchContext = "DlgMain";
inline constexpr const char* kComponentsContext = "Dlg_Components";
inline constexpr const char* kMessageContext = "Messages";

// The workbench's list headers, assay kinds, chart caption and menu entry.
namespace WorkbenchText {
inline constexpr const char* kNumber = "№";
inline constexpr const char* kFileName = "Имя файла";
inline constexpr const char* kSample = "Проба";
inline constexpr const char* kMixture = "Смесь";
inline constexpr const char* kAnalysisTime = "Время анализа";
inline constexpr const char* kCalculationType = "Тип расчёта";
inline constexpr const char* kMethod = "Метод";
inline constexpr const char* kPointComponent = "№ / Компонент";
inline constexpr const char* kPointTime = "Время";
inline constexpr const char* kCalibrationAssay = "Градуировка";
inline constexpr const char* kAnalysisAssay = "Анализ";
inline constexpr const char* kTimeAxis = "Время,мин";  // the report's picture has its own caption
inline constexpr const char* kFitMolarMass = "ММ по градуировке";
inline constexpr const char* kDeviation = "Отклонение, %";
inline constexpr const char* kOutsideCalibration = "Вне градуировки, %";
inline constexpr const char* kCopy = "Копировать";
// Beside R² when too few points lowered the dependence; the degree follows.
inline constexpr const char* kLoweredDegree = "Построена степень";
// The dialog that saves the report: its caption, the kind of file and the name it offers (the date follows).
inline constexpr const char* kSaveReportCaption = "Сохранить отчёт как";
inline constexpr const char* kReportPages = "Страницы HTML (*.html *.htm)";
inline constexpr const char* kReportFileName = "Отчёт ГПХ";
// The dialogs that save and load a calibration: their captions, the kind of file and the name offered (the
// date follows).
inline constexpr const char* kSaveCalibrationCaption = "Сохранить градуировку";
inline constexpr const char* kLoadCalibrationCaption = "Загрузить градуировку";
inline constexpr const char* kCalibrationFiles = "Градуировки (*.xml)";
inline constexpr const char* kCalibrationFileName = "Градуировка ГПХ";
// The flow marker combo's first entry: no sample's times are corrected.
inline constexpr const char* kNoFlowMarker = "(нет)";

// All of the above, for the checks of the translation.
inline constexpr const char* kAll[] = {
    kNumber,
    kFileName,
    kSample,
    kMixture,
    kAnalysisTime,
    kCalculationType,
    kMethod,
    kPointComponent,
    kPointTime,
    kCalibrationAssay,
    kAnalysisAssay,
    kTimeAxis,
    kFitMolarMass,
    kDeviation,
    kOutsideCalibration,
    kCopy,
    kLoweredDegree,
    kSaveReportCaption,
    kReportPages,
    kReportFileName,
    kSaveCalibrationCaption,
    kLoadCalibrationCaption,
    kCalibrationFiles,
    kCalibrationFileName,
    kNoFlowMarker,
};
}  // namespace WorkbenchText

// The components dialog's grid headers and the key a new component starts with.
namespace ComponentsText {
inline constexpr const char* kNumber = "№";
inline constexpr const char* kComponent = "Компонент";
inline constexpr const char* kComponentName = "Имя компонента";
inline constexpr const char* kMolarMass = "Молярная масса";
inline constexpr const char* kNewComponentKey = "Задайте имя компонента!";

// All of the above, for the checks of the translation.
inline constexpr const char* kAll[] = {kNumber, kComponent, kComponentName, kMolarMass, kNewComponentKey};
}  // namespace ComponentsText
