// quorvel-calc: its arguments, and whole runs of the program on a small host data set.
#include "CalcOptions.h"
#include "CalcRun.h"
#include "LabData.h"
#include "base/FixedEnvironment.h"
#include "base/NumberText.h"
#include "components/Cp1251Codec.h"
#include "workbench/SavedCalibration.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// arguments start at the first option, without the program's name; ok says whether
// ParseCalcOptions accepts them.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    bool ok;
};

// Prints a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }

class CalcArguments : public testing::TestWithParam<ParseCase> {};

// A refused set of arguments must come with a description, which is printed beside a failed check
// of ok.
TEST_P(CalcArguments, AreAcceptedOrRefused) {
    const CalcOptionsResult result = ParseCalcOptions(GetParam().arguments);
    EXPECT_EQ(result.ok, GetParam().ok) << result.description;
    if (!result.ok) {
        EXPECT_FALSE(result.description.empty());
    }
}

// The cases show the parser's rules. --db, --docs and one assay are required, and an option
// needing a value may not come last, nor may --csv be empty. A number may use a comma as decimal
// mark but not a comma and a point together, and nan and inf are refused. Flags are 0 or 1, with
// no empty entry. An assay takes /0 or /1, and its id must be all digits and in range. The
// language must be numeric, not negative and no larger than 65535. --calibration and
// --calibration-table exclude each other, and --constants wants id=K,Alpha, or K;Alpha when commas
// are decimal marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcArguments,
    testing::Values(
        ParseCase{"Minimal", {"--db", "h.db", "--docs", "d", "12"}, true},
        ParseCase{
            "Everything",
            {"--db",   "h.db",  "--docs",   "d",          "--type", "2",       "--dependence", "2",      "--channel",
             "1",      "--k",   "0.000141", "--alpha",    "0.7",    "--flags", "1,0,1",        "--json", "--report",
             "r.html", "--csv", "t.csv",    "--language", "1033",   "12/1",    "7/0",          "40"},
            true},
        ParseCase{"NoDatabase", {"--docs", "d", "12"}, false}, ParseCase{"NoDocuments", {"--db", "h.db", "12"}, false},
        ParseCase{"NoAssay", {"--db", "h.db", "--docs", "d"}, false},
        ParseCase{"UnknownOption", {"--db", "h.db", "--docs", "d", "--colour", "red", "12"}, false},
        ParseCase{"OptionWithoutValue", {"--db", "h.db", "--docs", "d", "12", "--k"}, false},
        ParseCase{"TableWithoutFile", {"--db", "h.db", "--docs", "d", "12", "--csv"}, false},
        ParseCase{"TableWithEmptyName", {"--db", "h.db", "--docs", "d", "--csv", "", "12"}, false},
        ParseCase{"NegativeChannel", {"--db", "h.db", "--docs", "d", "--channel", "-1", "12"}, false},
        ParseCase{"CommaDecimal", {"--db", "h.db", "--docs", "d", "--k", "1,5", "12"}, true},
        ParseCase{"TwoDecimalMarks", {"--db", "h.db", "--docs", "d", "--k", "1,5.5", "12"}, false},
        ParseCase{"NotANumber", {"--db", "h.db", "--docs", "d", "--alpha", "nan", "12"}, false},
        ParseCase{"FlagNotZeroOrOne", {"--db", "h.db", "--docs", "d", "--flags", "1,2", "12"}, false},
        ParseCase{"EmptyFlag", {"--db", "h.db", "--docs", "d", "--flags", "1,,0", "12"}, false},
        ParseCase{"MarkNotZeroOrOne", {"--db", "h.db", "--docs", "d", "12/2"}, false},
        ParseCase{"IdentifierWithText", {"--db", "h.db", "--docs", "d", "12abc"}, false},
        ParseCase{"IdentifierTooLarge", {"--db", "h.db", "--docs", "d", "99999999999"}, false},
        ParseCase{"LargestLanguage", {"--db", "h.db", "--docs", "d", "--language", "65535", "12"}, true},
        ParseCase{"LanguageBeyond16Bits", {"--db", "h.db", "--docs", "d", "--language", "65536", "12"}, false},
        ParseCase{"NegativeLanguage", {"--db", "h.db", "--docs", "d", "--language", "-1", "12"}, false},
        ParseCase{"LanguageByName", {"--db", "h.db", "--docs", "d", "--language", "en", "12"}, false},
        ParseCase{"BroadMassInfinite", {"--db", "h.db", "--docs", "d", "--broad-mw", "inf", "12"}, false},
        ParseCase{"BroadStandardId", {"--db", "h.db", "--docs", "d", "--broad-standard", "12", "12"}, true},
        ParseCase{"SavedCalibration",
                  {"--db", "h.db", "--docs", "d", "--calibration", "c.xml", "--other-method", "--save-calibration",
                   "n.xml", "12"},
                  true},
        ParseCase{"CalibrationTable", {"--db", "h.db", "--docs", "d", "--calibration-table", "t.csv", "12"}, true},
        ParseCase{"SavedCalibrationAndTable",
                  {"--db", "h.db", "--docs", "d", "--calibration", "c.xml", "--calibration-table", "t.csv", "12"},
                  false},
        ParseCase{"SavedCalibrationWithoutFile", {"--db", "h.db", "--docs", "d", "12", "--calibration"}, false},
        ParseCase{"BroadStandardNotAnId", {"--db", "h.db", "--docs", "d", "--broad-standard", "12/1", "12"}, false},
        ParseCase{"BroadStandardEmpty", {"--db", "h.db", "--docs", "d", "--broad-standard", "", "12"}, false},
        ParseCase{"StandardKWithoutValue", {"--db", "h.db", "--docs", "d", "12", "--standard-k"}, false},
        ParseCase{"OwnConstants", {"--db", "h.db", "--docs", "d", "--constants", "12=1e-4,0.7", "12"}, true},
        ParseCase{
            "OwnConstantsWithCommas", {"--db", "h.db", "--docs", "d", "--constants", "12=1,4e-4;0,7", "12"}, true},
        ParseCase{
            "OwnConstantsAmbiguous", {"--db", "h.db", "--docs", "d", "--constants", "12=1,4e-4,0,7", "12"}, false},
        ParseCase{"OwnConstantsWithoutId", {"--db", "h.db", "--docs", "d", "--constants", "=1e-4,0.7", "12"}, false},
        ParseCase{"OwnConstantsOneNumber", {"--db", "h.db", "--docs", "d", "--constants", "12=1e-4", "12"}, false}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Assays keep their order and their marks: 7/0 is excluded, and 40 with no mark is included as 1.
// Flags are kept as given, two of them for three assays. Without --k and --alpha, k is 1 and alpha
// is 0.
TEST(CalcArguments, MarksAndFlagsAreKept) {
    const CalcOptionsResult result =
        ParseCalcOptions({"--db", "h.db", "--docs", "d", "--flags", "1,0", "12/1", "7/0", "40"});
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.options.assays.size(), 3u);
    EXPECT_EQ(result.options.assays[1].id, 7);
    EXPECT_EQ(result.options.assays[1].included, 0);
    EXPECT_EQ(result.options.assays[2].included, 1);
    EXPECT_EQ(result.options.flags, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(result.options.k, 1.0);
    EXPECT_EQ(result.options.alpha, 0.0);
    EXPECT_EQ(result.options.language, 1049) << "the module's own language by default";
    EXPECT_EQ(ParseCalcOptions({"--db", "h.db", "--docs", "d", "--language", "1033", "12"}).options.language, 1033);
}

// Each standards value is an optional. A given value is kept, --broad-mw 0 included rather than
// read as absent, and an option that is not given leaves its value empty.
TEST(CalcArguments, StandardsValuesAreLeftOutUnlessGiven) {
    const CalcOptionsResult result = ParseCalcOptions(
        {"--db", "h.db", "--docs", "d", "--standard-k", "1.14e-4", "--broad-mn", "25000", "--broad-mw", "0", "12"});
    ASSERT_TRUE(result.ok) << result.description;
    EXPECT_EQ(result.options.standardK, 1.14e-4);
    EXPECT_FALSE(result.options.standardAlpha);
    EXPECT_EQ(result.options.broadMn, 25000.0);
    EXPECT_EQ(result.options.broadMw, 0.0);
    const CalcOptionsResult none = ParseCalcOptions({"--db", "h.db", "--docs", "d", "12"});
    EXPECT_FALSE(none.options.standardK || none.options.standardAlpha || none.options.broadMn || none.options.broadMw);
}

// A host data set: a calibration run with two standards (lg M = 8 - 0.5 T) and a sample whose
// chromatogram is 0, 1, 2, 1, 0 over 10 to 12 minutes.
class CalcProgram : public testing::Test {
protected:
    // Each test starts with a fresh folder holding a host database of two assays. Assay 1 is the
    // standards run, added with true as a calibration run: one channel built from a vector of
    // twelve zeros, with a table naming PS-1 at 10, PS-2 at 12 and X1 at 13 minutes. Assay 2 is
    // the sample, with one peak named P. The components table gives PS-1 1000 and PS-2 100 g/mol,
    // which fits lg M = 8 - 0.5 T (3 at 10, 2 at 12). It leaves X1 out, which is why plain runs
    // report X1 as not found.
    void SetUp() override {
        folder = FreshTestFolder("qc");
        LabDatabase db((folder / "host.db").string());
        std::vector<Channel> standards = {LabChannel(1, 8.0, 0.5, std::vector<float>(12, 0.0f))};
        standards[0].table = {LabItem("PS-1", 10.0), LabItem("PS-2", 12.0), LabItem("X1", 13.0)};
        ASSERT_TRUE(WriteChromatogram(File("standards.chr"), standards));
        db.AddAssay(1, File("standards.chr"), "Стандарты", "GPC", true);
        ASSERT_TRUE(WriteChromatogram(File("sample.chr"), {LabChannel(1, 10.0, 0.5, {0, 1, 2, 1, 0})}));
        // The quotes in the sample's name check how it is escaped in the JSON, in the CSV table
        // and in the report.
        db.AddAssay(2, File("sample.chr"), "Образец \"A\"", "GPC");
        db.AddPeak(2, {"P", 11.0, 1, 10.0, 12.0});
        // The components file is written through the CP1251 codec with CRLF line ends, and binary
        // mode keeps the bytes as written.
        std::ofstream(folder / "CompsTableQuorvel.csv", std::ios::binary) << Cp1251Codec().FromUtf8(
            "№;Компонент;Имя компонента;Молярная масса\r\n1;PS-1;ПС 1000;1000.00\r\n2;PS-2;ПС 100;100.00\r\n");
    }
    // Removes the folder together with everything the test wrote into it: database, tables,
    // reports and pictures.
    void TearDown() override { fs::remove_all(folder); }

    std::string File(const std::string& name) const { return (folder / name).string(); }

    // Runs the program; its standard output (or with errors its standard error), and its exit status
    // in status.
    std::string Run(const std::string& arguments, int& status, bool errors = false) const {
        // QUORVEL_BIN_DIR is a macro naming the folder of the built program. The command goes
        // through the shell, which splits and unquotes the arguments. With errors, 2>&1 >/dev/null
        // is applied left to right: standard error first takes the pipe that standard output
        // holds, then standard output is thrown away. Without errors, standard error is thrown
        // away.
        const std::string command = std::string(QUORVEL_BIN_DIR) + "/quorvel-calc " + arguments +
                                    (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        size_t got = 0;
        while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        // pclose gives a wait status. Only a normal exit yields its exit code; anything else,
        // including a failed popen's -1, gives status -1.
        const int raw = pipe ? pclose(pipe) : -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return out;
    }
    // The two required options for this test's database and folder, ending in a space so that
    // assays or more options can follow.
    std::string Standard() const { return "--db " + File("host.db") + " --docs " + folder.string() + " "; }

    // The same run inside this process: what the numeric core computed for the program's output.
    CalcOutcome Core(std::vector<std::string> arguments) {
        // Puts first the same two options Run puts first, so Core computes for the same arguments
        // Run is given.
        arguments.insert(arguments.begin(), {"--db", File("host.db"), "--docs", folder.string()});
        const CalcOptionsResult parsed = ParseCalcOptions(arguments);
        EXPECT_TRUE(parsed.ok) << parsed.description;
        // emplace destroys the previous environment before building the new one, so an outcome
        // from an earlier Core call is not to be used after the next call.
        environment.emplace(folder.string(), File("host.db"));
        return RunCalc(parsed.options, *environment);
    }

    // X1 at 13 min becomes a third standard of 40 g/mol, off the line of the other two (31.6 g/mol).
    void AddThirdStandard() const {
        // Rewrites the whole file with X1 added; this must happen before any run that should take
        // X1 as a point.
        std::ofstream(folder / "CompsTableQuorvel.csv", std::ios::binary) << Cp1251Codec().FromUtf8(
            "№;Компонент;Имя компонента;Молярная масса\r\n1;PS-1;ПС 1000;1000.00\r\n2;PS-2;ПС "
            "100;100.00\r\n3;X1;ПС 40;40.00\r\n");
    }

    fs::path folder;
    std::optional<FixedEnvironment> environment;  // of the last Core run, which its workbench keeps
};

// A JSON number as the double it reads back as; null for an empty optional.
void ExpectJson(const QJsonValue& value, const std::optional<double>& expected, const std::string& what) {
    if (!expected) {
        EXPECT_TRUE(value.isNull()) << what;
        return;
    }
    // EXPECT_EQ compares the doubles exactly, so the JSON must carry enough digits to read back as
    // the same value.
    EXPECT_TRUE(value.isDouble()) << what;
    EXPECT_EQ(value.toDouble(), *expected) << what;
}

void ExpectJsonArray(const QJsonValue& value, const std::vector<double>& expected, const std::string& what) {
    const QJsonArray array = value.toArray();
    // On a length mismatch ASSERT_EQ stops only this helper, before any element is read out of
    // range; the test itself goes on.
    ASSERT_EQ(static_cast<size_t>(array.size()), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) ExpectJson(array[static_cast<int>(i)], expected[i], what);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline and gives no empty line after a final one, so a header and one
    // row, each ending in a newline, make two lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields of one CSV line; a quoted field loses its quotes and its doubled quotes become one.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field, an empty line gives one field, and n commas outside quotes
    // give n + 1 fields.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A doubled quote inside quotes is tested before the lone quote, which would otherwise
        // close the quoting; ++i skips the second quote of the pair.
        if (quoted && line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += line[i];
    }
    return fields;
}

double ParsedNumber(const std::string& text) {
    double value = 0.0;
    // from_chars reads independently of the locale, with a point as decimal mark. The whole text
    // must be used, so a comma or any trailing character fails the check.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(result.ec == std::errc() && result.ptr == text.data() + text.size()) << text;
    return value;
}

std::string Contents(const std::string& path) {
    // Reads the bytes unchanged; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bytes of every picture a page carries as a data: URI, in page order; a URI that is not base64
// gives "".
std::vector<std::string> EmbeddedPictures(const std::string& page) {
    const std::string prefix = "src=\"data:image/png;base64,";
    std::vector<std::string> pictures;
    // Each search starts one past the previous match, so every occurrence is found exactly once.
    for (std::string::size_type at = page.find(prefix); at != std::string::npos; at = page.find(prefix, at + 1)) {
        const std::string::size_type start = at + prefix.size();
        // The base64 text runs up to the next quote. Without one, find gives npos and substr takes
        // the rest of the page.
        const QByteArray text = QByteArray::fromStdString(page.substr(start, page.find('"', start) - start));
        // With AbortOnBase64DecodingErrors a character outside base64 makes the result fail, and
        // it then converts to false.
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        pictures.push_back(decoded ? decoded.decoded.toStdString() : std::string());
    }
    return pictures;
}

// The text output lists the assays, with [x] for included ones, then the points named from the
// components table, the coefficients, the sample's averages, and the message for X1, which the
// components table lacks. k1 = -0.5 is the same -0.5 as in lg M = 8 - 0.5 T. Mp = 316.227766 is
// 10^(8 - 0.5·11) = 10^2.5, the line's mass at 11 minutes, where the sample's signal 0, 1, 2, 1, 0
// is highest.
TEST_F(CalcProgram, TextShowsPointsCoefficientsResultsAndMessages) {
    int status = -1;
    const std::string out = Run(Standard() + "1 2", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("[x] 1  Стандарты  (GPC, 1 channels)"), std::string::npos) << out;
    EXPECT_NE(out.find("[x]  1 / ПС 1000  10.00  1000.00\n"), std::string::npos) << out;
    EXPECT_NE(out.find("k1 = -0.5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Mn = 291.41"), std::string::npos) << out;
    EXPECT_NE(out.find("Mw = 343.156"), std::string::npos) << out;
    EXPECT_NE(out.find("Mz+1 = 450.299"), std::string::npos) << out;
    EXPECT_NE(out.find("Mp = 316.227766"), std::string::npos) << out;
    EXPECT_NE(out.find("message: В таблице компонентов не найден X1\n"), std::string::npos) << out;
}

TEST_F(CalcProgram, JsonCarriesTheSameNumbersExactly) {
    int status = -1;
    // --flags 1,1 uses both points and 1/1 marks the standards run included. 99 names no assay and
    // is left out of the list, which keeps two assays.
    const std::string out = Run(Standard() + "--json --flags 1,1 1/1 2 99", status);
    ASSERT_EQ(status, 0);
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << out;
    const QJsonArray assays = root["assays"].toArray();
    ASSERT_EQ(assays.size(), 2);
    EXPECT_EQ(assays[1].toObject()["sample"].toString(), QString("Образец \"A\""));
    EXPECT_EQ(assays[1].toObject()["channels"].toInt(), 1);
    const QJsonArray points = root["points"].toArray();
    ASSERT_EQ(points.size(), 2);
    // The second point, PS-2, has 100.00 as its third row text and an empty fourth.
    EXPECT_EQ(points[1].toObject()["row"].toArray()[2].toString(), QString("100.00"));
    EXPECT_EQ(points[1].toObject()["row"].toArray()[3].toString(), QString(""));
    EXPECT_TRUE(points[1].toObject()["used"].toBool());
    EXPECT_EQ(root["k"].toArray()[1].toDouble(), -0.5);
    // Mw/Mn is checked only to 1e-4, against the text output's rounded averages.
    EXPECT_NEAR(root["results"].toObject()["MwMn"].toDouble(), 343.16 / 291.41, 1e-4);
    // plotted holds the two used points, and curve holds more than ten x values of the fitted
    // function.
    EXPECT_EQ(root["plotted"].toObject()["x"].toArray().size(), 2);
    EXPECT_GT(root["curve"].toObject()["x"].toArray().size(), 10);
    EXPECT_EQ(root["messages"].toArray().size(), 1);
}

// Seven standards on a published fifth-degree lg M(t): degree 5 gives it back with k4 and k5 printed
// and in the JSON; a cubic still prints k0 to k3 alone, as it always did; with five points left the
// degree drops to 4 and says so.
TEST_F(CalcProgram, DegreeFiveAndFourPrintTheirHigherCoefficients) {
    const double k[] = {-216.358728313334, 83.526905090835,  -11.914892809514,
                        0.819016877817,    -2.7438155574e-2, 3.60092639e-4};
    std::vector<TableItem> table;
    std::string components = "№;Компонент;Имя компонента;Молярная масса\r\n";
    for (int i = 0; i < 7; ++i) {
        // Seven times 0.8 minutes apart, from 14 to 18.8. lg M is computed from the polynomial by
        // Horner's rule, and each mass is written with 17 significant digits, enough for the table
        // to carry each double exactly.
        const double t = 14.0 + 0.8 * i;
        const double lgM = ((((k[5] * t + k[4]) * t + k[3]) * t + k[2]) * t + k[1]) * t + k[0];
        const std::string name = "S" + std::to_string(i);
        table.push_back(LabItem(name, t));
        components +=
            std::to_string(i + 1) + ";" + name + ";" + name + ";" + FormatGeneral(std::pow(10.0, lgM), 17) + "\r\n";
    }
    // standards.chr is overwritten with the seven components, so assay 1 keeps its file, and the
    // components table is replaced to match.
    std::vector<Channel> standards = {LabChannel(1, 8.0, 0.5, std::vector<float>(12, 0.0f))};
    standards[0].table = table;
    ASSERT_TRUE(WriteChromatogram(File("standards.chr"), standards));
    std::ofstream(folder / "CompsTableQuorvel.csv", std::ios::binary) << Cp1251Codec().FromUtf8(components);

    int status = -1;
    // --dependence 4 gives degree 5: six coefficients, each within a millionth of its size from
    // those the masses were made with. The text output then prints k5.
    const QJsonObject quintic =
        QJsonDocument::fromJson(QByteArray::fromStdString(Run(Standard() + "--json --dependence 4 1 2", status)))
            .object();
    ASSERT_EQ(status, 0);
    const QJsonArray fitted = quintic["k"].toArray();
    ASSERT_EQ(fitted.size(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(fitted[i].toDouble(), k[i], 1e-6 * std::abs(k[i])) << "k" << i;
    EXPECT_EQ(quintic["fit"].toObject()["degree"].toInt(), 5);
    const std::string text = Run(Standard() + "--dependence 4 1 2", status);
    EXPECT_NE(text.find("\nk5 = 0.00036009"), std::string::npos) << text;

    // --dependence 2 gives a cubic: four coefficients in the JSON, and no k4 line in the text.
    const QJsonObject cubic =
        QJsonDocument::fromJson(QByteArray::fromStdString(Run(Standard() + "--json --dependence 2 1 2", status)))
            .object();
    EXPECT_EQ(cubic["k"].toArray().size(), 4);
    EXPECT_EQ(Run(Standard() + "--dependence 2 1 2", status).find("k4 ="), std::string::npos);

    // With flags leaving five points used, six coefficients cannot be fitted. The fit drops to
    // degree 4 with five coefficients, and the messages say so.
    const std::string lowered = Run(Standard() + "--json --dependence 4 --flags 1,1,1,1,1,0,0 1 2", status);
    const QJsonObject four = QJsonDocument::fromJson(QByteArray::fromStdString(lowered)).object();
    EXPECT_EQ(four["k"].toArray().size(), 5);
    EXPECT_EQ(four["fit"].toObject()["degree"].toInt(), 4);
    EXPECT_TRUE(
        four["messages"].toArray().contains(QString::fromStdString(MessageText({MessageId::DegreeLowered, "4"}))))
        << lowered;
}

// One used point holds no calibration: the message says so, and nothing is fitted or calculated.
TEST_F(CalcProgram, OneUsedPointGivesTheMessageAndNoResults) {
    int status = -1;
    // --flags 0,1 leaves PS-2 alone in the fit.
    const std::string out = Run(Standard() + "--json --flags 0,1 1 2", status);
    ASSERT_EQ(status, 0);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
    EXPECT_FALSE(root["points"].toArray()[0].toObject()["used"].toBool());
    EXPECT_TRUE(root["plotted"].toObject()["x"].toArray().isEmpty());
    EXPECT_TRUE(root["samples"].toArray().isEmpty());
    EXPECT_EQ(root["results"].toObject()["Mn"].toDouble(), 0.0);
    const QJsonArray told = root["messages"].toArray();
    EXPECT_TRUE(told.contains(QString::fromStdString(MessageText({MessageId::TooFewPoints, "1"})))) << out;
    // The text output carries the same message and has no Mn line.
    const std::string text = Run(Standard() + "--flags 0,1 1 2", status);
    EXPECT_NE(text.find("message: " + MessageText({MessageId::TooFewPoints, "1"})), std::string::npos) << text;
    EXPECT_EQ(text.find("Mn = "), std::string::npos) << text;
}

// A calibration saved beside the standards run gives the sample, listed without it, the numbers it had
// beside it, to the last bit; the type and dependence are the file's, whatever the options say.
TEST_F(CalcProgram, SavedCalibrationGivesTheSampleAloneItsNumbers) {
    AddThirdStandard();
    int status = -1;
    // Assays 1 and 2 save the calibration to ps.xml. Sample 2 alone then reads it back, with
    // --type 2 given to show that the file's type wins.
    const std::string beside =
        Run(Standard() + "--json --dependence 1 --save-calibration " + File("ps.xml") + " 1 2", status);
    ASSERT_EQ(status, 0) << beside;
    const std::string alone = Run(Standard() + "--json --type 2 --calibration " + File("ps.xml") + " 2", status);
    ASSERT_EQ(status, 0) << alone;
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(beside)).object();
    const QJsonObject b = QJsonDocument::fromJson(QByteArray::fromStdString(alone)).object();
    ASSERT_EQ(a["samples"].toArray().size(), 1);
    // QJsonValue equality compares whole values, so samples, coefficients, fit and curve must
    // match exactly.
    EXPECT_EQ(b["samples"], a["samples"]);
    EXPECT_EQ(b["k"], a["k"]);
    EXPECT_EQ(b["fit"], a["fit"]);
    EXPECT_EQ(b["curve"], a["curve"]);
    EXPECT_TRUE(b["messages"].toArray().isEmpty()) << alone;
    const QJsonArray points = b["points"].toArray();
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[2].toObject()["row"].toArray()[0].toString(), "ПС 40") << "the saved name, held by no listed run";
    EXPECT_EQ(points[2].toObject()["deviation"], a["points"].toArray()[2].toObject()["deviation"]);
    EXPECT_NE(Contents(File("ps.xml")).find("<name>ps</name>"), std::string::npos) << "named as its file";
    // savedCalibration is absent when the calibration was fitted within the run itself.
    EXPECT_FALSE(a.contains("savedCalibration"));
    // The report says which file its numbers came from.
    fs::copy_file(fs::path(QUORVEL_DOCS_DIR) / "gel.xsl", folder / "gel.xsl");
    Run(Standard() + "--calibration " + File("ps.xml") + " --report " + File("r.html") + " 2", status);
    ASSERT_EQ(status, 0);
    const std::string page = Contents(File("r.html"));
    EXPECT_NE(page.find("Градуировка из файла"), std::string::npos);
    EXPECT_NE(page.find(File("ps.xml")), std::string::npos);
    EXPECT_EQ(b["savedCalibration"].toObject()["file"].toString().toStdString(), File("ps.xml"));
    EXPECT_EQ(b["savedCalibration"].toObject()["name"].toString(), "ps");
}

// A table of the standards' times and masses, as a Russian spreadsheet exports it, calculates the sample
// as the standards themselves do, can be saved, and a line that is no pair ends the run with its number.
TEST_F(CalcProgram, CalibrationTableGivesTheSampleWhatItsStandardsGive) {
    AddThirdStandard();
    int status = -1;
    const std::string beside =
        Run(Standard() + "--json --dependence 1 --save-calibration " + File("ps.xml") + " 1 2", status);
    ASSERT_EQ(status, 0) << beside;
    // The saved file is read back in this process to take the standards' times and masses for the
    // table.
    const SavedCalibrationResult saved = ReadSavedCalibration(File("ps.xml"));
    ASSERT_TRUE(saved.status);
    std::string csv = "Время, мин;M\r\n";
    // One line per saved point: the time with a decimal comma, a semicolon, the mass, and a CRLF
    // line end.
    for (const CalibrationPoint& point : saved.calibration.fit.points) {
        std::string time = FormatShortest(point.time);
        std::replace(time.begin(), time.end(), '.', ',');
        csv += time + ";" + FormatShortest(point.molarMass) + "\r\n";
    }
    std::ofstream(File("ps.csv"), std::ios::binary) << csv;
    // The table is entered and saved as table.xml. Its calibration is named ps, like the table
    // file, and carries no file of origin.
    const std::string entered = Run(Standard() + "--json --dependence 1 --calibration-table " + File("ps.csv") +
                                        " --save-calibration " + File("table.xml") + " 2",
                                    status);
    ASSERT_EQ(status, 0) << entered;
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(beside)).object();
    const QJsonObject b = QJsonDocument::fromJson(QByteArray::fromStdString(entered)).object();
    ASSERT_EQ(a["samples"].toArray().size(), 1);
    EXPECT_EQ(b["samples"], a["samples"]);
    EXPECT_EQ(b["k"], a["k"]);
    EXPECT_EQ(b["fit"], a["fit"]);
    EXPECT_EQ(b["savedCalibration"].toObject()["name"].toString(), "ps");
    EXPECT_EQ(b["savedCalibration"].toObject()["file"].toString(), "") << "entered, not read from a file";
    // Reading table.xml back gives the sample the same numbers once more.
    const std::string reloaded = Run(Standard() + "--json --calibration " + File("table.xml") + " 2", status);
    ASSERT_EQ(status, 0) << reloaded;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(reloaded)).object()["samples"], a["samples"]);

    std::ofstream(File("bad.csv"), std::ios::binary) << "time,M\n12.5,1000\n13 g,100\n";
    const std::string bad = Run(Standard() + "--calibration-table " + File("bad.csv") + " 2", status, true);
    EXPECT_EQ(status, 2);
    Message refused{MessageId::CalibrationFileRefused, File("bad.csv")};
    refused.reason.push_back({MessageId::CalibrationTableLineWrong, "3"});
    EXPECT_EQ(bad, "quorvel-calc: " + MessageText(refused) + "\n");
    // ps.xml given as a table is refused with status 2 as well.
    const std::string one = Run(Standard() + "--calibration-table " + File("ps.xml") + " 2", status, true);
    EXPECT_EQ(status, 2) << "an XML file is no table";
}

