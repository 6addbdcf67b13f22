// Numbers typed one key at a time: which texts wait for more keys, which are used, which are refused.
#include "workbench/TypedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A typed text with the kind and value expected from reading it.
struct TypedCase {
    const char* text;
    TypedNumberKind kind;
    double value;
};

// A text whose value so far is zero waits for more keys: "0.000" waits, while "0.0001" is a
// number. An unfinished exponent or a trailing point waits with the value read so far, as "1e"
// gives 1 and "9." gives 9. Overflow, underflow to zero from a nonzero mantissa ("1e-999"), inf,
// nan and hex are refused. Blanks before or after the digits are allowed.
TEST(TypedNumber, TextsAsTheyAreTyped) {
    using K = TypedNumberKind;
    const TypedCase cases[] = {
        {"", K::StillTyping, 0.0},
        {"-", K::StillTyping, 0.0},
        {".", K::StillTyping, 0.0},
        {"0", K::StillTyping, 0.0},
        {"0.", K::StillTyping, 0.0},
        {".0", K::StillTyping, 0.0},
        {"0.000", K::StillTyping, 0.0},
        {"0.0001", K::Number, 1e-4},
        {"0.000141", K::Number, 0.000141},
        {"1e", K::StillTyping, 1.0},
        {"1e-", K::StillTyping, 1.0},
        {"9.44e-5", K::Number, 9.44e-5},
        {"9.", K::StillTyping, 9.0},
        {"0.7", K::Number, 0.7},
        {"140", K::Number, 140.0},
        {" 2", K::Number, 2.0},
        {"2x", K::NotANumber, 0.0},
        {"abc", K::NotANumber, 0.0},
        {"x.", K::NotANumber, 0.0},
        {"--1", K::NotANumber, 0.0},
        {"-0.5", K::Number, -0.5},
        {"1e999", K::NotANumber, 0.0},
        {"-1e999", K::NotANumber, 0.0},
        {"inf", K::NotANumber, 0.0},
        {"nan", K::NotANumber, 0.0},
        {"1e-999", K::NotANumber, 0.0},
        {"0x10", K::NotANumber, 0.0},
        {"1.2.3", K::NotANumber, 0.0},
        {"2 ", K::Number, 2.0},
        {"0e-999", K::StillTyping, 0.0},
        {"5,2e-05000141", K::NotANumber, 0.0},
    };
    // Both kind and value are checked for each text, and a failure shows the text in quotes.
    for (const TypedCase& c : cases) {
        const TypedNumber typed = ReadTypedNumber(c.text);
        EXPECT_EQ(typed.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(typed.value, c.value) << '"' << c.text << '"';
    }
}

// The Russian decimal comma reads as the point does, and blanks may group a number's digits.
TEST(TypedNumber, DecimalCommaAndDigitGroups) {
    using K = TypedNumberKind;
    // A comma can start a number (",5" is 0.5). A blank may only sit between digits, so "1, 5", "1
    // ,5" and "- 5" are refused. A second comma is refused, as a second point is.
    const TypedCase cases[] = {
        {"0,", K::StillTyping, 0.0},     {"0,000", K::StillTyping, 0.0}, {"0,000141", K::Number, 0.000141},
        {"0,719", K::Number, 0.719},     {",5", K::Number, 0.5},         {"9,44e-5", K::Number, 9.44e-5},
        {"9,44e", K::StillTyping, 9.44}, {"66 667", K::Number, 66667.0}, {"1 030 000", K::Number, 1030000.0},
        {"1,2,3", K::NotANumber, 0.0},   {"1, 5", K::NotANumber, 0.0},   {"1 ,5", K::NotANumber, 0.0},
        {"- 5", K::NotANumber, 0.0},     {"0,7x", K::NotANumber, 0.0},
    };
    for (const TypedCase& c : cases) {
        const TypedNumber typed = ReadTypedNumber(c.text);
        EXPECT_EQ(typed.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(typed.value, c.value) << '"' << c.text << '"';
    }
}

TEST(TypedNumber, OnlyTheFirst400CharactersAreRead) {
    // "0." followed by 398 zeros is exactly 400 characters, so the 5 after it is never read. The
    // text still reads as zero and waits. A 100,000-character text is still a number, from its
    // first 400 characters.
    const std::string zeros = "0." + std::string(398, '0');
    EXPECT_EQ(ReadTypedNumber(zeros + "5").kind, TypedNumberKind::StillTyping);
    EXPECT_EQ(ReadTypedNumber("7." + std::string(100000, '7')).kind, TypedNumberKind::Number);
}

}  // namespace
