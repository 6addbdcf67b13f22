// The report document built from a prepared workbench state: its sections in order, the texts and
// number formats, and the chart picture drawn for it.
#include "CommaLocale.h"
#include "ReportTestSupport.h"
#include "base/NumberText.h"
#include "chart/DistributionChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Local time three hours east of UTC, without needing the time zone database.
class MoscowTime {
public:
    // zone is set before the constructor body runs, so tzset reads the new TZ. In the POSIX form
    // "MSK-3" the minus sign means east of UTC.
    MoscowTime() : zone("TZ", std::string("MSK-3")) { tzset(); }
    ~MoscowTime() { tzset(); }

private:
    ScopedEnvironment zone;
};

// At three hours east, this instant falls at 01:13 of the next local day, which the expected
// analyse_time and made texts show.
constexpr int64_t kNov14th2023 = 1700000000;  // 2023-11-14 22:13:20 UTC

// The fixture holds two listed assays and two points rows. Only the first of each is marked used,
// and only the first row carries fit texts. The calibration is a monodisperse line with k0 = 8 and
// k1 = -0.5.
class ReportDocument : public testing::Test {
protected:
    void SetUp() override {
        report.assays = {ListedAssay(1, "/data/assays/ps1000.chr", "ГПХ ТГФ", kNov14th2023),
                         ListedAssay(0, "/data/assays/excluded.chr", "ГПХ ТГФ", kNov14th2023 + 3600)};
        report.assays[0].sample = "Стандарты ПС";
        report.rows = {PointsListRow{{"1 / ПС 1000", "10.00", "1000.00", "", ""}, true, 0, {"926.12", "-7.39"}},
                       PointsListRow{{"1 / ПС 100", "12.00", "100.00", "", ""}, false}};
        CCalibration& c = report.calibration;
        c.Type = c.usedType = CalibrationType::Monodisperse;
        c.Formula = c.usedFormula = Dependence::Linear;
        c.results.k0 = 8.0;
        c.results.k1 = -0.5;
        // Averages are printed with four decimals: 1234.56789 gives 1234.5679, 1e6/3 gives
        // 333333.3333, and 0.00005 rounds up to 0.0001 rather than to 0.0000.
        c.results.Mn = 1234.56789;
        c.results.Mw = 2345.6;
        c.results.MwMn = 1.9;
        c.results.Mz = 3000.0;
        c.results.Mz1 = 1e6 / 3;
        c.results.Mp = 0.00005;
        // Fixes the time of making, so analysis/made reads 01:13 at the three-hour offset instead
        // of the clock's time.
        report.builder.madeAt = kNov14th2023;
    }

