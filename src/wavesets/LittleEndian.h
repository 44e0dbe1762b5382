/*
 * Reads, writes and appends 16- and 32-bit integers one byte at a time, lowest byte first, so the
 * result does not depend on the host's byte order. AsSigned gives a read 32-bit value its
 * two's-complement meaning.
 */
#pragma once

#include <cstdint>
#include <string>

// Integers in waveset files are little-endian, whatever the machine.

inline std::uint32_t LoadU32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8U |
           std::uint32_t{bytes[2]} << 16U | std::uint32_t{bytes[3]} << 24U;
}

inline std::uint16_t LoadU16(const unsigned char* bytes) {
    // The bytes are promoted to int before the shift, so bytes[1] << 8 keeps its bits until the
    // cast.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8U);
}

inline void StoreU32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

inline void StoreU16(unsigned char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8U);
}

// The same, appended to bytes being built.
inline void AppendU16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFFU);
    bytes += static_cast<char>((value >> 8U) & 0xFFU);
}

inline void AppendU32(std::string& bytes, std::uint32_t value) {
    // Low half first, then high half: the same four bytes StoreU32 writes.
    AppendU16(bytes, value & 0xFFFFU);
    AppendU16(bytes, value >> 16U);
}

// Two's complement, without relying on a narrowing conversion.
inline std::int32_t AsSigned(std::uint32_t value) {
    // For 0xFFFFFFFE, ~value is 1, so the result is -1 - 1 = -2.
    return value <= INT32_MAX ? static_cast<std::int32_t>(value)
                              : -static_cast<std::int32_t>(~value) - 1;
}
