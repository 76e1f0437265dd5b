#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcAddress.h"

namespace {

struct FieldRange {
    int minimum;
    int maximum;
};

std::unique_ptr<COneSyntax> MakeSyntax(const std::string& format, int unit, std::vector<FieldRange> fields,
                                       int stepField, int step, int blockField, int bitsPerStep)
{
    auto syntax = std::make_unique<COneSyntax>();
    syntax->m_format = format;
    syntax->m_unit = unit;
    for (size_t i = 0; i < fields.size(); ++i) {
        syntax->m_minimum[i] = fields[i].minimum;
        syntax->m_maximum[i] = fields[i].maximum;
    }
    syntax->m_stepField = stepField;
    syntax->m_step = step;
    syntax->m_blockField = blockField;
    syntax->m_bitsPerStep = bitsPerStep;
    return syntax;
}

// Syntaxes of every unit: bit (the example of the address rules), byte, two word syntaxes
// of which the first is narrower, a double word with three fields, a word syntax with a
// literal percent sign.
COnePlc MakePlc()
{
    COnePlc plc;
    plc.m_syntaxes.push_back(MakeSyntax("M%d.%d", AddressUnit::Bit, {{0, 255}, {0, 7}}, 1, 1, 0, 8));
    plc.m_syntaxes.push_back(MakeSyntax("MB%d", AddressUnit::Byte, {{0, 255}}, 0, 1, 0, 8));
    plc.m_syntaxes.push_back(MakeSyntax("MW%d", AddressUnit::Word, {{0, 100}}, 0, 2, 0, 8));
    plc.m_syntaxes.push_back(MakeSyntax("MW%d", AddressUnit::Word, {{0, 254}}, 0, 2, 0, 8));
    plc.m_syntaxes.push_back(
        MakeSyntax("DB%d.D%d.%d", AddressUnit::DoubleWord, {{1, 99}, {0, 1000}, {0, 3}}, 2, 1, 1, 16));
    plc.m_syntaxes.push_back(MakeSyntax("Q%d%%", AddressUnit::Word, {{0, 50}}, 0, 1, 0, 16));
    // Blocks up to 128 bytes.
    plc.m_blockLengthMask = ~uint64_t{0};
    return plc;
}

// Block types: 3 bits, 5 bytes, 8 words, 9 double words, 14 the control block.
constexpr int kBits = 3;
constexpr int kBytes = 5;
constexpr int kWords = 8;
constexpr int kDwords = 9;
constexpr int kControl = 14;

struct Case {
    const char* text;
    int blockType;
    int blockLength;
    bool withLink;
    int result;
    int code;
    const char* canonical;  // the text after a successful parse
    int failedMinimum;      // -9: not reported
    int failedMaximum;
    int failedStep;
};

constexpr int kNone = -9;

const Case kCases[] = {
    // The example of the address rules: bit syntax M%d.%d without a connection.
    {"M12.3", kBits, 0, false, 1, 0, "M12.3", kNone, kNone, kNone},
    {"M12.8", kBits, 0, false, 0, 5, "", 0, 7, 1},
    {"M012.3", kBits, 0, false, 1, 0, "M12.3", kNone, kNone, kNone},
    {"m12.3", kBits, 0, false, 0, 2, "", kNone, kNone, kNone},
    {"M12.3x", kBits, 0, false, 0, 3, "", kNone, kNone, kNone},
    // 1: empty; 3: too few fields, blanks and signs as a number field reads them.
    {"", kBits, 0, false, 0, 1, "", kNone, kNone, kNone},
    {"M12", kBits, 0, false, 0, 3, "", kNone, kNone, kNone},
    {"M12.", kBits, 0, false, 0, 3, "", kNone, kNone, kNone},
    {"M.3", kBits, 0, false, 0, 3, "", kNone, kNone, kNone},
    {"M 12. 3", kBits, 0, false, 1, 0, "M12.3", kNone, kNone, kNone},
    {"M+12.3", kBits, 0, false, 1, 0, "M12.3", kNone, kNone, kNone},
    // 5: a field below its minimum, -1 (never a value), beyond 32 bits.
    {"M-2.3", kBits, 0, false, 0, 5, "", 0, 255, 1},
    {"M-1.3", kBits, 0, false, 0, 5, "", 0, 255, 1},
    {"M256.0", kBits, 0, false, 0, 5, "", 0, 255, 1},
    {"M99999999999.0", kBits, 0, false, 0, 5, "", 0, 255, 1},
    // Bits with a connection of 128 bytes: 1024 bits allowed; from M250 on 6 bytes remain.
    {"M250.0", kBits, 48, true, 1, 0, "M250.0", kNone, kNone, kNone},
    {"M250.0", kBits, 49, true, 0, 6, "", 0, 255, 1},
    {"M0.0", kBits, 1025, true, 0, 7, "", kNone, kNone, kNone},
    // 7: without a connection nothing is allowed on the block field.
    {"M0.0", kBits, 1, false, 0, 7, "", kNone, kNone, kNone},
    // Bytes: the limit is the connection's length.
    {"MB0", kBytes, 128, true, 1, 0, "MB0", kNone, kNone, kNone},
    {"MB0", kBytes, 129, true, 0, 7, "", kNone, kNone, kNone},
    {"MB250", kBytes, 7, true, 0, 6, "", 0, 255, 1},
    // Syntaxes of other units are skipped, so only the byte syntax judges the first letter.
    {"XB0", kBytes, 0, false, 0, 2, "", kNone, kNone, kNone},
    // Words: the first syntax ends at 100, the second at 254; step 2.
    {"MW10", kWords, 0, false, 1, 0, "MW10", kNone, kNone, kNone},
    {"MW11", kWords, 0, false, 0, 4, "", 0, 254, 2},
    {"MW150", kWords, 0, false, 1, 5, "MW150", 0, 100, 2},
    {"MW256", kWords, 0, false, 0, 5, "", 0, 254, 2},
    // The highest code met stays with the success: the narrower syntax's range or fit.
    {"MW250", kWords, 2, true, 1, 5, "MW250", 0, 100, 2},
    {"MW250", kWords, 3, true, 0, 6, "", 0, 254, 2},
    {"MW0", kWords, 64, true, 1, 6, "MW0", 0, 100, 2},
    {"MW0", kWords, 65, true, 0, 7, "", 0, 100, 2},
    // The control block: too long for the connection is still accepted when it fits the
    // range, and the code goes back to 0.
    {"MW0", kControl, 100, true, 1, 0, "MW0", 0, 100, 2},
    {"MW150", kControl, 100, true, 0, 6, "", 0, 254, 2},
    {"MW10", kControl, 1, false, 1, 0, "MW10", kNone, kNone, kNone},
    {"MW250", kControl, 100, true, 0, 6, "", 0, 254, 2},
    // A literal percent sign.
    {"Q7%", kWords, 0, false, 1, 2, "Q7%", kNone, kNone, kNone},
    // Literal text after the last field is not demanded, as a field scan ends there; the
    // canonical form then writes it.
    {"Q7", kWords, 0, false, 1, 2, "Q7%", kNone, kNone, kNone},
    // Double words: three fields, the block field in the middle, the last one stepping.
    {"DB5.D0.3", kDwords, 16, true, 1, 0, "DB5.D0.3", kNone, kNone, kNone},
    {"DB05.D000.3", kDwords, 0, false, 1, 0, "DB5.D0.3", kNone, kNone, kNone},
    {"DB0.D0.3", kDwords, 0, false, 0, 5, "", 1, 99, 1},
    {"DB5.D999.0", kDwords, 1, true, 1, 0, "DB5.D999.0", kNone, kNone, kNone},
    {"DB5.D999.0", kDwords, 2, true, 0, 6, "", 0, 1000, 1},
    {"DB5.D0.0", kDwords, 33, true, 0, 7, "", kNone, kNone, kNone},
    // A word text in a double-word block is read against the double-word syntax only.
    {"MW10", kDwords, 0, false, 0, 2, "", kNone, kNone, kNone},
};

TEST(PlcAddress, CaseTable)
{
    const COnePlc plc = MakePlc();
    COneLink link;  // parameters not used: the mask's 128 bytes hold
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" type " + std::to_string(c.blockType) + " length " +
                     std::to_string(c.blockLength));
        std::string text = c.text;
        int code = -1;
        int minimum = kNone;
        int maximum = kNone;
        int step = kNone;
        const int result = plc.ParsePlcAddress(text, c.blockType, c.blockLength, &code, &minimum, &maximum, &step,
                                               nullptr, nullptr, nullptr, c.withLink ? &link : nullptr);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(text, c.result ? std::string(c.canonical) : std::string(c.text));
        EXPECT_EQ(minimum, c.failedMinimum);
        EXPECT_EQ(maximum, c.failedMaximum);
        EXPECT_EQ(step, c.failedStep);
    }
}

