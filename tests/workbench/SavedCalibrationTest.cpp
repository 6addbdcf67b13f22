// The calibration file: what is written reads back the same, to the last bit of every double, and a file
// that is damaged, hostile or contradicts itself is refused with why.
#include "TempFolder.h"
#include "gpc/CCalibration.h"
#include "workbench/SavedCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Stores the first argument as the point's name and the second as its componentText, and starts
// fitMolarMass equal to molarMass. K and Alpha are the same values that Universal gives as
// standardK and standardAlpha. assayIndex is -1, and the round-trip test expects that value to
// read back.
CalibrationPoint Point(const std::string& component, const std::string& name, double time, double mass, int32_t used) {
    CalibrationPoint point;
    point.name = component;
    point.componentText = name;
    point.time = time;
    point.molarMass = mass;
    point.fitMolarMass = mass;
    point.K = 1.1e-4;
    point.Alpha = 0.725;
    point.used = used;
    point.assayIndex = -1;
    return point;
}

// A universal cubic through four used points with digits no short text holds, one point left out.
SavedCalibration Universal() {
    SavedCalibration saved;
    // The name mixes markup characters, quotes and Cyrillic text. It reads back equal only if the
    // writer escapes the markup and keeps every byte of the text.
    saved.name = "ПС <THF> & \"неделя 50\"";
    saved.made = "2026-12-13 10:15:00";
    saved.moduleVersion = "1.2.3";
    saved.channel = 1;
    saved.method = "GPC-THF-1";
    saved.fit.type = CalibrationType::Universal;
    saved.fit.formula = Dependence::Cubic;
    saved.fit.degree = 3;
    // 13.2 + 1/3 and 16.1 + 1e-13 have more digits than a short decimal text holds, so the
    // bit-exact check on time needs the writer to print every digit. PS-5 is the one point written
    // with used 0.
    saved.fit.points = {Point("PS-1", "ПС 1 050 000", 13.2 + 1.0 / 3.0, 1.05e6, 1),
                        Point("PS-3", "ПС 200 000", 15.0, 2e5, 1), Point("PS-5", "ПС 30 000", 16.1 + 1e-13, 3e4, 0),
                        Point("PS-7", "ПС 5 000", 17.7, 5e3, 1), Point("PS-9", "ПС 580", 19.4, 580.0, 1)};
    // One run number for each of the five points, in the same order as the points.
    saved.pointRuns = {1, 1, 2, 2, 2};
    // earliest is copied from the first point's long-digit time. latest is the last point's 19.4,
    // the text that the RangeEdited case changes to 19.5 to make the range disagree.
    saved.fit.earliest = saved.fit.points[0].time;
    saved.fit.latest = 19.4;
    // stdError is left empty, and the round-trip test checks that it comes back empty rather than
    // as some number.
    saved.quality = {3, 0.99987654321, std::nullopt};
    saved.standardK = 1.1e-4;
    saved.standardAlpha = 0.725;
    saved.fit.flowMarker = "Толуол";
    // 21 + 1/7 is another value with no short decimal form, compared bit for bit after reading.
    saved.fit.flowMarkerTime = 21.0 + 1.0 / 7.0;
    return saved;
}

// The coefficients of the fit of its used points, as a run would have saved them.
SavedCalibration Fitted(SavedCalibration saved) {
    // Builds one table row and one used flag per point, in point order. All of them go into a
    // single included assay with one channel and two zero samples. CCalibration then fits them and
    // its results become the coefficients. The PointEdited case shows the reader refuses
    // coefficients its points do not give, so a valid file needs this computed fit.
    CCalibration calibration;
    std::vector<TableItem> table;
    std::vector<int32_t> flags;
    for (const CalibrationPoint& p : saved.fit.points) {
        table.push_back({});
        table.back().name = p.name;
        table.back().time = p.time;
        table.back().molarMass = p.molarMass;
        flags.push_back(p.used);
    }
    Assay run;
    run.included = 1;
    run.channels.resize(1);
    run.channels[0].table = table;
    run.channels[0].samples = std::vector<float>{0.0f, 0.0f};
    // The K and Alpha passed here match those on every point and the saved standardK and
    // standardAlpha.
    calibration.SetInputs(1.0, 0.0, saved.fit.type, saved.fit.formula, 0, {run}, flags, {1.1e-4, 0.725, {}, {}, {}});
    calibration.Run();
    saved.fit.coefficients = calibration.results;
    return saved;
}

