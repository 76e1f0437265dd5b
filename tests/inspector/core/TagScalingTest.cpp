/*
 * Checks the conversion between binary numbers and BCD, where each hexadecimal digit holds one
 * decimal digit. Both directions run from tables of the same case type, and input that cannot be
 * converted is expected to give 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "inspector/core/TagScaling.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

// The encoding test reads a case from binary to bcd, the decoding test from bcd to binary.
struct BcdCase {
    const char* name;
    uint32_t bcd;
    int64_t binary;
};

class EncodeBcdTest : public testing::TestWithParam<BcdCase> {};

// A value whose decimal digits do not fit eight hexadecimal ones gives 0, never a number
// with its leading digits cut off.
TEST_P(EncodeBcdTest, WritesTheDecimalDigitsAsHexadecimalOnes)
{
    EXPECT_EQ(EncodeBcd(GetParam().binary), GetParam().bcd);
}

// Eight nines are the largest number that fits 32 bits. A negative number has no BCD form here and
// gives 0.
INSTANTIATE_TEST_SUITE_P(Values, EncodeBcdTest,
                         testing::Values(BcdCase{"Plain", 0x1234, 1234}, BcdCase{"Zero", 0, 0},
                                         BcdCase{"Negative", 0, -12}, BcdCase{"NineDigits", 0, 123456789},
                                         BcdCase{"EightDigits", 0x99999999, 99999999}),
                         test::CaseName);

class DecodeBcdTest : public testing::TestWithParam<BcdCase> {};

TEST_P(DecodeBcdTest, ReadsTheHexadecimalDigitsAsADecimalNumber)
{
    EXPECT_EQ(DecodeBcd(GetParam().bcd), GetParam().binary);
}

// One digit above 9 spoils the whole number: 0x12A4 gives 0, not 12 or 1204.
INSTANTIATE_TEST_SUITE_P(Values, DecodeBcdTest,
                         testing::Values(BcdCase{"Plain", 0x1234, 1234}, BcdCase{"Zero", 0, 0},
                                         BcdCase{"NibbleAboveNine", 0x12A4, 0},
                                         BcdCase{"EightDigits", 0x99999999, 99999999}),
                         test::CaseName);

}  // namespace
