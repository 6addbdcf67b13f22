// Writes the small seed files of the fuzz targets, one folder per target under <folder>, from the cases
// the unit tests use: chromatogram files valid and damaged, their XML parts, components table files,
// stored assay entries, the workbench's stored values, quorvel-calc command lines, AIA files and saved
// calibrations.
// fuzz/corpus is this program's output, checked in.
#include "AiaFiles.h"
#include "ChromatogramBytes.h"
#include "ClassicBytes.h"

#include "data/COrbitasFile4.h"
#include "data/ChromatogramXml.h"
#include "gpc/CCalibration.h"
#include "workbench/SavedCalibration.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds a file with channelCount channels numbered from 1. The numbers are unique, so a write
// followed by a read can be compared. Each channel has four samples, including zero, a negative
// and a fraction, and one reference table item.
COrbitasFile4 SampleFile(int channelCount) {
    COrbitasFile4 file;
    file.passport.sample = "PS 2000";
    file.passport.duration = 0.1;
    file.passport.columns.resize(1);
    file.passport.columns[0].name = "PLgel";
    file.passport.fields = {{"operator", "Operator", "Ivanov"}};
    for (int i = 0; i < channelCount; ++i) {
        Channel channel;
        channel.number = i + 1;
        channel.value1 = 0.5;
        channel.value2 = 0.25;
        channel.samples = std::vector<float>{0.0f, 1.5f, -2.0f, 3.25f};
        channel.table.resize(1);
        channel.table[0].name = "PS";
        channel.table[0].left = 1;
        channel.table[0].reference = true;
        file.channels.push_back(channel);
    }
    return file;
}

void Save(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps \r\n and zero bytes unchanged. The temporary stream truncates an existing
    // file, so rerunning gives the same corpus.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Named seed texts of one target, saved into their own folder.
void SaveAll(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& seeds) {
    // The folder is made first, so SaveAll also works on a corpus folder that does not exist yet.
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) Save(folder / name, bytes);
}

// The command line arguments joined by zero bytes, as the calc options target splits them.
std::string CommandLine(const std::vector<std::string>& arguments) {
    std::string joined;
    // Puts a zero byte between arguments, with none before the first or after the last. {"a", "b"}
    // gives "a\0b", and {"--help"} gives "--help". std::string(1, '\0') is needed because the
    // literal "\0" would be read as an empty C string.
    for (const std::string& argument : arguments) joined += (joined.empty() ? "" : std::string(1, '\0')) + argument;
    return joined;
}

// Components table files in code page 1251 (the Cyrillic header as its bytes).
void SaveComponentsSeeds(const std::filesystem::path& folder) {
    const std::string header =
        "\xB9;\xCA\xEE\xEC\xEF\xEE\xED\xE5\xED\xF2;\xC8\xEC\xFF;\xCC\xEE\xEB\xFF\xF0\xED\xE0\xFF\r\n";
    // The seeds cover a header-only file with five fields, short and long lines, blank lines, a
    // bare \r and \n inside a line, a last line with no line end, non-numeric identifier and mass,
    // a decimal comma, and the int32 and double extremes with nan.
    SaveAll(folder,
            {
                {"two-components.csv",
                 header + "1;PS-1;\xCF\xEE\xEB\xE8\xF1\xF2\xE8\xF0\xEE\xEB 1000;1000.00\r\n2;PS-2;PS 2000;2000.50\r\n"},
                {"header-only.csv", "id;key;name;mass;extra\r\n"},
                {"odd-lines.csv",
                 header + "7;ab;cd;\r\n\r\n1;a;b\r\n3;a\rb;c\nd;4.5\r\n4;k;n;12.25;x;y\r\nx;k;n;abc\r\n1;k;n;1,5\r\n"},
                {"no-final-line-end.csv", header + "1;a;b;1\r\n2;c;d;2"},
                {"numbers.csv",
                 header + "-2147483648;c;d;-1.7976931348623157e308\r\n 9;e;\x98;nan\r\n2147483647;a;b;1e308\r\n"},
            });
}

void SaveRestoreSeeds(const std::filesystem::path& folder) {
    // Lines are "id/mark". The seeds cover order, marks, a repeated id, an id with no mark,
    // leading space, signs and trailing text, mark 2, 2147483648 (one past INT32_MAX), and a mark
    // beyond int32, the cases ClampedStrtol exists for.
    SaveAll(folder, {
                        {"order-and-marks.txt", "12/0\n7/1\n1/0"},
                        {"gap-and-vanished.txt", "99/1\n12/1\n404\n12/0"},
                        {"passed-over.txt", "\n12\n/1\n 7/1\n+1/-1x\n-1/2\n2147483648/0\n0/99999999999"},
                    });
}

