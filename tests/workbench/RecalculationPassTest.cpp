// The recalculation pass over assays held in memory and a components file in a test folder.
#include "LabData.h"
#include "base/FixedEnvironment.h"
#include "components/Cp1251Codec.h"
#include "texts/SampleRowTexts.h"
#include "workbench/CalibrationPoints.h"
#include "workbench/RecalculationPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A calibration assay: one channel of a flat signal over 10 to 20 minutes and a peak table of
// named standards.
Assay CalibrationAssay(int32_t id, std::vector<TableItem> table) {
    Assay assay;
    assay.id = id;
    assay.included = 1;
    assay.method = "GPC";
    assay.channels.push_back(LabChannel(1, 10.0, 0.1, std::vector<float>(101, 1.0f)));
    assay.channels[0].table = std::move(table);
    return assay;
}

class RecalculationPassTest : public testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder("quorvel-pass");
        environment.documentsFolder = folder.string();
        WriteComponents("1;PS-1;Полистирол 1;1000.00\r\n2;PS-2;Полистирол 2;100.00\r\n3;PS-3;Полистирол 3;10.00\r\n");
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteComponents(const std::string& lines) {
        std::ofstream(folder / kComponentsFileName, std::ios::binary)
            << Cp1251Codec().FromUtf8("№;Компонент;Имя компонента;Молярная масса\r\n" + lines);
    }

    PassResult Run() { return Recalculate(environment, state, components, calibration, messages); }

    fs::path folder;
    FixedEnvironment environment{std::nullopt, std::nullopt};
    WorkbenchState state;
    ComponentsTable components;
    RecordingMessageSink messages;
    CCalibration calibration;
};

TEST_F(RecalculationPassTest, RowsNameTheAssayPositionAndComponent) {
    state.K = 1.0;
    state.Alpha = 0.0;
    state.Assays = {CalibrationAssay(10, {}), CalibrationAssay(11, {LabItem("ps-1", 10.0), LabItem("PS-2", 12.0)})};
    state.PointFlags = RebuildPointFlags(state.Assays, 0);
    const PassResult result = Run();
    ASSERT_TRUE(result.ran);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].texts, (std::array<std::string, 5>{"2 / Полистирол 1", "10.00", "1000.00", "", ""}));
    EXPECT_EQ(result.rows[1].texts[0], "2 / Полистирол 2");
    EXPECT_TRUE(result.rows[1].used);
    EXPECT_DOUBLE_EQ(state.results.k1, -0.5);
    EXPECT_DOUBLE_EQ(state.results.k0, 8.0);
    ASSERT_TRUE(result.chart.has_value());
    EXPECT_EQ(result.chart->pointX, (std::vector<double>{10.0, 12.0}));
    EXPECT_EQ(state.Assays[1].channels[0].table[0].componentText, "Полистирол 1");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(RecalculationPassTest, UniversalTypeFillsKAndAlphaColumns) {
    state.Type = CalibrationType::Universal;
    state.K = 0.000141;
    state.Alpha = 0.7;
    state.Assays = {CalibrationAssay(1, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0)})};
    const PassResult result = Run();
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].texts[3], "0.000141");
    EXPECT_EQ(result.rows[0].texts[4], "0.700");
}

TEST_F(RecalculationPassTest, MissingComponentIsReportedOncePerItemAndFormsNoPoint) {
    state.Assays = {CalibrationAssay(
        1, {LabItem("X1", 9.0), LabItem("PS-1", 10.0), LabItem("", 11.0), LabItem("PS-2", 12.0), LabItem("X1", 13.0)})};
    state.Assays[0].channels[0].table[0].molarMass = 5000.0;  // left over from an earlier pass
    state.PointFlags = RebuildPointFlags(state.Assays, 0);
    const PassResult result = Run();
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"В таблице компонентов не найден X1", "В таблице компонентов не найден X1"}));
    const std::vector<TableItem>& table = state.Assays[0].channels[0].table;
    EXPECT_EQ(table[0].concent, 0.0);
    EXPECT_EQ(table[0].molarMass, 0.0);
    EXPECT_EQ(table[2].concent, 0.0);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(calibration.calPoints.size(), 2u);
    EXPECT_EQ(RebuildPointFlags(state.Assays, 0).size(), calibration.calPoints.size());

    messages.texts.clear();
    Run();
    EXPECT_EQ(messages.texts.size(), 2u);
}