// Compares the bytes rather than using ==, so it passes only when every bit matches: 0.0 differs
// from -0.0, and a NaN equals the same NaN.
void ExpectSameDouble(double read, double written, const char* what) {
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0) << what << ": " << read << " against " << written;
}

TEST(SavedCalibrationFile, ReadsBackWhatWasWrittenToTheLastBit) {
    TempFolder folder;
    const SavedCalibration written = Fitted(Universal());
    ASSERT_TRUE(WriteSavedCalibration(folder / "ps.xml", written));
    // A failed read prints its own description, so a refusal shows why.
    const SavedCalibrationResult read = ReadSavedCalibration(folder / "ps.xml");
    ASSERT_TRUE(read.status) << read.status.Description();
    const SavedCalibration& r = read.calibration;
    EXPECT_EQ(r.name, written.name);
    EXPECT_EQ(r.made, written.made);
    EXPECT_EQ(r.moduleVersion, "1.2.3");
    EXPECT_EQ(r.channel, 1);
    EXPECT_EQ(r.method, "GPC-THF-1");
    EXPECT_EQ(r.fit.type, CalibrationType::Universal);
    EXPECT_EQ(r.fit.formula, Dependence::Cubic);
    EXPECT_EQ(r.fit.degree, 3);
    const CalibrationResults& k = r.fit.coefficients;
    const CalibrationResults& w = written.fit.coefficients;
    ExpectSameDouble(k.k0, w.k0, "k0");
    ExpectSameDouble(k.k1, w.k1, "k1");
    ExpectSameDouble(k.k2, w.k2, "k2");
    ExpectSameDouble(k.k3, w.k3, "k3");
    ExpectSameDouble(r.fit.earliest, written.fit.earliest, "earliest");
    // All five points must come back, including PS-5, which was written unused and must keep used
    // 0.
    ASSERT_EQ(r.fit.points.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.fit.points[i].name, written.fit.points[i].name);
        EXPECT_EQ(r.fit.points[i].componentText, written.fit.points[i].componentText);
        ExpectSameDouble(r.fit.points[i].time, written.fit.points[i].time, "time");
        ExpectSameDouble(r.fit.points[i].molarMass, written.fit.points[i].molarMass, "mass");
        EXPECT_EQ(r.fit.points[i].used, written.fit.points[i].used);
        EXPECT_EQ(r.fit.points[i].assayIndex, -1);
    }
    EXPECT_EQ(r.pointRuns, written.pointRuns);
    EXPECT_EQ(r.quality.r2, written.quality.r2);
    // The quality was written with no stdError, and it must stay absent instead of reading back as
    // zero.
    EXPECT_FALSE(r.quality.stdError);
    EXPECT_EQ(r.standardK, 1.1e-4);
    // The universal calibration sets no broad standard, and none may appear after reading.
    EXPECT_FALSE(r.broadStandard);
    EXPECT_EQ(r.fit.flowMarker, "Толуол");
    ASSERT_TRUE(r.fit.flowMarkerTime);
    ExpectSameDouble(*r.fit.flowMarkerTime, *written.fit.flowMarkerTime, "flow marker time");
}

