#include "workshop/WorkshopDownloadRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/model/CompiledTextFiles.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/TransferTestSupport.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/TempDir.h"
#include "workshop/HandWrittenDirFile.h"
#include "workshop/KRTDoc.h"

namespace fs = std::filesystem;

namespace {

std::string CompiledTexts(int kind, const std::string& text)
{
    CFileHeader head;
    SetCompiledFileHeader(head, CompiledTextSignature(kind), 0, 7, 0);
    const std::vector<uint8_t> bytes = BuildCompiledTextFile(head, {{"", 0}, {text, 0}});
    return std::string(bytes.begin(), bytes.end());
}

// The workshop's downloads of a compiled tree against the simulated panel.
class WorkshopDownload : public test::TransferTest {
protected:
    void SetUp() override
    {
        test::TransferTest::SetUp();
        m_dir.Write("tree/appl/plant.dir",
                    test::DirFile({{0, "plant.vfx"}, {4, "plant.t00"}, {4, "plant.h00"}, {4, "plant.e00"},
                                   {5, "plant.pwm"}, {0, "plant.dir"}},
                                  0));
        m_dir.Write("tree/appl/plant.vfx", "compiled project");
        m_dir.Write("tree/appl/txt/plant.t00", CompiledTexts(0, "Start"));
        m_dir.Write("tree/appl/txt/plant.h00", CompiledTexts(1, "Help"));
        m_dir.Write("tree/appl/txt/plant.e00", CompiledTexts(2, "Fault"));
        m_dir.Write("tree/data/plant.pwm", "users");
        fs::create_directories(m_dir.Path() / "panel");
    }
    void Connect(sim::PanelFaults faults = sim::PanelFaults())
    {
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", std::move(faults), sim::PanelFigures(),
                                                        m_clock);
        ASSERT_TRUE(m_panel->Ready());
        m_conn = std::make_unique<CPanelConnection>(m_clock);
        m_conn->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        m_conn->downloadDialog = &m_owner;
        ASSERT_TRUE(m_sets.Prepare((m_dir.Path() / "tree/appl").string() + "/", "plant"));
    }
    int Download(DownloadSelection& selection)
    {
        WorkshopDownloadRequest request;
        return RunWorkshopDownload(m_transfer, *m_conn, selection, request, &m_fileName);
    }
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const sim::ReceivedFrame& frame : m_panel->Frames())
            commands.push_back(frame.command);
        return commands;
    }
    std::string OnPanel(const std::string& name) const { return test::ReadFile(m_dir.Path() / "panel" / name); }

    test::SharedSteppingClock m_clock{std::chrono::milliseconds(1000)};
    test::TempDir m_dir;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::unique_ptr<CPanelConnection> m_conn;
    DownloadFileSets m_sets;
    std::string m_fileName;
};

TEST_F(WorkshopDownload, TheRewrittenCompiledTextsReachThePanelWhichRebootsAfterwards)
{
    // The texts are edited in the workshop and written back into the tree first.
    const std::string txt = (m_dir.Path() / "tree/appl/txt").string() + "/";
    CKRTDoc document(CKRTDoc::Mode::CompiledText, 0, txt, "plant.t00", txt + "plant.t00");
    ASSERT_TRUE(document.Load());
    ASSERT_FALSE(document.List(0).empty());
    document.List(0).back()->m_text = "Anlauf";
    document.UpdateModifiedMark();
    ASSERT_TRUE(document.Save());

    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    EXPECT_EQ(OnPanel("plant.t00"), test::ReadFile(m_dir.Path() / "tree/appl/txt/plant.t00"));
    EXPECT_NE(OnPanel("plant.t00").find("Anlauf"), std::string::npos);
    EXPECT_EQ(OnPanel("plant.vfx"), "compiled project");
    EXPECT_EQ(OnPanel("plant.dir"), test::ReadFile(m_dir.Path() / "tree/appl/plant.dir"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "panel/plant.pwm"));
    const std::vector<std::string> commands = Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(), "PI");
    // The compiled project cleared the panel first, and it was rebooted at the end.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "PC"), commands.end());
    EXPECT_EQ(commands.back(), "RP");
    for (const sim::ReceivedFile& file : m_panel->StoredFiles())
        EXPECT_EQ(file.command, "FO") << file.name;
    EXPECT_FALSE(m_conn->port.IsOpen());
}

TEST_F(WorkshopDownload, PasswordDataAloneGoesUnderPwAndEndsTheCommunication)
{
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::PasswordData, true);
    selection.Click(DownloadSelection::Reboot, false);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    EXPECT_EQ(OnPanel("plant.pwm"), "users");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "panel/plant.vfx"));
    ASSERT_EQ(m_panel->StoredFiles().size(), 1u);
    EXPECT_EQ(m_panel->StoredFiles()[0].command, "PW");
    EXPECT_EQ(Commands().back(), "CE");
}

TEST_F(WorkshopDownload, APanelOfAnotherTypeGetsNothing)
{
    m_dir.Write("tree/appl/plant.dir",
                test::DirFile({{0, "plant.vfx"}, {4, "plant.t00"}, {4, "plant.h00"}, {4, "plant.e00"},
                               {5, "plant.pwm"}, {0, "plant.dir"}},
                              3));
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    EXPECT_EQ(Download(selection), 24);
    EXPECT_TRUE(m_panel->StoredFiles().empty());
    EXPECT_EQ(Commands(), (std::vector<std::string>{"PI"}));
    EXPECT_FALSE(m_conn->port.IsOpen());
}

TEST_F(WorkshopDownload, AFileThePanelRefusesStopsTheRunBeforeTheRest)
{
    sim::PanelFaults faults;
    faults.damageReceivedFiles = true;
    Connect(faults);
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    EXPECT_NE(Download(selection), 0);
    EXPECT_TRUE(m_panel->StoredFiles().empty());
    const std::vector<std::string> commands = Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "FO"), 1);
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "RP"), commands.end());
    EXPECT_FALSE(m_conn->port.IsOpen());
}

}  // namespace