// A components table that cannot be read is one box naming the file, not one per named peak.
TEST_F(RecalculationPassTest, UnreadableComponentsFileIsToldOnce) {
    fs::remove(folder / kComponentsFileName);
    fs::create_directory(folder / kComponentsFileName);
    state.Assays = {CalibrationAssay(1, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0), LabItem("PS-3", 13.0)})};
    state.PointFlags = RebuildPointFlags(state.Assays, 0);
    const PassResult result = Run();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind(
                  "Не удалось прочитать таблицу компонентов " + (folder / kComponentsFileName).string(), 0),
              0u)
        << messages.texts[0];
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(state.Assays[0].channels[0].table[0].molarMass, 0.0);
}

// A sample whose peak holds no signal is told by name, each time, and is no row of the results; the
// calibration and the other samples go on.
TEST_F(RecalculationPassTest, SampleWithoutSignalIsToldAndNotCalculated) {
    Assay flat = CalibrationAssay(12, {});
    flat.sample = "Пустая проба";
    Peak peak;
    peak.name = "P";
    peak.front = 11.0;
    peak.back = 13.0;
    flat.peaks = {peak};
    Assay sample = flat;
    sample.id = 13;
    sample.sample = "Проба";
    sample.channels[0].samples.Edit()[20] = 5.0f;
    state.Assays = {CalibrationAssay(11, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0)}), flat, sample};
    state.PointFlags = RebuildPointFlags(state.Assays, 0);
    const PassResult result = Run();
    EXPECT_EQ(result.status.assays,
              (std::vector<AssayOutcome>{AssayOutcome::NoPeaks, AssayOutcome::NoSignal, AssayOutcome::Calculated}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{MessageText({MessageId::NoSignalInPeak, "Пустая проба"})});
    ASSERT_EQ(calibration.assayResults.size(), 1u);
    EXPECT_EQ(calibration.assayResults[0].assayIndex, 2);
    EXPECT_GT(state.results.Mn, 0.0);
}

TEST_F(RecalculationPassTest, EmptyAssaySetChangesNothing) {
    state.results.Mn = 123.0;
    const PassResult result = Run();
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(state.results.Mn, 123.0);
    EXPECT_TRUE(components.filePath.empty());
}

TEST_F(RecalculationPassTest, NoIncludedAssayEmptiesTheListAndKeepsResultsAndChart) {
    state.Assays = {CalibrationAssay(1, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0)})};
    const std::optional<ChartData> before = Run().chart;
    ASSERT_TRUE(before.has_value());
    const double mw = state.results.Mw;
    const double k1 = state.results.k1;
    ASSERT_NE(k1, 0.0);
    state.Assays[0].included = 0;
    const PassResult result = Run();
    EXPECT_TRUE(result.ran);
    EXPECT_TRUE(result.rows.empty());
    ASSERT_TRUE(result.chart.has_value());  // the chart keeps showing what it showed
    EXPECT_EQ(result.chart->curveY, before->curveY);
    EXPECT_EQ(result.chart->pointX, before->pointX);
    EXPECT_EQ(state.results.Mw, mw);
    EXPECT_EQ(state.results.k1, k1);
}

TEST_F(RecalculationPassTest, NoDocumentsFolderStopsBeforeAnyChange) {
    environment.documentsFolder.reset();
    state.Assays = {CalibrationAssay(1, {LabItem("X1", 10.0)})};
    const PassResult result = Run();
    EXPECT_FALSE(result.ran);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(state.Assays[0].channels[0].table[0].concent, 1.0);
}

TEST_F(RecalculationPassTest, RefitUsesTheFlagsWithoutReadingTheTable) {
    state.Formula = Dependence::Cubic;
    state.Assays = {CalibrationAssay(1, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0), LabItem("PS-3", 14.0)})};
    state.PointFlags = RebuildPointFlags(state.Assays, 0);
    ASSERT_EQ(Run().rows.size(), 3u);
    state.UnusedPoints.insert({state.Assays[0].id, 0, 2});
    const PassResult refit = RefitPoints(state, components, calibration, messages);
    ASSERT_EQ(refit.rows.size(), 3u);
    EXPECT_FALSE(refit.rows[2].used);
    const std::optional<ChartData>& chart = refit.chart;
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(chart->pointX, (std::vector<double>{10.0, 12.0}));
    // The dropped point stays in the chart, apart, and the curve is calibrated over the used ones only.
    EXPECT_EQ(chart->excludedX, (std::vector<double>{14.0}));
    EXPECT_EQ(chart->excludedY.size(), 1u);
    EXPECT_EQ(chart->calibratedTimes.earliest, 10.0);
    EXPECT_EQ(chart->calibratedTimes.latest, 12.0);
    EXPECT_NE(refit.rows[2].fitTexts[0], "") << "its molar mass by the calibration it was left out of";
    EXPECT_NE(refit.rows[2].fitTexts[1], "") << "and its deviation from it";
    EXPECT_DOUBLE_EQ(state.results.k1, -0.5);  // two used points: a straight line whatever the dependence
    EXPECT_EQ(state.results.k2, 0.0);
    EXPECT_TRUE(messages.texts.empty());
}

