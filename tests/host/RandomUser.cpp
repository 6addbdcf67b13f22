/*
 * Drives the workbench as a random user would and checks it after each move. Step draws one action
 * from the weighted table kActions, runs it through real clicks and keys, and records in model_
 * what the workbench should now show. Message boxes raised meanwhile are answered by answerer_
 * from the same seeded choice_, and their answers are joined to the action's description. Step
 * then refuses to go on while any window still waits, reads the shown workbench and checks it
 * against model_, the demo set and fresh_. ConstantsTypedFor and SeeConstants together decide
 * which rows' K and Alpha may change unseen.
 */
#include "RandomUser.h"

#include "ShownWorkbench.h"
#include "WorkbenchInvariants.h"
#include "host/AssayChooserDialog.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Included looks for this exact text among the answered boxes when a ticked assay's method differs
// from one already included.
constexpr const char* kOtherMethodQuestion = "Выбран другой метод, хотите переключиться на него?";
// DeleteAll expects this box exactly when the model still lists assays.
constexpr const char* kDeleteAllQuestion = "Удалить все хроматограммы из списка?";
constexpr int kClosingAttempts = 20;  // of the components dialog; each one closes it at least half the time

// Realistic entries of each edit: Mark-Houwink constants of polystyrene and PMMA in THF (K in dL/g),
// and averages of broad standards (g/mol).
const std::vector<std::string> kRealisticK = {"9.44e-5", "1.14e-4", "0.000141", ".000141", "1e-4", "5.2e-5"};
const std::vector<std::string> kRealisticAlpha = {"0.7", "0.719", "0.716", "0.5", ".65", "0.8"};
const std::vector<std::string> kRealisticMasses = {"119047.6", "250000", "120000", "260000", "85000", "500000"};
// What a user may type by mistake or on purpose: refused values, a comma, letters, blanks, nothing.
const std::vector<std::string> kOddEntries = {"150", "0", "-1", "1e999", "abc", "1,5",  " 2", "0.",
                                              "1e",  "-", "2x", "",      "100", "1e-3", "7"};
// TextFor picks from this string by QString index, so the Cyrillic letter counts as one key and is
// never split into its UTF-8 bytes.
const std::string kKeys = "0123456789.eE-+ ,xа";  // the last one is Cyrillic

// Draws count rows and keeps each one only the first time it is drawn, so the result can be
// shorter than count and is empty for a count of 0. For example, draws 2, 0, 2 give {2, 0}, in the
// order first drawn.
std::vector<int> DistinctRows(SeededChoice& choice, int rows, uint32_t count) {
    std::vector<int> picked;
    for (uint32_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(choice.Below(static_cast<uint32_t>(rows)));
        if (std::find(picked.begin(), picked.end(), row) == picked.end()) picked.push_back(row);
    }
    return picked;
}

// One-based and comma-joined: {2, 0} gives "3,1", and no rows give an empty text.
std::string RowsText(const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) text += (text.empty() ? "" : ",") + std::to_string(row + 1);
    return text;
}

// Looks the button up by tooltip first and then by text; if neither finds it, the runtime_error
// leaves the step by exception.
QPushButton& Button(QWidget& window, const QString& tip) {
    QPushButton* button = ButtonWithTip(window, tip);
    if (button == nullptr) button = ButtonWithText(window, tip);
    if (button == nullptr) throw std::runtime_error("no button " + tip.toStdString());
    return *button;
}

// The box with this text among those answered; null when none showed.
const BoxAnswerer::Answer* Asked(const std::vector<BoxAnswerer::Answer>& answers, const char* text) {
    // Returns the first answer whose text matches exactly.
    const auto found =
        std::find_if(answers.begin(), answers.end(), [text](const BoxAnswerer::Answer& a) { return a.text == text; });
    return found == answers.end() ? nullptr : &*found;
}

// Appends every answer in the order it was given, for example "delete all [box \"…\": OK]".
std::string Described(std::string description, const std::vector<BoxAnswerer::Answer>& answers) {
    for (const BoxAnswerer::Answer& answer : answers)
        description += " [box \"" + answer.text + "\": " + (answer.accepted ? "OK" : "Cancel") + "]";
    return description;
}

