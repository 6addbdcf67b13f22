// The demo data set: realistic enough that the module recovers the true averages of its samples,
// and the same for the same seed.
#include "DemoDataSet.h"
#include "base/Message.h"
#include "base/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, because
// the stream iterator then starts at its end.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the command-line calculator on the demo database and documents folder and parses its JSON
// output; assays is a space-separated list of run numbers, and options default to "--dependence
// 2".
QJsonObject Calc(const DemoDataSet& set, const std::string& assays, const std::string& options = "--dependence 2") {
    const std::string command = std::string(QUORVEL_BIN_DIR) + "/quorvel-calc --json " + options + " --db " +
                                set.databasePath + " --docs " + set.documentsFolder + " " + assays;
    // If popen cannot start the shell it returns null; the read loop and pclose are then skipped,
    // out stays empty and the parsed object is empty, so the calling test fails on its
    // expectations rather than crashing.
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t got = 0;
    while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    if (pipe) pclose(pipe);
    // Output that is not a JSON object gives an empty QJsonObject, whose lookups then read as 0,
    // false or empty arrays.
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}

// Each test gets a fresh demo set written with seed 7 under a folder named after the process id,
// so test processes running at the same time do not share files.
class DemoData : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quorvel-demo-" + std::to_string(::getpid()));
        // Clears anything left by an earlier run that had the same process id, because
        // WriteDemoData refuses to write over an existing database.
        fs::remove_all(root);
        result = WriteDemoData((root / "a").string(), 7);
        // A fatal assertion in SetUp keeps the test body from running on a set that was not
        // written.
        ASSERT_TRUE(result.ok) << result.description;
    }
    // Removing root also removes the b and c folders that some tests write beside a.
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    DemoWriteResult result;
};

// The options of a calibration from the narrow polystyrene standards: for another polymer the universal one.
std::string NarrowOptions(const DemoPolymer& polymer) {
    const MarkHouwink& c = polymer.constants;
    // Both constants are compared exactly, so only a polymer that carries the polystyrene
    // constants themselves keeps the plain narrow calibration; any other polymer gets type 2 with
    // its own K and alpha, set against the polystyrene ones.
    if (c.K == kPolystyrene.K && c.Alpha == kPolystyrene.Alpha) return "--dependence 2";
    return "--dependence 2 --type 2 --k " + std::to_string(c.K) + " --alpha " + std::to_string(c.Alpha) +
           " --standard-k " + std::to_string(kPolystyrene.K) + " --standard-alpha " +
           std::to_string(kPolystyrene.Alpha);
}

TEST_F(DemoData, CalculationRecoversTheTrueAveragesOfTheBroadSamples) {
    for (const DemoAssay& assay : result.set.assays) {
        // Skips runs that have no polymer and runs of a method other than the first assay's; each
        // remaining run is calculated beside runs 1 and 2.
        if (!assay.polymer || assay.method != result.set.assays[0].method) continue;
        const QJsonObject out = Calc(result.set, "1 2 " + std::to_string(assay.id), NarrowOptions(*assay.polymer));
        const QJsonObject results = out["results"].toObject();
        // Both averages must fall within 2 percent of the polymer's true values; the sample name
        // is printed on failure.
        EXPECT_NEAR(results["Mn"].toDouble(), assay.polymer->Mn(), 0.02 * assay.polymer->Mn()) << assay.sample;
        EXPECT_NEAR(results["Mw"].toDouble(), assay.polymer->mw, 0.02 * assay.polymer->mw) << assay.sample;
        EXPECT_EQ(out["points"].toArray().size(), 10);
        EXPECT_TRUE(out["messages"].toArray().isEmpty());
    }
}

// The broad standard (run 6) gives itself its certified averages, and a polystyrene sample (run 3) its
// own within what a line can make of the column's curved calibration.
TEST_F(DemoData, BroadStandardCalibrationRecoversTheSample) {
    // assays[5] and assays[2] are the runs passed as 6 and 3 in the call below.
    const DemoPolymer& standard = *result.set.assays[5].polymer;
    const DemoPolymer& sample = *result.set.assays[2].polymer;
    const QJsonObject out =
        Calc(result.set, "6 3",
             "--type 1 --broad-mn " + std::to_string(standard.Mn()) + " --broad-mw " + std::to_string(standard.mw));
    EXPECT_TRUE(out["messages"].toArray().isEmpty());
    const QJsonArray samples = out["samples"].toArray();
    ASSERT_EQ(samples.size(), 2);
    // The standard must give back its own Mw to 1e-5 relative, while the sample gets 5 percent.
    EXPECT_NEAR(samples[0].toObject()["Mw"].toDouble(), standard.mw, 1e-5 * standard.mw);
    EXPECT_NEAR(samples[1].toObject()["Mn"].toDouble(), sample.Mn(), 0.05 * sample.Mn());
    EXPECT_NEAR(samples[1].toObject()["Mw"].toDouble(), sample.mw, 0.05 * sample.mw);
}

