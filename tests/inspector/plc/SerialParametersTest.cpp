/*
 * Checks the two conversions around the parameter string of a serial line: numeric line codes into
 * text such as "9600,n,8,1", and such text into a line record. Tables of cases drive most tests,
 * with one table for strings the parser must refuse without touching the record. The last test
 * joins both directions, so a change to one that the other doesn't follow shows up there.
 */
#include <string>

#include <gtest/gtest.h>

#include "inspector/plc/SerialPort.h"
#include "support/CaseNames.h"

namespace {

using platform::SerialParity;
using Control = SerialLineControl;

struct FormatCase {
    int baud, parity, dataBits, stopBits, handshake;
    const char* text;
};

// GoogleTest finds this by argument type and prints the string of a failing case instead of its
// raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.text;
}

// The second row reads: baud code 7 gives 115200, parity 0x18 gives e, data bits 2 gives 7, stop
// bits 4 gives 2 and handshake 4 adds p. Baud codes outside 0 to 7, here 8 and -1, give 115200 as
// well. Handshake codes 2 and 3 add nothing to the string.
const FormatCase kFormatCases[] = {
    {6, 0, 3, 0, 0, "57600,n,8,1"},    {7, 0x18, 2, 4, 4, "115200,e,7,2,p"}, {0, 8, 0, 0, 1, "1200,o,5,1,x"},
    {1, 0, 3, 4, 3, "2400,n,8,2"},     {2, 0, 3, 0, 0, "4800,n,8,1"},        {3, 0, 3, 0, 0, "9600,n,8,1"},
    {4, 1, 1, 1, 2, "19200,e,8,2"},    {5, 0, 3, 0, 0, "38400,n,8,1"},       {8, 0, 3, 0, 0, "115200,n,8,1"},
    {-1, 0, 3, 0, 0, "115200,n,8,1"},
};

class FormatParametersTest : public ::testing::TestWithParam<FormatCase> {};

// One expectation can cover two fields of the record: xon stands for both directions, hardware for
// DSR and CTS flow, lines for DTR and RTS control.
struct ParseCase {
    const char* text;
    int baudRate;
    SerialParity parity;
    int dataBits;
    int stopBits;
    bool xon;
    bool hardware;
    Control lines;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.text;
}

// The parser is lenient after the speed. An unknown parity letter means none, a stop bits field
// other than 1 means two, and a capital X sets no handshake. The speed skips a leading space and
// ends at the first character that is no digit, so "57600x" gives 57600.
const ParseCase kParseCases[] = {
    {"9600,n,8,1", 9600, SerialParity::None, 8, 1, false, false, Control::Disable},
    {"19200,e,7,2,x", 19200, SerialParity::Even, 7, 2, true, false, Control::Enable},
    {"38400,o,8,1,p", 38400, SerialParity::Odd, 8, 1, false, true, Control::Handshake},
    {"9600,n,8,2", 9600, SerialParity::None, 8, 2, false, false, Control::Disable},
    {"9600,n,8,z", 9600, SerialParity::None, 8, 2, false, false, Control::Disable},
    {"9600,n,8,", 9600, SerialParity::None, 8, 2, false, false, Control::Disable},
    {"4800,N,5,1", 4800, SerialParity::None, 5, 1, false, false, Control::Disable},
    {"1200,q,6,1", 1200, SerialParity::None, 6, 1, false, false, Control::Disable},
    {" 2400,e,8,1", 2400, SerialParity::Even, 8, 1, false, false, Control::Disable},
    {"57600x,e,8,1", 57600, SerialParity::Even, 8, 1, false, false, Control::Disable},
    {"9600,n,8,1,X", 9600, SerialParity::None, 8, 1, false, false, Control::Disable},
};

class ParseParametersTest : public ::testing::TestWithParam<ParseCase> {};

// A string needs a speed that starts with digits, and all three commas: "9600,n,8" is refused,
// while "9600,n,8," is accepted above.
const char* const kRefused[] = {"", "9600", ",n,8,1", "abc,n,8,1", "-,n,8,1", "9600,n", "9600,n,8"};

class RefusedParametersTest : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(FormatParametersTest, WritesTheStringOfTheLineCodes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(CSerialPort::FormatParameters(c.baud, c.parity, c.dataBits, c.stopBits, c.handshake), c.text);
}

// Test names must be unique. Codes 8 and -1 give the same text, so the baud code has to be part of
// the name.
INSTANTIATE_TEST_SUITE_P(Codes, FormatParametersTest, ::testing::ValuesIn(kFormatCases), [](const auto& info) {
    return "BaudCode" + test::NamePart(info.param.baud) + "Gives" + test::NamePart(info.param.text);
});

TEST_P(ParseParametersTest, FillsSpeedFramingAndFlowControl)
{
    const ParseCase& c = GetParam();
    SerialLineRecord record;
    ASSERT_TRUE(CSerialPort::ParseParameters(c.text, record));
    EXPECT_EQ(record.line.baudRate, c.baudRate);
    EXPECT_EQ(record.line.parity, c.parity);
    EXPECT_EQ(record.line.dataBits, c.dataBits);
    EXPECT_EQ(record.line.stopBits, c.stopBits);
    EXPECT_EQ(record.inX, c.xon);
    EXPECT_EQ(record.outX, c.xon);
    EXPECT_EQ(record.outDsrFlow, c.hardware);
    EXPECT_EQ(record.outCtsFlow, c.hardware);
    EXPECT_EQ(record.dtrControl, c.lines);
    EXPECT_EQ(record.rtsControl, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Strings, ParseParametersTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return test::NamePart(info.param.text); });

TEST_P(RefusedParametersTest, IsRefusedAndChangesNothing)
{
    // Neither 1234 nor 6 occurs in a refused string, so a parser that stored the speed before it
    // found the error would be caught.
    SerialLineRecord record;
    record.line.baudRate = 1234;
    record.line.dataBits = 6;
    EXPECT_FALSE(CSerialPort::ParseParameters(GetParam(), record));
    EXPECT_EQ(record.line.baudRate, 1234);
    EXPECT_EQ(record.line.dataBits, 6);
}

INSTANTIATE_TEST_SUITE_P(Strings, RefusedParametersTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return test::NamePart(info.param); });

TEST(SerialParameters, ADataBitsCharacterThatIsNoDigitLeavesTheByteSize)
{
    SerialLineRecord record;
    // The preset 6 has to survive: the field is skipped and the rest of the string still counts.
    record.line.dataBits = 6;
    ASSERT_TRUE(CSerialPort::ParseParameters("9600,n,x,1", record));
    EXPECT_EQ(record.line.dataBits, 6);
}

TEST(SerialParameters, EveryFormattedStringReadsBackAsItsCodes)
{
    const int rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int baud = 0; baud < 8; ++baud) {
        for (const int stopBits : {0, 4}) {
            SerialLineRecord record;
            // Baud code 3 with stop bits code 4, for example, becomes "9600,o,7,2,x" and must come
            // back as 9600, odd, 7, 2 with XON/XOFF.
            ASSERT_TRUE(CSerialPort::ParseParameters(CSerialPort::FormatParameters(baud, 8, 2, stopBits, 1), record));
            EXPECT_EQ(record.line.baudRate, rates[baud]);
            EXPECT_EQ(record.line.parity, SerialParity::Odd);
            EXPECT_EQ(record.line.dataBits, 7);
            EXPECT_EQ(record.line.stopBits, stopBits == 0 ? 1 : 2);
            EXPECT_TRUE(record.inX);
        }
    }
}
