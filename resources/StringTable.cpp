// The string table entries 103 to 110 in Russian.
#include "resources/StringTable.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
};

// Entry 109 has no named constant; StringTableText still finds it by its number.
constexpr StringEntry kStrings[] = {
    {kMenuPathString, "Данные/Расчёты/Гель хроматография"},
    {kAddAssaysTip, "Добавить хроматограммы"},
    {kDeleteAssayTip, "Удалить хроматограмму"},
    {kDeleteAllAssaysTip, "Удалить все хроматограммы"},
    {kOpenAssayTip, "Открыть хроматограмму"},
    {kReportTip, "Отчет"},
    {109, "Пересчитать"},
    {kSaveReportTip, "Сохранить отчёт как…"},
};

}  // namespace

// Scans the entries in order; an id that no entry has returns null.
const char* StringTableText(int id) {
    for (const StringEntry& entry : kStrings)
        if (entry.id == id) return entry.text;
    return nullptr;
}
