/*
 * Converts text between UTF-16 and UTF-8 by decoding each input into code points and encoding them
 * again through the two anonymous append helpers. Ill-formed input never fails a conversion: a
 * lone surrogate, or a malformed, truncated, overlong or out-of-range UTF-8 sequence, becomes
 * U+FFFD. Utf8ToUtf16 is AppendUtf8ToUtf16 applied to an empty string.
 */
#include "base/Utf.h"

#include <algorithm>

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Picks 1 to 4 bytes by the code point's range, e.g. U+20AC gives E2 82 AC. Callers pass at most
// U+10FFFF and no surrogate.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Above the BMP, the value less 0x10000 is split into 10-bit halves, e.g. U+1F600 gives D83D DE00.
void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Each UTF-16 unit yields at least one byte, so this is a lower bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Reverses AppendUtf16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The
            // low unit is consumed too.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    AppendUtf8ToUtf16(text, out);
    return out;
}

void AppendUtf8ToUtf16(std::string_view text, std::u16string& out) {
    // One unit at most per byte; growing by doubling keeps many small appends linear.
    if (out.capacity() - out.size() < text.size()) {
        out.reserve(std::max(out.size() + text.size(), 2 * out.capacity()));
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) and F8 to FF give length 0, which is invalid.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1F)
                     : length == 3 ? (lead & 0x0F)
                                   : (lead & 0x07);
        // A sequence cut off by the end of the text is invalid, so nothing is read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds its low 6 bits.
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are malformed too.
        constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Smallest is indexed by length, so C0 80 (value 0, below 0x80) and ED A0 80 (U+D800) are
        // both refused.
        if (valid && (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            valid = false;
        }
        if (valid) {
            AppendUtf16(out, c);
            i += length;
        } else {
            out += static_cast<char16_t>(Replacement);
            // Only the lead byte is skipped, so a broken sequence costs one U+FFFD per byte: a
            // trailing E2 82 yields two.
            ++i;
        }
    }
}
