// The import dialog: the rows of a run list edited over the preview, saved, loaded and imported.
#include "host/ImportDialog.h"

#include "host/ComponentChooserDialog.h"
#include "host/HostEvents.h"
#include "host/import/FieldText.h"
#include "host/import/ListedRun.h"
#include "host/import/RunStore.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSaveFile>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The table's columns in the order they are shown; kColumns is their count, which sizes the table
// and bounds the loop in FillTable, and the header labels in the constructor follow this same
// order.
enum Column { kFile, kSample, kMethod, kCalibration, kFront, kBack, kPeaks, kColumns };

// A picked peak's time is kept to a thousandth of a minute: the importer looks for the apex around it.
double Rounded(double minutes) { return std::round(minutes * 1000.0) / 1000.0; }

QString Minutes(const std::optional<double>& value) { return value ? QString::number(*value, 'g', 10) : QString(); }

QString PeaksText(const std::vector<ListedPeak>& peaks) {
    QStringList items;
    for (const ListedPeak& peak : peaks)
        items << QStringLiteral("%1@%2").arg(QString::fromStdString(peak.component)).arg(peak.time, 0, 'f', 3);
    return items.join(QStringLiteral("; "));
}

// The first channel of entry's export; a description naming the file when it cannot be read.
std::optional<Channel> FirstChannel(const RunListEntry& entry, std::string& problem) {
    // The export is read again on each call, so every row change and every limit typed alone costs
    // a read of the file; problem is set from the read's description also on success.
    ExportRead read = ReadRunFromExport(entry.file, entry.text);
    problem = read.description;
    return read.ok ? std::optional<Channel>(std::move(read.run.channels.front())) : std::nullopt;
}

// The entry's file as a list in folder writes it: relative when it lies there or below.
std::string FileFromFolder(const std::string& file, const fs::path& folder) {
    // lexically_relative gives an empty path when none can be made, for example across roots, and
    // one starting with ".." when the file lies outside folder; both keep the absolute path. With
    // folder /data/lists, /data/lists/runs/a.cdf becomes runs/a.cdf, while /data/b.cdf would be
    // ../b.cdf and so stays absolute.
    const fs::path relative = fs::path(file).lexically_relative(folder);
    return relative.empty() || *relative.begin() == ".." ? file : relative.string();
}

// The path made absolute; as it is when the current folder cannot be told.
fs::path Absolute(const QString& path) {
    // The error_code overload keeps a failure from throwing out of a slot.
    std::error_code error;
    const fs::path absolute = fs::absolute(path.toStdString(), error);
    return error ? fs::path(path.toStdString()) : absolute;
}

// Shared by the constructor's label and by PickPeak's refusal, so both tell the same thing.
QString NoComponents() {
    return ImportDialog::tr("No components table is known: choose one to name the standards' peaks.");
}

}  // namespace

// The preview starts on an empty channel and is replaced by ShowRow as soon as a row becomes
// current.
ImportDialog::ImportDialog(AssayDatabase& database, std::string chromatograms, const std::string& componentsFile,
                           QWidget* parent)
    : QDialog(parent),
      database_(database),
      chromatograms_(std::move(chromatograms)),
      table_(new QTableWidget(0, kColumns, this)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      preview_(new ChromatogramView(Channel{}, splitter_)),
      componentsLabel_(new QLabel(this)),
      messages_(new QPlainTextEdit(this)) {
    setWindowTitle(tr("Import chromatograms"));
    table_->setHorizontalHeaderLabels(
        {tr("File"), tr("Sample"), tr("Method"), tr("Calibration"), tr("Front, min"), tr("Back, min"), tr("Peaks")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    connect(table_, &QTableWidget::itemChanged, this, &ImportDialog::OnItemChanged);
    // Only a change of row rebuilds the preview: moving between cells of one row would otherwise
    // read the export again.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) ShowRow(row);
    });
    splitter_->addWidget(table_);
    splitter_->addWidget(preview_);
    splitter_->setSizes({250, 350});  // pixels: the preview is where peaks are picked
    connect(preview_, &ChromatogramView::TimeClicked, this, &ImportDialog::PickPeak);
    messages_->setReadOnly(true);
    messages_->setMaximumHeight(110);
    // A table that cannot be read here is not shown in a box: the dialog opens without it and the
    // label below tells so.
    if (!componentsFile.empty()) ReadComponents(QString::fromStdString(componentsFile));
    if (components_.filePath.empty()) componentsLabel_->setText(NoComponents());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Buttons());
    layout->addWidget(splitter_, 1);
    layout->addWidget(componentsLabel_);
    layout->addWidget(messages_);
    resize(1000, 760);
}