// The workbench's stored values, a line per key: the standards' K, Alpha, Mn and Mw, the point flags,
// the type, dependence and channel, K and Alpha.
void SaveWorkbenchSettingsSeeds(const std::filesystem::path& folder) {
    // all-given fills all ten lines with valid values. damaged has text, 1e999, nan, inf, trailing
    // text, a negative and an overflowing integer. some-empty has empty lines, a leading space,
    // hex and -0, and ends early. too-many-flags has a flags line of 121 digits.
    SaveAll(folder, {
                        {"all-given.txt", "1.14e-4\n0.716\n25000\n52500.5\n1011\n2\n1\n0\n0.000141\n0.7"},
                        {"damaged.txt", "abc\n1e999\nnan\n-inf\n10x1\n-1\n99999999999\n+3\nnan\n-inf"},
                        {"some-empty.txt", "\n 5\n0x10\n-0\n"},
                        {"too-many-flags.txt", "1\n1\n1\n1\n" + std::string(121, '1')},
                    });
}

void SaveCalcSeeds(const std::filesystem::path& folder) {
    // The seeds cover: the required options with one unmarked assay, every option set, help alone,
    // a repeated --broad-mn, and wrong values. The wrong values are a decimal comma, an empty
    // flag, mark 2, an id beyond int32, and a trailing --type with no value.
    SaveAll(folder,
            {
                {"minimal.args", CommandLine({"--db", "h.db", "--docs", "d", "12"})},
                {"everything.args",
                 CommandLine({"--db",       "h.db",      "--docs", "d",        "--type",   "2",       "--dependence",
                              "2",          "--channel", "1",      "--k",      "0.000141", "--alpha", "0.7",
                              "--flags",    "1,0,1",     "--json", "--report", "r.html",   "--csv",   "t.csv",
                              "--language", "1033",      "12/1",   "7/0",      "40"})},
                {"help.args", CommandLine({"--help"})},
                {"standards.args", CommandLine({"--db", "h.db", "--docs", "d", "--type", "1", "--standard-k", "1.14e-4",
                                                "--standard-alpha", "0.716", "--broad-mn", "25000", "--broad-mw",
                                                "52500.5", "--broad-mn", "0", "12/1", "7"})},
                {"wrong-values.args", CommandLine({"--db", "h.db", "--docs", "d", "--k", "1,5", "--flags", "1,,0",
                                                   "12/2", "99999999999", "--type"})},
            });
}

// cds-import's text exports and run lists, as the lab writes them and as its tests refuse them.
void SaveImportSeeds(const std::filesystem::path& folder) {
    // The text exports cover tabs with a key line and two signals, semicolons with decimal commas,
    // space-separated columns, uneven time steps (0, 0.01, 0.03, ...) and a trailing line that is
    // not numbers.
    SaveAll(folder / "text_export",
            {
                {"tabs.txt", "SampleName:\tPS 37 900\nTime (min)\tRI\tUV\n10.0\t0.5\t-1e-3\n10.5\t1.25\t2E2\n"},
                {"semicolons.txt", "Sample=PMMA\nTime;Signal\n1,5;+2,25\n2;3,5\n"},
                {"blanks.txt", "  1,5   2,25\n 2,0 3\n0 12\n"},
                {"uneven.txt", "0\t1\n0.01\t2\n0.03\t3\n0.04\t2\n0.06\t1\n"},
                {"footer.txt", "1\t2\n2\t3\nEnd of data\n"},
            });
    // The run lists cover a quoted field with doubled quotes and a semicolon list, empty fields,
    // \r\n line ends and a quoted decimal comma. wrong.csv has only file and front columns.
    SaveAll(folder / "run_list", {
                                     {"standards.csv",
                                      "file,sample,method,calibration,peaks,injection\nri.txt,\"Mix \"\"A\"\"\",GPC,1,"
                                      "\"PS-1@19.16;PS-3@17,62\",A\nuv.txt,,,0,,A\n"},
                                     {"sample.csv", "front,back,file,unit,flow\r\n\"12,5\",18,s.txt,ml,0.8\r\n"},
                                     {"wrong.csv", "file,front\na.txt,12\n"},
                                 });
}

