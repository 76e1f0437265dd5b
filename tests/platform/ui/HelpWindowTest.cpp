#include <gtest/gtest.h>

#include <QApplication>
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
        m_opener.result = false;
        platform::InstallHelpViewer(&m_window);
    }
    void TearDown() override { platform::InstallHelpViewer(nullptr); }

    std::string Page(const char* name) const { return (m_dir.Path() / name).string(); }
    void Write(const char* name, const std::string& html) const
    {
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
    EXPECT_EQ(m_opener.opened, (std::vector<std::string>{Page("first.html")}));
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(fs::path(m_window.CurrentPage()), m_dir.Path() / "first.html");
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("First page"));
    EXPECT_TRUE(m_window.Browser()->toPlainText().contains(QStringLiteral("First")));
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
    EXPECT_EQ(fs::path(m_window.CurrentPage()), m_dir.Path() / "second.html");
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Second page"));
    m_window.Browser()->backward();
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("First page"));
}

TEST_F(HelpWindowTest, AMissingOrUnreadablePageIsNotShown)
{
    EXPECT_FALSE(platform::ShowHelpPage(Page("missing.html")));
    EXPECT_FALSE(m_window.Show(m_dir.Path().string()));
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(HelpWindowTest, WithoutAHelpWindowOnlyTheDesktopCanShowAPage)
{
    platform::InstallHelpViewer(nullptr);
    EXPECT_FALSE(platform::ShowHelpPage(Page("first.html")));
    EXPECT_EQ(m_opener.opened.size(), 1u);
}
