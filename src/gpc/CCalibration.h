// The calibration of the workbench: calibration points from the named standard peaks of the included
// assays, the polynomial Y(T) of retention time T (minutes), the sampled curve for the chart, how well
// it fits its points, and for each calculated assay its molecular-weight averages (g/mol) and, when
// asked for, its molar-mass distribution.
#pragma once

#include "gpc/AssayResults.h"
#include "gpc/CalculationStatus.h"
#include "gpc/CalibrationPoint.h"
#include "gpc/CalibrationResults.h"
#include "gpc/CalibrationStandards.h"
#include "gpc/CalibrationType.h"
#include "gpc/FitQuality.h"
#include "gpc/GivenCalibration.h"
#include "gpc/MarkHouwink.h"
#include "gpc/SliceWindow.h"
#include "records/Assay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CCalibration {
public:
    // Replaces all calculation inputs with copies (the assays with their channels and samples). The
    // sample arrays are shared with the given assays, not duplicated; a later edit of theirs never
    // reaches these. assayConstants holds each assay's own Mark-Houwink constants (entry i for assays[i]);
    // an assay without an entry takes k and alpha.
    void SetInputs(double k, double alpha, CalibrationType type, Dependence formula, int32_t channelIndex,
                   const std::vector<Assay>& assays, const std::vector<int32_t>& pointFlags,
                   const CalibrationStandards& standards = {}, const std::vector<MarkHouwink>& assayConstants = {});

    // Forms the calibration points of every included assay, then decides each one's outcome and fits the
    // calibration once to all the used points (for the broad standard, the line of its slices), so that
    // the assays' order decides nothing. Fewer than two used points fit nothing: status.calibration says
    // so (TooFewPoints, with the count). Samples the curve, measures it against the points (fitQuality,
    // each point's curveMolarMass and deviation, for an unused point too), and reads each calculated assay's slices once for its
    // assayResults (with a distribution for those of DistributionAssays). results holds the coefficients
    // and the averages of the last included assay that has peaks and is not skipped (0 when they could
    // not be computed). A run that fits nothing (no included assay, or every one skipped) keeps results,
    // the point and curve arrays and fitQuality, and leaves assayResults empty; a refused calibration
    // (too few points, no broad standard's line) empties them. The broad standard is the run
    // Standards.broadStandard names; it gives no line when none is named, or the run is not included, no
    // calibration run, names several peaks in the channel or is not calculated (see
    // CalculationStatus::calibration). With Given, no assay forms points and nothing is fitted: the run
    // takes its type, dependence, polynomial, points and calibrated times, and every calculated assay
    // gets its averages from it. How each included assay went; nothing is shown.
    CalculationStatus Run();

    // Builds the distribution of assayResults[entry], when the last Run did not (its assay was not in
    // DistributionAssays), with that run's calibration: one more read of the assay's slices. The inputs
    // must be those of that run; an entry beyond assayResults is left alone.
    void CompleteDistribution(size_t entry);

    // Molar mass (g/mol) at retention time t (minutes) of the sample Assays[assayIndex], through its own
    // K and Alpha where the type takes them. Non-finite coefficients give a non-finite result.
    double MolarMassAt(double t, size_t assayIndex) const;
    // The Mark-Houwink constants of Assays[assayIndex]: its entry of AssayConstants, else K and Alpha.
    MarkHouwink ConstantsOf(size_t assayIndex) const;

    double K = 1.0;  // Mark-Houwink constants of every sample without its own
    double Alpha = 1.0;
    CalibrationType Type = CalibrationType::Monodisperse;
    Dependence Formula = Dependence::Linear;
    int32_t ChannelIndex = 0;
    std::vector<Assay> Assays;
    std::vector<int32_t> PointFlags;  // entry j for point j; a point without an entry is used
    // Entry i: the own constants of Assays[i], which its slices (and, for the universal calibration with
    // the standards' left out, its points) are placed with.
    std::vector<MarkHouwink> AssayConstants;
    // Indexes into Assays of the assays whose molar-mass distribution a run builds when they are
    // calculated; every other entry of assayResults has an empty one. A distribution takes six times
    // the bytes of the samples it comes from, and the window shows one at a time. SetInputs keeps it.
    std::vector<int32_t> DistributionAssays;
    CalibrationStandards Standards;
    // A calibration made before, which a run takes instead of fitting one (its numbers checked by
    // CheckGivenCalibration beforehand); none to fit from the standards. SetInputs keeps it.
    std::optional<GivenCalibration> Given;
    // The component whose peak every run carries as the flow marker, "" for none. With one, its peak is
    // no calibration point and bounds no slices, the reference is its mean time in the standards' runs
    // (those that formed points, or the broad standard; Given's own), and each calculated assay's times
    // are scaled by reference / its marker's time; an assay without the marker's peak is not calculated
    // (NoFlowMarker), and a calibration without a reference is refused. SetInputs keeps it.
    std::string FlowMarker;

    CalibrationResults results;
    CalibrationType usedType = CalibrationType::Monodisperse;  // of the last run that had an included assay
    Dependence usedFormula = Dependence::Linear;
    std::vector<double> pointX;  // T of every point placed into the fit
    std::vector<double> pointY;  // its Y
    // About 21 samples from half the earliest to 1.2 times the latest point time; for the broad standard
    // over its slices' times.
    std::vector<double> curveX;
    std::vector<double> curveY;
    std::vector<double> excludedX;  // T of every point the user left out of the fit (its flag 0)
    std::vector<double> excludedY;  // its Y, as it would have been placed
    // Retention times (minutes) a calibration was fitted over: of its used points, or of the broad
    // standard's slices; empty when earliest > latest.
    struct TimeRange {
        double earliest = 0.0;
        double latest = 0.0;
    };
    // The times of the last run's calibration, minutes; the curve outside them extrapolates. Set with the
    // curve, kept and emptied as it is.
    TimeRange calibratedTimes{1.0, 0.0};
    std::vector<CalibrationPoint> calPoints;  // in formation order, used or not
    // The polynomial's degree the last run fitted, lower than the dependence's when there were too few
    // used points for it (1 for the broad standard's line); -1 when it fitted nothing.
    int32_t fittedDegree = -1;
    // One per included assay whose outcome is Calculated, in list order, with the final calibration: the
    // last included assay's averages, when it is calculated, are those of results.
    std::vector<AssayResults> assayResults;
    // The final calibration over pointX and pointY; the degree of a broad standard's line is 1. Kept,
    // like the coefficients, by a run that fits nothing.
    FitQuality fitQuality;
    // The flow marker's reference time (minutes) of the last run that corrected the flow; none without.
    std::optional<double> flowReference;