// The flow marker, a standard's run's and a sample's peak at its own time: no point, no part of the sample's
// slices, and at the reference time it leaves the sample's numbers as they were; a sample without it is
// named and not calculated. The outputs and the report say what the times were corrected to.
TEST_F(CalcProgram, FlowMarkerIsCorrectedToAndNeverAPoint) {
    AddThirdStandard();
    int status = -1;
    // The third flag leaves X1 out of the fit, so the coefficients rest on PS-1 and PS-2 alone, as
    // they must with the marker too.
    const std::string plain = Run(Standard() + "--json --flags 1,1,0 1 2", status);
    ASSERT_EQ(status, 0) << plain;
    {
        LabDatabase db(File("host.db"));
        db.AddPeak(1, {"X1", 13.0, 1, 12.9, 13.1});
        db.AddPeak(2, {"X1", 13.0, 1, 12.9, 13.1});
        ASSERT_TRUE(WriteChromatogram(File("other.chr"), {LabChannel(1, 10.0, 0.5, {0, 1, 2, 1, 0})}));
        db.AddAssay(3, File("other.chr"), "Без маркера", "GPC");
        db.AddPeak(3, {"P", 11.0, 1, 10.0, 12.0});
    }
    // With the marker at 13 minutes in both runs and 13 as the reference, nothing moves. The
    // sample's numbers equal the plain run's, X1 is no point, and assay 3 is named as lacking the
    // peak and is not calculated.
    const std::string marked = Run(Standard() + "--json --flow-marker X1 1 2 3", status);
    ASSERT_EQ(status, 0) << marked;
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(plain)).object();
    const QJsonObject b = QJsonDocument::fromJson(QByteArray::fromStdString(marked)).object();
    EXPECT_EQ(b["points"].toArray().size(), 2) << "the marker is no point";
    EXPECT_EQ(b["k"], a["k"]);
    ASSERT_EQ(a["samples"].toArray().size(), 1);
    ASSERT_EQ(b["samples"].toArray().size(), 1);
    EXPECT_EQ(b["samples"].toArray()[0], a["samples"].toArray()[0]);
    EXPECT_EQ(b["flowMarker"].toObject()["component"].toString(), "X1");
    EXPECT_EQ(b["flowMarker"].toObject()["reference"].toDouble(), 13.0);
    EXPECT_TRUE(b["messages"].toArray().contains(
        QString::fromStdString(MessageText({MessageId::NoFlowMarkerPeak, "Без маркера"}))))
        << marked;
    EXPECT_FALSE(a.contains("flowMarker"));

    // The text output names the marker and its reference time, and the report shows the time with
    // three decimals.
    EXPECT_NE(Run(Standard() + "--flow-marker X1 1 2", status).find("flow marker: X1 at 13 min\n"), std::string::npos);
    fs::copy_file(fs::path(QUORVEL_DOCS_DIR) / "gel.xsl", folder / "gel.xsl");
    Run(Standard() + "--flow-marker X1 --report " + File("r.html") + " 1 2", status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(Contents(File("r.html")).find("X1, 13.000"), std::string::npos);
}

