/*
 * Runs downloads of a small compiled project tree against a simulated panel and checks the result
 * code, the commands the panel received and the files it stored. The fixture writes the tree and
 * an empty panel directory; a test then adjusts them, calls Connect to start the simulator and
 * prepare the file sets, clicks the parts it wants in a DownloadSelection and calls Download.
 * Changes to the directory file belong before Connect, because the sets are prepared there. A run
 * may change the selection it is given, so some tests look at its checks again afterwards. Two
 * parameterised suites repeat one run over a table of recipe faults and of answers to the runtime
 * question.
 */
#include "workshop/WorkshopDownloadRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/model/CompiledTextFiles.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/TransferTestSupport.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "workshop/HandWrittenDirFile.h"
#include "platform/Archive.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "workshop/KRTDoc.h"
#include "workshop/KrtTexts.h"
#include "workshop/RecipeTableCheck.h"

namespace fs = std::filesystem;

namespace {

// Builds the binary image of a text file in memory. The given text is put after an empty entry, so
// it is the last of the list, which is where the first test looks for it to edit.
std::string CompiledTexts(int kind, const std::string& text)
{
    CFileHeader head;
    SetCompiledFileHeader(head, CompiledTextSignature(kind), 0, 7, 0);
    const std::vector<uint8_t> bytes = BuildCompiledTextFile(head, {{"", 0}, {text, 0}});
    // Built from an iterator pair, so zero bytes in the image do not cut the string short.
    return std::string(bytes.begin(), bytes.end());
}

// A recipe reference of one column: the head "RCPREF", its records and the column.
void WriteReference(const fs::path& file, const std::string& column, uint16_t records)
{
    CRcpHeader header;
    // The size passed is that of the header plus exactly one column; a second column would need
    // this sum changed together with m_tagCount.
    SetCompiledFileHeader(header.m_head, "RCPREF", static_cast<uint32_t>(CRcpHeader::kStoredSize + COneRcpTag::kStoredSize),
                          7, 0);
    header.m_recordCount = records;
    header.m_tagCount = 1;
    auto tag = std::make_unique<COneRcpTag>();
    tag->m_name = column;
    header.m_tags.push_back(std::move(tag));
    // A failing ASSERT leaves only this function, and the calling test runs on. It also needs a
    // void return type, so this helper cannot hand back a value.
    ASSERT_TRUE(platform::SaveArchiveFile(file, [&header](platform::Archive& archive) {
                    header.Serialize(archive);
                    // The columns are written one by one behind the header, in the order of the
                    // vector.
                    for (auto& one : header.m_tags)
                        one->Serialize(archive);
                }).ok);
}

using Entries = std::vector<std::pair<uint8_t, std::string>>;

// Each entry pairs a number with a file name. The numbers go with the place of the file in the
// tree: 0 for appl, 4 for appl/txt, 5 for data and, in FullEntries, 6 for runtime. A new entry
// needs its file written to the matching directory.
const Entries& TreeEntries()
{
    static const Entries entries = {{0, "plant.vfx"}, {4, "plant.t00"}, {4, "plant.h00"}, {4, "plant.e00"},
                                    {5, "plant.pwm"}, {0, "plant.dir"}};
    return entries;
}

// The same with the runtime program and a recipe (reference, data and table).
Entries FullEntries()
{
    // Works on a copy, so the added names do not end up in the static list that the other tests
    // share.
    Entries entries = TreeEntries();
    entries.insert(entries.end(), {{6, "NVKW1.EXE"}, {0, "dough.ref"}, {5, "dough.act"}, {5, "dough.tab"}});
    return entries;
}

// The workshop's messages by their numbers, so the tests see which one was shown.
class WorkshopMessages {
public:
    // Each text is just "K" and its number, so message 642 reads "K642" and Asked can find it by
    // its start. Text 182 also has a place for a file name, which gives log lines such as "K182 "
    // followed by the path.
    WorkshopMessages()
    {
        // text numbers: 182, 183, 640-642
        for (unsigned id : {182u, 183u, 640u, 641u, 642u})
            m_table.Set(id, "K" + std::to_string(id) + (id == 182u ? " %s" : ""));
        // The workshop gets a pointer to the member table, so this object has to live as long as
        // downloads may look up texts.
        SetWorkshopTables(&m_table, nullptr);
    }
    // The body runs before m_table is destroyed, so the workshop is not left with a pointer to a
    // dead table.
    ~WorkshopMessages() { SetWorkshopTables(nullptr, nullptr); }

private:
    platform::StringTable m_table;
};

// The workshop's downloads of a compiled tree against the simulated panel.
class WorkshopDownload : public test::TransferTest {
protected:
    void SetUp() override
    {
        test::TransferTest::SetUp();
        // The closing 0 suits the simulated panel. The test for a panel of another type writes 3
        // here, and its run ends after the first command.
        m_dir.Write("tree/appl/plant.dir", test::DirFile(TreeEntries(), 0));
        m_dir.Write("tree/appl/plant.vfx", "compiled project");
        m_dir.Write("tree/appl/txt/plant.t00", CompiledTexts(0, "Start"));
        m_dir.Write("tree/appl/txt/plant.h00", CompiledTexts(1, "Help"));
        m_dir.Write("tree/appl/txt/plant.e00", CompiledTexts(2, "Fault"));
        m_dir.Write("tree/data/plant.pwm", "users");
        // The simulator keeps its files in this directory. Tests may put files there before
        // Connect to give the panel contents from earlier.
        fs::create_directories(m_dir.Path() / "panel");
    }
    // The runtime program and a recipe whose table the user edited in free form.
    void AddRuntimeAndRecipe()
    {
        // Overwrites the directory file from SetUp, so this has to be called before Connect
        // prepares the sets.
        m_dir.Write("tree/appl/plant.dir", test::DirFile(FullEntries(), 0));
        m_dir.Write("tree/runtime/NVKW1.EXE", "runtime program");
        // The column name has to agree with the heading of dough.tab below, "Speed" in both; one
        // of the recipe faults breaks exactly this pair.
        WriteReference(m_dir.Path() / "tree/appl/dough.ref", "Speed", 1);
        m_dir.Write("tree/data/dough.act", "recipe data");
        // A heading line and one record, the second without a line end. The whole-project test
        // expects them on the panel as two records of RecipeRecordLength(1) bytes, less 2 bytes in
        // total.
        m_dir.Write("tree/data/dough.tab", "*\tdough\tSpeed\t\r\n \tFirst\t12\t");
    }
    // Can be called again within a test: simulator and connection are replaced, so the recorded
    // frames and stored files start empty, while the panel directory keeps its contents. An ASSERT
    // failing in here does not stop the calling test.
    void Connect(sim::PanelFaults faults = sim::PanelFaults(), sim::PanelFigures figures = sim::PanelFigures())
    {
        // Panel and connection are given the same clock, so both sides of the line see the same
        // time.
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", std::move(faults), figures,
                                                        m_clock);
        ASSERT_TRUE(m_panel->Ready());
        m_conn = std::make_unique<CPanelConnection>(m_clock);
        // Whatever port name is asked for, the answer is the simulator's end of the line. The
        // lambda reads m_panel when it is called, so it follows the current simulator.
        m_conn->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        m_conn->downloadDialog = &m_owner;
        ASSERT_TRUE(m_sets.Prepare((m_dir.Path() / "tree/appl").string() + "/", "plant"));
    }
    // Returns 0 for success, otherwise the reason the run stopped. m_fileName can then name the
    // file concerned, which is why the tests print it when the result is not the expected one.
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
    // Reads the panel's directory, so it also sees files a test placed there itself. StoredUnder,
    // in contrast, lists just the files that arrived by transfer.
    std::string OnPanel(const std::string& name) const { return test::ReadFile(m_dir.Path() / "panel" / name); }