TEST(PlcAddress, NoSyntaxOfTheUnitGivesEight)
{
    COnePlc plc;
    plc.m_syntaxes.push_back(MakeSyntax("M%d", AddressUnit::Word, {{0, 9}}, 0, 1, 0, 16));
    std::string text = "M1";
    int code = -1;
    EXPECT_EQ(plc.ParsePlcAddress(text, kBits, 0, &code), 0);
    EXPECT_EQ(code, AddressCode::NoSyntax);
    EXPECT_EQ(plc.ParsePlcAddress(text, 20, 0, &code), 0);  // above 17: double words
    EXPECT_EQ(code, AddressCode::NoSyntax);
}

TEST(PlcAddress, PlcWithoutSyntaxesGivesEightForEveryTextTheEmptyOneToo)
{
    const COnePlc plc;
    for (const char* address : {"", "M1", "x"}) {
        std::string text = address;
        int code = -1;
        EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 0, &code), 0);
        EXPECT_EQ(code, AddressCode::NoSyntax) << address;
    }
}

TEST(PlcAddress, SyntaxWithoutFieldsNeverMatches)
{
    COnePlc plc;
    plc.m_syntaxes.push_back(MakeSyntax("ABC", AddressUnit::Word, {}, 0, 1, 0, 16));
    for (const char* address : {"ABC", "ABCD", "AB", "ABX", "XYZ"}) {
        std::string text = address;
        int code = -1;
        EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 0, &code), 0);
        EXPECT_LE(code, AddressCode::Shape) << address;
        EXPECT_GE(code, AddressCode::FirstCharacter) << address;
    }
}

