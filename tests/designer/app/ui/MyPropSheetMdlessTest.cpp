#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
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
    for (const char* title : {"Pictures", "Project", "Texts"})
        CMdlessSheet::RegisterPage({[](CMdlessSheet&) { return new QLabel; }, QString::fromLatin1(title)});
    EXPECT_TRUE(CMdlessSheet::HasPages());
    auto* sheet = new CMdlessSheet(&m_frame, [] {});
    ASSERT_EQ(sheet->GetPageCount(), 3);
    EXPECT_NE(sheet->GetPage(2), nullptr);
    sheet->close();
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
    CMdlessSheet::RegisterPage({[](CMdlessSheet& s) { return new ClosingPage(s); }, QStringLiteral("Project")});
    QPointer<CMdlessSheet> sheet;
    sheet = new CMdlessSheet(&m_frame, [this, &sheet] {
        ++m_detached;
        // The owner is told while the sheet still exists.
        EXPECT_FALSE(sheet.isNull());
    });
    sheet->show();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(m_detached, 1);
    Settle();
    EXPECT_TRUE(sheet.isNull());
}

}  // namespace