    bool Sent(const std::string& command) const
    {
        const std::vector<std::string> commands = Commands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    std::vector<std::string> StoredUnder(const std::string& command) const
    {
        std::vector<std::string> names;
        for (const sim::ReceivedFile& file : m_panel->StoredFiles()) {
            if (file.command == command)
                names.push_back(file.name);
        }
        return names;
    }
    // Compares the start of the text only, so a file name after the number does not matter. This
    // works because all the numbers have three digits; a number that begins another one would
    // match both.
    bool Asked(unsigned id) const
    {
        for (const auto& shown : m_sink.Messages()) {
            if (shown.text.rfind("K" + std::to_string(id), 0) == 0)
                return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the order here matters: the connection goes
    // before the panel, the panel before its directory and the clock, and the message table last.
    WorkshopMessages m_messages;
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
    // Replaces "Start", the entry CompiledTexts placed last.
    document.List(0).back()->m_text = "Anlauf";
    document.UpdateModifiedMark();
    ASSERT_TRUE(document.Save());

    // The panel keeps its users, so the cleared panel needs no password file from the tree.
    m_dir.Write("panel/plant.pwm", "panel users");
    // Connects only after the document is saved, so the run works with the rewritten file.
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    // Both sides are read after the run, so this compares the panel's copy with the saved file
    // byte for byte, and the next check proves that the edit is in it.
    EXPECT_EQ(OnPanel("plant.t00"), test::ReadFile(m_dir.Path() / "tree/appl/txt/plant.t00"));
    EXPECT_NE(OnPanel("plant.t00").find("Anlauf"), std::string::npos);
    EXPECT_EQ(OnPanel("plant.vfx"), "compiled project");
    EXPECT_EQ(OnPanel("plant.dir"), test::ReadFile(m_dir.Path() / "tree/appl/plant.dir"));
    EXPECT_EQ(OnPanel("plant.pwm"), "panel users");
    const std::vector<std::string> commands = Commands();
    // Guards the calls of front() and back() below, which are undefined on an empty vector.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(), "PI");
    // The compiled project cleared the panel first, and it was rebooted at the end.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "PC"), commands.end());
    EXPECT_EQ(commands.back(), "RP");
    // A password file sent from the tree would arrive under PW and fail here.
    for (const sim::ReceivedFile& file : m_panel->StoredFiles())
        EXPECT_EQ(file.command, "FO") << file.name;
    // Nothing in the fixture closes the port, so the run has to do it. Several of the failing runs
    // below are held to the same rule.
    EXPECT_FALSE(m_conn->port.IsOpen());
}

TEST_F(WorkshopDownload, TheWholeProjectSendsTheRuntimeOfTheDirectoryFileFirstThenEverySet)
{
    AddRuntimeAndRecipe();
    // Both programs lie in the tree and both are listed with number 6, but only NVKW1.EXE, the
    // earlier entry, is expected on the panel.
    m_dir.Write("tree/runtime/OTHER.EXE", "another runtime");
    m_dir.Write("tree/appl/plant.dir", test::DirFile([] {
                    Entries entries = FullEntries();
                    entries.push_back({6, "OTHER.EXE"});
                    return entries;
                }(), 0));
    Connect();
    DownloadSelection selection(m_sets);
    ASSERT_TRUE(selection.IsEnabled(DownloadSelection::AllWithRuntime));
    ASSERT_TRUE(selection.IsEnabled(DownloadSelection::RecipeData));
    selection.Click(DownloadSelection::AllWithRuntime, true);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    // The runtime the directory file names, not every program of the tree.
    // The panel keeps its files under lower-case names.
    ASSERT_EQ(StoredUnder("RO"), (std::vector<std::string>{"nvkw1.exe"}));
    EXPECT_EQ(OnPanel("nvkw1.exe"), "runtime program");
    EXPECT_EQ(m_panel->StoredFiles().front().command, "RO");
    EXPECT_EQ(StoredUnder("RW"), (std::vector<std::string>{"dough.act", "dough.tab"}));
    EXPECT_EQ(StoredUnder("PW"), (std::vector<std::string>{"plant.pwm"}));
    EXPECT_EQ(OnPanel("plant.vfx"), "compiled project");
    // The panel was cleared before the runtime, then its recipes and passwords.
    const std::vector<std::string> commands = Commands();
    // Gives the position of the first occurrence, or the number of commands if there is none. A
    // missing command therefore fails as the left side of a comparison; PW is only ever on the
    // right, but its arrival is already checked through StoredUnder.
    const auto at = [&commands](const char* command) {
        return std::find(commands.begin(), commands.end(), command) - commands.begin();
    };
    EXPECT_LT(at("PC"), at("RO"));
    EXPECT_LT(at("RO"), at("RC"));
    EXPECT_LT(at("RC"), at("CP"));
    EXPECT_LT(at("CP"), at("FO"));
    EXPECT_LT(at("FO"), at("RW"));
    EXPECT_LT(at("RW"), at("PW"));
    EXPECT_EQ(commands.back(), "RP");
    // The table went in the panel's fixed columns, and the log says it was checked.
    EXPECT_EQ(OnPanel("dough.tab").size(), 2 * RecipeRecordLength(1) - 2);
    EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), "K183"), m_owner.log.end());
    EXPECT_TRUE(selection.IsChecked(DownloadSelection::AllWithRuntime));
}

