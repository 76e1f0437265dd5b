/*
 * Drives the modal password sheet from inside its own run and checks the project around it.
 * RunSheet arms a callback and sends the command; the callback works the pages until the sheet
 * closes, and the test body then looks at the project data, the saved file or the printed PDF.
 * Messages collect in m_sink, which also answers questions, so an answer is set before the click
 * that asks. A new user is in the open project while the sheet still shows, so leaving the sheet
 * has to clear away entries that were not finished.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ExamplePressFrame.h"
#include "SheetDriving.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/settings/ui/PswGeneralPage.h"
#include "designer/settings/ui/PswLevelPage.h"
#include "designer/settings/ui/PswNumberField.h"
#include "designer/settings/ui/PswUserPage.h"
#include "platform/MessageSink.h"

// The password sheet of the designer on the example project, driven as the user drives it:
// its changes reach the saved project and its password file, its report names no password,
// and what it refuses it refuses with its message and no change.

namespace {

using settingstest::WhenModal;
using settingstest::Type;
using settingstest::Choose;

namespace fs = std::filesystem;

// The printed report is searched for each of these, so one that reaches the paper fails the test.
const std::vector<std::string> kExamplePasswords = {"1111", "1234", "2222", "4711"};

// Adds to the open example project a way to run the sheet, to read the messages shown and to catch
// what is printed. The tests count on the example's 2 levels and 4 users.
class PasswordSheetTest : public ExamplePressFrame {
protected:
    // Hands out the live project data by reference, so a test can set figures before the sheet
    // opens and see changes while it is still open.
    CProjInfo& Info() { return m_app->GetProjectData().m_projInfo; }
    // Runs the password command; the sheet is handed to the action once it shows.
    void RunSheet(std::function<void(CInfoSheet&)> action)
    {
        // An ASSERT inside the callback leaves just the callback, not the test. The flag stays
        // false when the modal window is not the sheet, and the check after the command then
        // fails.
        bool ran = false;
        // Armed before the command is sent, because OnCommand comes back after the sheet has
        // closed.
        WhenModal([&](QWidget* window) {
            auto* sheet = qobject_cast<CInfoSheet*>(window);
            ASSERT_NE(sheet, nullptr);
            ran = true;
            action(*sheet);
            // An action that stops early or does not close the sheet would leave the command
            // waiting, so the sheet is closed here by the same path as Escape.
            if (sheet->isVisible())
                sheet->reject();
        });
        Frame()->OnCommand(FrameCommand::Passwords);
        EXPECT_TRUE(ran);
    }
    std::vector<std::string> MessageTexts() const { return m_sink.Texts(); }
    // Looks for a part of a message, so tests need not repeat the whole wording. It searches all
    // texts since the last Clear, not just the latest one.
    bool ShownContaining(const std::string& part) const
    {
        for (const std::string& text : m_sink.Texts())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Built on the test's own folder, which the base class has already set up by the time this
    // member is made.
    test::PdfReportDialogs m_pdf{m_dir.Path()};
};

template <typename Page>
Page* PageOf(CInfoSheet& sheet, int index)
{
    // A page of another type is recorded as a failure and null is returned. EXPECT is used because
    // ASSERT needs a function that returns void.
    auto* page = qobject_cast<Page*>(sheet.GetPage(index));
    EXPECT_NE(page, nullptr) << "page " << index;
    return page;
}

TEST_F(PasswordSheetTest, TheSheetHasItsThreePagesAndOpeningAndClosingItChangesNothing)
{
    // The bytes of the project file are kept, so that even a rewrite with other content would show
    // at the end.
    const std::string before = test::ReadFile(m_dir.Path() / "Press" / "Press.prj");
    RunSheet([](CInfoSheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Password System"));
        PageOf<CPswGeneralPage>(sheet, 0);
        PageOf<CPswLevelPage>(sheet, 1);
        PageOf<CPswUserPage>(sheet, 2);
        EXPECT_TRUE(sheet.GetButton(CMyPropSheet::Place::Help)->isVisible());
        // Each change of page can be refused by the page being left, so the active index is
        // checked after each step.
        for (int page = 0; page < 3; ++page) {
            sheet.SetActivePage(page);
            ASSERT_EQ(sheet.GetActiveIndex(), page);
        }
        // The button at Place::Apply is the one that accepts and closes this sheet. Accepting
        // without an edit must leave the project unmodified, just as closing it would.
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(Info().m_levels.size(), 2u);
    EXPECT_EQ(Info().m_users.size(), 4u);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Press" / "Press.prj"), before);
}

TEST_F(PasswordSheetTest, LevelsUsersAndPasswordsEditedOnTheSheetAreSavedAndReadBack)
{
    // The sheet starts from a project without a user limit.
    Info().m_passwordSettings.m_userLimit = 0;
    RunSheet([this](CInfoSheet& sheet) {
        auto* general = PageOf<CPswGeneralPage>(sheet, 0);
        auto* levels = PageOf<CPswLevelPage>(sheet, 1);
        auto* users = PageOf<CPswUserPage>(sheet, 2);
        // Raising the count from 2 to 3 creates level 2, which the level page can offer once this
        // page has been left.
        Type(general->LevelCount()->Edit(), QStringLiteral("3"));
        sheet.SetActivePage(1);
        ASSERT_EQ(sheet.GetActiveIndex(), 1);

        Choose(levels->LevelCombo(), 2);
        levels->NameCheck()->click();
        Type(levels->NameEdit(), QStringLiteral("Shift lead"));
        // A new level allows 10 failed logins; switched off it allows any number.
        EXPECT_TRUE(levels->LimitCheck()->isChecked());
        EXPECT_EQ(levels->Limit()->Edit()->text(), QStringLiteral("10"));
        // Switching the limit off is stored as 255, which is checked after the reload.
        levels->LimitCheck()->click();
        levels->PasswordCheck()->click();
        EXPECT_EQ(levels->PasswordEdit()->echoMode(), QLineEdit::Password);
        // Switched on, the level's password must be typed before the page is left.
        sheet.SetActivePage(2);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(ShownContaining("Level 2 has its password switched on"));
        // The leading zero matters: "0246" is stored as "246", as the checks after the reload
        // show.
        Type(levels->PasswordEdit(), QStringLiteral("0246"));
        sheet.SetActivePage(2);
        ASSERT_EQ(sheet.GetActiveIndex(), 2);

        // Both the answer and the callback for the name dialog are set before the click, because
        // the click runs the question and the dialog to their end before it returns.
        m_sink.Answer(platform::MessageResult::Yes);
        WhenModal([](QWidget* window) {
            auto* dialog = qobject_cast<CNameEntryDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->GetEdit()->setText(QStringLiteral("4455"));
            dialog->accept();
        });
        users->NewButton()->click();
        ASSERT_EQ(users->UserCombo()->currentText(), QStringLiteral("4455"));
        // A new user starts on the highest level, here 2. Level 1 is chosen further down, so the 1
        // read back from the file proves that the choice was stored and not the default.
        EXPECT_EQ(users->LevelCombo()->currentIndex(), 2);
        EXPECT_TRUE(users->PasswordEdit()->text().isEmpty());
        // A new user without a typed password keeps the sheet open.
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_TRUE(ShownContaining("The new user '4455' needs a password"));
        Type(users->PasswordEdit(), QStringLiteral("1357"));
        Choose(users->LevelCombo(), 1);

        // Page setup and print act on the password report from every page.
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_EQ(m_pdf.pageSetups, 1);
        // The layout is recorded when the page setup runs, so it is tested before it is used.
        ASSERT_TRUE(m_pdf.seenLayout);
        EXPECT_EQ(m_pdf.seenLayout->orientation(), QPageLayout::Landscape);
        sheet.PressButton(CMyPropSheet::Place::Cancel);
        EXPECT_EQ(m_pdf.Files().size(), 1u);
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(m_app->IsProjectModified());

    ASSERT_EQ(m_pdf.Files().size(), 1u);
    const std::string report = test::PdfText(m_pdf.LastFile());
    EXPECT_NE(report.find("4455"), std::string::npos) << report;
    EXPECT_NE(report.find("Shift lead"), std::string::npos);
    // Searching for "246" finds the typed "0246" as well as the stored form without its zero.
    for (const std::string& password : {std::string("246"), std::string("1357")})
        EXPECT_EQ(report.find(password), std::string::npos) << password;
    for (const std::string& password : kExamplePasswords)
        EXPECT_EQ(report.find(password), std::string::npos) << password;

    // Saving, closing and opening again makes sure that the values below come from the files and
    // not from memory.
    Frame()->OnCommand(FrameCommand::ProjectSave);
    ASSERT_FALSE(m_app->IsProjectModified()) << ::testing::PrintToString(m_sink.Texts());
    Frame()->OnCommand(FrameCommand::ProjectClose);
    ASSERT_FALSE(m_app->IsProjectOpen());
    OpenPress();

    const CProjInfo& info = Info();
    ASSERT_EQ(info.m_levels.size(), 3u);
    EXPECT_EQ(info.m_levels[2]->m_name, "Shift lead");
    // 255 is the stored form of a switched-off login limit; a level left alone would show the 10
    // of a new level.
    EXPECT_EQ(info.m_levels[2]->m_value8, 255);
    // The limit was 0 when the sheet opened, yet it reads 6 after the reload, with five users in
    // the project.
    EXPECT_EQ(info.m_passwordSettings.m_userLimit, 6);
    std::string levelPassword;
    // A result below 0 means that the level has no password entry; otherwise the password is
    // written to the string.
    ASSERT_GE(info.FindLevelEntry(2, &levelPassword), 0);
    EXPECT_EQ(levelPassword, "246");
    int index = -1;
    const COneUser* user = info.FindUserByName("4455", &index);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->m_password, "1357");
    EXPECT_EQ(user->m_level, 1);
    const auto mode = fs::status(m_dir.Path() / "Press" / "Press.pwm").permissions();
    // The password file must give no rights to the group or to others, so masking with both sets
    // has to leave nothing.
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(PasswordSheetTest, ALevelStillUsedStopsTheRemovalWithItsMessageAndALowLimitIsRefused)
{
    // The sheet starts from a project without a user limit.
    Info().m_passwordSettings.m_userLimit = 0;
    RunSheet([this](CInfoSheet& sheet) {
        auto* general = PageOf<CPswGeneralPage>(sheet, 0);
        // A count of 0 would remove levels 1 and 2 of the example, but the user "service" still
        // has level 1. The refusal names that user and puts the field back to 2.
        Type(general->LevelCount()->Edit(), QStringLiteral("0"));
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_TRUE(ShownContaining("Password level 1 is still assigned to these users: service"))
            << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(general->LevelCount()->Edit()->text(), QStringLiteral("2"));

        // Drops the first refusal, so a failure below prints just the messages of the second
        // attempt.
        m_sink.Clear();
        // A limit of 3 is below the 4 users present, so the field is raised to 4, the lowest
        // figure that fits them.
        Type(general->UserLimit()->Edit(), QStringLiteral("3"));
        sheet.PressButton(CMyPropSheet::Place::Apply);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_TRUE(ShownContaining("The project holds 4 user entries")) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(general->UserLimit()->Edit()->text(), QStringLiteral("4"));
        // Typing beyond the range is refused by the number reader.
        Type(general->LevelCount()->Edit(), QStringLiteral("201"));
        // The keys arrive one by one: 2 and 20 are taken, and the last 1 is dropped because 201 is
        // out of range.
        EXPECT_EQ(general->LevelCount()->Edit()->text(), QStringLiteral("20"));
        // Escape takes what the page shows: back to the stored figures first.
        Type(general->LevelCount()->Edit(), QStringLiteral("2"));
        Type(general->UserLimit()->Edit(), QStringLiteral("0"));
        sheet.reject();
    });
    EXPECT_EQ(Info().m_levels.size(), 2u);
    EXPECT_EQ(Info().m_users.size(), 4u);
    EXPECT_EQ(Info().m_passwordSettings.m_userLimit, 0);
}

TEST_F(PasswordSheetTest, ADuplicateUserNameIsRefusedByTheNameEntryAndNothingIsAdded)
{
    RunSheet([this](CInfoSheet& sheet) {
        // Free user names, so that the example's names can be typed.
        PageOf<CPswGeneralPage>(sheet, 0)->NameRuleRadio(0)->click();
        sheet.SetActivePage(2);
        auto* users = PageOf<CPswUserPage>(sheet, 2);
        const int rows = users->UserCombo()->count();
        m_sink.Answer(platform::MessageResult::Yes);
        WhenModal([this](QWidget* window) {
            auto* dialog = qobject_cast<CNameEntryDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            // The example's user is "service", so this also shows that names differing just in
            // case count as the same.
            dialog->GetEdit()->setText(QStringLiteral("SERVICE"));
            dialog->accept();
            // A refused accept keeps the dialog open for another try; the test has to reject it,
            // or the click on New would not return.
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(ShownContaining("already exists"));
            dialog->reject();
        });
        users->NewButton()->click();
        EXPECT_EQ(users->UserCombo()->count(), rows);
        sheet.PressButton(CMyPropSheet::Place::Apply);
    });
    EXPECT_EQ(Info().m_users.size(), 4u);
}

TEST_F(PasswordSheetTest, EscapeTakesOutANewUserAndALevelPasswordThatWereNeverTyped)
{
    RunSheet([this](CInfoSheet& sheet) {
        sheet.SetActivePage(1);
        auto* levels = PageOf<CPswLevelPage>(sheet, 1);
        // The example's level 1 has a password: switched off, then on again and not typed.
        Choose(levels->LevelCombo(), 1);
        ASSERT_TRUE(levels->PasswordCheck()->isChecked());
        levels->PasswordCheck()->click();
        m_sink.Answer(platform::MessageResult::Yes);
        levels->PasswordCheck()->click();
        ASSERT_TRUE(levels->PasswordCheck()->isChecked());
        // Switching the password on creates its entry at once, before anything is typed. Leaving
        // with Escape must therefore remove it, as checked after the run.
        ASSERT_GE(Info().FindLevelEntry(1), 0);
        sheet.reject();
    });
    EXPECT_LT(Info().FindLevelEntry(1), 0);

    RunSheet([this](CInfoSheet& sheet) {
        sheet.SetActivePage(2);
        auto* users = PageOf<CPswUserPage>(sheet, 2);
        m_sink.Answer(platform::MessageResult::Yes);
        WhenModal([](QWidget* window) {
            auto* dialog = qobject_cast<CNameEntryDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->GetEdit()->setText(QStringLiteral("8899"));
            dialog->accept();
        });
        users->NewButton()->click();
        // The user is in the project as soon as the name is accepted, still without a password, so
        // Escape has something to take out.
        ASSERT_NE(Info().FindUserByName("8899"), nullptr);
        sheet.reject();
    });
    EXPECT_EQ(Info().FindUserByName("8899"), nullptr);
    // A user with an empty password must not be left behind, whatever its name.
    for (const auto& user : Info().m_users)
        EXPECT_FALSE(user->m_password.empty()) << user->m_name;
}

}  // namespace
