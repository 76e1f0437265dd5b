/*
 * Checks that a status text is the device name with a word for the code put behind it, and that a
 * status object gives back the code, text and flag it was last set to.
 */
#include <string>

#include <gtest/gtest.h>

#include "inspector/plc/DeviceStatus.h"
#include "inspector/plc/DriverManager.h"
#include "support/CaseNames.h"

namespace {

struct WordCase {
    int code;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the code when a case fails,
// instead of the bytes of the struct.
void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << "code " << c.code;
}

class StatusTextTest : public ::testing::TestWithParam<WordCase> {};

const WordCase kWordCases[] = {
    {kStatusReady, "KELTRA 7xx 1.00 (COM) Ready"},
    {kStatusConnection, "KELTRA 7xx 1.00 (COM) Connection"},
    {kStatusHardware, "KELTRA 7xx 1.00 (COM) Hardware"},
    {kStatusTimeout, "KELTRA 7xx 1.00 (COM) Timeout"},
    {kStatusProtocol, "KELTRA 7xx 1.00 (COM) Protocol"},
    {kStatusChecksum, "KELTRA 7xx 1.00 (COM) Checksum"},
    {kStatusFailed, "KELTRA 7xx 1.00 (COM) Failed"},
};

}  // namespace

TEST_P(StatusTextTest, IsTheDeviceNameFollowedDirectlyByTheWord)
{
    // The blank before each word in the expected texts belongs to the slot name; StatusText adds
    // none itself.
    EXPECT_EQ(CDeviceStatus::StatusText(kProtocolSlotNames[kSlotKeltra], GetParam().code), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, StatusTextTest, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return "Code" + test::NamePart(info.param.code); });

TEST(DeviceStatus, SetStoresCodeTextAndFlagAndGivesTheCode)
{
    CDeviceStatus status;
    EXPECT_EQ(status.Set(kStatusTimeout, "t", 1), kStatusTimeout);
    EXPECT_EQ(status.GetCode(), kStatusTimeout);
    EXPECT_EQ(status.GetText(), "t");
    EXPECT_EQ(status.GetFlag(), 1);
    EXPECT_FALSE(status.Differs(kStatusTimeout));
    EXPECT_TRUE(status.Differs(kStatusReady));
}

TEST(DeviceStatus, ACodeWithoutAWordHasNoText)
{
    EXPECT_EQ(CDeviceStatus::StatusWord(kStatusPrinterDefinition), "");
}
