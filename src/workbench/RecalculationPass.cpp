// One recalculation of the workbench: molar masses from the components table, the calibration fitted
// to the included assays, the points rows and the chart, and the boxes the pass owes the user.
#include "workbench/RecalculationPass.h"

#include "texts/PointRowTexts.h"

#include <string>
#include <utility>

namespace {

// Writes each named item's molar mass and display name from the components table. An item whose
// name the table lacks gets concentration 0 and molar mass 0, so that it forms no calibration
// point and rows, flags and points stay aligned; each such name is told to missingNames, when given.
void AssignMolarMasses(WorkbenchState& state, const ComponentsTable& components, MessageSink* missingNames) {
    if (state.ChannelIndex < 0) return;
    const auto channel = static_cast<size_t>(state.ChannelIndex);
    for (Assay& assay : state.Assays) {
        if (assay.included == 0 || channel >= assay.channels.size()) continue;
        for (TableItem& item : assay.channels[channel].table) {
            if (const Component* component = components.FindComponent(item.name)) {
                item.molarMass = component->molarMass;
                item.componentText = component->componentName;
                continue;
            }
            if (missingNames != nullptr && !item.name.empty())
                missingNames->Show({MessageId::ComponentNotFound, item.name});
            item.concent = 0.0;
            item.molarMass = 0.0;
        }
    }
}

// The use flags of the points formed now, from those the user left out (and flags given by their place,
// when waiting): after the components table said which named items are points.
void TakePointFlags(WorkbenchState& state) {
    const std::vector<PointKey> keys = CalibrationPointKeys(state.Assays, state.ChannelIndex);
    if (state.GivenFlags) {
        const GivenPointFlags given = *std::exchange(state.GivenFlags, std::nullopt);
        if (!given.onlyWhole || given.flags.size() == keys.size())
            TakePositionalFlags(given.flags, keys, state.UnusedPoints);
    }
    state.PointFlags.clear();
    for (const PointKey& key : keys) state.PointFlags.push_back(state.UnusedPoints.contains(key) ? 0 : 1);
}

// One box for each included assay with nothing to average or no flow marker to correct it by, naming its
// sample.
void TellAssaysNotCalculated(const std::vector<Assay>& assays, const CalculationStatus& status, MessageSink& messages) {
    size_t position = 0;
    for (const Assay& assay : assays) {
        if (assay.included == 0) continue;
        if (status.WithoutSignal(position)) messages.Show({MessageId::NoSignalInPeak, assay.sample});
        if (status.WithoutFlowMarker(position)) messages.Show({MessageId::NoFlowMarkerPeak, assay.sample});
        ++position;
    }
}

// One box for each included assay whose averages could not be computed, as the run met them, and one
// when the broad standard gave no line (Mn and Mw not given only when they are to be told).
CalculationStatus RunCalibration(WorkbenchState& state, CCalibration& calibration, MessageSink& messages,
                                 MissingStandardAverages missing) {
    std::vector<MarkHouwink> constants;
    for (const Assay& assay : state.Assays) constants.push_back(ConstantsOf(state, assay.id));
    calibration.SetInputs(state.K, state.Alpha, state.Type, state.Formula, state.ChannelIndex, state.Assays,
                          state.PointFlags, state.Standards, constants);
    calibration.Given = state.SavedInUse ? std::optional(state.SavedInUse->fit) : std::nullopt;
    calibration.FlowMarker = state.FlowMarker;
    CalculationStatus status = calibration.Run();
    for (int32_t i = 0; i < status.AveragesFailures(); ++i) messages.Show(MessageId::AveragesError);
    TellAssaysNotCalculated(state.Assays, status, messages);
    const MessageId refusal = status.calibration.message.id;
    const bool untold =
        (missing == MissingStandardAverages::Untold && refusal == MessageId::BroadStandardAveragesMissing) ||
        refusal == MessageId::TooFewPoints;
    if (!status.calibration && !untold) messages.Show(status.calibration.message);
    state.results = calibration.results;
    return status;
}

std::vector<PointsListRow> PointsRows(const CCalibration& calibration, const ComponentsTable& components,
                                      CalibrationType type) {
    std::vector<PointsListRow> rows;
    for (size_t j = 0; j < calibration.calPoints.size(); ++j) {
        const CalibrationPoint& point = calibration.calPoints[j];
        // A saved calibration's points keep the names they were saved with, whatever the table says now.
        const Component* component = components.FindComponent(point.name);
        const bool saved = calibration.Given.has_value();
        if (!component && !saved) continue;
        PointsListRow row;
        row.texts = PointRowTexts(point, saved ? point.componentText : component->componentName);
        row.fitTexts = PointFitTexts(point);
        for (int column = 2; column < 5; ++column)
            if (!ShowsPointColumn(type, column)) row.texts[column].clear();
        row.used = point.used != 0;
        row.point = static_cast<int32_t>(j);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<Message> CalibrationNotice(const CCalibration& calibration, const CalculationStatus& status) {
    if (!status.calibration && status.calibration.message.id == MessageId::TooFewPoints)
        return status.calibration.message;
    const int32_t asked = IndexOf(calibration.usedFormula) + 1;
    if (TraitsOf(calibration.usedType).formsPoints && calibration.fittedDegree >= 1 && calibration.fittedDegree < asked)
        return Message{MessageId::DegreeLowered, std::to_string(calibration.fittedDegree)};
    return std::nullopt;
}

std::vector<int32_t> UnsoundAssays(const CCalibration& calibration) {
    std::vector<int32_t> unsound;
    for (const AssayResults& results : calibration.assayResults)
        if (!AveragesSound(results.averages)) unsound.push_back(results.assayIndex);
    return unsound;
}

// A broad standard's line has no points to draw.
std::optional<ChartData> Chart(const CCalibration& calibration) {
    const bool withoutPoints = !TraitsOf(calibration.usedType).formsPoints;
    if (calibration.curveX.empty() || (calibration.pointX.empty() && !withoutPoints)) return std::nullopt;
    return ChartData{calibration.curveX,    calibration.curveY,    calibration.pointX,         calibration.pointY,
                     calibration.excludedX, calibration.excludedY, calibration.calibratedTimes};
}

}  // namespace

bool ShowsPointColumn(CalibrationType type, int column) {
    if (column < 2) return true;
    return column == 2 || TraitsOf(type).universal;
}

PassResult Recalculate(const ModuleEnvironment& environment, WorkbenchState& state, ComponentsTable& components,
                       CCalibration& calibration, MessageSink& messages, MissingStandardAverages missing) {
    if (state.Assays.empty()) return {};
    components.filePath = ComponentsFilePath(environment, kComponentsFileName);
    if (components.filePath.empty()) return {};
    // A table that cannot be read is told once, not as one missing component per named peak.
    const Status loaded = components.LoadTable();
    if (!loaded) messages.Show(loaded.message);
    AssignMolarMasses(state, components, loaded ? &messages : nullptr);
    return RefitPoints(state, components, calibration, messages, missing);
}

PassResult RefitPoints(WorkbenchState& state, const ComponentsTable& components, CCalibration& calibration,
                       MessageSink& messages, MissingStandardAverages missing) {
    TakePointFlags(state);
    CalculationStatus status = RunCalibration(state, calibration, messages, missing);
    std::optional<Message> notice = CalibrationNotice(calibration, status);
    return {true,
            std::move(status),
            PointsRows(calibration, components, state.Type),
            Chart(calibration),
            std::move(notice),
            UnsoundAssays(calibration)};
}