TEST(PlcAddress, FormatWithMoreThanFiveFieldsNeverMatches)
{
    COnePlc plc;
    plc.m_syntaxes.push_back(MakeSyntax("A%d.%d.%d.%d.%d.%d", AddressUnit::Word, {}, 0, 1, 0, 16));
    std::string text = "A1.2.3.4.5.6";
    int code = -1;
    EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 0, &code), 0);
    EXPECT_EQ(code, AddressCode::Shape);
}

TEST(PlcAddress, StepZeroIsNoStepCondition)
{
    COnePlc plc;
    plc.m_syntaxes.push_back(MakeSyntax("W%d", AddressUnit::Word, {{0, 9}}, 0, 0, 0, 16));
    std::string text = "W7";
    int code = -1;
    EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 0, &code), 1);
    EXPECT_EQ(code, 0);
}

TEST(PlcAddress, OtherConversionsInAFormatAreNeverRead)
{
    COnePlc plc;
    plc.m_syntaxes.push_back(MakeSyntax("S%s", AddressUnit::Word, {{0, 9}}, 0, 1, 0, 16));
    plc.m_syntaxes.push_back(MakeSyntax("N%n%d", AddressUnit::Word, {{0, 9}}, 0, 1, 0, 16));
    for (const char* address : {"Sabc", "N5", "S%s"}) {
        std::string text = address;
        int code = -1;
        EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 0, &code), 0) << address;
        EXPECT_EQ(text, address);
    }
}

TEST(PlcAddress, OutsGiveTheMatchingSyntaxAndTheFields)
{
    const COnePlc plc = MakePlc();
    std::string text = "DB7.D20.2";
    int code = -1;
    int index = -1;
    std::string format;
    AddressFields fields{};
    EXPECT_EQ(plc.ParsePlcAddress(text, kDwords, 0, &code, nullptr, nullptr, nullptr, &index, &format, &fields), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(format, "DB%d.D%d.%d");
    EXPECT_EQ(fields, (AddressFields{7, 20, 2, -1, -1}));

    // A failure gives the fields of the last syntax tried (Q%d%%); the other outs are
    // untouched.
    std::string wrong = "Q77%";
    index = -7;
    format = "kept";
    EXPECT_EQ(plc.ParsePlcAddress(wrong, kWords, 0, &code, nullptr, nullptr, nullptr, &index, &format, &fields), 0);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(format, "kept");
    EXPECT_EQ(fields, (AddressFields{77, -1, -1, -1, -1}));
}

TEST(PlcAddress, ConnectionParametersLimitTheBlock)
{
    COnePlc plc = MakePlc();
    COneParamDef& limit = *plc.m_paramDefs[COnePlc::kParam1];
    limit.m_used = 1;
    limit.m_kind = COneParamDef::kKindLengthValue;
    COneLink link;
    link.m_param1 = 8;  // 8 bytes: 4 words
    std::string text = "MW0";
    int code = -1;
    EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 4, &code, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &link), 1);
    EXPECT_EQ(plc.ParsePlcAddress(text, kWords, 5, &code, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &link), 0);
    EXPECT_EQ(code, AddressCode::BlockTooLong);
}

