// Exports read into runs: an AIA file's channel, detector, injection time and peaks, refusals named
// with their reason, a resampled axis told, and the fingerprint that tells an export imported before.
#include "AiaFiles.h"
#include "TempFolder.h"
#include "host/import/RunFromExport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Fingerprint, TellsAnyChangedByteAndTheLength) {
    // 21 bytes: two whole words and a tail of five.
    const std::string bytes = "CDF\x01 sample PS-2000\x7f";
    const uint64_t original = Fingerprint(bytes);
    EXPECT_EQ(Fingerprint(std::string(bytes)), original);
    for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{15}, bytes.size() - 1}) {
        std::string changed = bytes;
        changed[at] ^= 0x01;
        EXPECT_NE(Fingerprint(changed), original) << "byte " << at;
    }
    // A zero byte appended pads the tail as the padding itself would: only the length tells them apart.
    EXPECT_NE(Fingerprint(bytes + '\0'), original);
    EXPECT_NE(Fingerprint(std::string(8, '\0')), Fingerprint(std::string(16, '\0')));
    EXPECT_NE(Fingerprint(""), Fingerprint(std::string(1, '\0')));
}

TEST(RunFromExport, AnAiaFileKeepsItsDetectorInjectionAndPeaks) {
    TempFolder folder;
    for (const int format : {NC_CLOBBER, NC_NETCDF4}) {
        SCOPED_TRACE(format);
        const std::string path = folder / ("run" + std::to_string(format) + ".cdf");
        ASSERT_EQ(AiaFiles::Write(path, AiaFiles::WithPeaks(AiaFiles::Chromatogram()), format), NC_NOERR);
        const ExportRead read = ReadRunFromExport(path, {});
        ASSERT_TRUE(read.ok) << read.description;
        const ImportedRun& run = read.run;
        EXPECT_EQ(run.sample, "PS 37 900");
        EXPECT_EQ(run.date, 1710228600) << "2024-03-12 09:30 at +0200";
        ASSERT_EQ(run.channels.size(), 1u);
        EXPECT_EQ(run.channels[0].name, "RI");
        EXPECT_DOUBLE_EQ(run.channels[0].value1, 0.5);
        EXPECT_DOUBLE_EQ(run.channels[0].value2, 0.25);
        EXPECT_EQ(run.channels[0].samples, (std::vector<float>{0.1f, -2.5f, 3.75f}));
        ASSERT_EQ(run.channels[0].table.size(), 2u);
        EXPECT_EQ(run.channels[0].table[0].name, "PS 2000");
        EXPECT_DOUBLE_EQ(run.channels[0].table[0].time, 0.75);
        EXPECT_DOUBLE_EQ(run.channels[0].table[1].front, 1.0);
        EXPECT_DOUBLE_EQ(run.channels[0].table[1].back, 1.5);
    }
}

TEST(RunFromExport, UnreadableExportsAreNamedWithTheReason) {
    TempFolder folder;
    WriteFileBytes(folder / "headers.txt", "Sample: A\nTime\tRI\n");
    EXPECT_EQ(ReadRunFromExport(folder / "headers.txt", {}).description,
              folder / "headers.txt" + ": no row of numbers");
    EXPECT_EQ(ReadRunFromExport(folder / "missing.txt", {}).description,
              folder / "missing.txt" + ": No such file or directory");
    WriteFileBytes(folder / "gaps.txt", "0\t1\n0.001\t1\n0.002\t1\n60\t1\n");
    EXPECT_EQ(ReadRunFromExport(folder / "gaps.txt", {})
                  .description.rfind(folder / "gaps.txt" + ": the sampling leaves gaps", 0),
              0u);
}

TEST(RunFromExport, AResampledAxisIsTold) {
    TempFolder folder;
    std::string text;
    double t = 1.0;
    for (int i = 0; i < 50; ++i, t += (i % 5 == 0 ? 0.02 : 0.01))
        text += std::to_string(t) + "\t" + std::to_string(i) + "\n";
    WriteFileBytes(folder / "uneven.txt", text);
    const ExportRead read = ReadRunFromExport(folder / "uneven.txt", {});
    ASSERT_TRUE(read.ok) << read.description;
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_NE(read.notes[0].find("not evenly spaced"), std::string::npos) << read.notes[0];
    EXPECT_NEAR(read.run.channels[0].value2, 0.01, 1e-9);
}

// An AIA file is fingerprinted in pieces as it is read from disk: the pieces give the fingerprint of
// the whole file's bytes, across a piece's end and with a tail shorter than a word.
TEST(RunFromExport, AnAiaFilesFingerprintIsThatOfItsBytes) {
    TempFolder folder;
    const std::string path = folder / "long.cdf";
    const std::vector<double> values(300001, 1.5);  // 1.2 MB of float32, more than one piece
    ASSERT_EQ(AiaFiles::Write(path,
                              AiaFiles::With(AiaFiles::Chromatogram(),
                                             AiaFiles::Numbers("ordinate_values", NC_FLOAT,
                                                               {{"point_number", values.size()}}, values)),
                              NC_CLOBBER),
              NC_NOERR);
    const std::string bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), std::size_t{1} << 20);
    const ExportRead read = ReadRunFromExport(path, {});
    ASSERT_TRUE(read.ok) << read.description;
    EXPECT_EQ(read.run.fingerprint, Fingerprint(bytes)) << bytes.size() << " bytes";
}

}  // namespace
