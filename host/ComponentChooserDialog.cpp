// The chooser of a standard's component.
#include "host/ComponentChooserDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

ComponentChooserDialog::ComponentChooserDialog(const std::vector<Component>& components, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(static_cast<int>(components.size()), 3, this)) {
    setWindowTitle(tr("Choose the peak's component"));
    table_->setHorizontalHeaderLabels({tr("Key"), tr("Name"), tr("Molar mass, g/mol")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < table_->rowCount(); ++r) {
        const Component& component = components[static_cast<std::size_t>(r)];
        keys_.push_back(component.component);
        const QString mass =
            component.molarMass == kNoMolarMass ? QString() : QString::number(component.molarMass, 'g', 10);
        const QStringList cells = {QString::fromStdString(component.component),
                                   QString::fromStdString(component.componentName), mass};
        for (int c = 0; c < cells.size(); ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table_->resizeColumnsToContents();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(560, 360);
}

std::string ComponentChooserDialog::ChosenKey() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? std::string() : keys_[static_cast<std::size_t>(rows.front().row())];
}
