// The fingerprint that tells an export imported before: the same bytes always give the same one, and
// a change of any byte, or of the length alone, gives another.
#include "host/import/RunFromExport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Fingerprint, TellsAnyChangedByteAndTheLength) {
    // 21 bytes: two whole words and a tail of five.
    const std::string bytes = "CDF\x01 sample PS-2000\x7f";
    const uint64_t original = Fingerprint(bytes);
    EXPECT_EQ(Fingerprint(std::string(bytes)), original);
    for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{15}, bytes.size() - 1}) {
        std::string changed = bytes;
        changed[at] ^= 0x01;
        EXPECT_NE(Fingerprint(changed), original) << "byte " << at;
    }
    // A zero byte appended pads the tail as the padding itself would: only the length tells them apart.
    EXPECT_NE(Fingerprint(bytes + '\0'), original);
    EXPECT_NE(Fingerprint(std::string(8, '\0')), Fingerprint(std::string(16, '\0')));
    EXPECT_NE(Fingerprint(""), Fingerprint(std::string(1, '\0')));
}

}  // namespace
