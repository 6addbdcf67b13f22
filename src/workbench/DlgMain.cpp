// The workbench window: template 101 turned into widgets, the initialisation, the data exchange
// between the controls and the state, and each control routed to its operation.
#include "workbench/DlgMain.h"

#include "base/NumberText.h"
#include "chart/CAutoCtrl.h"
#include "chart/CalibrationChart.h"
#include "chart/DistributionChart.h"
#include "components/Dlg_Components.h"
#include "data/AssayDateText.h"
#include "data/DataBase.h"
#include "grid/CGridCtrl.h"
#include "hostlink/AssaysChangedEvent.h"
#include "hostlink/LanguageTable.h"
#include "resources/DialogTemplate.h"
#include "resources/ModuleIcons.h"
#include "resources/ResourceLibrary.h"
#include "resources/StringTable.h"
#include "resources/WindowTexts.h"
#include "texts/CalibrationNames.h"
#include "texts/PointRowTexts.h"
#include "texts/SampleRowTexts.h"
#include "workbench/AssayLoading.h"
#include "workbench/CalibrationPoints.h"
#include "workbench/ChannelList.h"
#include "workbench/QtMessageSink.h"
#include "workbench/WorkbenchReport.h"
#include "workbench/WorkbenchSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <utility>

namespace {

// The window is never smaller than this, nor than the size at which its controls are still whole.
constexpr int kMinimumWidth = 1172;  // pixels
constexpr int kMinimumHeight = 690;

// The read-only edits of the averages (Mn, Mw, Mw/Mn, Mz, Mz+1, Mp) and coefficients (k0 .. k5), in
// the order of the view's texts.
constexpr int kAverageEdits[] = {WorkbenchControl::kMn, WorkbenchControl::kMw,  WorkbenchControl::kMwMn,
                                 WorkbenchControl::kMz, WorkbenchControl::kMz1, WorkbenchControl::kMp};
constexpr int kCoefficientEdits[] = {WorkbenchControl::kK0, WorkbenchControl::kK1, WorkbenchControl::kK2,
                                     WorkbenchControl::kK3, WorkbenchControl::kK4, WorkbenchControl::kK5};
// R^2 and the standard error of Y, in the order of the view's fit texts.
constexpr int kFitEdits[] = {WorkbenchControl::kDetermination, WorkbenchControl::kStdError};

// The points list's optional columns from column 2 on, as the view's pointColumns names them.
constexpr const char* kPointColumnTitles[] = {"MM", "K", "Alpha"};
constexpr int kPointColumnWidth = 80;  // pixels
constexpr int kPointNameWidth = 112;  // pixels, the least the standards' names get
// The fit's columns after them, as PointsListRow::fitTexts holds them.
constexpr const char* kPointFitTitles[] = {WorkbenchText::kFitMolarMass, WorkbenchText::kDeviation};
constexpr int kPointFitWidths[] = {125, 100};  // pixels

// A title is a text key that goes through Tr, and the width is the column's starting width.
struct Column {
    const char* title;
    int width;  // pixels
};
const Column kAssayColumns[] = {
    {WorkbenchText::kNumber, 40},  {WorkbenchText::kFileName, 130},    {WorkbenchText::kSample, 89},
    {WorkbenchText::kMixture, 86}, {WorkbenchText::kAnalysisTime, 90}, {WorkbenchText::kCalculationType, 80},
    {WorkbenchText::kMethod, 140},
};
// The results list, in the order of SampleColumn; the averages' titles are not translated.
const Column kSampleColumns[] = {
    {WorkbenchText::kFileName, 120},
    {WorkbenchText::kSample, 140},
    {"Mn", 88},
    {"Mw", 88},
    {"Mw/Mn", 70},
    {"Mz", 88},
    {"Mz+1", 88},
    {"Mp", 88},
    {WorkbenchText::kOutsideCalibration, 130},
    {"K", 90},
    {"Alpha", 60},
};
// The results list's columns and SampleColumn must grow together; a column added to one alone
// stops the build.
static_assert(std::size(kSampleColumns) == static_cast<size_t>(SampleColumn::Count));
// Dark red: averages that rest on an extrapolation, or that are no sample's at all.
constexpr uint32_t kMarkedTextColour = 0x0000C0;

// An index outside the combo's entries becomes -1, which leaves the combo with no current entry.
// For example, ChannelIndex 3 with two entries shows none.
int ComboIndex(int32_t index, const QComboBox& combo) { return index >= 0 && index < combo.count() ? index : -1; }

// Writes text into a line edit when it differs, the caret where the user expects it.
void SetEditText(QLineEdit& edit, const std::string& text, bool caretAtEnd) {
    const QString shown = QString::fromStdString(text);
    // An equal text is left untouched so that an edit the user is typing in keeps its caret and
    // selection; Show runs after every keystroke's operation.
    if (edit.text() == shown) return;
    edit.setText(shown);
    // A number too long for the box shows its leading digits; a corrected entry is typed on at its end.
    edit.setCursorPosition(caretAtEnd ? static_cast<int>(shown.size()) : 0);
}

// Holds a flag set for as long as it lives, so that an operation which throws cannot leave it set and
// the window refusing every later one.
class FlagScope {
public:
    // The flag is set on construction and cleared on destruction, including during stack
    // unwinding. Run uses this for busy_ and Show uses it for showing_.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// When messages is null, the window makes and owns a QtMessageSink, and messages_ points to
// whichever sink is used. workbench_ is given *messages_, so it must be constructed after
// messages_.
DlgMain::DlgMain(QWidget* parent, const WorkbenchContext& context, MessageSink* messages)
    : QDialog(parent),
      context_(context),
      ownMessages_(messages ? nullptr : std::make_unique<QtMessageSink>(this, context.texts)),
      messages_(messages ? messages : ownMessages_.get()),
      workbench_(context_.environment, *messages_),
      layout_(WorkbenchTemplate(), DialogFont(WorkbenchTemplate())) {
    setWindowTitle(Tr(WorkbenchTemplate().caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setFont(DialogFont(WorkbenchTemplate()));
    setWindowIcon(DialogIcon());
    setAttribute(Qt::WA_AlwaysShowToolTips);  // the buttons' tips show while the window is inactive too
    // BuildControls fills controls_ and the combo, list and chart pointers that the later set-up
    // steps use. RestoreSettings comes last because it runs an operation followed by Show, which
    // needs every control.
    BuildControls();
    // The components dialog has this window as its parent, so Qt destroys it with the window.
    componentsDialog_ = new Dlg_Components(*messages_, context_.environment, context_.texts, this);
    SetUpButtons();
    SetUpChart();
    SetUpLists();
    Connect();
    RestoreSettings();
}

DlgMain::~DlgMain() {
    // The lists notify their parent while they are torn down; nothing may react any more.
    busy_ = true;
    // The lists are deleted here while busy_ is set, ahead of the QDialog's own child deletion, so
    // any notification they send during teardown finds Run refusing it.
    delete assaysList_;
    delete pointsList_;
}

// Texts are looked up by their Russian source in kWorkbenchContext, and the translation comes from
// context_.texts.
QString DlgMain::Tr(const char* russian) const {
    return QString::fromStdString(context_.texts.Translate(kWorkbenchContext, russian));
}

// Gives null for an id the template does not hold. Items with id -1 are never stored, so they
// cannot be found here either.
QWidget* DlgMain::Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

// Each template item kind is turned into its widget, and the pointers the window uses later are
// recorded by item id.
QWidget* DlgMain::MakeControl(const DialogItem& item) {
    switch (item.kind) {
    case DialogItemKind::PushButton:
    case DialogItemKind::DefaultButton:
    case DialogItemKind::IconButton:
    case DialogItemKind::HiddenButton: {
        // An icon button shows its image instead of its text.
        auto* button = new QPushButton(item.kind == DialogItemKind::IconButton ? QString() : Tr(item.text), this);
        // With autoDefault off, a focused button does not become the dialog's default, so it does
        // not take Enter.
        button->setAutoDefault(false);
        if (item.kind == DialogItemKind::HiddenButton) button->hide();
        return button;
    }
    case DialogItemKind::Frame: {
        auto* chart = new CAutoCtrl(this);
        (item.id == WorkbenchControl::kChartFrame ? chart_ : distributionChart_) = chart;
        return chart;
    }
    case DialogItemKind::ListView: {
        auto* grid = new CGridCtrl(item.id, this, this);
        if (item.id == WorkbenchControl::kAssaysList) assaysList_ = grid;
        if (item.id == WorkbenchControl::kPointsList) pointsList_ = grid;
        if (item.id == WorkbenchControl::kResultsList) resultsList_ = grid;
        return grid;
    }
    case DialogItemKind::Label: return new QLabel(Tr(item.text), this);
    case DialogItemKind::GroupBox: {
        auto* group = new QGroupBox(Tr(item.text), this);
        group->setAlignment(Qt::AlignHCenter);
        return group;
    }
    case DialogItemKind::Combo: return new QComboBox(this);
    case DialogItemKind::Edit:
    case DialogItemKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(this);
        if (item.kind == DialogItemKind::ReadOnlyEdit) {
            edit->setReadOnly(true);
            // Grey like the window, as read-only edits are drawn, so the inputs stand out.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        return edit;
    }
    }
    return nullptr;
}

void DlgMain::BuildControls() {
    const DialogTemplate& dialog = WorkbenchTemplate();
    for (size_t i = 0; i < dialog.count; ++i) {
        const DialogItem& item = dialog.items[i];
        QWidget* control = MakeControl(item);
        // Items with id -1 are created and laid out but cannot be reached through Control.
        if (item.id != -1) controls_[item.id] = control;
        layout_.Add(control, item);
    }
    // These casts are unchecked, so the template must give these ids Combo items.
    typeCombo_ = static_cast<QComboBox*>(Control(WorkbenchControl::kTypeCombo));
    dependenceCombo_ = static_cast<QComboBox*>(Control(WorkbenchControl::kDependenceCombo));
    channelCombo_ = static_cast<QComboBox*>(Control(WorkbenchControl::kChannelCombo));
    broadStandardCombo_ = static_cast<QComboBox*>(Control(WorkbenchControl::kBroadStandardCombo));
    flowMarkerCombo_ = static_cast<QComboBox*>(Control(WorkbenchControl::kFlowMarkerCombo));
    // Measured with the translated texts, which the controls hold by now.
    setMinimumSize(layout_.MinimumSize(QSize(kMinimumWidth, kMinimumHeight)));
    // The window starts at the template's size, grown to at least the minimum. Place then lays the
    // controls out for that size.
    resize(layout_.TemplateSize().expandedTo(minimumSize()));
    layout_.Place(this->size());
}

void DlgMain::SetUpButtons() {
    const struct {
        int button;
        int tooltip;  // string table entry
    } kIconButtons[] = {{WorkbenchControl::kAddAssays, kAddAssaysTip},
                        {WorkbenchControl::kDeleteAssays, kDeleteAssayTip},
                        {WorkbenchControl::kDeleteAllAssays, kDeleteAllAssaysTip},
                        {WorkbenchControl::kOpenAssayFiles, kOpenAssayTip},
                        {WorkbenchControl::kReport, kReportTip},
                        {WorkbenchControl::kSaveReport, kSaveReportTip}};
    // Tooltips come from the string table through context_.texts.String, not through Tr.
    for (const auto& [button, tooltip] : kIconButtons) {
        auto* push = static_cast<QPushButton*>(Control(button));
        push->setIcon(ButtonIcon(button));
        push->setIconSize(QSize(16, 16));
        push->setToolTip(QString::fromStdString(context_.texts.String(tooltip)));
    }
}

void DlgMain::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Controls are laid out after the base handler has run, using the window's new size.
    layout_.Place(size());
    ShowSavedCalibrationName();  // elided to the label's new width
}

void DlgMain::SetUpChart() {
    // The calibration chart starts with empty captions; ShowChart sets them from the view on every
    // Show.
    SetUpCalibrationChart(chart_->Panel(), "", "");
    SetUpDistributionChart(distributionChart_->Panel(), kDistributionXCaption, kDistributionYCaption);
    for (CAutoCtrl* chart : {chart_, distributionChart_}) {
        chart->zoomEnabled = false;
        chart->hScrollEnabled = false;
        chart->vScrollEnabled = false;
        // The frame it replaces takes no mouse input.
        chart->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void DlgMain::SetUpLists() {
    // The assays list shows grid lines, a check box per row and whole-row selection; its checks
    // drive SetIncluded through OnGridItemChanged.
    assaysList_->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    assaysList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    assaysList_->horizontalScrollBar()->setValue(0);
    for (const Column& column : kAssayColumns)
        assaysList_->InsertColumn(assaysList_->columnCount(), Tr(column.title), Qt::AlignLeft, column.width);
    // The points list's check boxes drive SetPointUsed; its columns from 2 on are built by
    // ShowPointColumns.
    pointsList_->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    pointsList_->InsertColumn(0, Tr(WorkbenchText::kPointComponent), Qt::AlignLeft, kPointNameWidth);
    pointsList_->InsertColumn(1, Tr(WorkbenchText::kPointTime), Qt::AlignLeft, 120);
    // The standards' names take the width the other columns leave.
    pointsList_->SetStretchColumn(0);
    // The action's parent is the list it copies, so the action lives exactly as long as that list.
    copyPoints_ = new QAction(Tr(WorkbenchText::kCopy), pointsList_);
    copyPoints_->setShortcut(QKeySequence::Copy);  // shown in the menu; the key itself is caught below
    connect(copyPoints_, &QAction::triggered, this, &DlgMain::CopyPoints);
    pointsList_->installEventFilter(this);
    SetUpResultsList();
    // The combos' entry order must match the positions IndexOf gives for state.Type and
    // state.Formula, because Show uses those positions as the combos' current index. The
    // dependence names are added as UTF-8 without translation.
    for (const char* type : kCalibrationTypeNames) typeCombo_->addItem(Tr(type));
    for (const char* dependence : kDependenceNames) dependenceCombo_->addItem(QString::fromUtf8(dependence));
}

void DlgMain::SetUpResultsList() {
    resultsList_->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // A row stands for one sample whose averages and distribution are shown: one at a time, in the
    // order of the assays list.
    resultsList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With the header's sorting off, the rows stay in the view's order, which is the order
    // selectedSample and SelectSample count by.
    resultsList_->SetNoSortHeader(true);
    for (const Column& column : kSampleColumns)
        resultsList_->InsertColumn(resultsList_->columnCount(), Tr(column.title), Qt::AlignLeft, column.width);
    copySamples_ = new QAction(Tr(WorkbenchText::kCopy), resultsList_);
    copySamples_->setShortcut(QKeySequence::Copy);  // shown in the menu; the key itself is caught below
    connect(copySamples_, &QAction::triggered, this, &DlgMain::CopySamples);
    // The list would copy only its current cell on Ctrl+C; the whole table is what a user pastes.
    resultsList_->installEventFilter(this);
}

void DlgMain::Connect() {
    // The cast is unchecked, so each id given here must be a push button in the template.
    const auto click = [this](int id, void (DlgMain::*operation)()) {
        connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, operation);
    };
    click(WorkbenchControl::kAddAssays, &DlgMain::AddAssays);
    click(WorkbenchControl::kDeleteAssays, &DlgMain::DeleteSelectedAssays);
    click(WorkbenchControl::kDeleteAllAssays, &DlgMain::DeleteAllAssays);
    click(WorkbenchControl::kOpenAssayFiles, &DlgMain::OpenSelectedAssayFiles);
    click(WorkbenchControl::kReport, &DlgMain::MakeReport);
    click(WorkbenchControl::kSaveReport, &DlgMain::SaveReport);
    click(WorkbenchControl::kComponents, &DlgMain::ShowComponents);
    click(WorkbenchControl::kSaveCalibration, &DlgMain::SaveCalibration);
    click(WorkbenchControl::kLoadCalibration, &DlgMain::LoadCalibration);
    click(WorkbenchControl::kUseStandards, &DlgMain::UseStandards);
    // The button with id 2 closes the window through reject, which stores the settings first.
    click(2, &DlgMain::reject);
    // Only the user's own choices and typing count, not what Show writes.
    const auto choose = [this](QComboBox* combo, bool (Workbench::*operation)(int32_t)) {
        connect(combo, &QComboBox::activated, this, [this, operation](int index) {
            // The workbench's member is called inside Run, so the window is shown again
            // afterwards; its bool result is dropped.
            ShowingFailures(*messages_, [&] { Run([this, operation, index] { (workbench_.*operation)(index); }); });
        });
    };
    choose(typeCombo_, &Workbench::ChooseType);
    choose(dependenceCombo_, &Workbench::ChooseDependence);
    choose(channelCombo_, &Workbench::ChooseChannel);
    // An entry stands for its run's [assay].id, which the view gives beside its text.
    connect(broadStandardCombo_, &QComboBox::activated, this, [this](int index) {
        ShowingFailures(*messages_, [&] {
            // The entries are read from the view when the user chooses, and the index is checked
            // against them, so a combo that no longer matches the view makes no choice.
            const std::vector<BroadStandardEntry>& entries = workbench_.View().broadStandards;
            if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
            Run([this, id = entries[static_cast<size_t>(index)].assayId] { workbench_.ChooseBroadStandard(id); });
        });
    });
    // Entry 0 is no marker; each other is a component's key, as the view lists them.
    connect(flowMarkerCombo_, &QComboBox::activated, this, [this](int index) {
        ShowingFailures(*messages_, [&] {
            const std::vector<std::string>& entries = workbench_.View().flowMarkers;
            // Index 0 maps to an empty component, meaning no marker, and index k maps to
            // entries[k-1]. Any index above the entry count is ignored.
            if (index < 0 || static_cast<size_t>(index) > entries.size()) return;
            const std::string component = index == 0 ? std::string() : entries[static_cast<size_t>(index) - 1];
            Run([this, component] { workbench_.ChooseFlowMarker(component); });
        });
    });
    const auto type = [this](int id, bool (Workbench::*typed)(const std::string&), void (Workbench::*finished)()) {
        // textEdited fires only for the user's typing, so the texts SetEditText writes during Show
        // do not come back as input.
        connect(Edit(id), &QLineEdit::textEdited, this, [this, typed](const QString& text) {
            // The text is captured by value, because Run may run the lambda after this slot's
            // argument has gone.
            ShowingFailures(*messages_, [&] { Run([this, typed, text] { (workbench_.*typed)(text.toStdString()); }); });
        });
        connect(Edit(id), &QLineEdit::editingFinished, this, [this, finished] {
            ShowingFailures(*messages_, [&] {
                const auto finish = [this, finished] { (workbench_.*finished)(); };
                // A box shown while the user types takes the focus, and the edit tells its leaving only
                // once: dropped, it would leave a refused text in the edit. It is settled after the box.
                if (busy_)
                    finishesAfterRun_.push_back(finish);
                else
                    Run(finish);
            });
        });
    };
    // Each input edit gets two routes: every keystroke goes to its Type operation, and leaving the
    // edit goes to its Finish operation.
    type(WorkbenchControl::kKEdit, &Workbench::TypeK, &Workbench::FinishK);
    type(WorkbenchControl::kAlphaEdit, &Workbench::TypeAlpha, &Workbench::FinishAlpha);
    type(WorkbenchControl::kStandardK, &Workbench::TypeStandardK, &Workbench::FinishStandardK);
    type(WorkbenchControl::kStandardAlpha, &Workbench::TypeStandardAlpha, &Workbench::FinishStandardAlpha);
    type(WorkbenchControl::kBroadMn, &Workbench::TypeBroadMn, &Workbench::FinishBroadMn);
    type(WorkbenchControl::kBroadMw, &Workbench::TypeBroadMw, &Workbench::FinishBroadMw);
}

QLineEdit* DlgMain::Edit(int id) const { return static_cast<QLineEdit*>(Control(id)); }

// A call made while another operation runs is dropped, for instance one that comes from a message
// box's event loop. Finish operations queued meanwhile run after the outer run ends, each through
// Run with busy_ cleared.
void DlgMain::Run(const std::function<void()>& operation) {
    if (busy_) return;
    {
        const FlagScope running(busy_);
        // A failure in the operation is shown by ShowingFailures and does not stop the Show that
        // follows.
        ShowingFailures(*messages_, operation);
        // Also after a failure: the controls go back to what the workbench holds.
        ShowingFailures(*messages_, [this] { Show(); });
    }
    // The queue is emptied before it is walked, so a finish that queues another while it runs has
    // that one drained by its own nested Run.
    for (const std::function<void()>& finish : std::exchange(finishesAfterRun_, {})) Run(finish);
}

void DlgMain::Show() {
    // While showing_ is set, OnGridItemChanged and OnGridCell ignore the checks and selections
    // Show writes, so redrawing is never taken for the user's input.
    const FlagScope showing(showing_);
    const WorkbenchState& state = State();
    ShowAssays();
    typeCombo_->setCurrentIndex(ComboIndex(IndexOf(state.Type), *typeCombo_));
    dependenceCombo_->setCurrentIndex(ComboIndex(IndexOf(state.Formula), *dependenceCombo_));
    ShowChannels();
    ShowEdits();
    ShowSavedCalibration();
    // ShowPointColumns runs before ShowPoints because, when the columns change, it clears the rows
    // and shownRows_, which makes ShowPoints write every row again.
    ShowPointColumns();
    ShowPoints();
    ShowSamples();
    ShowChart();
}

void DlgMain::ShowSavedCalibration() {
    const WorkbenchView& view = workbench_.View();
    // While a saved calibration is in use, the controls that would define a new fit are disabled
    // and the points' checks are locked, and only kUseStandards is enabled.
    const bool saved = view.savedCalibrationInUse;
    ShowSavedCalibrationName();
    typeCombo_->setEnabled(!saved);
    dependenceCombo_->setEnabled(view.dependenceChoosable && !saved);
    broadStandardCombo_->setEnabled(!saved);
    for (const int edit : {WorkbenchControl::kBroadMn, WorkbenchControl::kBroadMw}) Edit(edit)->setEnabled(!saved);
    // The standards' K and Alpha edits are only ever disabled here. ShowStandardEdits, which runs
    // earlier through ShowEdits, enables them from standardConstantsShown, so this later step
    // overrides it.
    if (saved)
        for (const int edit : {WorkbenchControl::kStandardK, WorkbenchControl::kStandardAlpha})
            Edit(edit)->setEnabled(false);
    Control(WorkbenchControl::kUseStandards)->setEnabled(saved);
    // Saving is enabled only when the first coefficient text is non-empty; front() needs
    // coefficientTexts to hold at least one entry.
    Control(WorkbenchControl::kSaveCalibration)->setEnabled(!view.coefficientTexts.front().empty());
    pointsList_->SetChecksLocked(saved);
}

void DlgMain::ShowSavedCalibrationName() {
    auto* name = static_cast<QLabel*>(Control(WorkbenchControl::kSavedCalibrationName));
    if (name == nullptr) return;  // the window is still being built
    const WorkbenchView& view = workbench_.View();
    const QString text = QString::fromStdString(view.savedCalibrationText);
    // The label shows the text elided to its current width. The tooltip gives the whole text with
    // its making date and path, but only while the saved calibration is in use.
    name->setText(name->fontMetrics().elidedText(text, Qt::ElideRight, name->width()));
    name->setToolTip(view.savedCalibrationInUse ? text + '\n' + QString::fromStdString(view.savedCalibrationMade) +
                                                      '\n' + QString::fromStdString(view.savedCalibrationPath)
                                                : QString());
}

void DlgMain::ShowChannels() {
    QStringList texts;
    for (const std::string& text : workbench_.View().channels) texts << QString::fromStdString(text);
    QStringList shown;
    for (int i = 0; i < channelCombo_->count(); ++i) shown << channelCombo_->itemText(i);
    // The combo is rebuilt only when its texts differ from the view's, so an unchanged list stays
    // as it is, open or not.
    if (shown != texts) {
        channelCombo_->clear();
        channelCombo_->addItems(texts);
    }
    channelCombo_->setCurrentIndex(ComboIndex(State().ChannelIndex, *channelCombo_));
}

void DlgMain::ShowEdits() {
    const WorkbenchView& view = workbench_.View();
    SetEditText(*Edit(WorkbenchControl::kKEdit), view.kText, true);
    SetEditText(*Edit(WorkbenchControl::kAlphaEdit), view.alphaText, true);
    ShowStandardEdits();
    // The view's texts are indexed into fixed arrays, so there may be at most six average texts,
    // six coefficient texts and two fit texts.
    for (size_t i = 0; i < view.averageTexts.size(); ++i)
        SetEditText(*Edit(kAverageEdits[i]), view.averageTexts[i], false);
    for (size_t i = 0; i < view.coefficientTexts.size(); ++i) {
        QLineEdit* edit = Edit(kCoefficientEdits[i]);
        SetEditText(*edit, view.coefficientTexts[i], false);
        // The tooltip carries the whole coefficient, because the edit shows only its leading
        // digits when it is too long.
        edit->setToolTip(QString::fromStdString(view.coefficientTexts[i]));
    }
    for (size_t i = 0; i < view.fitTexts.size(); ++i) SetEditText(*Edit(kFitEdits[i]), view.fitTexts[i], false);
    auto* lowered = static_cast<QLabel*>(Control(WorkbenchControl::kLoweredDegree));
    // With no lowered degree text, the label is emptied rather than left showing its prefix alone.
    lowered->setText(view.loweredDegreeText.empty()
                         ? QString()
                         : Tr(WorkbenchText::kLoweredDegree) + ' ' + QString::fromStdString(view.loweredDegreeText));
}

void DlgMain::ShowStandardEdits() {
    const WorkbenchView& view = workbench_.View();
    const struct {
        int edit;
        int label;
        // The entries hold references into the view, which must stay unchanged while the loop
        // runs.
        const std::string& text;
        bool shown;
    } kEdits[] = {
        {WorkbenchControl::kStandardK, WorkbenchControl::kStandardKLabel, view.standardKText, !view.broadStandardShown},
        {WorkbenchControl::kStandardAlpha, WorkbenchControl::kStandardAlphaLabel, view.standardAlphaText,
         !view.broadStandardShown},
        {WorkbenchControl::kBroadMn, WorkbenchControl::kBroadMnLabel, view.broadMnText, view.broadStandardShown},
        {WorkbenchControl::kBroadMw, WorkbenchControl::kBroadMwLabel, view.broadMwText, view.broadStandardShown},
    };
    for (const auto& [edit, label, text, shown] : kEdits) {
        SetEditText(*Edit(edit), text, true);
        Edit(edit)->setVisible(shown);
        Control(label)->setVisible(shown);
    }
    ShowBroadStandards();
    ShowFlowMarkers();
    // The standards' constants count for the universal calibration only; elsewhere they wait, greyed.
    for (const int edit : {WorkbenchControl::kStandardK, WorkbenchControl::kStandardAlpha})
        Edit(edit)->setEnabled(view.standardConstantsShown);
}

namespace {

// Gives combo these entries, keeping the ones it holds when they are the same (a rebuilt list would close
// an open one and lose the user's place). An entry may be longer than the box: the open list shows it whole.
void SetComboTexts(QComboBox& combo, const QStringList& texts) {
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
    if (shown == texts) return;
    combo.clear();
    combo.addItems(texts);
    // The popup list is widened to its widest entry, so long names show in full even when the box
    // is narrow.
    combo.view()->setMinimumWidth(combo.view()->sizeHintForColumn(0));
}

}  // namespace

void DlgMain::ShowFlowMarkers() {
    const WorkbenchView& view = workbench_.View();
    QStringList texts{Tr(WorkbenchText::kNoFlowMarker)};
    for (const std::string& component : view.flowMarkers) texts << QString::fromStdString(component);
    SetComboTexts(*flowMarkerCombo_, texts);
    // flowMarkerEntry is counted without the "no marker" entry: -1 selects entry 0, and k selects
    // entry k+1, matching the index-1 in the activated handler.
    flowMarkerCombo_->setCurrentIndex(view.flowMarkerEntry + 1);
}

void DlgMain::ShowBroadStandards() {
    const WorkbenchView& view = workbench_.View();
    QStringList texts;
    for (const BroadStandardEntry& entry : view.broadStandards) texts << QString::fromStdString(entry.text);
    SetComboTexts(*broadStandardCombo_, texts);
    broadStandardCombo_->setCurrentIndex(ComboIndex(view.broadStandardEntry, *broadStandardCombo_));
    broadStandardCombo_->setVisible(view.broadStandardShown);
    Control(WorkbenchControl::kBroadStandardLabel)->setVisible(view.broadStandardShown);
}

void DlgMain::ShowAssays() {
    const std::vector<Assay>& assays = State().Assays;
    // The rows are kept when they hold the same assay ids in the same order, and then only their
    // checks are updated. A different count or order refills every row.
    bool same = assaysList_->RowCount() == static_cast<int>(assays.size());
    for (int row = 0; same && row < assaysList_->RowCount(); ++row) {
        const GridRowData* data = assaysList_->RowData(row);
        // A row without data counts as a difference, just as a different key does.
        same = data && data->key == assays[row].id;
    }
    if (!same) {
        RefillAssayList();
        return;
    }
    for (int row = 0; row < assaysList_->RowCount(); ++row) assaysList_->SetCheck(row, assays[row].included != 0);
}

void DlgMain::RefillAssayList() {
    const std::vector<Assay>& assays = State().Assays;
    assaysList_->DeleteAllRows();
    for (size_t i = 0; i < assays.size(); ++i) {
        const Assay& assay = assays[i];
        const int row = assaysList_->InsertRow(static_cast<int>(i), QString());
        // The row's key is the assay's id, which SelectedAssayIds and ShowAssays read back.
        assaysList_->SetRowData(row, GridRowData{CLR_DEFAULT, CLR_DEFAULT, assay.id});
        const std::string texts[] = {
            std::to_string(i + 1),
            ShownFileName(assay.fileName),
            assay.sample,
            assay.mixture,
            AssayDateText(assay.date),
            assay.isCalibration ? WorkbenchText::kCalibrationAssay : WorkbenchText::kAnalysisAssay,
            assay.method};
        // The seven texts line up with the seven entries of kAssayColumns.
        for (int column = 0; column < 7; ++column) {
            const QString text = QString::fromStdString(texts[column]);
            // Only column 5, the calculation type, is translated; its text is one of the two
            // WorkbenchText keys. The other columns are the assay's data as stored.
            assaysList_->SetItemText(row, column, column == 5 ? Tr(texts[column].c_str()) : text);
        }
        assaysList_->SetCheck(row, assay.included != 0);
    }
}

void DlgMain::ShowPointColumns() {
    const std::array<bool, 3>& shown = workbench_.View().pointColumns;
    // The early return also needs more than two columns. The first call therefore builds the fit
    // columns even when shownPointColumns_ already equals the view's flags.
    if (shown == shownPointColumns_ && pointsList_->columnCount() > 2) return;
    while (pointsList_->columnCount() > 2) pointsList_->DeleteColumn(2);
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i])
            pointsList_->InsertColumn(pointsList_->columnCount(), QString::fromUtf8(kPointColumnTitles[i]),
                                      Qt::AlignLeft, kPointColumnWidth);
    for (size_t i = 0; i < std::size(kPointFitTitles); ++i)
        pointsList_->InsertColumn(pointsList_->columnCount(), Tr(kPointFitTitles[i]), Qt::AlignLeft,
                                  kPointFitWidths[i]);
    shownPointColumns_ = shown;
    // The rows are written again under the new columns; with no rows to write, none may stay behind.
    pointsList_->DeleteAllRows();
    shownRows_.clear();
}

void DlgMain::ShowPoints() {
    const std::vector<PointsListRow>& rows = workbench_.View().points;
    // This form of std::equal also compares the lengths, so a different row count means a rewrite.
    // Only the texts are compared, because the used flags are written below on every Show.
    const bool sameTexts = std::equal(
        rows.begin(), rows.end(), shownRows_.begin(), shownRows_.end(),
        [](const PointsListRow& a, const PointsListRow& b) { return a.texts == b.texts && a.fitTexts == b.fitTexts; });
    if (!sameTexts) {
        pointsList_->DeleteAllRows();
        for (size_t j = 0; j < rows.size(); ++j) {
            // PointCells picks the cells for the shown optional columns; cells[0] fills the row's
            // first column.
            const std::vector<std::string> cells = PointCells(rows[j], shownPointColumns_);
            const int row = pointsList_->InsertRow(static_cast<int>(j), QString::fromStdString(cells[0]));
            pointsList_->SetRowData(row, GridRowData{});
            for (size_t column = 1; column < cells.size(); ++column)
                pointsList_->SetItemText(row, static_cast<int>(column), QString::fromStdString(cells[column]));
        }
        // Every standard's name whole beside its box; the columns after it scroll when there is no room.
        pointsList_->SetStretchFloor(std::max(kPointNameWidth, pointsList_->ContentWidth(0)));
    }
    // Checks are written on every Show; since showing_ is set, OnGridItemChanged takes no action
    // on them.
    for (size_t j = 0; j < rows.size(); ++j) pointsList_->SetCheck(static_cast<int>(j), rows[j].used);
    shownRows_ = rows;
}

void DlgMain::ShowSamples() {
    const WorkbenchView& view = workbench_.View();
    const std::vector<SampleRow>& rows = view.samples;
    const bool sameTexts = std::equal(rows.begin(), rows.end(), shownSamples_.begin(), shownSamples_.end(),
                                      [](const SampleRow& a, const SampleRow& b) { return a.texts == b.texts; });
    if (!sameTexts) {
        resultsList_->DeleteAllRows();
        for (size_t j = 0; j < rows.size(); ++j) {
            const auto& texts = rows[j].texts;
            const int row = resultsList_->InsertRow(static_cast<int>(j), QString::fromStdString(texts[0]));
            // Either mark colours the whole row dark red.
            const bool marked = rows[j].outsideMarked || rows[j].averagesMarked;
            resultsList_->SetRowData(row, GridRowData{marked ? kMarkedTextColour : CLR_DEFAULT});
            for (size_t column = 1; column < texts.size(); ++column)
                resultsList_->SetItemText(row, static_cast<int>(column), QString::fromStdString(texts[column]));
        }
        shownSamples_ = rows;
    }
    // Every selected row other than the view's selection is deselected, and a selectedSample of -1
    // leaves nothing selected. Because showing_ is set, the GN_ROWSELECTED notifications this
    // causes are ignored.
    for (const int row : resultsList_->SelectedRows())
        if (row != view.selectedSample) resultsList_->SetRowSelected(row, false);
    if (view.selectedSample >= 0) resultsList_->SetRowSelected(view.selectedSample, true);
}

void DlgMain::ShowChart() {
    const WorkbenchView& view = workbench_.View();
    // The chart data and the distribution are kept in members, and the panels are given their
    // arrays from there.
    chartData_ = view.chart;
    chart_->SetCaptions(Tr(WorkbenchText::kTimeAxis).toStdString(), view.yCaption);
    const ChartData& c = chartData_;
    ShowCalibration(chart_->Panel(), {c.curveX, c.curveY, c.pointX, c.pointY, c.excludedX, c.excludedY,
                                      c.calibratedTimes.earliest, c.calibratedTimes.latest});
    chart_->update();
    distributionData_ = view.distribution;
    ShowDistribution(distributionChart_->Panel(), distributionData_.lgM, distributionData_.w,
                     distributionData_.cumulative);
    distributionChart_->update();
}

void DlgMain::CopySamples() {
    ShowingFailures(*messages_, [this] { CopySamplesTable(); });
}

void DlgMain::CopySamplesTable() {
    std::array<std::string, std::size(kSampleColumns)> titles;
    // The titles are the results list's own column titles, in column order, so a pasted table has
    // the same headings as the list.
    for (size_t i = 0; i < titles.size(); ++i) titles[i] = Tr(kSampleColumns[i].title).toStdString();
    // The decimal mark follows the environment's language, so the numbers paste as a spreadsheet
    // in that language reads them.
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        TabSeparatedSamples(titles, workbench_.View().samples, DecimalMark(context_.environment.Language()))));
}

