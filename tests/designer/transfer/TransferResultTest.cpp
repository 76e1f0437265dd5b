/*
 * Checks how the outcome of a transfer is put into words: the error text for a code, the message
 * box, and the lines in the dialog's log. The connection is never opened; the tests set its fields
 * and pass codes straight to the reporting methods, so neither port nor panel is involved. The
 * owner set in downloadDialog decides whether box and log are used, while the message text is
 * returned either way. Text 581 is the form with a file name and 580 the one without.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/transfer/TransferTestSupport.h"

namespace {

class TransferResultTest : public test::TransferTest {
protected:
    // The base class has to run first: it stops the test if the English texts, which the
    // expectations are built from, did not load.
    void SetUp() override
    {
        TransferTest::SetUp();
        m_conn.downloadDialog = &m_owner;
    }

    // The owner it points to is a member of the base class and therefore outlives it.
    CPanelConnection m_conn;
};

// Several codes may share one text: 2, 6 and 12 all read as text 583.
struct ResultCase {
    int code;
    unsigned text;  // 0: "???"
};

// text numbers: 582-604, 628, 853
const ResultCase kResults[] = {
    {1, 582},  {2, 583},  {6, 583},  {12, 583}, {7, 584},  {8, 585},  {13, 585}, {14, 586}, {15, 586},
    {16, 0},   {17, 587}, {18, 587}, {19, 588}, {20, 589}, {21, 590}, {22, 591}, {23, 592}, {24, 593},
    {25, 594}, {26, 595}, {27, 596}, {28, 0},   {29, 596}, {34, 596}, {35, 596}, {36, 597}, {38, 628},
    {39, 0},   {43, 0},   {45, 0},   {46, 853}, {47, 598}, {48, 596}, {49, 0},   {50, 599}, {51, 600},
    {52, 601}, {53, 602}, {54, 603}, {55, 604}, {56, 596}, {58, 596}, {59, 0},   {1000, 0},
};

}  // namespace

// Code 37 is left out of the table because its text contains a folder name; it has a test of its
// own below. Code 1000 stands for a number outside the known range.
TEST_F(TransferResultTest, EveryCodeHasItsErrorText)
{
    for (const ResultCase& c : kResults)
        EXPECT_EQ(CPanelTransfer::ResultErrorText(m_conn, c.code), c.text ? Text(c.text) : "???") << c.code;
}

// The blank entries at both ends set the report apart from its neighbours in the log.
TEST_F(TransferResultTest, SuccessShowsTheInformationBoxAndFourLogLines)
{
    const std::string message = m_transfer.ReportResult(m_conn, 0, nullptr);
    EXPECT_EQ(message, Text(536));
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, Text(536));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconInformation);
    EXPECT_EQ(m_sink.Messages()[0].caption, Text(609));
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"", Text(609), Text(536), ""}));
}

// The answer has three bytes: '!' marks an error, and two numbers follow. Its box carries caption
// 608, where the result of a transfer carries 609.
TEST_F(TransferResultTest, APanelErrorAnswerIsShownUnderTheCaptionOfThePanelsMessages)
{
    const std::uint8_t answer[3] = {'!', 1, 2};
    EXPECT_EQ(m_transfer.CheckPanelAnswer(m_conn, 0, answer, nullptr), 19);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].caption, Text(608));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconError);
    // Guards the access to index 1 below; a shorter log would be read past its end.
    ASSERT_GE(m_owner.log.size(), 2u);
    EXPECT_EQ(m_owner.log[1], Text(608));
}

// The folder part is dropped, so "appl/pump.vfx" appears as "pump.vfx". The log splits the same
// facts into four labelled lines between the caption and the closing blank.
TEST_F(TransferResultTest, AFailureWithAFileNamesTheFile)
{
    m_conn.command = "FO";
    const std::string file = "appl/pump.vfx";
    const std::string message = m_transfer.ReportResult(m_conn, 1, &file);
    EXPECT_EQ(message, FormatResString(581, {Text(582), 1, Text(727), "pump.vfx"}));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::IconError);
    EXPECT_EQ(m_sink.Messages()[0].caption, Text(609));
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"", Text(609), "Error description:\t" + Text(582),
                                                     "Error Number:\t1", "Command:\t" + Text(727),
                                                     "Filename:\tpump.vfx", ""}));
}

TEST_F(TransferResultTest, AFileIsShownByItsPanelDescription)
{
    m_conn.command = "FR";
    // The callback's result replaces the plain name in the message, so "12.pcx" reads "12.pcx
    // (pump)".
    m_conn.describeFile = [](const std::string& name) { return name + " (pump)"; };
    const std::string file = "12.pcx";
    EXPECT_EQ(m_transfer.ReportResult(m_conn, 22, &file), FormatResString(581, {Text(591), 22, Text(728), "12.pcx (pump)"}));
}

// Code 43 has no text of its own, so the number and the command are what identify the failure.
// With a null file the form without a name is used.
TEST_F(TransferResultTest, ABlockThatTimedOutReadsUnknownWithItsNumberAndCommand)
{
    m_conn.command = "RW";
    EXPECT_EQ(m_transfer.ReportResult(m_conn, 43, nullptr), FormatResString(580, {"???", 43, Text(733)}));
}

// A file is passed on purpose: these two commands do not concern a single file, so the name must
// be ignored and the form without it used.
TEST_F(TransferResultTest, ClearingAndTheEndOfCommunicationNameNoFile)
{
    const std::string file = "pump.vfx";
    for (const char* command : {"PC", "CE"}) {
        m_conn.command = command;
        EXPECT_EQ(m_transfer.ReportResult(m_conn, 17, &file),
                  FormatResString(580, {Text(587), 17, CPanelTransfer::CommandDescription(command)}));
    }
}

// The folder comes from the connection, not from an argument, so it has to be set there before the
// text is requested.
TEST_F(TransferResultTest, NotEnoughSpaceNamesTheFolderThatWasChecked)
{
    m_conn.command = "FR";
    m_conn.fullFolder = "/media/stick/";
    EXPECT_EQ(CPanelTransfer::ResultErrorText(m_conn, 37), FormatResString(330, {"/media/stick/"}));
}

TEST_F(TransferResultTest, WithoutAnOwnerNothingIsShownOrLogged)
{
    CPanelConnection conn;
    EXPECT_EQ(m_transfer.ReportResult(conn, 20, nullptr), FormatResString(580, {Text(589), 20, "???"}));
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_TRUE(m_owner.log.empty());
}

TEST_F(TransferResultTest, CommandsAreDescribedWhateverTheirCase)
{
    // text numbers: 611, 622, 724-736
    const std::vector<std::pair<const char*, unsigned>> descriptions{
        {"PI", 622}, {"FW", 726}, {"fo", 727}, {"FR", 728}, {"PC", 611}, {"FC", 729}, {"ce", 730}, {"RO", 731},
        {"PW", 732}, {"RW", 733}, {"US", 734}, {"UP", 735}, {"Ur", 736}, {"RC", 724}, {"CP", 725}};
    // The spellings "fo", "ce" and "Ur" in the table cover lower and mixed case.
    for (const auto& [command, text] : descriptions)
        EXPECT_EQ(CPanelTransfer::CommandDescription(command), Text(text)) << command;
    // An empty command must give the same placeholder as an unknown one.
    for (const char* unknown : {"RP", "UC", "UT", "", "XY"})
        EXPECT_EQ(CPanelTransfer::CommandDescription(unknown), "???") << unknown;
}
