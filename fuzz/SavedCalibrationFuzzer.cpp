// libFuzzer target: any bytes as a saved calibration file. What is taken holds numbers that agree (the
// check passed), and written again it reads back to the same text.
#include "FuzzChecks.h"

#include "workbench/SavedCalibration.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SavedCalibrationResult read =
        ParseSavedCalibration(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    if (!read.status) {
        Require(!read.status.message.argument.empty(), "a refusal names the file");
        return 0;
    }
    Require(static_cast<bool>(CheckGivenCalibration(read.calibration.fit)), "what is taken agrees with itself");
    Require(read.calibration.pointRuns.size() == read.calibration.fit.points.size(), "a run beside every point");
    const std::string first = SavedCalibrationText(read.calibration);
    const SavedCalibrationResult again = ParseSavedCalibration(first, "fuzz.xml");
    Require(static_cast<bool>(again.status), "written text is taken");
    Require(SavedCalibrationText(again.calibration) == first, "read and written again, text stays");
    return 0;
}