// A calibration made for another method is used only when the user says so; one that cannot be read, or
// cannot be saved, ends the run with the window's message.
TEST_F(CalcProgram, SavedCalibrationIsRefusedWithTheWindowsMessage) {
    // Assay 3 reuses the sample's file under SEC, while the calibration is saved from GPC runs.
    LabDatabase db(File("host.db"));
    db.AddAssay(3, File("sample.chr"), "Образец SEC", "SEC");
    db.AddPeak(3, {"P", 11.0, 1, 10.0, 12.0});
    int status = -1;
    Run(Standard() + "--save-calibration " + File("ps.xml") + " 1 2", status);
    ASSERT_EQ(status, 0);
    // Without --other-method the run stops with status 2 and the question, whose parameter is GPC;
    // 1. With the option, the sample is calculated.
    const std::string other = Run(Standard() + "--calibration " + File("ps.xml") + " 3", status, true);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(other, "quorvel-calc: " + MessageText({MessageId::CalibrationOtherMethodQuestion, "GPC; 1"}) + "\n");
    const std::string confirmed =
        Run(Standard() + "--json --other-method --calibration " + File("ps.xml") + " 3", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(confirmed)).object()["samples"].toArray().size(), 1);

    // rfind from 0 matches only at the start, so the message must begin standard error, with the
    // reason following it.
    const std::string missing = Run(Standard() + "--calibration " + File("none.xml") + " 2", status, true);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(missing.rfind("quorvel-calc: " + MessageText({MessageId::CalibrationFileNotRead, File("none.xml")}), 0),
              0u)
        << missing;
    // One used point leaves nothing to save: the run ends with status 7 and no file is written.
    const std::string nothing =
        Run(Standard() + "--flags 0,1 --save-calibration " + File("one.xml") + " 1 2", status, true);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(nothing, "quorvel-calc: " + MessageText({MessageId::NoCalibrationToSave}) + "\n");
    EXPECT_FALSE(fs::exists(File("one.xml")));
    // Saving into a missing folder gives status 7 and the system's error text after the path.
    const std::string unwritten = Run(Standard() + "--save-calibration " + File("no/ps.xml") + " 1 2", status, true);
    EXPECT_EQ(status, 7);
    EXPECT_NE(unwritten.find(File("no/ps.xml") + ": No such file or directory"), std::string::npos) << unwritten;
}

