/*
 * Runs the panel type dialog and the firmware download through the started main frame, with a real
 * panel catalogue behind them. A test stores its answers first (file names, a function that
 * operates the panel type dialog, message replies) and then issues a frame command, which uses
 * them while it runs. The results are read from the open project, the current panel and the
 * messages in the sink. The firmware dialog is also tested alone, built directly on the PLC setup.
 */
#include "StartedFrameFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "designer/app/ui/FirmwareDlg.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "support/CaseNames.h"

namespace {

// The designer with its real catalogue: a new project asks for its panel type, the panel
// type command asks again, the firmware command picks a panel for the download.
class PanelTypeDlgTest : public frametest::StartedFrameTest {
protected:
    void NewProject()
    {
        // The project path has to be in place before the command, which asks for it while running.
        m_dialogs.newProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectNew);
        // A failed ASSERT leaves only this helper, not the test that called it. The collected
        // messages are printed because they tell why no project opened.
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    }
    static void Click(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    }
    static void SelectName(QComboBox* combo, const char* name)
    {
        const int index = combo->findText(QString::fromUtf8(name));
        // An unknown name gives -1, which would silently clear the selection if it were set.
        ASSERT_GE(index, 0) << name;
        combo->setCurrentIndex(index);
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
        // Makes sure the edit took the text in full, so that a refused key is not mistaken for a
        // fault in the dialog.
        ASSERT_EQ(edit->text(), text);
    }
    const CProjInfo& Info() const { return m_app->GetProjectData().m_projInfo; }
};

TEST_F(PanelTypeDlgTest, ANewProjectAsksForItsPanelTypeAndKeepsWhatWasChosen)
{
    m_panelTypeAnswer = [](CPanelTypeDlg& dialog) {
        SelectName(dialog.PanelCombo(), "Vantrel 1024 T");
        EXPECT_TRUE(dialog.WidthEdit()->isEnabled());
        Type(dialog.WidthEdit(), QStringLiteral("800"));
        Type(dialog.HeightEdit(), QStringLiteral("600"));
        QTest::mouseClick(dialog.MemoryButton(4), Qt::LeftButton);
        // The fifth memory choice stands for 20 megabytes and fills the edit itself, so the edit
        // is locked.
        EXPECT_EQ(dialog.MemoryEdit()->text(), QStringLiteral("20"));
        EXPECT_FALSE(dialog.MemoryEdit()->isEnabled());
        dialog.ConnectionCombo()->setCurrentIndex(2);
        Click(dialog, QDialogButtonBox::Ok);
    };
    NewProject();
    EXPECT_EQ(m_panelTypeDialogs, 1);
    EXPECT_EQ(Info().m_panelType, 10);
    EXPECT_EQ(Info().m_resolutionWidth, 800);
    EXPECT_EQ(Info().m_resolutionHeight, 600);
    EXPECT_EQ(Info().m_memorySizeChoice, 4);
    EXPECT_EQ(Info().m_memorySize, 20);
    // The connection picked above has become the second link, and it has to refer to the first PLC
    // of the setup.
    ASSERT_EQ(Info().m_links.size(), 2u);
    EXPECT_EQ(Info().m_links[1]->m_plcId, m_app->PlcSetup().GetPlcs().front()->m_plcId);
    EXPECT_EQ(m_app->GetCurrentPanel()->m_type, 10);
    // The project takes its palette file from the chosen panel.
    EXPECT_EQ(m_app->m_project.m_paletteFile, m_app->GetCurrentPanel()->m_paletteFile);
    EXPECT_TRUE(m_app->IsProjectModified());
}