    // Lines of the outline that start with prefix.
    std::vector<std::string> Lines(const std::vector<std::string>& outline, const std::string& prefix) const {
        std::vector<std::string> found;
        // rfind at position 0 matches only at the start of a line, so a prefix such as "k1" also
        // takes any longer name that begins with it.
        for (const std::string& line : outline)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    // Declared first, so TZ is set before the report is built and is restored only after every
    // other member is gone.
    MoscowTime moscow;
    TempFolder folder;
    PreparedReport report;
};

// One line per element: its path joined with slashes, then ":type=value" for leaves, i4 for
// integers and string for texts. An element with children stands alone on its line.
TEST_F(ReportDocument, HoldsEverySectionInOrder) {
    // The path appears twice in the graph section: as a file URL and, beside it, as the picture's
    // bytes in a data URI.
    const std::string picture = folder / "graph.png";
    // Each file row gives the 1-based row number, Да or Нет from the used flag, file, method,
    // local time (day, month and two-digit year, two spaces, then hours and minutes) and sample.
    // Coefficients drop trailing zeros (8, -0.5), and the linear dependence leaves k2 and k3 at 0.
    // With nothing fitted, fit/degree is -1 and its texts are empty.
    EXPECT_EQ(report.DocumentOutline(picture), (std::vector<std::string>{
                                                   "files",
                                                   "files/fill_data",
                                                   "files/fill_data/name:i4=1",
                                                   "files/fill_data/name:string=Да",
                                                   "files/fill_data/name:string=/data/assays/ps1000.chr",
                                                   "files/fill_data/name:string=ГПХ ТГФ",
                                                   "files/fill_data/analyse_time:string=15.11.23  01:13",
                                                   "files/fill_data/sample:string=Стандарты ПС",
                                                   "files/fill_data",
                                                   "files/fill_data/name:i4=2",
                                                   "files/fill_data/name:string=Нет",
                                                   "files/fill_data/name:string=/data/assays/excluded.chr",
                                                   "files/fill_data/name:string=ГПХ ТГФ",
                                                   "files/fill_data/analyse_time:string=15.11.23  02:13",
                                                   "files/fill_data/sample:string=",
                                                   "grad_string:string=Монодисперсный",
                                                   "dependence_string:string=Y = k1*T + k0",
                                                   "calc_table",
                                                   "calc_table/fill_data",
                                                   "calc_table/fill_data/name:i4=1",
                                                   "calc_table/fill_data/name:string=Да",
                                                   "calc_table/fill_data/name:string=1 / ПС 1000",
                                                   "calc_table/fill_data/name:string=10.00",
                                                   "calc_table/fill_data/name:string=1000.00",
                                                   "calc_table/fill_data/name:string=",
                                                   "calc_table/fill_data/name:string=",
                                                   "calc_table/fill_data/fit_molar_mass:string=926.12",
                                                   "calc_table/fill_data/deviation:string=-7.39",
                                                   "calc_table/fill_data",
                                                   "calc_table/fill_data/name:i4=2",
                                                   "calc_table/fill_data/name:string=Нет",
                                                   "calc_table/fill_data/name:string=1 / ПС 100",
                                                   "calc_table/fill_data/name:string=12.00",
                                                   "calc_table/fill_data/name:string=100.00",
                                                   "calc_table/fill_data/name:string=",
                                                   "calc_table/fill_data/name:string=",
                                                   "calc_table/fill_data/fit_molar_mass:string=",
                                                   "calc_table/fill_data/deviation:string=",
                                                   "k0:string=8",
                                                   "k1:string=-0.5",
                                                   "k2:string=0",
                                                   "k3:string=0",
                                                   "graph",
                                                   "graph/header",
                                                   "graph/header/label:string=График",
                                                   "graph/path:string=file://" + picture,
                                                   "graph/data_uri:string=data:image/png;base64,cGljdHVyZQ==",
                                                   "Mn:string=1234.5679",
                                                   "Mw:string=2345.6000",
                                                   "MwMn:string=1.9000",
                                                   "Mz:string=3000.0000",
                                                   "Mz1:string=333333.3333",
                                                   "Mp:string=0.0001",
                                                   "language:i4=1049",
                                                   "fit",
                                                   "fit/degree:i4=-1",
                                                   "fit/r2:string=",
                                                   "fit/std_error:string=",
                                                   "samples",
                                                   "analysis",
                                                   "analysis/type_index:i4=0",
                                                   "analysis/type:string=Монодисперсный",
                                                   "analysis/universal:string=Нет",
                                                   "analysis/dependence:string=Y = k1*T + k0",
                                                   "analysis/fitted_dependence:string=",
                                                   "analysis/fitted_degree:i4=-1",
                                                   "analysis/degree_lowered:string=Нет",
                                                   "analysis/channel:string=",
                                                   "analysis/made:string=15.11.2023 01:13",
                                                   std::string("analysis/module_version:string=") + QUORVEL_VERSION,
                                               }));
    // The chart is drawn once, at the given path and 1000 by 600 pixels.
    EXPECT_EQ(report.platform.pictures, std::vector<std::string>{picture});
    EXPECT_EQ(report.platform.sizes.at(0).cx, 1000);
    EXPECT_EQ(report.platform.sizes.at(0).cy, 600);
}

// With no assays the files element disappears entirely, while calc_table remains as an empty
// element. So grad_string becomes the first line, and k0 directly follows calc_table.
TEST_F(ReportDocument, WithoutAssaysHasNoFilesAndAnEmptyTable) {
    report.assays.clear();
    report.rows.clear();
    const auto outline = report.DocumentOutline(folder / "graph.png");
    ASSERT_GE(outline.size(), 4u);
    EXPECT_EQ(outline[0], "grad_string:string=Монодисперсный");
    EXPECT_EQ(outline[2], "calc_table");
    EXPECT_EQ(outline[3], "k0:string=8");
    EXPECT_TRUE(Lines(outline, "files").empty());
}

TEST_F(ReportDocument, UniversalRowsKeepAllFiveTexts) {
    // The last two texts, empty in the monodisperse rows, are printed exactly as given when a row
    // carries them.
    report.rows = {PointsListRow{{"2 / ПС 1000", "10.00", "1000.00", "0.000114", "0.716"}, true}};
    EXPECT_EQ(Lines(report.DocumentOutline(folder / "graph.png"), "calc_table/fill_data/name"),
              (std::vector<std::string>{
                  "calc_table/fill_data/name:i4=1", "calc_table/fill_data/name:string=Да",
                  "calc_table/fill_data/name:string=2 / ПС 1000", "calc_table/fill_data/name:string=10.00",
                  "calc_table/fill_data/name:string=1000.00", "calc_table/fill_data/name:string=0.000114",
                  "calc_table/fill_data/name:string=0.716"}));
}

TEST_F(ReportDocument, PictureNotSavedLeavesGraphOut) {
    // When saving fails, the graph element is left out altogether, and the sections after it, down
    // to Mp, still appear.
    report.platform.saves = false;
    const auto outline = report.DocumentOutline(folder / "graph.png");
    EXPECT_TRUE(Lines(outline, "graph").empty());
    EXPECT_EQ(Lines(outline, "Mp"), std::vector<std::string>{"Mp:string=0.0001"});
}

TEST_F(ReportDocument, NumbersKeepThePointUnderACommaLocale) {
    CommaLocale comma;
    // Skipped rather than failed where the machine has no such locale.
    if (!comma.Active()) GTEST_SKIP() << "no comma-decimal locale installed";
    // Seven significant digits show that the comma locale neither changes the point nor cuts
    // digits.
    report.calibration.results.k1 = -0.5000609;
    EXPECT_EQ(Lines(report.DocumentOutline(folder / "graph.png"), "k1"),
              std::vector<std::string>{"k1:string=-0.5000609"});
}

// A cubic calibration worked out by hand over 13 to 19 min: lg M 6.3, 4.6 and 2.7 at 13, 16 and 19 min
// with k3 = -0.0025532. Printed with four decimals it put M 22 to 54 % off; the printed coefficients
// must read back as the calibration and give M within 1e-6 over those times.
TEST_F(ReportDocument, CoefficientsReadBackAsTheCalibration) {
    // A coefficient's name, its value and the text it must print as.
    struct Coefficient {
        const char* name;
        double value;
        const char* text;
    };
    // Each text carries ten significant digits with trailing zeros dropped, as the shorter
    // -0.0025532 shows.
    const Coefficient coefficients[] = {{"k0", 21.445801955555556, "21.44580196"},
                                        {"k1", -2.1823232444444445, "-2.182323244"},
                                        {"k2", 0.11144248888888889, "0.1114424889"},
                                        {"k3", -0.0025532, "-0.0025532"}};
    CalibrationResults& c = report.calibration.results;
    c.k0 = coefficients[0].value;
    c.k1 = coefficients[1].value;
    c.k2 = coefficients[2].value;
    c.k3 = coefficients[3].value;
    const auto outline = report.DocumentOutline(folder / "graph.png");
    double printed[4];
    for (int i = 0; i < 4; ++i) {
        const Coefficient& k = coefficients[i];
        SCOPED_TRACE(k.name);
        const std::vector<std::string> lines = Lines(outline, std::string(k.name) + ":");
        ASSERT_EQ(lines.size(), 1u);
        // Everything after the first '=' is the printed value.
        const std::string text = lines[0].substr(lines[0].find('=') + 1);
        EXPECT_EQ(text, k.text);
        const std::optional<double> read = ParseWholeDouble(text);
        ASSERT_TRUE(read.has_value()) << text;
        printed[i] = *read;
        // The ratio to the exact value bounds the relative error of the printed text at 1e-9.
        EXPECT_NEAR(printed[i] / k.value, 1.0, 1e-9);
    }
    // lgM evaluates k3·t³ + k2·t² + k1·t + k0 in Horner form. Ten to the difference of two lg M
    // values is the ratio of the molar masses, which must stay within 1e-6 of 1.
    const auto lgM = [](const double k[4], double t) { return ((k[3] * t + k[2]) * t + k[1]) * t + k[0]; };
    const double exact[] = {c.k0, c.k1, c.k2, c.k3};
    // Every half minute from 13 to 19 is checked, 13 steps in all. 0.5 is exact in binary, so t
    // reaches 19.0 exactly.
    for (double t = 13.0; t <= 19.0; t += 0.5)
        EXPECT_NEAR(std::pow(10.0, lgM(printed, t) - lgM(exact, t)), 1.0, 1e-6) << t;
}

TEST_F(ReportDocument, NonFiniteResultsAreWrittenAsWords) {
    // Non-finite values go out as the words inf and nan, not as numbers or empty text.
    report.calibration.results.k1 = std::numeric_limits<double>::infinity();
    report.calibration.results.Mn = std::numeric_limits<double>::quiet_NaN();
    const auto outline = report.DocumentOutline(folder / "graph.png");
    EXPECT_EQ(Lines(outline, "k1"), std::vector<std::string>{"k1:string=inf"});
    EXPECT_EQ(Lines(outline, "Mn"), std::vector<std::string>{"Mn:string=nan"});
}

TEST_F(ReportDocument, PictureUrlEscapesWhatAUrlCannotHold) {
    // A space becomes %20, # becomes %23, % becomes %25 and Ж becomes its two UTF-8 bytes D0 96;
    // the slashes stay as they are.
    const std::string picture = folder / "a b#1%Ж.png";
    EXPECT_EQ(
        Lines(report.DocumentOutline(picture), "graph/path"),
        std::vector<std::string>{"graph/path:string=file://" + folder.Path().string() + "/a%20b%231%25%D0%96.png"});
}

// The hand-worked run: its fit, every calculated assay's row in the calibration's assay order, and the
// last one's distribution beside the calibration picture.
TEST_F(ReportDocument, CarriesTheFitEverySampleAndTheLastDistribution) {
    // The expected rows show a run of three points rows and two calculated assays. At 10 min the
    // line gives 926.12, which is (926.12 − 1000)/1000 = −7.39 % off the first row's 1000.
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    const std::string picture = folder / "graph.png";
    const auto outline = report.DocumentOutline(picture);
    EXPECT_EQ(Lines(outline, "calc_table/fill_data/fit_molar_mass"),
              (std::vector<std::string>{"calc_table/fill_data/fit_molar_mass:string=926.12",
                                        "calc_table/fill_data/fit_molar_mass:string=292.86",
                                        "calc_table/fill_data/fit_molar_mass:string=92.61"}));
    EXPECT_EQ(Lines(outline, "calc_table/fill_data/deviation"),
              (std::vector<std::string>{"calc_table/fill_data/deviation:string=-7.39",
                                        "calc_table/fill_data/deviation:string=16.59",
                                        "calc_table/fill_data/deviation:string=-7.39"}));
    EXPECT_EQ(Lines(outline, "files/fill_data/sample"),
              (std::vector<std::string>{"files/fill_data/sample:string=Стандарты ПС",
                                        "files/fill_data/sample:string=ПС широкий"}));
    EXPECT_EQ(Lines(outline, "fit"), (std::vector<std::string>{"fit", "fit/degree:i4=1", "fit/r2:string=0.986842",
                                                               "fit/std_error:string=0.08165"}));
    // Sample averages carry six significant digits with trailing zeros kept (2.06550, 80000.0,
    // 120000). outside_range has two decimals, and outside_marked is Да only for the sample with
    // 1.50 outside.
    EXPECT_EQ(Lines(outline, "samples"), (std::vector<std::string>{
                                             "samples",
                                             "samples/fill_data",
                                             "samples/fill_data/assay:i4=1",
                                             "samples/fill_data/file:string=standards.chr",
                                             "samples/fill_data/sample:string=Стандарты ПС",
                                             "samples/fill_data/Mn:string=251.189",
                                             "samples/fill_data/Mw:string=398.107",
                                             "samples/fill_data/MwMn:string=1.58489",
                                             "samples/fill_data/Mz:string=501.187",
                                             "samples/fill_data/Mz1:string=630.957",
                                             "samples/fill_data/Mp:string=316.228",
                                             "samples/fill_data/outside_range:string=0.00",
                                             "samples/fill_data/k:string=1",
                                             "samples/fill_data/alpha:string=1",
                                             "samples/fill_data/outside_marked:string=Нет",
                                             "samples/fill_data",
                                             "samples/fill_data/assay:i4=2",
                                             "samples/fill_data/file:string=broad.chr",
                                             "samples/fill_data/sample:string=ПС широкий",
                                             "samples/fill_data/Mn:string=25228.6",
                                             "samples/fill_data/Mw:string=52111.1",
                                             "samples/fill_data/MwMn:string=2.06550",
                                             "samples/fill_data/Mz:string=80000.0",
                                             "samples/fill_data/Mz1:string=120000",
                                             "samples/fill_data/Mp:string=45000.5",
                                             "samples/fill_data/outside_range:string=1.50",
                                             "samples/fill_data/k:string=1",
                                             "samples/fill_data/alpha:string=1",
                                             "samples/fill_data/outside_marked:string=Да",
                                         }));
    // Derived from the chart's path: "-distribution" is put before the extension.
    const std::string distribution = folder / "graph-distribution.png";
    EXPECT_EQ(Lines(outline, "distribution_graph"),
              (std::vector<std::string>{
                  "distribution_graph",
                  "distribution_graph/header",
                  "distribution_graph/header/label:string=Молекулярно-массовое распределение",
                  "distribution_graph/path:string=file://" + distribution,
                  "distribution_graph/data_uri:string=data:image/png;base64,cGljdHVyZQ==",
                  "distribution_graph/assay:i4=2",
                  "distribution_graph/file:string=broad.chr",
                  "distribution_graph/sample:string=ПС широкий",
              }));
    // Three pictures in this order: the calibration chart, the last sample's distribution, and one
    // with "-distributions" holding every sample.
    EXPECT_EQ(report.platform.pictures,
              (std::vector<std::string>{picture, distribution, folder / "graph-distributions.png"}));
    // Index 1 is the distribution picture, drawn at the same 1000 by 600 as the chart.
    EXPECT_EQ(report.platform.sizes.at(1).cx, 1000);
    EXPECT_EQ(report.platform.sizes.at(1).cy, 600);
}

TEST_F(ReportDocument, DistributionPictureDrawsBothCurvesWithTheirCaptions) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    report.DocumentOutline(folder / "graph.png");
    // The second recorded drawing is the distribution picture.
    const RecordingCanvas& canvas = report.platform.drawings.at(1);
    const auto texts = canvas.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LG(MM)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "dW/dLG(MM), W"), texts.end());
    // The colour values keep red in the lowest byte, as the messages name them. Three slices give
    // two line segments for each curve.
    EXPECT_EQ(canvas.Lines(0xFF0000).size(), 2u) << "the blue differential: two segments over three slices";
    EXPECT_EQ(canvas.Lines(0x008000).size(), 2u) << "the green cumulative";
    const std::vector<std::string> xLabels = canvas.TextsAligned(AlignCenter | AlignTop);
    ASSERT_FALSE(xLabels.empty());
    // The first horizontal label comes from the second sample's lg M range, which shows the
    // picture is of the last sample.
    EXPECT_EQ(xLabels.front(), "3.5") << "lg M of the second sample, not of the first";
}

