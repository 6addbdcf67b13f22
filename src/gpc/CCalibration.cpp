// Calibration run. The 32-bit float roundings (minT, maxT, curve ends and step) reproduce the numbers
// labs already hold; do not widen them.
#include "gpc/CCalibration.h"

#include "base/VectorState.h"
#include "gpc/BroadStandardChoice.h"
#include "gpc/BroadStandardFit.h"
#include "gpc/CAprox.h"
#include "gpc/CalibrationPolynomial.h"
#include "gpc/FlowMarker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace {

// Running sums of one pass over an assay's slices, added in slice order as the averages always were.
struct SliceSums {
    void Add(int32_t i, double m, double h, bool outsideRange) {
        if (h > highest) {
            highest = h;
            highestIndex = i;
        }
        sum0 += h;
        sumInverse += h / m;
        sum1 += h * m;
        sum2 += h * m * m;
        sum3 += h * m * m * m;
        // The share outside counts area above the baseline only: noise dipping below it would otherwise
        // give a share under 0 or over 100 %.
        const double above = std::max(h, 0.0);
        areaAbove += above;
        if (outsideRange) outside += above;
    }

    double sum0 = 0.0, sumInverse = 0.0, sum1 = 0.0, sum2 = 0.0, sum3 = 0.0;
    double areaAbove = 0.0, outside = 0.0;
    double highest = 0.0;
    int32_t highestIndex = 0;
};

// Outcomes whose turn writes the averages: computed, or 0 when they cannot be.
bool WritesAverages(AssayOutcome outcome) {
    return outcome != AssayOutcome::Skipped && outcome != AssayOutcome::NoPeaks;
}

