#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

// The biggest ".sf2" file in `folder`, by the file a link names; empty when there is none.
inline std::filesystem::path BiggestBank(const std::filesystem::path& folder) {
    std::filesystem::path biggest;
    std::uintmax_t biggestSize = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code sizeError;
        const std::uintmax_t size = entry.file_size(sizeError);
        if (!sizeError && entry.path().extension() == ".sf2" && size > biggestSize) {
            biggest = std::filesystem::canonical(entry.path(), sizeError);
            biggestSize = size;
        }
    }
    return biggest;
}
