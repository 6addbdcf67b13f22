// The header of a classic netCDF file (the formats whose first bytes are "CDF" and version 1, 2 or 5)
// checked against the file's bytes before the netCDF library reads it: the library allocates what the
// header's counts and lengths claim before it finds out that they run past the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ClassicNetcdfCheck {
    bool ok = false;
    std::string description;  // what the header claims that the bytes cannot hold; "" when ok
    std::size_t headerSize = 0;  // bytes; 0 when not ok or not classic
};

// Walks the header of bytes, the start of a file of fileSize bytes (the whole of it for the first
// form), and checks that every count of dimensions, attributes and variables, every name and every
// attribute's values fit in the bytes after it, that each variable's dimensions are defined and its
// type known, and that each variable's values lie within the file, the last of the header's number of
// records included. Bytes that do not start with "CDF" are not classic netCDF and pass: the library
// tells what they are. A header that runs past bytes shorter than the file is refused as well: the
// caller reads more of the file and asks again.
ClassicNetcdfCheck CheckClassicNetcdf(std::string_view bytes);
ClassicNetcdfCheck CheckClassicNetcdf(std::string_view bytes, std::uint64_t fileSize);
