// cds-import as a lab uses it: the demo laboratory's runs exported as text, imported with a run list
// into a new database, and calculated by quorvel-calc as the demo's own runs are.
#include "DemoDataSet.h"
#include "TempFolder.h"
#include "data/COrbitasFile4.h"
#include "host/AssayDatabase.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Runs a program of the build; its standard output, its standard error in errors and its exit status.
std::string RunProgram(const std::string& program, const std::string& arguments, int& status,
                       std::string* errors = nullptr) {
    TempFolder out;
    const std::string command = std::string(QUORVEL_BIN_DIR) + "/" + program + " " + arguments + " 2>" + out / "err";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    const int raw = pipe ? pclose(pipe) : -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (errors) *errors = FileBytes(out / "err");
    return text;
}

// The demo run's chromatogram as an instrument's text export: a header, then time and both channels.
void ExportAsText(const DemoAssay& assay, const std::string& path) {
    COrbitasFile4 file;
    ASSERT_TRUE(file.Read(assay.fileName));
    std::ofstream out(path, std::ios::binary);
    out << "Sample Name: " << assay.sample << "\nTime (min)\tRI\tUV\n";
    const Channel& ri = file.channels[0];
    char line[128];
    for (std::size_t i = 0; i < ri.samples.size(); ++i) {
        std::snprintf(line, sizeof line, "%.6f\t%.9g\t%.9g\n", ri.value1 + static_cast<double>(i) * ri.value2,
                      ri.samples[i], file.channels[1].samples[i]);
        out << line;
    }
}

// The value after "name = " in quorvel-calc's text output; NaN when absent.
double Value(const std::string& output, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("\n" + name + " = ([-0-9.e+]+)"))) return std::nan("");
    return std::stod(match[1]);
}

TEST(CdsImport, ImportedStandardsGiveTheDemosCalibration) {
    TempFolder folder;
    const DemoWriteResult demo = WriteDemoData(folder / "lab", 2026);
    ASSERT_TRUE(demo.ok) << demo.description;
    AssayDatabase labDatabase;
    std::string message;
    ASSERT_TRUE(labDatabase.Open(demo.set.databasePath, message)) << message;
    // The list gives each standard about where the lab saw it, to a hundredth of a minute.
    std::string list = "file,sample,method,calibration,peaks,front,back\n";
    for (const DemoAssay& assay : demo.set.assays) {
        if (assay.id > 3) continue;
        ExportAsText(assay, folder / ("run" + std::to_string(assay.id) + ".txt"));
        std::vector<PeakRow> peaks;
        ASSERT_TRUE(labDatabase.PeaksOfFile(assay.fileName, peaks, message)) << message;
        std::string named;
        char item[64];
        for (const PeakRow& peak : peaks) {
            std::snprintf(item, sizeof item, "%s%s@%.2f", named.empty() ? "" : ";", peak.name.c_str(), peak.time);
            named += item;
        }
        char limits[64];
        std::snprintf(limits, sizeof limits, "%.3f,%.3f", peaks[0].front, peaks[0].back);
        list += "run" + std::to_string(assay.id) + ".txt,\"" + assay.sample + "\"," + assay.method + "," +
                (assay.calibration ? "1," + named + ",," : "0,,") + (assay.calibration ? "" : limits) + "\n";
    }
    WriteFileBytes(folder / "runs.csv", list);

    int status = 0;
    std::string errors;
    const std::string ids = RunProgram("cds-import",
                                       "--db " + folder / "imported.db" + " --chromatograms " +
                                           folder / "chromatograms" + " --runs " + folder / "runs.csv",
                                       status, &errors);
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(ids, "1\n2\n3\n");

    const std::string docs = " --docs " + demo.set.documentsFolder + " 1 2 3";
    const std::string own = RunProgram("quorvel-calc", "--db " + demo.set.databasePath + docs, status);
    ASSERT_EQ(status, 0);
    const std::string imported = RunProgram("quorvel-calc", "--db " + folder / "imported.db" + docs, status, &errors);
    ASSERT_EQ(status, 0) << errors;
    for (const char* name : {"k0", "k1", "Mn", "Mw", "Mz"}) {
        const double expected = Value(own, name);
        ASSERT_FALSE(std::isnan(expected)) << name << "\n" << own;
        EXPECT_NEAR(Value(imported, name), expected, 1e-4 * std::abs(expected)) << name << "\n" << imported << errors;
    }

    // Again: every run is told as imported before, and nothing is added.
    RunProgram("cds-import",
               "--db " + folder / "imported.db" + " --chromatograms " + folder / "chromatograms" + " --runs " +
                   folder / "runs.csv",
               status, &errors);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("run2.txt was imported before, as assay 2"), std::string::npos) << errors;
}

// The demo's two exports (an AIA file with its own peak table, a text export in millilitres with the
// decimal comma and limits from the run list) come in after the demo's runs and, calibrated by the
// demo's standards, give their samples' true averages.
TEST(CdsImport, TheDemosExportsComeInWithTheirTrueAverages) {
    TempFolder folder;
    const DemoWriteResult demo = WriteDemoData(folder / "lab", 2026);
    ASSERT_TRUE(demo.ok) << demo.description;
    ASSERT_EQ(demo.set.exports.size(), 2u);
    int status = 0;
    std::string errors;
    const std::string ids = RunProgram("cds-import",
                                       "--db " + demo.set.databasePath + " --chromatograms " + folder / "lab" +
                                           "/chromatograms --runs " + demo.set.runListPath,
                                       status, &errors);
    ASSERT_EQ(status, 0) << errors;
    ASSERT_EQ(ids, "7\n8\n");
    for (int i = 0; i < 2; ++i) {
        const DemoPolymer& truth = *demo.set.exports[i].polymer;
        const std::string output = RunProgram("quorvel-calc",
                                              "--db " + demo.set.databasePath + " --docs " + demo.set.documentsFolder +
                                                  " --dependence 2 1 2 " + std::to_string(7 + i),
                                              status, &errors);
        ASSERT_EQ(status, 0) << errors;
        EXPECT_NE(output.find(demo.set.exports[i].sample), std::string::npos) << output;
        EXPECT_NEAR(Value(output, "Mn"), truth.Mn(), 0.01 * truth.Mn()) << output;
        EXPECT_NEAR(Value(output, "Mw"), truth.mw, 0.01 * truth.mw) << output;
    }
}

}  // namespace