constexpr const char* kAveragesError = "Ошибка расчета параметров ММР!";

// An included assay whose database peak spans the given minutes of its 10 to 20 minute signal, which
// rises in a triangle of height 1 over 11 to 13 minutes above its flat level.
Assay SampleAssay(int32_t id, double front, double back, std::vector<TableItem> table = {}) {
    Assay assay = CalibrationAssay(id, std::move(table));
    std::vector<float> samples(101, 1.0f);
    for (size_t i = 10; i <= 30; ++i) samples[i] += 1.0f - std::abs(static_cast<float>(i) - 20.0f) / 10.0f;
    assay.channels[0].samples = std::move(samples);
    Peak peak;
    peak.name = "sample";
    peak.front = front;
    peak.back = back;
    assay.peaks = {peak};
    return assay;
}

struct AveragesMessageCase {
    const char* name;
    std::vector<Assay> samples;  // after a standards run with PS-1 and PS-2
    std::vector<std::string> messages;
};

std::ostream& operator<<(std::ostream& out, const AveragesMessageCase& c) { return out << c.name; }

class RecalculationPassAverages : public RecalculationPassTest,
                                  public testing::WithParamInterface<AveragesMessageCase> {};

// The calculation shows nothing itself; the pass shows one box for every assay whose slices lie
// outside its samples, after the components it did not find, as the run met them.
TEST_P(RecalculationPassAverages, ShowOneBoxPerFailedAssay) {
    state.Assays = {CalibrationAssay(1, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0)})};
    state.Assays.insert(state.Assays.end(), GetParam().samples.begin(), GetParam().samples.end());
    ASSERT_TRUE(Run().ran);
    EXPECT_EQ(messages.texts, GetParam().messages);

    messages.texts.clear();
    RefitPoints(state, components, calibration, messages);
    std::vector<std::string> refitMessages;
    for (const std::string& text : GetParam().messages)
        if (text == kAveragesError) refitMessages.push_back(text);
    EXPECT_EQ(messages.texts, refitMessages) << "a refit reports as the pass does, the table is not read again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecalculationPassAverages,
    testing::Values(AveragesMessageCase{"SlicesInside", {SampleAssay(2, 11.0, 13.0)}, {}},
                    AveragesMessageCase{"BackBeyondSamples", {SampleAssay(2, 11.0, 25.0)}, {kAveragesError}},
                    AveragesMessageCase{"TwoAssaysOutside",
                                        {SampleAssay(2, 11.0, 25.0), SampleAssay(3, 30.0, 31.0)},
                                        {kAveragesError, kAveragesError}},
                    AveragesMessageCase{"UnknownComponentFirst",
                                        {SampleAssay(2, 11.0, 25.0, {LabItem("X1", 11.0)})},
                                        {"В таблице компонентов не найден X1", kAveragesError}}),
    [](const testing::TestParamInfo<AveragesMessageCase>& info) { return std::string(info.param.name); });

// A window whose slices dip under its straight baseline at the low masses more than they rise above it
// at the high ones: the sums give averages no sample has. The row is marked and the assay named for the
// workbench to tell.
TEST_F(RecalculationPassTest, AveragesNoSampleHasAreMarkedAndNamed) {
    Assay sample = SampleAssay(2, 11.0, 15.0);
    sample.sample = "Проба под базовой линией";
    std::vector<float> samples(101, 1.0f);
    for (size_t i = 15; i <= 20; ++i) samples[i] = 2.0f;
    for (size_t i = 35; i <= 45; ++i) samples[i] = 0.5f;
    sample.channels[0].samples = std::move(samples);
    state.Assays = {CalibrationAssay(1, {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0)}), sample};
    const PassResult pass = Run();
    ASSERT_TRUE(pass.ran);
    ASSERT_EQ(calibration.assayResults.size(), 1u);
    const MolarMassAverages& averages = calibration.assayResults[0].averages;
    EXPECT_FALSE(AveragesSound(averages)) << averages.Mn << " " << averages.Mw << " " << averages.Mz;
    EXPECT_EQ(pass.unsoundAssays, std::vector<int32_t>{1});
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(SampleRowOf(state.Assays[1], calibration.assayResults[0], {}).averagesMarked);
}

}  // namespace
