/*
 * Drives the property sheet and its info variant through their buttons and keys, and checks which
 * page hooks run, in what order, and how the sheet ends. Recording pages append each hook they get
 * to one log shared by the fixture, so the log shows the order across pages. No page is active
 * until the sheet is shown, so tests call show or exec before they look at activation or button
 * visibility, and often clear the log afterwards to isolate one action. What a button does follows
 * from its caption id first and from its place second.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace {

// A page that records what the sheet asks of it.
class RecordingPage : public QLabel, public CMyPropSheet::Page {
public:
    RecordingPage(std::vector<std::string>& log, std::string name, PrintScope scope = PrintScope::None)
        : m_log(log), m_name(std::move(name)), m_scope(scope)
    {
    }
    void OnSetActive() override { m_log.push_back(m_name + " active"); }
    bool OnKillActive() override
    {
        m_log.push_back(m_name + " leave");
        // The call is logged before the answer, so a refusal shows up in the log as well.
        return m_bLetGo;
    }
    bool OnApply() override
    {
        if (m_bLogsApply)
            m_log.push_back(m_name + " apply");
        return m_bApplies;
    }
    void OnOK() override { m_log.push_back(m_name + " ok"); }
    void OnCancel() override { m_log.push_back(m_name + " cancel"); }
    PrintScope GetPrintScope() const override { return m_scope; }
    void PageSetup() override { m_log.push_back(m_name + " page setup"); }
    void Print() override { m_log.push_back(m_name + " print"); }

    bool m_bLetGo = true;
    bool m_bApplies = true;
    // While this is false OnApply still runs and answers but leaves no trace, so an expected log
    // without apply lines does not mean that no page was applied.
    bool m_bLogsApply = false;

private:
    // Held by reference, so the log must outlive the page.
    std::vector<std::string>& m_log;
    std::string m_name;
    PrintScope m_scope;
};

class MyPropSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(419, "OK");
        m_texts.Set(1594, "Cancel");
        m_texts.Set(166, "Help");
        m_texts.Set(200, "Page &Setup");
        m_texts.Set(33150, "&Print");
        m_texts.Set(33045, "&Close");
        m_texts.Set(33160, "Project information");
        m_texts.Set(500, "Properties");
        SetResourceTable(&m_texts);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    // Lists the captions in the order Ok, Cancel, Apply, Help. It must be called after show, since
    // before that no button counts as visible and the list is empty.
    static std::vector<QString> ShownCaptions(const CMyPropSheet& sheet)
    {
        std::vector<QString> captions;
        using P = CMyPropSheet::Place;
        for (P place : {P::Ok, P::Cancel, P::Apply, P::Help})
            if (sheet.GetButton(place)->isVisible())
                captions.push_back(sheet.GetButton(place)->text());
        return captions;
    }

    platform::StringTable m_texts;
    std::vector<std::string> m_log;
};

using Place = CMyPropSheet::Place;
using Action = CMyPropSheet::Action;

TEST_F(MyPropSheetTest, DefaultButtonsAndTitle)
{
    CMyPropSheet sheet(500);
    sheet.AddPage(new QLabel, QStringLiteral("General"));
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(ShownCaptions(sheet), (std::vector<QString>{"OK", "Cancel", "Help"}));
    // Nothing offers help yet, so the button cannot be pressed.
    EXPECT_FALSE(sheet.GetButton(Place::Help)->isEnabled());
    // QDialog sends Return to a default or autoDefault button, so with neither set on any of the
    // four, Return presses nothing.
    for (Place place : {Place::Ok, Place::Cancel, Place::Apply, Place::Help}) {
        EXPECT_FALSE(sheet.GetButton(place)->isDefault());
        EXPECT_FALSE(sheet.GetButton(place)->autoDefault());
    }
}

TEST_F(MyPropSheetTest, AllThreeIdsMinusOneShowNoButton)
{
    CMyPropSheet sheet(500);
    sheet.AddPage(new QLabel, QStringLiteral("General"));
    // A caption id of -1 hides the button. Apply needs no such setting, because it is hidden
    // unless it is given an id.
    sheet.m_nOkCaptionId = -1;
    sheet.m_nCancelCaptionId = -1;
    sheet.m_nHelpCaptionId = -1;
    sheet.show();
    EXPECT_TRUE(ShownCaptions(sheet).empty());
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(MyPropSheetTest, ApplyOnlyWhenAskedFor)
{
    CMyPropSheet sheet(500);
    auto* page = new RecordingPage(m_log, "p");
    sheet.AddPage(page, QStringLiteral("General"));
    sheet.m_nApplyCaptionId = 33045;
    sheet.m_nHelpCaptionId = -1;
    int applied = 0;
    QObject::connect(&sheet, &CMyPropSheet::applied, [&applied] { ++applied; });
    sheet.show();
    EXPECT_EQ(ShownCaptions(sheet), (std::vector<QString>{"OK", "Cancel", "&Close"}));
    // 777 is tied to no action of its own, so the button falls back to what its place stands for.
    // Pressing it emits applied and leaves the sheet open.
    sheet.m_nApplyCaptionId = 777;
    EXPECT_EQ(sheet.GetAction(Place::Apply), Action::Apply);
    sheet.PressButton(Place::Apply);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(MyPropSheetTest, ButtonsActByTheirCaptions)
{
    CMyPropSheet sheet(500);
    EXPECT_EQ(sheet.GetAction(Place::Ok), Action::Accept);
    EXPECT_EQ(sheet.GetAction(Place::Cancel), Action::Discard);
    // The two ids are swapped, and the actions move with them: 1594 discards even in the Ok place,
    // and 419 accepts in the Cancel place.
    sheet.m_nOkCaptionId = 1594;
    sheet.m_nCancelCaptionId = 419;
    EXPECT_EQ(sheet.GetAction(Place::Ok), Action::Discard);
    EXPECT_EQ(sheet.GetAction(Place::Cancel), Action::Accept);
    // An id with no action of its own gives the place's default, which is Accept for Ok.
    sheet.m_nOkCaptionId = 4711;
    EXPECT_EQ(sheet.GetAction(Place::Ok), Action::Accept);
}

TEST_F(MyPropSheetTest, OkTakesTheShownPagesAndCancelDiscards)
{
    CMyPropSheet sheet(500);
    sheet.AddPage(new RecordingPage(m_log, "a"), QStringLiteral("A"));
    sheet.AddPage(new RecordingPage(m_log, "b"), QStringLiteral("B"));
    sheet.AddPage(new RecordingPage(m_log, "c"), QStringLiteral("C"));
    EXPECT_TRUE(m_log.empty());  // no page is active before the sheet shows
    sheet.show();
    sheet.SetActivePage(2);
    QTest::mouseClick(sheet.GetButton(Place::Ok), Qt::LeftButton);
    // Moving to page 2 makes a leave and c active. OK then asks c, the active page, to leave, and
    // calls OnOK on a and c in page order. Page b was never shown and so gets no call at all.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a active", "a leave", "c active", "c leave", "a ok", "c ok"}));
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_FALSE(sheet.isVisible());

    CMyPropSheet other(500);
    other.AddPage(new RecordingPage(m_log, "x"), QStringLiteral("X"));
    other.show();
    m_log.clear();
    QTest::mouseClick(other.GetButton(Place::Cancel), Qt::LeftButton);
    // Cancel goes straight to OnCancel and does not ask the page whether it may be left.
    EXPECT_EQ(m_log, (std::vector<std::string>{"x cancel"}));
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(MyPropSheetTest, FirstPageGiven)
{
    // The last argument is the index of the page to start on. Page a is added first but is never
    // activated, as the log below shows.
    CMyPropSheet sheet(500, nullptr, 1);
    sheet.AddPage(new RecordingPage(m_log, "a"), QStringLiteral("A"));
    sheet.AddPage(new RecordingPage(m_log, "b"), QStringLiteral("B"));
    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"b active"}));
}

TEST_F(MyPropSheetTest, PageThatRefusesToBeLeftKeepsTheSheet)
{
    CMyPropSheet sheet(500);
    auto* first = new RecordingPage(m_log, "a");
    sheet.AddPage(first, QStringLiteral("A"));
    sheet.AddPage(new RecordingPage(m_log, "b"), QStringLiteral("B"));
    sheet.show();
    first->m_bLetGo = false;
    sheet.SetActivePage(1);
    // A false from OnKillActive blocks both ways out: the switch to page 1 here and the OK below.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.PressButton(Place::Ok);
    EXPECT_TRUE(sheet.isVisible());
    first->m_bLetGo = true;
    sheet.PressButton(Place::Ok);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST_F(MyPropSheetTest, EscapeAndReturnNeverAccept)
{
    CMyPropSheet sheet(500);
    sheet.AddPage(new RecordingPage(m_log, "a"), QStringLiteral("A"));
    // exec blocks, so the keys are queued before it and sent from its event loop.
    QTimer::singleShot(0, [&sheet] {
        QTest::keyClick(&sheet, Qt::Key_Return);
        // Escape follows only if Return left the sheet open, so exec returns in either case.
        if (sheet.isVisible())
            QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.exec(), QDialog::Rejected);
    EXPECT_EQ(m_log, (std::vector<std::string>{"a active", "a cancel"}));
}

TEST_F(MyPropSheetTest, CloseBoxDiscards)
{
    CMyPropSheet sheet(500);
    sheet.AddPage(new RecordingPage(m_log, "a"), QStringLiteral("A"));
    sheet.show();
    sheet.close();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    // The close box runs the same page hook as the Cancel button.
    EXPECT_EQ(m_log.back(), "a cancel");
}

TEST_F(MyPropSheetTest, HelpButtonCallsTheHandler)
{
    CMyPropSheet sheet(500);
    int asked = 0;
    // Setting a handler is what enables the Help button; DefaultButtonsAndTitle checks that it is
    // disabled without one.
    sheet.SetHelpHandler([&asked] { ++asked; });
    sheet.show();
    ASSERT_TRUE(sheet.GetButton(Place::Help)->isEnabled());
    QTest::mouseClick(sheet.GetButton(Place::Help), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(MyPropSheetTest, APageThatRefusesToApplyKeepsTheSheetOpenOnItAndNoPageTakesItsEdits)
{
    CMyPropSheet sheet(500);
    auto* first = new RecordingPage(m_log, "a");
    auto* second = new RecordingPage(m_log, "b");
    sheet.AddPage(first, QStringLiteral("A"));
    sheet.AddPage(second, QStringLiteral("B"));
    sheet.show();
    sheet.SetActivePage(1);
    first->m_bApplies = false;
    first->m_bLogsApply = second->m_bLogsApply = true;
    m_log.clear();
    sheet.PressButton(Place::Ok);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // OK first asks the active page b to leave, then applies the shown pages in order. Page a
    // refuses, so b is not applied and no page gets OnOK. The sheet then switches back to a, which
    // asks b to leave a second time and activates a.
    EXPECT_EQ(m_log, (std::vector<std::string>{"b leave", "a apply", "b leave", "a active"}));
    first->m_bApplies = true;
    m_log.clear();
    sheet.PressButton(Place::Ok);
    EXPECT_FALSE(sheet.isVisible());
    // Every shown page is applied before the first OnOK runs. A maintainer must keep these as two
    // passes, or a late refusal would find earlier pages already finished.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a leave", "a apply", "b apply", "a ok", "b ok"}));
}

TEST_F(MyPropSheetTest, ARemovedPageLeavesTheSheetAndTheShownMarksMoveWithTheOthers)
{
    CMyPropSheet sheet(500);
    auto* first = new RecordingPage(m_log, "a");
    auto* second = new RecordingPage(m_log, "b");
    auto* third = new RecordingPage(m_log, "c");
    sheet.AddPage(first, QStringLiteral("A"));
    sheet.AddPage(second, QStringLiteral("B"));
    sheet.AddPage(third, QStringLiteral("C"));
    sheet.show();
    // Visiting page 2 and coming back marks a and c as shown, while b stays unmarked.
    sheet.SetActivePage(2);
    sheet.SetActivePage(0);
    // Removing b moves c from index 2 to 1, and its shown mark has to move too. If it stayed
    // behind, c would miss the apply and ok calls expected below.
    sheet.RemovePage(second);
    first->m_bLogsApply = third->m_bLogsApply = true;
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(second->parent(), nullptr);
    m_log.clear();
    sheet.PressButton(Place::Ok);
    EXPECT_EQ(m_log, (std::vector<std::string>{"a leave", "a apply", "c apply", "a ok", "c ok"}));
    // The removed page has no parent any more, so the sheet will not delete it and the test must.
    delete second;
}

TEST_F(MyPropSheetTest, PagesHandBackAResult)
{
    CMyPropSheet sheet(500);
    sheet.m_strResult = QStringLiteral("Motor");
    sheet.m_nResult = 3;
    EXPECT_EQ(sheet.m_strResult, QStringLiteral("Motor"));
    // Each temporary is a new sheet, so these lines check the starting values and not the ones set
    // above.
    EXPECT_EQ(CMyPropSheet(500).m_nResult, 0);
    EXPECT_TRUE(CMyPropSheet(500).m_strResult.isEmpty());
}

TEST_F(MyPropSheetTest, InfoSheetDefaults)
{
    CInfoSheet sheet(33160);
    sheet.AddPage(new RecordingPage(m_log, "tags", CMyPropSheet::Page::PrintScope::WhileActive), QStringLiteral("T"));
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Project information"));
    EXPECT_EQ(ShownCaptions(sheet), (std::vector<QString>{"Page &Setup", "&Print", "&Close"}));
    // The info sheet gives the usual places other jobs: Ok opens the page setup, Cancel prints and
    // Apply closes. The tests below that press Place::Cancel on such a sheet are therefore
    // printing.
    EXPECT_EQ(sheet.GetAction(Place::Ok), Action::PageSetup);
    EXPECT_EQ(sheet.GetAction(Place::Cancel), Action::Print);
    EXPECT_EQ(sheet.GetAction(Place::Apply), Action::Close);

    CInfoSheet withHelp(33160);
    // Help is off by default here, unlike on the plain sheet, and is switched on before show.
    withHelp.m_bHasHelp = true;
    withHelp.show();
    EXPECT_EQ(ShownCaptions(withHelp), (std::vector<QString>{"Page &Setup", "&Print", "&Close", "Help"}));
}

TEST_F(MyPropSheetTest, InfoSheetPrintsTheActivePageOrTheFirstOne)
{
    using Scope = CMyPropSheet::Page::PrintScope;
    CInfoSheet active(33160);
    active.AddPage(new RecordingPage(m_log, "tags", Scope::WhileActive), QStringLiteral("T"));
    active.AddPage(new RecordingPage(m_log, "blocks", Scope::WhileActive), QStringLiteral("B"));
    active.show();
    active.SetActivePage(1);
    m_log.clear();
    active.PressButton(Place::Cancel);
    active.PressButton(Place::Ok);
    // Both pages can print while active, so the one in front, blocks, gets both calls and tags
    // gets none.
    EXPECT_EQ(m_log, (std::vector<std::string>{"blocks print", "blocks page setup"}));
    EXPECT_TRUE(active.isVisible());

    CInfoSheet first(480);
    first.AddPage(new RecordingPage(m_log, "general", Scope::WholeSheet), QStringLiteral("G"));
    first.AddPage(new RecordingPage(m_log, "users"), QStringLiteral("U"));
    first.show();
    first.SetActivePage(1);
    m_log.clear();
    first.PressButton(Place::Cancel);
    // The active page users has scope None, so the call goes to the first page, whose scope covers
    // the whole sheet.
    EXPECT_EQ(m_log, (std::vector<std::string>{"general print"}));

    CInfoSheet none(480);
    none.AddPage(new RecordingPage(m_log, "plain"), QStringLiteral("P"));
    none.show();
    m_log.clear();
    none.PressButton(Place::Cancel);
    none.PressButton(Place::Ok);
    // With no page that can print, both buttons do nothing and the sheet stays open.
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(none.isVisible());
}

TEST_F(MyPropSheetTest, InfoSheetCloseAsksThePageAndEscapeDoesNotWait)
{
    CInfoSheet sheet(33160);
    auto* page = new RecordingPage(m_log, "p");
    sheet.AddPage(page, QStringLiteral("P"));
    sheet.show();
    page->m_bLetGo = false;
    // Apply is the Close button here. It asks the active page through OnKillActive, and a refusal
    // keeps the sheet open.
    sheet.PressButton(Place::Apply);
    EXPECT_TRUE(sheet.isVisible());
    m_log.clear();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    // Escape still asks the page once, but closes the sheet although the answer is no. Unlike on
    // the plain sheet, OnCancel is not called.
    EXPECT_EQ(m_log, (std::vector<std::string>{"p leave"}));

    CInfoSheet closed(33160);
    closed.AddPage(new RecordingPage(m_log, "q"), QStringLiteral("Q"));
    closed.show();
    m_log.clear();
    closed.close();
    EXPECT_FALSE(closed.isVisible());
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    EXPECT_EQ(m_log, (std::vector<std::string>{"q leave"}));
}

TEST_F(MyPropSheetTest, InfoSheetReturnDoesNothing)
{
    CInfoSheet sheet(33160);
    sheet.AddPage(new RecordingPage(m_log, "p", CMyPropSheet::Page::PrintScope::WhileActive), QStringLiteral("P"));
    sheet.show();
    m_log.clear();
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible());
    // An empty log shows that Return reached neither the print nor the page setup button.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MyPropSheetTest, PrintFormSheetButtonsFollowTheirCaptions)
{
    using Scope = CMyPropSheet::Page::PrintScope;
    CInfoSheet sheet(403);
    sheet.AddPage(new RecordingPage(m_log, "forms", Scope::WholeSheet), QStringLiteral("F"));
    // The ids replace the info sheet's defaults and take their actions along: 33150 prints from
    // the Ok place, 419 accepts from the Cancel place and 1594 discards from the Apply place.
    sheet.m_nOkCaptionId = 33150;
    sheet.m_nCancelCaptionId = 419;
    sheet.m_nApplyCaptionId = 1594;
    sheet.show();
    EXPECT_EQ(ShownCaptions(sheet), (std::vector<QString>{"&Print", "OK", "Cancel"}));
    m_log.clear();
    sheet.PressButton(Place::Ok);
    EXPECT_EQ(m_log, (std::vector<std::string>{"forms print"}));
    // This place carries the OK caption, so pressing it ends the sheet with Accepted.
    sheet.PressButton(Place::Cancel);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);

    CInfoSheet discarded(403);
    discarded.AddPage(new RecordingPage(m_log, "forms", Scope::WholeSheet), QStringLiteral("F"));
    discarded.m_nOkCaptionId = 33150;
    discarded.m_nCancelCaptionId = 419;
    discarded.m_nApplyCaptionId = 1594;
    discarded.show();
    // Place::Apply now carries the Cancel caption and ends the sheet as rejected. It needs a
    // second sheet because the first has already ended.
    discarded.PressButton(Place::Apply);
    EXPECT_FALSE(discarded.isVisible());
    EXPECT_EQ(discarded.result(), QDialog::Rejected);
}

}  // namespace
