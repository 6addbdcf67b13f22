// A whole file read into memory, refused when it is no regular file or larger than its reader allows.
#pragma once

#include <cstddef>
#include <cstdint>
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
    std::string_view View() const { return {data.get(), size}; }
};

// The bytes of the regular file at path, when it holds at most most bytes. A pipe or device is
// refused unopened: a pipe nobody writes to would block its reader.
FileContent ReadFileContent(const std::string& path, std::uintmax_t most);