QWidget* ImportDialog::Buttons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // onClicked is a generic parameter so each button takes its own lambda type; the button is
    // returned so Import can be enabled or disabled.
    const auto add = [&](const QString& text, auto onClicked) {
        auto* button = new QPushButton(text, row);
        button->setAutoDefault(false);  // Enter in the table is no click on the first button
        connect(button, &QPushButton::clicked, this, onClicked);
        layout->addWidget(button);
        return button;
    };
    add(tr("Add files…"), [this] {
        AddFiles(QFileDialog::getOpenFileNames(this, tr("Exports"), {},
                                               tr("Exports (*.txt *.csv *.cdf *.nc);;All files (*)")));
    });
    const QString lists = tr("Run lists (*.csv)");
    add(tr("Load list…"), [this, lists] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Run list"), {}, lists);
        if (!path.isEmpty()) LoadList(path);
    });
    add(tr("Save list…"), [this, lists] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Run list"), {}, lists);
        if (!path.isEmpty()) SaveList(path);
    });
    add(tr("Components table…"), [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Components table"), {}, QStringLiteral("*.csv"));
        if (!path.isEmpty()) LoadComponents(path);
    });
    add(tr("Remove last peak"), [this] { RemoveLastPeak(); });
    layout->addStretch();
    // Import is disabled when no database is open, with a tooltip telling why.
    QPushButton* import = add(tr("Import"), [this] { Import(); });
    import->setEnabled(database_.IsOpen());
    if (!database_.IsOpen()) import->setToolTip(tr("No database is open: runs cannot be imported."));
    add(tr("Close"), [this] { close(); });
    return row;
}

// Each export is read only to check it and to take its sample name; the row starts with no method,
// limits or peaks. FillTable rebuilds every row, and the last row is selected so the new file's
// chromatogram is shown.
void ImportDialog::AddFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        const std::string file = Absolute(path).string();
        const ExportRead read = ReadRunFromExport(file, {});
        if (!read.ok) {
            messages_->appendPlainText(tr("Cannot be read: %1").arg(QString::fromStdString(read.description)));
            continue;
        }
        RunListEntry entry;
        entry.file = file;
        entry.sample = read.run.sample;
        entries_.push_back(std::move(entry));
    }
    FillTable();
    SelectRow(table_->rowCount() - 1);
    unsaved_ = unsaved_ || !paths.isEmpty();
}

// A list that fails to read leaves entries_ untouched. Its paths are relative to the list's
// folder: a list at /data/lists/a.csv naming runs/x.cdf gives /data/lists/runs/x.cdf, and an
// absolute entry replaces the folder under fs::path's / rule.
void ImportDialog::LoadList(const QString& path) {
    RunList list = ReadRunListFile(path.toStdString(), {});
    if (!list.ok) {
        Refuse(tr("The run list cannot be loaded: %1").arg(QString::fromStdString(list.description)));
        return;
    }
    const fs::path folder = Absolute(path).parent_path();
    for (RunListEntry& entry : list.entries) entry.file = (folder / entry.file).lexically_normal().string();
    // Taken before the insert: the index of the first row from the list.
    const auto first = static_cast<int>(entries_.size());
    entries_.insert(entries_.end(), list.entries.begin(), list.entries.end());
    FillTable();
    SelectRow(first);
    unsaved_ = unsaved_ || first > 0;  // rows before the list's are in no file
}

