#include "platform/PasswordScrambler.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The key term lies in 33..117 (40..117 for the key bytes 0..233 a password file draws),
// the name term in 3..33 for the seven positions of the field. A safe byte (1..127) plus
// the key term less the name term therefore stays within 1..241: never 0, never wrapped.
constexpr int kKeyAddend = 40;
constexpr int kKeyBound = 233;
constexpr int kCountMultiplier = 3;
constexpr unsigned kNamePrime = 13;
constexpr unsigned kLevelWeight = 7;
constexpr unsigned kIndexWeight = 11;

constexpr char kEmptyPasswordMarker[] = "\x01\x02\x03\x04\x05\x06";

uint8_t KeyTerm(std::span<const uint8_t, kPasswordKeyLength> key, size_t position)
{
    return static_cast<uint8_t>(kKeyAddend + (kKeyBound - int(key[position % kPasswordKeyLength])) / 3);
}

// The bytes of the name taken as signed 8-bit values, summed in 16 bits. int8_t makes
// the sign explicit whatever the signedness of char.
uint16_t NameSum(std::span<const uint8_t> name)
{
    uint16_t sum = 0;
    const size_t length = std::min(name.size(), kPasswordNameField);
    for (size_t i = 0; i < length && name[i] != 0; ++i)
        sum = static_cast<uint16_t>(sum + static_cast<int8_t>(name[i]));
    return sum;
}

struct NameTerms {
    unsigned remainder;

    uint8_t At(size_t remaining) const { return static_cast<uint8_t>(kCountMultiplier * remaining + remainder); }
};

NameTerms MakeNameTerms(std::span<const uint8_t> name, int level, int userIndex)
{
    const unsigned combination = unsigned(NameSum(name)) + kLevelWeight * uint16_t(level) +
                                 kIndexWeight * uint16_t(userIndex);
    return {combination % kNamePrime};
}

}  // namespace

bool IsEnterablePasswordCharacter(char character)
{
    const unsigned char c = static_cast<unsigned char>(character);
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

bool IsEnterablePassword(std::string_view password)
{
    return password.size() <= kPasswordMaxLength &&
           std::all_of(password.begin(), password.end(), IsEnterablePasswordCharacter);
}

bool IsScrambleSafeByte(uint8_t byte)
{
    return byte >= 0x01 && byte <= 0x7F;
}

std::string_view EmptyPasswordMarker()
{
    return {kEmptyPasswordMarker, sizeof(kEmptyPasswordMarker) - 1};
}

int EncodeUserPassword(std::span<const uint8_t, kPasswordKeyLength> key, std::span<uint8_t> buffer,
                       std::span<const uint8_t> name, int level, int userIndex)
{
    const NameTerms terms = MakeNameTerms(name, level, userIndex);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(buffer[i] + KeyTerm(key, i) - terms.At(buffer.size() - i));
    return 1;
}

int DecodeUserPassword(std::span<const uint8_t, kPasswordKeyLength> key, std::span<uint8_t> buffer,
                       std::span<const uint8_t> name, int level, int userIndex)
{
    const NameTerms terms = MakeNameTerms(name, level, userIndex);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(buffer[i] + terms.At(buffer.size() - i) - KeyTerm(key, i));
    return 1;
}

unsigned ZeroScrambledKeyPositions(std::span<const uint8_t, kPasswordKeyLength> key,
                                   std::span<const uint8_t> password, std::span<const uint8_t> name, int level,
                                   int userIndex)
{
    std::vector<uint8_t> scrambled(password.begin(), password.end());
    EncodeUserPassword(key, scrambled, name, level, userIndex);
    unsigned positions = 0;
    for (size_t i = 0; i < scrambled.size(); ++i)
        if (scrambled[i] == 0)
            positions |= 1u << (i % kPasswordKeyLength);
    return positions;
}

}  // namespace platform
