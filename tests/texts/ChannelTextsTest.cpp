/*
 * Checks the channel entry text: the number alone when the name is empty, and otherwise the
 * number, a spaced dash and the name, with a Cyrillic name kept unchanged.
 */
#include "texts/ChannelTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelTexts, NumberAsTheHostGivesItAndTheDetectorWhereNamed) {
    const struct {
        int32_t number;
        const char* name;
        const char* expected;
    } cases[] = {
        {2, "", "2"}, {0, "", "0"}, {255, "", "255"}, {2, "RI", "2 — RI"}, {1, "УФ 254 нм", "1 — УФ 254 нм"},
    };
    for (const auto& [number, name, expected] : cases) {
        Channel channel;
        channel.number = number;
        channel.name = name;
        EXPECT_EQ(ChannelEntryText(channel), expected) << number << " " << name;
    }
}

}  // namespace
