/*
 * Runs a real CVantrelApp through creating, saving and closing projects without windows. Fakes
 * stand in for the main window, the file dialogs and the masks; they answer from public fields
 * that a test fills and note what they were asked. LifecycleTest installs the frame and the
 * dialogs in SetUp, but leaves FakeMasks for a test to use itself. MarkErrorColours and
 * AsVersion166 work as a pair: the first puts findable values into a project before it is saved,
 * the second uses them to cut the saved bytes down.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "designer/app/AppFrame.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "platform/FileBytes.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace lifecycletest {

namespace fs = std::filesystem;

// The main window as the application sees it: its title, its panes and what it was asked.
class RecordingFrame : public AppFrame {
public:
    std::string GetTitle() const override { return title; }
    void SetTitle(const std::string& text) override { title = text; }
    void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
    // Answers true every time, so this frame cannot play a dialog that returns false.
    bool RunPanelTypeDialog() override
    {
        calls.push_back("panel type");
        return true;
    }
    void CloseModelessWindows() override { calls.push_back("modeless"); }
    void RefreshMaskTree() override { calls.push_back("mask tree"); }
    void ClearMaskTree() override { calls.push_back("clear mask tree"); }

    std::string title;
    std::map<int, std::string> panes;
    // One log for four methods, so a test can check their order against each other. Title and pane
    // changes are not logged here.
    std::vector<std::string> calls;
};

// File dialogs answering from scripts; an exhausted script cancels.
class ScriptedDialogs : public ProjectFileDialogs {
public:
    std::string ChooseNewProject(const std::string& startDir) override { return Next(newProjects, startDir); }
    std::string ChooseProjectToOpen(const std::string& startDir) override { return Next(openProjects, startDir); }
    std::string ChooseProjectSaveAs(const std::string& startDir) override { return Next(saveAsProjects, startDir); }

    std::deque<std::string> newProjects;
    std::deque<std::string> openProjects;
    std::deque<std::string> saveAsProjects;
    // Shared by the three dialogs, in the order they were asked.
    std::vector<std::string> startDirs;

private:
    // The folder is noted before the script is looked at, so a cancelled dialog leaves its start
    // folder too.
    std::string Next(std::deque<std::string>& script, const std::string& startDir)
    {
        startDirs.push_back(startDir);
        if (script.empty())
            return {};
        // Copied out first, because pop_front destroys the element that front refers to.
        std::string answer = script.front();
        script.pop_front();
        return answer;
    }
};

// An open mask that records what it is asked to do.
class FakeMask : public MaskDocument {
public:
    explicit FakeMask(std::string name, bool modified = true) : fileName(std::move(name)), modified(modified) {}
    std::string GetMaskFileName() const override { return fileName; }
    bool IsModified() const override { return modified; }
    bool IsConverted() const override { return converted; }
    int GetMaskMode() const override { return mode; }
    // Counts the attempt even when saveWorks makes it fail, and leaves the modified flag as it
    // was. A test therefore checks saves, not IsModified.
    bool Save() override
    {
        ++saves;
        return saveWorks;
    }
    // Writes no file and succeeds whatever saveWorks says.
    bool SaveToPath(const std::string& path) override
    {
        savedTo.push_back(path);
        return true;
    }
    // Only sets the flag; the object stays alive in its list, so a test can still inspect it.
    void Close() override { closed = true; }

    std::string fileName;
    bool modified = true;
    bool converted = false;
    int mode = 0;
    bool saveWorks = true;
    int saves = 0;
    bool closed = false;
    std::vector<std::string> savedTo;
};

// Owns the masks in two lists and hands out raw pointers. These stay valid when a list grows,
// since only the unique_ptr moves, but not when a mask is taken out of its list.
class FakeMasks : public MaskDocuments {
public:
    std::vector<MaskDocument*> OpenDocuments() override
    {
        std::vector<MaskDocument*> open;
        for (auto& mask : masks)
            open.push_back(mask.get());
        return open;
    }
    // The open mask of that name; one of the closed ones, opened for the caller; or none.
    MaskDocument* GetMaskDocument(const CMaskData& entry, const std::string& projectDir, bool* openedHere) override
    {
        // Noted before the search, so requests that find nothing are listed as well.
        folders.push_back(projectDir);
        *openedHere = false;
        for (auto& mask : masks)
            if (mask->fileName == entry.m_fileName)
                return mask.get();
        for (auto& mask : closed)
            if (mask->fileName == entry.m_fileName) {
                *openedHere = true;
                // The mask stays in the closed list: OpenDocuments does not show it, and a second
                // request for it reports openedHere as true again.
                return mask.get();
            }
        return nullptr;
    }
    void RestoreOpenMasks(bool reopen) override { restored.push_back(reopen); }
    std::vector<std::string> CollectUsedPictures() override { return pictures; }
    // Only counts; the masks list keeps its entries.
    void CloseAll() override { ++closeAlls; }

    std::vector<std::unique_ptr<FakeMask>> masks;
    std::vector<std::unique_ptr<FakeMask>> closed;
    std::vector<std::string> pictures;
    std::vector<std::string> folders;
    std::vector<bool> restored;
    int closeAlls = 0;
};

// Permissions do not stop root: a write meant to fail runs as nobody while this lives.
class AsNobody {
public:
    AsNobody()
    {
        // The group must change first, since giving up the root user also gives up the right to
        // change groups. Only the effective ids change, which is what makes the way back possible.
        if (geteuid() == 0)
            m_dropped = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~AsNobody()
    {
        if (m_dropped) {
            // The user returns before the group, in reverse order of the drop. The named variables
            // only take results that a destructor has no way to report.
            [[maybe_unused]] int user = seteuid(0);
            [[maybe_unused]] int group = setegid(0);
        }
    }
    // A copy would switch back to root at its own end while the first object still lives.
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    // True if the drop worked or the tests run as an ordinary user anyway. When it is false, a
    // write cannot be expected to fail for lack of permissions.
    bool Applies() const { return m_dropped || geteuid() != 0; }

private:
    bool m_dropped = false;
};

inline std::unique_ptr<COnePanel> Panel(int32_t type)
{
    auto panel = std::make_unique<COnePanel>();
    panel->m_type = type;
    panel->m_names = {"p0", "p1", "p2", "Panel " + std::to_string(type)};
    panel->m_paletteFile = "STD1_256.PVF";
    return panel;
}

// Three unusual values that AsVersion166 finds again in the saved bytes; they count only as one
// unbroken run in this order.
constexpr int32_t kBackColor = 0x5A5A1234;
constexpr int32_t kColor4 = 0x11223344;
constexpr int32_t kFlags = 0x55667788;

// Must run before the project is saved, for instance as the change given to SavedProject.
inline void MarkErrorColours(CProjectData& project)
{
    project.m_projInfo.m_errorBackColor = kBackColor;
    project.m_projInfo.m_errorColor4 = kColor4;
    project.m_projInfo.m_errorFlags = kFlags;
}

// Low byte first, so 0x11223344 becomes 44 33 22 11. The cast to unsigned makes the shifts work on
// the plain bit pattern.
inline std::vector<uint8_t> Le32(int32_t value)
{
    auto v = static_cast<uint32_t>(value);
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// A 1.67 file made a 1.66 one by hand: the version record's minor, and the two fields of
// the project information that came with 1.67 (error colour 4 and the error flags) cut.
inline std::vector<uint8_t> AsVersion166(std::vector<uint8_t> bytes)
{
    std::vector<uint8_t> marks = Le32(kBackColor);
    for (int32_t value : {kColor4, kFlags}) {
        std::vector<uint8_t> more = Le32(value);
        marks.insert(marks.end(), more.begin(), more.end());
    }
    auto at = std::search(bytes.begin(), bytes.end(), marks.begin(), marks.end());
    EXPECT_NE(at, bytes.end());
    // EXPECT_NE does not stop the function, so this return keeps the erase below from running past
    // the end.
    if (at == bytes.end())
        return bytes;
    // Skips the four bytes of the back colour and removes the next eight, which are colour 4 and
    // the flags.
    bytes.erase(at + 4, at + 12);
    // The minor number lies in bytes 2 and 3, low byte first. The cut starts at byte 4 or later,
    // so it cannot have moved them.
    bytes[2] = 66;
    bytes[3] = 0;
    return bytes;
}

// An application on a program folder of its own (English library, language table and
// palette of the build), a small catalogue (panel types 1 and 8, PLC 42), a recording
// frame and scripted dialogs; messages go to a scripted sink.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(ProgramDir());
        // Copies let a test change or remove a program file without touching the build.
        for (const char* file : {"VanEng.str", "LANGUAGE.CFG", "STD1_256.PVF"})
            fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / file, ProgramDir() / file);
        // Set before the application exists, so that settings Qt looks up by this variable land in
        // the test's folder and not in the user's.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
        // On failure SetUp ends here with m_app still null; TearDown runs all the same and its
        // reset accepts that.
        ASSERT_EQ(m_english.Load(ProgramDir() / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        m_app = std::make_unique<CVantrelApp>((ProgramDir() / "vantrel").string());
        SetResourceTable(&m_english);
        m_app->m_strProgramDir = ProgramDir().string() + "/";
        m_app->PlcSetup().AddPanel(Panel(1));
        m_app->PlcSetup().AddPanel(Panel(8));
        auto plc = std::make_unique<COnePlc>();
        plc->m_plcId = 42;
        m_app->PlcSetup().AddPlc(std::move(plc));
        m_frame.title = AppTitle();
        m_app->InstallFrame(&m_frame);
        m_app->InstallProjectFileDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        // The application goes first, while the frame, the dialogs and the text table it was given
        // still exist.
        m_app.reset();
        SetResourceTable(nullptr);
    }

    fs::path ProgramDir() const { return m_dir.Path() / "bin"; }
    // A folder below the test's own, ending with "/".
    std::string Folder(const std::string& name) const
    {
        fs::create_directories(m_dir.Path() / name);
        return (m_dir.Path() / name).string() + "/";
    }
    std::string AppTitle() const { return m_english.Text(57344); }
    std::string Text(unsigned id, std::initializer_list<platform::FormatArg> args = {}) const
    {
        return platform::FormatText(m_english.Text(id), args);
    }
    CVantrelApp& App() { return *m_app; }
    CProjectData& Project() { return m_app->GetProjectData(); }

    // A new project through the new command (no project open before).
    void NewProject(const std::string& folder, const std::string& file)
    {
        // The folder must end with "/", as Folder returns it, because the names are simply joined.
        // The answer is queued before the command, which asks for it while it runs.
        m_dialogs.newProjects.push_back(folder + file);
        m_app->OnProjectNew();
    }
    // A project on disk, saved by the application and closed again; the change runs on it
    // before the save.
    void SavedProject(const std::string& folder, const std::string& file,
                      const std::function<void(CProjectData&)>& change = {})
    {
        NewProject(folder, file);
        ASSERT_TRUE(m_app->IsProjectOpen());
        if (change)
            change(Project());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m_app->SaveCloseProject(true, true, false));
        // Drops what the preparation caused, so the test sees only its own messages and calls. The
        // start folders in m_dialogs are kept.
        m_sink.Clear();
        m_frame.calls.clear();
    }
    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        return platform::ReadFileBytes(path).bytes;
    }
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(platform::WriteFileBytes(path, bytes).ok);
    }

    // Members are destroyed from the last to the first, so the folder outlives everything that
    // uses it.
    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    platform::StringTable m_english;
    RecordingFrame m_frame;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<CVantrelApp> m_app;
};

}  // namespace lifecycletest
