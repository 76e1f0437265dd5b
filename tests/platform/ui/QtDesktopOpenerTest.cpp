#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/QtDesktopOpener.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string>& Warnings()
{
    static std::vector<std::string> warnings;
    return warnings;
}

void RecordWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    Warnings().push_back(text.toStdString());
}

// A desktop with no program that opens documents: the search path holds an empty folder.
class DesktopWithoutLauncher : public testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
        fs::create_directories(m_dir.Path() / "bin");
        setenv("PATH", (m_dir.Path() / "bin").c_str(), 1);
        std::ofstream(m_dir.Path() / "page.html") << "<html><body>Notes</body></html>";
        Warnings().clear();
        m_oldHandler = qInstallMessageHandler(RecordWarning);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_oldHandler);
        setenv("PATH", m_oldPath.c_str(), 1);
    }
    std::string Page() const { return (m_dir.Path() / "page.html").string(); }

    test::TempDir m_dir;
    std::string m_oldPath;
    QtMessageHandler m_oldHandler = nullptr;
};

}  // namespace

// The caller then shows the page in the program's own help window; nothing is written to
// the error stream the user never sees.
TEST_F(DesktopWithoutLauncher, OpeningAPageAnswersFalseWithoutAWarning)
{
    platform::QtDesktopOpener opener;
    EXPECT_FALSE(opener.Open(Page()));
    EXPECT_FALSE(opener.OpenPage(Page(), "topic1"));
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}
