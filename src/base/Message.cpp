// The Russian formats and translation names of the module's messages.
#include "base/Message.h"

#include <cstddef>
#include <iterator>

namespace {

// The name is the key the message's translation is looked up by; format is the Russian text, with
// at most one "%s" that FillMessage fills.
struct MessageEntry {
    MessageId id;
    const char* name;
    const char* format;
};

// Entries must sit at the index of their MessageId's value, in declaration order, as must
// kAllMessages' elements; the static_asserts below refuse anything else, so a new message needs
// its enumerator, an entry here and an element of kAllMessages, each at the same position.
constexpr MessageEntry kMessages[] = {
    {MessageId::AveragesError, "AveragesError", "Ошибка расчета параметров ММР!"},
    {MessageId::DatabaseError, "DatabaseError", "Ошибка базы данных: %s"},
    {MessageId::OtherMethodQuestion, "OtherMethodQuestion", "Выбран другой метод, хотите переключиться на него?"},
    {MessageId::OtherMethodCaption, "OtherMethodCaption", "Подтверждение изменения метода"},
    {MessageId::EnterNumber, "EnterNumber", "Введите число."},
    {MessageId::AssayWithoutInformation, "AssayWithoutInformation",
     "Ошибка при выборе хроматограммы: Отсутствует информация."},
    {MessageId::KTooLarge, "KTooLarge", "Слишком большое K!"},
    {MessageId::AlphaTooLarge, "AlphaTooLarge", "Слишком большое Alpha!"},
    {MessageId::ComponentNotFound, "ComponentNotFound", "В таблице компонентов не найден %s"},
    {MessageId::ReportError, "ReportError", "Ошибка построения отчёта: %s"},
    {MessageId::FileNotWritten, "FileNotWritten", "Не удалось записать файл %s"},
    {MessageId::NoDocumentsFolder, "NoDocumentsFolder",
     "Не задана папка документов: таблица компонентов не сохранена."},
    {MessageId::TooManyComponents, "TooManyComponents", "Файл %s содержит слишком много компонентов: он не изменён."},
    {MessageId::ComponentsFileChanged, "ComponentsFileChanged",
     "Файл %s удалён или изменён: таблица компонентов не сохранена."},
    {MessageId::ComponentWithSeparator, "ComponentWithSeparator",
     "Компонент %s содержит \";\" или перевод строки: таблица не сохранена."},
    {MessageId::ComponentFieldTooLong, "ComponentFieldTooLong",
     "Поле компонента %s длиннее 198 байт: таблица не сохранена."},
    {MessageId::ComponentsCaption, "ComponentsCaption", "Компоненты"},
    {MessageId::LeaveWithoutSavingQuestion, "LeaveWithoutSavingQuestion", "Выйти без сохранения изменений?"},
    {MessageId::LeaveWithoutSavingCaption, "LeaveWithoutSavingCaption", "Подтверждение выхода"},
    {MessageId::TransformFailed, "TransformFailed", "Не удалось преобразовать отчёт: %s"},
    {MessageId::ReportFolderMissing, "ReportFolderMissing", "Не задана папка документов: отчёт не построен."},
    {MessageId::ChromatogramNotOpened, "ChromatogramNotOpened", "Не удалось открыть файл хроматограммы %s"},
    {MessageId::ChromatogramHeaderCut, "ChromatogramHeaderCut", "Файл %s короче заголовка хроматограммы."},
    {MessageId::NotAChromatogram, "NotAChromatogram", "Файл %s не является файлом хроматограммы."},
    {MessageId::ChromatogramVersionUnknown, "ChromatogramVersionUnknown", "Неизвестная версия файла хроматограммы %s"},
    {MessageId::ChromatogramBlockCut, "ChromatogramBlockCut", "Файл хроматограммы %s обрывается в заголовке канала."},
    {MessageId::ChromatogramSamplesMissing, "ChromatogramSamplesMissing",
     "В файле хроматограммы %s недостаёт отсчётов канала."},
    {MessageId::ChromatogramXmlDamaged, "ChromatogramXmlDamaged",
     "XML-часть файла хроматограммы %s отсутствует или повреждена."},
    {MessageId::BroadStandardMissing, "BroadStandardMissing",
     "Нет широкого стандарта: включите калибровочную хроматограмму с пиками в выбранном канале."},
    {MessageId::BroadStandardAveragesMissing, "BroadStandardAveragesMissing", "Задайте Mn и Mw широкого стандарта."},
    {MessageId::BroadStandardRatioUnreachable, "BroadStandardRatioUnreachable",
     "Хроматограмма широкого стандарта не может дать Mw/Mn = %s."},
    {MessageId::BroadStandardNotChosen, "BroadStandardNotChosen",
     "Широкий стандарт не выбран: включите калибровочную хроматограмму, в которой назван не более чем один пик."},
    {MessageId::BroadStandardNotIncluded, "BroadStandardNotIncluded", "Широкий стандарт %s не включен в расчет."},
    {MessageId::BroadStandardNotCalibration, "BroadStandardNotCalibration",
     "Хроматограмма %s не калибровочная и не может быть широким стандартом."},
    {MessageId::BroadStandardSeveralPeaks, "BroadStandardSeveralPeaks",
     "В хроматограмме %s назван больше чем один пик: она не может быть широким стандартом."},
    {MessageId::NoSignalInPeak, "NoSignalInPeak",
     "Проба %s не рассчитана: между началом и концом её пиков нет сигнала над базовой линией."},
    {MessageId::ComponentsFileNotRead, "ComponentsFileNotRead", "Не удалось прочитать таблицу компонентов %s"},
    {MessageId::TooFewPoints, "TooFewPoints",
     "Градуировка не построена: используется точек градуировки — %s, а нужно не меньше двух."},
    {MessageId::DegreeLowered, "DegreeLowered",
     "Для выбранной зависимости мало точек градуировки: построен полином степени %s."},
    {MessageId::OtherMethodLeftOut, "OtherMethodLeftOut",
     "Хроматограмма %s исключена из расчёта: она снята другим методом, чем хроматограммы перед ней в списке."},
    {MessageId::AveragesOutOfOrder, "AveragesOutOfOrder",
     "Средние молекулярные массы пробы %s не положительны или нарушают порядок Mn ≤ Mw ≤ Mz ≤ Mz+1: проверьте базовую "
     "линию и границы пиков."},
    {MessageId::InternalError, "InternalError", "Внутренняя ошибка модуля: %s"},
    {MessageId::ComponentKeyMissing, "ComponentKeyMissing",
     "В строке %s не задано имя компонента: таблица не сохранена."},
    {MessageId::ComponentMolarMassInvalid, "ComponentMolarMassInvalid",
     "В строке %s молярная масса не является положительным числом: таблица не сохранена."},
    {MessageId::DeleteAllAssaysQuestion, "DeleteAllAssaysQuestion", "Удалить все хроматограммы из списка?"},
    {MessageId::DeleteAllAssaysCaption, "DeleteAllAssaysCaption", "Подтверждение удаления"},
    {MessageId::BrowserNotStarted, "BrowserNotStarted", "Не удалось открыть отчёт в браузере. Отчёт записан в файл %s"},
    {MessageId::GivenCalibrationDegreeWrong, "GivenCalibrationDegreeWrong",
     "Степень полинома %s не соответствует зависимости и числу используемых точек."},
    {MessageId::GivenCalibrationValueWrong, "GivenCalibrationValueWrong",
     "Коэффициент %s не является конечным числом или не равен нулю выше степени полинома."},
    {MessageId::GivenCalibrationPointWrong, "GivenCalibrationPointWrong",
     "Точка %s: время и молярная масса должны быть положительными числами, K и Alpha — конечными."},
    {MessageId::GivenCalibrationRangeWrong, "GivenCalibrationRangeWrong",
     "Диапазон градуировки не совпадает с временами используемых точек."},
    {MessageId::GivenCalibrationFitWrong, "GivenCalibrationFitWrong",
     "Коэффициенты не совпадают с полиномом, построенным по используемым точкам."},
    {MessageId::CalibrationFileRefused, "CalibrationFileRefused", "Градуировка из файла %s не принята:"},
    {MessageId::CalibrationFileNotRead, "CalibrationFileNotRead", "Не удалось прочитать файл градуировки %s"},
    {MessageId::CalibrationFileValueMissing, "CalibrationFileValueMissing",
     "Нет значения %s или оно не является числом."},
    {MessageId::NoCalibrationToSave, "NoCalibrationToSave", "Градуировка не построена: сохранять нечего."},
    {MessageId::CalibrationOtherMethodQuestion, "CalibrationOtherMethodQuestion",
     "Градуировка построена для другого метода или канала (%s). Использовать её?"},
    {MessageId::CalibrationFileMalformed, "CalibrationFileMalformed",
     "Файл не является файлом градуировки, повреждён или больше 16 МиБ."},
    {MessageId::CalibrationTableLineWrong, "CalibrationTableLineWrong",
     "Строка %s таблицы градуировки — не пара чисел «время, мин» и «молярная масса, г/моль»."},
    {MessageId::NoFlowMarkerPeak, "NoFlowMarkerPeak", "Проба %s не рассчитана: в ней нет пика маркера потока."},
    {MessageId::FlowMarkerNotInStandards, "FlowMarkerNotInStandards",
     "Градуировка не построена: ни в одной калибровочной хроматограмме нет пика маркера потока %s."},
    {MessageId::FlowMarkerNotInCalibration, "FlowMarkerNotInCalibration",
     "В градуировке из файла нет времени маркера потока %s: поправка на поток невозможна."},
};

// Both lists follow the declaration order, so a name's entry is at its value.
constexpr bool InDeclarationOrder() {
    // Checks both tables at each index; being constexpr, it runs while compiling, through the
    // static_assert below.
    for (size_t i = 0; i < std::size(kMessages); ++i)
        if (static_cast<size_t>(kMessages[i].id) != i || static_cast<size_t>(kAllMessages[i]) != i) return false;
    return true;
}

// Equal counts make the order check below cover every element of kAllMessages as well as every
// entry.
static_assert(std::size(kMessages) == std::size(kAllMessages), "every message has its entry");
// Compilation fails if any entry or enumerator is out of place, which is what lets Entry index the
// array directly.
static_assert(InDeclarationOrder(), "the entries follow the declaration order");

// Constant-time lookup by the enumerator's value; id must be one of the declared MessageId values.
const MessageEntry& Entry(MessageId id) { return kMessages[static_cast<size_t>(id)]; }

}  // namespace