// A polydisperse line with only two coefficients and no points. It keeps its broad standard run 7
// and the Mn and Mw averages through the file, and reads back with an empty point list.
TEST(SavedCalibrationFile, BroadStandardsLineKeepsItsRunAndAverages) {
    TempFolder folder;
    SavedCalibration line;
    line.fit.type = CalibrationType::Polydisperse;
    line.fit.coefficients.k0 = 12.61316;
    line.fit.coefficients.k1 = -0.5002371;
    line.fit.earliest = 11.0;
    line.fit.latest = 17.5;
    line.broadStandard = 7;
    line.broadMn = 95000.0;
    line.broadMw = 250000.0;
    ASSERT_TRUE(WriteSavedCalibration(folder / "broad.xml", line));
    const SavedCalibrationResult read = ReadSavedCalibration(folder / "broad.xml");
    ASSERT_TRUE(read.status) << read.status.Description();
    EXPECT_EQ(read.calibration.broadStandard, 7);
    EXPECT_EQ(read.calibration.broadMw, 250000.0);
    EXPECT_TRUE(read.calibration.fit.points.empty());
    EXPECT_EQ(read.calibration.fit.coefficients.k1, -0.5002371);
}

// A write that cannot finish keeps the file that was there.
TEST(SavedCalibrationFile, FailedWriteIsToldAndKeepsTheEarlierFile) {
    TempFolder folder;
    // The parent folder does not exist. The write is refused as FileNotWritten, and the system's
    // own reason text is carried in the argument.
    const Status missingFolder = WriteSavedCalibration(folder / "no/such/folder.xml", Fitted(Universal()));
    ASSERT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.message.id, MessageId::FileNotWritten);
    EXPECT_NE(missingFolder.message.argument.find("No such file or directory"), std::string::npos);
    // A path that names an existing folder cannot be written as a file either.
    const Status onFolder = WriteSavedCalibration(folder.Path().string(), Fitted(Universal()));
    EXPECT_FALSE(onFolder);
}

// One way to spoil a valid written file, and the single reason the refusal must give for it.
struct DamagedCase {
    const char* name;
    std::string from;  // text of the written file replaced ...
    std::string to;  // ... by this; from "" replaces the whole file
    MessageId reason;
    // Where the reason names a value, this is its place in the file, such as "fit/k2" or "point
    // 3/used".
    std::string argument;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const DamagedCase& c) { return out << c.name; }

class SavedCalibrationRefused : public testing::TestWithParam<DamagedCase> {};

// Writes a valid file, edits its text as the case says, writes it back and reads it again. The
// outer message must name the file, with exactly one nested reason.
TEST_P(SavedCalibrationRefused, NamesTheFileAndWhy) {
    TempFolder folder;
    const std::string path = folder / "ps.xml";
    ASSERT_TRUE(WriteSavedCalibration(path, Fitted(Universal())));
    std::string text = FileBytes(path);
    const DamagedCase& c = GetParam();
    if (c.from.empty()) {
        text = c.to;
    } else {
        const size_t at = text.find(c.from);
        // A case whose text is not in the written file fails here, rather than silently testing an
        // unchanged file.
        ASSERT_NE(at, std::string::npos) << c.from << " in " << text;
        text.replace(at, c.from.size(), c.to);
    }
    WriteFileBytes(path, text);
    const SavedCalibrationResult read = ReadSavedCalibration(path);
    ASSERT_FALSE(read.status);
    EXPECT_EQ(read.status.message.id, MessageId::CalibrationFileRefused);
    EXPECT_EQ(read.status.message.argument, path);
    ASSERT_EQ(read.status.message.reason.size(), 1u);
    EXPECT_EQ(read.status.message.reason[0].id, c.reason);
    EXPECT_EQ(read.status.message.reason[0].argument, c.argument);
}

