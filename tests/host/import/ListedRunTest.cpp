// Runs made from a run list: injections gathered into one run's channels, standards' peaks placed at
// their apexes, a sample's limits, and peaks or limits outside the run refused.
#include "TempFolder.h"
#include "host/import/ListedRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A peak of height 1 at apex (minutes), 0.05 min wide, sampled every 0.01 min from 10 to 20 min.
std::string PeakExport(double apex, double scale) {
    // Text export with a header row, then 1001 tab-separated rows from 10.00 to 20.00 min. The
    // last row is exactly 20 min because the loop includes i = 1000, and that gives the "10 to 20
    // min" quoted by the refusals below.
    std::string text = "Time\tSignal\n";
    char line[64];
    for (int i = 0; i <= 1000; ++i) {
        const double t = 10.0 + i * 0.01;
        // Time printed with two decimals and the signal with up to nine significant digits. scale
        // sets the height, so scale 0.5 gives the UV export a maximum near 0.5.
        std::snprintf(line, sizeof line, "%.2f\t%.9g\n", t, scale * std::exp(-0.5 * std::pow((t - apex) / 0.05, 2)));
        text += line;
    }
    return text;
}

// Only file and line are set; line is the number every refusal quotes as "run list line N".
RunListEntry Entry(const std::string& file, std::size_t line) {
    RunListEntry entry;
    entry.file = file;
    entry.line = line;
    return entry;
}

class ListedRunTest : public testing::Test {
protected:
    // Both exports peak at 14.123 min, between the 0.01 min samples, with heights 1 and 0.5.
    void SetUp() override {
        WriteFileBytes(folder / "ri.txt", PeakExport(14.123, 1.0));
        WriteFileBytes(folder / "uv.txt", PeakExport(14.123, 0.5));
    }
    TempFolder folder;
};

// The entry places PS-5 near 14.2 min, yet the table's time lands on the sampled apex 14.123, and
// its limits lie kApexWindow either side of that time.
TEST_F(ListedRunTest, AStandardsPeakSitsAtItsApexBetweenTheSamples) {
    RunListEntry entry = Entry("ri.txt", 2);
    entry.calibration = true;
    entry.sample = "Калибровка";
    entry.peaks = {{"PS-5", 14.2}};
    const ExportRead read = ReadListedRun({&entry}, folder.Path().string());
    ASSERT_TRUE(read.ok) << read.description;
    EXPECT_TRUE(read.run.calibration);
    EXPECT_EQ(read.run.sample, "Калибровка");
    const std::vector<TableItem>& table = read.run.channels[0].table;
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "PS-5");
    // The parabola through the three highest samples of a Gaussian finds its apex to well under a sample.
    EXPECT_NEAR(table[0].time, 14.123, 0.001);
    EXPECT_NEAR(table[0].front, table[0].time - kApexWindow, 1e-12);
    EXPECT_NEAR(table[0].back, table[0].time + kApexWindow, 1e-12);
}

TEST_F(ListedRunTest, AnInjectionsExportsAreTheChannelsOfOneRun) {
    // Entries 0 and 2 share injection "inj-1"; entry 1 has none, so it forms a group of its own,
    // after the first group here.
    std::vector<RunListEntry> entries = {Entry("ri.txt", 2), Entry("other.txt", 3), Entry("uv.txt", 4)};
    entries[0].injection = entries[2].injection = "inj-1";
    entries[0].front = 13.0;
    entries[0].back = 15.0;
    // other.txt peaks at 16 min so that a mix-up with the grouped exports would show.
    WriteFileBytes(folder / "other.txt", PeakExport(16.0, 1.0));
    const auto groups = Injections(entries);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::vector<const RunListEntry*>{&entries[0], &entries[2]}));
    EXPECT_EQ(groups[1], (std::vector<const RunListEntry*>{&entries[1]}));
    const ExportRead read = ReadListedRun(groups[0], folder.Path().string());
    ASSERT_TRUE(read.ok) << read.description;
    ASSERT_EQ(read.run.channels.size(), 2u);
    // Channels are numbered from 1 in the group's order, so the second grouped export, uv.txt, is
    // channel 2.
    EXPECT_EQ(read.run.channels[1].number, 2);
    // The 0.01 min sampling misses the true apex by 0.003 min, so the highest sample is a little
    // under 0.5; 0.002 allows for that.
    EXPECT_NEAR(*std::max_element(read.run.channels[1].samples.begin(), read.run.channels[1].samples.end()), 0.5, 0.002)
        << "the second export's signal";
    ASSERT_EQ(read.run.channels[0].table.size(), 1u);
    // The first entry's front and back become its channel's single table item, unchanged.
    EXPECT_EQ(read.run.channels[0].table[0].front, 13.0);
    EXPECT_EQ(read.run.channels[0].table[0].back, 15.0);
    // The fingerprint covers the whole group: the first export read alone gives another one.
    const ExportRead alone = ReadListedRun({&entries[0]}, folder.Path().string());
    EXPECT_NE(alone.run.fingerprint, read.run.fingerprint) << "another run, though its first export is the same";
}

TEST_F(ListedRunTest, PeaksLimitsAndExportsThatCannotBeAreRefusedWithTheLine) {
    RunListEntry early = Entry("ri.txt", 5);
    early.peaks = {{"PS-1", 9.7}};
    // rfind(..., 0) == 0 checks only that the message starts so; the text after it is left free.
    EXPECT_EQ(ReadListedRun({&early}, folder.Path().string())
                  .description.rfind("run list line 5: PS-1 near 9.700000 min lies outside the run (10 to 20 min)", 0),
              0u);
    RunListEntry late = Entry("ri.txt", 6);
    // Both limits lie beyond the run's 20 min end.
    late.front = 21.0;
    late.back = 22.0;
    EXPECT_EQ(ReadListedRun({&late}, folder.Path().string()).description,
              "run list line 6: the limits lie outside the run (10 to 20 min)");
    RunListEntry missing = Entry("missing.txt", 7);
    // The line number, then the path in the folder, then the system's error text.
    EXPECT_EQ(ReadListedRun({&missing}, folder.Path().string()).description,
              "run list line 7: " + folder / "missing.txt" + ": No such file or directory");
}

}  // namespace