// arguments follow Standard(); error is the message expected after the program's prefix.
struct RefusalCase {
    const char* name;
    const char* arguments;  // after the database and documents options
    std::string error;  // standard error
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

// The fixture with a parameter added, as gtest needs for TEST_P on a fixture of its own.
class CalcRefusal : public CalcProgram, public testing::WithParamInterface<RefusalCase> {};

// What the window refuses, the program refuses with the window's message, before any calculation.
TEST_P(CalcRefusal, EndsWithTheWindowsMessageAndStatus2) {
    int status = -1;
    // Standard error must be exactly one line: the prefix, the message and a newline.
    EXPECT_EQ(Run(Standard() + GetParam().arguments, status, true), "quorvel-calc: " + GetParam().error + "\n");
    EXPECT_EQ(status, 2);
}

// --type -1 and 3 and --dependence -1 and 5 are refused, while 1, 2 and 4 are taken in other
// tests. K and Alpha are refused above 100, whether they come from --k, --alpha, --standard-k,
// --standard-alpha or --constants. A broad standard must be a listed, included calibration run,
// which 2, 1/0 and 7 are not. --constants must name a listed assay.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcRefusal,
    testing::Values(RefusalCase{"TypeNone", "--type -1 1 2", "bad value for --type: -1"},
                    RefusalCase{"TypeBeyond", "--type 3 1 2", "bad value for --type: 3"},
                    RefusalCase{"DependenceNone", "--dependence -1 1 2", "bad value for --dependence: -1"},
                    RefusalCase{"BroadStandardASample", "--type 1 --broad-standard 2 1 2",
                                "bad value for --broad-standard: 2 is no included calibration run"},
                    RefusalCase{"BroadStandardNotIncluded", "--broad-standard 1 1/0 2",
                                "bad value for --broad-standard: 1 is no included calibration run"},
                    RefusalCase{"BroadStandardNotListed", "--broad-standard 7 1 2",
                                "bad value for --broad-standard: 7 is no included calibration run"},
                    RefusalCase{"DependenceBeyond", "--dependence 5 1 2", "bad value for --dependence: 5"},
                    RefusalCase{"KTooLarge", "--type 2 --k 1000 --alpha 0.5 1 2", MessageText({MessageId::KTooLarge})},
                    RefusalCase{"AlphaTooLarge", "--alpha 100.5 1 2", MessageText({MessageId::AlphaTooLarge})},
                    RefusalCase{"OwnConstantsNotListed", "--constants 7=1e-4,0.7 1 2",
                                "bad value for --constants: 7 is no listed assay"},
                    RefusalCase{"OwnKTooLarge", "--constants 2=1000,0.7 1 2", MessageText({MessageId::KTooLarge})},
                    RefusalCase{"StandardKTooLarge", "--type 2 --standard-k 101 1 2",
                                MessageText({MessageId::KTooLarge})},
                    RefusalCase{"StandardAlphaTooLarge", "--type 2 --standard-alpha 1e3 1 2",
                                MessageText({MessageId::AlphaTooLarge})}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The limit itself is a value like any other.
TEST_F(CalcProgram, KAndAlphaOfExactly100AreTaken) {
    int status = -1;
    const std::string out =
        Run(Standard() + "--type 2 --k 100 --alpha 100 --standard-k 100 --standard-alpha 100 1 2", status);
    EXPECT_EQ(status, 0);
    // Run drops standard error here, so a refusal would show as status 2; neither message may
    // reach standard output.
    for (MessageId refusal : {MessageId::KTooLarge, MessageId::AlphaTooLarge})
        EXPECT_EQ(out.find(MessageText({refusal})), std::string::npos) << out;
}

struct StatusCase {
    const char* name;
    const char* arguments;  // after the database and documents options, unless they are replaced
    // true: arguments are the whole command line, for cases that give a --db of their own.
    bool replaceStandard;
    int status;
};

std::ostream& operator<<(std::ostream& out, const StatusCase& c) { return out << c.name; }

class CalcStatus : public CalcProgram, public testing::WithParamInterface<StatusCase> {};

TEST_P(CalcStatus, ExitStatusSaysWhatWentWrong) {
    int status = -1;
    const std::string arguments = GetParam().replaceStandard ? GetParam().arguments : Standard() + GetParam().arguments;
    Run(arguments, status);
    EXPECT_EQ(status, GetParam().status);
}

// Status 2 is for refused arguments, 4 for when no listed assay exists, and 3 for a database that
// is missing or is /dev/null, which is no regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcStatus,
    testing::Values(StatusCase{"WrongArguments", "--type 9 1", false, 2},
                    StatusCase{"OnlyUnknownAssays", "98 99", false, 4},
                    StatusCase{"MissingDatabase", "--db /nonexistent/host.db --docs /tmp 1", true, 3},
                    StatusCase{"DatabaseNotARegularFile", "--db /dev/null --docs /tmp 1", true, 3}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(CalcProgram, FileThatIsNoDatabaseFailsAsDatabase) {
    // Text long enough to be read as a header still fails to open as a database, giving status 3.
    std::ofstream(File("text.db")) << "this is not a database, just some text long enough to be read as a header";
    int status = -1;
    Run("--db " + File("text.db") + " --docs " + folder.string() + " 1", status);
    EXPECT_EQ(status, 3);
}

TEST_F(CalcProgram, MissingComponentsFileCannotRun) {
    // Without the components table the run fails with status 4, and the program does not create
    // the file.
    fs::remove(folder / "CompsTableQuorvel.csv");
    int status = -1;
    Run(Standard() + "1 2", status);
    EXPECT_EQ(status, 4);
    EXPECT_FALSE(fs::exists(folder / "CompsTableQuorvel.csv"));
}

TEST_F(CalcProgram, ReportIsWrittenWithThePictureBesideIt) {
    fs::copy_file(fs::path(QUORVEL_DOCS_DIR) / "gel.xsl", folder / "gel.xsl");
    int status = -1;
    Run(Standard() + "--report " + File("report.html") + " 1 2", status);
    ASSERT_EQ(status, 0);
    std::ifstream in(File("report.html"));
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The page names the sample's file and carries Mn as 291.4125.
    EXPECT_NE(html.find("sample.chr"), std::string::npos);
    EXPECT_NE(html.find("291.4125"), std::string::npos);
    // The three pictures are written beside the report, named from its base name, each over 1000
    // bytes. The page embeds the same bytes in this order as data URIs rather than linking them.
    EXPECT_GT(fs::file_size(File("report.png")), 1000u);
    EXPECT_GT(fs::file_size(File("report-distribution.png")), 1000u);
    EXPECT_GT(fs::file_size(File("report-distributions.png")), 1000u);
    EXPECT_EQ(html.find("file://"), std::string::npos) << "the page carries its pictures";
    EXPECT_EQ(EmbeddedPictures(html),
              (std::vector<std::string>{Contents(File("report.png")), Contents(File("report-distribution.png")),
                                        Contents(File("report-distributions.png"))}));
}

struct LanguageCase {
    const char* name;
    // option is put right before --report, so a given option ends in a space.
    std::string option;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
};

std::ostream& operator<<(std::ostream& out, const LanguageCase& c) { return out << c.name; }

class CalcReportLanguage : public CalcProgram, public testing::WithParamInterface<LanguageCase> {};

TEST_P(CalcReportLanguage, FollowsTheOption) {
    fs::copy_file(fs::path(QUORVEL_DOCS_DIR) / "gel.xsl", folder / "gel.xsl");
    int status = -1;
    Run(Standard() + GetParam().option + "--report " + File("report.html") + " 1 2", status);
    ASSERT_EQ(status, 0);
    const std::string html = Contents(File("report.html"));
    for (const std::string& text : GetParam().shown) EXPECT_NE(html.find(text), std::string::npos) << text;
    for (const std::string& text : GetParam().absent) EXPECT_EQ(html.find(text), std::string::npos) << text;
    EXPECT_NE(html.find("Образец \"A\""), std::string::npos) << "the sample's name as it is stored";
}

// No option and 1049 give Russian, and 1033 gives English with Да and Нет absent. 1031 falls back
// to Russian.
INSTANTIATE_TEST_SUITE_P(Cases, CalcReportLanguage,
                         testing::Values(LanguageCase{"RussianByDefault",
                                                      "",
                                                      {"<html lang=\"ru\"", "Хроматограммы", "Результаты по образцам"},
                                                      {"Chromatograms"}},
                                         LanguageCase{"Russian",
                                                      "--language 1049 ",
                                                      {"<html lang=\"ru\"", "Хроматограммы", "Качество подгонки"},
                                                      {"Chromatograms"}},
                                         LanguageCase{"English",
                                                      "--language 1033 ",
                                                      {"<html lang=\"en\"", "Chromatograms", "Results of the samples",
                                                       "Quality of the fit"},
                                                      {"Хроматограммы", "Да", "Нет"}},
                                         LanguageCase{"GermanHostGetsRussian",
                                                      "--language 1031 ",
                                                      {"<html lang=\"ru\"", "Хроматограммы"},
                                                      {"Chromatograms"}}),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST_F(CalcProgram, ReportWithoutStylesheetFails) {
    int status = -1;
    // Status 5, and no report file is left behind.
    const std::string out = Run(Standard() + "--report " + File("report.html") + " 1 2", status);
    EXPECT_EQ(status, 5);
    EXPECT_NE(out.find("Mn = 291.41"), std::string::npos);  // the results are printed all the same
    EXPECT_FALSE(fs::exists(File("report.html")));
}

struct ReportFailureCase {
    const char* name;
    std::string stylesheet;  // gel.xsl written to the documents folder; empty: none
    std::string reportName;  // inside the folder
    std::string error;  // standard error, FOLDER standing for the test folder
};

std::ostream& operator<<(std::ostream& out, const ReportFailureCase& c) { return out << c.name; }

class CalcReportFailure : public CalcProgram, public testing::WithParamInterface<ReportFailureCase> {};

TEST_P(CalcReportFailure, SaysWhyTheReportCouldNotBeWritten) {
    if (!GetParam().stylesheet.empty()) std::ofstream(folder / "gel.xsl") << GetParam().stylesheet;
    int status = -1;
    const std::string errors = Run(Standard() + "--report " + File(GetParam().reportName) + " 1 2", status, true);
    EXPECT_EQ(status, 5);
    std::string expected = GetParam().error;
    // Each FOLDER, six characters long, becomes the test folder's path.
    for (std::string::size_type at; (at = expected.find("FOLDER")) != std::string::npos;)
        expected.replace(at, 6, folder.string());
    // find is used rather than equality because the not-well-formed case gives only the start of
    // the message, and the parser's own text follows.
    EXPECT_NE(errors.find(expected), std::string::npos) << errors;
}

// The stylesheet is missing, not well-formed, or valid; the valid one reaches the write and fails
// on the missing folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcReportFailure,
    testing::Values(
        ReportFailureCase{"NoStylesheet", "", "report.html",
                          "quorvel-calc: the report FOLDER/report.html could not be written: Не удалось преобразовать "
                          "отчёт: the stylesheet FOLDER/gel.xsl cannot be read: No such file or directory\n"},
        ReportFailureCase{"StylesheetNotWellFormed", "<xsl:stylesheet", "report.html",
                          "could not be written: Не удалось преобразовать отчёт: the stylesheet FOLDER/gel.xsl is not "
                          "well-formed: "},
        ReportFailureCase{"ReportInMissingFolder",
                          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>",
                          "missing/report.html",
                          "quorvel-calc: the report FOLDER/missing/report.html could not be written: Не удалось "
                          "записать файл FOLDER/missing/report.html: No such file or directory\n"}),
    [](const testing::TestParamInfo<ReportFailureCase>& info) { return std::string(info.param.name); });

// The standards run has no peaks; the sample is calculated with the line lg M = 8 - 0.5 T, and X1 makes
// a third, off-line point, so that every fit statistic has a value.
TEST_F(CalcProgram, JsonSamplesPointsAndFitAreTheNumericCoresValues) {
    AddThirdStandard();
    // Core computes in this process what the program prints, so the JSON can be matched exactly to
    // the workbench's values.
    const CalcOutcome core = Core({"1", "2"});
    int status = -1;
    const std::string out = Run(Standard() + "--json 1 2", status);
    ASSERT_EQ(status, 0);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();

    const std::vector<AssayResults>& results = core.workbench->Calibration().assayResults;
    const QJsonArray samples = root["samples"].toArray();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(samples.size(), 1);
    const QJsonObject sample = samples[0].toObject();
    EXPECT_EQ(sample["id"].toInt(), 2);
    EXPECT_EQ(sample["sample"].toString(), QString("Образец \"A\""));
    EXPECT_EQ(sample["isCalibration"], QJsonValue(false));
    const MolarMassAverages& a = results[0].averages;
    const std::vector<std::pair<const char*, double>> averages = {{"Mn", a.Mn},
                                                                  {"Mw", a.Mw},
                                                                  {"MwMn", a.MwMn},
                                                                  {"Mz", a.Mz},
                                                                  {"Mz1", a.Mz1},
                                                                  {"Mp", a.Mp},
                                                                  {"outsideRange", results[0].outsideRange}};
    // Each double converts to an engaged optional, so ExpectJson compares it exactly.
    for (const auto& [key, value] : averages) ExpectJson(sample[key], value, key);
    const MolarMassDistribution& d = results[0].distribution;
    ExpectJsonArray(sample["mwd"].toObject()["lgM"], d.lgM, "lgM");
    ExpectJsonArray(sample["mwd"].toObject()["w"], d.w, "w");
    ExpectJsonArray(sample["mwd"].toObject()["cumulative"], d.cumulative, "cumulative");
    EXPECT_EQ(d.lgM.size(), 4u);

    // The third point's deviation of -6.4939 is (37.40 - 40) / 40 in percent: the fitted mass
    // relative to the given one.
    const QJsonArray points = root["points"].toArray();
    ASSERT_EQ(points.size(), 3);
    for (int j = 0; j < 3; ++j) {
        // The view's rows name their calibration points by index, in the order the JSON lists
        // them.
        const CalibrationPoint& point = core.workbench->Calibration().calPoints[core.workbench->View().points[j].point];
        ExpectJson(points[j].toObject()["fitMolarMass"], point.curveMolarMass, "fitMolarMass");
        ExpectJson(points[j].toObject()["deviation"], point.deviation, "deviation");
    }
    // The least-squares line through (10, 3), (12, 2), (13, lg 40) gives 37.40 g/mol at 13 min.
    EXPECT_NEAR(points[2].toObject()["deviation"].toDouble(), -6.4939, 1e-4);

    const QJsonObject fit = root["fit"].toObject();
    EXPECT_EQ(fit["degree"].toInt(), 1);
    ExpectJson(fit["r2"], core.workbench->Calibration().fitQuality.r2, "r2");
    ExpectJson(fit["stdError"], core.workbench->Calibration().fitQuality.stdError, "stdError");
    // Its residuals 0.0146, -0.0437, 0.0292 give SSres 0.002976 and SStot 1.0375, one degree of freedom.
    EXPECT_NEAR(fit["r2"].toDouble(), 0.997132, 1e-6);
    // R² is 1 - 0.002976 / 1.0375 = 0.997132, and the standard error is the root of SSres over one
    // degree of freedom, √0.002976 = 0.054553.
    EXPECT_NEAR(fit["stdError"].toDouble(), 0.054553, 1e-6);
}

// Two used points: a line, which leaves no degree of freedom for the standard error. The unused point's
// measures stay null for scripts, as they always were, although the window shows them.
TEST_F(CalcProgram, JsonGivesNullForAnUnusedPointAndAnUndefinedFit) {
    AddThirdStandard();
    int status = -1;
    // --flags 0,1,1 leaves out PS-1. PS-2 at 12 and X1 at 13 minutes make a line through both, so
    // PS-2's fitted mass is 100 with no deviation and R² is 1. Two points for two coefficients
    // leave no degree of freedom, so the standard error is null.
    const std::string out = Run(Standard() + "--json --flags 0,1,1 1 2", status);
    ASSERT_EQ(status, 0);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
    const QJsonObject unused = root["points"].toArray()[0].toObject();
    EXPECT_FALSE(unused["used"].toBool());
    EXPECT_TRUE(unused["fitMolarMass"].isNull());
    EXPECT_TRUE(unused["deviation"].isNull());
    const QJsonObject used = root["points"].toArray()[1].toObject();
    EXPECT_NEAR(used["fitMolarMass"].toDouble(), 100.0, 1e-9);
    EXPECT_NEAR(used["deviation"].toDouble(), 0.0, 1e-9);
    const QJsonObject fit = root["fit"].toObject();
    EXPECT_EQ(fit["degree"].toInt(), 1);
    EXPECT_NEAR(fit["r2"].toDouble(), 1.0, 1e-12);
    EXPECT_TRUE(fit["stdError"].isNull());
}

TEST_F(CalcProgram, TextListsSamplesAndFitAfterTheMessages) {
    AddThirdStandard();
    const CalcOutcome core = Core({"1", "2"});
    int status = -1;
    const std::string out = Run(Standard() + "1 2", status);
    ASSERT_EQ(status, 0);
    const AssayResults& sample = core.workbench->Calibration().assayResults.at(0);
    std::string row = "  2  Образец \"A\"";
    const MolarMassAverages& a = sample.averages;
    // Each value at 15 significant digits with two spaces before it, in the order of the samples
    // header.
    for (const double value : {a.Mn, a.Mw, a.MwMn, a.Mz, a.Mz1, a.Mp, sample.outsideRange})
        row += "  " + FormatGeneral(value, 15);
    const std::string expected =
        "Mp = " + FormatGeneral(a.Mp, 15) + "\nsamples: id  sample  Mn  Mw  Mw/Mn  Mz  Mz+1  Mp  outside range %\n" +
        row + "\nfit degree = 1\nfit R^2 = " + FormatGeneral(*core.workbench->Calibration().fitQuality.r2, 15) +
        "\nfit standard error = " + FormatGeneral(*core.workbench->Calibration().fitQuality.stdError, 15) + "\n";
    // Only the end of the output is compared; min keeps substr in range when the output is shorter
    // than expected.
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), expected.size())), expected) << out;
}