TEST_F(ReportDocument, PicturesNotSavedLeaveTheGraphsOut) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    // All three pictures are still attempted, as the count of 3 shows, but all three graph
    // elements are left out while both samples' rows remain.
    report.platform.saves = false;
    const auto outline = report.DocumentOutline(folder / "graph.png");
    EXPECT_TRUE(Lines(outline, "graph").empty());
    EXPECT_TRUE(Lines(outline, "distribution_graph").empty());
    EXPECT_TRUE(Lines(outline, "distributions_graph").empty());
    EXPECT_EQ(report.platform.pictures.size(), 3u);
    EXPECT_EQ(Lines(outline, "samples/fill_data/assay").size(), 2u);
}

TEST_F(ReportDocument, EnglishHostMarksTheDocumentAndCaptionsTheChartInEnglish) {
    // Only the calibration is copied over; the assays and rows stay as the English report was
    // built.
    PreparedReport english(EnglishHost());
    english.calibration = report.calibration;
    const auto outline = english.DocumentOutline(folder / "graph.png");
    // Only the language value changes with the host: the document's own labels stay as they are,
    // while the chart's axis captions switch language.
    EXPECT_EQ(Lines(outline, "language"), std::vector<std::string>{"language:i4=1033"});
    EXPECT_EQ(Lines(outline, "graph/header/label"), std::vector<std::string>{"graph/header/label:string=График"})
        << "the document's own texts stay as they are";
    const auto texts = english.platform.canvas.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Time [min]"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Время [мин]"), texts.end());
}

