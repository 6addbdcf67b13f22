// Templates 101 (workbench) and 105 (components) in template order.
#include "resources/DialogTemplate.h"

#include <iterator>

namespace {

using K = DialogItemKind;

// Each item lists, in order, id, kind, x, y, width, height, text, then moveX, moveY, sizeX and
// sizeY; omitted trailing values are 0, so an item without them neither moves nor grows.
// Neighbours' shares meet: the assays list grows 50% wide and the points list moves right 50% and
// grows 50%, so with 100 px more width the first one's right edge and the second one's left edge
// both move 50 px. Down the window, the lists grow 40%, the frames move down 40% and grow 60%, and
// the results list moves down 100%, so each top follows the bottom above it. Item order is
// template order.
const DialogItem kWorkbench[] = {
    {WorkbenchControl::kClose, K::PushButton, 704, 462, 50, 17, "Закрыть", 100, 100, 0, 0},
    {WorkbenchControl::kChartFrame, K::Frame, 149, 173, 300, 199, "", 0, 40, 50, 60},
    {WorkbenchControl::kPointsList, K::ListView, 460, 101, 294, 62, "", 50, 0, 50, 40},
    {-1, K::Label, 460, 7, 48, 8, "Градуировка:", 50},
    {WorkbenchControl::kSavedCalibrationName, K::Label, 510, 7, 104, 8, "", 50},
    {WorkbenchControl::kSaveCalibration, K::PushButton, 460, 84, 96, 14, "Сохранить градуировку…", 50},
    {WorkbenchControl::kLoadCalibration, K::PushButton, 559, 84, 96, 14, "Загрузить градуировку…", 50},
    {WorkbenchControl::kUseStandards, K::PushButton, 658, 84, 96, 14, "По стандартам", 50},
    {-1, K::Label, 616, 7, 46, 8, "Зависимость:", 50},
    {WorkbenchControl::kTypeCombo, K::Combo, 460, 18, 143, 30, "", 50},
    {WorkbenchControl::kDependenceCombo, K::Combo, 616, 18, 138, 30, "", 50},
    // Three coefficients a row, each edit wide enough for ten digits with a sign and an exponent.
    {-1, K::Label, 460, 36, 16, 8, "k0 =", 50},
    {-1, K::Label, 558, 36, 16, 8, "k1 =", 50},
    {-1, K::Label, 656, 36, 16, 8, "k2 =", 50},
    {-1, K::Label, 460, 54, 16, 8, "k3 =", 50},
    {-1, K::Label, 558, 54, 16, 8, "k4 =", 50},
    {-1, K::Label, 656, 54, 16, 8, "k5 =", 50},
    {WorkbenchControl::kK0, K::ReadOnlyEdit, 480, 33, 70, 14, "", 50},
    {WorkbenchControl::kK1, K::ReadOnlyEdit, 578, 33, 70, 14, "", 50},
    {WorkbenchControl::kK2, K::ReadOnlyEdit, 676, 33, 70, 14, "", 50},
    {WorkbenchControl::kK3, K::ReadOnlyEdit, 480, 51, 70, 14, "", 50},
    {WorkbenchControl::kK4, K::ReadOnlyEdit, 578, 51, 70, 14, "", 50},
    {WorkbenchControl::kK5, K::ReadOnlyEdit, 676, 51, 70, 14, "", 50},
    {WorkbenchControl::kOpenAssayFiles, K::IconButton, 7, 52, 16, 14, "^"},
    {WorkbenchControl::kDeleteAllAssays, K::IconButton, 7, 37, 16, 14, "--"},
    {WorkbenchControl::kDeleteAssays, K::IconButton, 7, 22, 16, 14, "-"},
    {WorkbenchControl::kAddAssays, K::IconButton, 7, 7, 16, 14, "+"},
    {WorkbenchControl::kAssaysList, K::ListView, 28, 7, 428, 156, "", 0, 0, 50, 40},
    {-1, K::GroupBox, 7, 243, 134, 48, "Текущая проба", 0, 40},
    {WorkbenchControl::kKLabel, K::Label, 13, 256, 8, 8, "K", 0, 40},
    {WorkbenchControl::kAlphaLabel, K::Label, 13, 271, 19, 8, "Alpha", 0, 40},
    {WorkbenchControl::kKEdit, K::Edit, 89, 254, 46, 14, "", 0, 40},
    {WorkbenchControl::kAlphaEdit, K::Edit, 89, 270, 46, 14, "", 0, 40},
    {-1, K::GroupBox, 7, 291, 134, 108, "Результат", 0, 40},
    {-1, K::Label, 13, 302, 20, 8, "Mn", 0, 40},
    {-1, K::Label, 13, 318, 20, 8, "Mw", 0, 40},
    {WorkbenchControl::kMn, K::ReadOnlyEdit, 90, 299, 46, 14, "", 0, 40},
    {WorkbenchControl::kMw, K::ReadOnlyEdit, 90, 315, 46, 14, "", 0, 40},
    {-1, K::Label, 13, 334, 24, 8, "Mw/Mn", 0, 40},
    {-1, K::Label, 13, 350, 20, 8, "Mz", 0, 40},
    {WorkbenchControl::kMwMn, K::ReadOnlyEdit, 90, 331, 46, 14, "", 0, 40},
    {WorkbenchControl::kMz, K::ReadOnlyEdit, 90, 347, 46, 14, "", 0, 40},
    {-1, K::Label, 13, 367, 24, 8, "Mz + 1", 0, 40},
    {-1, K::Label, 13, 382, 20, 8, "Mp", 0, 40},
    {WorkbenchControl::kMz1, K::ReadOnlyEdit, 90, 363, 46, 14, "", 0, 40},
    {WorkbenchControl::kMp, K::ReadOnlyEdit, 89, 379, 46, 14, "", 0, 40},
    {WorkbenchControl::kReport, K::IconButton, 7, 67, 16, 14, "->"},
    {WorkbenchControl::kSaveReport, K::IconButton, 7, 97, 16, 14, "=>"},
    {WorkbenchControl::kHiddenButton, K::HiddenButton, 7, 82, 16, 14, "*"},
    {-1, K::GroupBox, 7, 169, 134, 72, "Параметры расчета:", 0, 40},
    {-1, K::Label, 13, 182, 24, 8, "Канал:", 0, 40},
    {WorkbenchControl::kChannelCombo, K::Combo, 42, 180, 93, 30, "", 0, 40},
    // The flow marker: the component whose peak every run carries, or none; as wide as the broad standard's
    // combo, for the components' display names.
    {-1, K::Label, 13, 197, 122, 8, "Маркер потока:", 0, 40},
    {WorkbenchControl::kFlowMarkerCombo, K::Combo, 13, 206, 122, 30, "", 0, 40},
    {WorkbenchControl::kComponents, K::PushButton, 13, 223, 122, 14, "Таблица компонентов", 0, 40},
    {WorkbenchControl::kDistributionFrame, K::Frame, 454, 173, 300, 199, "", 50, 40, 50, 60},
    {WorkbenchControl::kResultsList, K::ListView, 149, 377, 605, 80, "", 0, 100, 100, 0},
    {-1, K::Label, 460, 72, 16, 8, "R² =", 50},
    {WorkbenchControl::kDetermination, K::ReadOnlyEdit, 484, 69, 60, 14, "", 50},
    {-1, K::Label, 560, 72, 34, 8, "СКО(Y) =", 50},
    {WorkbenchControl::kStdError, K::ReadOnlyEdit, 596, 69, 60, 14, "", 50},
    {WorkbenchControl::kLoweredDegree, K::Label, 660, 72, 94, 8, "", 50},
    {-1, K::GroupBox, 7, 403, 134, 70, "Стандарты", 0, 40},
    {WorkbenchControl::kStandardKLabel, K::Label, 13, 416, 70, 8, "K стандартов", 0, 40},
    {WorkbenchControl::kStandardAlphaLabel, K::Label, 13, 432, 70, 8, "Alpha стандартов", 0, 40},
    {WorkbenchControl::kStandardK, K::Edit, 89, 414, 46, 14, "", 0, 40},
    {WorkbenchControl::kStandardAlpha, K::Edit, 89, 430, 46, 14, "", 0, 40},
    {WorkbenchControl::kBroadMnLabel, K::Label, 13, 416, 70, 8, "Mn стандарта", 0, 40},
    {WorkbenchControl::kBroadMwLabel, K::Label, 13, 432, 70, 8, "Mw стандарта", 0, 40},
    {WorkbenchControl::kBroadMn, K::Edit, 89, 414, 46, 14, "", 0, 40},
    {WorkbenchControl::kBroadMw, K::Edit, 89, 430, 46, 14, "", 0, 40},
    {WorkbenchControl::kBroadStandardLabel, K::Label, 13, 447, 122, 8, "Широкий стандарт:", 0, 40},
    {WorkbenchControl::kBroadStandardCombo, K::Combo, 13, 456, 122, 30, "", 0, 40},
};

const DialogItem kComponents[] = {
    {ComponentsControl::kSave, K::DefaultButton, 304, 222, 50, 14, "Сохранить"},
    {ComponentsControl::kCancel, K::PushButton, 358, 222, 50, 14, "Отмена"},
    {ComponentsControl::kGrid, K::ListView, 7, 7, 401, 210, ""},
    {ComponentsControl::kAddComponent, K::PushButton, 7, 222, 85, 14, "Добавить компонент"},
    {ComponentsControl::kDeleteComponents, K::PushButton, 95, 222, 85, 14, "Удалить компонент(ы)"},
};

}  // namespace

