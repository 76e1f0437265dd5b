/*
 * Checks which way a help page reaches the reader: ShowHelpPage asks the desktop first and turns
 * to the installed help window when the desktop refuses. The fixture writes two linked pages, lets
 * the recording opener refuse and installs the window, so a test changes just the part it is
 * about. Later cases follow anchors within a long page and the window's place on the screen and
 * beside modal dialogs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "platform/HelpViewer.h"
#include "platform/ui/HelpWindow.h"
#include "support/RecordingOpener.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write("first.html", "<html><head><title>First page</title></head><body><h1>First</h1>"
                            "<p><a href=\"second.html#part\">On</a></p></body></html>");
        Write("second.html", "<html><head><title>Second page</title></head><body><h1 id=\"part\">Second</h1>"
                             "</body></html>");
        // The desktop refuses by default, which sends ShowHelpPage on to the help window.
        m_opener.result = false;
        platform::InstallHelpViewer(&m_window);
    }
    // The installed pointer is taken back before m_window is destroyed with the fixture, so it
    // does not outlive the window into the next test.
    void TearDown() override { platform::InstallHelpViewer(nullptr); }

    std::string Page(const char* name) const { return (m_dir.Path() / name).string(); }
    void Write(const char* name, const std::string& html) const
    {
        // The stream is a temporary and closes at the end of the statement, so the page is
        // completely on disk before anything reads it.
        std::ofstream(m_dir.Path() / name, std::ios::binary) << html;
    }

    test::TempDir m_dir;
    test::RecordingOpener m_opener;
    platform::HelpWindow m_window;
};

}  // namespace

TEST_F(HelpWindowTest, APageTheDesktopDoesNotShowOpensInTheHelpWindow)
{
    ASSERT_TRUE(platform::ShowHelpPage(Page("first.html")));
    // The desktop was asked exactly once, although the page ended up in the help window.
    EXPECT_EQ(m_opener.opened, (std::vector<std::string>{Page("first.html")}));
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(fs::path(m_window.CurrentPage()), m_dir.Path() / "first.html");
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("First page"));
    EXPECT_TRUE(m_window.Browser()->toPlainText().contains(QStringLiteral("First")));
    // Qt ends a program when the last visible window with this attribute closes. Without it, a
    // help window left open does not keep the program running after its main window is gone.
    EXPECT_FALSE(m_window.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(HelpWindowTest, APageTheDesktopShowsLeavesTheHelpWindowClosed)
{
    m_opener.result = true;
    ASSERT_TRUE(platform::ShowHelpPage(Page("first.html")));
    EXPECT_EQ(m_opener.opened.size(), 1u);
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(HelpWindowTest, LinksLeadToTheOtherPagesAndTheTitleFollows)
{
    ASSERT_TRUE(m_window.Show(Page("first.html")));
    // A link is taken relative to the page it is on, as a click takes it.
    m_window.Browser()->setSource(m_window.Browser()->source().resolved(QUrl(QStringLiteral("second.html#part"))));
    // The page is given without the "#part" of the link, so it compares equal to the plain file
    // path.
    EXPECT_EQ(fs::path(m_window.CurrentPage()), m_dir.Path() / "second.html");
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Second page"));
    // Going back in the history must change the title as well, not only a newly set page.
    m_window.Browser()->backward();
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("First page"));
}

TEST_F(HelpWindowTest, AMissingOrUnreadablePageIsNotShown)
{
    EXPECT_FALSE(platform::ShowHelpPage(Page("missing.html")));
    // A folder exists but cannot be read as a page, so an existence check would not be enough to
    // refuse it.
    EXPECT_FALSE(m_window.Show(m_dir.Path().string()));
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(HelpWindowTest, WithoutAHelpWindowOnlyTheDesktopCanShowAPage)
{
    platform::InstallHelpViewer(nullptr);
    EXPECT_FALSE(platform::ShowHelpPage(Page("first.html")));
    // The desktop is still asked when no help window is installed; only the second way is missing.
    EXPECT_EQ(m_opener.opened.size(), 1u);
}

TEST_F(HelpWindowTest, APageOpensAtTheAnchorAskedFor)
{
    std::string body;
    // Two hundred paragraphs before the topic push it below the visible part, so a scroll position
    // above 0 proves the jump. The same text after it leaves room to scroll the topic into view.
    for (int i = 0; i < 200; ++i)
        body += "<p>Line " + std::to_string(i) + "</p>";
    Write("long.html", "<html><head><title>Long</title></head><body>" + body +
                           "<h2><a name=\"topic131380\"></a>Group</h2>" + body + "</body></html>");
    ASSERT_TRUE(platform::ShowHelpPage(Page("long.html"), "topic131380"));
    EXPECT_EQ(m_opener.anchors, (std::vector<std::string>{"topic131380"}));
    EXPECT_EQ(m_window.CurrentAnchor(), "topic131380");
    EXPECT_GT(m_window.Browser()->verticalScrollBar()->value(), 0) << "the page is shown at its topic";
    // The same page at its top again, and at its topic once more.
    ASSERT_TRUE(platform::ShowHelpPage(Page("long.html")));
    EXPECT_EQ(m_window.CurrentAnchor(), "");
    EXPECT_EQ(m_window.Browser()->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(platform::ShowHelpPage(Page("long.html"), "topic131380"));
    EXPECT_EQ(m_window.CurrentAnchor(), "topic131380");
    EXPECT_GT(m_window.Browser()->verticalScrollBar()->value(), 0);
    // Page and anchor are the same as in the call before; asking again must not throw the view
    // back to the top.
    ASSERT_TRUE(platform::ShowHelpPage(Page("long.html"), "topic131380"));
    EXPECT_GT(m_window.Browser()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindowTest, HelpAskedForFromAModalDialogStandsInFrontOfItAndWhollyOnTheScreen)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    const QRect area = dialog.screen()->availableGeometry();
    // A dialog at the right edge leaves no room beside it.
    dialog.setGeometry(area.right() - 300, area.top() + 40, 300, 200);
    dialog.show();
    // The help window can only attach itself to a dialog that Qt already counts as the active
    // modal one, which is so once it is shown.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    ASSERT_TRUE(m_window.Show(Page("first.html")));
    // The handle exists only after the native window was created, and the next check reads through
    // it.
    ASSERT_NE(m_window.windowHandle(), nullptr);
    EXPECT_EQ(m_window.windowHandle()->transientParent(), dialog.windowHandle())
        << "the help belongs to the modal dialog, so the dialog blocks it not";
    EXPECT_TRUE(area.contains(m_window.geometry())) << "help window outside the screen's work area";
    // The dialog is destroyed at the end of this test, before the fixture's window, so both are
    // hidden and the modal state is over by then.
    dialog.hide();
    m_window.hide();
}

TEST_F(HelpWindowTest, AHelpWindowMovedOffTheScreenComesBackOnItWhenItIsAskedForAgain)
{
    ASSERT_TRUE(m_window.Show(Page("first.html")));
    const QRect area = m_window.screen()->availableGeometry();
    // Only about 100 pixels in each direction stay on the screen; the second Show has to bring the
    // whole window back.
    m_window.move(area.right() - 100, area.bottom() - 100);
    ASSERT_TRUE(m_window.Show(Page("second.html")));
    EXPECT_TRUE(area.contains(m_window.geometry()));
    EXPECT_EQ(m_window.windowHandle()->transientParent(), nullptr) << "no modal dialog asked for it";
}

TEST_F(HelpWindowTest, HelpStandsBesideTheDialogWhereTheScreenHasRoomSoItsButtonsStayInSight)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    const QRect area = dialog.screen()->availableGeometry();
    // A small dialog near the left edge leaves the room to its right free, unlike the dialog at
    // the right edge in the earlier test.
    dialog.setGeometry(area.left() + 10, area.top() + 40, 200, 150);
    dialog.show();
    ASSERT_TRUE(m_window.Show(Page("first.html")));
    // Compared with the dialog's frame, so its title bar must stay uncovered too.
    EXPECT_FALSE(m_window.geometry().intersects(dialog.frameGeometry()));
    EXPECT_TRUE(area.contains(m_window.geometry()));
    dialog.hide();
    m_window.hide();
}
