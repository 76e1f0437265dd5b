/*
 * Checks the conversion of texts between Windows character sets and UTF-8. A charset number is
 * first mapped to a code page, and the conversion goes by that page; the symbol set has none and
 * keeps its bytes one for one. Characters that cannot be converted are replaced instead of
 * dropped, with a question mark towards a code page and U+FFFD towards UTF-8. The optional
 * replaced flag tells the caller that a conversion to a code page lost something.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Charset.h"

using platform::CharsetToUtf8;
using platform::CodePageOfCharset;
using platform::CodePageToUtf8;
using platform::Utf8ToCharset;
using platform::Utf8ToCodePage;

TEST(Charset, EveryCharsetNumberMapsToItsCodePage)
{
    // Charset 2 maps to 0, meaning no code page; 0 and 1 share 1252.
    const struct {
        int charset;
        int codePage;
    } cases[] = {
        {0, 1252},   {1, 1252},   {2, 0},      {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
        {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePageOfCharset(c.charset), c.codePage) << "charset " << c.charset;
}

TEST(Charset, NumbersWithoutCodePageReadAsTheDefaultSet)
{
    for (int charset : {3, 76, 100, 200, 254, -1, 1000})
        EXPECT_EQ(CodePageOfCharset(charset), 1252) << "charset " << charset;
}

TEST(Charset, TextsOfEachSetBecomeUtf8AndBack)
{
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xDF"
    // directly before "e" would be read as one number. In the charset 128 text the last byte,
    // 0x7B, is the second half of a character and not an ASCII brace.
    const struct {
        int charset;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {0, "Gr\xFC\xDF" "e \x80", "Grüße €"},
        {238, "\xE8" "esk\xFD", "český"},
        {204, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {161, "\xC1\xE8\xDE\xED\xE1", "Αθήνα"},
        {162, "\xDE\xFE", "Şş"},
        {186, "\xC0\xE0", "Ąą"},
        {177, "\xF9\xEC\xE5\xED", "שלום"},
        {128, "\x93\xFA\x96\x7B", "日本"},
        {134, "\xD6\xD0\xCE\xC4", "中文"},
        {77, "\x8A", "ä"},
        {255, "\x81", "ü"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharsetToUtf8(c.bytes, c.charset), c.utf8) << "charset " << c.charset;
        // Starts as true so that the call has to clear it; a flag merely left alone would fail the
        // check below.
        bool replaced = true;
        EXPECT_EQ(Utf8ToCharset(c.utf8, c.charset, &replaced), c.bytes) << "charset " << c.charset;
        EXPECT_FALSE(replaced) << "charset " << c.charset;
    }
}

TEST(Charset, SymbolSetKeepsEveryByte)
{
    // Leaves out only the zero byte.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = CharsetToUtf8(all, 2);
    EXPECT_EQ(utf8.substr(0, 3), "\x01\x02\x03");
    bool replaced = true;
    EXPECT_EQ(Utf8ToCharset(utf8, 2, &replaced), all);
    EXPECT_FALSE(replaced);
}

TEST(Charset, CharacterTheCodePageCannotHoldBecomesQuestionMark)
{
    bool replaced = false;
    EXPECT_EQ(Utf8ToCharset("a\xD0\x96" "b", 0, &replaced), "a?b");  // Cyrillic in 1252
    EXPECT_TRUE(replaced);
    replaced = false;
    EXPECT_EQ(Utf8ToCharset("x\xE2\x82\xAC", 204, &replaced), "x\x88");  // the euro sign is in 1251
    EXPECT_FALSE(replaced);
    // The four UTF-8 bytes are one character and give one question mark, not four.
    EXPECT_EQ(Utf8ToCodePage("\xF0\x9F\x98\x80!", 1250, &replaced), "?!");
    EXPECT_TRUE(replaced);
}

TEST(Charset, BrokenUtf8IsReplacedNotDropped)
{
    bool replaced = false;
    EXPECT_EQ(Utf8ToCharset("a\xFF" "b", 0, &replaced), "a?b");
    EXPECT_TRUE(replaced);
    EXPECT_EQ(Utf8ToCharset("ab\xC3", 0, &replaced), "ab?");  // cut inside a character
    // The flag may be left out. The two bytes are the start of a three-byte character and are
    // replaced together.
    EXPECT_EQ(Utf8ToCharset("\xE2\x82", 0), "?");
}

TEST(Charset, UndefinedBytesShowAsReplacementCharacter)
{
    // 0x81 is not defined in 1252; a lead byte of 932 without its trail at the end.
    EXPECT_EQ(CodePageToUtf8("a\x81" "b", 1252), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(CodePageToUtf8("a\x93", 932), "a\xEF\xBF\xBD");
}

TEST(Charset, EmptyAndLongTextsConvert)
{
    EXPECT_EQ(CharsetToUtf8("", 0), "");
    EXPECT_EQ(Utf8ToCharset("", 204), "");
    // Each 0xE4 becomes the two bytes C3 A4, hence 10000 bytes from 5000. A character lost or
    // doubled at a buffer boundary would change the size.
    const std::string longText(5000, '\xE4');  // beyond one conversion buffer
    const std::string utf8 = CharsetToUtf8(longText, 0);
    EXPECT_EQ(utf8.size(), 10000u);
    EXPECT_EQ(Utf8ToCharset(utf8, 0), longText);
}

TEST(Charset, PlainAsciiIsTheSameInEveryCodePage)
{
    for (int charset : {0, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255})
        EXPECT_EQ(CharsetToUtf8("Panel 12: OK", charset), "Panel 12: OK") << "charset " << charset;
}

TEST(Charset, AConversionStartsFreshAfterOneThatStoppedInsideACharacter)
{
    // The same code page right after a text that ended on a lead byte, and one that ends
    // on a lead byte after a complete double-byte character: nothing is carried over.
    for (int round = 0; round < 3; ++round) {
        // If the lead byte 0x93 were kept, the next call would take its first byte 0x82 as the
        // trail and give a different text. The repeated rounds also put this call after
        // conversions with other pages and directions.
        EXPECT_EQ(CodePageToUtf8("a\x93", 932), "a\xEF\xBF\xBD") << "round " << round;
        EXPECT_EQ(CodePageToUtf8("\x82\xA0", 932), "\xE3\x81\x82") << "round " << round;
        EXPECT_EQ(CodePageToUtf8("b", 932), "b") << "round " << round;
        EXPECT_EQ(Utf8ToCodePage("\xE3\x81\x82", 932), "\x82\xA0") << "round " << round;
        EXPECT_EQ(CharsetToUtf8("\xCF", 204), "\xD0\x9F") << "round " << round;
    }
}
