// Classic netCDF headers walked field by field from the front, each count and length weighed against
// the bytes left before it is believed.
#include "host/import/ClassicNetcdf.h"

#include <netcdf.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Why the walk stopped; thrown and caught inside this file only.
struct HeaderFault {
    std::string description;
};

// The first bytes of every classic file, before its version.
constexpr std::string_view kMark = "CDF";

// The marks that open the header's lists.
constexpr std::uint64_t kDimensionList = 10;
constexpr std::uint64_t kVariableList = 11;
constexpr std::uint64_t kAttributeList = 12;

// No item of a list takes fewer bytes: a count is believed up to the bytes left divided by this.
constexpr std::uint64_t kSmallestItem = 4;

// Bytes of one value of a type the version knows; 0 for any other type.
std::uint64_t TypeSize(std::uint64_t type, int version) {
    // Indexed by type, from NC_BYTE (1) to NC_UINT64 (11); version 5 added the types after NC_DOUBLE.
    constexpr std::array<std::uint64_t, NC_UINT64 + 1> kSizes = {0, 1, 1, 2, 4, 4, 8, 1, 2, 4, 8, 8};
    const std::uint64_t last = version == 5 ? NC_UINT64 : NC_DOUBLE;
    return type <= last ? kSizes[type] : 0;
}

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// The product, or the largest number where it would not fit: a size so large is refused all the same.
std::uint64_t SaturatedProduct(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > kLargest / b ? kLargest : a * b;
}

std::uint64_t SaturatedSum(std::uint64_t a, std::uint64_t b) { return a > kLargest - b ? kLargest : a + b; }

std::uint64_t Padded(std::uint64_t bytes) { return SaturatedSum(bytes, (4 - bytes % 4) % 4); }

// The header's fields, read from the front; a field the bytes left cannot hold is a HeaderFault naming it.
class HeaderWalk {
public:
    // Starts after the mark, with the version.
    explicit HeaderWalk(std::string_view bytes);

    int Version() const { return version_; }
    std::size_t Position() const { return at_; }
    // A list's mark or a type.
    std::uint64_t Word(const std::string& what) { return Unsigned(4, what); }
    // A count, a length or a dimension's number: 8 bytes in version 5, 4 before it.
    std::uint64_t Size(const std::string& what) { return Unsigned(version_ == 5 ? 8 : 4, what); }
    // A place in the file: 4 bytes in version 1, 8 after it.
    std::uint64_t Offset(const std::string& what) { return Unsigned(version_ == 1 ? 4 : 8, what); }
    // A count of items of a list.
    std::uint64_t Count(const std::string& what);
    // Steps over count values of size bytes and the zeros that pad them to a multiple of four.
    void Skip(std::uint64_t count, std::uint64_t size, const std::string& what);
    std::string Name(const std::string& what);

private:
    std::uint64_t Unsigned(std::size_t width, const std::string& what);
    std::uint64_t Left() const { return bytes_.size() - at_; }

    std::string_view bytes_;
    std::size_t at_ = kMark.size();
    int version_ = 0;
};

HeaderWalk::HeaderWalk(std::string_view bytes) : bytes_(bytes) {
    version_ = static_cast<int>(Unsigned(1, "the version"));
    if (version_ != 1 && version_ != 2 && version_ != 5)
        throw HeaderFault{"classic netCDF version " + std::to_string(version_) + " is unknown"};
}

std::uint64_t HeaderWalk::Unsigned(std::size_t width, const std::string& what) {
    if (Left() < width) throw HeaderFault{"the header ends inside " + what};
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[at_++]);
    return value;
}

std::uint64_t HeaderWalk::Count(const std::string& what) {
    const std::uint64_t count = Size("the count of " + what);
    if (count > Left() / kSmallestItem)
        throw HeaderFault{"the header claims " + std::to_string(count) + " " + what + ", more than the " +
                          std::to_string(Left()) + " bytes after it hold"};
    return count;
}

void HeaderWalk::Skip(std::uint64_t count, std::uint64_t size, const std::string& what) {
    if (count > Left() / size) throw HeaderFault{"the header ends inside " + what};
    const std::uint64_t padded = Padded(count * size);
    if (padded > Left()) throw HeaderFault{"the header ends inside " + what};
    at_ += padded;
}

std::string HeaderWalk::Name(const std::string& what) {
    const std::uint64_t length = Size("the name of " + what);
    const std::size_t start = at_;
    Skip(length, 1, "the name of " + what);
    return std::string(bytes_.substr(start, length));
}

// The number of items of one of the header's lists: its mark, then the count. An absent list may carry
// the mark 0 (the library reads any mark when the count is 0).
std::uint64_t ListCount(HeaderWalk& walk, std::uint64_t mark, const std::string& what) {
    const std::uint64_t found = walk.Word("the list of " + what);
    const std::uint64_t count = walk.Count(what);
    if (count != 0 && found != mark) throw HeaderFault{"the list of " + what + " has the wrong mark"};
    return count;
}