TEST_F(PanelTypeDlgTest, TheCommandCancelledChangesNothing)
{
    NewProject();
    ASSERT_TRUE(Frame()->Action(FrameCommand::PanelType)->isEnabled());
    // Creating the project has already opened the dialog, so the command is measured against the
    // count so far.
    const int before = m_panelTypeDialogs;
    // A copy is needed because Info() refers to the live project, which the command could change.
    const CProjInfo kept = Info();
    m_panelTypeAnswer = [](CPanelTypeDlg& dialog) {
        // A panel of input kind 1 forces 4 megabytes and has no resolution of its own.
        SelectName(dialog.PanelCombo(), "Vantrel 320 K");
        // Choosing the panel must update the memory and resolution fields at once, before OK or
        // Cancel.
        EXPECT_TRUE(dialog.MemoryButton(0)->isChecked());
        EXPECT_EQ(dialog.MemoryEdit()->text(), QStringLiteral("4"));
        EXPECT_FALSE(dialog.WidthEdit()->isEnabled());
        EXPECT_FALSE(dialog.HeightEdit()->isEnabled());
        EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("320"));
        EXPECT_EQ(dialog.ConnectionCombo()->count(), 3);
        Click(dialog, QDialogButtonBox::Cancel);
    };
    Frame()->OnCommand(FrameCommand::PanelType);
    EXPECT_EQ(m_panelTypeDialogs, before + 1);
    EXPECT_EQ(Info().m_panelType, kept.m_panelType);
    EXPECT_EQ(Info().m_memorySizeChoice, kept.m_memorySizeChoice);
    EXPECT_EQ(Info().m_memorySize, kept.m_memorySize);
    EXPECT_EQ(Info().m_links.size(), kept.m_links.size());
}

TEST_F(PanelTypeDlgTest, AResolutionOutOfRangeKeepsTheDialogOpenWithItsMessage)
{
    NewProject();
    bool stillOpen = false;
    m_panelTypeAnswer = [&](CPanelTypeDlg& dialog) {
        SelectName(dialog.PanelCombo(), "Vantrel 1024 T");
        // One above the upper limit of 1600 that the message names.
        Type(dialog.WidthEdit(), QStringLiteral("1601"));
        Click(dialog, QDialogButtonBox::Ok);
        // Has to be noted here, while the dialog is open. OK was refused, so the answer must then
        // close the dialog itself.
        stillOpen = dialog.isVisible();
        dialog.reject();
    };
    Frame()->OnCommand(FrameCommand::PanelType);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(43764, {10, 1600, 10, 1200})});
    // The project keeps its type 8; the panel selected in the abandoned dialog would have been 10.
    EXPECT_EQ(Info().m_panelType, 8);
}

TEST_F(PanelTypeDlgTest, TheFirmwareDialogOffersTheShownPanelsAndGivesTheOneChosen)
{
    CFirmwareDlg dialog(m_app->PlcSetup());
    QComboBox* combo = dialog.PanelCombo();
    EXPECT_EQ(combo->currentIndex(), 0);
    // This panel is in the catalogue's naming scheme but must not be offered for a download.
    EXPECT_EQ(combo->findText(QStringLiteral("Vantrel 640 T (first series)")), -1);
    EXPECT_EQ(combo->count(), 8);
    SelectName(combo, "Vantrel 800 T");
    dialog.show();
    Click(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.ChosenPanel(), nullptr);
    EXPECT_EQ(dialog.ChosenPanel()->m_type, 9);
}

