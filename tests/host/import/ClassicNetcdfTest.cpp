// Classic netCDF headers built byte by byte: whole files pass, and every count, length, type and
// variable that claims more than the bytes hold is refused with what it claims.
#include "host/import/ClassicNetcdf.h"

#include "ClassicBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ClassicBytes;

struct Header {
    const char* name;
    std::string bytes;
    const char* description;  // "" for a header that passes
};

std::ostream& operator<<(std::ostream& out, const Header& c) { return out << c.name; }

class ClassicNetcdfChecks : public testing::TestWithParam<Header> {};

TEST_P(ClassicNetcdfChecks, EveryClaimAgainstTheBytes) {
    const ClassicNetcdfCheck check = CheckClassicNetcdf(GetParam().bytes);
    EXPECT_EQ(check.description, GetParam().description);
    EXPECT_EQ(check.ok, check.description.empty());
}

const std::string kEightBytes(8, '\0');

// A version 1 file of record variables of shorts, each record holding one short of each, padded to four
// bytes unless there is one variable; the data bytes given follow the header.
std::string ShortRecordFile(const std::vector<std::string>& names, std::uint32_t records, std::size_t dataBytes) {
    const std::string head =
        Start(1, records) + List(kDimensions, 1, Name("time") + Size(0)) + Absent() + List(kVariables, names.size());
    std::size_t begin = head.size();
    for (const std::string& name : names) begin += Variable(name, kShort, 2, 0).size();
    std::string variables;
    for (const std::string& name : names) {
        variables += Variable(name, kShort, 2, static_cast<std::uint32_t>(begin));
        begin += 4;
    }
    return head + variables + std::string(dataBytes, '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicNetcdfChecks,
    testing::Values(
        Header{"NotClassicIsLeftToTheLibrary", "\x89HDF\r\n\x1a\n", ""},
        Header{"WholeFile", FloatFile("v", 2, kEightBytes), ""},
        Header{"RecordsWithinTheFile", FloatFile("v", 0, kEightBytes, 2), ""},
        Header{"UnknownVersion", Start(3) + Absent() + Absent() + Absent(), "classic netCDF version 3 is unknown"},
        Header{"EndsInsideTheNumberOfRecords", std::string("CDF\x01\0\0", 6),
               "the header ends inside the number of records"},
        Header{"HugeDimensionCount", Start() + List(kDimensions, 0x7FFFFFFF, std::string(64, '\0')),
               "the header claims 2147483647 dimensions, more than the 64 bytes after it hold"},
        Header{"HugeName", Start() + List(kDimensions, 1, Size(0xFFFFFFFF) + std::string(16, '\0')),
               "the header ends inside the name of dimension 1"},
        Header{"HugeAttribute",
               Start() + Absent() + List(kAttributes, 1, Name("sample_name") + Word(2) + Size(0x7FFFFFFF) + "PS"),
               "the header ends inside attribute sample_name of the file"},
        // 2^61 doubles: their bytes do not fit in 64 bits.
        Header{"AttributeBeyondSixtyFourBits",
               Start(5) + Absent(5) + List(kAttributes, 1, Name("x", 5) + Word(6) + Size(std::uint64_t{1} << 61, 5), 5),
               "the header ends inside attribute x of the file"},
        Header{"TypeOfALaterVersion",
               Start() + Absent() + List(kAttributes, 1, Name("x") + Word(7) + Size(1) + "\x01\0\0\0"),
               "attribute x of the file has an unknown type"},
        Header{"WrongListMark", Start() + List(kVariables, 1, Name("point_number") + Size(3)),
               "the list of dimensions has the wrong mark"},
        Header{"UndefinedDimension", Start() + Absent() + Absent() + List(kVariables, 1, Variable("v", kFloat, 4, 60)),
               "variable v lies on dimension 0, which the header does not define"},
        Header{"UnknownVariableType",
               Start() + List(kDimensions, 1, Name("d") + Size(1)) + Absent() +
                   List(kVariables, 1, Variable("v", 13, 4, 60)),
               "variable v has an unknown type"},
        Header{"HugeDimension", FloatFile("ordinate_values", 0x7FFFFFFF, kEightBytes),
               "variable ordinate_values claims 8589934588 bytes from byte 100, more than the file's 108 bytes hold"},
        Header{"VariableCutShort", FloatFile("v", 3, kEightBytes),
               "variable v claims 12 bytes from byte 88, more than the file's 96 bytes hold"},
        Header{"RecordsBeyondTheFile", FloatFile("v", 0, kEightBytes, 1000),
               "variable v claims 4000 bytes from byte 88, more than the file's 96 bytes hold"},
        // Two records of two shorts each, padded: a, 2 zeros, b, 2 zeros, a, 2 zeros, b.
        Header{"InterleavedRecordsWhole", ShortRecordFile({"a", "b"}, 2, 14), ""},
        Header{"InterleavedRecordsCutShort", ShortRecordFile({"a", "b"}, 2, 13),
               "variable b claims 10 bytes from byte 120, more than the file's 129 bytes hold"},
        // The only record variable is not padded: two records of one short take four bytes.
        Header{"OneRecordVariableUnpadded", ShortRecordFile({"a"}, 2, 4), ""}),
    [](const testing::TestParamInfo<Header>& info) { return std::string(info.param.name); });

}  // namespace
