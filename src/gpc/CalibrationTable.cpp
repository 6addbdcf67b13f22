// The fit of a typed or pasted table: the same polynomial and degree rule as a run's standards' points,
// so that a table saved and loaded again passes the check of a calibration made before.
#include "gpc/CalibrationTable.h"

#include "gpc/CalibrationPolynomial.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

CalibrationPoint PointOf(const TablePoint& row, size_t number) {
    CalibrationPoint point;
    point.name = std::to_string(number);
    point.componentText = point.name;
    point.time = row.time;
    point.molarMass = row.molarMass;
    point.fitMolarMass = row.molarMass;
    point.assayIndex = -1;
    return point;
}

}  // namespace

CalibrationTableResult FitCalibrationTable(Dependence formula, const std::vector<TablePoint>& rows) {
    CalibrationTableResult result;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!Positive(rows[i].time) || !Positive(rows[i].molarMass)) {
            result.status = Status::Failed(MessageId::GivenCalibrationPointWrong, std::to_string(i + 1));
            return result;
        }
    if (rows.size() < 2) {
        result.status = Status::Failed(MessageId::TooFewPoints, std::to_string(rows.size()));
        return result;
    }
    GivenCalibration& given = result.calibration;
    given.type = CalibrationType::Monodisperse;
    given.formula = formula;
    for (size_t i = 0; i < rows.size(); ++i) given.points.push_back(PointOf(rows[i], i + 1));
    given.degree = FittedDegree(formula, rows.size());
    TakeCoefficients(FitCalibrationPolynomial(PlacedSlots(given.type, given.points), given.degree), given.coefficients);
    const auto [earliest, latest] = std::minmax_element(
        rows.begin(), rows.end(), [](const TablePoint& a, const TablePoint& b) { return a.time < b.time; });
    given.earliest = earliest->time;
    given.latest = latest->time;
    // Rows a polynomial cannot pass through in doubles (all at one time, times of 1e300) give coefficients
    // that are no numbers: refused here as a file holding them would be, never handed to a run.
    result.status = CheckGivenCalibration(given);
    return result;
}
