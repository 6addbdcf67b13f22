// A calibration turned into the content of its file, and a saved one compared with the runs listed.
#include "workbench/CalibrationKeeping.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

const Assay* FirstIncluded(const WorkbenchState& state) {
    const auto found =
        std::find_if(state.Assays.begin(), state.Assays.end(), [](const Assay& a) { return a.included != 0; });
    return found == state.Assays.end() ? nullptr : &*found;
}

// Each point as it is kept: no run of a later list holds it, so its run is named by id beside it.
void KeepPoints(const CCalibration& calibration, const WorkbenchState& state, SavedCalibration& saved) {
    for (size_t i = 0; i < calibration.calPoints.size(); ++i) {
        CalibrationPoint point = calibration.calPoints[i];
        const bool listed = point.assayIndex >= 0 && static_cast<size_t>(point.assayIndex) < state.Assays.size();
        const bool kept = !listed && state.SavedInUse && i < state.SavedInUse->pointRuns.size();
        saved.pointRuns.push_back(listed ? state.Assays[point.assayIndex].id
                                         : (kept ? state.SavedInUse->pointRuns[i] : 0));
        point.assayIndex = -1;
        point.curveMolarMass.reset();
        point.deviation.reset();
        saved.fit.points.push_back(point);
    }
}

// What is known of the standards, as far as the calibration's type rests on it.
void KeepStandards(const CalibrationStandards& standards, SavedCalibration& saved) {
    if (TraitsOf(saved.fit.type).universal) {
        saved.standardK = standards.K;
        saved.standardAlpha = standards.Alpha;
    }
    if (!TraitsOf(saved.fit.type).formsPoints) {
        saved.broadStandard = standards.broadStandard;
        saved.broadMn = standards.broadMn;
        saved.broadMw = standards.broadMw;
    }
}

// Saved again, a kept calibration keeps what its file said of its standards.
void KeepStandards(const SavedCalibration& kept, SavedCalibration& saved) {
    saved.standardK = kept.standardK;
    saved.standardAlpha = kept.standardAlpha;
    saved.broadStandard = kept.broadStandard;
    saved.broadMn = kept.broadMn;
    saved.broadMw = kept.broadMw;
}

}  // namespace

std::optional<SavedCalibration> CalibrationToSave(const CCalibration& calibration, const WorkbenchState& state,
                                                  const std::string& name) {
    if (calibration.fittedDegree < 1) return std::nullopt;
    SavedCalibration saved;
    saved.name = name;
    saved.made = LocalTimeNow();
    saved.moduleVersion = QUORVEL_VERSION;
    saved.channel = state.ChannelIndex;
    if (state.SavedInUse)
        saved.method = state.SavedInUse->method;
    else if (const Assay* first = FirstIncluded(state))
        saved.method = first->method;
    saved.fit.type = calibration.usedType;
    saved.fit.formula = calibration.usedFormula;
    saved.fit.degree = calibration.fittedDegree;
    saved.fit.coefficients = calibration.results;
    saved.fit.earliest = calibration.calibratedTimes.earliest;
    saved.fit.latest = calibration.calibratedTimes.latest;
    if (calibration.flowReference) {
        saved.fit.flowMarker = state.FlowMarker;
        saved.fit.flowMarkerTime = calibration.flowReference;
    }
    KeepPoints(calibration, state, saved);
    saved.quality = calibration.fitQuality;
    if (state.SavedInUse)
        KeepStandards(*state.SavedInUse, saved);
    else
        KeepStandards(state.Standards, saved);
    return saved;
}

SavedCalibration EnteredCalibration(GivenCalibration fit, const WorkbenchState& state, const std::string& name) {
    SavedCalibration entered;
    entered.name = name;
    entered.made = LocalTimeNow();
    entered.moduleVersion = QUORVEL_VERSION;
    entered.channel = state.ChannelIndex;
    entered.pointRuns.assign(fit.points.size(), 0);
    entered.fit = std::move(fit);
    return entered;
}

std::optional<std::string> OtherMethodOf(const SavedCalibration& saved, const WorkbenchState& state) {
    const Assay* first = FirstIncluded(state);
    // A calibration entered by hand knows no method: only its channel can be another.
    const bool sameMethod = first != nullptr && (saved.method.empty() || first->method == saved.method);
    if (first == nullptr || (sameMethod && state.ChannelIndex == saved.channel)) return std::nullopt;
    return saved.method + "; " + std::to_string(saved.channel + 1);
}