TEST_F(CalcProgram, TextSaysWhichFitStatisticIsUndefined) {
    int status = -1;
    const std::string out = Run(Standard() + "1 2", status);
    ASSERT_EQ(status, 0);
    // Without X1 in the components table two points remain: R² prints as 1 and the standard error
    // as undefined, and the samples table follows the messages directly.
    EXPECT_NE(out.find("message: В таблице компонентов не найден X1\nsamples: "), std::string::npos) << out;
    EXPECT_NE(out.find("\nfit degree = 1\nfit R^2 = 1\nfit standard error = undefined\n"), std::string::npos) << out;
}

// The report makes the program a Qt application, which takes the comma locale of its environment.
TEST_F(CalcProgram, CsvHoldsTheSamplesTableWhateverTheLocale) {
    fs::copy_file(fs::path(QUORVEL_DOCS_DIR) / "gel.xsl", folder / "gel.xsl");
    const CalcOutcome core = Core({"1", "2"});
    int status = -1;
    // LC_ALL is set in this process's environment, which the child inherits through popen. The old
    // value, or its absence, is put back right after the run, before the status is asserted, so a
    // failing check cannot leave LC_ALL changed.
    const char* locale = std::getenv("LC_ALL");
    const std::optional<std::string> before = locale ? std::optional<std::string>(locale) : std::nullopt;
    ASSERT_EQ(setenv("LC_ALL", "ru_RU.UTF-8", 1), 0);
    const std::string out = Run(Standard() + "--report " + File("r.html") + " --csv " + File("t.csv") + " 1 2", status);
    if (before)
        setenv("LC_ALL", before->c_str(), 1);
    else
        unsetenv("LC_ALL");
    ASSERT_EQ(status, 0);
    int plainStatus = -1;
    // Standard output with the report and table written under the Russian locale must equal a
    // plain run's.
    EXPECT_EQ(out, Run(Standard() + "1 2", plainStatus));
    const std::vector<std::string> lines = Lines(Contents(File("t.csv")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "id,sample,Mn,Mw,MwMn,Mz,Mz1,Mp,outsideRange,K,Alpha");
    // A CSV field holding quotes is quoted, and its quotes are doubled.
    const std::string quotedName = "2,\"Образец \"\"A\"\"\",";
    EXPECT_EQ(lines[1].substr(0, quotedName.size()), quotedName);
    const std::vector<std::string> fields = CsvFields(lines[1]);
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields[1], "Образец \"A\"");
    const AssayResults& sample = core.workbench->Calibration().assayResults.at(0);
    const MolarMassAverages& a = sample.averages;
    const WorkbenchState& state = core.workbench->State();
    const std::vector<double> values = {a.Mn,    a.Mw,       a.MwMn, a.Mz, a.Mz1, a.Mp, sample.outsideRange,
                                        state.K, state.Alpha};
    // ParsedNumber accepts a point only, so a number written with a comma fails, and each field
    // must equal the core's double exactly.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(ParsedNumber(fields[i + 2]), values[i]) << fields[i + 2];
}

