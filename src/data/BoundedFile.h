// A small file read whole, no more than a stated number of bytes, so that a file of any size given by
// name never makes the reader allocate without bound.
#pragma once

#include <cstdint>
#include <string>

// The bytes of the file at path into bytes, when it holds at most largest of them. False with errno set
// when it cannot be read, with errno 0 when it is larger.
bool ReadBoundedFile(const std::string& path, int64_t largest, std::string& bytes);
