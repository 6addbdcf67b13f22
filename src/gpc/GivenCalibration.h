// A calibration made before (saved to a file, or entered by hand) that a run takes instead of fitting
// one from the standards' runs: its polynomial, the points it was fitted to and the times it holds over.
#pragma once

#include "base/Status.h"
#include "gpc/CalibrationPoint.h"
#include "gpc/CalibrationResults.h"
#include "gpc/CalibrationType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GivenCalibration {
    CalibrationType type = CalibrationType::Monodisperse;
    Dependence formula = Dependence::Linear;
    int32_t degree = 1;  // of the polynomial as fitted, 1 to 5; 1 for a broad standard's line
    CalibrationResults coefficients;  // k0 ... k5 of Y(T), T in minutes; the averages are not read
    // The standards' points in the order they were fitted, used or not, each with its own constants; no
    // assay of a run holds them (assayIndex -1). None for a broad standard's line.
    std::vector<CalibrationPoint> points;
    // Retention times (minutes) the calibration was fitted over; a sample's area outside them is told.
    double earliest = 0.0;
    double latest = 0.0;
    // The flow marker's component and its mean time (minutes) in the standards' runs, which a sample's
    // times are corrected to; none when the calibration was made without one.
    std::string flowMarker;
    std::optional<double> flowMarkerTime;
};

// Ok when the numbers of given agree with each other: a degree its dependence and used points allow (1
// with no points, for a broad standard's line), finite coefficients that are 0 above it, finite positive
// times and molar masses, the calibrated times those of the used points, and a polynomial that is the
// fit of its used points (within 1e-9 of Y at each), a flow marker named with a finite positive time or
// neither. Otherwise the first contradiction found: its
// message's argument names the value (a coefficient "k3", a point's place "2"), never the file.
Status CheckGivenCalibration(const GivenCalibration& given);