// Clicks button and does act at the first turn of the event loop at which it succeeds, while the
// window the click opens waits: boxes shown first (a pass run by the focus the click took from an
// edit) are answered meanwhile.
void ClickAndAct(QPushButton& button, const std::function<bool()>& act) {
    // A zero-interval timer fires on every turn of any event loop, including the modal loop the
    // click starts, so act runs inside the opened window and stops the timer once it returns true.
    // If no loop turns, act never runs and the caller keeps its default description.
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (act()) turn.stop();
    });
    turn.start(0);
    QTest::mouseClick(&button, Qt::LeftButton);
}

}  // namespace

// The weights sum to 93, so TypeIntoAnEdit is drawn 20 times in 93 and DeleteAll once in 93.
const std::vector<RandomUser::WeightedAction> RandomUser::kActions = {
    {&RandomUser::AddAssays, 8},        {&RandomUser::DeleteSome, 4},       {&RandomUser::DeleteAll, 1},
    {&RandomUser::ToggleAssay, 16},     {&RandomUser::TogglePoint, 8},      {&RandomUser::ChooseType, 6},
    {&RandomUser::ChooseDependence, 5}, {&RandomUser::ChooseChannel, 4},    {&RandomUser::TypeIntoAnEdit, 20},
    {&RandomUser::LeaveTheEdit, 8},     {&RandomUser::ChooseResultsRow, 8}, {&RandomUser::EditComponents, 3},
    {&RandomUser::MakeReport, 2},
};

// The same choice_ feeds answerer_, so the seed picks both the actions and the box answers.
RandomUser::RandomUser(QWidget& workbench, const DemoDataSet& set, uint32_t seed, const fs::path& reportFolder)
    : workbench_(workbench),
      set_(set),
      reportFolder_(reportFolder),
      choice_(seed),
      answerer_(choice_),
      fresh_(set.documentsFolder, set.databasePath) {}

// Runs one action and then the checks, returning a non-empty text for the first thing found wrong.
std::string RandomUser::Step() {
    if (!LookAtTheWorkbench()) return "the workbench cannot be made the active window";
    // These two fields belong to a single step: the action may set them, and the check reads only
    // what this step set.
    model_.toggledPoint.reset();
    model_.problem.clear();
    uint32_t total = 0;
    for (const WeightedAction& entry : kActions) total += entry.weight;
    std::optional<std::string> done;
    while (!done) {
        // Walks the table subtracting weights until the draw falls inside one entry. For a draw of
        // 30: 30−8=22, 22−4=18, 18−1=17, 17−16=1, and 1 is below TogglePoint's weight of 8, so
        // TogglePoint is chosen.
        uint32_t draw = choice_.Below(total);
        auto entry = kActions.begin();
        for (; draw >= entry->weight; ++entry) draw -= entry->weight;
        // nullopt means the action found nothing to act on, and the loop draws again. AddAssays,
        // DeleteAll, EditComponents and MakeReport always return a description, so the loop ends
        // once one of them is drawn.
        done = (this->*entry->action)();
    }
    // Answers the action did not take itself are appended here, so every box shown during the step
    // appears in the log.
    actions_.push_back(WithAnswers(*done));
    // A window still waiting ends the step before the workbench is read, because reading and
    // checking behind a modal window would judge a half-finished state.
    if (std::string waiting = WaitingWindow(); !waiting.empty()) return waiting;
    LookAtTheWorkbench();
    // Must come before the read, because focus may have moved during the action and the check
    // reads pendingEdits.
    ForgetLeftEdits();
    const ShownWorkbench shown = ReadShownWorkbench(workbench_);
    const InvariantCheck check = CheckWorkbench(shown, model_, set_, fresh_);
    if (check.numbersCompared) ++numbersCompared_;
    // Runs after the check, so the check compares against the constants seen up to the previous
    // step.
    SeeConstants(shown);
    return check.broken;
}

// Pending events are processed first, so boxes that just closed are gone before activation is
// tried.
bool RandomUser::LookAtTheWorkbench() {
    QApplication::processEvents();
    if (!workbench_.isActiveWindow()) QApplication::setActiveWindow(&workbench_);
    return workbench_.isActiveWindow();
}