// The rounding error of the product p = a * b, exactly (Dekker: each factor split into halves of 26
// bits, whose products are exact). Plain arithmetic, where std::fma would be a library call.
double ProductError(double a, double b, double p) {
    const auto split = [](double x, double& high, double& low) {
        const double scaled = 134217729.0 * x;  // 2^27 + 1
        high = scaled - (scaled - x);
        low = x - high;
    };
    double aHigh = 0.0, aLow = 0.0, bHigh = 0.0, bLow = 0.0;
    split(a, aHigh, aLow);
    split(b, bHigh, bLow);
    return ((aHigh * bHigh - p) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// pow(t, 3) without a call of pow, which took most of a slice's time: t*t split exactly into its
// rounded value and its error, each times t, the sum rounded once. That is t^3 correctly rounded,
// which pow also gives but for about one t in a thousand, so averages stay those labs hold, nearly
// always to the last bit (t*t and t stand for pow(t, 2) and pow(t, 1) exactly).
double CubeRounded(double t) {
    const double square = t * t;
    const double cube = square * t;
    if (!std::isfinite(cube)) return cube;  // as pow: an infinite cube, NaN for a NaN time
    return cube + (ProductError(square, t, cube) + ProductError(t, t, square) * t);
}

// k4*T^4 + k5*T^5 and its slope, nothing below degree 4: a cubic's Y keeps every bit it always had,
// and a large time never meets 0 * infinity in a power it does not have.
double QuarticTerms(const CalibrationResults& r, double t) {
    if (r.k4 == 0.0 && r.k5 == 0.0) return 0.0;
    const double t4 = t * t * t * t;
    return t4 * r.k4 + t4 * t * r.k5;
}
double QuarticSlope(const CalibrationResults& r, double t) {
    if (r.k4 == 0.0 && r.k5 == 0.0) return 0.0;
    const double t3 = t * t * t;
    return 4.0 * t3 * r.k4 + 5.0 * t3 * t * r.k5;
}

template <typename Item, typename Predicate>
const Item* LastWhere(const std::vector<Item>& items, Predicate predicate) {
    const auto found = std::find_if(items.rbegin(), items.rend(), predicate);
    return found == items.rend() ? nullptr : &*found;
}

}  // namespace

void CCalibration::SetInputs(double k, double alpha, CalibrationType type, Dependence formula, int32_t channelIndex,
                             const std::vector<Assay>& assays, const std::vector<int32_t>& pointFlags,
                             const CalibrationStandards& standards, const std::vector<MarkHouwink>& assayConstants) {
    K = k;
    Alpha = alpha;
    Type = type;
    Formula = formula;
    ChannelIndex = channelIndex;
    Assays = assays;
    PointFlags = pointFlags;
    Standards = standards;
    AssayConstants = assayConstants;
}

// The list's order decides nothing: every point of every included assay is formed before any outcome is
// decided, and each calculated assay gets its averages from the one final calibration.
CalculationStatus CCalibration::Run() {
    // The host's Qt may have left the upper halves of the AVX registers in use; glibc's pow and log10,
    // called for every slice, would then run about ten times slower on some processors.
    ClearUpperVectorState();
    calPoints.clear();
    assayResults.clear();
    fittedDegree = -1;
    flowReference.reset();
    timeFactors_.assign(Assays.size(), 1.0);
    if (Given) {
        Type = Given->type;
        Formula = Given->formula;
    }
    const std::vector<PlannedAssay> plan = PlanAssays();
    CalculationStatus status;
    for (const PlannedAssay& planned : plan) status.assays.push_back(planned.outcome);
    if (!plan.empty()) {
        usedType = Type;
        usedFormula = Formula;
    }
    const bool fits =
        std::any_of(plan.begin(), plan.end(), [](const PlannedAssay& p) { return p.outcome != AssayOutcome::Skipped; });
    if (!fits) return status;
    if (Given) {
        fittedDegree = TakeGiven();
    } else {
        status.calibration = TraitsOf(Type).formsPoints ? EnoughPoints() : FitBroadStandardLine(plan);
        if (!status.calibration) {
            Refuse(status);
            return status;
        }
        fittedDegree = Calibrate();
    }
    if (!FlowMarker.empty()) {
        status.calibration = CorrectFlow(plan);
        if (!status.calibration) {
            Refuse(status);
            return status;
        }
    }
    const TimeRange calibrated = Given                        ? TimeRange{Given->earliest, Given->latest}
                                 : TraitsOf(Type).formsPoints ? UsedTimes()
                                                              : standardTimes_;
    calibratedTimes = calibrated;
    for (const PlannedAssay& planned : plan)
        if (planned.outcome == AssayOutcome::Calculated)
            assayResults.push_back(MeasureAssay(planned, calibrated, BuildsDistribution(planned.index)));
    const PlannedAssay* written = LastWhere(plan, [](const PlannedAssay& p) { return WritesAverages(p.outcome); });
    if (written != nullptr)
        SetAverages(written->outcome == AssayOutcome::Calculated ? assayResults.back().averages : MolarMassAverages{});
    MeasurePoints(fittedDegree);
    return status;
}

void CCalibration::CompleteDistribution(size_t entry) {
    if (entry >= assayResults.size() || !assayResults[entry].distribution.lgM.empty()) return;
    ClearUpperVectorState();
    PlannedAssay planned;
    planned.index = static_cast<size_t>(assayResults[entry].assayIndex);
    // The window the run found: a calculated assay's window depends on nothing but its own data.
    planned.outcome = Outcome(Assays[planned.index], planned.window);
    if (planned.outcome != AssayOutcome::Calculated) return;
    assayResults[entry].distribution = MeasureAssay(planned, {}, true).distribution;
}

double CCalibration::MolarMassAt(double t, size_t assayIndex) const {
    return SampleScale(assayIndex).MolarMassOf(CalibrationY(t));
}

MarkHouwink CCalibration::ConstantsOf(size_t assayIndex) const {
    return assayIndex < AssayConstants.size() ? AssayConstants[assayIndex] : MarkHouwink{K, Alpha};
}

double CCalibration::CalibrationY(double t) const {
    const CalibrationResults& r = results;
    return CubeRounded(t) * r.k3 + t * t * r.k2 + t * r.k1 + r.k0 + QuarticTerms(r, t);
}

double CCalibration::CalibrationSlope(double t) const {
    const CalibrationResults& r = results;
    return 3.0 * r.k3 * t * t + 2.0 * r.k2 * t + r.k1 + QuarticSlope(r, t);
}

PolymerScale CCalibration::SampleScale(size_t assayIndex) const {
    const MarkHouwink constants = ConstantsOf(assayIndex);
    return {Type, constants.K, constants.Alpha};
}

const Channel* CCalibration::SelectedChannel(const Assay& assay) const {
    if (ChannelIndex < 0 || static_cast<size_t>(ChannelIndex) >= assay.channels.size()) return nullptr;
    return &assay.channels[ChannelIndex];
}

std::vector<CCalibration::PlannedAssay> CCalibration::PlanAssays() {
    std::vector<PlannedAssay> plan;
    for (size_t i = 0; i < Assays.size(); ++i) {
        if (Assays[i].included == 0) continue;
        const size_t pointsBefore = calPoints.size();
        if (TraitsOf(Type).formsPoints && !Given) FormPoints(i);
        plan.push_back({i, AssayOutcome::Skipped, {}, calPoints.size() > pointsBefore});
    }
    for (PlannedAssay& planned : plan) planned.outcome = Outcome(Assays[planned.index], planned.window);
    return plan;
}

size_t CCalibration::UsedPointCount() const {
    return static_cast<size_t>(
        std::count_if(calPoints.begin(), calPoints.end(), [](const CalibrationPoint& p) { return p.used != 0; }));
}

// A line needs two points; through one, or none, every assay would get the same molar mass everywhere.
Status CCalibration::EnoughPoints() const {
    const size_t used = UsedPointCount();
    if (used >= 2) return Status::Ok();
    return Status::Failed(MessageId::TooFewPoints, std::to_string(used));
}

void CCalibration::FormPoints(size_t assayIndex) {
    const Channel* channel = SelectedChannel(Assays[assayIndex]);
    if (channel == nullptr) return;
    for (size_t i = 0; i < channel->table.size(); ++i) {
        const TableItem& item = channel->table[i];
        if (!FormsCalibrationPoint(item) || item.name == FlowMarker) continue;
        CalibrationPoint point;
        point.name = item.name;
        point.componentText = item.componentText;
        point.time = item.time;
        point.molarMass = item.molarMass;
        point.fitMolarMass = item.molarMass;
        const MarkHouwink own = ConstantsOf(assayIndex);
        point.K = Standards.K.value_or(own.K);
        point.Alpha = Standards.Alpha.value_or(own.Alpha);
        const size_t j = calPoints.size();
        point.used = j < PointFlags.size() ? PointFlags[j] : 1;
        point.assayIndex = static_cast<int32_t>(assayIndex);
        point.item = static_cast<int32_t>(i);
        calPoints.push_back(point);
    }
}

// The averages' checks in their order, against the points formed so far; window is set from the
// peaks when the assay gets that far.
AssayOutcome CCalibration::Outcome(const Assay& assay, SliceWindow& window) const {
    const Channel* channel = SelectedChannel(assay);
    if (channel == nullptr || channel->samples.empty()) return AssayOutcome::Skipped;
    std::vector<Peak> besideMarker;
    if (!FlowMarker.empty()) besideMarker = PeaksBesideMarker(assay.peaks, FlowMarker);
    const std::vector<Peak>& bounding = FlowMarker.empty() ? assay.peaks : besideMarker;
    if (bounding.empty()) return AssayOutcome::NoPeaks;
    if (!FlowMarker.empty() && !MarkerTime(assay.peaks, FlowMarker)) return AssayOutcome::NoFlowMarker;
    window = SliceWindow::FromPeaks(*channel, bounding);
    if (!window.FitBaseline(channel->samples)) return AssayOutcome::SlicesOutside;
    if (!window.RisesAboveBaseline(channel->samples)) return AssayOutcome::NoSignal;
    return AssayOutcome::Calculated;
}

// Fits the calibration to every formed point and samples its curve; the degree fitted. The broad
// standard's line, fitted before, only needs its curve.
int32_t CCalibration::Calibrate() {
    if (!TraitsOf(Type).formsPoints) {
        PlacePoints();
        SampleCurve(static_cast<float>(standardTimes_.earliest), static_cast<float>(standardTimes_.latest));
        return 1;
    }
    const auto [minT, maxT] = PlacePoints();
    const int32_t degree = FitPolynomial();
    SampleCurve(static_cast<float>(minT * 0.5), static_cast<float>(maxT * 1.2));
    return degree;
}

// A calibration made before: its points placed as a fit places them, its polynomial taken as it was, and
// its curve sampled as a fit's would be (over its calibrated times when it has no used point).
int32_t CCalibration::TakeGiven() {
    calPoints = Given->points;
    const CalibrationResults& given = Given->coefficients;
    results.k0 = given.k0;
    results.k1 = given.k1;
    results.k2 = given.k2;
    results.k3 = given.k3;
    results.k4 = given.k4;
    results.k5 = given.k5;
    const auto [minT, maxT] = PlacePoints();
    if (pointX.empty())
        SampleCurve(static_cast<float>(Given->earliest), static_cast<float>(Given->latest));
    else
        SampleCurve(static_cast<float>(minT * 0.5), static_cast<float>(maxT * 1.2));
    return Given->degree;
}

// The chart's arrays of the formed points: those placed into the fit (not a slot left at (0, 0)) and
// those the user left out. The earliest and latest used time, as 32-bit floats from 100 and 0.
std::pair<float, float> CCalibration::PlacePoints() {
    pointX.clear();
    pointY.clear();
    excludedX.clear();
    excludedY.clear();
    float minT = 100.0f;
    float maxT = 0.0f;
    for (const CalibrationPoint& point : calPoints) {
        const double y = PolymerScale(Type, point.K, point.Alpha).YOf(point.fitMolarMass);
        if (point.used == 0) {
            excludedX.push_back(point.time);
            excludedY.push_back(y);
            continue;
        }
        minT = static_cast<float>(std::min(static_cast<double>(minT), point.time));
        maxT = static_cast<float>(std::max(static_cast<double>(maxT), point.time));
        if (point.time != 0.0 && y != 0.0) {
            pointX.push_back(point.time);
            pointY.push_back(y);
        }
    }
    return {minT, maxT};
}

// Fits the formed points; the degree fitted.
int32_t CCalibration::FitPolynomial() {
    const int32_t degree = FittedDegree(Formula, UsedPointCount());
    TakeCoefficients(FitCalibrationPolynomial(PlacedSlots(Type, calPoints), degree), results);
    return degree;
}

// The line of the run chosen as the broad standard, from the slices its averages would be read from.
Status CCalibration::FitBroadStandardLine(const std::vector<PlannedAssay>& plan) {
    const auto given = [](const std::optional<double>& mass) { return mass && *mass > 0.0 && std::isfinite(*mass); };
    if (!given(Standards.broadMn) || !given(Standards.broadMw))
        return Status::Failed(MessageId::BroadStandardAveragesMissing);
    if (Status refused = BroadStandardRefusal(); !refused) return refused;
    const auto standard = std::find_if(plan.begin(), plan.end(), [this](const PlannedAssay& p) {
        return Assays[p.index].id == *Standards.broadStandard;
    });
    if (standard == plan.end() || standard->outcome != AssayOutcome::Calculated)
        return Status::Failed(MessageId::BroadStandardMissing);
    const Channel& channel = *SelectedChannel(Assays[standard->index]);
    const SliceWindow& window = standard->window;
    const BroadStandardFit fit = FitBroadStandard(channel, window, *Standards.broadMn, *Standards.broadMw);
    if (!fit.status) return fit.status;
    results.k0 = fit.line.k0;
    results.k1 = fit.line.k1;
    results.k2 = 0.0;
    results.k3 = 0.0;
    results.k4 = 0.0;
    results.k5 = 0.0;
    const double first = window.first * channel.value2 + channel.value1;
    const double last = (window.end - 1) * channel.value2 + channel.value1;
    standardTimes_ = {std::min(first, last), std::max(first, last)};
    return Status::Ok();
}

// A saved calibration corrects to the reference it was made with, and only for the marker it was made with.
Status CCalibration::CorrectFlow(const std::vector<PlannedAssay>& plan) {
    if (Given && (Given->flowMarker != FlowMarker || !Given->flowMarkerTime))
        return Status::Failed(MessageId::FlowMarkerNotInCalibration, FlowMarker);
    const std::optional<double> reference = Given ? Given->flowMarkerTime : StandardsMarkerTime(plan);
    if (!reference) return Status::Failed(MessageId::FlowMarkerNotInStandards, FlowMarker);
    flowReference = reference;
    for (const PlannedAssay& planned : plan)
        if (const std::optional<double> own = MarkerTime(Assays[planned.index].peaks, FlowMarker))
            timeFactors_[planned.index] = *reference / *own;
    return Status::Ok();
}

// The mean of the marker's times in the runs the calibration was fitted from: those whose standards became
// points, or the broad standard. A standards' run without the marker adds nothing.
std::optional<double> CCalibration::StandardsMarkerTime(const std::vector<PlannedAssay>& plan) const {
    double sum = 0.0;
    int32_t count = 0;
    for (const PlannedAssay& planned : plan) {
        const Assay& assay = Assays[planned.index];
        const bool standards = TraitsOf(Type).formsPoints
                                   ? planned.formedPoints
                                   : Standards.broadStandard && assay.id == *Standards.broadStandard;
        const std::optional<double> time = standards ? MarkerTime(assay.peaks, FlowMarker) : std::nullopt;
        if (!time) continue;
        sum += *time;
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
}

// Why the chosen run cannot be the broad standard, before any of its slices is read: the user is told
// which run and why rather than given a line of another one.
Status CCalibration::BroadStandardRefusal() const {
    if (!Standards.broadStandard) return Status::Failed(MessageId::BroadStandardNotChosen);
    const auto chosen = std::find_if(Assays.begin(), Assays.end(),
                                     [this](const Assay& assay) { return assay.id == *Standards.broadStandard; });
    if (chosen == Assays.end()) return Status::Failed(MessageId::BroadStandardNotChosen);
    if (chosen->included == 0) return Status::Failed(MessageId::BroadStandardNotIncluded, chosen->sample);
    if (!chosen->isCalibration) return Status::Failed(MessageId::BroadStandardNotCalibration, chosen->sample);
    if (NamedPeaks(*chosen, ChannelIndex, FlowMarker) > kBroadStandardNamedPeaks)
        return Status::Failed(MessageId::BroadStandardSeveralPeaks, chosen->sample);
    return Status::Ok();
}

// No line, so nothing calculated: what an earlier run left must not pass for this one's.
void CCalibration::Refuse(CalculationStatus& status) {
    std::replace(status.assays.begin(), status.assays.end(), AssayOutcome::Calculated, AssayOutcome::NoPoints);
    fittedDegree = -1;
    results = {};
    pointX.clear();
    pointY.clear();
    curveX.clear();
    curveY.clear();
    excludedX.clear();
    excludedY.clear();
    calibratedTimes = {1.0, 0.0};
    fitQuality = {};
}

CCalibration::TimeRange CCalibration::UsedTimes() const {
    TimeRange range{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const CalibrationPoint& point : calPoints) {
        if (point.used == 0) continue;
        range.earliest = std::min(range.earliest, point.time);
        range.latest = std::max(range.latest, point.time);
    }
    return range;
}

// The one pass over a calculated assay's slices, with the calibration results holds: the averages, the
// area outside the calibrated times and, when distributed, the distribution. Allocates only the
// distribution's arrays.
AssayResults CCalibration::MeasureAssay(const PlannedAssay& planned, const TimeRange& calibrated,
                                        bool distributed) const {
    const Channel& channel = *SelectedChannel(Assays[planned.index]);
    const SliceWindow& window = planned.window;
    const bool ranged = calibrated.earliest <= calibrated.latest;
    AssayResults measured;
    measured.assayIndex = static_cast<int32_t>(planned.index);
    MolarMassDistribution& distribution = measured.distribution;
    if (distributed) {
        const auto slices = static_cast<size_t>(std::max(window.end - window.first, 0));
        distribution.lgM.reserve(slices);
        distribution.w.reserve(slices);
    }
    const PolymerScale scale = SampleScale(planned.index);
    const double timeFactor = timeFactors_[planned.index];
    SliceSums sums;
    for (int32_t i = window.first; i < window.end; ++i) {
        const double t = (i * channel.value2 + channel.value1) * timeFactor;
        const double y = CalibrationY(t);
        const double h = window.HeightAt(channel.samples, i);
        sums.Add(i, scale.MolarMassOf(y), h, ranged && (t < calibrated.earliest || t > calibrated.latest));
        if (distributed) AddSlice(distribution, scale.LgMolarMassOf(y), h, scale.LgMolarMassSlope(CalibrationSlope(t)));
    }
    MolarMassAverages& a = measured.averages;
    a.Mp = MolarMassAt((sums.highestIndex * channel.value2 + channel.value1) * timeFactor, planned.index);
    a.Mn = sums.sum0 / sums.sumInverse;
    a.Mw = sums.sum1 / sums.sum0;
    a.MwMn = a.Mw / a.Mn;
    a.Mz = sums.sum2 / sums.sum1;
    a.Mz1 = sums.sum3 / sums.sum2;
    measured.outsideRange = ranged ? sums.outside / sums.areaAbove * 100.0 : 0.0;
    Normalise(distribution);
    return measured;
}

bool CCalibration::BuildsDistribution(size_t assayIndex) const {
    return std::find(DistributionAssays.begin(), DistributionAssays.end(), static_cast<int32_t>(assayIndex)) !=
           DistributionAssays.end();
}

void CCalibration::SetAverages(const MolarMassAverages& averages) {
    results.Mn = averages.Mn;
    results.Mw = averages.Mw;
    results.MwMn = averages.MwMn;
    results.Mz = averages.Mz;
    results.Mz1 = averages.Mz1;
    results.Mp = averages.Mp;
}

// The final calibration against its points: at each point, used or left out, the molar mass it gives
// the standard (through the standards' constants in the universal calibration) and the deviation from
// the standard's, and the statistics of Y over the points placed into the fit.
void CCalibration::MeasurePoints(int32_t degree) {
    for (CalibrationPoint& point : calPoints) {
        // A standard is placed with its own constants, as its point was.
        point.curveMolarMass = PolymerScale(Type, point.K, point.Alpha).MolarMassOf(CalibrationY(point.time));
        point.deviation = (*point.curveMolarMass - point.molarMass) / point.molarMass * 100.0;
    }
    std::vector<double> fitted;
    fitted.reserve(pointX.size());
    for (const double t : pointX) fitted.push_back(CalibrationY(t));
    fitQuality = MeasureFit(pointY, fitted, degree);
}

// About 21 samples of Y(T) for the chart from x0 to x1 (minutes); none when x1 <= x0 (no point used).
void CCalibration::SampleCurve(float x0, float x1) {
    curveX.clear();
    curveY.clear();
    const float step = (x1 - x0) / 20;
    // A step that underflows to 0 (times near the smallest floats) would never reach x1.
    if (!(x1 > x0) || !(step > 0.0f)) return;
    double x = x0;
    do {
        curveX.push_back(x);
        curveY.push_back(std::pow(x, 3.0) * results.k3 + std::pow(x, 2.0) * results.k2 + x * results.k1 + results.k0 +
                         QuarticTerms(results, x));
        x += step;
    } while (x1 > x);
}