TEST_F(CalcProgram, CsvWithoutCalculatedSampleHoldsTheHeader) {
    int status = -1;
    // Only the standards run is listed, so no sample is calculated and the table holds only its
    // header.
    Run(Standard() + "--csv " + File("t.csv") + " 1", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Contents(File("t.csv")), "id,sample,Mn,Mw,MwMn,Mz,Mz1,Mp,outsideRange,K,Alpha\n");
}

struct TableFailureCase {
    const char* name;
    std::string tableName;  // inside the test folder
    std::string reason;
};

std::ostream& operator<<(std::ostream& out, const TableFailureCase& c) { return out << c.name; }

class CalcTableFailure : public CalcProgram, public testing::WithParamInterface<TableFailureCase> {};

TEST_P(CalcTableFailure, SaysWhyAndStillPrintsTheResults) {
    int status = -1;
    const std::string arguments = Standard() + "--csv " + File(GetParam().tableName) + " 1 2";
    // The run gives status 6 and a single error line naming the table and the system's reason. A
    // second run reads standard output, which still holds the results.
    const std::string errors = Run(arguments, status, true);
    EXPECT_EQ(status, 6);
    EXPECT_EQ(errors, "quorvel-calc: the samples table " + File(GetParam().tableName) +
                          " could not be written: " + GetParam().reason + "\n");
    EXPECT_NE(Run(arguments, status).find("Mn = 291.41"), std::string::npos);
}