// distributionSample is the builder's 0-based choice among the calculated assays; the assay line
// prints the chosen one's 1-based row.
struct ChosenCase {
    const char* name;
    int32_t distributionSample;
    const char* assay;  // the distribution_graph/assay line
};

std::ostream& operator<<(std::ostream& out, const ChosenCase& c) { return out << c.name; }

class ReportDistributionSample : public testing::TestWithParam<ChosenCase> {};

// -1 and any index that names no calculated assay take the last one.
TEST_P(ReportDistributionSample, IsTheChosenOneOrTheLast) {
    // Not the ReportDocument fixture, so the report has only what SetCalculatedRun gives it: two
    // calculated assays.
    TempFolder folder;
    PreparedReport report;
    SetCalculatedRun(report, "standards", "broad");
    report.builder.distributionSample = GetParam().distributionSample;
    const auto outline = report.DocumentOutline(folder / "graph.png");
    std::vector<std::string> assay;
    for (const std::string& line : outline)
        if (line.rfind("distribution_graph/assay", 0) == 0) assay.push_back(line);
    EXPECT_EQ(assay, std::vector<std::string>{GetParam().assay});
}

// 0 and 1 pick the first and the second assay, printed as 1 and 2. With two assays, 2 is past the
// end, and -1 and -5 are negative, so all three take the second.
INSTANTIATE_TEST_SUITE_P(Cases, ReportDistributionSample,
                         testing::Values(ChosenCase{"Last", -1, "distribution_graph/assay:i4=2"},
                                         ChosenCase{"First", 0, "distribution_graph/assay:i4=1"},
                                         ChosenCase{"Second", 1, "distribution_graph/assay:i4=2"},
                                         ChosenCase{"PastTheEnd", 2, "distribution_graph/assay:i4=2"},
                                         ChosenCase{"Negative", -5, "distribution_graph/assay:i4=2"}),
                         [](const testing::TestParamInfo<ChosenCase>& info) { return std::string(info.param.name); });

