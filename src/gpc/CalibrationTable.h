// A calibration entered by hand: a table of retention times and molar masses, such as a paper or a
// column's certificate gives, fitted as the standards' points are.
#pragma once

#include "base/Status.h"
#include "gpc/CalibrationType.h"
#include "gpc/GivenCalibration.h"

#include <vector>

struct TablePoint {
    double time = 0.0;  // retention time, minutes
    double molarMass = 0.0;  // g/mol
};

struct CalibrationTableResult {
    // TooFewPoints with the count, GivenCalibrationPointWrong naming the row from 1, or the check's refusal
    // of a fit that holds no finite polynomial
    Status status;
    GivenCalibration calibration;  // meaningful when status is ok
};

// lg M on T fitted with formula through rows, every row a used point named by its number from 1: the
// degree lowered until there are degree + 1 rows (the run that takes it tells so), the calibrated times those of the rows. A row whose
// time or molar mass is not a finite positive number is refused, as are fewer than two rows and rows whose
// fit passes CheckGivenCalibration no more than a damaged file would.
CalibrationTableResult FitCalibrationTable(Dependence formula, const std::vector<TablePoint>& rows);
