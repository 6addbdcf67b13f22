// A whole file read into memory, refused when it is no regular file or larger than its reader allows.
#pragma once

#include <cstdint>
#include <string>

struct FileBytes {
    bool ok = false;
    std::string description;  // why nothing was read, naming the path; "" when ok
    std::string bytes;
};

// The bytes of the regular file at path, when it holds at most most bytes. A pipe or device is
// refused unopened: a pipe nobody writes to would block its reader.
FileBytes ReadFileBytes(const std::string& path, std::uintmax_t most);
