// UTF-8 to and from the host's UTF-16, by hand: each malformed sequence becomes U+FFFD.
#include "base/Utf16.h"

#include <cstdint>
#include <optional>

namespace {

// Written in place of every malformed UTF-8 sequence and every unpaired surrogate.
constexpr char32_t kReplacement = 0xFFFD;

// Picks one to four bytes by the value's range; e.g. U+00E9 is below 0x800, so it gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// Needs pos < text.size(). Moves pos past one sequence; a bad continuation byte leaves pos just
// after the lead byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else
        return std::nullopt;
    // A sequence cut short by the end of the text fails with pos just after its lead, so the bytes
    // after it are read again as leads.
    if (pos + length > text.size()) return std::nullopt;
    for (int i = 0; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += length;
    // Rejects overlong forms (C0 80 gives 0, below the minimum 0x80), values past U+10FFFF and
    // encoded surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    AppendUtf16(out, utf8);
    return out;
}

void AppendUtf16(std::u16string& out, std::string_view utf8) {
    // No sequence gives more UTF-16 units than it has bytes, so the text is written in place and cut.
    size_t length = out.size();
    out.resize(length + utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {  // most of every text the host sees: keys, paths, numbers
            out[length++] = byte;
            ++pos;
            continue;
        }
        // Each failed sequence gives one U+FFFD, and DecodeUtf8 has moved pos by at least one
        // byte, so the loop always ends.
        const char32_t cp = DecodeUtf8(utf8, pos).value_or(kReplacement);
        if (cp < 0x10000) {
            out[length++] = static_cast<char16_t>(cp);
        } else {
            // Splits the value into a surrogate pair; e.g. U+1F600 minus 0x10000 is 0xF600, giving
            // 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00. Four bytes give only two units.
            out[length++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[length++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    // Drops the unused tail of the space reserved above.
    out.resize(length);
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // Only a high surrogate followed directly by a low one forms a pair; the loop then skips
        // the low one.
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Null gives an empty string; otherwise the text ends at its first zero unit.
std::string FromUtf16(const char16_t* text) { return text ? FromUtf16(std::u16string_view(text)) : std::string(); }
