// What the workbench keeps of a calibration and asks of a kept one: the file's content made from the last
// pass, and whether a saved calibration was made for the runs now listed.
#pragma once

#include "gpc/CCalibration.h"
#include "workbench/SavedCalibration.h"
#include "workbench/WorkbenchState.h"

#include <optional>
#include <string>

// The calibration calibration's last run fitted (or took), named name and dated now, with what state
// knows of its standards and its runs' method; none when that run fitted nothing.
std::optional<SavedCalibration> CalibrationToSave(const CCalibration& calibration, const WorkbenchState& state,
                                                  const std::string& name);

// A calibration entered by hand (its points belong to no run), named name and dated now, for the channel
// chosen in state; its method is not known.
SavedCalibration EnteredCalibration(GivenCalibration fit, const WorkbenchState& state, const std::string& name);

// The method and channel saved was made for ("GPC-THF-1; 1", the channel numbered from 1), when they differ
// from those of the included runs; none when they agree or no run is included.
std::optional<std::string> OtherMethodOf(const SavedCalibration& saved, const WorkbenchState& state);
