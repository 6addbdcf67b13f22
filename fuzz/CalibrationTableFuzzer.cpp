// libFuzzer target: any bytes as a calibration table's text, typed, pasted or read from a CSV file. A
// refusal names its line; the rows taken are finite, and their fit, when taken, has a degree its
// dependence allows over the range of its rows.
#include "FuzzChecks.h"

#include "workbench/CalibrationTableText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CalibrationTableTextResult table =
        ParseCalibrationTable(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!table.status) {
        Require(table.rows.empty() && !table.status.message.argument.empty(), "a refusal names its line alone");
        return 0;
    }
    for (const TablePoint& row : table.rows)
        Require(std::isfinite(row.time) && std::isfinite(row.molarMass), "every number taken is finite");
    for (const Dependence dependence : {Dependence::Linear, Dependence::Cubic, Dependence::Quintic}) {
        const CalibrationTableResult fit = FitCalibrationTable(dependence, table.rows);
        if (!fit.status) continue;
        Require(fit.calibration.degree >= 1 && fit.calibration.degree <= DegreeOf(dependence), "a degree it allows");
        Require(fit.calibration.earliest <= fit.calibration.latest, "a range of its rows");
    }
    return 0;
}
