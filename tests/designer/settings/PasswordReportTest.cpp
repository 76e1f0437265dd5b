/*
 * Prints a project with two access levels and three user entries to PDF and checks the words that
 * come out. Level passwords sit in the user list under names beginning with "#LV", so the report
 * has to sort those entries out of the users table and show them with their level. The fixture
 * supplies the table headings through the resource texts and picks level values that mean "off" as
 * well as ordinary ones. Cells are checked by finding a word that occurs in one row only and
 * looking for others at the same height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/settings/PasswordReport.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

// The password report printed to PDF: the settings, levels and users of the project in
// their tables, and never a password in the clear.

namespace {

class PasswordReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(33169, "Page %d");
        m_texts.Set(451, "dd.MM.yyyy");
        m_texts.Set(480, "Password System");
        // The first line is the table title, the second the column headings separated by tabs.
        // Text 496 holds the second heading row, and its tabs must match: "entries" falls under
        // User limit and the two "digits" under Passwords and Names.
        m_texts.Set(493, "Password settings\nLevels\tUser limit\tLogout mask\tData block\tLevel tag\tSignal\tPasswords\tNames");
        m_texts.Set(496, "\n\tentries\t\t\t\t\tdigits\tdigits");
        m_texts.Set(494, "Access levels\nLevel\tName\tTag\tFailed\tLogout\tPassword\tRight1\tRight2");
        // Counted by tabs, "logins" belongs under Failed and "minutes" under Logout.
        m_texts.Set(497, "\n\t\t\tlogins\tminutes");
        m_texts.Set(495, "Users\nName\tPassword\tLevel");
        m_texts.Set(351, "Yes");
        m_texts.Set(352, "No");
        SetResourceTable(&m_texts);

        CProjInfo& info = m_project.m_projInfo;
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "logoutmask.msk";
        // Key 17 and number 3 differ on purpose: the password settings refer to the logout mask by
        // its key, so the 17 stored below must lead to logoutmask.msk.
        mask->m_maskNumber = 17;
        mask->m_maskId = 3;
        m_project.m_masks.push_back(std::move(mask));
        info.m_passwordSettings.m_userLimit = 9;
        info.m_passwordSettings.m_maskNumber = 17;
        info.m_passwordSettings.m_blockName = "PwdBlock";
        info.m_passwordSettings.m_tagName = "LevelNow";
        info.m_passwordSettings.m_mode = 1;
        info.m_passwordSettings.m_flags = 0x1 | 0x2;  // digit passwords, free (12-character) names
        auto operatorLevel = std::make_unique<COneLevel>();
        operatorLevel->m_level = 0;
        operatorLevel->m_name = "Operator";
        operatorLevel->m_tagName = "LevelOperator";
        // These are the values that mean off: 255 for no limit on failed logins and 0 for no
        // automatic logout. Both cells stay empty in the report.
        operatorLevel->m_value8 = 255;
        operatorLevel->m_value16 = 0;
        operatorLevel->m_secondFlag = 0;
        info.m_levels.push_back(std::move(operatorLevel));
        auto serviceLevel = std::make_unique<COneLevel>();
        serviceLevel->m_level = 1;
        serviceLevel->m_name = "Service";
        serviceLevel->m_tagName = "LevelService";
        serviceLevel->m_value8 = 3;
        serviceLevel->m_value16 = 15;
        info.m_levels.push_back(std::move(serviceLevel));
        // Not a user but the password of level 1, Service. Operator, level 0, has no such entry,
        // so its password cell is empty.
        info.m_users.push_back(std::make_unique<COneUser>("#LV00001", "918273", 1));
        info.m_users.push_back(std::make_unique<COneUser>("mechanic", "564738", 1));
        info.m_users.push_back(std::make_unique<COneUser>("visitor", "", 0));
    }
    // Detaches the table before m_texts is destroyed with the fixture.
    void TearDown() override { SetResourceTable(nullptr); }

    test::TempDir m_dir;
    test::ReportTestTexts m_context;
    platform::StringTable m_texts;
    // Built from the path of m_dir, so it has to stay below it; in the same way m_job needs
    // m_margins and m_paper first.
    test::PdfReportDialogs m_dialogs{m_dir.Path()};
    platform::MarginRect m_margins{1000, 1000, 1000, 1000};
    platform::PaperSize m_paper{29700, 21000};
    platform::ReportPrinter m_job{m_margins, m_paper};
    CProjectData m_project;
};

TEST_F(PasswordReportTest, PrintsTheThreeTablesWithAsterisksForEveryPassword)
{
    ASSERT_TRUE(PasswordReport::Print(m_job, m_project));
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    const std::string text = test::PdfText(m_dialogs.LastFile());

    EXPECT_NE(text.find("Password System"), std::string::npos) << text;
    EXPECT_NE(text.find("Password settings"), std::string::npos);
    EXPECT_NE(text.find("logoutmask.msk"), std::string::npos);
    EXPECT_NE(text.find("PwdBlock"), std::string::npos);
    EXPECT_NE(text.find("LevelNow"), std::string::npos);
    EXPECT_NE(text.find("Access levels"), std::string::npos);
    EXPECT_NE(text.find("LevelOperator"), std::string::npos);
    EXPECT_NE(text.find("LevelService"), std::string::npos);
    EXPECT_NE(text.find("mechanic"), std::string::npos);
    EXPECT_NE(text.find("visitor"), std::string::npos);
    // The level entry is no user.
    EXPECT_EQ(text.find("#LV"), std::string::npos);
    // The level password and the user password as asterisks, the empty one as nothing.
    size_t asterisks = 0;
    // Steps on by six after each hit, so one group of six asterisks is counted once. Two are
    // expected, for Service and for mechanic, since the visitor's password is empty.
    for (size_t at = text.find("******"); at != std::string::npos; at = text.find("******", at + 6))
        ++asterisks;
    EXPECT_EQ(asterisks, 2u);
    for (const char* clear : {"918273", "564738"})
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;
}

TEST_F(PasswordReportTest, TheRowsShowWhatIsSetAndLeaveOutWhatIsOff)
{
    ASSERT_TRUE(PasswordReport::Print(m_job, m_project));
    const std::vector<test::PdfWord> words = test::PdfWords(m_dialogs.LastFile());
    // Settings row: 2 levels, limit 9, signal choice 1 printed as "0", digit passwords
    // yes, digit names no.
    const auto maskName = test::FindWord(words, "logoutmask.msk");
    ASSERT_TRUE(maskName);
    // Compares the height alone, not the page or the column. That is enough because this report
    // fits on one page, but it proves only that the text is somewhere in the row.
    auto inRow = [&words](const test::PdfWord& anchor, const std::string& text) {
        for (const test::PdfWord& word : words)
            if (word.text == text && std::abs(word.yMin - anchor.yMin) < 2.0)
                return true;
        return false;
    };
    EXPECT_TRUE(inRow(*maskName, "2"));
    EXPECT_TRUE(inRow(*maskName, "9"));
    EXPECT_TRUE(inRow(*maskName, "0"));
    EXPECT_TRUE(inRow(*maskName, "Yes"));
    EXPECT_TRUE(inRow(*maskName, "No"));
    // Operator: no failed-login limit (255), no logout, permission 1 only.
    const auto operatorTag = test::FindWord(words, "LevelOperator");
    ASSERT_TRUE(operatorTag);
    EXPECT_FALSE(inRow(*operatorTag, "255"));
    EXPECT_FALSE(inRow(*operatorTag, "******"));
    // Counts the crosses and does not just look for one, because a second cross would mean the
    // cleared m_secondFlag was ignored.
    int crosses = 0;
    for (const test::PdfWord& word : words)
        if (word.text == "X" && std::abs(word.yMin - operatorTag->yMin) < 2.0)
            ++crosses;
    EXPECT_EQ(crosses, 1);
    // Service: limit 3, logout after 15 minutes, its password as asterisks, both permissions.
    const auto serviceTag = test::FindWord(words, "LevelService");
    ASSERT_TRUE(serviceTag);
    EXPECT_TRUE(inRow(*serviceTag, "3"));
    EXPECT_TRUE(inRow(*serviceTag, "15"));
    EXPECT_TRUE(inRow(*serviceTag, "******"));
}

TEST_F(PasswordReportTest, ACancelledPrintDialogPrintsNothing)
{
    m_dialogs.acceptPrint = false;
    EXPECT_FALSE(PasswordReport::Print(m_job, m_project));
    // The dialog was asked once and recorded its path, but nothing may have been written there.
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dialogs.LastFile()));
}

// Both prints use the same m_job, so pages left over from the first would make the second file
// longer than one page.
TEST_F(PasswordReportTest, EachPrintIsAJobOfItsOwn)
{
    ASSERT_TRUE(PasswordReport::Print(m_job, m_project));
    ASSERT_TRUE(PasswordReport::Print(m_job, m_project));
    ASSERT_EQ(m_dialogs.Files().size(), 2u);
    EXPECT_EQ(test::PdfPages(m_dialogs.Files()[0]).size(), 1u);
    EXPECT_EQ(test::PdfPages(m_dialogs.Files()[1]).size(), 1u);
}

}  // namespace