std::string RandomUser::Shown() const { return ShownText(ReadShownWorkbench(workbench_)); }

std::string RandomUser::WithAnswers(const std::string& description) {
    return Described(description, answerer_.TakeAnswers());
}

// Checked in this order: boxes the watch caught, then any active modal window, then any message
// box still visible.
std::string RandomUser::WaitingWindow() const {
    if (!unexpected_.seen.empty()) return "a window waited for nobody: " + unexpected_.seen;
    if (QWidget* modal = QApplication::activeModalWidget())
        return "a window still waits after the action: " + modal->windowTitle().toStdString();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
            return "a message box is left open: " + static_cast<QMessageBox*>(widget)->text().toStdString();
    return {};
}

// A label stays pending only while its edit exists and holds the workbench's focus. Once focus has
// left it, the typed text no longer counts as unfinished.
void RandomUser::ForgetLeftEdits() {
    std::erase_if(model_.pendingEdits, [this](const std::string& label) {
        const QLineEdit* edit = ControlNear<QLineEdit>(workbench_, QString::fromStdString(label), false);
        return edit == nullptr || workbench_.focusWidget() != edit;
    });
}

std::optional<std::string> RandomUser::AddAssays() {
    std::string description = "add: no chooser came";
    std::vector<int32_t> chosen;
    ClickAndAct(Button(workbench_, "Добавить хроматограммы"), [this, &description, &chosen] {
        auto* chooser = qobject_cast<AssayChooserDialog*>(QApplication::activeModalWidget());
        if (chooser == nullptr) return false;
        QTableWidget& table = *chooser->Table();
        // Below(4) lets the user click no rows at all, in which case OK adds nothing.
        std::vector<int> rows = DistinctRows(choice_, table.rowCount(), choice_.Below(4));
        for (int row : rows) {
            const QRect cell = table.visualRect(table.model()->index(row, 0));
            // Control-click, so each row extends the selection instead of replacing it.
            QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        }
        const bool cancel = choice_.Chance(10);
        std::sort(rows.begin(), rows.end());  // the host hands the ids over from top to bottom
        description = "add rows " + RowsText(rows) + " of the chooser" + (cancel ? ", then Cancel" : "");
        // The ids are read while the table still exists, before the dialog button below closes the
        // chooser.
        for (int row : rows) chosen.push_back(table.item(row, 0)->text().toInt());
        auto* buttons = chooser->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok), Qt::LeftButton);
        if (cancel) chosen.clear();
        return true;
    });
    // Only ids the model does not list yet are appended, so a re-added assay keeps its earlier
    // place in the list.
    for (int32_t id : chosen)
        if (std::find(model_.listed.begin(), model_.listed.end(), id) == model_.listed.end())
            model_.listed.push_back(id);
    return description;
}

std::optional<std::string> RandomUser::DeleteSome() {
    QTreeWidget& list = *AssaysList(workbench_);
    if (list.topLevelItemCount() == 0) return std::nullopt;
    // One or two draws; two equal draws delete a single row.
    const std::vector<int> rows = DistinctRows(choice_, list.topLevelItemCount(), 1 + choice_.Below(2));
    std::vector<int32_t> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first click replaces the selection and later ones extend it with Control.
        ClickCell(list, rows[i], 2, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // Assumes model_.listed is in the list's row order; at() throws if the model lists fewer
        // assays than the list shows.
        ids.push_back(model_.listed.at(static_cast<size_t>(rows[i])));
    }
    QTest::mouseClick(&Button(workbench_, "Удалить хроматограмму"), Qt::LeftButton);
    Forget(ids);
    return "delete rows " + RowsText(rows);
}