void DlgMain::CopyPoints() {
    ShowingFailures(*messages_, [this] { CopyPointsTable(); });
}

void DlgMain::CopyPointsTable() {
    std::vector<std::string> titles;
    // Titles are taken from the list's current header, so only the optional columns now shown are
    // copied, in step with shownPointColumns_.
    titles.reserve(static_cast<size_t>(pointsList_->columnCount()));
    for (int i = 0; i < pointsList_->columnCount(); ++i)
        titles.push_back(pointsList_->headerItem()->text(i).toStdString());
    QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedPoints(
        titles, workbench_.View().points, shownPointColumns_, DecimalMark(context_.environment.Language()))));
}

void DlgMain::NotifyHost() {
    QWidget* owner = parentWidget();
    QWidget* above = owner ? owner->parentWidget() : nullptr;
    // The event goes to the window's grandparent, or to the application when there is none.
    QObject* target = above ? static_cast<QObject*>(above) : QCoreApplication::instance();
    // postEvent queues the event and takes ownership of it, so this returns at once and nothing is
    // deleted here.
    if (target) QCoreApplication::postEvent(target, new QEvent(kAssaysChangedEventType));
}

std::vector<int32_t> DlgMain::SelectedAssayIds() const {
    std::vector<int32_t> ids;
    for (int row : assaysList_->SelectedRows())
        if (const GridRowData* data = assaysList_->RowData(row)) ids.push_back(data->key);
    return ids;
}