namespace {

// A recipe whose files are not right: what is wrong, the result and the file it names.
struct RecipeFault {
    // The spoil member is a plain function pointer, so the lambdas in the table must not capture
    // anything and get the directory as an argument. The file is given relative to the tree, with
    // forward slashes.
    const char* name;
    void (*spoil)(test::TempDir&);
    int result;
    const char* file;
};

// Each case damages one thing and leaves the rest intact, so the result can have only one cause.
// The reference is cut to three bytes, the table is deleted, or its heading says "Length" where
// the reference has the column "Speed".
const RecipeFault kRecipeFaults[] = {
    {"UnreadableReference", [](test::TempDir& dir) { dir.Write("tree/appl/dough.ref", "RCP"); },
     RecipeTableResult::ReferenceUnreadable, "appl/dough.ref"},
    {"MissingTable", [](test::TempDir& dir) { fs::remove(dir.Path() / "tree/data/dough.tab"); },
     RecipeTableResult::TableMissing, "data/dough.tab"},
    {"TableOfOtherColumns",
     [](test::TempDir& dir) { dir.Write("tree/data/dough.tab", "*\tdough\tLength\t\r\n \tFirst\t12\t"); },
     RecipeTableResult::TableFormat, "data/dough.tab"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it, a failing case would be printed as raw bytes.
void PrintTo(const RecipeFault& c, std::ostream* out)
{
    *out << c.name;
}

class WorkshopRecipeFault : public WorkshopDownload, public ::testing::WithParamInterface<RecipeFault> {};

}  // namespace

TEST_P(WorkshopRecipeFault, StopsTheRunBeforeAnyRecipeFileIsSent)
{
    const RecipeFault& c = GetParam();
    AddRuntimeAndRecipe();
    // The table is listed even when it is missing, so the recipe set stays usable.
    Connect();
    // The damage is done after the sets were prepared from the intact tree, so it is the run
    // itself that has to notice it.
    c.spoil(m_dir);
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::RecipeData, true);
    // With the reboot off, a run that reached its end would send CE, as the password test shows.
    // The missing CE below therefore proves that this one stopped earlier.
    selection.Click(DownloadSelection::Reboot, false);
    EXPECT_EQ(Download(selection), c.result);
    EXPECT_EQ(m_fileName, (m_dir.Path() / "tree" / c.file).string());
    // The panel keeps its recipes: nothing was cleared for tables that cannot go.
    EXPECT_FALSE(Sent("RC"));
    EXPECT_FALSE(Sent("RW"));
    EXPECT_FALSE(Sent("CE"));
    EXPECT_TRUE(m_panel->StoredFiles().empty());
    EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), "K182 " + m_fileName), m_owner.log.end());
    EXPECT_FALSE(m_conn->port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Recipes, WorkshopRecipeFault, ::testing::ValuesIn(kRecipeFaults), test::CaseName);