TEST_F(PanelTypeDlgTest, TheFirmwareDialogCancelledChoosesNothing)
{
    CFirmwareDlg dialog(m_app->PlcSetup());
    dialog.show();
    Click(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The first entry is preselected, yet without OK it does not count as chosen.
    EXPECT_EQ(dialog.ChosenPanel(), nullptr);
}

struct FirmwareCase {
    const char* name;
    const char* file;
    // Tells whether a download function is installed before the command runs.
    bool transfer;
    // The message expected after the opening question, or 0 when the file is to be sent.
    unsigned message;
};

// gtest finds this by the argument's type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const FirmwareCase& c, std::ostream* out) { *out << c.name; }

class FirmwareCommandTest : public PanelTypeDlgTest, public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(FirmwareCommandTest, AsksPicksThePanelChecksTheExtensionAndHandsTheFileOn)
{
    const FirmwareCase& c = GetParam();
    m_sink.Answer(platform::MessageResult::Yes);
    // Queued before the command, since it must run inside the firmware dialog's event loop. An
    // ASSERT that fails here ends only the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CFirmwareDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        SelectName(dialog->PanelCombo(), "Vantrel 800 T");
        Click(*dialog, QDialogButtonBox::Ok);
    });
    QString filter;
    // Stands in for the file dialog: it notes the filter it is offered and returns the file of the
    // case.
    Frame()->SetFirmwareFileChooser([&](const QString&, const QString& shownFilter, const QString&) {
        filter = shownFilter;
        return QString::fromUtf8(c.file);
    });
    std::vector<std::string> sent;
    if (c.transfer)
        Frame()->SetFirmwareDownload([&](const std::string& path) { sent.push_back(path); });
    Frame()->OnCommand(FrameCommand::FirmwareDownload);

    ASSERT_NE(m_app->GetCurrentPanel(), nullptr);
    // The picked panel becomes the current one even when the file is refused afterwards.
    EXPECT_EQ(m_app->GetCurrentPanel()->m_type, 9);
    const std::string extension = m_app->GetCurrentPanel()->GetFirmwareExtension();
    EXPECT_EQ(filter.toStdString(), FormatResString(43768, {extension}));
    // The list is compared whole and in order, so an additional message would fail the test too.
    std::vector<std::string> texts = {LoadResString(1040)};
    if (c.message == 469)
        texts.push_back(LoadResString(469));
    if (c.message == 43767)
        texts.push_back(FormatResString(43767, {std::string(c.file)}));
    EXPECT_EQ(m_sink.Texts(), texts);
    // The file is handed on only if no message follows the question.
    EXPECT_EQ(sent, c.message == 0 ? std::vector<std::string>{c.file} : std::vector<std::string>{});
}

// The extension is compared without regard to case: MF2 is sent, and mf2 gets past the check as
// far as the missing transfer.
INSTANTIATE_TEST_SUITE_P(Files, FirmwareCommandTest,
                         ::testing::Values(FirmwareCase{"Sent", "/tmp/panel.MF2", true, 0},
                                           FirmwareCase{"OtherExtension", "/tmp/panel.bin", true, 469},
                                           FirmwareCase{"NoTransfer", "/tmp/panel.mf2", false, 43767}),
                         test::CaseName);

TEST_F(PanelTypeDlgTest, TheFirmwareCommandEndsWithoutYes)
{
    m_sink.Answer(platform::MessageResult::No);
    // Answering No has to end the command before a file is asked for.
    bool chooserAsked = false;
    Frame()->SetFirmwareFileChooser([&](const QString&, const QString&, const QString&) {
        chooserAsked = true;
        return QString();
    });
    Frame()->OnCommand(FrameCommand::FirmwareDownload);
    EXPECT_FALSE(chooserAsked);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{LoadResString(1040)});
}

}  // namespace

namespace {

TEST_F(PanelTypeDlgTest, AProjectOfAnUnknownPanelTypeTakesTheTypeChosenWhileItOpens)
{
    NewProject();
    // Written straight into the data, past the dialog, so that the saved project carries a type
    // the catalogue does not know.
    m_app->GetProjectData().m_projInfo.m_panelType = 77;
    Frame()->OnCommand(FrameCommand::ProjectSave);
    Frame()->OnCommand(FrameCommand::ProjectClose);
    ASSERT_FALSE(m_app->IsProjectOpen());
    // Drops the messages of saving and closing, so that the front message below comes from
    // opening.
    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::Yes);
    m_panelTypeAnswer = [](CPanelTypeDlg& dialog) {
        // Type 77 matches no entry, so the dialog starts without a selection.
        EXPECT_EQ(dialog.PanelCombo()->currentIndex(), -1);
        SelectName(dialog.PanelCombo(), "Vantrel 800 T");
        Click(dialog, QDialogButtonBox::Ok);
    };
    m_dialogs.openProject = PressProject();
    Frame()->OnCommand(FrameCommand::ProjectOpen);
    ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    ASSERT_FALSE(m_sink.Texts().empty());
    EXPECT_EQ(m_sink.Texts().front(), FormatResString(615, {77}));
    // Both the project data and the current panel must have moved from 77 to the type chosen in
    // the dialog.
    EXPECT_EQ(Info().m_panelType, 9);
    EXPECT_EQ(m_app->GetCurrentPanel()->m_type, 9);
}

}  // namespace