void DlgMain::AddAssays() {
    ShowingFailures(*messages_, [this] {
        // This returns without asking when an operation is running or when the host does not serve
        // the assay choosing dialog.
        if (busy_ || !context_.host.Serves(HOST_CMD_OPEN_ASSAY_ID_DLG)) return;
        // A buffer of ASSAY_ID_LIST_CAPACITY zeros is passed to the host to fill.
        std::vector<int32_t> ids(ASSAY_ID_LIST_CAPACITY, 0);
        AssayIdList list{ids.data(), ASSAY_ID_LIST_CAPACITY};
        // A window handle between the host and its plug-ins is the QWidget pointer, as the menu command's
        // parent is; a native window id would mean nothing to the host.
        const intptr_t count = context_.host.Call(HOST_CMD_OPEN_ASSAY_ID_DLG, reinterpret_cast<intptr_t>(&list),
                                                  reinterpret_cast<intptr_t>(static_cast<QWidget*>(this)));
        // A count of zero or less, or one larger than the buffer, adds nothing.
        if (count <= 0 || count > ASSAY_ID_LIST_CAPACITY) return;
        ids.resize(static_cast<size_t>(count));
        // Run executes the lambda within this call, so ids may be captured by reference.
        Run([this, &ids] {
            // The host is told only when AddAssays reports a change.
            if (workbench_.AddAssays(ids)) NotifyHost();
        });
    });
}

