// Reads in pieces and stops at the first byte beyond the bound: a file's size told beforehand may
// change, and a pipe or device tells none.
#include "data/BoundedFile.h"

#include <cerrno>
#include <fstream>

bool ReadBoundedFile(const std::string& path, int64_t largest, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.clear();
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(file.gcount()));
        if (static_cast<int64_t>(bytes.size()) > largest) {
            errno = 0;
            return false;
        }
    }
    return !file.bad();
}
