// Building classic netCDF bytes by hand (big-endian, as the format fixes), so that tests and fuzz seeds
// can give a header counts and lengths that no library would write.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace ClassicBytes {

// The marks that open the header's lists, and two types.
inline constexpr std::uint32_t kDimensions = 10;
inline constexpr std::uint32_t kVariables = 11;
inline constexpr std::uint32_t kAttributes = 12;
inline constexpr std::uint32_t kShort = 3;
inline constexpr std::uint32_t kFloat = 5;

inline std::string Big(std::uint64_t value, int width) {
    std::string bytes;
    for (int i = width - 1; i >= 0; --i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// A mark or a type: 4 bytes in every version.
inline std::string Word(std::uint64_t value) { return Big(value, 4); }

// A count or length: 8 bytes in version 5, 4 before it.
inline std::string Size(std::uint64_t value, int version = 1) { return Big(value, version == 5 ? 8 : 4); }

// A name: its length, its characters and zeros to a multiple of four.
inline std::string Name(const std::string& name, int version = 1) {
    return Size(name.size(), version) + name + std::string((4 - name.size() % 4) % 4, '\0');
}

// The start of a file of the version, with its number of records.
inline std::string Start(int version = 1, std::uint64_t records = 0) {
    return "CDF" + std::string(1, static_cast<char>(version)) + Size(records, version);
}

// A list of the header: its mark, the count claimed and the items.
inline std::string List(std::uint32_t mark, std::uint64_t count, const std::string& items = "", int version = 1) {
    return Word(mark) + Size(count, version) + items;
}

inline std::string Absent(int version = 1) { return List(0, 0, "", version); }

// A version 1 variable on dimension 0 without attributes: its type, size in bytes and first byte.
inline std::string Variable(const std::string& name, std::uint32_t type, std::uint32_t size, std::uint32_t begin) {
    return Name(name) + Size(1) + Size(0) + Absent() + Word(type) + Size(size) + Big(begin, 4);
}

// A version 1 file whose one float variable lies on one dimension of length (its record dimension when
// length is 0, with records), followed by the data given, however many values the header claims.
inline std::string FloatFile(const std::string& variable, std::uint32_t length, const std::string& data,
                             std::uint32_t records = 0) {
    const std::string dimensions = List(kDimensions, 1, Name("point_number") + Size(length));
    const std::string head = Start(1, records) + dimensions + Absent() + List(kVariables, 1);
    // A record variable's size is that of one record; a size beyond 32 bits is written as the largest
    // that fits, as the library does.
    const std::uint64_t bytes = length == 0 ? 4 : length * std::uint64_t{4};
    const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
    const auto begin = static_cast<std::uint32_t>(head.size() + Variable(variable, kFloat, 0, 0).size());
    return head + Variable(variable, kFloat, size, begin) + data;
}

}  // namespace ClassicBytes