// Unlike the first test, no plant.pwm is placed on the panel. Only the compiled project is
// clicked, so the password transfer has to be added by the run.
TEST_F(WorkshopDownload, AClearedPanelWithoutUsersGetsThePasswordFileOfTheTree)
{
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    EXPECT_EQ(StoredUnder("PW"), (std::vector<std::string>{"plant.pwm"}));
    // The run marks the added set in the caller's selection, so the change is visible after it
    // returns.
    EXPECT_TRUE(selection.IsChecked(DownloadSelection::PasswordData));
    EXPECT_TRUE(Sent("CP"));
}

// The file plant.pwm from SetUp still lies in the data directory; it is only left out of the
// directory file. The listing decides what the tree has to offer.
TEST_F(WorkshopDownload, AClearedPanelWithoutUsersAndATreeWithoutAPasswordFileGetsNothing)
{
    m_dir.Write("tree/appl/plant.dir", test::DirFile({{0, "plant.vfx"}, {4, "plant.t00"}, {4, "plant.h00"},
                                                      {4, "plant.e00"}, {0, "plant.dir"}}, 0));
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    EXPECT_EQ(Download(selection), WorkshopDownloadResult::NoPasswordFile);
    EXPECT_TRUE(m_panel->StoredFiles().empty());
    // The lack is noticed before the panel is cleared, so the panel does not lose its contents to
    // a run that cannot be completed.
    EXPECT_FALSE(Sent("PC"));
    EXPECT_FALSE(m_conn->port.IsOpen());
}

