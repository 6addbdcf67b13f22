// The flow marker: a sample run at a higher flow, its every time short by the same factor, gets the
// averages of the same sample at the standards' flow once its times are scaled by the marker's; the
// marker is never a point nor part of a sample's slices, and what cannot be corrected is not calculated.
#include "gpc/BroadStandardChoice.h"
#include "gpc/CCalibration.h"
#include "gpc/FlowMarker.h"

#include "AssayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kMarker = "FM";
constexpr double kMarkerTime = 16.0;  // at the standards' flow, minutes
const LogNormal kSample{2.5, 0.2};  // about 316 g/mol at 11 min on the line lg M = 8 - 0.5 T

Peak MarkerPeak(double time) {
    Peak peak;
    peak.name = kMarker;
    peak.time = time;
    peak.front = time - 0.2;
    peak.back = time + 0.2;
    return peak;
}

// The line's standards and the marker, whose table item has a molar mass of its own (toluene) and
// would make an eleventh point if it were taken for a standard.
Assay StandardsRun(std::optional<double> markerTime = kMarkerTime) {
    std::vector<TableItem> table = LineStandards();
    std::vector<Peak> peaks;
    if (markerTime) {
        TableItem marker = Standard(kMarker, *markerTime, 92.14);
        table.push_back(marker);
        peaks.push_back(MarkerPeak(*markerTime));
    }
    Assay run = MakeAssay(0.0, 0.5, {0.0f, 0.0f}, table, peaks);
    run.isCalibration = true;
    run.id = 1;
    return run;
}

// The sample at a flow flow times the standards': each of its times, the marker's too, divided by flow.
// Its marker's peak comes after the sample's and beyond its samples.
Assay SampleAtFlow(double flow, bool withMarker = true) {
    Assay sample = NormalPeakAssay(kSample, 11.0, 0.5);
    Channel& channel = sample.channels[0];
    channel.value1 /= flow;
    channel.value2 /= flow;
    for (Peak& peak : sample.peaks) {
        peak.front /= flow;
        peak.back /= flow;
    }
    if (withMarker) sample.peaks.push_back(MarkerPeak(kMarkerTime / flow));
    sample.id = 2;
    return sample;
}

CCalibration Calculated(std::vector<Assay> assays, const std::string& marker,
                        const std::optional<GivenCalibration>& given = std::nullopt) {
    CCalibration calibration;
    calibration.SetInputs(1.0, 1.0, CalibrationType::Monodisperse, Dependence::Linear, 0, std::move(assays), {}, {});
    calibration.Given = given;
    calibration.FlowMarker = marker;
    calibration.Run();
    return calibration;
}

void ExpectNear(double actual, double expected, double relative, const char* name) {
    EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << name;
}

}  // namespace

TEST(FlowMarker, SampleAtAHigherFlowGetsTheAveragesOfTheStandardsFlow) {
    const CCalibration nominal = Calculated({StandardsRun(std::nullopt), SampleAtFlow(1.0, false)}, "");
    const CCalibration corrected = Calculated({StandardsRun(), SampleAtFlow(1.01)}, kMarker);
    ASSERT_EQ(nominal.assayResults.size(), 1u);
    ASSERT_EQ(corrected.assayResults.size(), 1u);
    EXPECT_EQ(corrected.flowReference, kMarkerTime);
    const MolarMassAverages& truth = nominal.assayResults[0].averages;
    const MolarMassAverages& a = corrected.assayResults[0].averages;
    ExpectNear(truth.Mn, kSample.Mn(), 1e-4, "the undrifted sample is right to begin with");
    // A limit, and the baseline's end sample with it, may move by one sample where the signal is 1e-8 of the
    // apex; Mn, which weighs the light tail most, feels it most.
    ExpectNear(a.Mn, truth.Mn, 1e-5, "Mn");
    ExpectNear(a.Mw, truth.Mw, 1e-6, "Mw");
    ExpectNear(a.Mz1, truth.Mz1, 1e-6, "Mz+1");
    ExpectNear(a.Mp, truth.Mp, 1e-2, "Mp, one slice's step off at most");

    // Uncorrected, every time 1 % short reads lg M 0.055 too high: about 13 % on every average.
    const CCalibration drifted = Calculated({StandardsRun(std::nullopt), SampleAtFlow(1.01, false)}, "");
    EXPECT_GT(drifted.assayResults[0].averages.Mn, truth.Mn * 1.10);
}

TEST(FlowMarker, IsNeverAPointNorBoundsTheSlices) {
    const CCalibration corrected = Calculated({StandardsRun(), SampleAtFlow(1.0)}, kMarker);
    EXPECT_EQ(corrected.calPoints.size(), 2u);
    ASSERT_EQ(corrected.assayResults.size(), 1u) << "its peak lies beyond the samples: bounding them, it would fail";
    // Not chosen, the same runs take it for a standard and let it bound the sample's slices.
    CCalibration unchosen;
    unchosen.SetInputs(1.0, 1.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                       {StandardsRun(), SampleAtFlow(1.0)}, {}, {});
    const CalculationStatus status = unchosen.Run();
    EXPECT_EQ(unchosen.calPoints.size(), 3u);
    EXPECT_EQ(status.assays.at(1), AssayOutcome::SlicesOutside);
}