// usedType and usedFormula are what the last run used. grad and dependence are the texts expected
// for them.
struct TypeCase {
    const char* name;
    CalibrationType usedType;
    Dependence usedFormula;
    CalibrationType otherType;  // the current selection
    Dependence otherFormula;
    const char* grad;
    const char* dependence;
};

std::ostream& operator<<(std::ostream& out, const TypeCase& c) { return out << c.name; }

class ReportTypeTexts : public testing::TestWithParam<TypeCase> {};

// The texts follow the type and dependence of the last run, not the current selection.
TEST_P(ReportTypeTexts, FollowTheLastRun) {
    TempFolder folder;
    PreparedReport report;
    // The selection is set to something other than the used pair, so output taken from the
    // selection would fail every case.
    report.calibration.Type = GetParam().otherType;
    report.calibration.Formula = GetParam().otherFormula;
    report.calibration.usedType = GetParam().usedType;
    report.calibration.usedFormula = GetParam().usedFormula;
    const auto outline = report.DocumentOutline(folder / "graph.png");
    ASSERT_GE(outline.size(), 2u);
    // The SetUp assays are absent here, so the type texts are the first two outline lines.
    EXPECT_EQ(outline[0], std::string("grad_string:string=") + GetParam().grad);
    EXPECT_EQ(outline[1], std::string("dependence_string:string=") + GetParam().dependence);
}

// The polydisperse type has an empty grad text, while its quadratic dependence is still written
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTypeTexts,
    testing::Values(TypeCase{"MonodisperseLinear", CalibrationType::Monodisperse, Dependence::Linear,
                             CalibrationType::Universal, Dependence::Cubic, "Монодисперсный", "Y = k1*T + k0"},
                    TypeCase{"PolydisperseQuadratic", CalibrationType::Polydisperse, Dependence::Quadratic,
                             CalibrationType::Monodisperse, Dependence::Linear, "", "Y = k2*T^2 + k1*T + k0"},
                    TypeCase{"UniversalCubic", CalibrationType::Universal, Dependence::Cubic,
                             CalibrationType::Polydisperse, Dependence::Linear, "Универсальный",
                             "Y = k3*T^3 + k2*T^2 + k1*T + k0"}),
    [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// date is seconds since zero time; text is the expected analyse_time.
struct DateCase {
    const char* name;
    int64_t date;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const DateCase& c) { return out << c.name; }

class ReportDates : public testing::TestWithParam<DateCase> {};

// The outline starts files, fill_data, the row number, three name strings and then analyse_time,
// hence index 6.
TEST_P(ReportDates, AreLocalTimeOrDashes) {
    MoscowTime moscow;
    TempFolder folder;
    PreparedReport report;
    report.assays = {ListedAssay(1, "a.chr", "m", GetParam().date)};
    const auto outline = report.DocumentOutline(folder / "graph.png");
    ASSERT_GE(outline.size(), 7u);
    EXPECT_EQ(outline[6], std::string("files/fill_data/analyse_time:string=") + GetParam().text);
}

// Zero seconds prints 03:00 at the three-hour offset, and -86400, a day earlier, shows that
// negative times work. 4102444800 keeps only two year digits, hence "00". The int64 extremes have
// no calendar time and print as dashes in the same layout.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportDates,
    testing::Values(DateCase{"Evening", kNov14th2023, "15.11.23  01:13"}, DateCase{"Epoch", 0, "01.01.70  03:00"},
                    DateCase{"BeforeEpoch", -86400, "31.12.69  03:00"},
                    DateCase{"Year2100", 4102444800, "01.01.00  03:00"},
                    DateCase{"LargestDate", std::numeric_limits<int64_t>::max(), "--.--.--  --:--"},
                    DateCase{"SmallestDate", std::numeric_limits<int64_t>::min(), "--.--.--  --:--"}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST_F(ReportDocument, ChartShowsCurveAndPointsWithTheirCaptions) {
    // Set explicitly, because the fixture's SetUp gives the chart no curve and no points.
    report.calibration.curveX = {5.0, 10.0, 15.0};
    report.calibration.curveY = {5.5, 3.0, 0.5};
    report.calibration.pointX = {10.0, 12.0};
    report.calibration.pointY = {3.0, 2.0};
    report.DocumentOutline(folder / "graph.png");
    const RecordingCanvas& canvas = report.platform.canvas;
    const auto texts = canvas.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Время [мин]"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LG(MM)"), texts.end());
    // 0x0000FF is red in the canvas's byte order, as the message says.
    EXPECT_FALSE(canvas.Lines(0x0000FF).empty()) << "the red curve";
    // Two points with a diagonal cross each, two strokes per cross: 2 × 2 = 4 lines.
    EXPECT_EQ(canvas.Lines(0xFF0000).size(), 4u) << "two blue diagonal crosses";
    // No Copy operation is recorded, so nothing was drawn elsewhere and copied in.
    EXPECT_TRUE(canvas.Ops("Copy").empty()) << "drawn straight onto the picture";
}

