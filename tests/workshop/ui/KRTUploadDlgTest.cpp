/*
 * Drives the serial upload dialog against a simulated panel and checks its controls, the file it
 * fetches and the settings it leaves behind. The fixture starts the application, fills a temporary
 * folder for the simulator to serve and brings the simulator up. Each test then takes an
 * initialised dialog from Dialog() and works it through its handlers or a simulated click, without
 * showing it.
 */
#include "workshop/ui/CKRTUploadDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <memory>

#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/HandWrittenDirFile.h"
#include "workshop/KRTApp.h"

namespace fs = std::filesystem;

namespace {

class WorkshopUploadDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test meets a
        // half-started application or a null panel.
        ASSERT_TRUE(m_app.InitInstance(std::string(VANTREL_PROGRAM_DIR) + "/"));
        m_app.Settings().port = 1;
        m_app.Settings().baudRate = 38400;
        fs::create_directories(m_dir.Path() / "panel");
        m_dir.Write("panel/press.dir", test::DirFile({{5, "press.pwm"}, {0, "press.dir"}}));
        m_dir.Write("panel/press.pwm", "users");
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel");
        ASSERT_TRUE(m_panel->Ready());
    }
    std::unique_ptr<CKRTUploadDlg> Dialog()
    {
        auto dialog = std::make_unique<CKRTUploadDlg>(m_app, (m_dir.Path() / "tree").string());
        // Whatever port name is asked for, the answer is the simulator's end of the line. The
        // lambda holds the fixture's pointer, so the dialog must not outlive the fixture.
        dialog->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        dialog->OnInitDialog();
        return dialog;
    }

    // Declared first and so destroyed last: the simulator is gone before the folder it was given.
    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    CKRTApp m_app;
    std::unique_ptr<sim::PanelSimulator> m_panel;
};

TEST_F(WorkshopUploadDialog, OpensWithTheStoredLineAndUploadWaitsForAChoice)
{
    auto dialog = Dialog();
    EXPECT_EQ(dialog->windowTitle(), "Serial Upload");
    EXPECT_EQ(dialog->PathLabel()->text().toStdString(), (m_dir.Path() / "tree").string() + "/");
    EXPECT_EQ(dialog->BaudCombo()->currentText(), "38400");
    EXPECT_FALSE(dialog->UploadButton()->isEnabled());
    EXPECT_FALSE(dialog->DetailsButton()->isEnabled());
    EXPECT_FALSE(dialog->RebootCheck()->isChecked());
    dialog->Choice(WorkshopUploadChoice::RecipeData)->setChecked(true);
    EXPECT_TRUE(dialog->UploadButton()->isEnabled());
}

TEST_F(WorkshopUploadDialog, OpenedAndClosedItChangesNothing)
{
    auto dialog = Dialog();
    dialog->reject();
    EXPECT_EQ(m_app.Settings().port, 1u);
    EXPECT_EQ(m_app.Settings().baudRate, 38400u);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "tree"));
    EXPECT_TRUE(m_panel->Frames().empty());
}

TEST_F(WorkshopUploadDialog, UploadFetchesThePasswordsIntoTheTreeAndTheRateIsKeptAtClose)
{
    auto dialog = Dialog();
    dialog->BaudCombo()->setCurrentIndex(dialog->BaudCombo()->findText("115200"));
    // Called directly, so the check does not rest on the combo's signal being connected.
    dialog->OnBaudChanged();
    dialog->Choice(WorkshopUploadChoice::PasswordData)->setChecked(true);
    QTest::mouseClick(dialog->UploadButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->LastResult(), 0);
    // "users" is what SetUp wrote to the panel's press.pwm; it arrives in the data folder below
    // the dialog's path.
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "tree/data/press.pwm"), "users");
    EXPECT_TRUE(dialog->DetailsButton()->isEnabled());
    EXPECT_FALSE(m_sink.Messages().empty());  // the result box
    // Even closing through reject() stores the new rate: 38400 before, 115200 after.
    dialog->reject();
    EXPECT_EQ(m_app.Settings().baudRate, 115200u);
}

TEST_F(WorkshopUploadDialog, AChosenPathGetsOneTrailingSeparatorAndKeepsIt)
{
    auto dialog = Dialog();
    const std::string chosen = (m_dir.Path() / "elsewhere").string();
    dialog->chooseFolder = [&chosen](const std::string&) { return chosen; };
    dialog->OnChangePath();
    EXPECT_EQ(dialog->Path(), chosen + "/");
    // Hands back the folder it is offered, so a second separator would show up here as a changed
    // path.
    dialog->chooseFolder = [](const std::string& start) { return start; };
    dialog->OnChangePath();
    EXPECT_EQ(dialog->Path(), chosen + "/");
}

}  // namespace