void DlgMain::DeleteSelectedAssays() {
    Run([this] {
        workbench_.DeleteAssays(SelectedAssayIds());
        NotifyHost();
    });
}

void DlgMain::DeleteAllAssays() {
    Run([this] {
        if (workbench_.DeleteAllAssays()) NotifyHost();
    });
}

void DlgMain::OpenSelectedAssayFiles() {
    ShowingFailures(*messages_, [this] {
        try {
            // This does not go through Run: it changes no state, so no Show follows. A database
            // error is shown with its text, and any other failure is left to ShowingFailures.
            OpenAssayFiles(context_.host, context_.environment, SelectedAssayIds());
        } catch (const DataBase::SqlException& e) {
            messages_->Show(Message{MessageId::DatabaseError, e.what()}, {}, MessageSink::Buttons::Ok,
                            MessageSink::Icon::Error);
        }
    });
}

void DlgMain::Recalculate() {
    Run([this] { workbench_.Recalculate(); });
}

void DlgMain::MakeReport() {
    ShowingFailures(*messages_, [this] { BuildReport(); });
}

void DlgMain::BuildReport() {
    // PrepareReport must run before Build so the report describes the current workbench and
    // carries every sample's distribution.
    PrepareReport();
    const Status status = report_.Build();
    // Build's status is shown only when IsToldToUser accepts it, whereas SaveReport shows any
    // failure.
    if (IsToldToUser(status))
        messages_->Show(status.message, std::nullopt, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
}

void DlgMain::SaveReport() {
    // The call is refused while an operation runs, before any file dialog opens.
    if (busy_) return;
    ShowingFailures(*messages_, [this] {
        const QString path = AskReportPath();
        if (path.isEmpty()) return;
        // The folder is remembered for the next question even when saving then fails.
        reportFolder_ = QFileInfo(path).absolutePath();
        PrepareReport();
        // encodeName gives the path in the local file system's encoding, which is the form the
        // report's writer takes.
        const Status status = report_.SaveAs(QFile::encodeName(path).toStdString());
        if (!status) messages_->Show(status.message, std::nullopt, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
    });
}

void DlgMain::PrepareReport() {
    DescribeForReport(workbench_, context_.environment, report_);
    report_.distributionSample = workbench_.View().selectedSample;  // the sample the window shows
    workbench_.CompleteDistributions();  // the report overlays every sample's
}

QString DlgMain::AskFile(const FileQuestion& question) {
    QFileDialog dialog(this, Tr(question.caption), question.offered, Tr(question.filter));
    // Qt's own dialog, as the message boxes are: it speaks the module's language on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(question.saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(question.suffix);
    // A cancelled dialog, or one with nothing chosen, gives an empty QString, which every caller
    // takes as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString DlgMain::AskReportPath() {
    if (reportFolder_.isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The user's home folder is used when the documents location is missing or is not a
        // folder.
        reportFolder_ = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    // The offered name is the translated prefix followed by " yyyy-MM-dd" and ".html", placed in
    // the last folder used.
    const QString name = Tr(WorkbenchText::kReportFileName) +
                         QDate::currentDate().toString(QStringLiteral(" yyyy-MM-dd")) + QStringLiteral(".html");
    return AskFile({WorkbenchText::kSaveReportCaption, WorkbenchText::kReportPages, QDir(reportFolder_).filePath(name),
                    true, QStringLiteral("html")});
}

QString DlgMain::CalibrationFolder() {
    // A remembered folder wins. Otherwise a Calibrations folder under the environment's documents
    // folder is created if needed, and the home folder is used when the documents folder is
    // unknown or that folder cannot be made.
    if (!calibrationFolder_.isEmpty()) return calibrationFolder_;
    const std::optional<std::string> documents = context_.environment.DocumentsFolder();
    if (documents) {
        QString folder = QDir(QFile::decodeName(documents->c_str())).filePath(QStringLiteral("Calibrations"));
        if (QDir().mkpath(folder)) return folder;
    }
    return QDir::homePath();
}

void DlgMain::SaveCalibration() {
    if (busy_) return;
    ShowingFailures(*messages_, [this] {
        const QString name = Tr(WorkbenchText::kCalibrationFileName) +
                             QDate::currentDate().toString(QStringLiteral(" yyyy-MM-dd")) + QStringLiteral(".xml");
        const QString path = AskFile({WorkbenchText::kSaveCalibrationCaption, WorkbenchText::kCalibrationFiles,
                                      QDir(CalibrationFolder()).filePath(name), true, QStringLiteral("xml")});
        if (path.isEmpty()) return;
        // The folder is remembered before saving, so the next question starts there whatever the
        // save's outcome.
        calibrationFolder_ = QFileInfo(path).absolutePath();
        Run([this, path] {
            // The calibration is named after the file's complete base name, everything before the
            // last dot: "run.a.xml" is named "run.a".
            workbench_.SaveCalibration(QFile::encodeName(path).toStdString(),
                                       QFileInfo(path).completeBaseName().toStdString());
        });
    });
}

void DlgMain::LoadCalibration() {
    if (busy_) return;
    ShowingFailures(*messages_, [this] {
        const QString path = AskFile({WorkbenchText::kLoadCalibrationCaption, WorkbenchText::kCalibrationFiles,
                                      CalibrationFolder(), false, QString()});
        if (path.isEmpty()) return;
        calibrationFolder_ = QFileInfo(path).absolutePath();
        // Loading goes through Run, so the window shows the loaded calibration, or the unchanged
        // state after a failure.
        Run([this, path] { workbench_.LoadCalibration(QFile::encodeName(path).toStdString()); });
    });
}

void DlgMain::UseStandards() {
    ShowingFailures(*messages_, [this] { Run([this] { workbench_.UseStandards(); }); });
}

void DlgMain::ShowComponents() {
    // The call is refused while an operation runs. Otherwise the components dialog runs modally
    // and then the workbench recalculates with whatever the dialog left.
    if (busy_) return;
    ShowingFailures(*messages_, [this] {
        componentsDialog_->InitTable();
        componentsDialog_->exec();
    });
    Recalculate();
}

void DlgMain::SaveSettings() {
    // The assay set and the user's own constants are stored apart from the window's values.
    SaveAssaySet(context_.profile, State().Assays, State().OwnConstants);
    const QRect frame = frameGeometry();
    // frameGeometry's right() and bottom() are the last pixel inside, so +1 makes them exclusive,
    // and RestoreSettings takes the width as right - left. With left 100 and right() 1271, 1272 is
    // stored and the width comes back as 1172.
    SaveWorkbenchValues(context_.profile, {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}, State());
}

void DlgMain::RestoreSettings() {
    // Run makes Show follow the restoring. The assays come first, then the window's values and own
    // constants, then any saved calibration, and only then Start with the stored point flags.
    Run([this] {
        RestoreAssaySet(context_.profile, context_.environment, State().Assays, *messages_);
        const WindowRect rect = RestoreWindowRect(context_.profile);
        move(rect.left, rect.top);
        // Without a stored rectangle the window opens as its template lays it out.
        const QSize size =
            rect.right > rect.left ? QSize(rect.right - rect.left, rect.bottom - rect.top) : layout_.TemplateSize();
        // A stored size smaller than the minimum is grown to it.
        resize(size.expandedTo(minimumSize()));
        RestoreWorkbenchValues(context_.profile, State());
        State().OwnConstants = RestoreOwnConstants(context_.profile);
        if (const std::string saved = RestoreSavedCalibrationPath(context_.profile); !saved.empty())
            workbench_.RestoreCalibration(saved);
        workbench_.Start(RestorePointFlags(context_.profile));
        // The host is told only when restored assays exist.
        if (!State().Assays.empty()) NotifyHost();
    });
}

void DlgMain::reject() {
    // The window closes even when the settings cannot be stored.
    ShowingFailures(*messages_, [this] { SaveSettings(); });
    QDialog::reject();
}

void DlgMain::OnGridItemChanged(const GridItemChangedNotify& notify) {
    // Only a change of the check counts, and none while Show writes the checks.
    if (showing_ || notify.oldState.checked == notify.newState.checked) return;
    const bool checked = notify.newState.checked;
    ShowingFailures(*messages_, [&] {
        if (notify.header.sourceId == WorkbenchControl::kAssaysList)
            Run([this, &notify, checked] { workbench_.SetIncluded(notify.row, checked); });
        if (notify.header.sourceId == WorkbenchControl::kPointsList)
            Run([this, &notify, checked] { workbench_.SetPointUsed(notify.row, checked); });
    });
}

bool DlgMain::eventFilter(QObject* watched, QEvent* event) {
    const bool copyKey =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
    // Other events, and events on other widgets, go to the base class. Ctrl+C on either list is
    // consumed by returning true, so the list's own copy of one cell never runs.
    if (!copyKey || (watched != resultsList_ && watched != pointsList_)) return QDialog::eventFilter(watched, event);
    if (watched == resultsList_)
        CopySamples();
    else
        CopyPoints();
    return true;
}

intptr_t DlgMain::OnGridCell(const GridCellNotify& notify) {
    // Only row selections in the results list count, and none made while Show selects.
    if (!showing_ && notify.header.code == GN_ROWSELECTED && notify.header.sourceId == WorkbenchControl::kResultsList)
        ShowingFailures(*messages_, [&] { Run([this, row = notify.row] { workbench_.SelectSample(row); }); });
    // This always returns 0 to the grid.
    return 0;
}

void DlgMain::OnGridContextMenu(const GridPointNotify& notify) {
    const int list = notify.header.sourceId;
    if (list != WorkbenchControl::kResultsList && list != WorkbenchControl::kPointsList) return;
    ShowingFailures(*messages_, [&] {
        QMenu menu(this);
        menu.addAction(list == WorkbenchControl::kResultsList ? copySamples_ : copyPoints_);
        // QMenu::exec takes a global position, so notify's x and y are used as screen coordinates.
        menu.exec(QPoint(notify.x, notify.y));
    });
}

void DlgMain::OnGridDblClk(const GridDblClkNotify& notify) {
    // A double click opens the files of every selected assay, not only the row that was clicked.
    if (notify.header.sourceId == WorkbenchControl::kAssaysList) OpenSelectedAssayFiles();
}
