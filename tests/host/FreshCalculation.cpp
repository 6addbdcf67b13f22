/*
 * Works out what the workbench should show for the inputs read from its window, with no window
 * involved. Of builds a fresh WorkbenchState from those inputs and runs one Recalculate pass with
 * its own calibration, components table and recording message sink. Assays come from Loaded, which
 * reads each id from the database once and keeps it. The pass's rows, fitted coefficients, fit
 * quality and per-assay results are then turned into the texts the window shows.
 */
#include "FreshCalculation.h"

#include "base/MessageSink.h"
#include "components/ComponentsTable.h"
#include "data/DataBaseHandle.h"
#include "gpc/CCalibration.h"
#include "texts/CoefficientTexts.h"
#include "workbench/AssayLoading.h"
#include "workbench/CalibrationPoints.h"
#include "workbench/RecalculationPass.h"

#include <algorithm>
#include <stdexcept>

FreshCalculation::FreshCalculation(const std::string& documentsFolder, const std::string& database)
    : environment_(documentsFolder, database) {}

const Assay& FreshCalculation::Loaded(int32_t id) {
    // A later call for the same id returns the kept assay. std::map never moves its elements, so
    // earlier references stay valid.
    const auto found = loaded_.find(id);
    if (found != loaded_.end()) return found->second;
    DataBase::Handle db(environment_.DatabaseLocation());
    std::vector<Assay> assays;
    // Any index other than 0 counts as failure.
    if (LoadAssay(db, id, assays).index != 0)
        throw std::runtime_error("assay " + std::to_string(id) + " cannot be loaded");
    return loaded_.emplace(id, std::move(assays[0])).first->second;
}

FreshView FreshCalculation::Of(const WorkbenchInputs& inputs) {
    WorkbenchState state;
    for (size_t i = 0; i < inputs.ids.size(); ++i) {
        state.Assays.push_back(Loaded(inputs.ids[i]));
        // The included list must be at least as long as ids.
        state.Assays.back().included = inputs.included[i] ? 1 : 0;
    }
    // Out-of-range indices fall back to Monodisperse and Linear.
    state.Type = CalibrationTypeAt(inputs.type).value_or(CalibrationType::Monodisperse);
    state.Formula = DependenceAt(inputs.dependence).value_or(Dependence::Linear);
    // A negative channel, such as -1, becomes channel 0.
    state.ChannelIndex = std::max(inputs.channel, 0);
    state.K = inputs.K;
    state.Alpha = inputs.Alpha;
    state.OwnConstants = inputs.ownConstants;
    state.Standards = inputs.standards;
    // The check boxes as the window shows them, one per point in point order.
    GivenPointFlags shown{{}, true};
    for (const bool used : inputs.pointsUsed) shown.flags.push_back(used ? 1 : 0);
    state.GivenFlags = shown;

    CCalibration calibration;
    ComponentsTable components;
    RecordingMessageSink quiet;
    const PassResult pass = Recalculate(environment_, state, components, calibration, quiet);
    FreshView view;
    view.points = pass.rows;
    // Without a chart only the points are filled. The samples and coefficients stay empty, and
    // lastCalculated stays false.
    if (!pass.chart) return view;
    view.coefficients = CoefficientTexts(state.results);
    view.fit = FitQualityTexts(calibration.fitQuality);
    for (const AssayResults& results : calibration.assayResults)
        view.samples.push_back(
            SampleRowOf(state.Assays[results.assayIndex], results, calibration.ConstantsOf(results.assayIndex)));
    // An empty outcome list gives false.
    view.lastCalculated = !pass.status.assays.empty() && pass.status.assays.back() == AssayOutcome::Calculated;
    return view;
}