// AIA files in the classic formats, whose bytes the library writes the same every time: the
// chromatogram with its peaks, with retention times (64-bit offsets), with no records on the record
// dimension (CDF-5), and headers claiming more than the file holds.
bool SaveAiaSeeds(const std::filesystem::path& folder) {
    using namespace AiaFiles;
    std::filesystem::create_directories(folder);
    // Three retention times, 60, 90 and 150, which rise by uneven steps.
    const Description retention =
        With(Chromatogram(), Numbers("raw_data_retention", NC_DOUBLE, {{"point_number", 3}}, {60.0, 90.0, 150.0}));
    // The two variables are taken out and redefined on a dimension "time" of length 0. In netCDF,
    // that length makes "time" the unlimited record dimension.
    const Description records = With(With(Without(retention, {"ordinate_values", "raw_data_retention"}),
                                          Numbers("ordinate_values", NC_FLOAT, {{"time", 0}})),
                                     Numbers("raw_data_retention", NC_DOUBLE, {{"time", 0}}));
    // The three flag sets give a classic file, a 64-bit offset file and a CDF-5 file. The first
    // failure stops the chain, and main then returns 1.
    if (Write((folder / "peaks.cdf").string(), WithPeaks(Chromatogram()), NC_CLOBBER) != NC_NOERR ||
        Write((folder / "retention-64-bit-offset.cdf").string(), retention, NC_64BIT_OFFSET) != NC_NOERR ||
        Write((folder / "no-records.cdf").string(), records, NC_64BIT_DATA) != NC_NOERR)
        return false;
    // Built byte by byte with ClassicBytes rather than through Write, so the header can disagree
    // with the eight zero bytes that follow. 0x7FFFFFFF is the largest int32.
    Save(folder / "huge-dimension.cdf", ClassicBytes::FloatFile("ordinate_values", 0x7FFFFFFF, std::string(8, '\0')));
    Save(folder / "records-beyond.cdf", ClassicBytes::FloatFile("ordinate_values", 0, std::string(8, '\0'), 1000));
    return true;
}

// A calibration fitted to standards on lg M = 9 - 0.5 T + 0.01 T^2 (a little off it), saved as a run saves it.
SavedCalibration FittedCalibration(CalibrationType type, Dependence dependence, const std::vector<int32_t>& flags) {
    // A run with two zero samples and one table item per flag. Standard i elutes at time 12 + i,
    // and the items at odd i are raised by 0.01 in lg M. For i = 0, lg M = 9 - 6 + 1.44 = 4.44,
    // about 27,542. For i = 1, lg M = 4.19 + 0.01 = 4.20, about 15,849.
    Assay run;
    run.id = 1;
    run.included = 1;
    run.method = "GPC-THF-1";
    run.channels.resize(1);
    run.channels[0].samples = std::vector<float>{0.0f, 0.0f};
    for (size_t i = 0; i < flags.size(); ++i) {
        TableItem item;
        item.name = "PS-" + std::to_string(i + 1);
        item.time = 12.0 + static_cast<double>(i);
        item.molarMass = std::pow(10.0, 9.0 - 0.5 * item.time + 0.01 * item.time * item.time + 0.01 * (i % 2));
        run.channels[0].table.push_back(item);
    }
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, type, dependence, 0, {run}, flags, {1.14e-4, 0.716, {}, {}, {}});
    // Run must follow SetInputs, because the saved fit below is copied from the results, points,
    // degree, range and quality that it leaves.
    calibration.Run();
    SavedCalibration saved;
    saved.name = "Полистирол, неделя 50";
    saved.made = "2026-12-11 09:30:00";
    saved.moduleVersion = "1.0.1";
    saved.method = run.method;
    saved.fit = {type,
                 dependence,
                 calibration.fittedDegree,
                 calibration.results,
                 calibration.calPoints,
                 calibration.calibratedTimes.earliest,
                 calibration.calibratedTimes.latest};
    // Each point's curve mass and deviation are cleared. Each point gains a component text and one
    // pointRuns entry, all holding run.id 1, so pointRuns stays parallel to the points.
    for (CalibrationPoint& point : saved.fit.points) {
        point.componentText = "ПС " + point.name;
        point.curveMolarMass.reset();
        point.deviation.reset();
        saved.pointRuns.push_back(run.id);
    }
    saved.quality = calibration.fitQuality;
    // Standard K and Alpha are saved only for a type whose traits mark it universal.
    if (TraitsOf(type).universal) {
        saved.standardK = 1.14e-4;
        saved.standardAlpha = 0.716;
    }
    return saved;
}

