// The choosers' table over their buttons.
#include "host/ChooserLayout.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

void LayOutChooser(QDialog& dialog, QTableWidget& table, int width, int height) {
    // The buttons and the layout are parented to dialog, so the dialog owns them and deletes them.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click accepts the row the click selected, the same outcome as selecting it and
    // pressing OK.
    QObject::connect(&table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&table);
    layout->addWidget(buttons);
    dialog.resize(width, height);
}