// The fixture sets no curve or points, so the chart has empty data and falls back to fixed axes: 0
// to 30 across and 0 to 10 up.
TEST_F(ReportDocument, ChartOfTheUniversalTypeAndOfAnEmptyCalibration) {
    report.calibration.Type = CalibrationType::Universal;
    report.DocumentOutline(folder / "graph.png");
    const RecordingCanvas& canvas = report.platform.canvas;
    const auto texts = canvas.Texts();
    // The universal type changes the vertical caption.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LG(K*MM^ALPHA*MM)"), texts.end());
    EXPECT_TRUE(canvas.Lines(0x0000FF).empty()) << "no curve to draw";
    // Labels centred above their anchor are the horizontal axis ticks, and those right-aligned on
    // the baseline are the vertical ticks. Front and back are the first and last of each.
    const std::vector<std::string> xLabels = canvas.TextsAligned(AlignCenter | AlignTop);
    const std::vector<std::string> yLabels = canvas.TextsAligned(AlignRight | AlignBaseline);
    ASSERT_FALSE(xLabels.empty() || yLabels.empty()) << "empty axes";
    EXPECT_EQ(xLabels.front(), "0");
    EXPECT_EQ(xLabels.back(), "30");
    EXPECT_EQ(yLabels.front(), "0");
    EXPECT_EQ(yLabels.back(), "10");
}

// The broad standard's line has no points: it is drawn all the same, and the axes follow it.
TEST_F(ReportDocument, ChartDrawsTheBroadStandardsLineWithoutPoints) {
    // Both the selection and the last run are polydisperse, and the line has two ends but no
    // measured points.
    report.calibration.Type = report.calibration.usedType = CalibrationType::Polydisperse;
    report.calibration.curveX = {5.0, 10.0};
    report.calibration.curveY = {5.5, 3.0};
    report.DocumentOutline(folder / "graph.png");
    // The first recorded drawing is the calibration chart.
    const RecordingCanvas& canvas = report.platform.drawings.at(0);
    const auto texts = canvas.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LG(MM)"), texts.end());
    EXPECT_FALSE(canvas.Lines(0x0000FF).empty()) << "the red line";
    EXPECT_TRUE(canvas.Lines(0xFF0000).empty()) << "no point crosses";
    const std::vector<std::string> xLabels = canvas.TextsAligned(AlignCenter | AlignTop);
    ASSERT_FALSE(xLabels.empty());
    // Any last label other than the empty chart's 30 shows the axes were scaled to the line.
    EXPECT_NE(xLabels.back(), "30") << "the axes follow the line, not the empty chart's 0 to 30";
}

struct BroadStandardCase {
    const char* name;
    CalibrationType usedType;
    // Compared with the assays' id fields, not with their positions.
    std::optional<int32_t> standard;  // the run the calculation took, by [assay].id
    std::vector<std::string> lines;  // of the outline under "broad_standard"
};

std::ostream& operator<<(std::ostream& out, const BroadStandardCase& c) { return out << c.name; }

class ReportBroadStandard : public testing::TestWithParam<BroadStandardCase> {};

