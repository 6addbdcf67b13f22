// AIA files written by the netCDF library in each of its formats and read back whole (values, times
// from the sampling or the retention times, in seconds or minutes, texts, the injection time, peaks),
// every kind of damage refused with what is wrong, and hostile sizes refused in bounded memory.
#include "host/import/AiaExport.h"

#include "AiaFiles.h"
#include "ChildProcess.h"
#include "ClassicBytes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using AiaFiles::Characters;
using AiaFiles::Chromatogram;
using AiaFiles::Description;
using AiaFiles::NumberAttribute;
using AiaFiles::Numbers;
using AiaFiles::TextAttribute;
using AiaFiles::Variable;
using AiaFiles::With;
using AiaFiles::Without;
using AiaFiles::WithPeaks;

// A quiet NaN stored as a retention time, for the case whose second time must be refused as not a
// finite number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives the retention times a dimension of their own length, named point_number by default so they
// share the ordinate_values dimension; another name, as in the case with retention_number, lets
// the two lengths differ, for example 2 times against 3 values.
Variable Retention(const std::vector<double>& times, const std::string& dimension = "point_number") {
    return Numbers("raw_data_retention", NC_DOUBLE, {{dimension, times.size()}}, times);
}

// A netCDF format to write each case in: its name goes into the test names, and mode is passed to
// the library as it stands.
struct Format {
    const char* name;
    int mode;  // of nc_create
};

// Lets googletest print a format by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Format& c) { return out << c.name; }

// NC_CLOBBER with no format flag writes the classic format; every Reading is written in all four
// formats.
const Format kFormats[] = {{"Classic", NC_CLOBBER},
                           {"SixtyFourBitOffset", NC_64BIT_OFFSET},
                           {"SixtyFourBitData", NC_64BIT_DATA},
                           {"Netcdf4", NC_NETCDF4}};

// The bytes of the file the library writes for the description; a file it refuses to write fails the test.
std::string Written(const Description& file, int mode = NC_CLOBBER) {
    // The file is read back into a string while folder is still in scope, so callers work with
    // bytes alone; a failed write is recorded without stopping the test.
    TempFolder folder;
    const std::string path = folder / "written.cdf";
    if (const int status = AiaFiles::Write(path, file, mode)) ADD_FAILURE() << "not written: " << nc_strerror(status);
    return FileBytes(path);
}

using PeakRow = std::tuple<std::string, double, double, double>;

// Turns peaks into tuples so that EXPECT_EQ can compare two lists field by field and print both on
// a mismatch.
std::vector<PeakRow> Rows(const std::vector<AiaPeak>& peaks) {
    std::vector<PeakRow> rows;
    for (const AiaPeak& peak : peaks) rows.emplace_back(peak.name, peak.time, peak.front, peak.back);
    return rows;
}

// Used both against the expected result and between the file read and the memory read, so the
// description and every field must agree, not only the values.
void ExpectSame(const AiaExport& read, const AiaExport& expected) {
    EXPECT_EQ(read.ok, expected.ok);
    EXPECT_EQ(read.description, expected.description);
    EXPECT_EQ(read.sampleName, expected.sampleName);
    EXPECT_EQ(read.detectorName, expected.detectorName);
    EXPECT_EQ(read.detectorUnit, expected.detectorUnit);
    EXPECT_EQ(read.injected, expected.injected);
    EXPECT_EQ(read.start, expected.start);
    EXPECT_EQ(read.step, expected.step);
    EXPECT_EQ(read.times, expected.times);
    EXPECT_EQ(read.values, expected.values);
    EXPECT_EQ(Rows(read.peaks), Rows(expected.peaks));
}

// The sample's name, the detector's name and unit.
using Texts = std::array<std::string, 3>;

// One file to write and what reading it must give; texts holds the sample name, detector name and
// unit, and injected is a count of seconds that stays 0 when the file has no stamp or a stamp for
// a day that does not exist.
struct Reading {
    const char* name;
    Description file;
    Texts texts;
    std::int64_t injected;
    std::vector<double> times;  // minutes: start and step of a sampled run, else one per value
    // Chooses between reading times as start and step (sampled) or as one time per value.
    bool sampled;
    std::vector<float> values;
    std::vector<AiaPeak> peaks;
};