namespace {

// The tree lacks the standard texts of language 00, so the runtime counts as too old.
struct RuntimeCase {
    const char* name;
    bool treeHasRuntime;
    int answer;
    int result;
};

// The last case answers Yes and still fails, which shows that agreeing does not help when there is
// no program to send.
const RuntimeCase kRuntimeCases[] = {
    {"CopiedWhenTheUserAgrees", true, platform::MessageResult::Yes, 0},
    {"RefusedByTheUser", true, platform::MessageResult::No, WorkshopDownloadResult::RuntimeRefused},
    {"MissingFromTheTree", false, platform::MessageResult::Yes, WorkshopDownloadResult::NoRuntimeFiles},
};

void PrintTo(const RuntimeCase& c, std::ostream* out)
{
    *out << c.name;
}

class WorkshopRuntimeQuestion : public WorkshopDownload, public ::testing::WithParamInterface<RuntimeCase> {};

}  // namespace

TEST_P(WorkshopRuntimeQuestion, IsAskedOnlyWhenTheStandardTextsCannotBeRead)
{
    const RuntimeCase& c = GetParam();
    if (c.treeHasRuntime)
        AddRuntimeAndRecipe();
    // The directory file goes on listing plant.t00; only the file is gone, and that is what brings
    // up the question.
    fs::remove(m_dir.Path() / "tree/appl/txt/plant.t00");
    // With users on the panel the run has no need of a password file, so that result cannot hide
    // the one under test.
    m_dir.Write("panel/plant.pwm", "panel users");
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    // Set beforehand, because the question comes up inside the Download call.
    m_sink.Answer(c.answer);
    EXPECT_EQ(Download(selection), c.result) << m_fileName;
    // Holds for all three cases: the question is put even when the tree has no runtime to offer.
    EXPECT_TRUE(Asked(642));
    EXPECT_EQ(StoredUnder("RO").size(), c.result == 0 ? 1u : 0u);
    EXPECT_EQ(Sent("FO"), c.result == 0);
    EXPECT_FALSE(m_conn->port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Runtime, WorkshopRuntimeQuestion, ::testing::ValuesIn(kRuntimeCases), test::CaseName);

// The counterpart of the runtime question: the same preparation with plant.t00 left in place, so
// the readable file alone makes the difference.
TEST_F(WorkshopDownload, ReadableStandardTextsAskNothingAboutTheRuntime)
{
    AddRuntimeAndRecipe();
    m_dir.Write("panel/plant.pwm", "panel users");
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    EXPECT_FALSE(Asked(642));
    EXPECT_TRUE(StoredUnder("RO").empty());
}

TEST_F(WorkshopDownload, APanelShortOfFileEntriesIsClearedOnlyWhenTheUserAgrees)
{
    sim::PanelFigures figures;
    figures.freeFatEntries = 0;
    for (const int answer : {platform::MessageResult::No, platform::MessageResult::Yes}) {
        // A fresh simulator for each answer, so the commands and files of the refused round do not
        // count in the second one.
        Connect(sim::PanelFaults(), figures);
        DownloadSelection selection(m_sets);
        selection.Click(DownloadSelection::PasswordData, true);
        // Makes sure the clearing was not chosen beforehand; a PC in the second round then comes
        // from the user's answer.
        ASSERT_FALSE(selection.IsChecked(DownloadSelection::ClearProject));
        // Drops the messages of the round before, otherwise an old 641 would satisfy the check
        // below.
        m_sink.Clear();
        m_sink.Answer(answer);
        const int result = Download(selection);
        EXPECT_TRUE(Asked(641));
        if (answer == platform::MessageResult::No) {
            EXPECT_EQ(result, WorkshopDownloadResult::Aborted);
            EXPECT_FALSE(Sent("PC"));
            EXPECT_TRUE(m_panel->StoredFiles().empty());
        } else {
            EXPECT_EQ(result, 0) << m_fileName;
            EXPECT_TRUE(Sent("PC"));
            EXPECT_EQ(StoredUnder("PW"), (std::vector<std::string>{"plant.pwm"}));
        }
    }
}

TEST_F(WorkshopDownload, APanelInItsLoaderGetsOnlyTheRuntimeAndNoEndCommand)
{
    AddRuntimeAndRecipe();
    sim::PanelFaults faults;
    // The loader of a panel of type 0 answers the information request.
    faults.errorAnswers["PI"] = {0, 6};
    Connect(faults);
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    selection.Click(DownloadSelection::RecipeData, true);
    ASSERT_EQ(Download(selection), 0) << m_fileName;
    // The exact list shows that neither RP nor CE follows the runtime, and that nothing is cleared
    // before it.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"PI", "RO"}));
    EXPECT_EQ(StoredUnder("RO"), (std::vector<std::string>{"nvkw1.exe"}));
    // The run takes back the checks for what it could not send, so the selection tells the caller
    // that these parts are still to be done.
    EXPECT_FALSE(selection.IsChecked(DownloadSelection::CompiledProject));
    EXPECT_FALSE(selection.IsChecked(DownloadSelection::RecipeData));
    EXPECT_FALSE(selection.IsChecked(DownloadSelection::ClearProject));
    EXPECT_FALSE(m_conn->port.IsOpen());
}

// SetUp alone lists no runtime program, so the one thing the loader would accept is missing and
// the run ends after the information request.
TEST_F(WorkshopDownload, APanelInItsLoaderWithoutARuntimeInTheTreeGetsNothing)
{
    sim::PanelFaults faults;
    faults.errorAnswers["PI"] = {0, 6};
    Connect(faults);
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::CompiledProject, true);
    EXPECT_EQ(Download(selection), WorkshopDownloadResult::NoRuntimeFiles);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"PI"}));
}

TEST_F(WorkshopDownload, PasswordDataAloneGoesUnderPwAndEndsTheCommunication)
{
    Connect();
    DownloadSelection selection(m_sets);
    selection.Click(DownloadSelection::PasswordData, true);
    // Without the reboot the communication is closed with CE instead of RP.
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
    // The mismatch is found right after the information request, before anything on the panel is
    // changed.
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
    // A count of one rules out both a second try of the refused file and a start on the next one.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "FO"), 1);
    // A panel that did not get all its files must not be rebooted.
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "RP"), commands.end());
    EXPECT_FALSE(m_conn->port.IsOpen());
}

}  // namespace