std::optional<std::string> RandomUser::DeleteAll() {
    QTest::mouseClick(&Button(workbench_, "Удалить все хроматограммы"), Qt::LeftButton);
    const std::vector<BoxAnswerer::Answer> answers = answerer_.TakeAnswers();
    const BoxAnswerer::Answer* question = Asked(answers, kDeleteAllQuestion);
    // The question must appear exactly when the model lists assays. Asked for an empty list, or
    // not asked for a full one, is recorded as a problem instead of changing the model.
    if (model_.listed.empty() == (question != nullptr))
        model_.problem = question ? "deleting all of an empty list asked" : "deleting all assays asked nothing";
    else if (question != nullptr && question->accepted)
        Forget(std::vector<int32_t>(model_.listed));
    return Described("delete all", answers);
}

// Called before typing into K or Alpha. A countdown of zero starts a new typing spell with no
// owners. The owner is the assay of the selected results row, or else the chosen sample; with
// neither, any row's constants may change.
void RandomUser::ConstantsTypedFor() {
    if (model_.typingConstants == 0) {
        model_.constantsOwners.clear();
        model_.anyConstants = false;
    }
    // SeeConstants counts this down only after no K or Alpha edit is pending. Typing K and
    // pressing Enter goes 3→2 in the same step and reaches zero two steps later.
    model_.typingConstants = 3;
    std::optional<int32_t> owner = model_.chosenSample;
    for (const ShownRow& row : ReadShownWorkbench(workbench_).results)
        if (const DemoAssay* assay = AssayShownAs(set_, row.cells.at(0)); assay != nullptr && row.selected)
            owner = assay->id;
    // What may change now may do so while its row is not shown.
    if (owner) {
        model_.constantsOwners.insert(*owner);
        model_.constantsSeen.erase(*owner);
    } else {
        model_.anyConstants = true;
        model_.constantsSeen.clear();
    }
}

void RandomUser::SeeConstants(const ShownWorkbench& shown) {
    // A row typed for that is not shown now may still change unseen: its last look is no longer its own.
    if (model_.typingConstants > 0) {
        // While the countdown runs, rows that may change drop their last look, so the check cannot
        // hold them to a stale value.
        if (model_.anyConstants)
            model_.constantsSeen.clear();
        else
            for (int32_t owner : model_.constantsOwners) model_.constantsSeen.erase(owner);
    }
    // Every row shown now refreshes its last look, including rows just cleared above.
    for (const ShownRow& row : shown.results)
        if (const DemoAssay* assay = AssayShownAs(set_, row.cells.at(0)))
            model_.constantsSeen[assay->id] = {row.cells.at(static_cast<size_t>(SampleColumn::K)),
                                               row.cells.at(static_cast<size_t>(SampleColumn::Alpha))};
    const bool typing = model_.pendingEdits.contains("K") || model_.pendingEdits.contains("Alpha");
    if (!typing && model_.typingConstants > 0) --model_.typingConstants;
}

// Removes the ids from every part of the model that names assays, and also the chosen sample when
// it is one of them.
void RandomUser::Forget(const std::vector<int32_t>& ids) {
    for (int32_t id : ids) {
        model_.constantsSeen.erase(id);
        std::erase(model_.listed, id);
        model_.included.erase(id);
        if (model_.chosenSample == id) model_.chosenSample.reset();
    }
}

// Half the time the box is clicked; otherwise the row is selected by a click in column 1 and
// toggled with the space key.
std::string RandomUser::Toggle(QTreeWidget& list, int row) {
    if (choice_.Chance(50)) {
        ClickCheckBox(list, row);
        return "click the box of row " + std::to_string(row + 1);
    }
    ClickCell(list, row, 1);
    QTest::keyClick(&list, Qt::Key_Space);
    return "space on row " + std::to_string(row + 1);
}

std::optional<std::string> RandomUser::ToggleAssay() {
    QTreeWidget& list = *AssaysList(workbench_);
    if (list.topLevelItemCount() == 0) return std::nullopt;
    const int row = static_cast<int>(choice_.Below(static_cast<uint32_t>(list.topLevelItemCount())));
    const int32_t id = model_.listed.at(static_cast<size_t>(row));
    // The expected outcome follows the model, not the box's current look: an assay the model does
    // not include is being ticked.
    const bool ticked = model_.included.count(id) == 0;
    const std::string description = "assays list: " + Toggle(list, row);
    const std::vector<BoxAnswerer::Answer> answers = answerer_.TakeAnswers();
    Included(id, ticked, answers);
    return Described(description, answers);
}

