#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

// Bytes written out by hand as hex pairs separated by blanks: "FF FF 01 00".
inline Bytes Hex(std::string_view pairs)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    Bytes bytes;
    for (size_t i = 0; i < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= pairs.size())
            throw std::invalid_argument("odd hex digits");
        bytes.push_back(static_cast<uint8_t>(digit(pairs[i]) * 16 + digit(pairs[i + 1])));
        i += 2;
    }
    return bytes;
}

// The ASCII bytes of a text, without terminator.
inline Bytes Ascii(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// The pieces one after the other.
template <class... Pieces>
Bytes Cat(const Pieces&... pieces)
{
    Bytes bytes;
    (bytes.insert(bytes.end(), pieces.begin(), pieces.end()), ...);
    return bytes;
}

// A run of the same byte.
inline Bytes Repeat(uint8_t byte, size_t count)
{
    return Bytes(count, byte);
}

}  // namespace test
