// The test program's global operator new and delete, on malloc, refusing the one request a test asks
// to be refused.
#include "RefusedAllocation.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<bool> refusing{false};
const char* refusedObject = nullptr;  // file name of the object whose request is refused; null: any

// Whether code at address lies in the object named refusedObject (any object when none is named).
bool FromRefusedObject(void* address) {
    if (refusedObject == nullptr) return true;
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    return std::strcmp(slash ? slash + 1 : info.dli_fname, refusedObject) == 0;
}

}  // namespace

void RefusedAllocation::RefuseNext() {
    refusedObject = nullptr;
    refusing = true;
}

void RefusedAllocation::RefuseNextFrom(const char* fileName) {
    refusedObject = fileName;
    refusing = true;
}

bool RefusedAllocation::Pending() { return refusing; }

void* operator new(std::size_t size) {
    if (refusing && FromRefusedObject(__builtin_return_address(0)) && refusing.exchange(false)) throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