// Lets googletest print a reading by its name.
std::ostream& operator<<(std::ostream& out, const Reading& c) { return out << c.name; }

// Each test runs one reading in one format.
class AiaExportReads : public testing::TestWithParam<std::tuple<Reading, Format>> {};

TEST_P(AiaExportReads, EverythingTheFileGivesFromTheFileAndFromMemory) {
    const auto& [reading, format] = GetParam();
    TempFolder folder;
    const std::string path = folder / "run.cdf";
    // A format the library cannot write stops the case here rather than being taken for a reader
    // fault.
    ASSERT_EQ(AiaFiles::Write(path, reading.file, format.mode), NC_NOERR);
    const AiaExport read = ReadAiaExport(path);
    ASSERT_TRUE(read.ok) << read.description;
    AiaExport expected;
    expected.ok = true;
    expected.sampleName = reading.texts[0];
    expected.detectorName = reading.texts[1];
    expected.detectorUnit = reading.texts[2];
    expected.injected = reading.injected;
    // A sampled run keeps start and step and leaves times empty; otherwise start and step stay at
    // their defaults, so the reader must not fill both forms.
    if (reading.sampled) {
        expected.start = reading.times[0];
        expected.step = reading.times[1];
    } else {
        expected.times = reading.times;
    }
    expected.values = reading.values;
    expected.peaks = reading.peaks;
    ExpectSame(read, expected);
    // The same bytes read from memory must give exactly what the path gave.
    const std::string bytes = FileBytes(path);
    ExpectSame(ReadAiaExportFromMemory(bytes.data(), bytes.size()), read);
}

// The sample name, detector name and unit that reading Chromatogram()'s attributes must give.
const Texts kTexts = {"PS 37 900", "RI", "mV"};

// The values as the float32 written.
const std::vector<float> kWrittenValues = {0.1f, -2.5f, 3.75f};

// Times are expected in minutes whatever unit the file uses: the default sampling reads as 0.5 and
// 0.25, while retention_unit "min" or "Minutes" keeps the file's numbers, so 1.0, 1.25, 2.0 stay
// as they are; NC_INT values 1, -2 and 300000 come back as floats.
const Reading kReadings[] = {
    {"SecondsFromDelayAndInterval",
     Chromatogram(),
     kTexts,
     1710228600,  // 2024-03-12 07:30:00 UTC
     {0.5, 0.25},
     true,
     kWrittenValues,
     {}},
    {"MinutesFromRetentionTimesOfIntegers",
     With(With(With(With(Chromatogram(), TextAttribute("retention_unit", "min")), Retention({1.0, 1.25, 2.0})),
               Numbers("ordinate_values", NC_INT, {{"point_number", 3}}, {1, -2, 300000})),
          TextAttribute("injection_date_time_stamp", "20240312093000-0530")),
     kTexts,
     1710255600,  // 2024-03-12 15:00:00 UTC
     {1.0, 1.25, 2.0},
     false,
     {1, -2, 300000},
     {}},
    {"SecondsWhenTheUnitIsNotSaid",
     With(Without(Chromatogram(), {"retention_unit", "sample_name", "detector_name", "detector_unit"}),
          TextAttribute("injection_date_time_stamp", "20240312093000")),
     {},
     1710235800,  // 2024-03-12 09:30:00 UTC
     {0.5, 0.25},
     true,
     kWrittenValues,
     {}},
    // The sampling as global attributes; a name cut at its zero byte; a date that does not exist.
    {"SamplingAsGlobalAttributes",
     With(With(With(With(With(Without(Chromatogram(), {"actual_delay_time", "actual_sampling_interval"}),
                              NumberAttribute("actual_delay_time", {1.5})),
                         NumberAttribute("actual_sampling_interval", {0.25})),
                    TextAttribute("retention_unit", "Minutes")),
               TextAttribute("sample_name", std::string("PS 1\0old name", 13))),
          TextAttribute("injection_date_time_stamp", "20240230120000")),
     {"PS 1", "RI", "mV"},
     0,
     {1.5, 0.25},
     true,
     kWrittenValues,
     {}},
    // A header longer than half the file, which the library reads from memory only with zeros after it.
    {"LongestSampleName",
     With(Chromatogram(), TextAttribute("sample_name", std::string(kMostAiaTextLength, 'x'))),
     {std::string(kMostAiaTextLength, 'x'), "RI", "mV"},
     1710228600,
     {0.5, 0.25},
     true,
     kWrittenValues,
     {}},
    // A header of 200 kB (an attribute the reader does not take): the file form reads more of the file
    // for the header's check than it first does.
    {"HeaderLongerThanTheFirstRead",
     With(Chromatogram(), TextAttribute("history", std::string(200000, 'h'))),
     kTexts,
     1710228600,
     {0.5, 0.25},
     true,
     kWrittenValues,
     {}},
    {"PeakTable",
     Without(WithPeaks(Chromatogram()), {"injection_date_time_stamp"}),
     kTexts,
     0,
     {0.5, 0.25},
     true,
     kWrittenValues,
     {{"PS 2000", 0.75, 0.5, 1.0}, {"dimer AB", 1.25, 1.0, 1.5}}},
};

