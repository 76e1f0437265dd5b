/*
 * Runs the RTF reader over small handwritten documents, a LibreOffice file and damaged variants of
 * both kinds. The reader returns a list of runs, each with text in single bytes, the charset those
 * bytes belong to, a font face and the source line it starts in. Unicode characters must therefore
 * end up in some charset, and much of the testing is about which one is chosen. On refusal the
 * result has to carry an error with its line and no runs at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/RtfReader.h"
#include "support/TempDir.h"

using platform::ReadRtf;
using platform::RtfReadResult;

namespace {

// The text is in the bytes of the given charset, not UTF-8, so the same byte means different
// letters in different rows.
struct RunExpectation {
    std::string text;
    int charset;
    std::string face;
};

std::string Fonts(const std::string& entries)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl" + entries + "}\n";
}

}  // namespace

TEST(RtfReader, ReadsTheRunsOfSmallDocuments)
{
    // Font 0 is also the default font, so text before any \f command is in charset 0.
    const std::string arial = Fonts("{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset204 Arial Cyr;}");
    // One charset is listed for each run. A paragraph break ends a run but \line and \tab do not,
    // so the paragraph case has three. U+1055 is missing from charset 0 and moves to 204 as 0xCF,
    // taking the following "A" along. Code page 866 has no charset, so 8F E0 A8 is converted to
    // the Cyrillic bytes CF F0 E8. The surrogates -10179 and -8704 are 0xD83D and 0xDE00, one
    // character that becomes a single "?". In the symbol font 61623 is 0xF0B7, of which the low
    // byte is kept.
    const struct {
        const char* name;
        std::string rtf;
        std::string text;
        std::vector<int> charsets;
    } cases[] = {
        {"hex bytes in the font's set", arial + "\\f1 \\'cf\\'f0}", "\xCF\xF0", {204}},
        {"unicode with its fallback skipped", arial + "\\f0 Gr\\u252\\'fc\\u223?e}", "Gr\xFC\xDF" "e", {0}},
        {"uc0 has no fallback", arial + "\\uc0\\u252 x}", "\xFC" "x", {0}},
        {"uc2 skips two", arial + "\\uc2\\u1055\\'3f\\'3fA}", "\xCF" "A", {204}},
        {"paragraphs, lines and tabs", arial + "a\\par b\\line c\\tab d\\\ne}", "a\r\nb\nc\td\r\ne", {0, 0, 0}},
        {"groups restore the font", arial + "{\\f1 \\'c0}\\'c0}", "\xC0\xC0", {204, 0}},
        {"plain returns to the default font", arial + "\\f1 \\'c0\\plain \\'c0}", "\xC0\xC0", {204, 0}},
        {"escaped symbols", arial + "\\{\\}\\\\\\~x}", "{}\\\xA0x", {0}},
        {"ignorable and text-free destinations", arial + "{\\*\\generator X;}{\\info{\\title T}}{\\colortbl;\\red0;}Z}",
         "Z", {0}},
        {"field result kept, instruction skipped", arial + "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}}",
         "Link", {0}},
        {"binary data skipped", arial + "{\\pict\\bin3 {}\\}A}", "A", {0}},
        {"document code page for fonts without a set",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf}", "\xCF", {204}},
        {"font code page", "{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1253 Arial;}}\\f0 \\'c1}", "\xC1", {161}},
        {"code page without a set, decoded as one run",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg866 Terminal;}}\\f0 \\'8f\\'e0\\'a8 1}", "\xCF\xF0\xE8 1", {204}},
        {"old font table without inner groups", "{\\rtf1{\\fonttbl\\f0\\fnil\\fcharset238 Arial CE;}\\'b9}", "\xB9",
         {238}},
        {"surrogate pair beyond every set", arial + "a\\u-10179?\\u-8704?}", "a?", {0}},
        {"symbol face keeps glyph bytes", Fonts("{\\f0\\ftech\\fcharset2 Symbol;}") + "\\u61623?\\'b7}",
         "\xB7\xB7", {2}},
    };
    for (const auto& c : cases) {
        const RtfReadResult read = ReadRtf(c.rtf);
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.document.Text(), c.text) << c.name;
        // Collected into a list so that one comparison covers the number of runs as well as their
        // charsets.
        std::vector<int> charsets;
        for (const auto& run : read.document.runs)
            charsets.push_back(run.charset);
        EXPECT_EQ(charsets, c.charsets) << c.name;
    }
}

TEST(RtfReader, CharactersOutsideTheirFontsSetAreBoundToASetThatHoldsTheParagraph)
{
    // U+0243 aside, these decimal codes name letters that charset 0 lacks, such as 380 and 322 in
    // Polish, 922 in Greek, 304 in Turkish and 1055 in Cyrillic, though the font declares charset
    // 0.
    const std::string rtf = Fonts("{\\f0\\fcharset0 Arial;}") +
                            "Za\\u380?\\u243?\\u322?\\par \\u922?\\u945?\\par \\u304?stanbul\\u8217?da\\par "
                            "\\u1055?\\u1088?\\par x\\u380?\\u1055? y}";
    const RtfReadResult read = ReadRtf(rtf);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.document.runs.size(), 7u);
    // A set that holds the whole paragraph is used for all of it, so a paragraph stays one run.
    // The last paragraph has none and splits in three; its " y" remains in 204 with the Cyrillic
    // letter before it rather than going back to 0.
    const RunExpectation expected[] = {
        {"Za\xBF\xF3\xB3\r\n", 238, "Arial"},   {"\xCA\xE1\r\n", 161, "Arial"},
        {"\xDDstanbul\x92" "da\r\n", 162, "Arial"}, {"\xCF\xF0\r\n", 204, "Arial"},
        // no one set holds Polish and Cyrillic together: a character keeps the set before it
        // when that holds it
        {"x", 0, "Arial"}, {"\xBF", 238, "Arial"}, {"\xCF y", 204, "Arial"},
    };
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(read.document.runs[i].text, expected[i].text) << i;
        EXPECT_EQ(read.document.runs[i].charset, expected[i].charset) << i;
        EXPECT_EQ(read.document.runs[i].fontFace, expected[i].face) << i;
    }
}

TEST(RtfReader, RunsKnowTheLineTheyStartIn)
{
    const RtfReadResult read = ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\r\nA\\par\r\n\r\nB\\par\nC}");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.document.runs.size(), 3u);
    EXPECT_EQ(read.document.runs[0].sourceLine, 2);
    EXPECT_EQ(read.document.runs[1].sourceLine, 4);
    EXPECT_EQ(read.document.runs[2].sourceLine, 5);
}

TEST(RtfReader, DamagedInputIsRefusedWithItsLine)
{
    // The expected line is where reading stopped: an unclosed group is reported at the end of the
    // text, a bad escape where it stands. In the nesting case 601 braces open and 601 close, so
    // the depth alone is the reason for refusal.
    const struct {
        const char* name;
        std::string rtf;
        int line;
    } cases[] = {
        {"not rich text", "#1#\tHallo\r\n", 1},
        {"truncated group", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\n\\f0 #1#\\tab A\\par\n{\\b B", 3},
        {"truncated control word", "{\\rtf1\n\\", 2},
        {"bad hex escape", "{\\rtf1\n\n\\'g1}", 3},
        {"binary beyond the end", "{\\rtf1 \\bin99 ab}", 1},
        {"groups nested too deeply", "{\\rtf1" + std::string(600, '{') + std::string(601, '}'), 1},
    };
    for (const auto& c : cases) {
        const RtfReadResult read = ReadRtf(c.rtf);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.errorLine, c.line) << c.name;
        EXPECT_FALSE(read.error.empty()) << c.name;
        EXPECT_TRUE(read.document.runs.empty()) << c.name;
    }
}

TEST(RtfReader, TextAfterTheLastGroupIsIgnored)
{
    // The document ends with the brace that closes its outermost group, so the line break behind
    // it does not become text.
    const RtfReadResult read = ReadRtf("{\\rtf1 A}\r\n\0garbage");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.document.Text(), "A");
}

TEST(RtfReader, ReadsTheFileLibreOfficeWrote)
{
    const std::string rtf = test::ReadFile(std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf");
    const RtfReadResult read = ReadRtf(rtf);
    ASSERT_TRUE(read.ok) << read.error << " line " << read.errorLine;
    // Each paragraph's text is in the Arial of the paragraph style, its paragraph break in
    // the document's default face.
    const RunExpectation expected[] = {
        {"#1#\tGr\xFC\xDF" "e aus M\xFCnchen", 0, "Arial"},
        {"\r\n", 0, "Liberation Serif"},
        {"#2#\t\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xEA\xFC\xF3\xEC\xE5", 161, "Arial"},
        {"\r\n", 0, "Liberation Serif"},
        {"\t\xC4\xE5\xFD\xF4\xE5\xF1\xE7 \xE3\xF1\xE1\xEC\xEC\xDE", 161, "Arial"},
        {"\r\n", 0, "Liberation Serif"},
        {"#3#\t\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", 204, "Arial"},
        {"\r\n", 0, "Liberation Serif"},
        {"#4#\tZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", 238, "Arial"},
        {"\r\n", 0, "Liberation Serif"},
        {"#12#\t\xDDstanbul\x92" "da g\xFCzel bir g\xFCn", 162, "Arial"},
        {"\r\n", 0, "Liberation Serif"},
    };
    // The counts must agree before the loop uses one index for both lists.
    ASSERT_EQ(read.document.runs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.document.runs[i].text, expected[i].text) << i;
        EXPECT_EQ(read.document.runs[i].charset, expected[i].charset) << i;
        EXPECT_EQ(read.document.runs[i].fontFace, expected[i].face) << i;
    }
    // The texts need five different charsets, and each character must have found its byte in one
    // of them.
    EXPECT_EQ(read.replacedCharacters, 0);
}

TEST(RtfReader, EveryCutOfTheLibreOfficeFileIsRefused)
{
    const std::string rtf = test::ReadFile(std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf");
    // The last brace closes the document, so any cut at or before it leaves the outer group open.
    // Bytes after it do not matter, which is why the cuts stop there.
    const size_t end = rtf.rfind('}');
    ASSERT_NE(end, std::string::npos);
    // Every fifth cut, and each of the last hundred bytes.
    for (size_t cut = 0; cut <= end; cut += (end - cut > 100 ? 5 : 1)) {
        const RtfReadResult read = ReadRtf(std::string_view(rtf).substr(0, cut));
        // ASSERT ends the test at the first bad cut, instead of repeating the same failure for
        // many later ones.
        ASSERT_FALSE(read.ok) << "cut at " << cut;
        ASSERT_GE(read.errorLine, 1) << "cut at " << cut;
        ASSERT_TRUE(read.document.runs.empty()) << "cut at " << cut;
    }
    EXPECT_TRUE(ReadRtf(std::string_view(rtf).substr(0, end + 1)).ok);
}

TEST(RtfReader, DamagedBytesNeverBreakTheReader)
{
    const std::string rtf = test::ReadFile(std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf");
    const char replacements[] = {'{', '}', '\\', '\'', '\0', '\xFF', 'u', '-', '9'};
    // A fixed start value gives the same damage on each run, so a failure can be reproduced.
    uint32_t state = 12345;
    for (int round = 0; round < 400; ++round) {
        std::string damaged = rtf;
        for (int i = 0; i < 4; ++i) {
            // Unsigned arithmetic wraps by definition, so the overflow is intended. The shifts
            // below skip the lowest bits, which repeat after short periods in this kind of
            // generator.
            state = state * 1103515245u + 12345u;
            damaged[(state >> 8) % damaged.size()] = replacements[(state >> 20) % std::size(replacements)];
        }
        const RtfReadResult read = ReadRtf(damaged);
        // Damage that only changes letters may leave a readable document, so both outcomes are
        // accepted, and the rules for a refusal are checked only when there is one.
        if (!read.ok) {
            EXPECT_GE(read.errorLine, 1);
            EXPECT_TRUE(read.document.runs.empty());
        }
    }
}