// A calibration saved from the standards' runs, loaded with only a sample included, gives that sample what
// it had beside the standards (to the last bit, within 1e-12 as the lab asks), for each type of calibration.
TEST_F(DemoData, SavedCalibrationGivesTheSampleAloneItsResultsBesideTheStandards) {
    // assays[3] is the run passed as 4, the sample of the universal case.
    const DemoPolymer& standard = *result.set.assays[5].polymer;
    const DemoPolymer& pmma = *result.set.assays[3].polymer;
    const struct {
        const char* name;
        std::string options;
        std::string standards;
        std::string sample;
    } cases[] = {
        {"narrow standards, cubic", "--dependence 2", "1 2", "3"},
        {"narrow standards, degree 5", "--dependence 4", "1 2", "3"},
        {"universal", NarrowOptions(pmma), "1 2", "4"},
        {"broad standard",
         "--type 1 --broad-mn " + std::to_string(standard.Mn()) + " --broad-mw " + std::to_string(standard.mw), "6",
         "3"},
    };
    // Every case writes the same saved.xml, so the loading call must come after the saving call of
    // the same case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (root / "saved.xml").string();
        const QJsonObject beside =
            Calc(result.set, c.standards + " " + c.sample, c.options + " --save-calibration " + file);
        const QJsonObject alone = Calc(result.set, c.sample, c.options + " --calibration " + file);
        // The sample is listed after the standards, so its results are the last entry of samples.
        const QJsonObject expected = beside["samples"].toArray().last().toObject();
        ASSERT_EQ(alone["samples"].toArray().size(), 1);
        const QJsonObject got = alone["samples"].toArray()[0].toObject();
        // The tolerance is relative, 1e-12 of the expected value, so an expected 0 allows only an
        // exact match; the whole-object comparison after the loop also covers fields that are not
        // listed here.
        for (const char* key : {"Mn", "Mw", "MwMn", "Mz", "Mz1", "Mp", "outsideRange"})
            EXPECT_NEAR(got[key].toDouble(), expected[key].toDouble(), 1e-12 * std::abs(expected[key].toDouble()))
                << key;
        EXPECT_EQ(got, expected) << "bit for bit, distribution included";
        EXPECT_TRUE(alone["messages"].toArray().isEmpty());
    }
}

// The run of another method is left out by name; the calibration runs of the first one still count.
TEST_F(DemoData, AnotherMethodIsLeftOutByName) {
    // Uses the default options; run 5 belongs to a method other than that of runs 1 and 2.
    const QJsonObject out = Calc(result.set, "1 2 5");
    const QJsonArray assays = out["assays"].toArray();
    ASSERT_EQ(assays.size(), 3);
    EXPECT_TRUE(assays[0].toObject()["included"].toBool());
    EXPECT_TRUE(assays[1].toObject()["included"].toBool());
    EXPECT_FALSE(assays[2].toObject()["included"].toBool());
    // The expected message is built with MessageText and the sample name that the output reports,
    // so the test does not depend on the wording.
    const QString leftOut = QString::fromStdString(
        MessageText({MessageId::OtherMethodLeftOut, assays[2].toObject()["sample"].toString().toStdString()}));
    EXPECT_TRUE(out["messages"].toArray().contains(leftOut)) << leftOut.toStdString();
    // Points are still present, which shows that runs 1 and 2 still produced the calibration.
    EXPECT_FALSE(out["points"].toArray().isEmpty());
}

TEST_F(DemoData, SameSeedGivesTheSameFiles) {
    // The same seed 7 is written into a second folder; the three files must match byte for byte.
    const DemoWriteResult again = WriteDemoData((root / "b").string(), 7);
    ASSERT_TRUE(again.ok) << again.description;
    for (const char* name : {"chromatograms/run1.chr", "chromatograms/run3.chr", "documents/CompsTableQuorvel.csv"})
        EXPECT_EQ(Bytes(root / "a" / name), Bytes(root / "b" / name)) << name;
    // Seed 8 must at least change run 3's chromatogram.
    const DemoWriteResult other = WriteDemoData((root / "c").string(), 8);
    ASSERT_TRUE(other.ok);
    EXPECT_NE(Bytes(root / "a" / "chromatograms/run3.chr"), Bytes(root / "c" / "chromatograms/run3.chr"));
}

TEST_F(DemoData, ExistingDatabaseIsNeverOverwritten) {
    const std::string before = Bytes(result.set.databasePath);
    // Writes again into SetUp's folder with another seed; the write must fail with a reason and
    // leave the database bytes as they were.
    const DemoWriteResult again = WriteDemoData((root / "a").string(), 9);
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(again.description.empty());
    EXPECT_EQ(Bytes(result.set.databasePath), before);
}

TEST_F(DemoData, ProfileNamesTheDocumentsFolder) {
    const std::string profile = Bytes(result.set.profilePath);
    // In the C++ literal the key reads plugins\quorvel\/PublicDocuments_Quorvel, followed by "="
    // and the documents folder path exactly as the demo set holds it.
    EXPECT_NE(profile.find("plugins\\quorvel\\/PublicDocuments_Quorvel=" + result.set.documentsFolder),
              std::string::npos)
        << profile;
    // The documents folder must also hold gel.xsl.
    EXPECT_TRUE(fs::exists(fs::path(result.set.documentsFolder) / "gel.xsl"));
}

}  // namespace