// An empty name makes File return the folder's path with a trailing separator, which is a
// directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcTableFailure,
    testing::Values(TableFailureCase{"MissingFolder", "missing/t.csv", "No such file or directory"},
                    TableFailureCase{"Folder", "", "Is a directory"}),
    [](const testing::TestParamInfo<TableFailureCase>& info) { return std::string(info.param.name); });

TEST_F(CalcProgram, ReportFailureComesFirstWhenTheTableFailsToo) {
    int status = -1;
    // Both errors are written, and the status is the report's 5, not the table's 6.
    const std::string errors =
        Run(Standard() + "--report " + File("r.html") + " --csv " + File("missing/t.csv") + " 1 2", status, true);
    EXPECT_EQ(status, 5);
    EXPECT_NE(errors.find("quorvel-calc: the report "), std::string::npos) << errors;
    EXPECT_NE(errors.find("quorvel-calc: the samples table "), std::string::npos) << errors;
}

// Assay 3, the sample's chromatogram marked as a calibration run, is the broad standard: slices 0, 1, 2, 1.
TEST_F(CalcProgram, BroadStandardGivesEveryAssayItsAveragesOrSaysWhyNot) {
    LabDatabase db(File("host.db"));
    db.AddAssay(3, File("sample.chr"), "Широкий ПС", "GPC", true);
    db.AddPeak(3, {"B", 11.0, 1, 10.0, 12.0});
    // --type 1 with both broad values: the broad run's averages come back as the Mn and Mw given,
    // to a millionth, and no messages come back with run 1 unlisted.
    const CalcOutcome outcome = Core({"--type", "1", "--broad-mn", "1000", "--broad-mw", "1100", "3", "2"});
    EXPECT_TRUE(outcome.messages->texts.empty());
    const std::vector<AssayResults>& samples = outcome.workbench->Calibration().assayResults;
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_NEAR(samples[0].averages.Mn, 1000.0, 1e-6 * 1000.0);
    EXPECT_NEAR(samples[0].averages.Mw, 1100.0, 1e-6 * 1100.0);
    EXPECT_LT(outcome.workbench->State().results.k1, 0.0);

    int status = -1;
    // Without --broad-mw the run still ends with status 0 and asks for both values.
    const std::string out = Run(Standard() + "--type 1 --broad-mn 1000 3 2", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("message: Задайте Mn и Mw широкого стандарта.\n"), std::string::npos) << out;
    // With no calibration run listed, no broad standard is chosen.
    const std::string withoutStandard = Run(Standard() + "--type 1 --broad-mn 1000 --broad-mw 1100 2", status);
    EXPECT_NE(withoutStandard.find("message: Широкий стандарт не выбран"), std::string::npos) << withoutStandard;
}

