/*
 * Checks how the text list and the text edit use the stored profile, report changes and take a
 * paste. The controls run on the fixture's character sets and texts, and each test builds its own
 * controls. Stored sizes are read back through the profile itself, so the checks see what was
 * written and not just what a control returned.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>

#include "designer/app/VantrelApp.h"
#include "designer/base/VantrelSettings.h"
#include "designer/tags/TextRows.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "TextEditorsFixture.h"

namespace {

using namespace texteditors;

class TextControlsProfile : public TextEditorsTest {};

TEST_F(TextControlsProfile, MissingProfileValuesAreStoredWithTheirDefaults)
{
    const platform::Profile profile = CVantrelApp::CurrentProfile();
    CTextListCtrl list(m_funcs);
    list.FillTexts(true, false, &m_lists[0], QStringLiteral("Text"), -1, -1, -1, false, false);
    EXPECT_EQ(list.EnsureItemHeight(), 16);
    // The fallback given here is 0, so a 16 can only be a value that EnsureItemHeight() has
    // stored.
    EXPECT_EQ(profile.GetProfileInt(platform::SettingNames::TextListSection, TextRows::kItemHeightEntry, 0), 16);
    EXPECT_EQ(CTextRichEdit::StoredSize(), 11);
    EXPECT_EQ(profile.GetProfileInt(TextRows::kRichEditSection, TextRows::kRichEditSizeEntry, 0), 11);
    profile.WriteProfileInt(TextRows::kRichEditSection, TextRows::kRichEditSizeEntry, 10);
    // Built without a size, the edit takes the stored one: 10 * 15 = 150 twips, where 11 would
    // give 165.
    CTextRichEdit edit(m_funcs);
    EXPECT_EQ(edit.HeightTwips(), 150);
}

TEST_F(TextControlsProfile, RowChangesAreReportedOnceForListedTextsAndEditsOnlyWhenAsked)
{
    CTextListCtrl list(m_funcs);
    list.FillTexts(true, true, &m_lists[0], QStringLiteral("Text"), -1, -1, -1, false, false);
    int current = -1;
    int number = 0;
    int charset = -1;
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_TRUE(list.OnItemChanged(&current, nullptr, &number, &charset));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(charset, 1);
    // current still holds row 1 from the first call, so there is no change to report.
    EXPECT_FALSE(list.OnItemChanged(&current, nullptr, &number)) << "the same row again";

    CTextRichEdit edit(m_funcs, 11);
    QSignalSpy edited(&edit, &CTextRichEdit::textEdited);
    edit.insertPlainText(QStringLiteral("a"));
    EXPECT_EQ(edited.count(), 0) << "change notifications are off";
    edit.SetEventMaskBits(CTextRichEdit::kChangeEvent, true);
    edit.SetLanguageText(kGreek, 2, false);
    EXPECT_EQ(edited.count(), 0) << "the control's own replacement is no edit";
    edit.insertPlainText(QStringLiteral("b"));
    EXPECT_EQ(edited.count(), 1);
    edit.SetEventMaskBits(CTextRichEdit::kChangeEvent, false);
    EXPECT_EQ(edit.EventMask(), 0);
}

TEST_F(TextControlsProfile, APasteBringsNoTab)
{
    CTextRichEdit edit(m_funcs, 11);
    edit.SetLanguageText(std::string(), 0, false);
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("Pump\t1\nValve"));
    // The clipboard takes ownership of mime, so the test must not delete it.
    QApplication::clipboard()->setMimeData(mime);
    edit.paste();
    // The tab comes back as one blank, the line break as CR LF.
    EXPECT_EQ(edit.GetAllText(), "Pump 1\r\nValve");
}

}  // namespace
