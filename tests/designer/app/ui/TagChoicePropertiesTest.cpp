/*
 * Tests the tag properties sheet through EditTagProperties, with pages supplied by a factory that
 * the test installs. The factory notes the name and class the sheet starts with, then queues a
 * timer that fires once the sheet runs. The timer reads the caption and buttons, puts another name
 * into the sheet and presses its Cancel button, and that name is what EditTagProperties returns.
 */
#include "designer/app/ui/TagProperties.h"

#include <string>

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace {

class TagPropertiesTest : public ::testing::Test {
protected:
    TagPropertiesTest()
    {
        m_texts.Set(33016, "Tag Properties");
        m_texts.Set(33045, "Close");
        m_texts.Set(166, "Help");
        SetResourceTable(&m_texts);
    }
    ~TagPropertiesTest() override
    {
        // The factory captures the fixture and the table is one of its members, so neither may
        // stay installed once the fixture is gone.
        InstallTagPagesFactory({});
        SetResourceTable(nullptr);
    }

    // Pages that note what the sheet handed them and, once it runs, move to another tag
    // and close the sheet with its one button.
    void InstallClosingPages(const QString& nameAtEnd)
    {
        InstallTagPagesFactory([this, nameAtEnd](CMyPropSheet& sheet) {
            m_startName = sheet.m_strResult;
            m_startClass = sheet.m_nResult;
            sheet.AddPage(new QWidget, QStringLiteral("Format"));
            // The timer waits for the event loop, so it sees the finished sheet. The name is
            // captured by value because the factory has returned by then.
            QTimer::singleShot(0, &sheet, [this, &sheet, nameAtEnd] {
                m_caption = sheet.windowTitle();
                m_okHidden = sheet.GetButton(CMyPropSheet::Place::Ok)->isHidden();
                m_closeText = sheet.GetButton(CMyPropSheet::Place::Cancel)->text();
                m_helpShown = !sheet.GetButton(CMyPropSheet::Place::Help)->isHidden();
                sheet.m_strResult = nameAtEnd;
                sheet.PressButton(CMyPropSheet::Place::Cancel);
            });
        });
    }

    platform::StringTable m_texts;
    QString m_startName;
    // Starts at -1 so that a reported class of 0 proves that the factory ran.
    int m_startClass = -1;
    QString m_caption;
    QString m_closeText;
    bool m_okHidden = false;
    bool m_helpShown = false;
};

}  // namespace

TEST_F(TagPropertiesTest, WithoutTagPagesNothingIsShownAndTheNameComesBack)
{
    EXPECT_FALSE(HasTagPages());
    EXPECT_EQ(EditTagProperties("MOTOR_ON", 0), "MOTOR_ON");
    EXPECT_EQ(EditTagProperties("", 1), "");
}

TEST_F(TagPropertiesTest, TheSheetStartsOnTheTagAndGivesTheTagItEndedOn)
{
    InstallClosingPages(QStringLiteral("PUMP"));
    EXPECT_TRUE(HasTagPages());
    EXPECT_EQ(EditTagProperties("MOTOR_ON", 2), "PUMP");
    EXPECT_EQ(m_startName, QStringLiteral("MOTOR_ON"));
    // The class counts for a new tag only: with a name given, the 2 arrives as 0.
    EXPECT_EQ(m_startClass, 0);
    EXPECT_EQ(m_caption, QStringLiteral("Tag Properties"));
    EXPECT_TRUE(m_okHidden);
    EXPECT_EQ(m_closeText, QStringLiteral("Close"));
    EXPECT_TRUE(m_helpShown);
}

TEST_F(TagPropertiesTest, ANewTagStartsInTheGivenClass)
{
    InstallClosingPages(QStringLiteral("NEW_TAG"));
    EXPECT_EQ(EditTagProperties("", 2), "NEW_TAG");
    EXPECT_EQ(m_startName, QString());
    EXPECT_EQ(m_startClass, 2);
    // Class 2 was kept above, but 3 is not accepted and becomes 0.
    EXPECT_EQ(EditTagProperties("", 3), "NEW_TAG");
    EXPECT_EQ(m_startClass, 0);
}
