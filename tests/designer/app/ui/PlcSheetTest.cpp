/*
 * Drives the PLC property sheet and the syntax help window through their real widgets. A sheet
 * test builds a CPlcSheet on the fixture's project, shows it, works controls found by number and
 * ends with PressButton. What counts is what then stands in the project's links, which messages
 * the sink collected and whether the project is marked as modified. Changes to the catalogue or
 * the links are made before the sheet is built. The help window is tested alone, with a recording
 * owner in place of the sheet.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "designer/app/ui/PlcFirm.h"
#include "designer/app/ui/PlcSheet.h"
#include "designer/app/ui/SyntaxHelpWnd.h"
#include "designer/model/ModelContext.h"
#include "support/PlcCatalogueFixture.h"
#include "support/ScriptedMessageSink.h"

namespace {

using Place = CMyPropSheet::Place;

class PlcSheetTest : public ::testing::Test {
protected:
    // The modified flag lives in the global model context and outlasts a test, so it is cleared on
    // both sides; otherwise the checks on IsProjectModified could see an earlier test's change.
    void SetUp() override { GetModelContext().SetProjectModified(false); }
    void TearDown() override { GetModelContext().SetProjectModified(false); }

    // Finds a child by its object name, "control" followed by the number, at any depth below the
    // given widget. A wrong number or a wrong widget type gives null, and the callers use the
    // result unchecked.
    template <typename T>
    T* Control(QWidget& sheet, int id) const
    {
        return sheet.findChild<T*>(QStringLiteral("control%1").arg(id));
    }
    // Chooses the PLC by its name, as the user does in the list.
    void ChoosePlc(CPlcSheet& sheet, const char* name) const
    {
        auto* combo = Control<QComboBox>(*sheet.FirmPage(), 1162);
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(name)));
    }

    test::PlcCatalogueFixture f;
    test::ScriptedMessageSink sink;
};

TEST_F(PlcSheetTest, AChangedConnectionIsWrittenIntoTheProjectOnOk)
{
    f.AddBlock("W", 8, 5, 1);
    CPlcSheet sheet(f.project, f.setup, &f.panel, "/nonexistent/");
    sheet.show();
    QWidget& firm = *sheet.FirmPage();
    EXPECT_TRUE(Control<QComboBox>(firm, 1209)->isEnabled());
    EXPECT_EQ(Control<QLabel>(firm, 1229)->text(), QStringLiteral("HLT 2.x"));
    EXPECT_EQ(Control<QComboBox>(firm, 1278)->currentText(), QStringLiteral("19200 Bd"));
    // Selects the second connection before the PLC is chosen, because the choices that follow
    // belong to the selected connection. That is why m_links[1] changes below while m_links[0]
    // keeps PLC 42.
    Control<QComboBox>(firm, 1209)->setCurrentIndex(1);
    ChoosePlc(sheet, "Beta");
    // Beta's defaults, its COMDRV port and its script page.
    EXPECT_EQ(Control<QLineEdit>(firm, 1443)->text(), QStringLiteral("5"));
    EXPECT_FALSE(Control<QLineEdit>(firm, 1444)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(firm, 1548)->isEnabled());
    EXPECT_EQ(Control<QComboBox>(firm, 1230)->itemText(0), QStringLiteral("System Port 0"));
    // Page 3 is fetched and used below, so the test has to stop here if the script page was not
    // added.
    ASSERT_EQ(sheet.GetPageCount(), 4);
    // The backspace removes the default 5 and the 7 takes its place, so the field holds 7 and not
    // 57. This is the station expected in the link after OK.
    QTest::keyClicks(Control<QLineEdit>(firm, 1443), QStringLiteral("\b7"));
    // The first entry is "System Port 0"; in the link it becomes the system port flag together
    // with port number 0.
    Control<QComboBox>(firm, 1230)->setCurrentIndex(0);
    sheet.SetActivePage(3);
    QTest::keyClicks(sheet.GetPage(3)->findChild<QPlainTextEdit*>(), QStringLiteral("init"));

    // The answer is queued before the button is pressed, since the question comes up while OK is
    // still being handled. With Yes the sheet goes on and is accepted in spite of the message.
    sink.Answer(platform::MessageResult::Yes);
    sheet.PressButton(Place::Ok);

    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Too long for Beta (4)"});
    const COneLink& link = *f.project.m_projInfo.m_links[1];
    EXPECT_EQ(link.m_plcId, 7);
    EXPECT_EQ(link.m_stationA, 7);
    EXPECT_EQ(link.m_flags, COneLink::kFlagSystemPort);
    EXPECT_EQ(link.m_port, 0);
    EXPECT_EQ(link.m_script, "init");
    EXPECT_EQ(f.project.m_projInfo.m_links[0]->m_plcId, 42);
    EXPECT_EQ(f.project.m_blocks[0]->m_tagNames.size(), 2u);
    EXPECT_TRUE(GetModelContext().IsProjectModified());
}

TEST_F(PlcSheetTest, CancelLeavesTheProjectAsItWas)
{
    CPlcSheet sheet(f.project, f.setup, &f.panel, "/nonexistent/");
    sheet.show();
    ChoosePlc(sheet, "Beta");
    // The new PLC has so far been held by the sheet alone; dropping it must leave both the link
    // and the modified flag untouched.
    sheet.PressButton(Place::Cancel);
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(f.project.m_projInfo.m_links[0]->m_plcId, 42);
    EXPECT_EQ(f.project.m_projInfo.m_links[0]->m_flags, 0);
    EXPECT_FALSE(GetModelContext().IsProjectModified());
}

TEST_F(PlcSheetTest, AValueOutsideItsRangeKeepsTheSheetOpenAndChangesNothing)
{
    CPlcSheet sheet(f.project, f.setup, &f.panel, "/nonexistent/");
    sheet.show();
    QLineEdit* station = Control<QLineEdit>(*sheet.FirmPage(), 1443);
    // 99 lies above the upper limit of 31, so OK is refused with one message. The sheet stays open
    // and the link keeps its station 0, which shows that the check comes before the writing.
    station->setText(QStringLiteral("99"));
    sheet.PressButton(Place::Ok);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"From 0 to 31"});
    EXPECT_EQ(f.project.m_projInfo.m_links[0]->m_stationA, 0);
    EXPECT_FALSE(GetModelContext().IsProjectModified());
    // Leaving the page is refused too.
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // Cancel is pressed with 99 still in the field.
    sheet.PressButton(Place::Cancel);
}

TEST_F(PlcSheetTest, SwitchingToAPlcWithoutScriptRemovesTheScriptPage)
{
    CPlcSheet sheet(f.project, f.setup, &f.panel, "/nonexistent/");
    sheet.show();
    ChoosePlc(sheet, "Beta");
    ASSERT_EQ(sheet.GetPageCount(), 4);
    ChoosePlc(sheet, "Alpha");
    EXPECT_EQ(sheet.GetPageCount(), 3);
    // Alpha's defaults replace Beta's values.
    EXPECT_EQ(Control<QLineEdit>(*sheet.FirmPage(), 1443)->text(), QStringLiteral("2"));
    EXPECT_EQ(Control<QLineEdit>(*sheet.FirmPage(), 1444)->text(), QStringLiteral("10"));
    sheet.PressButton(Place::Cancel);
}

TEST_F(PlcSheetTest, TheInformationAndAddressPagesShowTheSelectedPlc)
{
    // Catalogue texts are bytes of the archive's code page.
    const_cast<COnePlc&>(*f.setup.GetPlcs()[0]).m_infoText = "Alpha information \xFC";
    CPlcSheet sheet(f.project, f.setup, &f.panel, "/nonexistent/");
    sheet.show();
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetPage(1)->findChild<QPlainTextEdit*>()->toPlainText(), QString::fromUtf8("Alpha information \u00FC"));
    sheet.SetActivePage(2);
    QWidget& data = *sheet.GetPage(2);
    auto* syntaxes = Control<QListWidget>(data, 1294);
    ASSERT_EQ(syntaxes->count(), 2);
    EXPECT_EQ(syntaxes->item(1)->text(), QStringLiteral("DBaa.DBWbb"));
    // The letter is shown with its character code: M is 4d in hexadecimal.
    EXPECT_EQ(Control<QLabel>(data, 1182)->text(), QStringLiteral("M (4d hex)"));
    EXPECT_EQ(Control<QLabel>(data, 1183)->text(), QStringLiteral("bb"));
    EXPECT_EQ(Control<QLabel>(data, 1185)->text(), QStringLiteral("aa"));
    // Choosing another syntax must also blank the parts it doesn't use: label 1185 held "aa" for
    // the first syntax and is empty for the second.
    syntaxes->setCurrentRow(1);
    EXPECT_EQ(Control<QLabel>(data, 1186)->text(), QStringLiteral("bb"));
    EXPECT_EQ(Control<QLabel>(data, 1185)->text(), QString());
    EXPECT_EQ(Control<QLabel>(data, 1181)->text(), QStringLiteral("12"));
    EXPECT_EQ(Control<QLabel>(data, 1180)->text(), QStringLiteral("ALPHA.BIN"));
    auto* lengths = Control<QListWidget>(data, 1295);
    ASSERT_EQ(lengths->count(), 3);
    EXPECT_EQ(lengths->item(2)->text(), QStringLiteral("8"));
    sheet.PressButton(Place::Cancel);
}

TEST_F(PlcSheetTest, ASingleConnectionDisablesTheConnectionCombo)
{
    // The fixture starts with two links. With one left there is nothing to choose between.
    f.project.m_projInfo.m_links.pop_back();
    CPlcSheet sheet(f.project, f.setup, &f.panel, "/nonexistent/");
    sheet.show();
    EXPECT_FALSE(Control<QComboBox>(*sheet.FirmPage(), 1209)->isEnabled());
    sheet.PressButton(Place::Cancel);
}

// Notes the calls that the window makes to its owner: the chosen rows in order, and how often
// closing was announced.
struct RecordingOwner : CSyntaxHelpWnd::Owner {
    void OnSyntaxChosen(int index) override { chosen.push_back(index); }
    void OnSyntaxHelpClosing() override { ++closings; }
    std::vector<int> chosen;
    int closings = 0;
};

TEST(SyntaxHelpWnd, ShowsTheSyntaxesAndHandsADoubleClickedOneToItsOwner)
{
    RecordingOwner owner;
    // The QPointer turns null when the window is deleted, which the last check relies on.
    QPointer<CSyntaxHelpWnd> window = CSyntaxHelpWnd::Create(&owner, nullptr);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    window->SetEntries({QStringLiteral("Maa.bb"), QStringLiteral("DBaa.DBWbb")},
                       {QStringLiteral("Bit\taddress"), QStringLiteral("Word address")});
    window->SelectSyntax(1);
    EXPECT_EQ(window->TextField()->toPlainText(), QStringLiteral("Word address"));
    EXPECT_EQ(window->List()->currentRow(), 1);
    // Two entries have the indices 0 and 1, so 2 is out of range: the text is emptied and the list
    // is left without a current row.
    window->SelectSyntax(2);
    EXPECT_TRUE(window->TextField()->toPlainText().isEmpty());
    EXPECT_EQ(window->List()->currentRow(), -1);
    window->List()->setCurrentRow(0);
    EXPECT_EQ(window->TextField()->toPlainText(), QStringLiteral("Bit\taddress"));
    // The signal is emitted directly, which avoids working out a mouse position for the row.
    emit window->List()->itemDoubleClicked(window->List()->item(0));
    EXPECT_EQ(owner.chosen, std::vector<int>{0});
    // Keys that commonly dismiss a dialog must neither hide this window nor tell the owner that it
    // is closing.
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(owner.closings, 0);
    window->Close();
    EXPECT_EQ(owner.closings, 1);
    EXPECT_FALSE(window->isVisible());
    // Close hides the window at once but leaves its deletion to a posted event. No event loop runs
    // here, so that event type has to be sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