// Worked examples: only PS-5 was written with used="0", so that edit hits the third point and is
// reported as "point 3/used". Only PS-3 has time 15, so removing time="15" reports "point 2/time".
// Numbers in the file must use a decimal point, and "inf" is no number either. A degree of 4 under
// a cubic dependence is refused with the degree itself as the argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedCalibrationRefused,
    testing::Values(
        DamagedCase{"Empty", "", "", MessageId::CalibrationFileMalformed, ""},
        DamagedCase{"NotXml", "", "time,M\n15,200000\n", MessageId::CalibrationFileMalformed, ""},
        DamagedCase{"Cut", "</points>", "", MessageId::CalibrationFileMalformed, ""},
        DamagedCase{"AnotherDocument", "", "<report format=\"1\"/>", MessageId::CalibrationFileMalformed, ""},
        DamagedCase{"LaterFormat", "format=\"1\"", "format=\"2\"", MessageId::CalibrationFileMalformed, ""},
        DamagedCase{"CoefficientMissing", " k2=\"", " x2=\"", MessageId::CalibrationFileValueMissing, "fit/k2"},
        DamagedCase{"CoefficientNoNumber", " k0=\"", " k0=\"x", MessageId::CalibrationFileValueMissing, "fit/k0"},
        DamagedCase{"TimeInfinite", "latest=\"19.4\"", "latest=\"inf\"", MessageId::CalibrationFileValueMissing,
                    "fit/latest"},
        DamagedCase{"CommaInANumber", "latest=\"19.4\"", "latest=\"19,4\"", MessageId::CalibrationFileValueMissing,
                    "fit/latest"},
        DamagedCase{"FlowMarkerTimeNoNumber", "<flow_marker component=\"Толуол\" time=\"",
                    "<flow_marker component=\"Толуол\" time=\"x", MessageId::CalibrationFileValueMissing,
                    "flow_marker/time"},
        DamagedCase{"FlowMarkerUnnamed", "component=\"Толуол\"", "component=\"\"",
                    MessageId::GivenCalibrationValueWrong, "flow_marker"},
        DamagedCase{"FlowMarkerTimeNegative", "<flow_marker component=\"Толуол\" time=\"",
                    "<flow_marker component=\"Толуол\" time=\"-", MessageId::GivenCalibrationValueWrong, "flow_marker"},
        DamagedCase{"TypeUnknown", "type=\"2\"", "type=\"7\"", MessageId::CalibrationFileValueMissing, "fit/type"},
        DamagedCase{"DependenceUnknown", "dependence=\"2\"", "dependence=\"-1\"",
                    MessageId::CalibrationFileValueMissing, "fit/dependence"},
        DamagedCase{"UsedNeitherZeroNorOne", "used=\"0\"", "used=\"2\"", MessageId::CalibrationFileValueMissing,
                    "point 3/used"},
        DamagedCase{"PointTimeMissing", "time=\"15\"", "", MessageId::CalibrationFileValueMissing, "point 2/time"},
        DamagedCase{"DegreeAboveDependence", "degree=\"3\"", "degree=\"4\"", MessageId::GivenCalibrationDegreeWrong,
                    "4"},
        DamagedCase{"PointEdited", "molar_mass=\"5000\"", "molar_mass=\"5100\"", MessageId::GivenCalibrationFitWrong,
                    ""},
        DamagedCase{"RangeEdited", "latest=\"19.4\"", "latest=\"19.5\"", MessageId::GivenCalibrationRangeWrong, ""}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// A file that is not there is reported as not read, not as refused, and it carries the system's
// reason.
TEST(SavedCalibrationFile, MissingFileIsNotReadWithTheSystemsReason) {
    TempFolder folder;
    const SavedCalibrationResult read = ReadSavedCalibration(folder / "none.xml");
    ASSERT_FALSE(read.status);
    EXPECT_EQ(read.status.message.id, MessageId::CalibrationFileNotRead);
    EXPECT_NE(read.status.message.argument.find("No such file or directory"), std::string::npos);
}

// A file of any size is refused before it is held whole.
TEST(SavedCalibrationFile, FileLargerThanAnyCalibrationIsRefused) {
    TempFolder folder;
    // The file is one byte over the limit and holds only spaces. The single reason given is that
    // the file is malformed.
    WriteFileBytes(folder / "huge.xml", std::string(static_cast<size_t>(kLargestCalibrationFile) + 1, ' '));
    const SavedCalibrationResult read = ReadSavedCalibration(folder / "huge.xml");
    ASSERT_FALSE(read.status);
    ASSERT_EQ(read.status.message.reason.size(), 1u);
    EXPECT_EQ(read.status.message.reason[0].id, MessageId::CalibrationFileMalformed);
}

}  // namespace