// Unticking simply removes the id. Ticking adds it when every included assay shares its method;
// otherwise the other-method question must have been asked. Accepting it leaves only this assay
// included, and declining changes nothing.
void RandomUser::Included(int32_t id, bool ticked, const std::vector<BoxAnswerer::Answer>& answers) {
    if (!ticked) {
        model_.included.erase(id);
        return;
    }
    // Dereferences the found assay without a check, so every id passed in must belong to
    // set_.assays.
    const auto methodOf = [this](int32_t assay) {
        return std::find_if(set_.assays.begin(), set_.assays.end(),
                            [assay](const DemoAssay& a) { return a.id == assay; })
            ->method;
    };
    // any_of over an empty set is false, so the first included assay is never expected to ask.
    const bool otherMethod = std::any_of(model_.included.begin(), model_.included.end(),
                                         [&](int32_t other) { return methodOf(other) != methodOf(id); });
    if (!otherMethod) {
        model_.included.insert(id);
        return;
    }
    const BoxAnswerer::Answer* question = Asked(answers, kOtherMethodQuestion);
    if (question == nullptr) {
        model_.problem = "ticking an assay of another method asked nothing";
        return;
    }
    if (question->accepted) model_.included = {id};
}

std::optional<std::string> RandomUser::TogglePoint() {
    QTreeWidget* list = ListHeaded(workbench_, "№ / Компонент");
    if (list == nullptr || list->topLevelItemCount() == 0) return std::nullopt;
    const int row = static_cast<int>(choice_.Below(static_cast<uint32_t>(list->topLevelItemCount())));
    const bool checked = list->topLevelItem(row)->checkState(0) == Qt::Checked;
    // Records the row and the state its box should end in, for this step's check.
    model_.toggledPoint = std::make_pair(row, !checked);
    return "points list: " + Toggle(*list, row);
}

std::optional<std::string> RandomUser::ChooseIn(const char* comboLabel) {
    QComboBox* combo = WorkbenchCombo(workbench_, comboLabel);
    if (combo == nullptr || !combo->isEnabled() || combo->count() == 0) return std::nullopt;
    const int index = static_cast<int>(choice_.Below(static_cast<uint32_t>(combo->count())));
    ChooseByKeys(*combo, index);
    return std::string(comboLabel) + " " + combo->itemText(index).toStdString() + " by the arrow keys";
}

std::string RandomUser::TextFor(const std::string& label) {
    // When Chance(45) holds, half the time a fixed odd entry is chosen and otherwise up to six
    // random keys, possibly none. Otherwise a realistic value is chosen by the label's start.
    if (choice_.Chance(45)) {
        if (choice_.Chance(50)) return choice_.Pick(kOddEntries);
        std::string keys;
        const uint32_t length = choice_.Below(7);
        const QString all = QString::fromStdString(kKeys);
        for (uint32_t i = 0; i < length; ++i)
            keys += QString(all[static_cast<int>(choice_.Below(static_cast<uint32_t>(all.size())))]).toStdString();
        return keys;
    }
    if (label.starts_with("K")) return choice_.Pick(kRealisticK);
    if (label.starts_with("Alpha")) return choice_.Pick(kRealisticAlpha);
    return choice_.Pick(kRealisticMasses);
}

