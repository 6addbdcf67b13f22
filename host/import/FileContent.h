// A whole file read into memory, refused when it is no regular file or larger than its reader allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

struct FileContent {
    bool ok = false;
    std::string description;  // why nothing was read, naming the path; "" when ok
    // The file's size bytes. Not zero-filled before the read: for a large export that fill costs about
    // as much as the read itself.
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::uintmax_t fileSize = 0;  // the whole file's bytes, of which size were read
    std::string_view View() const { return {data.get(), size}; }
};

// The bytes of the regular file at path, when it holds at most most bytes: all of them, or its first
// at most prefix bytes. A pipe or device is refused unopened: a pipe nobody writes to would block its
// reader.
FileContent ReadFileContent(const std::string& path, std::uintmax_t most,
                            std::uintmax_t prefix = std::numeric_limits<std::uintmax_t>::max());
