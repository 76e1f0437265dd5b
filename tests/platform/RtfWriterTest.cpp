/*
 * Checks the RTF output in two ways: against text written out by hand, and by round trip, where
 * WriteRtf's result goes through ReadRtf and the documents are compared. The round trips pass if
 * writer and reader share a mistake, so the handwritten strings pin the format itself. Where runs
 * are compared, both sides go through Merged first, since the reader may cut a text into other
 * runs than the ones appended.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/RtfDocument.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

using platform::ReadRtf;
using platform::RtfDocument;
using platform::RtfRun;
using platform::WriteRtf;

namespace {

// Adjacent runs of one font as one, so documents compare by content and fonts only.
std::vector<RtfRun> Merged(const std::vector<RtfRun>& runs)
{
    std::vector<RtfRun> merged;
    // Taken by value, as the copy is changed here. Only the last merged run is looked at, so two
    // runs of one font with another between them stay apart.
    for (RtfRun run : runs) {
        run.sourceLine = 0;
        if (!merged.empty() && merged.back().fontFace == run.fontFace && merged.back().charset == run.charset &&
            merged.back().bold == run.bold)
            merged.back().text += run.text;
        else
            merged.push_back(run);
    }
    return merged;
}

}  // namespace

TEST(RtfWriter, WritesFontTableTabStopsAndEscapesByHand)
{
    RtfDocument document;
    document.tabStops = {1200};
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the e would become part of it.
    document.Append("#1#\tGr\xFC\xDF" "e {a}\\b\r\n", "Arial", 0);
    document.Append("#2#\t\xC1\n\t\x01", "Arial", 161);
    document.Append("x", "Arial", 161, true);
    // CR LF becomes \par and a lone LF \line. A control word gets a space only where plain text
    // follows: "\tab Gr" but "\tab\'c1". The third run shares face and charset with the second, so
    // the font table has two entries and just \b is written before the x.
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset161 Arial;}}\r\n"
        "\\pard\\tx1200\\plain\\f0 #1#\\tab Gr\\'fc\\'dfe \\{a\\}\\\\b\\par\r\n"
        "\\f1 #2#\\tab\\'c1\\line\\tab\\'01\\b x}\r\n";
    EXPECT_EQ(WriteRtf(document), expected);
}

TEST(RtfWriter, EmptyDocumentHasOneFontAndNoText)
{
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n\\pard\\plain}\r\n";
    EXPECT_EQ(WriteRtf(RtfDocument{}), expected);
    const platform::RtfReadResult read = ReadRtf(expected);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.document.runs.empty());
}

TEST(RtfWriter, TextsOfFiveCharsetsComeBackUnchanged)
{
    RtfDocument document;
    document.tabStops = {1200};
    document.Append("#1#\tGr\xFC\xDF" "e aus M\xFC" "nchen \x80\r\n", "Arial", 0);
    document.Append("#2#\t\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1\r\n\t\xC4\xE5\xFD\r\n", "Arial", 161);
    document.Append("#3#\t\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\n\t!\r\n", "Arial", 204);
    document.Append("#4#\tZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9\r\n", "Arial", 238);
    document.Append("#12#\t\xDDstanbul\x92" "da g\xFCzel", "Arial Narrow", 162);
    document.Append("\xB7\xF0", "Symbol", 2);
    const platform::RtfReadResult read = ReadRtf(WriteRtf(document));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Merged(read.document.runs), Merged(document.runs));
    EXPECT_EQ(read.replacedCharacters, 0);
}

TEST(RtfWriter, EveryByteOfEachSetComesBack)
{
    // The bytes 1 to 255 rise in order, so LF comes before CR and the two never form a line end
    // pair; each has to survive alone.
    for (int charset : {0, 238, 204, 161, 162, 2}) {
        std::string bytes;
        for (int b = 1; b < 256; ++b)
            bytes += static_cast<char>(b);
        RtfDocument document;
        document.Append(bytes, "Arial", charset);
        const platform::RtfReadResult read = ReadRtf(WriteRtf(document));
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(Merged(read.document.runs).size(), 1u) << "charset " << charset;
        EXPECT_EQ(read.document.Text(), bytes) << "charset " << charset;
        EXPECT_EQ(read.document.runs.front().charset, charset);
    }
}