TEST(PlcAddress, ScannerReadsAsAFieldScanWithATrailingCharacter)
{
    struct ScanCase {
        const char* text;
        const char* format;
        int count;
        AddressFields fields;
    };
    const ScanCase cases[] = {
        {"M12.3", "M%d.%d", 2, {12, 3, -1, -1, -1}},
        {"M12.3x", "M%d.%d", 3, {12, 3, -1, -1, -1}},
        {"M12", "M%d.%d", 1, {12, -1, -1, -1, -1}},
        {"M", "M%d.%d", -1, {-1, -1, -1, -1, -1}},
        {"", "M%d", -1, {-1, -1, -1, -1, -1}},
        {"X1", "M%d", 0, {-1, -1, -1, -1, -1}},
        {"M-5", "M%d", 1, {-5, -1, -1, -1, -1}},
        {"M 5", "M %d", 1, {5, -1, -1, -1, -1}},
        {"M5", "M %d", 1, {5, -1, -1, -1, -1}},
        {"M-", "M%d", 0, {-1, -1, -1, -1, -1}},
        {"A5%B6", "A%d%%B%d", 2, {5, 6, -1, -1, -1}},
        {"A5B6", "A%d%%B%d", 1, {5, -1, -1, -1, -1}},
        {"S5", "S%s", kUnreadableFormat, {-1, -1, -1, -1, -1}},
        {"S5.6", "S%d.%x", kUnreadableFormat, {5, -1, -1, -1, -1}},
        {"M2147483648", "M%d", 1, {std::numeric_limits<int>::max(), -1, -1, -1, -1}},
        {"M-2147483649", "M%d", 1, {std::numeric_limits<int>::min(), -1, -1, -1, -1}},
        {"1.2.3.4.5.6", "%d.%d.%d.%d.%d.%d", 6, {1, 2, 3, 4, 5}},
    };
    for (const ScanCase& c : cases) {
        AddressFields fields;
        fields.fill(-1);
        EXPECT_EQ(ScanAddressFields(c.text, c.format, fields), c.count) << c.text << " / " << c.format;
        EXPECT_EQ(fields, c.fields) << c.text << " / " << c.format;
    }
}

TEST(PlcAddress, PrinterWritesOnlyFieldsAndPercentSigns)
{
    EXPECT_EQ(FormatAddressFields("M%d.%d", {12, 3, -1, -1, -1}), "M12.3");
    EXPECT_EQ(FormatAddressFields("Q%d%%", {7, -1, -1, -1, -1}), "Q7%");
    EXPECT_EQ(FormatAddressFields("S%s%n%x%", {1, 2, 3, 4, 5}), "S%s%n%x%");
    EXPECT_EQ(FormatAddressFields("%d%d%d%d%d%d", {1, 2, 3, 4, 5}), "12345");
}

TEST(PlcAddress, FieldCountAndPercentRuns)
{
    EXPECT_EQ(CountFormatFields("M%d.%d"), 2);
    EXPECT_EQ(CountFormatFields("DB%d.%%%d"), 2);
    EXPECT_EQ(CountFormatFields("A%%d"), 1);  // as the catalogue tools count it
    EXPECT_EQ(CountFormatFields("ABC%"), 0);
    EXPECT_EQ(CountFormatFields(""), 0);
    EXPECT_EQ(CollapsePercentRuns("DB%d.%%%d"), "DB%d.%d");
    EXPECT_EQ(CollapsePercentRuns("A%%%%B%C"), "A%B%C");
}

TEST(PlcAddress, UnitOfBlockTypes)
{
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 1, 2, 2, 2, 2, 3, 3};
    for (int type = 0; type < 20; ++type)
        EXPECT_EQ(AddressUnitOfBlockType(type), expected[type]) << type;
}

TEST(PlcAddress, InterfaceTable)
{
    EXPECT_EQ(InterfaceTableName(0), "None");
    EXPECT_EQ(InterfaceTableName(7), "COMDRV 232");
    EXPECT_EQ(InterfaceTableName(13), "COMDRV 232/EIB");
    EXPECT_EQ(InterfaceTableName(14), "");
    EXPECT_EQ(InterfaceTableName(16), "");
    EXPECT_EQ(InterfaceTableName(-1), "");
}

}  // namespace
