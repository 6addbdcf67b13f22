// Reading a whole file with its size checked before anything is allocated.
#include "host/import/FileContent.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

namespace {

FileContent Refused(std::string description) {
    FileContent read;
    read.description = std::move(description);
    return read;
}

}  // namespace

FileContent ReadFileContent(const std::string& path, std::uintmax_t most, std::uintmax_t prefix) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return Refused(path + ": " + error.message());
    if (!std::filesystem::is_regular_file(status)) return Refused(path + " is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return Refused(path + ": " + error.message());
    if (size > most)
        return Refused(path + " holds " + std::to_string(size) + " bytes, more than " + std::to_string(most));
    FileContent read;
    read.fileSize = size;
    try {
        read.size = std::min(size, prefix);
        read.data.reset(new char[read.size]);
    } catch (const std::bad_alloc&) {
        return Refused(path + " does not fit in memory");
    }
    std::ifstream in(path, std::ios::binary);
    // A file that shrank since its size was asked is told, not read with zeros at its end.
    if (!in.read(read.data.get(), static_cast<std::streamsize>(read.size))) return Refused(path + " cannot be read");
    read.ok = true;
    return read;
}