void SkipAttributes(HeaderWalk& walk, const std::string& owner) {
    const std::uint64_t count = ListCount(walk, kAttributeList, "attributes of " + owner);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string name = "attribute " + walk.Name("attribute " + std::to_string(i + 1) + " of " + owner);
        const std::uint64_t size = TypeSize(walk.Word("the type of " + name), walk.Version());
        if (size == 0) throw HeaderFault{name + " of " + owner + " has an unknown type"};
        walk.Skip(walk.Size("the length of " + name), size, name + " of " + owner);
    }
}

// Every dimension's length as the header gives it: 0 for the record dimension.
std::vector<std::uint64_t> DimensionLengths(HeaderWalk& walk) {
    const std::uint64_t count = ListCount(walk, kDimensionList, "dimensions");
    std::vector<std::uint64_t> lengths;
    lengths.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string name = "dimension " + walk.Name("dimension " + std::to_string(i + 1));
        lengths.push_back(walk.Size("the length of " + name));
    }
    return lengths;
}

// Where the header puts a variable's values.
struct Placement {
    std::string name;  // "variable ..."
    std::uint64_t begin = 0;  // the first byte
    std::uint64_t bytes = 0;  // of all its values, or of one record's for a variable on the record dimension
    bool record = false;
};

Placement ReadVariable(HeaderWalk& walk, const std::vector<std::uint64_t>& dimensions, std::uint64_t number) {
    Placement placement;
    placement.name = "variable " + walk.Name("variable " + std::to_string(number));
    const std::uint64_t rank = walk.Count("dimensions of " + placement.name);
    std::uint64_t values = 1;
    for (std::uint64_t i = 0; i < rank; ++i) {
        const std::uint64_t dimension = walk.Size("the dimensions of " + placement.name);
        if (dimension >= dimensions.size())
            throw HeaderFault{placement.name + " lies on dimension " + std::to_string(dimension) +
                              ", which the header does not define"};
        // The record dimension leads a record variable's dimensions (the library refuses it elsewhere).
        placement.record = placement.record || (i == 0 && dimensions[dimension] == 0);
        if (i > 0 || !placement.record) values = SaturatedProduct(values, dimensions[dimension]);
    }
    SkipAttributes(walk, placement.name);
    const std::uint64_t size = TypeSize(walk.Word("the type of " + placement.name), walk.Version());
    if (size == 0) throw HeaderFault{placement.name + " has an unknown type"};
    walk.Size("the size of " + placement.name);  // the library works the size out itself, as this check does
    placement.begin = walk.Offset("the offset of " + placement.name);
    placement.bytes = SaturatedProduct(values, size);
    return placement;
}

void RequireWithin(const std::string& name, std::uint64_t begin, std::uint64_t bytes, std::uint64_t fileSize) {
    if (bytes != 0 && (begin > fileSize || bytes > fileSize - begin))
        throw HeaderFault{name + " claims " + std::to_string(bytes) + " bytes from byte " + std::to_string(begin) +
                          ", more than the file's " + std::to_string(fileSize) + " bytes hold"};
}

// Records follow each other, each holding one record of every record variable, padded to four bytes
// unless there is only one such variable: a variable's last record ends its bytes after the start of
// the last record.
void RequireRecordsWithin(const std::vector<Placement>& variables, std::uint64_t records, std::uint64_t fileSize) {
    if (records == 0) return;
    std::uint64_t recordSize = 0;
    for (const Placement& variable : variables)
        recordSize = SaturatedSum(recordSize, variables.size() == 1 ? variable.bytes : Padded(variable.bytes));
    for (const Placement& variable : variables)
        RequireWithin(variable.name, variable.begin,
                      SaturatedSum(SaturatedProduct(records - 1, recordSize), variable.bytes), fileSize);
}

std::size_t CheckHeader(std::string_view bytes, std::uint64_t fileSize) {
    HeaderWalk walk(bytes);
    const std::uint64_t records = walk.Size("the number of records");
    const std::vector<std::uint64_t> dimensions = DimensionLengths(walk);
    SkipAttributes(walk, "the file");
    const std::uint64_t count = ListCount(walk, kVariableList, "variables");
    std::vector<Placement> recordVariables;
    for (std::uint64_t i = 0; i < count; ++i) {
        Placement variable = ReadVariable(walk, dimensions, i + 1);
        if (variable.record)
            recordVariables.push_back(std::move(variable));
        else
            RequireWithin(variable.name, variable.begin, variable.bytes, fileSize);
    }
    RequireRecordsWithin(recordVariables, records, fileSize);
    return walk.Position();
}

}  // namespace

ClassicNetcdfCheck CheckClassicNetcdf(std::string_view bytes) { return CheckClassicNetcdf(bytes, bytes.size()); }

ClassicNetcdfCheck CheckClassicNetcdf(std::string_view bytes, std::uint64_t fileSize) {
    if (!bytes.starts_with(kMark)) return {true, "", 0};
    try {
        return {true, "", CheckHeader(bytes, fileSize)};
    } catch (const HeaderFault& fault) {
        return {false, fault.description, 0};
    }
}
