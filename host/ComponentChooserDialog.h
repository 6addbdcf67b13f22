// The small chooser of the standard a peak picked in the import dialog belongs to: the components
// table's key, name and molar mass, one row selectable.
#pragma once

#include "components/ComponentsTable.h"

#include <QDialog>
#include <QTableWidget>

#include <string>
#include <vector>

class ComponentChooserDialog : public QDialog {
    Q_OBJECT
public:
    // Lists components; nothing is selected at first.
    ComponentChooserDialog(const std::vector<Component>& components, QWidget* parent);
    // The key of the selected component; "" when none is selected.
    std::string ChosenKey() const;
    // The table of components, owned by the dialog.
    QTableWidget* Table() const { return table_; }

private:
    QTableWidget* table_;
    std::vector<std::string> keys_;  // one per row
};
