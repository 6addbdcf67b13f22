// The modal assay chooser.
#include "host/AssayChooserDialog.h"

#include "host/ChooserLayout.h"
#include "host/HostRecords.h"

AssayChooserDialog::AssayChooserDialog(const std::vector<AssayRow>& rows, QWidget* parent)
    : QDialog(parent), table_(new AssayTable(this)) {
    setWindowTitle(tr("Choose assays"));
    table_->SetRows(rows);
    // Sizes the dialog to 800 x 400 pixels and wires OK, Cancel and a double-clicked row to accept
    // or reject.
    LayOutChooser(*this, *table_, 800, 400);
}

int32_t AssayChooserDialog::Choose(const std::vector<AssayRow>& rows, AssayIdList* list, QWidget* parent) {
    // Returns 0 without showing any dialog when there is no list or no room for even one id.
    if (list == nullptr || list->ids == nullptr || list->capacity < 1) return 0;
    AssayChooserDialog dialog(rows, parent);
    // Cancel, or closing the dialog, also returns 0.
    if (dialog.exec() != QDialog::Accepted) return 0;
    return WriteAssayIds(dialog.SelectedIds(), list);
}
