/*
 * Checks how a command's caption and shortcut become its tool tip. CommandName strips the caption,
 * CommandToolTip joins that name and the keys through the pattern in text 42500, and
 * KeepCommandToolTip renews the tip whenever the action changes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>

#include "designer/base/TextResources.h"
#include "designer/app/ui/CommandToolTip.h"
#include "platform/StringTable.h"

namespace {

class CommandToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(42500, "%s [%s]");
        SetResourceTable(&m_texts);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    // Key names are spelled differently on each platform, so expected texts are built from the
    // native form instead of being written out.
    static QString Keys(const QKeySequence& shortcut) { return shortcut.toString(QKeySequence::NativeText); }

    platform::StringTable m_texts;
};

}  // namespace

TEST(CommandName, IsTheMenuTextWithoutShortcutMarkAndTrailingDots)
{
    struct Case {
        const char* caption;
        const char* name;
    };
    // A doubled mark stands for a real ampersand, so "Pac&k && go" gives "Pack & go". A lone mark
    // at the end goes, but the blank before it stays.
    const Case cases[] = {
        {"&Save project", "Save project"},      {"Save project &as...", "Save project as"},
        {"P&rinter set-up...", "Printer set-up"}, {"Pac&k && go", "Pack & go"},
        {"Grid", "Grid"},                        {"(No recent project)", "(No recent project)"},
        {"", ""},                                {"Trailing &", "Trailing "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandName(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name)) << c.caption;
}

TEST_F(CommandToolTipTest, NamesTheShortcutInTheLibrarysForm)
{
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(CommandToolTip(QStringLiteral("&Save project"), save),
              QStringLiteral("Save project [") + Keys(save) + QLatin1Char(']'));
    // Without a shortcut the pattern is left out, so no empty brackets appear.
    EXPECT_EQ(CommandToolTip(QStringLiteral("&Compile"), QKeySequence()), QStringLiteral("Compile"));
}

TEST_F(CommandToolTipTest, AnActionKeepsItsTipInStepWithItsShortcut)
{
    QAction action(QStringLiteral("&Open project..."));
    KeepCommandToolTip(&action);
    EXPECT_EQ(action.toolTip(), QStringLiteral("Open project"));
    // No second call is needed after a change of shortcut; clearing it takes the brackets away
    // again.
    action.setShortcut(QKeySequence(Qt::Key_F3));
    EXPECT_EQ(action.toolTip(), QStringLiteral("Open project [") + Keys(QKeySequence(Qt::Key_F3)) + QLatin1Char(']'));
    action.setShortcut(QKeySequence());
    EXPECT_EQ(action.toolTip(), QStringLiteral("Open project"));
}
