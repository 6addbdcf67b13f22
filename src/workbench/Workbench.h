// The workbench without widgets: every operation a user can do, what it changes in the state, which pass
// it runs and which message it shows. The window turns controls into these calls and shows View().
#pragma once

#include "base/MessageSink.h"
#include "base/ModuleEnvironment.h"
#include "components/ComponentsTable.h"
#include "gpc/CCalibration.h"
#include "gpc/CalibrationTable.h"
#include "workbench/RecalculationPass.h"
#include "workbench/WorkbenchState.h"
#include "workbench/WorkbenchView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Which calculated assays a pass gives a molar-mass distribution: the one the window will likely show
// (a distribution takes six times the bytes of its samples), or every one, for a caller that writes
// them all out.
enum class Distributions { Shown, Every };

class Workbench {
public:
    // Messages are shown through messages; both references must outlive the workbench.
    Workbench(const ModuleEnvironment& environment, MessageSink& messages,
              Distributions distributions = Distributions::Shown);

    WorkbenchState& State() { return state_; }
    const WorkbenchState& State() const { return state_; }
    // The calibration of the last pass; empty (no points, no curve) when none ran.
    const CCalibration& Calibration() const { return calibration_; }
    // Builds the distribution of every calculated sample that has none yet, for a report that shows
    // them all; the next pass forgets them again.
    void CompleteDistributions();
    const WorkbenchView& View() const { return view_; }

