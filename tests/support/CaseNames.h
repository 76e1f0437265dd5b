#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace test {

// A text made into a part of a parameterised test's name, which takes letters, digits and
// "_" only: letters and digits stay, the usual signs are spelled out, any other byte
// becomes its hex code; an empty text is "Empty".
inline std::string NamePart(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            name += c;
            continue;
        }
        switch (c) {
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        case '.': name += "Point"; break;
        case ',': name += "Comma"; break;
        case ' ': name += "Space"; break;
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "x%02X", byte);
            name += hex;
        }
        }
    }
    return name;
}

// A number as a name part: "Minus" before a negative one.
inline std::string NamePart(long long number)
{
    if (number >= 0)
        return std::to_string(number);
    return "Minus" + std::to_string(0ULL - static_cast<unsigned long long>(number));
}

// A table case's own name as the name of its parameterised test. An object rather than a
// function template so that it can be handed to INSTANTIATE_TEST_SUITE_P without naming the
// case type.
struct CaseNamer {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};
inline constexpr CaseNamer CaseName{};

// Prints a table case by its own name, so that a test's parameter is listed by name and
// not as the raw bytes of the case. The file of the cases takes it into the cases'
// namespace with "using test::PrintTo;", where the test framework finds it.
template <typename Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace test
