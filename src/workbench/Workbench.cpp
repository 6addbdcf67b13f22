// The workbench's operations: each changes the state, runs the pass it needs and rebuilds the view.
#include "workbench/Workbench.h"

#include "chart/CalibrationChart.h"
#include "data/DataBase.h"
#include "gpc/BroadStandardChoice.h"
#include "texts/CoefficientTexts.h"
#include "texts/SampleRowTexts.h"
#include "workbench/AssayLoading.h"
#include "workbench/CalibrationKeeping.h"
#include "workbench/CalibrationPoints.h"
#include "workbench/ChannelList.h"
#include "workbench/TypedNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

namespace {

// A negative index is refused before the cast to size_t, so -1, the value for no selection, gives
// false instead of wrapping round to a huge index.
bool InRange(int32_t index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// The averages belong to the last included assay; when it could not be calculated, what the run
// left in the results is another assay's and must not be shown as this one's.
bool LastAssayCalculated(const CalculationStatus& status) {
    // An empty outcome list, as when no assay is included, gives false, so no results row is
    // chosen by default.
    return !status.assays.empty() && status.assays.back() == AssayOutcome::Calculated;
}

}  // namespace

// K's descriptor: a K that settles at 0 is written back as 1 (zeroMeansOne), and a K above the
// limit is refused with KTooLarge.
const Workbench::ConstantEdit Workbench::kKEdit{&WorkbenchState::K,    &MarkHouwink::K,      &WorkbenchView::kText,
                                                &Workbench::settledK_, MessageId::KTooLarge, true};
// Alpha's descriptor differs from K's only in its message and in zeroMeansOne being false, so an
// Alpha settled at 0 stays 0.
const Workbench::ConstantEdit Workbench::kAlphaEdit{&WorkbenchState::Alpha,    &MarkHouwink::Alpha,
                                                    &WorkbenchView::alphaText, &Workbench::settledAlpha_,
                                                    MessageId::AlphaTooLarge,  false};
// The standards' K and Alpha run a pass at each number typed and are refused above the limit, like
// the sample's constants.
const Workbench::StandardEdit Workbench::kStandardKEdit{&CalibrationStandards::K, &WorkbenchView::standardKText,
                                                        &Workbench::settledStandardK_, MessageId::KTooLarge, true};
const Workbench::StandardEdit Workbench::kStandardAlphaEdit{
    &CalibrationStandards::Alpha, &WorkbenchView::standardAlphaText, &Workbench::settledStandardAlpha_,
    MessageId::AlphaTooLarge, true};
// Mn and Mw have no upper limit (tooLarge empty) and are taken only when the edit is left
// (passWhileTyping false).
const Workbench::StandardEdit Workbench::kBroadMnEdit{&CalibrationStandards::broadMn, &WorkbenchView::broadMnText,
                                                      &Workbench::settledBroadMn_, std::nullopt, false};
const Workbench::StandardEdit Workbench::kBroadMwEdit{&CalibrationStandards::broadMw, &WorkbenchView::broadMwText,
                                                      &Workbench::settledBroadMw_, std::nullopt, false};

// SetConstant writes the state's K and Alpha into the edits' texts and settled values. ShowPass
// with a default-constructed result then fills the view without running a calculation, so View()
// can be read before Start.
Workbench::Workbench(const ModuleEnvironment& environment, MessageSink& messages, Distributions distributions)
    : environment_(environment), messages_(messages), distributions_(distributions) {
    SetConstant(kKEdit, state_.K);
    SetConstant(kAlphaEdit, state_.Alpha);
    ShowPass({});
}

// The order matters: the edits are filled first, chosenChannel_ is seeded from the stored index
// before the channels are rebuilt so that the stored channel comes back when it is still offered,
// and the point flags are replaced before the single pass at the end.
void Workbench::Start(const std::vector<int32_t>& storedFlags) {
    SetConstant(kKEdit, state_.K == 0.0 ? 1.0 : state_.K);
    SetConstant(kAlphaEdit, state_.Alpha);
    for (const StandardEdit* edit : {&kStandardKEdit, &kStandardAlphaEdit, &kBroadMnEdit, &kBroadMwEdit})
        SetStandard(*edit, state_.Standards.*edit->value);
    chosenChannel_ = state_.ChannelIndex;
    ForgetUnlistedConstants();
    RebuildChannelsKeepingChoice(-1);
    // Start begins with every point used; the stored flags given to the pass below decide which
    // are left out.
    state_.UnusedPoints.clear();
    state_.GivenFlags = GivenPointFlags{storedFlags, true};
    Pass();
}

// While batching_ is set, Pass and Refit only record what they were asked for in heldPass_; once
// operations have run, at most one real pass follows.
bool Workbench::Batch(const std::function<bool()>& operations) {
    batching_ = true;
    const bool done = operations();
    batching_ = false;
    // The held pass is taken and cleared even when operations returned false, so a failed batch
    // cannot pass its request on to a later batch.
    const std::optional<MissingStandardAverages> held = std::exchange(heldPass_, std::nullopt);
    if (done && held) Pass(*held);
    return done;
}

// listed counts the ids that ended up in the list, including ones that were already there. An SQL
// exception ends the loop and is shown, and ids handled before it still count.
bool Workbench::AddAssays(const std::vector<int32_t>& ids) {
    int listed = 0;
    try {
        DataBase::Handle db(environment_.DatabaseLocation());
        Status loadError;
        for (int32_t id : ids) {
            const AssayLoad load = LoadAssay(db, id, state_.Assays);
            if (load.index >= 0) ++listed;
            // A later failure overwrites an earlier one, so only the last failing load's message
            // is shown, and only once after the loop.
            if (!load.status) loadError = load.status;
        }
        if (!loadError)
            messages_.Show(loadError.message, std::nullopt, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
    } catch (const DataBase::SqlException& e) {
        messages_.Show(Message{MessageId::DatabaseError, e.what()}, {}, MessageSink::Buttons::Ok,
                       MessageSink::Icon::Error);
    }
    // When nothing is listed, the channels are not rebuilt and no pass runs.
    if (listed == 0) return false;
    AssaySetChanged(-1);
    return true;
}

// Assays are matched by id, not by row. Their unused-point keys and their own constants are
// dropped with them before the channels are rebuilt and the pass runs.
void Workbench::DeleteAssays(const std::vector<int32_t>& ids) {
    std::erase_if(state_.Assays,
                  [&ids](const Assay& assay) { return std::find(ids.begin(), ids.end(), assay.id) != ids.end(); });
    // Listed again later, an assay's points start used, as new ones do.
    std::erase_if(state_.UnusedPoints,
                  [&ids](const PointKey& key) { return std::find(ids.begin(), ids.end(), key.assayId) != ids.end(); });
    ForgetUnlistedConstants();
    AssaySetChanged(-1);
}

// With an empty list no question is asked; the state is still cleared, a pass still runs and true
// is returned.
bool Workbench::DeleteAllAssays() {
    // A list gathered run by run is not to be lost to one slip of the mouse.
    if (!state_.Assays.empty() &&
        messages_.Show(MessageId::DeleteAllAssaysQuestion, MessageId::DeleteAllAssaysCaption,
                       MessageSink::Buttons::YesNo, MessageSink::Icon::Question) != MessageSink::Answer::Yes)
        return false;
    state_.Assays.clear();
    state_.UnusedPoints.clear();
    state_.OwnConstants.clear();
    AssaySetChanged(-1);
    return true;
}

// A row out of range is ignored. Including an assay that has no channels shows the message, adding
// the reader's message as the reason when its status failed. The box is then reset to 0 and the
// method returns without a pass.
void Workbench::SetIncluded(int32_t row, bool included) {
    if (!InRange(row, state_.Assays.size())) return;
    Assay& assay = state_.Assays[row];
    if (included && assay.channels.empty()) {
        // The user is told why the file gave nothing, when its reader said so.
        Message shown{MessageId::AssayWithoutInformation};
        if (!assay.fileStatus) shown.reason.push_back(assay.fileStatus.message);
        messages_.Show(shown);
        assay.included = 0;
        return;
    }
    assay.included = included ? 1 : 0;
    AssaySetChanged(row);
}

// row indexes the points rows of the last pass, and each row names its entry in
// calibration_.calPoints, so the two must come from the same pass. Refit runs instead of a full
// pass.
void Workbench::SetPointUsed(int32_t row, bool used) {
    // A saved calibration's points are as it was made.
    if (!InRange(row, view_.points.size()) || state_.SavedInUse) return;
    const CalibrationPoint& point = calibration_.calPoints[view_.points[row].point];
    // The key uses the assay's id and the channel, so a flag survives rows being reordered or
    // other assays being removed. The same peak in another channel is kept apart.
    const PointKey key{state_.Assays[point.assayIndex].id, state_.ChannelIndex, point.item};
    if (used)
        state_.UnusedPoints.erase(key);
    else
        state_.UnusedPoints.insert(key);
    Refit();
}

void Workbench::UsePoints(const std::vector<int32_t>& flags) {
    state_.GivenFlags = GivenPointFlags{flags, false};
    Pass();
}

// A type change passes Told, so the pass reports missing standard averages. A dependence or
// channel change passes Untold.
bool Workbench::ChooseType(int32_t index) {
    const std::optional<CalibrationType> type = CalibrationTypeAt(index);
    if (!type || state_.SavedInUse) return false;
    state_.Type = *type;
    Pass(MissingStandardAverages::Told);
    return true;
}

bool Workbench::ChooseDependence(int32_t index) {
    const std::optional<Dependence> formula = DependenceAt(index);
    if (!formula || state_.SavedInUse) return false;
    state_.Formula = *formula;
    Pass();
    return true;
}

// chosenChannel_ keeps this index so that RebuildChannelsKeepingChoice can bring it back after a
// rebuild that offered fewer channels.
bool Workbench::ChooseChannel(int32_t index) {
    if (!InRange(index, view_.channels.size())) return false;
    state_.ChannelIndex = index;
    chosenChannel_ = index;
    Pass();
    return true;
}

// CalibrationToSave gives nothing when the last pass left no calibration. A failed write shows its
// message, and the result is the write's ok flag.
bool Workbench::SaveCalibration(const std::string& path, const std::string& name) {
    const std::optional<SavedCalibration> saved = CalibrationToSave(calibration_, state_, name);
    if (!saved) {
        messages_.Show(MessageId::NoCalibrationToSave);
        return false;
    }
    const Status written = WriteSavedCalibration(path, *saved);
    if (!written) messages_.Show(written.message);
    return written.ok;
}

// When OwnerMethodOf names another method, any answer other than Yes returns false with the state
// unchanged. Only an accepted calibration is taken and passed.
bool Workbench::LoadCalibration(const std::string& path) {
    SavedCalibrationResult read = ReadSavedCalibration(path);
    if (!read.status) {
        messages_.Show(read.status.message);
        return false;
    }
    if (const std::optional<std::string> other = OtherMethodOf(read.calibration, state_);
        other && messages_.Show({MessageId::CalibrationOtherMethodQuestion, *other}, MessageId::OtherMethodCaption,
                                MessageSink::Buttons::YesNo, MessageSink::Icon::Question) != MessageSink::Answer::Yes)
        return false;
    TakeSavedCalibration(std::move(read.calibration), path);
    Pass();
    return true;
}

// Choosing the marker already in use runs no pass.
void Workbench::ChooseFlowMarker(const std::string& component) {
    if (component == state_.FlowMarker) return;
    state_.FlowMarker = component;
    Pass();
}

// The table is fitted with the dependence now chosen. The empty path marks a calibration that has
// no file behind it.
bool Workbench::EnterCalibrationTable(const std::vector<TablePoint>& rows, const std::string& name) {
    CalibrationTableResult table = FitCalibrationTable(state_.Formula, rows);
    if (!table.status) {
        messages_.Show(table.status.message);
        return false;
    }
    TakeSavedCalibration(EnteredCalibration(std::move(table.calibration), state_, name), std::string());
    Pass();
    return true;
}

// The path and the label are cleared along with the saved calibration, and the pass reports
// missing standard averages (Told).
void Workbench::UseStandards() {
    state_.SavedInUse.reset();
    state_.SavedInUsePath.clear();
    ShowSavedCalibration();
    Pass(MissingStandardAverages::Told);
}

// No pass runs here; Start's own pass follows. A read failure is shown and returns with SavedInUse
// left as it was.
void Workbench::RestoreCalibration(const std::string& path) {
    SavedCalibrationResult read = ReadSavedCalibration(path);
    if (!read.status) {
        messages_.Show(read.status.message);
        return;
    }
    TakeSavedCalibration(std::move(read.calibration), path);
}

// The type and dependence are copied out of saved before it is moved into the state; after the
// move its fit could no longer be read.
void Workbench::TakeSavedCalibration(SavedCalibration saved, const std::string& path) {
    state_.Type = saved.fit.type;
    state_.Formula = saved.fit.formula;
    state_.SavedInUse = std::move(saved);
    state_.SavedInUsePath = path;
    ShowSavedCalibration();
}

// The label takes made up to its first space: made "A B" gives "name, A". A made without a space
// is kept whole, because find returns npos and substr then takes everything.
void Workbench::ShowSavedCalibration() {
    const std::optional<SavedCalibration>& saved = state_.SavedInUse;
    view_.savedCalibrationInUse = saved.has_value();
    // The date alone beside the type; its time is in the label's tool tip with the file.
    view_.savedCalibrationText =
        saved ? saved->name + ", " + saved->made.substr(0, saved->made.find(' ')) : std::string();
    view_.savedCalibrationMade = saved ? saved->made : std::string();
    view_.savedCalibrationPath = state_.SavedInUsePath;
}

// Only an assay that BroadStandardCandidates offers is accepted. The pass's SettleBroadStandard
// turns the stored choice into the standard.
bool Workbench::ChooseBroadStandard(int32_t assayId) {
    const std::vector<size_t> listed = BroadStandardCandidates(state_.Assays);
    if (std::none_of(listed.begin(), listed.end(), [&](size_t i) { return state_.Assays[i].id == assayId; }))
        return false;
    state_.BroadStandardChoice = assayId;
    Pass();
    return true;
}

// Each public Type/Finish pair only picks the descriptor; all behaviour lives in the shared
// helpers.
bool Workbench::TypeK(const std::string& text) { return TypeConstant(kKEdit, text); }
bool Workbench::TypeAlpha(const std::string& text) { return TypeConstant(kAlphaEdit, text); }
void Workbench::FinishK() { FinishConstant(kKEdit); }
void Workbench::FinishAlpha() { FinishConstant(kAlphaEdit); }
bool Workbench::TypeStandardK(const std::string& text) { return TypeStandard(kStandardKEdit, text); }
bool Workbench::TypeStandardAlpha(const std::string& text) { return TypeStandard(kStandardAlphaEdit, text); }
void Workbench::FinishStandardK() { FinishStandard(kStandardKEdit); }
void Workbench::FinishStandardAlpha() { FinishStandard(kStandardAlphaEdit); }
bool Workbench::TypeBroadMn(const std::string& text) { return TypeStandard(kBroadMnEdit, text); }
bool Workbench::TypeBroadMw(const std::string& text) { return TypeStandard(kBroadMwEdit, text); }
void Workbench::FinishBroadMn() { FinishStandard(kBroadMnEdit); }
void Workbench::FinishBroadMw() { FinishStandard(kBroadMwEdit); }

void Workbench::Recalculate() { Pass(); }

// holdingOwner_ is cleared even for a row out of range. The row becomes an assay id, so the choice
// follows that assay through later passes that reorder the rows.
void Workbench::SelectSample(int32_t row) {
    // Choosing another sample ends the typing for the last one.
    holdingOwner_ = false;
    if (row == -1) {
        chosenSampleId_.reset();
    } else {
        if (!InRange(row, view_.samples.size())) return;
        chosenSampleId_ = state_.Assays[view_.samples[row].assayIndex].id;
    }
    ShowSelectedSample();
}

bool Workbench::ChooseSample(int32_t assayId) {
    if (!Listed(assayId)) return false;
    holdingOwner_ = false;
    chosenSampleId_ = assayId;
    ShowSelectedSample();
    return true;
}

// Entries are indexed as calibration_.assayResults is ordered.
void Workbench::CompleteDistributions() {
    for (size_t entry = 0; entry < calibration_.assayResults.size(); ++entry) calibration_.CompleteDistribution(entry);
}

// Every: the indexes of all listed assays (three assays give {0,1,2}). Shown: the chosen sample's
// index while it is listed, else the last included one. Included flags 1,1,0 give {1}, and none
// included gives {}.
std::vector<int32_t> Workbench::DistributedAssays() const {
    if (distributions_ == Distributions::Every) {
        std::vector<int32_t> every(state_.Assays.size());
        std::iota(every.begin(), every.end(), 0);
        return every;
    }
    // Only the one a pass will likely show, the chosen sample's or else the last included assay's.
    // Showing another builds its own.
    for (size_t i = 0; chosenSampleId_ && i < state_.Assays.size(); ++i)
        if (state_.Assays[i].id == *chosenSampleId_) return {static_cast<int32_t>(i)};
    for (size_t i = state_.Assays.size(); i-- > 0;)
        if (state_.Assays[i].included != 0) return {static_cast<int32_t>(i)};
    return {};
}

// The owner is captured at the first key only, so passes that change the selected row while typing
// do not move the value to another assay. The text is stored as typed, whatever it reads as.
bool Workbench::TypeConstant(const ConstantEdit& edit, const std::string& text) {
    // The sample typed for stays the same until the edit is left, whichever row a pass on the way shows.
    if (!holdingOwner_) heldOwner_ = ConstantsOwner();
    holdingOwner_ = true;
    view_.*edit.text = text;
    const TypedNumber typed = ReadTypedNumber(text);
    // A text still being typed, such as "1." or "0", changes no state and runs no pass.
    if (typed.kind == TypedNumberKind::StillTyping) return true;
    if (typed.kind == TypedNumberKind::NotANumber) {
        messages_.Show(MessageId::EnterNumber, {}, MessageSink::Buttons::Ok, MessageSink::Icon::Warning);
        return false;
    }
    // A value equal to the limit is taken. One above it shows the message and restores the settled
    // value and text, and a pass still runs.
    const bool taken = typed.value <= kLargestConstant;
    if (taken) {
        TakeConstant(edit, typed.value);
    } else {
        messages_.Show(edit.tooLarge);
        SetConstant(edit, this->*edit.settled);
    }
    Pass();
    return taken;
}

// The value is settled while the owner is still held, so it goes to the assay typed for. Only then
// is the owner released and the new owner's constants shown.
void Workbench::FinishConstant(const ConstantEdit& edit) {
    SettleConstant(edit);
    holdingOwner_ = false;
    ShowOwnerConstants();
}

// "2x" was taken as 2 at its first key, so restoring the settled value changes the owner's
// constant and needs a pass; a NotANumber text that was never taken runs none.
void Workbench::SettleConstant(const ConstantEdit& edit) {
    const TypedNumber typed = ReadTypedNumber(view_.*edit.text);
    const double before = OwnerConstants().*edit.own;
    if (typed.kind == TypedNumberKind::NotANumber) {
        // Keys typed before the text stopped being a number may have been taken on the way ("2" of "2x").
        SetConstant(edit, this->*edit.settled);
        if (OwnerConstants().*edit.own != before) Pass();
        return;
    }
    double value = typed.value;
    if (value > kLargestConstant) {
        messages_.Show(edit.tooLarge);
        value = this->*edit.settled;
    }
    if (value == 0.0 && edit.zeroMeansOne) value = 1.0;
    // A text that already reads as the value stays as the user wrote it.
    if (typed.kind != TypedNumberKind::Number || value != typed.value) SetConstant(edit, value);
    this->*edit.settled = value;
    if (value != before) Pass();
}

void Workbench::SetConstant(const ConstantEdit& edit, double value) {
    TakeConstant(edit, value);
    view_.*edit.text = TypedValueText(value);
    this->*edit.settled = value;
}

// try_emplace seeds an entry only for assays that have none, and it does so before the last typed
// value changes. The others therefore keep the pair in use so far, and only the owner's entry is
// overwritten. An owner that is not listed leaves OwnConstants untouched.
void Workbench::TakeConstant(const ConstantEdit& edit, double value) {
    const std::optional<int32_t> owner = ConstantsOwner();
    if (owner && Listed(*owner)) {
        // Only the chosen sample's constant changes: every other assay keeps those it was calculated with.
        for (const Assay& assay : state_.Assays)
            state_.OwnConstants.try_emplace(assay.id, MarkHouwink{state_.K, state_.Alpha});
        state_.OwnConstants[*owner].*edit.own = value;
    }
    state_.*edit.value = value;
}

// The held owner wins even when it is empty. Otherwise the row selected in the view decides, so
// ShowSelectedSample must set view_.selectedSample before it asks.
std::optional<int32_t> Workbench::ConstantsOwner() const {
    if (holdingOwner_) return heldOwner_;
    if (view_.selectedSample >= 0) return state_.Assays[view_.samples[view_.selectedSample].assayIndex].id;
    return chosenSampleId_;
}

MarkHouwink Workbench::OwnerConstants() const {
    const std::optional<int32_t> owner = ConstantsOwner();
    return owner ? ConstantsOf(state_, *owner) : MarkHouwink{state_.K, state_.Alpha};
}

// The edits are rewritten only when the owner changes. Since the owner is held while typing, a
// pass on the way does not overwrite the text being typed.
void Workbench::ShowOwnerConstants() {
    const std::optional<int32_t> owner = ConstantsOwner();
    if (owner == shownOwner_) return;
    shownOwner_ = owner;
    const MarkHouwink constants = OwnerConstants();
    for (const ConstantEdit* edit : {&kKEdit, &kAlphaEdit}) {
        view_.*edit->text = TypedValueText(constants.*edit->own);
        this->*edit->settled = constants.*edit->own;
    }
}

void Workbench::ForgetUnlistedConstants() {
    std::erase_if(state_.OwnConstants, [this](const auto& own) { return !Listed(own.first); });
}

bool Workbench::Listed(int32_t assayId) const {
    return std::any_of(state_.Assays.begin(), state_.Assays.end(),
                       [assayId](const Assay& assay) { return assay.id == assayId; });
}

// Mn and Mw return at every number without touching the state; their value is taken only in
// FinishStandard.
bool Workbench::TypeStandard(const StandardEdit& edit, const std::string& text) {
    view_.*edit.text = text;
    const TypedNumber typed = ReadTypedNumber(text);
    if (typed.kind == TypedNumberKind::NotANumber) {
        messages_.Show(MessageId::EnterNumber, {}, MessageSink::Buttons::Ok, MessageSink::Icon::Warning);
        return false;
    }
    if (typed.kind == TypedNumberKind::StillTyping || !edit.passWhileTyping) return true;
    // A number typed is never 0, which is still being typed: only a refusal leaves it out.
    const bool taken = !Refused(edit, typed.value);
    if (taken)
        state_.Standards.*edit.value = typed.value;
    else
        SetStandard(edit, this->*edit.settled);
    Pass();
    return taken;
}

// Limited turns 0 into no value and a refused value into the settled one. The optional != double
// comparison is true for no value, so an emptied value always rewrites the text. A pass runs only
// when the value differs from before.
void Workbench::FinishStandard(const StandardEdit& edit) {
    const TypedNumber typed = ReadTypedNumber(view_.*edit.text);
    const std::optional<double> before = state_.Standards.*edit.value;
    if (typed.kind == TypedNumberKind::NotANumber) {
        SetStandard(edit, this->*edit.settled);
        if (state_.Standards.*edit.value != before) Pass();
        return;
    }
    // "" and "0" both read as StillTyping with value 0, so Limited gives no value and the edit is
    // cleared: the standard is not given.
    const std::optional<double> value = Limited(edit, typed.value);
    // A text that already reads as the value stays as the user wrote it.
    if (typed.kind != TypedNumberKind::Number || value != typed.value)
        SetStandard(edit, value);
    else
        state_.Standards.*edit.value = value;
    this->*edit.settled = value;
    if (value != before) Pass();
}

void Workbench::SetStandard(const StandardEdit& edit, std::optional<double> value) {
    state_.Standards.*edit.value = value;
    view_.*edit.text = value ? TypedValueText(*value) : std::string();
    this->*edit.settled = value;
}

// An edit without a limit, Mn or Mw, is never refused.
bool Workbench::Refused(const StandardEdit& edit, double typed) {
    if (!edit.tooLarge || typed <= kLargestConstant) return false;
    messages_.Show(*edit.tooLarge);
    return true;
}

std::optional<double> Workbench::Limited(const StandardEdit& edit, double typed) {
    if (Refused(edit, typed)) return this->*edit.settled;
    if (typed == 0.0) return std::nullopt;
    return typed;
}

// An assay that is no longer listed stops being chosen, so listing it again later does not select
// it.
void Workbench::AssaySetChanged(int32_t changedRow) {
    // The chosen sample lasts while its assay is listed; listed again later, it is chosen no more.
    if (chosenSampleId_ && !Listed(*chosenSampleId_)) chosenSampleId_.reset();
    RebuildChannelsKeepingChoice(changedRow);
    Pass();
}

// When nothing was rebuilt, the channel list and index stay as they were. Otherwise the index
// falls back to 0 when chosenChannel_ is outside the new count, and chosenChannel_ itself is kept
// so the choice can return.
void Workbench::RebuildChannelsKeepingChoice(int32_t changedRow) {
    const ChannelListResult channels = RebuildChannels(state_, changedRow, messages_);
    if (!channels.rebuilt) return;
    view_.channels = ChannelEntryTexts(state_.Assays, channels.entries);
    // The channel the user chose comes back whenever the included assays offer it.
    state_.ChannelIndex = InRange(chosenChannel_, static_cast<size_t>(channels.entries)) ? chosenChannel_ : 0;
}

// The user's choice counts only while its run is among the candidates; otherwise
// DefaultBroadStandard may offer one. Entries read "position / sample" with a 1-based position:
// the assay at index 2 named S shows "3 / S". The combo entry stays -1 when the standard is not
// among the candidates.
void Workbench::SettleBroadStandard() {
    const std::vector<size_t> listed = BroadStandardCandidates(state_.Assays);
    const auto chosenAt = std::find_if(listed.begin(), listed.end(), [this](size_t i) {
        return state_.BroadStandardChoice && state_.Assays[i].id == *state_.BroadStandardChoice;
    });
    // A choice lasts while its run is listed; listed again later, it is chosen no more.
    if (chosenAt == listed.end()) state_.BroadStandardChoice.reset();
    // A plain index, SIZE_MAX for none: compared in the loop, an empty optional's payload would be read.
    size_t standard = SIZE_MAX;
    if (chosenAt != listed.end())
        standard = *chosenAt;
    else if (const std::optional<size_t> offered =
                 DefaultBroadStandard(state_.Assays, state_.ChannelIndex, state_.FlowMarker))
        standard = *offered;
    state_.Standards.broadStandard.reset();
    if (standard != SIZE_MAX) state_.Standards.broadStandard = state_.Assays[standard].id;
    view_.broadStandards.clear();
    view_.broadStandardEntry = -1;
    for (const size_t i : listed) {
        if (standard == i) view_.broadStandardEntry = static_cast<int32_t>(view_.broadStandards.size());
        view_.broadStandards.push_back({state_.Assays[i].id, std::to_string(i + 1) + " / " + state_.Assays[i].sample});
    }
}

// DistributionAssays is computed before the pass, so it follows the chosen sample as it stands
// now.
void Workbench::Forget() {
    // A fresh calibration each time: nothing of an earlier run may remain in what is shown or reported.
    calibration_ = CCalibration{};
    calibration_.DistributionAssays = DistributedAssays();
    state_.results = {};
}

// In a batch the first request is kept, but Told overrides: Untold then Told holds Told, and Told
// then Untold stays Told. The broad standard is settled before Forget and the calculation, so the
// pass uses it.
void Workbench::Pass(MissingStandardAverages missing) {
    if (batching_) {
        if (!heldPass_ || missing == MissingStandardAverages::Told) heldPass_ = missing;
        return;
    }
    SettleBroadStandard();
    Forget();
    ShowPass(::Recalculate(environment_, state_, components_, calibration_, messages_, missing));
}

// In a batch a refit becomes a held full pass, so point changes made in a batch are taken by the
// one pass run afterwards.
void Workbench::Refit() {
    if (batching_) {
        Pass();
        return;
    }
    SettleBroadStandard();
    Forget();
    ShowPass(RefitPoints(state_, components_, calibration_, messages_, MissingStandardAverages::Untold));
}

// Notices are told before the view changes. Without a chart the coefficient and fit texts are
// emptied. ShowSamples comes last because the selected row and constants depend on the new
// samples.
void Workbench::ShowPass(const PassResult& pass) {
    TellCalibrationNotice(pass.calibrationNotice);
    TellUnsoundAverages(pass.unsoundAssays);
    view_.loweredDegreeText = pass.calibrationNotice && pass.calibrationNotice->id == MessageId::DegreeLowered
                                  ? pass.calibrationNotice->argument
                                  : std::string();
    view_.points = pass.rows;
    ShowFlowMarkers();
    const CalibrationTypeTraits traits = TraitsOf(state_.Type);
    view_.dependenceChoosable = traits.formsPoints;
    view_.standardConstantsShown = traits.universal;
    view_.broadStandardShown = !traits.formsPoints;
    for (size_t column = 0; column < view_.pointColumns.size(); ++column)
        view_.pointColumns[column] = ShowsPointColumn(state_.Type, static_cast<int>(column) + 2);
    view_.yCaption = traits.universal ? kUniversalMolarMassCaption : kMolarMassCaption;
    view_.chart = pass.chart.value_or(ChartData{});
    view_.coefficientTexts = pass.chart ? CoefficientTexts(state_.results) : std::array<std::string, 6>{};
    view_.fitTexts = pass.chart ? FitQualityTexts(calibration_.fitQuality) : std::array<std::string, 2>{};
    ShowSamples(pass);
}

// A chosen marker that is not in the components table is appended, so the combo can still show it.
// An empty marker is never appended.
void Workbench::ShowFlowMarkers() {
    view_.flowMarkers.clear();
    view_.flowMarkerEntry = -1;
    for (const Component& component : components_.components) {
        if (component.component == state_.FlowMarker)
            view_.flowMarkerEntry = static_cast<int32_t>(view_.flowMarkers.size());
        view_.flowMarkers.push_back(component.component);
    }
    if (!state_.FlowMarker.empty() && view_.flowMarkerEntry < 0) {
        view_.flowMarkerEntry = static_cast<int32_t>(view_.flowMarkers.size());
        view_.flowMarkers.push_back(state_.FlowMarker);
    }
}

// toldNotice_ is replaced on every pass, so a pass without a notice lets the same notice be told
// again when it returns.
void Workbench::TellCalibrationNotice(const std::optional<Message>& notice) {
    const auto same = [](const std::optional<Message>& a, const std::optional<Message>& b) {
        return a.has_value() == b.has_value() && (!a || (a->id == b->id && a->argument == b->argument));
    };
    if (notice && !same(notice, toldNotice_)) messages_.Show(*notice);
    toldNotice_ = notice;
}

// now replaces the told set, so an assay that recovers and later becomes unsound again is named
// again.
void Workbench::TellUnsoundAverages(const std::vector<int32_t>& unsound) {
    std::set<int32_t> now;
    for (const int32_t index : unsound) {
        const Assay& assay = state_.Assays[static_cast<size_t>(index)];
        now.insert(assay.id);
        if (!toldUnsound_.contains(assay.id)) messages_.Show({MessageId::AveragesOutOfOrder, assay.sample});
    }
    toldUnsound_ = std::move(now);
}

// lastIncludedSample_ is the last row, because rows follow assayResults. With no rows it comes to
// -1, just as when the last assay was not calculated.
void Workbench::ShowSamples(const PassResult& pass) {
    view_.samples.clear();
    // Without a fitted calibration nothing computed belongs to the assays listed now.
    if (pass.chart)
        for (const AssayResults& results : calibration_.assayResults)
            view_.samples.push_back(SampleRowOf(state_.Assays[results.assayIndex], results,
                                                calibration_.ConstantsOf(static_cast<size_t>(results.assayIndex))));
    // The last included assay's row is shown by default only when it is that assay's: when it could not
    // be calculated, the last row belongs to another one.
    lastIncludedSample_ = LastAssayCalculated(pass.status) ? static_cast<int32_t>(view_.samples.size()) - 1 : -1;
    ShowSelectedSample();
}

// A listed chosen sample beats the default row. The row index doubles as the assayResults entry
// because ShowSamples adds one row per entry in order. The averages are the texts starting at the
// Mn column, as many as averageTexts holds.
void Workbench::ShowSelectedSample() {
    int32_t selected = lastIncludedSample_;
    for (size_t row = 0; chosenSampleId_ && row < view_.samples.size(); ++row)
        if (state_.Assays[view_.samples[row].assayIndex].id == *chosenSampleId_) selected = static_cast<int32_t>(row);
    view_.selectedSample = selected;
    ShowOwnerConstants();
    if (selected < 0) {
        view_.averageTexts = {};
        view_.distribution = {};
        return;
    }
    const SampleRow& row = view_.samples[selected];
    const auto first = row.texts.begin() + static_cast<size_t>(SampleColumn::Mn);
    std::copy(first, first + view_.averageTexts.size(), view_.averageTexts.begin());
    calibration_.CompleteDistribution(static_cast<size_t>(selected));
    view_.distribution = calibration_.assayResults[selected].distribution;
}
