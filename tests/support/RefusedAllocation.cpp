// The test program's global operator new and delete, on the ones behind them, refusing the one request a
// test asks to be refused.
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

// The operators the program would have without these: the C++ library's, or a sanitizer's that tracks
// which allocator each block came from. Libraries that do not see this program's operators (a program
// that exports none) allocate through them, and a block may be freed on either side, so both sides must
// end in the same allocator.
namespace {

template <typename Function>
Function Next(const char* symbol) {
    void* found = dlsym(RTLD_NEXT, symbol);
    if (found == nullptr) std::abort();  // no C++ library behind the program: nothing could work
    return reinterpret_cast<Function>(found);
}

}  // namespace

void* operator new(std::size_t size) {
    if (refusing && FromRefusedObject(__builtin_return_address(0)) && refusing.exchange(false)) throw std::bad_alloc();
    static const auto next = Next<void* (*)(std::size_t)>("_Znwm");
    return next(size);
}

void operator delete(void* memory) noexcept {
    static const auto next = Next<void (*)(void*)>("_ZdlPv");
    next(memory);
}

void operator delete(void* memory, std::size_t size) noexcept {
    static const auto next = Next<void (*)(void*, std::size_t)>("_ZdlPvm");
    next(memory, size);
}
