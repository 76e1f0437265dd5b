/*
 * Checks the life of the modeless tool sheet, from page registration to its own deletion. Pages
 * are registered with the class, not with a sheet, and each new sheet builds its pages and looks
 * up their titles in its constructor, so registration and the text table must come first. Closing
 * runs the owner's callback at once, but the object goes later through a deferred deletion, which
 * is why the tests call Settle before they expect the pointer to be null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "designer/app/ui/MdlessSheet.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace {

// A page whose Cancel handling ends the sheet, as the tool pages do.
class ClosingPage : public QLabel, public CMyPropSheet::Page {
public:
    explicit ClosingPage(CMdlessSheet& sheet) : m_sheet(sheet) {}
    void OnCancel() override
    {
        // Detaching comes before closing. The test that uses this page expects the owner to be
        // told exactly once across both calls.
        m_sheet.DetachFromFrame();
        m_sheet.close();
    }

private:
    CMdlessSheet& m_sheet;
};

class MdlessSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(33137, "Project tools");
        m_texts.Set(166, "Help");
        SetResourceTable(&m_texts);
        // The registered pages outlive a single sheet and test, so they are cleared before and
        // after each test.
        CMdlessSheet::ClearRegisteredPages();
    }
    void TearDown() override
    {
        CMdlessSheet::ClearRegisteredPages();
        SetResourceTable(nullptr);
    }

    // Lets the deferred deletion of a closed sheet happen.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    platform::StringTable m_texts;
    QWidget m_frame;
    int m_detached = 0;
};

TEST_F(MdlessSheetTest, WithoutRegisteredPagesTheSheetIsEmpty)
{
    EXPECT_FALSE(CMdlessSheet::HasPages());
    QPointer<CMdlessSheet> sheet = new CMdlessSheet(&m_frame, [this] { ++m_detached; });
    EXPECT_EQ(sheet->GetPageCount(), 0);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Project tools"));
    EXPECT_FALSE(sheet->isModal());
    // A child of a hidden window is never visible, so the sheet must be shown before its buttons
    // are checked.
    sheet->show();
    EXPECT_FALSE(sheet->GetButton(CMyPropSheet::Place::Ok)->isVisible());
    EXPECT_FALSE(sheet->GetButton(CMyPropSheet::Place::Cancel)->isVisible());
    EXPECT_TRUE(sheet->GetButton(CMyPropSheet::Place::Help)->isVisible());
    sheet->close();
    Settle();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(MdlessSheetTest, RegisteredPagesInTheirOrder)
{
    for (unsigned title : {45192u, 46665u, 46666u})
        CMdlessSheet::RegisterPage({[](CMdlessSheet&) { return new QLabel; }, TextId(title)});
    EXPECT_TRUE(CMdlessSheet::HasPages());
    // A plain pointer will do, as the sheet is not touched after Settle has deleted it.
    auto* sheet = new CMdlessSheet(&m_frame, [] {});
    ASSERT_EQ(sheet->GetPageCount(), 3);
    EXPECT_NE(sheet->GetPage(2), nullptr);
    sheet->close();
    Settle();
}

// The pages are registered at start, before the language library is loaded; the sheet
// takes their titles from the library it finds when it is built.
TEST_F(MdlessSheetTest, TabTitlesComeFromTheLibraryLoadedWhenTheSheetIsBuilt)
{
    platform::StringTable empty;
    // With an empty table in place, a title looked up at registration would find no text.
    SetResourceTable(&empty);
    for (unsigned title : {45192u, 46665u, 46666u})
        CMdlessSheet::RegisterPage({[](CMdlessSheet&) { return new QLabel; }, TextId(title)});
    m_texts.Set(45192, "Bitmaps");
    m_texts.Set(46665, "Optimise project");
    m_texts.Set(46666, "Remove unused texts");
    SetResourceTable(&m_texts);
    auto* sheet = new CMdlessSheet(&m_frame, [] {});
    auto* tabs = sheet->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Bitmaps"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Optimise project"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Remove unused texts"));

    // A German library loaded later gives the next sheet German titles.
    platform::StringTable german;
    german.Set(33137, "Projektwerkzeuge");
    german.Set(45192, "Bitmaps");
    german.Set(46665, "Projekt optimieren");
    german.Set(46666, "Unbenutzte Texte entfernen");
    SetResourceTable(&german);
    auto* second = new CMdlessSheet(&m_frame, [] {});
    // Tab 1 is checked because "Bitmaps" on tab 0 is the same in both tables and would prove
    // nothing.
    EXPECT_EQ(second->findChild<QTabWidget*>()->tabText(1), QStringLiteral("Projekt optimieren"));
    // german is a local, so the fixture's table is put back before it is destroyed.
    SetResourceTable(&m_texts);
    sheet->close();
    second->close();
    Settle();
}

TEST_F(MdlessSheetTest, ClosingTellsTheOwnerOnceAndTheSheetGoes)
{
    QPointer<CMdlessSheet> sheet = new CMdlessSheet(&m_frame, [this] { ++m_detached; });
    sheet->show();
    sheet->close();
    EXPECT_EQ(m_detached, 1);
    Settle();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(MdlessSheetTest, PageCancelDetachesBeforeTheSheetEnds)
{
    CMdlessSheet::RegisterPage({[](CMdlessSheet& s) { return new ClosingPage(s); }, TextId(46665)});
    QPointer<CMdlessSheet> sheet;
    // The lambda holds the QPointer by reference, so that is declared first and assigned
    // afterwards. The callback reads it at closing time, when it is set.
    sheet = new CMdlessSheet(&m_frame, [this, &sheet] {
        ++m_detached;
        // The owner is told while the sheet still exists.
        EXPECT_FALSE(sheet.isNull());
    });
    sheet->show();
    // Escape reaches ClosingPage::OnCancel, which detaches and closes the sheet.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(m_detached, 1);
    Settle();
    EXPECT_TRUE(sheet.isNull());
}

}  // namespace
