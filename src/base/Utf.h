#pragma once

#include <string>
#include <string_view>

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// The same, appended to `out`, whose storage a caller decoding line after line reuses.
void AppendUtf8ToUtf16(std::string_view text, std::u16string& out);
