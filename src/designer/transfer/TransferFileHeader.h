#pragma once

#include <array>
#include <cstdint>

// The header that goes before every file on the line; cleared, every field is 0.
struct TransferFileHeader {
    // 8.3 name in lower case, zero-terminated and zero-padded.
    std::array<char, 13> name{};
    // 0: the data that follows is the plain file content.
    std::uint8_t mode = 0;
    std::uint32_t dataLength = 0;
    std::uint32_t fileSize = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint16_t year = 0;
    std::uint8_t minute = 0;
    std::uint8_t hour = 0;
    // The checksum received after the data of a fetched file.
    std::uint16_t checksum = 0;
};
