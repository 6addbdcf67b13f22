// Exports stored as runs: the chromatogram file and the rows that name it, the same export told when it
// comes again, and nothing left behind by a run the database refuses.
#include "TempFolder.h"
#include "data/COrbitasFile4.h"
#include "host/AssayDatabase.h"
#include "host/import/RunFromExport.h"
#include "host/import/RunStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Two channels sampled every 0.01 min from 5 min, with values a float holds exactly.
constexpr const char* kExport =
    "Sample name: PS 37 900\n"
    "Time\tRI\tUV\n"
    "5.00\t0.5\t-0.25\n"
    "5.01\t1.5\t0.75\n"
    "5.02\t4.25\t2\n"
    "5.03\t1.5\t0.125\n";

// Each test gets a fresh temporary folder holding an empty host.db opened by the database and the
// export run7.txt; the store is set to write chromatogram files into the folder's chromatograms
// subfolder, which four of the tests create themselves.
class RunStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Open is given an existing zero-length file; a failed Open stops the test with the
        // database's message.
        WriteFileBytes(folder / "host.db", "");
        std::string message;
        ASSERT_TRUE(database.Open(folder / "host.db", message)) << message;
        WriteFileBytes(folder / "run7.txt", kExport);
    }

    // Reads run7.txt from disk anew on each call with default options, so a test that rewrites the
    // file gets the new run.
    ExportRead Read() { return ReadRunFromExport(folder / "run7.txt", {}); }
    // Lists the assay rows now in the database; a failed query is a non-fatal failure and returns
    // whatever rows were filled.
    std::vector<AssayRow> Assays() {
        std::vector<AssayRow> rows;
        std::string message;
        EXPECT_TRUE(database.Assays(rows, message)) << message;
        return rows;
    }
    // Names of the files in the chromatograms folder, or none when the folder does not exist, so a
    // test can check that nothing was left behind.
    std::vector<std::string> Chromatograms() {
        std::vector<std::string> names;
        if (fs::exists(folder / "chromatograms"))
            for (const auto& entry : fs::directory_iterator(folder / "chromatograms"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder folder;
    AssayDatabase database;
    // Declared after folder and database, so both are constructed before the store is given them,
    // since members are initialized in declaration order.
    RunStore store{database, folder / "chromatograms"};
};

TEST_F(RunStoreTest, TheRunIsStoredAsTheHostStoresItsOwn) {
    fs::create_directory(folder / "chromatograms");
    ExportRead read = Read();
    ASSERT_TRUE(read.ok) << read.description;
    // A method is set on the run before Add to check that it reaches the assay row.
    read.run.method = "GPC-THF-1";
    const StoredRun stored = store.Add(read.run);
    ASSERT_TRUE(stored.ok) << stored.description;
    const std::vector<AssayRow> assays = Assays();
    ASSERT_EQ(assays.size(), 1u);
    EXPECT_EQ(assays[0].id, stored.assayId);
    EXPECT_EQ(assays[0].sample, "PS 37 900");
    EXPECT_EQ(assays[0].method, "GPC-THF-1");
    EXPECT_FALSE(assays[0].isCalibration);
    // The row names the file by the same path that FileOf gives for the run.
    EXPECT_EQ(assays[0].fileName, store.FileOf(read.run));

    COrbitasFile4 file;
    // The written chromatogram is read back with the file reader; on failure the read is repeated
    // only to print its description.
    ASSERT_TRUE(file.Read(assays[0].fileName)) << file.Read(assays[0].fileName).Description();
    EXPECT_EQ(file.passport.sample, "PS 37 900");
    ASSERT_EQ(file.channels.size(), 2u);
    // Channels are numbered from 1 in the order of the export's columns, so RI is 1 and UV is 2.
    EXPECT_EQ(file.channels[0].number, 1);
    EXPECT_EQ(file.channels[1].number, 2);
    // value1 is the first time and value2 the step, here 5.01 - 5.00 = 0.01, compared within
    // rounding.
    EXPECT_DOUBLE_EQ(file.channels[0].value1, 5.0);
    EXPECT_NEAR(file.channels[0].value2, 0.01, 1e-12);
    // Samples are stored as float; the export's values are ones a float holds exactly, so
    // EXPECT_EQ can compare them.
    EXPECT_EQ(file.channels[0].samples, (std::vector<float>{0.5f, 1.5f, 4.25f, 1.5f}));
    EXPECT_EQ(file.channels[1].samples, (std::vector<float>{-0.25f, 0.75f, 2.0f, 0.125f}));

    // Without a peak table the run is integrated whole, at its highest sample.
    std::vector<PeakRow> peaks;
    std::string message;
    ASSERT_TRUE(database.PeaksOfFile(assays[0].fileName, peaks, message)) << message;
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_EQ(peaks[0].name, "Полимер") << "the module integrates named peaks only";
    // The one peak spans the run from 5.00 to 5.03, and its time 5.02 is where channel 1, RI,
    // reaches its largest value, 4.25.
    EXPECT_DOUBLE_EQ(peaks[0].front, 5.0);
    EXPECT_NEAR(peaks[0].back, 5.03, 1e-12);
    EXPECT_NEAR(peaks[0].time, 5.02, 1e-12);
    EXPECT_EQ(peaks[0].channel, 1);
}

TEST_F(RunStoreTest, TheSameExportAgainIsToldAndNotAdded) {
    fs::create_directory(folder / "chromatograms");
    // Each Add reads the unchanged file again, so the second call is given an equal run.
    const StoredRun first = store.Add(Read().run);
    ASSERT_TRUE(first.ok) << first.description;
    const StoredRun again = store.Add(Read().run);
    // A repeat fails with alreadyImported set and carries the earlier assay's id; it adds neither
    // a row nor a file.
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.alreadyImported);
    EXPECT_EQ(again.assayId, first.assayId);
    // The message names the export's path and the id of the assay it was stored as.
    EXPECT_EQ(again.description,
              folder / "run7.txt" + " was imported before, as assay " + std::to_string(first.assayId));
    EXPECT_EQ(Assays().size(), 1u);
    EXPECT_EQ(Chromatograms().size(), 1u);
    // Another export, even of the same name, is another run.
    WriteFileBytes(folder / "run7.txt", std::string(kExport) + "5.04\t1\t0\n");
    EXPECT_TRUE(store.Add(Read().run).ok);
    EXPECT_EQ(Assays().size(), 2u);
}

TEST_F(RunStoreTest, ARunTheDatabaseRefusesLeavesNoFileAndNoRow) {
    fs::create_directory(folder / "chromatograms");
    // The trigger is added through a second SQLite connection to the same file, so it takes effect
    // on the store's next insert into peak.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "host.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON peak BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
                           "END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const StoredRun stored = store.Add(Read().run);
    EXPECT_FALSE(stored.ok);
    // The SQLite error text is passed on inside the store's description.
    EXPECT_NE(stored.description.find("the disk is full"), std::string::npos) << stored.description;
    EXPECT_TRUE(Assays().empty()) << "the [assay] row went with the refused [peak] row";
    EXPECT_TRUE(Chromatograms().empty()) << "the file written first went too";
}

TEST_F(RunStoreTest, AStrayFileOfTheSameNameIsLeftAsItIs) {
    fs::create_directory(folder / "chromatograms");
    const ExportRead read = Read();
    // A file is written at the exact path the store would use for this run, with no assay row
    // naming it.
    WriteFileBytes(store.FileOf(read.run), "someone's file");
    const StoredRun stored = store.Add(read.run);
    EXPECT_FALSE(stored.ok);
    // rfind(..., 0) == 0 checks that the description starts with this text; what follows is not
    // fixed by the test.
    EXPECT_EQ(stored.description.rfind(store.FileOf(read.run) + " exists, but no assay names it", 0), 0u)
        << stored.description;
    // Add neither overwrites nor deletes the stray file: its bytes are unchanged.
    EXPECT_EQ(FileBytes(store.FileOf(read.run)), "someone's file");
    EXPECT_TRUE(Assays().empty());
}

TEST_F(RunStoreTest, AFolderThatCannotTakeTheFileIsTold) {
    // A plain file stands where the chromatograms folder should be, so no chromatogram can be
    // written under it.
    WriteFileBytes(folder / "chromatograms", "a file where the folder should be");
    const StoredRun stored = store.Add(Read().run);
    EXPECT_FALSE(stored.ok);
    // Only a non-empty description is required; its wording is not fixed here.
    EXPECT_FALSE(stored.description.empty());
    EXPECT_TRUE(Assays().empty());
}

// An AIA file, netCDF-4 as classic, comes in with its detector, injection time and peak table.
TEST_F(RunStoreTest, RunsGoWhereTheDatabaseKeepsItsRunsOrBesideIt) {
    // With no runs stored, the folder is chromatograms beside host.db.
    EXPECT_EQ(ChromatogramsFolderOf(database), (folder.Path() / "chromatograms").string()) << "no runs yet";
    fs::create_directory(folder / "elsewhere");
    int32_t id = 0;
    std::string message;
    // A run whose file lies in an existing folder makes that folder the place for the next runs.
    ASSERT_TRUE(database.AddRun({0, 0, (folder.Path() / "elsewhere" / "run1.chr").string(), "", "", "", false}, {}, id,
                                message))
        << message;
    EXPECT_EQ(ChromatogramsFolderOf(database), folder / "elsewhere");
    // run2.chr names a folder that does not exist, so the lookup falls back to chromatograms
    // beside the database.
    ASSERT_TRUE(
        database.AddRun({0, 0, (folder.Path() / "gone" / "run2.chr").string(), "", "", "", false}, {}, id, message))
        << message;
    EXPECT_EQ(ChromatogramsFolderOf(database), (folder.Path() / "chromatograms").string())
        << "the last run's folder is no more";
}

}  // namespace