// Saved calibrations of narrow standards with a point left out, of the universal type, of degree 5 and
// of a broad standard's line.
void SaveCalibrationSeeds(const std::filesystem::path& folder) {
    // Written by hand rather than fitted: a polydisperse line with only k0 and k1, a time range,
    // and the broad standard's index and averages.
    SavedCalibration line;
    line.name = "broad";
    line.fit.type = CalibrationType::Polydisperse;
    line.fit.coefficients.k0 = 12.61316;
    line.fit.coefficients.k1 = -0.5002371;
    line.fit.earliest = 11.0;
    line.fit.latest = 17.5;
    line.broadStandard = 6;
    line.broadMn = 119048.0;
    line.broadMw = 250000.0;
    SaveAll(folder, {{"narrow-cubic.xml", SavedCalibrationText(FittedCalibration(CalibrationType::Monodisperse,
                                                                                 Dependence::Cubic, {1, 1, 0, 1, 1}))},
                     {"universal.xml", SavedCalibrationText(FittedCalibration(CalibrationType::Universal,
                                                                              Dependence::Quadratic, {1, 1, 1}))},
                     {"degree-5.xml", SavedCalibrationText(FittedCalibration(
                                          CalibrationType::Monodisperse, Dependence::Quintic, {1, 1, 1, 1, 1, 1, 1}))},
                     {"broad-line.xml", SavedCalibrationText(line)}});
    // A linear fit with a flow marker and its time added after fitting.
    SavedCalibration marked = FittedCalibration(CalibrationType::Monodisperse, Dependence::Linear, {1, 1, 1});
    marked.fit.flowMarker = "Толуол";
    marked.fit.flowMarkerTime = 21.04;
    SaveAll(folder, {{"flow-marker.xml", SavedCalibrationText(marked)}});
}

// Calibration tables as a paper's CSV, a Russian spreadsheet's rows and two pasted columns.
void SaveTableSeeds(const std::filesystem::path& folder) {
    // The seeds cover a plain CSV with a header, a semicolon file with a Cyrillic header and
    // decimal commas and \r\n line ends, and pasted columns with a comment line, a trailing tab, a
    // blank line, spaces as a separator and an exponent.
    SaveAll(folder, {{"csv.csv", "time,M\n12.65,2110000\n14.51,212000\n16.04,37900\n19.16,1050\n"},
                     {"semicolons.csv", "Время, мин;M\r\n12,65;2110000\r\n16,04;37900\r\n19,16;1050\r\n"},
                     {"pasted.txt", "# PS in THF\n12.65\t2.11e6\t\n\n16.04  37900\n"}});
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is required. Otherwise the program prints usage and returns 2, and it
    // returns 1 when a file cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path fileFolder = folder / "chromatogram_file";
    const std::filesystem::path xmlFolder = folder / "chromatogram_xml";
    std::filesystem::create_directories(fileFolder);
    std::filesystem::create_directories(xmlFolder);

    // For one and two channels, the same file is written both as a chromatogram file and as its
    // XML part.
    for (int channels : {1, 2}) {
        COrbitasFile4 file = SampleFile(channels);
        const std::filesystem::path path = fileFolder / ("valid" + std::to_string(channels) + ".stg");
        if (file.Write(path.string()).code != COrbitasFile4::Ok) return 1;
        Save(xmlFolder / ("valid" + std::to_string(channels) + ".xml"),
             ChromatogramXml::Write(file.passport, file.channels));
    }

    using namespace ChromatogramBytes;
    const std::string block = Block(1, 0.5, 0.25, 2, {1.0f, 2.0f});
    const std::string xml = "<root><passport><sample value=\"S\"/></passport></root>";
    Save(fileFolder / "offset-zero.stg", Header("STG", 0, 0) + block + xml);
    // Differs from the valid block by passing 0xFFFFFFFFu, the largest 32-bit unsigned value,
    // where the valid block passes 2, and by having no samples.
    Save(fileFolder / "huge-count.stg", Header("STG", 1, 56) + Block(1, 0, 0, 0xFFFFFFFFu, {}) + xml);
    // A header and a block with no XML after them.
    Save(fileFolder / "no-xml.stg", Header("STG", 1, 56) + block);

    // The XML seeds cover text and CDATA mixed into the passport, an internal entity with a
    // numeric and a predefined reference, and fields holding hex, a leading space, the subnormal
    // 1e-310, an int beyond int32 and a non-numeric flag.
    Save(xmlFolder / "text-and-cdata.xml", "<root><passport>text<![CDATA[x]]><a title=\"t\"/></passport></root>");
    Save(xmlFolder / "entities.xml",
         "<!DOCTYPE root [<!ENTITY a \"aaaa\">]><root><passport><sample value=\"&a;&#1055;&lt;\"/></passport></root>");
    Save(xmlFolder / "numbers.xml",
         "<root><channels><channel><number value=\"2\"/><table><item><left value=\"-0x10\"/>"
         "<front value=\" 1e-310\"/><flags value=\"99999999999\"/><reference value=\"Y\"/></item></table>"
         "</channel></channels></root>");

    SaveComponentsSeeds(folder / "components_table");
    SaveRestoreSeeds(folder / "restore_settings");
    SaveWorkbenchSettingsSeeds(folder / "workbench_settings");
    SaveCalcSeeds(folder / "calc_options");
    // Passed the root folder, because it makes its own text_export and run_list folders.
    SaveImportSeeds(folder);
    SaveCalibrationSeeds(folder / "saved_calibration");
    SaveTableSeeds(folder / "calibration_table");
    return SaveAiaSeeds(folder / "aia_export") ? 0 : 1;
}
