/*
 * Reads the workbench window into a ShownWorkbench snapshot, finding each list by its first
 * column's title and each combo or edit by the label beside it through the host-driving lookups.
 * Lists become rows of cell texts with their check, selection and colour flags, combos become
 * their current index, and edits become their text. A control that is not found never stops the
 * reading: its entry stays -1, empty text or none.
 */
#include "ShownWorkbench.h"

#include "HostDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// A null list gives an empty vector: the null test is part of the loop condition, so
// topLevelItemCount is never called on it.
std::vector<ShownRow> Rows(QTreeWidget* list) {
    std::vector<ShownRow> rows;
    for (int row = 0; list != nullptr && row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        ShownRow shown;
        for (int column = 0; column < list->columnCount(); ++column)
            shown.cells.push_back(item->text(column).toStdString());
        // Only a full Qt::Checked counts; a row with no check state reads as unchecked, because an
        // invalid QVariant converts to 0.
        shown.checked = item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
        shown.selected = item->isSelected();
        // Any foreground set on the first column marks the row, whatever its colour.
        shown.marked = item->data(0, Qt::ForegroundRole).isValid();
        rows.push_back(std::move(shown));
    }
    return rows;
}

int Chosen(QWidget& workbench, const char* label) {
    const QComboBox* combo = WorkbenchCombo(workbench, label);
    // QComboBox also reports -1 when it has no current entry, so -1 covers both a missing combo
    // and an empty one.
    return combo == nullptr ? -1 : combo->currentIndex();
}

std::optional<std::string> TextBeside(QWidget& workbench, const char* label) {
    const QLineEdit* edit = ControlNear<QLineEdit>(workbench, label, false);
    if (edit == nullptr) return std::nullopt;
    return edit->text().toStdString();
}

template <size_t N>
std::array<std::string, N> TextsBeside(QWidget& workbench, const std::array<const char*, N>& labels) {
    std::array<std::string, N> texts;
    // A missing edit becomes empty text, so every one of the N entries is filled.
    for (size_t i = 0; i < N; ++i) texts[i] = TextBeside(workbench, labels[i]).value_or("");
    return texts;
}

}  // namespace

ShownWorkbench ReadShownWorkbench(QWidget& workbench) {
    ShownWorkbench shown;
    shown.assays = Rows(AssaysList(workbench));
    QTreeWidget* points = ListHeaded(workbench, "№ / Компонент");
    shown.points = Rows(points);
    // The titles come from the header item and follow the list's column count, which changes with
    // the calibration type.
    for (int column = 0; points != nullptr && column < points->columnCount(); ++column)
        shown.pointTitles.push_back(points->headerItem()->text(column).toStdString());
    shown.results = Rows(ListHeaded(workbench, "Имя файла"));
    shown.type = Chosen(workbench, "Градуировка:");
    shown.dependence = Chosen(workbench, "Зависимость:");
    shown.channel = Chosen(workbench, "Канал:");
    shown.kText = TextBeside(workbench, "K").value_or("");
    shown.alphaText = TextBeside(workbench, "Alpha").value_or("");
    // These four stay optional, so an edit that is not found is told apart from one left empty; K
    // and Alpha above fold both cases into empty text.
    shown.standardKText = TextBeside(workbench, "K стандартов");
    shown.standardAlphaText = TextBeside(workbench, "Alpha стандартов");
    shown.broadMnText = TextBeside(workbench, "Mn стандарта");
    shown.broadMwText = TextBeside(workbench, "Mw стандарта");
    const QComboBox* standard = WorkbenchCombo(workbench, "Широкий стандарт:");
    // Without the combo, the field keeps its default empty text.
    if (standard != nullptr) shown.broadStandardText = standard->currentText().toStdString();
    shown.averages = TextsBeside<6>(workbench, {"Mn", "Mw", "Mw/Mn", "Mz", "Mz + 1", "Mp"});
    shown.coefficients = TextsBeside<6>(workbench, {"k0 =", "k1 =", "k2 =", "k3 =", "k4 =", "k5 ="});
    shown.fit = TextsBeside<2>(workbench, {"R² =", "СКО(Y) ="});
    return shown;
}
