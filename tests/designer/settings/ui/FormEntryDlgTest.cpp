/*
 * Checks how the dialog for one line of a print form treats its working copy against the line it
 * was given. The fixture provides one text and three tags in different lists, of which the dialog
 * offers two. The tests change the copy through the tag box or the handlers, then accept or reject
 * and look at the original line.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "designer/settings/SettingsFixture.h"
#include "designer/settings/ui/FormEntryDlg.h"

// The line dialog of a print form edits a copy of the line: OK writes it, Cancel does not.

using namespace settings_test;

namespace {

class FormEntryDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddTag(m_project, 0, "Temp", TagDataType::Word);
        AddTag(m_project, 2, "Pump", TagDataType::Bit);
        AddTag(m_project, 1, "Fault", TagDataType::ErrorBit);
        AddText(m_project, 0, 31, "Temperature");
        // The context points to the project's own text lists, so the project has to outlive every
        // use of the context.
        m_context.lists = &m_project.m_textLists;
    }

    COneFormEntry Line(const std::string& tag)
    {
        COneFormEntry line;
        // Number 31 is the text added in SetUp, so the text of the line exists in the project.
        line.m_textNumber = 31;
        line.m_tagName = tag;
        return line;
    }

    EnglishContext m_english;
    CProjectData m_project;
    TextEditContext m_context;
};

}  // namespace

TEST_F(FormEntryDlgTest, TheTagListOffersValueAndBitTagsAndOkWritesTheChosenOne)
{
    COneFormEntry line = Line("Temp");
    CFormEntryDlg dialog(line, QStringLiteral("0"), m_project, m_context);
    QComboBox* tags = dialog.Tags();
    // Temp and Pump are offered, in that order; Fault is an error bit and is left out. Index 1 is
    // therefore Pump.
    ASSERT_EQ(tags->count(), 2);
    EXPECT_TRUE(tags->itemText(tags->currentIndex()).startsWith(QStringLiteral("Temp")));
    tags->setCurrentIndex(1);
    emit tags->activated(1);
    EXPECT_EQ(dialog.WorkingCopy().m_tagName, "Pump");
    EXPECT_EQ(line.m_tagName, "Temp") << "nothing before OK";
    dialog.accept();
    EXPECT_EQ(line.m_tagName, "Pump");
    EXPECT_EQ(line.m_textNumber, 31);
}

TEST_F(FormEntryDlgTest, AnUnknownTagIsDroppedFromTheCopyAndCancelLeavesTheLine)
{
    COneFormEntry line = Line("Gone");
    CFormEntryDlg dialog(line, QStringLiteral("3"), m_project, m_context);
    // The name is cleared in the copy as soon as the dialog is built, while the line keeps it
    // until OK.
    EXPECT_EQ(dialog.WorkingCopy().m_tagName, "");
    EXPECT_EQ(dialog.Tags()->currentIndex(), -1);
    dialog.OnNoText();
    EXPECT_EQ(dialog.WorkingCopy().m_textNumber, 0);
    dialog.reject();
    EXPECT_EQ(line.m_tagName, "Gone");
    EXPECT_EQ(line.m_textNumber, 31);
}

TEST_F(FormEntryDlgTest, ATagThatExistsButIsNotOfferedKeepsItsName)
{
    COneFormEntry line = Line("Fault");
    CFormEntryDlg dialog(line, QStringLiteral("0"), m_project, m_context);
    // Unlike Gone, this tag exists in the project, so only the selection is empty and the name
    // stays.
    EXPECT_EQ(dialog.WorkingCopy().m_tagName, "Fault");
    EXPECT_EQ(dialog.Tags()->currentIndex(), -1);
    dialog.OnNoTag();
    dialog.accept();
    EXPECT_EQ(line.m_tagName, "");
}
