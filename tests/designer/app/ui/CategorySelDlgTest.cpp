/*
 * Exercises a dialog that copies one chosen attribute of the current state into the states of a
 * list. The fixture prepares the label texts, three states and the current one, and Open hands
 * them to the dialog through its public fields before Create. Tests choose a row, apply it and
 * read the outcome straight from the fixture's states, which the dialog reaches by pointer. The
 * label table is global, so it is installed before a dialog opens and taken back after each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

#include "designer/app/ui/CategorySelDlg.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace {

class CategorySelDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* labels[] = {"Font",           "Font size",           "Alignment",   "Text colour",
                                "Blinking text",  "Background colour",   "Blinking background",
                                "Transparent background", "Text number", "Picture",   "Transparency"};
        // The ids run from 702 for "Font" to 712 for "Transparency"; a later test overwrites 712
        // to make two labels read alike.
        for (int i = 0; i < 11; ++i)
            m_texts.Set(702 + i, labels[i]);
        SetResourceTable(&m_texts);
        // The states differ in each field set here, so a copied value can be told from an
        // untouched one: state 0 starts with size 10 and font 0, while the current state ends up
        // with 48 and 1.
        for (int value = 0; value < 3; ++value) {
            auto state = std::make_unique<CStateVfObject>(value);
            state->m_name = "old" + std::to_string(value) + ".bmp";
            state->m_fontSize = 10 + value;
            state->m_align = value;
            state->m_font = value;
            m_states.push_back(std::move(state));
        }
        // The source is itself one of the listed states, so applying an attribute has to leave it
        // intact while its neighbours change.
        m_current = m_states[1].get();
        m_current->m_name = "valve.bmp";
        m_current->m_fontSize = 48;
        m_current->m_align = 32;
        m_current->m_font = 1;
    }
    void TearDown() override { SetResourceTable(nullptr); }

    CCategorySelDlg* Open(unsigned mask)
    {
        // The dialog has no parent and the caller does not delete it: closing does, once deferred
        // deletions are processed. That is why the tests hold it in a QPointer.
        auto* dialog = new CCategorySelDlg(nullptr);
        dialog->m_nMask = mask;
        dialog->m_pStates = &m_states;
        dialog->m_pCurrentState = m_current;
        dialog->m_nOwnerKind = 1;
        dialog->m_onClose = [this](int kind) { m_closedKind = kind; };
        dialog->Create();
        return dialog;
    }

    platform::StringTable m_texts;
    StateList m_states;
    // Points into m_states, which owns the object, so that list must keep its second entry for as
    // long as a dialog is open.
    CStateVfObject* m_current = nullptr;
    // Stays -1 until a close is reported; Open passes owner kind 1, so a report cannot be mistaken
    // for the start value.
    int m_closedKind = -1;
};

TEST_F(CategorySelDlgTest, MaskZeroOffersNothing)
{
    QPointer<CCategorySelDlg> dialog = Open(0);
    EXPECT_EQ(dialog->AttributeList()->count(), 0);
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
    dialog->close();
}

TEST_F(CategorySelDlgTest, LabelsInBitOrderAndApplyOnlyWithASelection)
{
    QPointer<CCategorySelDlg> dialog = Open(StateAttribute::Picture | StateAttribute::Font | StateAttribute::BackColor);
    QComboBox* list = dialog->AttributeList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Font"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Background colour"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Picture"));
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
    list->setCurrentIndex(2);
    EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
    dialog->close();
}

TEST_F(CategorySelDlgTest, ThePictureGoesIntoEveryStateWithItsSize)
{
    QPointer<CCategorySelDlg> dialog = Open(StateAttribute::Picture | StateAttribute::Transparency);
    // Row 0 is Picture and row 1 Transparency. A picture travels as three fields together: the
    // name, and its size in m_fontSize and m_align, here 48 and 32.
    dialog->AttributeList()->setCurrentIndex(0);
    dialog->ApplyButton()->click();
    for (const auto& state : m_states) {
        EXPECT_EQ(state->m_name, "valve.bmp");
        EXPECT_EQ(state->m_fontSize, 48);
        EXPECT_EQ(state->m_align, 32);
    }
    // Other fields stay as they were.
    EXPECT_EQ(m_states[0]->m_font, 0);
    EXPECT_EQ(m_states[2]->m_value, 2);
    dialog->close();
}

TEST_F(CategorySelDlgTest, AttributesFollowTheirBitsEvenWhenLabelsReadAlike)
{
    // Transparency's label now reads the same as Font's. Row 1 still stands for Transparency,
    // whose value is kept in m_font, so all three states end with font 1 and state 0 keeps its
    // size of 10.
    m_texts.Set(712, "Font");
    QPointer<CCategorySelDlg> dialog = Open(StateAttribute::FontSize | StateAttribute::Transparency);
    dialog->AttributeList()->setCurrentIndex(1);
    dialog->OnApply();
    for (const auto& state : m_states)
        EXPECT_EQ(state->m_font, 1);
    EXPECT_EQ(m_states[0]->m_fontSize, 10);
    dialog->close();
}

TEST_F(CategorySelDlgTest, EachAttributeCopiesItsFields)
{
    CStateVfObject source;
    // Every field gets a different value, so a copy taken from the wrong field shows up as a wrong
    // number.
    source.m_font = 1;
    source.m_fontSize = 2;
    source.m_align = 3;
    source.m_foreColor = 4;
    source.m_blinkText = 5;
    source.m_backColor = 6;
    source.m_blinkBack = 7;
    source.m_transparent = 8;
    source.m_value = 9;
    source.m_name = "n";
    auto copied = [&source](unsigned attribute) {
        CStateVfObject target;
        // Starts from a known 0, so the 3 expected below can only come from the copy.
        target.m_align = 0;
        CopyStateAttribute(attribute, source, target);
        return target;
    };
    EXPECT_EQ(copied(StateAttribute::Font).m_font, 1);
    EXPECT_EQ(copied(StateAttribute::FontSize).m_fontSize, 2);
    EXPECT_EQ(copied(StateAttribute::Alignment).m_align, 3);
    EXPECT_EQ(copied(StateAttribute::ForeColor).m_foreColor, 4);
    EXPECT_EQ(copied(StateAttribute::Option1).m_blinkText, 5);
    EXPECT_EQ(copied(StateAttribute::BackColor).m_backColor, 6);
    EXPECT_EQ(copied(StateAttribute::Option2).m_blinkBack, 7);
    EXPECT_EQ(copied(StateAttribute::Transparent).m_transparent, 8);
    EXPECT_EQ(copied(StateAttribute::Value).m_value, 9);
    // Transparency has no field of its own here: it shares m_font with the Font attribute.
    EXPECT_EQ(copied(StateAttribute::Transparency).m_font, 1);
    const CStateVfObject picture = copied(StateAttribute::Picture);
    EXPECT_EQ(picture.m_name, "n");
    EXPECT_EQ(picture.m_fontSize, 2);
    EXPECT_EQ(picture.m_align, 3);
    EXPECT_EQ(picture.m_font, 0);
    const CStateVfObject font = copied(StateAttribute::Font);
    // Comparing with a fresh object keeps the check independent of what the default size is.
    EXPECT_EQ(font.m_fontSize, CStateVfObject().m_fontSize);
    EXPECT_TRUE(font.m_name.empty());
}

TEST_F(CategorySelDlgTest, CloseTellsTheOwnerAndDeletesTheWindow)
{
    QPointer<CCategorySelDlg> dialog = Open(StateAttribute::Font);
    ASSERT_TRUE(dialog->isVisible());
    dialog->reject();
    EXPECT_EQ(m_closedKind, 1);
    // No event loop runs in the test, so deferred deletions are sent by hand. The QPointer turns
    // null only when the dialog is really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    // Without this reset the 1 left by the first dialog would satisfy the check for the second,
    // which is closed by close() instead of reject().
    m_closedKind = -1;
    QPointer<CCategorySelDlg> second = Open(StateAttribute::Font);
    second->close();
    EXPECT_EQ(m_closedKind, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

}  // namespace
