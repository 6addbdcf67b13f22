// Memory that runs out on request: the test program's global operator new refuses one chosen request
// with std::bad_alloc, as an exhausted process does, so that a test sees how the module bears it.
#pragma once

namespace RefusedAllocation {

// The next request made through operator new fails; the ones after it are served again.
void RefuseNext();
// The next request made by code of the loaded shared object whose file name is fileName
// ("quorvel.so") fails; requests of the program and of other libraries are served meanwhile.
void RefuseNextFrom(const char* fileName);
// Whether the refusal asked for is still waiting for its request.
bool Pending();

}  // namespace RefusedAllocation