    // Takes the state as the stored settings left it: K = 0 becomes 1, the channel is kept when the
    // included assays offer it, the point flags when storedFlags has one per point; then the first pass.
    void Start(const std::vector<int32_t>& storedFlags);
    // Runs operations with their passes held, then one pass when any was asked for and operations
    // return true; nothing more when they return false. For a caller that gives many inputs at once:
    // it meets each refusal before any pass and the messages of one pass only. Returns what operations
    // returned.
    bool Batch(const std::function<bool()>& operations);
    // Loads the assays with these [assay] ids (already listed ones are kept as they are) and runs a
    // pass; a database failure is shown. True when at least one of them is in the list now.
    bool AddAssays(const std::vector<int32_t>& ids);
    // Removes the assays with these ids and runs a pass.
    void DeleteAssays(const std::vector<int32_t>& ids);
    // Asks whether to remove every listed assay (nothing listed: asks nothing); on Yes removes them and
    // runs a pass. False when the user kept them.
    bool DeleteAllAssays();
    // The check box of assay row changed. An assay without readable channels is refused with a message;
    // one measured with another method asks whether to switch to it.
    void SetIncluded(int32_t row, bool included);
    // The check box of points list row changed: its point (assay, channel, peak) is used or left out,
    // and stays so through every later change that keeps the point; the calibration is fitted again.
    void SetPointUsed(int32_t row, bool used);
    // The use flags of the calibration points in point order, entry by entry as far as both go (a later
    // point keeps its own), taken by the pass this runs.
    void UsePoints(const std::vector<int32_t>& flags);
    // A choice in the type, dependence or channel combo; an index not offered (-1: no selection), or a
    // type or dependence while a saved calibration is in use, changes nothing and gives false.
    bool ChooseType(int32_t index);
    bool ChooseDependence(int32_t index);
    bool ChooseChannel(int32_t index);
    // A choice in the broad standard combo: the run with this [assay].id becomes the broad standard while
    // it stays an included calibration run. Any other id changes nothing and gives false.
    bool ChooseBroadStandard(int32_t assayId);
    // The K or Alpha edit's text changed: a number is used at once as the chosen sample's own (above 100
    // refused with a message, and the value the edit had when last left comes back); every other listed
    // assay keeps the constants it had, and one listed later takes the last typed,
    // a text still being typed waits, a text that is no number is told. False when the text was refused.
    bool TypeK(const std::string& text);
    bool TypeAlpha(const std::string& text);
    // The edit was left or Enter pressed: what is still being typed is settled (K = 0 becomes 1).
    void FinishK();
    void FinishAlpha();
    // The standards' K or Alpha edit changed, as K and Alpha; a value left out (empty, or 0 when the edit
    // is left) is the sample's own, and one above 100 is refused with a message, the value the edit had when
    // last left coming back. False when
    // the text was refused.
    bool TypeStandardK(const std::string& text);
    bool TypeStandardAlpha(const std::string& text);
    void FinishStandardK();
    void FinishStandardAlpha();
    // The broad standard's Mn or Mw edit changed: only a text that is no number is told at once. The
    // value is taken when the edit is left or Enter pressed (empty or 0: not given).
    bool TypeBroadMn(const std::string& text);
    bool TypeBroadMw(const std::string& text);
    void FinishBroadMn();
    void FinishBroadMw();
    // Writes the calibration of the last pass, named name, to path (a kept one saved again keeps its
    // points' runs). Told when there is none (NoCalibrationToSave) or the file cannot be written; true
    // when written.
    bool SaveCalibration(const std::string& path, const std::string& name);
    // Makes the calibration saved at path the one every included run is calculated with, its type and
    // dependence chosen with it, and runs a pass. A file refused is told; one made for another method or
    // channel than the included runs' is taken only when the user answers Yes. True when it is in use.
    bool LoadCalibration(const std::string& path);
    // The component whose peak every run carries as the flow marker ("" for none): each sample's times are
    // corrected to the standards' marker time, and a pass runs when the choice changed.
    void ChooseFlowMarker(const std::string& component);
    // Makes the calibration of lg M fitted with the chosen dependence through rows (a table typed, pasted or
    // read from a file), named name, the one every included run is calculated with, as a loaded one is,
    // and runs a pass, which tells a lowered degree. A refused table is told and changes nothing. True
    // when it is in use.
    bool EnterCalibrationTable(const std::vector<TablePoint>& rows, const std::string& name);
    // Goes back to the calibration fitted from the standards' runs, and runs a pass.
    void UseStandards();
    // Takes the calibration saved at path as the one in use without a pass, for the first pass of Start:
    // the user chose it before, so another method is not asked about again. A file that can no longer be
    // read is told, and the standards are used.
    void RestoreCalibration(const std::string& path);
    // Runs the whole pass again, rereading the components table.
    void Recalculate();
    // A row of the results list was selected: its averages, distribution and Mark-Houwink constants are
    // shown, and stay shown through later passes while its assay is listed; -1 goes back to the last
    // included assay.
    void SelectSample(int32_t row);
    // The listed assay with this [assay].id becomes the chosen sample, as SelectSample does for its row,
    // also before any pass has shown it: the K and Alpha typed next are its own. False for an id not listed.
    bool ChooseSample(int32_t assayId);

private:
    // One of the two edited constants: where the last typed lives, which of an assay's own it is, its
    // shown text, its value when the edit was last left (which a refused text brings back), its message
    // and its value for 0.
    struct ConstantEdit {
        double WorkbenchState::*value;
        double MarkHouwink::*own;
        std::string WorkbenchView::*text;
        double Workbench::*settled;
        MessageId tooLarge;
        bool zeroMeansOne;
    };
    static const ConstantEdit kKEdit;
    static const ConstantEdit kAlphaEdit;
    // One of the four edits of what is known of the standards, each of which may be left empty.
    struct StandardEdit {
        std::optional<double> CalibrationStandards::*value;
        std::string WorkbenchView::*text;
        std::optional<double> Workbench::*settled;
        std::optional<MessageId> tooLarge;  // above 100 refused with it; empty: no upper limit
        // A pass at each number typed; without it, at leaving the edit only: a mass half typed gives a
        // dispersity no chromatogram has, and a refusal at every key.
        bool passWhileTyping;
    };
    static const StandardEdit kStandardKEdit;
    static const StandardEdit kStandardAlphaEdit;
    static const StandardEdit kBroadMnEdit;
    static const StandardEdit kBroadMwEdit;

