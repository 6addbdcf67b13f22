// How far a number typed into an edit one key at a time has come: still being typed, a number to use,
// or text that is no number at all.
#pragma once

#include <string_view>

enum class TypedNumberKind {
    StillTyping,  // empty, or a start that the next keys may still turn into another number
    Number,  // a number to compute with
    NotANumber,  // does not begin with a number
};

struct TypedNumber {
    TypedNumberKind kind = TypedNumberKind::StillTyping;
    double value = 0.0;  // the leading number; 0 when there is none
};

// Reads text as the user has typed it so far. "," is a decimal mark like "." (the Russian way of writing
// "0,719"), and a blank between two digits groups them ("66 667"). Still typing: a beginning of a number
// that is no number yet or ends in ".", "e", "E", "+" or "-" ("", "-", ",", "1.", "1e-"), and any number
// that is 0 ("0", ".0", "0,000"), since the next digit may make it 0.0001 and computing with 0 on the way
// would spoil the entry. Anything else than one number, blanks around it aside, is no number ("2x",
// "1.2.3"), and so is one that is not finite ("1e999", "inf", "nan") or too small to be told from 0
// ("1e-999"). At most the first 400 characters
// are read.
TypedNumber ReadTypedNumber(std::string_view text);