// The translation key of the message, as listed in kMessages.
const char* MessageName(MessageId id) { return Entry(id).name; }

// The untranslated Russian format, "%s" included.
const char* MessageFormat(MessageId id) { return Entry(id).format; }

// Only the first "%s" is replaced, and the argument is inserted as it stands, so a "%s" inside it
// is not filled again; a format without "%s" comes back unchanged and the argument is dropped.
// Example: "Ошибка базы данных: %s" with "locked" gives "Ошибка базы данных: locked".
std::string FillMessage(const std::string& format, const std::string& argument) {
    const std::string::size_type at = format.find("%s");
    // at + 2 skips the two characters of "%s"; an empty argument simply removes them.
    return at == std::string::npos ? format : format.substr(0, at) + argument + format.substr(at + 2);
}

// Each reason follows on its own line, its own reasons after it, depth first:
// CalibrationFileRefused with argument "c.xml" and one GivenCalibrationRangeWrong reason gives
// "Градуировка из файла c.xml не принята:" and then the range message on a second line.
std::string MessageText(const Message& message) {
    std::string text = FillMessage(MessageFormat(message.id), message.argument);
    // With no reasons the text is just the filled format; the text is not translated here.
    for (const Message& reason : message.reason) text += "\n" + MessageText(reason);
    return text;
}