// Works on a copy so entries_ keeps absolute paths, while the file gets paths relative to its own
// folder and so still works when that folder is moved as a whole.
void ImportDialog::SaveList(const QString& path) {
    std::vector<RunListEntry> entries = entries_;
    const fs::path folder = Absolute(path).parent_path();
    for (RunListEntry& entry : entries) entry.file = FileFromFolder(entry.file, folder);
    const auto refuse = [this](const QString& why) { Refuse(tr("The run list cannot be saved: %1").arg(why)); };
    const RunListText list = WriteRunList(entries);
    if (!list.ok) {
        refuse(QString::fromStdString(list.description));
        return;
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed open, a
    // short write or a failed commit leaves the old file as it was; unsaved_ clears only on
    // success.
    QSaveFile file(path);
    const auto size = static_cast<qint64>(list.text.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(list.text.data(), size) != size || !file.commit())
        refuse(path + QStringLiteral(": ") + file.errorString());
    else
        unsaved_ = false;
}

// The reporting form of ReadComponents, which stays silent so the constructor can use it.
void ImportDialog::LoadComponents(const QString& path) {
    if (const std::optional<QString> problem = ReadComponents(path))
        Refuse(tr("The components table cannot be read: %1").arg(*problem));
}

std::optional<QString> ImportDialog::ReadComponents(const QString& path) {
    // Reading creates a missing file: a path that names none is no table.
    if (!QFileInfo(path).isFile()) return path;
    ComponentsTable table;
    table.filePath = path.toStdString();
    // components_ is replaced only after a successful load, so a failed one keeps the table in
    // use.
    if (const Status loaded = table.LoadTable(); !loaded) return QString::fromStdString(loaded.Description());
    components_ = std::move(table);
    componentsLabel_->setText(tr("Components: %1").arg(path));
    return std::nullopt;
}

// Entries are copied and numbered from 1 so the reader's notes name the table's rows; each group
// from Injections is read as one run and named after its first entry's file.
void ImportDialog::Import() {
    std::error_code error;
    fs::create_directories(chromatograms_, error);
    if (error) {
        Refuse(tr("The chromatograms folder cannot be made: %1")
                   .arg(QString::fromStdString(chromatograms_ + ": " + error.message())));
        return;
    }
    std::vector<RunListEntry> entries = entries_;
    for (std::size_t e = 0; e < entries.size(); ++e) entries[e].line = e + 1;  // the table's row numbers
    RunStore store(database_, chromatograms_);
    bool allIn = true;
    for (const auto& group : Injections(entries)) {
        const QString name = QFileInfo(QString::fromStdString(group.front()->file)).fileName();
        const ExportRead read = ReadListedRun(group, {});
        for (const std::string& note : read.notes) messages_->appendPlainText(QString::fromStdString(note));
        const StoredRun stored = read.ok ? store.Add(read.run) : StoredRun{false, read.description};
        // A run imported before counts as being in the database, so importing the same list again
        // can still clear unsaved_.
        allIn = allIn && (stored.ok || stored.alreadyImported);
        if (stored.ok)
            messages_->appendPlainText(tr("%1: assay %2").arg(name).arg(stored.assayId));
        else if (stored.alreadyImported)
            messages_->appendPlainText(tr("%1: imported before, as assay %2").arg(name).arg(stored.assayId));
        else
            messages_->appendPlainText(tr("%1: refused: %2").arg(name, QString::fromStdString(stored.description)));
    }
    unsaved_ = unsaved_ && !allIn;  // every run is in the database: nothing of the list is lost
    // Sent synchronously to the dialog itself; MainWindow's application-wide event filter sees it
    // and reloads its assay list.
    QEvent changed(kAssaysChangedEventType);
    QApplication::sendEvent(this, &changed);
}

// Escape and closing the window come here; without unsaved rows it closes at once.
void ImportDialog::reject() {
    const QString question = tr("The list holds changes neither saved nor imported. Close it all the same?");
    if (unsaved_ && QMessageBox::question(this, windowTitle(), question) != QMessageBox::Yes) return;
    QDialog::reject();
}

// filling_ keeps the item writes below from reaching OnItemChanged as edits. Setting the count to
// 0 first drops every old item, so each row is rebuilt afresh; calibration is checkable but not
// editable, so only its tick sends itemChanged.
void ImportDialog::FillTable() {
    filling_ = true;
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem;
            if (column == kFile || column == kCalibration || column == kPeaks)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column == kCalibration) item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            table_->setItem(row, column, item);
        }
        ShowEntry(row);
    }
    filling_ = false;
    table_->resizeColumnsToContents();
}

void ImportDialog::ShowEntry(int row) {
    const RunListEntry& entry = entries_[static_cast<std::size_t>(row)];
    // ShowEntry also runs from OnItemChanged while filling_ is false: setting it stops its own
    // writes from coming back as edits, and restoring the earlier value leaves it true inside
    // FillTable.
    const bool filling = std::exchange(filling_, true);
    const QString file = QString::fromStdString(entry.file);
    table_->item(row, kFile)->setText(QFileInfo(file).fileName());
    table_->item(row, kFile)->setToolTip(file);
    table_->item(row, kSample)->setText(QString::fromStdString(entry.sample.value_or("")));
    table_->item(row, kMethod)->setText(QString::fromStdString(entry.method.value_or("")));
    table_->item(row, kCalibration)->setCheckState(entry.calibration ? Qt::Checked : Qt::Unchecked);
    table_->item(row, kFront)->setText(Minutes(entry.front));
    table_->item(row, kBack)->setText(Minutes(entry.back));
    table_->item(row, kPeaks)->setText(PeaksText(entry.peaks));
    filling_ = filling;
}

// setCurrentCell sends no currentCellChanged for the row already current, so ShowRow is called
// directly then; the Sample column is chosen as the first cell that can be typed into.
void ImportDialog::SelectRow(int row) {
    if (table_->currentRow() == row)
        ShowRow(row);
    else
        table_->setCurrentCell(row, kSample);
}

