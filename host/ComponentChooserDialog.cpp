// The chooser of a standard's component.
#include "host/ComponentChooserDialog.h"

#include "host/ChooserLayout.h"

#include <QHeaderView>

ComponentChooserDialog::ComponentChooserDialog(const std::vector<Component>& components, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(static_cast<int>(components.size()), 3, this)) {
    setWindowTitle(tr("Choose the peak's component"));
    table_->setHorizontalHeaderLabels({tr("Key"), tr("Name"), tr("Molar mass, g/mol")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole-row, single selection means at most one row is selected, so ChosenKey has one answer.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < table_->rowCount(); ++r) {
        const Component& component = components[static_cast<std::size_t>(r)];
        // keys_ is filled in row order, so a selected row's index indexes keys_ directly.
        keys_.push_back(component.component);
        const QString mass =
            component.molarMass == kNoMolarMass ? QString() : QString::number(component.molarMass, 'g', 10);
        const QStringList cells = {QString::fromStdString(component.component),
                                   QString::fromStdString(component.componentName), mass};
        for (int c = 0; c < cells.size(); ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table_->resizeColumnsToContents();
    LayOutChooser(*this, *table_, 560, 360);
}

std::string ComponentChooserDialog::ChosenKey() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // With whole-row single selection, selectedRows holds the chosen row or nothing; nothing
    // yields "".
    return rows.isEmpty() ? std::string() : keys_[static_cast<std::size_t>(rows.front().row())];
}