TEST(FlowMarker, ReferenceIsTheMeanOfTheStandardsRuns) {
    Assay second = StandardsRun(16.4);
    second.id = 3;
    const CCalibration corrected = Calculated({StandardsRun(15.8), second, SampleAtFlow(1.0)}, kMarker);
    ASSERT_TRUE(corrected.flowReference.has_value());
    EXPECT_DOUBLE_EQ(*corrected.flowReference, 16.1);
}

TEST(FlowMarker, WhatCannotBeCorrectedIsNotCalculated) {
    Assay other = SampleAtFlow(1.0, false);
    other.id = 4;
    CCalibration rerun;
    rerun.SetInputs(1.0, 1.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                    {StandardsRun(), SampleAtFlow(1.0), other}, {}, {});
    rerun.FlowMarker = kMarker;
    const CalculationStatus status = rerun.Run();
    EXPECT_TRUE(status.calibration);
    EXPECT_EQ(status.assays.at(2), AssayOutcome::NoFlowMarker);
    EXPECT_TRUE(status.WithoutFlowMarker(2));
    EXPECT_EQ(rerun.assayResults.size(), 1u) << "the sample with its marker still is";
    EXPECT_EQ(rerun.results.Mn, 0.0) << "the last sample's averages are none, not the one before's";

    CCalibration unmarked;
    unmarked.SetInputs(1.0, 1.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                       {StandardsRun(std::nullopt), SampleAtFlow(1.0)}, {}, {});
    unmarked.FlowMarker = kMarker;
    const CalculationStatus refused = unmarked.Run();
    EXPECT_EQ(refused.calibration.message.id, MessageId::FlowMarkerNotInStandards);
    EXPECT_EQ(refused.calibration.message.argument, kMarker);
    EXPECT_TRUE(unmarked.assayResults.empty());
    EXPECT_EQ(unmarked.fittedDegree, -1) << "nothing to save";
}

TEST(FlowMarker, GivenCalibrationCorrectsToItsOwnReference) {
    const CCalibration made = Calculated({StandardsRun(), SampleAtFlow(1.0)}, kMarker);
    GivenCalibration given;
    given.formula = Dependence::Linear;
    given.degree = 1;
    given.coefficients = made.results;
    given.points = made.calPoints;
    for (CalibrationPoint& point : given.points) point.assayIndex = -1;
    given.earliest = made.calibratedTimes.earliest;
    given.latest = made.calibratedTimes.latest;
    given.flowMarker = kMarker;
    given.flowMarkerTime = made.flowReference;
    ASSERT_TRUE(CheckGivenCalibration(given));
    const CCalibration alone = Calculated({SampleAtFlow(1.01)}, kMarker, given);
    ASSERT_EQ(alone.assayResults.size(), 1u);
    ExpectNear(alone.assayResults[0].averages.Mw, made.assayResults[0].averages.Mw, 1e-6, "Mw");

    GivenCalibration without = given;
    without.flowMarker.clear();
    without.flowMarkerTime.reset();
    CCalibration refused;
    refused.SetInputs(1.0, 1.0, CalibrationType::Monodisperse, Dependence::Linear, 0, {SampleAtFlow(1.01)}, {}, {});
    refused.Given = without;
    refused.FlowMarker = kMarker;
    EXPECT_EQ(refused.Run().calibration.message.id, MessageId::FlowMarkerNotInCalibration);

    GivenCalibration named = given;
    named.flowMarkerTime.reset();
    EXPECT_EQ(CheckGivenCalibration(named).message.id, MessageId::GivenCalibrationValueWrong);
}

// A broad standard's run carries the marker too: it still names one polymer.
TEST(FlowMarker, IsNoSecondPeakOfABroadStandard) {
    Assay broad = StandardsRun();
    broad.channels[0].table = {Standard("PS-broad", 11.0, 0.0), Standard(kMarker, kMarkerTime, 92.14)};
    EXPECT_EQ(NamedPeaks(broad, 0, ""), 2u);
    EXPECT_EQ(NamedPeaks(broad, 0, kMarker), 1u);
    EXPECT_EQ(DefaultBroadStandard({broad}, 0, kMarker), 0u);
    EXPECT_EQ(DefaultBroadStandard({broad}, 0, ""), std::nullopt);
}

TEST(FlowMarker, PeakIsFoundByItsNameOnly) {
    Peak unnamed = MarkerPeak(12.0);
    unnamed.name = "sample";
    Peak marker = MarkerPeak(16.0);
    Peak broken = MarkerPeak(0.0);
    EXPECT_EQ(MarkerTime({unnamed, marker}, kMarker), 16.0);
    EXPECT_EQ(MarkerTime({unnamed}, kMarker), std::nullopt);
    EXPECT_EQ(MarkerTime({broken, marker}, kMarker), std::nullopt) << "the first peak of that name, time 0";
    const std::vector<Peak> beside = PeaksBesideMarker({marker, unnamed, marker}, kMarker);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].time, 12.0);
}
