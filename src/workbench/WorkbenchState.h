// The workbench's shared state: the ordered assay set with inclusion marks, the selected calibration
// type, dependence and channel, the Mark-Houwink constants (each assay's own and those last typed), what is
// known of the standards, one use flag per calibration point, the ten results. The dialog owns one; the headless tool builds its own.
#pragma once

#include "gpc/CalibrationResults.h"
#include "gpc/CalibrationStandards.h"
#include "gpc/CalibrationType.h"
#include "gpc/MarkHouwink.h"
#include "records/Assay.h"
#include "workbench/CalibrationPoints.h"
#include "workbench/SavedCalibration.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Use flags by their place in the points' order, as a profile text or a command line gives them.
struct GivenPointFlags {
    std::vector<int32_t> flags;
    // Taken only when there is one per point: a stored set that no longer matches the points would
    // mark others than the user did.
    bool onlyWhole = false;
};

inline constexpr double kLargestConstant = 100.0;  // K and Alpha above it are refused

struct WorkbenchState {
    CalibrationResults results;  // of the current sample, as the last calibration run left them
    // The Mark-Houwink constants last typed, which every assay without its own takes.
    double K = 1.0;
    double Alpha = 1.0;
    // Each assay's own constants, by [assay].id: given to the chosen sample when they are typed, kept while
    // the assay is listed.
    std::map<int32_t, MarkHouwink> OwnConstants;
    // The narrow standards' constants, the broad standard's Mn and Mw and the run the calculation takes as
    // the broad standard: BroadStandardChoice, or while there is none the run the workbench offers.
    CalibrationStandards Standards;
    // [assay].id of the run the user chose as the broad standard; kept while it is an included calibration
    // run, none otherwise.
    std::optional<int32_t> BroadStandardChoice;
    CalibrationType Type = CalibrationType::Monodisperse;
    Dependence Formula = Dependence::Linear;
    int32_t ChannelIndex = 0;  // index into each included assay's channels
    std::vector<Assay> Assays;  // in the order of the assays list
    // One per calibration point in point order, 1 = used in the fit: what the last pass took from
    // UnusedPoints, and what the profile stores.
    std::vector<int32_t> PointFlags;
    std::set<PointKey> UnusedPoints;  // the points the user left out of the fit
    // Flags given by their place (the profile, quorvel-calc), taken into UnusedPoints by the next pass,
    // once the components table has said which items are points.
    std::optional<GivenPointFlags> GivenFlags;
    // The saved calibration every included run is calculated with instead of one fitted from the
    // standards' runs, and the file it was read from; none while the standards are used.
    std::optional<SavedCalibration> SavedInUse;
    std::string SavedInUsePath;
    // The component whose peak every run carries as the flow marker, as the runs' peaks name it; "" for
    // none: no sample's times are corrected.
    std::string FlowMarker;
};

// The constants assay is calculated with: its own, else those last typed.
inline MarkHouwink ConstantsOf(const WorkbenchState& state, int32_t assayId) {
    const auto own = state.OwnConstants.find(assayId);
    return own != state.OwnConstants.end() ? own->second : MarkHouwink{state.K, state.Alpha};
}