// After storing the edit, ShowEntry writes the row back from the entry: a refused limit returns
// the cell to its stored value, and an accepted one to its normalised text.
void ImportDialog::OnItemChanged(QTableWidgetItem* item) {
    if (filling_) return;
    RunListEntry& entry = entries_[static_cast<std::size_t>(item->row())];
    const QString text = item->text();
    const auto optionalText = [&] { return text.isEmpty() ? std::nullopt : std::optional(text.toStdString()); };
    QString problem;
    switch (item->column()) {
    case kSample: entry.sample = optionalText(); break;
    case kMethod: entry.method = optionalText(); break;
    case kCalibration: entry.calibration = item->checkState() == Qt::Checked; break;
    case kFront:
    case kBack: problem = SetLimit(entry, item->column(), text); break;
    }
    ShowEntry(item->row());
    // Only an accepted edit marks the rows as changed.
    unsaved_ = unsaved_ || problem.isEmpty();
    // Told once the edit is over: a box shown while the cell's editor commits would take its focus and
    // have it commit again.
    if (!problem.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, problem] { Refuse(problem); }, Qt::QueuedConnection);
}

// Both limits are set together or not at all. For a run with value1 0.5, value2 0.01 and 1001
// samples, typing 2 as the front with no back gives a back of 0.5 + 1000 × 0.01 = 10.5.
QString ImportDialog::SetLimit(RunListEntry& entry, int column, const QString& typed) {
    // The limits go together: clearing one clears both, and one typed alone meets the run's edge.
    if (typed.trimmed().isEmpty()) {
        entry.front = entry.back = std::nullopt;
        return {};
    }
    const std::optional<double> value = TypedNumber(typed.toStdString());
    if (!value) return tr("Not a number of minutes: %1").arg(typed);
    std::optional<double> front = column == kFront ? value : entry.front;
    std::optional<double> back = column == kBack ? value : entry.back;
    if (!front || !back) {
        std::string problem;
        const std::optional<Channel> channel = FirstChannel(entry, problem);
        if (!channel) return tr("Cannot be read: %1").arg(QString::fromStdString(problem));
        front = front.value_or(channel->value1);
        back = back.value_or(channel->value1 + static_cast<double>(channel->samples.size() - 1) * channel->value2);
    }
    // Written as a negated > so equal limits are refused too; on refusal the entry keeps its
    // earlier limits.
    if (!(*back > *front)) return tr("The front must come before the back.");
    entry.front = front;
    entry.back = back;
    return {};
}

// A row outside the entries, such as -1 when the table is empty, shows an empty chromatogram; an
// unreadable export is told in the messages and also shown empty.
void ImportDialog::ShowRow(int row) {
    std::optional<Channel> channel;
    if (row >= 0 && row < static_cast<int>(entries_.size())) {
        std::string problem;
        channel = FirstChannel(entries_[static_cast<std::size_t>(row)], problem);
        if (!channel) messages_->appendPlainText(tr("Cannot be read: %1").arg(QString::fromStdString(problem)));
    }
    // Made without a parent: a splitter takes a new child in as a widget of its own.
    auto* view = new ChromatogramView(channel.value_or(Channel{}), nullptr);
    connect(view, &ChromatogramView::TimeClicked, this, &ImportDialog::PickPeak);
    // replaceWidget returns the old preview without a parent; deleting it frees it together with
    // its connection.
    delete splitter_->replaceWidget(1, view);
    preview_ = view;
}

// Clicks on the preview land here. The row is captured now, so the peak goes to the row that was
// clicked on; open() shows the chooser window-modal, and WA_DeleteOnClose frees it once it is
// closed.
void ImportDialog::PickPeak(double minutes) {
    const int row = table_->currentRow();
    if (row < 0) return;
    if (!entries_[static_cast<std::size_t>(row)].calibration) {
        Refuse(tr("Peaks are picked for calibration runs: tick the run's calibration first."));
        return;
    }
    if (components_.components.empty()) {
        Refuse(NoComponents());
        return;
    }
    auto* chooser = new ComponentChooserDialog(components_.components, this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QDialog::accepted, this, [this, chooser, row, minutes] {
        const std::string key = chooser->ChosenKey();
        if (key.empty()) return;
        // An empty key means nothing was chosen. The time is rounded, so a click at 3.14159 min is
        // stored as 3.142.
        entries_[static_cast<std::size_t>(row)].peaks.push_back({key, Rounded(minutes)});
        ShowEntry(row);
        unsaved_ = true;
    });
    chooser->open();
}

// Does nothing without a current row or without peaks; peaks are removed in the reverse order of
// picking.
void ImportDialog::RemoveLastPeak() {
    const int row = table_->currentRow();
    if (row < 0 || entries_[static_cast<std::size_t>(row)].peaks.empty()) return;
    entries_[static_cast<std::size_t>(row)].peaks.pop_back();
    ShowEntry(row);
    unsaved_ = true;
}

// A modal warning titled as the dialog; every refusal above goes through it.
void ImportDialog::Refuse(const QString& text) { QMessageBox::warning(this, windowTitle(), text); }
