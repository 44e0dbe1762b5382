/*
 * Converts text between the Windows ANSI code page (CP_ACP) and UTF-16 wide strings. Each
 * direction calls the API twice: once to learn the converted size, then again to convert into a
 * string of exactly that size.
 */
#ifdef _WIN32

#include "document/CodePage.h"

#include <windows.h>

std::wstring CodePageToWide(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    // With no output buffer, this call only returns how many wide characters the bytes convert to.
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), size);
    return wide;
}

std::string WideToCodePage(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

#endif