std::optional<std::string> RandomUser::TypeIntoAnEdit() {
    std::vector<std::string> usable;
    // Only edits that exist and are enabled can be chosen.
    for (const char* label : kTypedEditLabels) {
        const QLineEdit* edit = ControlNear<QLineEdit>(workbench_, label, false);
        if (edit != nullptr && edit->isEnabled()) usable.push_back(label);
    }
    const std::string label = choice_.Pick(usable);
    QLineEdit& edit = *ControlNear<QLineEdit>(workbench_, QString::fromStdString(label), false);
    const std::string text = TextFor(label);
    // Runs before the click into the edit, so the owner is read from the selection as it stands
    // before typing.
    if (label == "K" || label == "Alpha") ConstantsTypedFor();
    QTest::mouseClick(&edit, Qt::LeftButton);
    std::string description = "type '" + text + "' into " + label;
    const uint32_t how = choice_.Below(100);
    // how below 60 selects all and types over. From 60 to 84 the text is appended at the end. From
    // 85 to 99 one to three characters are erased first; for example, 90 erases 1+Below(3).
    if (how < 60) {
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        description += " over its text";
    } else {
        QTest::keyClick(&edit, Qt::Key_End);
        const uint32_t erased = how < 85 ? 0 : 1 + choice_.Below(3);
        for (uint32_t i = 0; i < erased; ++i) QTest::keyClick(&edit, Qt::Key_Backspace);
        description += " after " + std::to_string(erased) + " backspaces at its end";
    }
    TypeKeys(edit, QString::fromStdString(text));
    // The edit stays pending until Enter here, or until ForgetLeftEdits sees that focus has left
    // it.
    model_.pendingEdits.insert(label);
    LookAtTheWorkbench();  // a box may have taken the activation while the keys were typed
    const uint32_t end = choice_.Below(100);
    // end below 40 presses Enter and clears the pending label. From 40 to 59 it presses Tab and
    // leaves the label for ForgetLeftEdits. Otherwise focus stays in the edit.
    if (end < 40) {
        QTest::keyClick(&edit, Qt::Key_Return);
        model_.pendingEdits.erase(label);
        return description + ", Enter";
    }
    if (end < 60) {
        QTest::keyClick(&edit, Qt::Key_Tab);
        return description + ", Tab";
    }
    return description;
}

std::optional<std::string> RandomUser::LeaveTheEdit() {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit == nullptr || edit->window() != &workbench_) return std::nullopt;
    switch (choice_.Below(3)) {
    case 0: QTest::keyClick(edit, Qt::Key_Tab); return std::string("leave the edit with Tab");
    case 1:
        QTest::keyClick(edit, Qt::Key_Return);
        // Only Enter clears the pending label here; Tab and the click leave it to ForgetLeftEdits.
        std::erase_if(model_.pendingEdits, [&](const std::string& label) {
            return ControlNear<QLineEdit>(workbench_, QString::fromStdString(label), false) == edit;
        });
        return std::string("leave the edit with Enter");
    default: {
        QTreeWidget& list = *AssaysList(workbench_);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          QPoint(list.viewport()->width() - 2, list.viewport()->height() - 2));
        return std::string("leave the edit with a click into the assays list's empty corner");
    }
    }
}

std::optional<std::string> RandomUser::ChooseResultsRow() {
    // Clicking the list would leave the edit first, and the pass that runs then may refill the list
    // under the mouse: the user finishes typing before choosing a row.
    if (!model_.pendingEdits.empty()) return LeaveTheEdit();
    QTreeWidget* list = ListHeaded(workbench_, "Имя файла");
    if (list == nullptr || list->topLevelItemCount() == 0) return std::nullopt;
    const int row = static_cast<int>(choice_.Below(static_cast<uint32_t>(list->topLevelItemCount())));
    const DemoAssay* assay = AssayShownAs(set_, list->topLevelItem(row)->text(0).toStdString());
    // A click on the row already shown chooses nothing: it may be shown only as the last included one.
    const bool shownBefore = list->topLevelItem(row)->isSelected();
    ClickCell(*list, row, 1);
    // The model changes only for a row not selected before the click and read back as a demo
    // assay.
    if (assay != nullptr && !shownBefore) model_.chosenSample = assay->id;
    return "choose results row " + std::to_string(row + 1) + (shownBefore ? ", shown already" : "");
}

std::optional<std::string> RandomUser::EditComponents() {
    std::string description = "components: the dialog did not come";
    ClickAndAct(Button(workbench_, "Таблица компонентов"), [this, &description] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->windowTitle() != "Компоненты") return false;
        description = "components: " + WorkComponents(*dialog);
        return true;
    });
    return description;
}