// --broad-standard takes the run it names as the broad standard; without it the first included calibration
// run naming at most one peak is taken: never the standards run, which names three.
TEST_F(CalcProgram, BroadStandardIsTheRunTheOptionNames) {
    LabDatabase db(File("host.db"));
    db.AddAssay(3, File("sample.chr"), "Широкий ПС", "GPC", true);
    db.AddPeak(3, {"B", 11.0, 1, 10.0, 12.0});
    struct Row {
        const char* name;
        std::vector<std::string> chosen;
        std::vector<std::string> messages;
        size_t samples;  // calculated
    };
    // Run 1 comes first and names three components. Without a choice run 3 is taken and both 3 and
    // 2 are calculated; choosing 1 gives the refusal message and no samples.
    const Row rows[] = {
        {"the standards run first, none chosen", {}, {}, 2},
        {"the broad run chosen", {"--broad-standard", "3"}, {}, 2},
        {"the standards run chosen",
         {"--broad-standard", "1"},
         {"В хроматограмме Стандарты назван больше чем один пик: она не может быть широким стандартом."},
         0},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE adds the row's name to any failure inside this iteration.
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = {"--type", "1", "--broad-mn", "1000", "--broad-mw", "1100"};
        arguments.insert(arguments.end(), row.chosen.begin(), row.chosen.end());
        arguments.insert(arguments.end(), {"1", "3", "2"});
        const CalcOutcome outcome = Core(arguments);
        ASSERT_EQ(outcome.status, kCalcOk) << outcome.error;
        // X1 of the standards run is missing from the components table, whichever run is the standard.
        std::vector<std::string> messages = {MessageText({MessageId::ComponentNotFound, "X1"})};
        messages.insert(messages.end(), row.messages.begin(), row.messages.end());
        EXPECT_EQ(outcome.messages->texts, messages);
        const std::vector<AssayResults>& samples = outcome.workbench->Calibration().assayResults;
        ASSERT_EQ(samples.size(), row.samples);
        if (row.samples == 0) continue;
        EXPECT_EQ(outcome.workbench->State().Standards.broadStandard, 3);
        EXPECT_NEAR(samples[0].averages.Mn, 1000.0, 1e-6 * 1000.0) << "the broad run's own Mn";
    }
}

// The list's order decides nothing: a sample named before its standards gets the same results; a run of
// another method than the first one is left out by name, and the others are still calculated.
TEST_F(CalcProgram, OrderDecidesNothingAndAnotherMethodIsNamed) {
    LabDatabase db(File("host.db"));
    db.AddAssay(3, File("sample.chr"), "Образец SEC", "SEC");
    db.AddPeak(3, {"P", 11.0, 1, 10.0, 12.0});
    int status = -1;
    const std::string inOrder = Run(Standard() + "--json 1 2", status);
    ASSERT_EQ(status, 0);
    // 2 1 3 puts the sample first and adds the SEC run. The SEC run is left out by name, since the
    // first listed run is GPC, while the sample's results equal those from 1 2.
    const std::string reversed = Run(Standard() + "--json 2 1 3", status);
    ASSERT_EQ(status, 0);
    const auto samples = [](const std::string& out) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["samples"].toArray();
    };
    ASSERT_EQ(samples(reversed).size(), 1) << reversed;
    EXPECT_EQ(samples(reversed)[0], samples(inOrder)[0]);
    const QJsonArray told = QJsonDocument::fromJson(QByteArray::fromStdString(reversed)).object()["messages"].toArray();
    EXPECT_TRUE(told.contains(QString::fromStdString(MessageText({MessageId::OtherMethodLeftOut, "Образец SEC"}))))
        << reversed;
}

// The Russian decimal comma gives what the point gives, in every number option.
TEST_F(CalcProgram, DecimalCommaEqualsThePoint) {
    int status = -1;
    // Every number option given with commas must give, byte for byte, the JSON given with points.
    const std::string dots =
        Run(Standard() + "--json --type 2 --k 9.44e-5 --alpha 0.719 --standard-k 1.14e-4 1 2", status);
    ASSERT_EQ(status, 0);
    const std::string commas =
        Run(Standard() + "--json --type 2 --k 9,44e-5 --alpha 0,719 --standard-k 1,14e-4 1 2", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(commas, dots);
    // The JSON holds averages, so the equality does not just compare two empty results.
    EXPECT_NE(dots.find("\"Mn\""), std::string::npos) << dots;
}

// A sample's own constants place it as --k and --alpha would, and leave every other assay with those.
TEST_F(CalcProgram, OwnConstantsAreThatSamplesAlone) {
    // Cuts one sample's object from its id up to its mwd key, so averages and constants compare as
    // text; a missing id gives an empty string.
    const auto sample = [](const std::string& json, int id) {
        const std::string::size_type start = json.find("{\"id\":" + std::to_string(id) + ",\"sample\"");
        return start == std::string::npos ? std::string() : json.substr(start, json.find("\"mwd\"", start) - start);
    };
    int status = -1;
    const std::string standards = "--json --type 2 --standard-k 1.14e-4 --standard-alpha 0.716 ";
    const std::string every = Run(Standard() + standards + "--k 9.44e-5 --alpha 0.719 1 2", status);
    ASSERT_EQ(status, 0);
    // Other assays get --k 1 --alpha 0. Sample 2's constants use commas and a semicolon, quoted so
    // the shell does not end the command at the semicolon.
    const std::string own = Run(Standard() + standards + "--k 1 --alpha 0 --constants '2=9,44e-5;0,719' 1 2", status);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(sample(own, 2).empty()) << own;
    EXPECT_EQ(sample(own, 2), sample(every, 2));
    EXPECT_NE(sample(own, 2).find("\"K\":9.44e-05,\"Alpha\":0.719"), std::string::npos) << own;
    // The standards' run keeps --k and --alpha, with which its points are placed when the standards' own
    // constants are left out.
    const auto points = [](const std::string& json) {
        // Cuts the points part of the JSON, up to the coefficients' key.
        const std::string::size_type start = json.find("\"points\"");
        return json.substr(start, json.find("\"k\":", start) - start);
    };
    const std::string plain = Run(Standard() + "--json --type 2 --k 1 --alpha 0 1 2", status);
    ASSERT_EQ(status, 0);
    const std::string ownAlone =
        Run(Standard() + "--json --type 2 --k 1 --alpha 0 --constants 2=9.44e-5,0.719 1 2", status);
    ASSERT_EQ(status, 0);
    // The standards' points under --k 1 --alpha 0 stay the same when sample 2 has constants of its
    // own.
    EXPECT_EQ(points(ownAlone), points(plain));
}

TEST_F(CalcProgram, HelpDocumentsTheInterface) {
    int status = -1;
    // --help needs no database options and ends with status 0. Its text must name every option and
    // the exit statuses.
    const std::string out = Run("--help", status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--db", "--docs", "--type", "--dependence", "--channel", "--k", "--alpha", "--flags",
                               "--json", "--report", "--csv", "--language", "--standard-k", "--standard-alpha",
                               "--broad-mn", "--broad-mw", "--broad-standard", "--constants", "Exit status"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

}  // namespace