// Initialised once on first call and kept for the program's life, so the returned reference never
// dangles; std::size keeps count equal to the array's length.
const DialogTemplate& WorkbenchTemplate() {
    // Caption, 761 by 486 dialog units, 8-point font; with a baseX of 6 DialogLayout would make
    // the width 761 * 6 / 4 = 1141 px.
    static const DialogTemplate workbench{
        "Гель-проникающая хроматография", 761, 486, 8, kWorkbench, std::size(kWorkbench)};
    return workbench;
}

// Same pattern as the workbench: one static instance, a reference to it returned.
const DialogTemplate& ComponentsTemplate() {
    // None of kComponents' items give shares, so none of them moves or grows when the window is
    // resized.
    static const DialogTemplate components{"Компоненты", 415, 243, 8, kComponents, std::size(kComponents)};
    return components;
}

// Scans the template's count items in order and returns the first whose id matches, so -1 yields
// the first unnamed label or group box; identifiers are only meaningful within one template.
const DialogItem* FindDialogItem(const DialogTemplate& dialog, int id) {
    for (size_t i = 0; i < dialog.count; ++i)
        if (dialog.items[i].id == id) return &dialog.items[i];
    // Reached when no item carries id, including for an identifier that belongs to the other
    // template.
    return nullptr;
}