// Every reading meets every format, and each test is named by the reading and the format joined
// with an underscore.
INSTANTIATE_TEST_SUITE_P(Cases, AiaExportReads,
                         testing::Combine(testing::ValuesIn(kReadings), testing::ValuesIn(kFormats)),
                         [](const testing::TestParamInfo<std::tuple<Reading, Format>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// bytes is a function so that each file is made only when its own test runs; description is a
// prefix of the expected message, so a message may go on with sizes or the library's words.
struct Refusal {
    const char* name;
    std::function<std::string()> bytes;  // of the file
    const char* description;  // how the description begins
};

// Lets googletest print a refusal by its name.
std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

class AiaExportRefuses : public testing::TestWithParam<Refusal> {};

// The damaged bytes are read through a path and from memory, and both forms must refuse with the
// same words.
TEST_P(AiaExportRefuses, SayingWhatIsWrongFromTheFileAndFromMemory) {
    const std::string bytes = GetParam().bytes();
    TempFolder folder;
    WriteFileBytes(folder / "run.cdf", bytes);
    const AiaExport read = ReadAiaExport(folder / "run.cdf");
    EXPECT_FALSE(read.ok);
    // rfind from position 0 matches only at the start, making this a prefix check.
    EXPECT_EQ(read.description.rfind(GetParam().description, 0), 0u) << read.description;
    // A refused read must hand back no partial data.
    EXPECT_TRUE(read.values.empty() && read.times.empty() && read.peaks.empty());
    EXPECT_EQ(ReadAiaExportFromMemory(bytes.data(), bytes.size()).description, read.description);
}

// A thousand values, so that half the file ends inside them.
Description LongChromatogram() {
    // 1000 float32 values take 4000 bytes, so cutting the file in half ends inside them and the
    // classic reader finds the variable claiming 4000 bytes past the end.
    return With(Chromatogram(),
                Numbers("ordinate_values", NC_FLOAT, {{"point_number", 1000}}, std::vector<double>(1000, 1.0)));
}

// Integer division: an odd size keeps the shorter half.
std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AiaExportRefuses,
    testing::Values(
        Refusal{"MissingOrdinateValues", [] { return Written(Without(Chromatogram(), {"ordinate_values"})); },
                "the file has no ordinate_values"},
        Refusal{"OrdinateValuesOfText",
                [] {
                    // A character variable under the name ordinate_values, three characters along
                    // point_number.
                    return Written(With(Chromatogram(), Characters("ordinate_values", {{"point_number", 3}}, "1.5")));
                },
                "ordinate_values holds text, not numbers"},
        Refusal{"OrdinateValuesOfTwoDimensions",
                [] {
                    // A 3 by 2 table of six numbers: the reader takes only one dimension.
                    return Written(
                        With(Chromatogram(), Numbers("ordinate_values", NC_FLOAT, {{"point_number", 3}, {"channel", 2}},
                                                     {1, 2, 3, 4, 5, 6})));
                },
                "ordinate_values has 2 dimensions, not one"},
        Refusal{"NoOrdinateValue",
                [] {
                    // A dimension of length 0 gives a variable with no value at all.
                    return Written(With(Chromatogram(), Numbers("ordinate_values", NC_FLOAT, {{"point_number", 0}})));
                },
                "ordinate_values holds no value"},
        Refusal{"SampleNameOfNumbers",
                [] { return Written(With(Chromatogram(), NumberAttribute("sample_name", {1.0}))); },
                "attribute sample_name holds numbers, not text"},
        Refusal{"SampleNameTooLong",
                [] {
                    // One character over the limit; the message names both counts, 4097 and 4096.
                    return Written(
                        With(Chromatogram(), TextAttribute("sample_name", std::string(kMostAiaTextLength + 1, 'x'))));
                },
                "attribute sample_name holds 4097 characters, more than 4096"},
        Refusal{"UnknownRetentionUnit",
                [] { return Written(With(Chromatogram(), TextAttribute("retention_unit", "hours"))); },
                "retention_unit \"hours\" is neither seconds nor minutes"},
        Refusal{"RetentionTimesOfAnotherLength",
                [] {
                    // retention_number has length 2 while ordinate_values has 3, and the message
                    // names both lengths.
                    return Written(With(Chromatogram(), Retention({60.0, 90.0}, "retention_number")));
                },
                "raw_data_retention and ordinate_values differ in length (2 and 3)"},
        Refusal{"RetentionTimeNotANumber",
                [] {
                    // Positions in the message count from 1, so the NaN in second place is value
                    // 2.
                    return Written(With(Chromatogram(), Retention({60.0, kNaN, 90.0})));
                },
                "raw_data_retention value 2 is not a finite number"},
        // The host's chromatogram files keep float32 samples: 1e39 would be stored as infinity.
        Refusal{"ValueBeyondFloat",
                [] {
                    // 1e39 is larger than float32's largest finite value, about 3.4e38.
                    return Written(With(Chromatogram(),
                                        Numbers("ordinate_values", NC_DOUBLE, {{"point_number", 3}}, {1, 1e39, 3})));
                },
                "ordinate_values holds a value beyond float32's range"},
        Refusal{"TimesNotRising",
                [] {
                    // The third time equals the second: an equal time counts as not rising, and
                    // the message counts from 1.
                    return Written(With(Chromatogram(), Retention({60.0, 90.0, 90.0})));
                },
                "time 3 does not come after the one before it"},
        Refusal{"DelayAttributeOfText",
                [] {
                    // The delay is removed first, so the only actual_delay_time left is the text
                    // one.
                    return Written(
                        With(Without(Chromatogram(), {"actual_delay_time"}), TextAttribute("actual_delay_time", "30")));
                },
                "attribute actual_delay_time holds text, not numbers"},
        Refusal{"IntervalOfTwoValues",
                [] {
                    // A dimension named two with two values where a single interval is expected.
                    return Written(
                        With(Chromatogram(), Numbers("actual_sampling_interval", NC_DOUBLE, {{"two", 2}}, {1, 2})));
                },
                "actual_sampling_interval holds 2 values, not one"},
        // Past so long a delay, a step of 15 s is lost in the rounding.
        // 5e-324 s is 0 min: a run of a single value would have no step at all.
        Refusal{"IntervalTooShortForMinutes",
                [] {
                    // With a single value there is no second time for the rising check to compare,
                    // so the refusal has to come from the interval itself.
                    return Written(
                        With(With(Chromatogram(), Numbers("ordinate_values", NC_FLOAT, {{"point_number", 1}}, {1.0})),
                             Numbers("actual_sampling_interval", NC_DOUBLE, {}, {5e-324})));
                },
                "actual_sampling_interval is 5e-324, too short to keep in minutes"},
        Refusal{"SampledTimesThatDoNotRise",
                [] { return Written(With(Chromatogram(), Numbers("actual_delay_time", NC_DOUBLE, {}, {1e300}))); },
                "time 2 does not come after the one before it"},
        Refusal{"NoTimes", [] { return Written(Without(Chromatogram(), {"actual_sampling_interval"})); },
                "the file has neither raw_data_retention nor actual_sampling_interval"},
        Refusal{
            "IntervalNotPositive",
            [] { return Written(With(Chromatogram(), Numbers("actual_sampling_interval", NC_DOUBLE, {}, {-0.5}))); },
            "actual_sampling_interval is -0.5, not a positive time"},
        Refusal{"PeakArraysOfDifferentLengths",
                [] {
                    // peak_start_time is replaced with a single start on a dimension of its own,
                    // against two retention times.
                    return Written(With(WithPeaks(Chromatogram()),
                                        Numbers("peak_start_time", NC_DOUBLE, {{"start_number", 1}}, {30.0})));
                },
                "peak_start_time and peak_retention_time differ in length (1 and 2)"},
        Refusal{"PeakArraysWithoutRetentionTimes",
                [] { return Written(Without(WithPeaks(Chromatogram()), {"peak_retention_time"})); },
                "peak_start_time and peak_retention_time differ in length (2 and 0)"},
        Refusal{
            "PeakNamesInOneRow",
            [] {
                // Two characters on one dimension, one row for all peaks, where a table with a row
                // per peak is expected.
                return Written(With(WithPeaks(Chromatogram()), Characters("peak_name", {{"peak_number", 2}}, "AB")));
            },
            "peak_name is not a table with a row of characters per peak"},
        Refusal{"TruncatedClassicFile", [] { return FirstHalf(Written(LongChromatogram())); },
                "variable ordinate_values claims 4000 bytes from byte "},
        Refusal{"TruncatedNetcdf4File", [] { return FirstHalf(Written(LongChromatogram(), NC_NETCDF4)); },
                "not a netCDF file the library reads"},
        Refusal{"Text", [] { return std::string("Time\tRI\n1.0\t2.5\n"); },
                "not a netCDF file the library reads (NetCDF: Unknown file format)"},
        Refusal{"Empty", [] { return std::string(); }, "the file is empty, not a netCDF file"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Sizes a file claims but does not hold: refused before anything of that size is made.
class AiaExportHostile : public testing::TestWithParam<Refusal> {};

// Only the memory form is read here, and the growth of peak memory while it runs is measured.
TEST_P(AiaExportHostile, IsRefusedInBoundedMemory) {
    const std::string bytes = GetParam().bytes();
    const std::optional<std::size_t> growth = PeakMemoryGrowth([&] {
        const AiaExport read = ReadAiaExportFromMemory(bytes.data(), bytes.size());
        // A read that succeeds or refuses for another reason aborts, which leaves growth empty and
        // is reported by the assertion below.
        if (read.ok || read.description.rfind(GetParam().description, 0) != 0) std::abort();
    });
    ASSERT_TRUE(growth) << "the read failed or was not refused as " << GetParam().description;
    // 16 << 20 is 16 MiB, widened by kSanitizerMemoryFactor for builds whose memory use is larger.
    EXPECT_LT(*growth, (std::size_t{16} << 20) * kSanitizerMemoryFactor);
}

// 0x7FFFFFFF floats of 4 bytes claim 8589934588 bytes, from byte 100 of a 108-byte file that holds
// only 8 bytes of data.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiaExportHostile,
    testing::Values(
        // A few hundred bytes whose header claims 2^31 - 1 floats: 8 GiB.
        Refusal{"HugeClassicDimension",
                [] { return ClassicBytes::FloatFile("ordinate_values", 0x7FFFFFFF, std::string(8, '\0')); },
                "variable ordinate_values claims 8589934588 bytes from byte 100, more than the file's 108 bytes hold"},
        // Never written, the values take no room in the file.
        Refusal{"Netcdf4BeyondTheMostValues",
                [] {
                    // One value over kMostAiaValues, which the message gives as 16777216, and no
                    // values passed, so the file stays small while claiming that many.
                    return Written(With(Chromatogram(),
                                        Numbers("ordinate_values", NC_FLOAT, {{"point_number", kMostAiaValues + 1}})),
                                   NC_NETCDF4);
                },
                "ordinate_values holds more than 16777216 values"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The reader takes only regular files: a missing path reports the system's message, while a
// directory and a named pipe are refused by their type.
TEST(AiaExportFile, OnlyRegularFilesAreRead) {
    TempFolder folder;
    EXPECT_EQ(ReadAiaExport(folder / "missing.cdf").description,
              folder / "missing.cdf" + ": No such file or directory");
    // A directory exists, yet it is refused as not a regular file.
    EXPECT_EQ(ReadAiaExport(folder.Path().string()).description, folder.Path().string() + " is not a regular file");
    // A pipe nobody writes to would block a reader that opened it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadAiaExport(folder / "pipe").description, folder / "pipe" + " is not a regular file");
}

}  // namespace