// A polydisperse calibration names its broad standard's run: its row number, file and sample; no other
// type does, and neither does a run the calculation's assays lack.
TEST_P(ReportBroadStandard, NamesTheRunOfThePolydisperseCalibration) {
    // Own folder and report rather than the fixture, with the run SetCalculatedRun gives.
    TempFolder folder;
    PreparedReport report;
    SetCalculatedRun(report, "Калибровка ПС, смесь A", "Полистирол широкий стандарт");
    // The ids differ from the positions, so the printed assay 2 proves the row number is printed
    // and the id 6 only finds the run.
    report.calibration.Assays[0].id = 1;
    report.calibration.Assays[1].id = 6;
    report.calibration.usedType = GetParam().usedType;
    report.calibration.Standards.broadStandard = GetParam().standard;
    std::vector<std::string> lines;
    for (const std::string& line : report.DocumentOutline(folder / "graph.png"))
        if (line.rfind("broad_standard", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
}

// Only the polydisperse case with an id present among the assays writes the section. An unset
// standard, the id 9 that no assay has and every other type leave it out entirely.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportBroadStandard,
    testing::Values(
        BroadStandardCase{"TheSecondRun",
                          CalibrationType::Polydisperse,
                          6,
                          {"broad_standard", "broad_standard/assay:i4=2", "broad_standard/file:string=broad.chr",
                           "broad_standard/sample:string=Полистирол широкий стандарт",
                           "broad_standard/Mn_fitted:string=25228.6", "broad_standard/Mw_fitted:string=52111.1"}},
        BroadStandardCase{"NoneTaken", CalibrationType::Polydisperse, std::nullopt, {}},
        BroadStandardCase{"NotAmongTheAssays", CalibrationType::Polydisperse, 9, {}},
        BroadStandardCase{"NarrowStandards", CalibrationType::Monodisperse, 6, {}},
        BroadStandardCase{"Universal", CalibrationType::Universal, 6, {}}),
    [](const testing::TestParamInfo<BroadStandardCase>& info) { return std::string(info.param.name); });

// fittedDegree is the degree actually fitted, -1 when nothing was. lines is the expected analysis
// outline.
struct AnalysisCase {
    const char* name;
    CalibrationType type;
    Dependence dependence;
    int32_t fittedDegree;
    std::vector<std::string> lines;  // of the outline under "analysis", made and version left out
};

std::ostream& operator<<(std::ostream& out, const AnalysisCase& c) { return out << c.name; }

class ReportAnalysis : public testing::TestWithParam<AnalysisCase> {};

// How the numbers were made, for each type: the line actually fitted (lowered for want of points, or the
// broad standard's), the channel as the host numbers it with its detector, the standards' constants of
// the universal type, the calibrated times (10 to 12 min) and the molar masses they cover (of the used
// standards: the excluded 2e6 g/mol is not), and the components file.
TEST_P(ReportAnalysis, SaysHowTheNumbersWereMade) {
    // Each case sets both the selection and the used type and formula alike, so only the fitted
    // degree can differ from the dependence asked for.
    const AnalysisCase& c = GetParam();
    TempFolder folder;
    PreparedReport report;
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    CCalibration& calibration = report.calibration;
    calibration.Type = calibration.usedType = c.type;
    calibration.Formula = calibration.usedFormula = c.dependence;
    calibration.fittedDegree = c.fittedDegree;
    calibration.calibratedTimes = {10.0, 12.0};
    // ChannelIndex 1 picks channels[1] of the first assay, numbered 2 and named RI, which prints
    // as "2 — RI".
    calibration.ChannelIndex = 1;
    for (Assay& assay : calibration.Assays) assay.channels.resize(2);
    calibration.Assays[0].channels[1].number = 2;
    calibration.Assays[0].channels[1].name = "RI";
    calibration.Standards.K = 1.14e-4;
    calibration.Standards.Alpha = 0.716;
    CalibrationPoint used;
    used.molarMass = 1000.0;
    CalibrationPoint excluded;
    excluded.molarMass = 2e6;
    // Marked unused, so its 2e6 must not widen the range. The other two give 100 to 1000.
    excluded.used = 0;
    CalibrationPoint smallest;
    smallest.molarMass = 100.0;
    calibration.calPoints = {used, excluded, smallest};
    // Printed as given, as the last analysis line in every case.
    report.builder.componentsFile = "/lab/CompsTableQuorvel.csv";
    std::vector<std::string> lines;
    // The made time and the module version are left out because they do not depend on the case.
    for (const std::string& line : report.DocumentOutline(folder / "graph.png"))
        if (line.rfind("analysis", 0) == 0 && line.find("/made:") == std::string::npos &&
            line.find("/module_version:") == std::string::npos)
            lines.push_back(line);
    // A cubic fitted as degree 1 prints the linear fitted dependence and degree_lowered Да. The
    // polydisperse type leaves dependence empty and takes its molar masses from its own line at
    // the calibrated times. A fitted degree of -1 drops the time and mass ranges, though
    // calibratedTimes is set.
    EXPECT_EQ(lines, c.lines);
}

// The line of SetCalculatedRun, 10^(23.9/3 - 0.5 T), gives 92.61 g/mol at 12 min and 926.12 at 10.
INSTANTIATE_TEST_SUITE_P(
    Types, ReportAnalysis,
    testing::Values(
        AnalysisCase{
            "CubicLoweredToALine",
            CalibrationType::Monodisperse,
            Dependence::Cubic,
            1,
            {"analysis", "analysis/type_index:i4=0", "analysis/type:string=Монодисперсный",
             "analysis/universal:string=Нет", "analysis/dependence:string=Y = k3*T^3 + k2*T^2 + k1*T + k0",
             "analysis/fitted_dependence:string=Y = k1*T + k0", "analysis/fitted_degree:i4=1",
             "analysis/degree_lowered:string=Да", "analysis/channel:string=2 — RI", "analysis/calibrated_times",
             "analysis/calibrated_times/from:string=10.00", "analysis/calibrated_times/to:string=12.00",
             "analysis/molar_masses", "analysis/molar_masses/from:string=100.00",
             "analysis/molar_masses/to:string=1000.00", "analysis/components_file:string=/lab/CompsTableQuorvel.csv"}},
        AnalysisCase{"UniversalWithTheStandardsConstants",
                     CalibrationType::Universal,
                     Dependence::Quadratic,
                     2,
                     {"analysis", "analysis/type_index:i4=2", "analysis/type:string=Универсальный",
                      "analysis/universal:string=Да", "analysis/dependence:string=Y = k2*T^2 + k1*T + k0",
                      "analysis/fitted_dependence:string=Y = k2*T^2 + k1*T + k0", "analysis/fitted_degree:i4=2",
                      "analysis/degree_lowered:string=Нет", "analysis/channel:string=2 — RI",
                      "analysis/standards_k:string=0.000114", "analysis/standards_alpha:string=0.716",
                      "analysis/calibrated_times", "analysis/calibrated_times/from:string=10.00",
                      "analysis/calibrated_times/to:string=12.00", "analysis/molar_masses",
                      "analysis/molar_masses/from:string=100.00", "analysis/molar_masses/to:string=1000.00",
                      "analysis/components_file:string=/lab/CompsTableQuorvel.csv"}},
        AnalysisCase{
            "BroadStandardsLine",
            CalibrationType::Polydisperse,
            Dependence::Cubic,
            1,
            {"analysis", "analysis/type_index:i4=1", "analysis/type:string=Полидисперсный",
             "analysis/universal:string=Нет", "analysis/dependence:string=",
             "analysis/fitted_dependence:string=lg M = k1*T + k0", "analysis/fitted_degree:i4=1",
             "analysis/degree_lowered:string=Нет", "analysis/channel:string=2 — RI", "analysis/calibrated_times",
             "analysis/calibrated_times/from:string=10.00", "analysis/calibrated_times/to:string=12.00",
             "analysis/molar_masses", "analysis/molar_masses/from:string=92.61",
             "analysis/molar_masses/to:string=926.12", "analysis/components_file:string=/lab/CompsTableQuorvel.csv"}},
        AnalysisCase{
            "NothingFitted",
            CalibrationType::Monodisperse,
            Dependence::Linear,
            -1,
            {"analysis", "analysis/type_index:i4=0", "analysis/type:string=Монодисперсный",
             "analysis/universal:string=Нет", "analysis/dependence:string=Y = k1*T + k0",
             "analysis/fitted_dependence:string=", "analysis/fitted_degree:i4=-1", "analysis/degree_lowered:string=Нет",
             "analysis/channel:string=2 — RI", "analysis/components_file:string=/lab/CompsTableQuorvel.csv"}}),
    [](const testing::TestParamInfo<AnalysisCase>& info) { return std::string(info.param.name); });

// The broad standard's certified Mn and Mw stand beside those its line gives it back (its own results).
TEST(ReportBroadStandardAverages, CertifiedBesideFitted) {
    TempFolder folder;
    PreparedReport report;
    SetCalculatedRun(report, "Калибровка ПС, смесь A", "Полистирол широкий стандарт");
    report.calibration.Assays[1].id = 6;
    report.calibration.usedType = CalibrationType::Polydisperse;
    // The last value, 6, matches the id given to the second assay. The two numbers before it are
    // the certified Mn and Mw.
    report.calibration.Standards = {std::nullopt, std::nullopt, 25000.0, 52000.5, 6};
    std::vector<std::string> lines;
    for (const std::string& line : report.DocumentOutline(folder / "graph.png"))
        if (line.find("_certified") != std::string::npos || line.find("_fitted") != std::string::npos)
            lines.push_back(line);
    // Certified values print without trailing zeros (25000, 52000.5). The fitted ones carry six
    // significant digits, as the sample rows do.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "broad_standard/Mn_certified:string=25000", "broad_standard/Mw_certified:string=52000.5",
                         "broad_standard/Mn_fitted:string=25228.6", "broad_standard/Mw_fitted:string=52111.1"}));
}