private:
    // An included assay as the run finds it before reading any slice.
    struct PlannedAssay {
        size_t index = 0;  // into Assays
        AssayOutcome outcome = AssayOutcome::Skipped;
        SliceWindow window;  // its slices with their baseline, when Calculated
        bool formedPoints = false;  // a standards' run: some of its peaks became calibration points
    };
    const Channel* SelectedChannel(const Assay& assay) const;
    std::vector<PlannedAssay> PlanAssays();
    void FormPoints(size_t assayIndex);
    AssayOutcome Outcome(const Assay& assay, SliceWindow& window) const;
    size_t UsedPointCount() const;
    Status EnoughPoints() const;
    int32_t Calibrate();
    int32_t TakeGiven();
    std::pair<float, float> PlacePoints();
    int32_t FitPolynomial();
    Status FitBroadStandardLine(const std::vector<PlannedAssay>& plan);
    // flowReference and each planned assay's time factor, for FlowMarker.
    Status CorrectFlow(const std::vector<PlannedAssay>& plan);
    std::optional<double> StandardsMarkerTime(const std::vector<PlannedAssay>& plan) const;
    Status BroadStandardRefusal() const;
    void Refuse(CalculationStatus& status);
    TimeRange UsedTimes() const;
    AssayResults MeasureAssay(const PlannedAssay& planned, const TimeRange& calibrated, bool distributed) const;
    bool BuildsDistribution(size_t assayIndex) const;
    void SetAverages(const MolarMassAverages& averages);
    void MeasurePoints(int32_t degree);
    void SampleCurve(float x0, float x1);
    double CalibrationY(double t) const;
    double CalibrationSlope(double t) const;  // dY/dT at t (minutes)
    PolymerScale SampleScale(size_t assayIndex) const;

    // By index into Assays: what each assay's times are multiplied by, 1 without a flow marker.
    std::vector<double> timeFactors_;
    TimeRange standardTimes_;  // of the broad standard's slices, once its line is fitted
};