    bool TypeConstant(const ConstantEdit& edit, const std::string& text);
    void FinishConstant(const ConstantEdit& edit);
    void SettleConstant(const ConstantEdit& edit);
    void SetConstant(const ConstantEdit& edit, double value);
    // The value becomes the last typed and the owner's own, the others' kept as they were.
    void TakeConstant(const ConstantEdit& edit, double value);
    // The assay whose constants the edits show and set: while an edit is typed into, the one it was for at
    // the first key; else the shown results row's, else the chosen one.
    std::optional<int32_t> ConstantsOwner() const;
    MarkHouwink OwnerConstants() const;  // the owner's, or the last typed when there is none
    // Writes the owner's constants into the edits when the owner changed.
    void ShowOwnerConstants();
    void ForgetUnlistedConstants();
    bool Listed(int32_t assayId) const;
    bool TypeStandard(const StandardEdit& edit, const std::string& text);
    void FinishStandard(const StandardEdit& edit);
    void SetStandard(const StandardEdit& edit, std::optional<double> value);
    // True, told, when typed is above the edit's limit.
    bool Refused(const StandardEdit& edit, double typed);
    // The value typed; the settled one above the edit's limit (told), none for 0.
    std::optional<double> Limited(const StandardEdit& edit, double typed);
    // The assays or their inclusion changed (changedRow: the row whose box changed, -1 for the set):
    // channels, point flags and a pass.
    void AssaySetChanged(int32_t changedRow);
    void RebuildChannelsKeepingChoice(int32_t changedRow);
    // The broad standard a pass takes and the combo shows: the user's choice while it is listed, else
    // the first listed run naming at most one peak in the channel.
    void SettleBroadStandard();
    // Indexes of the assays whose distribution a pass builds.
    std::vector<int32_t> DistributedAssays() const;
    void Forget();
    void Pass(MissingStandardAverages missing = MissingStandardAverages::Untold);
    void Refit();
    void ShowPass(const PassResult& pass);
    // Tells a calibration notice when it differs from the last pass's: once per change, not per pass.
    void TellCalibrationNotice(const std::optional<Message>& notice);
    // Names each assay whose averages became no sample's since the last pass, once while they stay so.
    void TellUnsoundAverages(const std::vector<int32_t>& unsound);
    void ShowSamples(const PassResult& pass);
    // The saved calibration taken into the state, its type and dependence with it, and shown.
    void TakeSavedCalibration(SavedCalibration saved, const std::string& path);
    void ShowSavedCalibration();
    void ShowFlowMarkers();
    void ShowSelectedSample();

    const ModuleEnvironment& environment_;
    MessageSink& messages_;
    const Distributions distributions_;
    // While a batch runs: the pass asked for, if any (Told when any of them would tell missing averages).
    bool batching_ = false;
    std::optional<MissingStandardAverages> heldPass_;
    WorkbenchState state_;
    CCalibration calibration_;
    ComponentsTable components_;
    WorkbenchView view_;
    // Each edit's value when it was last left: a value refused while typing gives way to it.
    double settledK_ = 1.0;
    double settledAlpha_ = 1.0;
    std::optional<double> settledStandardK_;
    std::optional<double> settledStandardAlpha_;
    std::optional<double> settledBroadMn_;
    std::optional<double> settledBroadMw_;
    int32_t chosenChannel_ = 0;  // the user's last channel choice, kept while no assay offers it
    std::optional<Message> toldNotice_;  // the calibration notice the last pass told, to tell each once
    std::set<int32_t> toldUnsound_;  // [assay].id of the assays whose unsound averages were told
    std::optional<int32_t> chosenSampleId_;  // [assay].id of the results row the user chose
    std::optional<int32_t> shownOwner_;  // [assay].id whose constants the K and Alpha edits show
    bool holdingOwner_ = false;  // an edit of K or Alpha is typed into and not left yet
    std::optional<int32_t> heldOwner_;  // the owner at its first key
    int32_t lastIncludedSample_ = -1;  // the row shown when none is chosen; -1 for none
};