// Every calculated sample's distribution in one picture, a line and a legend entry each in its own
// colour; a calibration run's narrow peaks stay out of it.
TEST(ReportDistributions, OverlayEverySampleWithItsLegend) {
    TempFolder folder;
    PreparedReport report;
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    // The third sample copies the second's results under index 2 and its assay under another
    // sample name, so only its legend text differs.
    AssayResults third = report.calibration.assayResults[1];
    third.assayIndex = 2;
    report.calibration.Assays.push_back(report.calibration.Assays[1]);
    report.calibration.Assays[2].sample = "ПММА";
    // The first assay is marked as a calibration run, so it has no legend entry and no line in the
    // overlay.
    report.calibration.Assays[0].isCalibration = true;
    report.calibration.assayResults.push_back(third);
    std::vector<std::string> lines;
    for (const std::string& line : report.DocumentOutline(folder / "graph.png"))
        if (line.rfind("distributions_graph/legend", 0) == 0) lines.push_back(line);
    // Entries follow the assay order, each with the next colour of the overlay's sequence, written
    // as #RRGGBB.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "distributions_graph/legend", "distributions_graph/legend/entry",
            "distributions_graph/legend/entry/assay:i4=2", "distributions_graph/legend/entry/file:string=broad.chr",
            "distributions_graph/legend/entry/sample:string=ПС широкий",
            "distributions_graph/legend/entry/colour:string=#1F5FB4", "distributions_graph/legend/entry",
            "distributions_graph/legend/entry/assay:i4=3", "distributions_graph/legend/entry/file:string=broad.chr",
            "distributions_graph/legend/entry/sample:string=ПММА",
            "distributions_graph/legend/entry/colour:string=#D62728"}));
    // The third recorded drawing is the overlay of all samples.
    const RecordingCanvas& overlay = report.platform.drawings.at(2);
    // OverlayColour(0) and OverlayColour(1) are the colours of the first and second drawn sample,
    // each a line of two segments over the copied three slices.
    EXPECT_EQ(overlay.Lines(OverlayColour(0)).size(), 2u) << "the first sample's line: two segments";
    EXPECT_EQ(overlay.Lines(OverlayColour(1)).size(), 2u) << "the second's, in the next colour";
    const auto texts = overlay.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "dW/dLG(MM)"), texts.end());
}

}  // namespace
