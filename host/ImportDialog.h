// The window behind "Import chromatograms…": instrument exports chosen or a run list loaded, each run's
// sample, method, calibration mark, integration limits and standards' peaks edited in a table over a
// preview of its chromatogram, the list saved as a run list, and the runs imported as cds-import does.
#pragma once

#include "components/ComponentsTable.h"
#include "host/AssayDatabase.h"
#include "host/ChromatogramView.h"
#include "host/import/RunList.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // The runs go to database, which must outlive the dialog, their files to the folder chromatograms;
    // standards' peaks are named from the components table at componentsFile ("" when none is known).
    ImportDialog(AssayDatabase& database, std::string chromatograms, const std::string& componentsFile,
                 QWidget* parent);

    // Reads each export and adds a row for it, selecting the last added; a file that cannot be read is
    // told in the messages with its reason and left out, the others still come in.
    void AddFiles(const QStringList& paths);
    // Adds the rows of the run list at path after those there are, selecting its first; a list that
    // cannot be read is told, naming its line, and changes nothing.
    void LoadList(const QString& path);
    // Writes the rows as a run list to path, whole or not at all; a list that cannot be written is told.
    void SaveList(const QString& path);
    // Takes the components table at path for naming peaks; one that cannot be read is told and the
    // table in use is kept.
    void LoadComponents(const QString& path);
    // Imports every run of the rows, telling in the messages each one's new assay or why it was
    // refused, and has the host's assay list refreshed.
    void Import();
    // Closes the dialog; while the rows hold changes neither saved nor wholly imported, only after the
    // user confirms.
    void reject() override;

    // The rows, the preview of the selected row's chromatogram and the messages, owned by the dialog.
    QTableWidget* Table() const { return table_; }
    ChromatogramView* Preview() const { return preview_; }
    QPlainTextEdit* Messages() const { return messages_; }

private:
    QWidget* Buttons();
    // Makes one row of items per entry and shows the entries in them.
    void FillTable();
    void ShowEntry(int row);
    // Makes row current and shows its chromatogram, also when it was current before.
    void SelectRow(int row);
    void OnItemChanged(QTableWidgetItem* item);
    // Why the typed limit is refused; "" when entry took it.
    QString SetLimit(RunListEntry& entry, int column, const QString& typed);
    void ShowRow(int row);
    void PickPeak(double minutes);
    void RemoveLastPeak();
    // The table read from path; a message when it cannot be read.
    std::optional<QString> ReadComponents(const QString& path);
    void Refuse(const QString& text);

    AssayDatabase& database_;
    std::string chromatograms_;
    ComponentsTable components_;
    std::vector<RunListEntry> entries_;  // one per table row, files with absolute paths
    QTableWidget* table_;
    QSplitter* splitter_;
    ChromatogramView* preview_;
    QLabel* componentsLabel_;
    QPlainTextEdit* messages_;
    bool filling_ = false;  // the table is being filled from entries_, not edited
    bool unsaved_ = false;  // the rows changed since they were last saved or wholly imported
};