std::string RandomUser::WorkComponents(QWidget& dialog) {
    QApplication::setActiveWindow(&dialog);  // as a window system activates a dialog it shows
    QTreeWidget& grid = *dialog.findChild<QTreeWidget*>();
    std::string done;
    // Makes between none and three edits before trying to close the dialog.
    for (uint32_t edits = choice_.Below(4); edits > 0; --edits) done += EditComponentCell(grid) + "; ";
    for (int attempt = 0; attempt < kClosingAttempts && dialog.isVisible(); ++attempt) {
        const uint32_t how = choice_.Below(3);
        if (how == 0) QTest::mouseClick(ButtonWithText(dialog, "Сохранить"), Qt::LeftButton);
        if (how == 1) QTest::mouseClick(ButtonWithText(dialog, "Отмена"), Qt::LeftButton);
        if (how == 2) QTest::keyClick(&dialog, Qt::Key_Escape);
        // The index how picks both the action above and its name here, so Save, Cancel and Escape
        // stay matched.
        done += WithAnswers(std::vector<const char*>{"Save", "Cancel", "Escape"}[how]) + "; ";
    }
    // Hidden by force so the run can go on, with the failure kept in model_.problem.
    if (dialog.isVisible()) {
        model_.problem = "the components dialog did not close";
        dialog.hide();
    }
    return done;
}

std::string RandomUser::EditComponentCell(QTreeWidget& grid) {
    const uint32_t what = choice_.Below(4);
    if (what == 0) {
        QTest::mouseClick(ButtonWithText(*grid.window(), "Добавить компонент"), Qt::LeftButton);
        return "add a component";
    }
    // The standards' keys and molar masses stay usable: what a missing standard does to the points
    // is checked by the module's own tests, and the checks here count the standards of the demo runs.
    std::vector<int> rows;
    for (int row = 0; row < grid.topLevelItemCount(); ++row) {
        // A row counts as a standard by the "PS-" prefix of column 1. Deletion picks only
        // non-standard rows, while edits of columns 2 and 3 pick only standard rows.
        const bool standard = grid.topLevelItem(row)->text(1).startsWith("PS-");
        if (standard == (what != 1)) rows.push_back(row);
    }
    if (rows.empty()) return "nothing to edit";
    const int row = choice_.Pick(rows);
    if (what == 1) {
        ClickCell(grid, row, 1);
        QTest::mouseClick(ButtonWithText(*grid.window(), "Удалить компонент(ы)"), Qt::LeftButton);
        return "delete component row " + std::to_string(row + 1);
    }
    const int column = what == 2 ? 2 : 3;
    const std::string text = column == 2 ? choice_.Pick(std::vector<std::string>{"Полистирол", "PS std", "ПС;1", ""})
                                         : std::to_string(1000 + choice_.Below(2000000)) + ".5";
    ClickCell(grid, row, column);
    // The first click selects the cell and the double-click opens its editor.
    DoubleClickCell(grid, row, column);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focused edit must sit in the grid's viewport; otherwise the focus is elsewhere and
    // nothing is typed.
    if (editor == nullptr || editor->parentWidget() != grid.viewport())
        return "no editor over row " + std::to_string(row + 1);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(*editor, QString::fromStdString(text));
    const bool keep = choice_.Chance(80);
    QTest::keyClick(editor, keep ? Qt::Key_Return : Qt::Key_Escape);
    QApplication::processEvents();  // the closed editor goes, as it does before the user's next click
    return "type '" + text + "' into row " + std::to_string(row + 1) + " column " + std::to_string(column) +
           (keep ? ", Enter" : ", Escape");
}

std::optional<std::string> RandomUser::MakeReport() {
    QTest::mouseClick(&Button(workbench_, "Отчет"), Qt::LeftButton);
    bool page = false;
    // Any non-empty HTML file in the folder counts as the report's page.
    for (const fs::directory_entry& entry : fs::directory_iterator(reportFolder_))
        page = page || (entry.path().extension() == ".html" && entry.file_size() > 0);
    std::string description = WithAnswers("make the report");
    // A report that wrote no page must at least have shown a box.
    if (!page && description.find("[box") == std::string::npos)
        model_.problem = "the report wrote no page and told nothing";
    // Emptying the folder makes the next MakeReport see only its own page.
    for (const fs::directory_entry& entry : fs::directory_iterator(reportFolder_)) fs::remove_all(entry.path());
    return description;
}
