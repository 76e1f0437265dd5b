/*
 * Runs whole compile runs against a temporary project and checks the log, the order of the steps
 * and the files left in the output tree. The fixture ties a model, a project and a compile context
 * to a scripted host, which answers questions from preset values and records what the run asks of
 * it in one trace. Most of the heavy steps are replaced by functions that write into the same
 * trace, so one list shows how host calls, steps and masks interleave. Tests change the project,
 * host or steps first, call Run(), and then look at the context, the trace and the folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/app/MaskDocuments.h"
#include "designer/app/ProjectArchiveFiles.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileModel.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/compiler/CompileRun.h"
#include "designer/compiler/ProjHeader.h"
#include "designer/model/LanguageData.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBmp.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectFile.h"
#include "designer/model/ValueTexts.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "support/CaseNames.h"

namespace fs = std::filesystem;

namespace {

using compile_fixture::ErrorLine;
using test::PrintTo;

// A progress window that counts its steps and asks to cancel from one step on.
class CountingProgress : public platform::Progress {
public:
    // The counters belong to the host and are reached by pointer, because the run owns the
    // progress object and has destroyed it by the time a test checks them.
    CountingProgress(int* steps, int* range, int* step, int cancelAt, bool* open)
        : m_steps(steps), m_range(range), m_step(step), m_cancelAt(cancelAt), m_open(open)
    {
        *m_open = true;
    }
    // Resets the flag that the constructor set, so a test can tell that the run has released its
    // progress window on the path it took.
    ~CountingProgress() override { *m_open = false; }
    void SetRange(int, int upper) override { *m_range = upper; }
    void SetStep(int step) override { *m_step = step; }
    void SetPosition(int) override {}
    void Step() override { ++*m_steps; }
    void SetStatusText(const std::string&, int) override {}
    // A cancelAt of 0 means no cancel. With 2, the answer turns to true once Step() has been
    // called twice, and it stays true from then on.
    bool CheckCancel() override { return m_cancelAt > 0 && *m_steps >= m_cancelAt; }

private:
    int* m_steps;
    int* m_range;
    int* m_step;
    int m_cancelAt;
    bool* m_open;
};

class FakeDocument : public MaskDocument {
public:
    explicit FakeDocument(std::vector<std::string>* trace) : m_trace(trace) {}
    std::string GetMaskFileName() const override { return {}; }
    bool IsModified() const override { return false; }
    bool IsConverted() const override { return false; }
    bool Save() override { return true; }
    bool SaveToPath(const std::string&) override { return true; }
    void Close() override { m_trace->push_back("close"); }
    int GetMaskMode() const override { return 0; }

private:
    std::vector<std::string>* m_trace;
};

// Every mask but "missing.msk" is opened for the run and closed again.
class FakeDocuments : public MaskDocuments {
public:
    explicit FakeDocuments(std::vector<std::string>* trace) : m_document(trace), m_trace(trace) {}
    // Every successful call returns the same document object, which is enough because the run
    // closes one mask before it opens the next. A refused mask returns before the trace line is
    // written, so it leaves no "open" entry.
    MaskDocument* GetMaskDocument(const CMaskData& entry, const std::string& folder, bool* openedHere) override
    {
        *openedHere = true;
        // As the real documents: a name leaving the folder is refused like a missing file.
        if (entry.m_fileName == "missing.msk" || platform::StoredNamePath(folder, entry.m_fileName).empty())
            return nullptr;
        m_trace->push_back("open " + entry.m_fileName);
        return &m_document;
    }

private:
    FakeDocument m_document;
    std::vector<std::string>* m_trace;
};

// Stands in for the application around a run. Values such as modified, answer, cancelAt and
// editLanguage are set before the run; trace, messages and the progress counters are read after
// it.
class ScriptedHost : public CompileHost {
public:
    ScriptedHost()
    {
        languages.NormalizeCount(true);
        // Font number 0 is the one the model's "System" font has. It stands at positions 0 and 2
        // of this list, and the order test expects the system font to be entered with slot 2 and
        // size 12.
        languages.GetLanguage(0)->m_fontNumbers = {0, 3, 0, 5};
    }
    bool IsProjectModified() const override { return modified; }
    bool SaveProject() override
    {
        trace.push_back("save project");
        return true;
    }
    bool SaveAllModified() override
    {
        trace.push_back("save masks");
        return true;
    }
    int ShowMessage(const std::string& text, unsigned) override
    {
        messages.push_back(text);
        return answer;
    }
    std::unique_ptr<platform::Progress> CreateProgress() override
    {
        return std::make_unique<CountingProgress>(&steps, &range, &step, cancelAt, &progressOpen);
    }
    MaskDocuments* GetMaskDocuments() override { return &documents; }
    CompiledTextProject GetTextProject() override
    {
        CompiledTextProject texts;
        texts.languages = &languages;
        return texts;
    }
    int GetEditLanguage() const override { return editLanguage; }
    void SwitchEditLanguage(int language, int previous) override
    {
        trace.push_back("language " + std::to_string(language) + " from " + std::to_string(previous));
        // Stores the new language so that GetEditLanguage() agrees with the switch for the rest of
        // the run.
        editLanguage = language;
    }

    bool modified = false;
    int answer = platform::MessageResult::Yes;
    int cancelAt = 0;
    int steps = 0;
    int range = 0;
    int step = 0;
    int editLanguage = 0;
    bool progressOpen = false;
    std::vector<std::string> trace;
    std::vector<std::string> messages;
    CLanguageData languages;
    // Keeps a pointer to this object's trace, so a copy of the host would go on writing into the
    // trace of the first one.
    FakeDocuments documents{&trace};
};

// Gives the mask number and the file number the same value, so these tests do not depend on which
// of the two the run uses.
void AddMask(CProjectData& project, const std::string& name, uint16_t id)
{
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = name;
    mask->m_maskNumber = id;
    mask->m_maskId = id;
    project.m_masks.push_back(std::move(mask));
}

// A project of two masks whose files the run needs are all there.
class CompileRunTest : public testing::Test {
protected:
    CompileRunTest()
    {
        AddMask(project, "start.msk", 0);
        AddMask(project, "second.msk", 1);
        project.m_paletteFile = "plant.pvf";
        model.Folder().Write("project/plant.pvf", "palette");
        model.Folder().Write("project/Plant.pwm", "passwords");
        // These replacements only record that they were called, and in what order. The members not
        // set here, such as compileMask and computeTransferSize, keep their default state unless a
        // test sets them.
        steps.buildTagTables = [this](CCompileContext&) { host.trace.push_back("tag tables"); };
        steps.buildMessageLists = [this](CCompileContext&) { host.trace.push_back("message lists"); };
        steps.enterSystemFont = [this](CCompileContext&, int slot, int size) {
            host.trace.push_back("system font " + std::to_string(slot) + " " + std::to_string(size));
        };
        steps.writeRecipeDataFiles = [this](CCompileContext&, const CompileRunFolders&) { host.trace.push_back("recipes"); };
        steps.writeBitmapFiles = [this](CCompileContext&, CProjectData&, const CompileRunFolders&) { host.trace.push_back("bitmaps"); };
    }

    fs::path Output() const { return fs::path(model.ProjectDir()) / "Plant"; }
    fs::path Appl() const { return Output() / "appl"; }
    // Returns what CCompileRun::Run() returns, which is not the same as success: a cancelled run
    // returns true and leaves succeeded false, while a run declined at the save question returns
    // false. Each call makes a new run on the same project and context, so the compile counter and
    // the output tree carry over between calls.
    bool Run()
    {
        CCompileRun run(project, context, host, steps);
        const bool logged = run.Run();
        succeeded = run.Succeeded();
        return logged;
    }

    // The model comes first, so it is registered as the model context before the project and the
    // compile context are built, and is unregistered after they are gone.
    test::CompileModel model;
    CProjectData project;
    CCompileContext context{project};
    ScriptedHost host;
    CompileRunSteps steps;
    bool succeeded = false;
};

TEST_F(CompileRunTest, StepsAndLogLinesInTheirOrder)
{
    ASSERT_TRUE(Run());
    EXPECT_TRUE(succeeded);
    // The full summary of a run without errors, with one 358 line for each mask. The closing lines
    // differ when there are errors: then 126 carries the error count, as the cancel and missing
    // mask tests show.
    const std::vector<std::string> summary = {
        LoadResString(1607),
        LoadResString(1614),
        LoadResString(1621),
        LoadResString(1608),
        LoadResString(1609),
        FormatResString(358, {"start.msk"}),
        FormatResString(358, {"second.msk"}),
        LoadResString(1626),
        LoadResString(1613),
        LoadResString(1618),
        FormatResString(193, {0, LoadResString(408)}),
        LoadResString(1634),
        LoadResString(1615),
        LoadResString(1622),
        LoadResString(1620),
        FormatResString(193, {0, LoadResString(198)}),
        LoadResString(1619),
        FormatResString(193, {0, LoadResString(199)}),
        LoadResString(1631),
        FormatResString(193, {0, LoadResString(473)}),
        LoadResString(1632),
        FormatResString(193, {0, LoadResString(154)}),
        LoadResString(1667),
        LoadResString(1635),
        LoadResString(1636),
        LoadResString(1617),
        FormatResString(193, {1, LoadResString(197)}),
        LoadResString(1616),
        FormatResString(948, {"Plant.dir"}),
        "",
        FormatResString(960, {0}),
        FormatResString(962, {0}),
        LoadResString(125),
        LoadResString(1610),
    };
    EXPECT_EQ(context.SummaryLines(), summary);
    // Masks are saved before anything is compiled, the tables are built before the first mask is
    // opened, and each mask is closed before the next one opens.
    const std::vector<std::string> trace = {"save masks", "system font 2 12", "tag tables", "message lists",
                                            "open start.msk", "close", "open second.msk", "close", "recipes",
                                            "bitmaps"};
    EXPECT_EQ(host.trace, trace);
    EXPECT_EQ(host.range, 2 + CCompileRun::kStepsBesideMasks);
    EXPECT_EQ(host.steps, 2 + CCompileRun::kStepsBesideMasks);
    // One step per unit of the range, so the bar ends full and does not wrap.
    EXPECT_EQ(host.step, 1);
    EXPECT_FALSE(host.progressOpen);
    EXPECT_EQ(project.m_compileCounter, 1u);
    for (const char* file : {"appl/Plant.vfx", "appl/Plant.dir", "appl/plant.fpr", "appl/plant.pvf", "appl/default.prv",
                             "data/Plant.pwm", "runtime/NVKW1.EXE"})
        EXPECT_TRUE(fs::is_regular_file(Output() / file)) << file;
    for (const char* folder : {"appl/fonts", "appl/txt", "appl/mvf", "appl/bmp"})
        EXPECT_TRUE(fs::is_directory(Output() / folder)) << folder;
    // The bitmap list is saved beside the project, so the next run keeps converted pictures.
    EXPECT_TRUE(fs::is_regular_file(fs::path(model.ProjectDir()) / "Plant.blt"));
    // The context's tables are emptied at the end of the run.
    EXPECT_TRUE(context.m_names.empty());
}

TEST_F(CompileRunTest, ConvertedPicturesOfThePanelsFormatSurviveWhileTheBitmapListIsThere)
{
    // This run saves Plant.blt. Without that list the next run would delete 1.bmp too, as the last
    // part of the test shows.
    ASSERT_TRUE(Run());
    model.Folder().Write("project/Plant/appl/bmp/1.bmp", "picture");
    model.Folder().Write("project/Plant/appl/bmp/2.pcx", "other format");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(fs::exists(Appl() / "bmp/1.bmp"));
    EXPECT_FALSE(fs::exists(Appl() / "bmp/2.pcx"));
    // Each run saves the list again, so it has to be removed directly before the run that should
    // not find it.
    fs::remove(fs::path(model.ProjectDir()) / "Plant.blt");
    ASSERT_TRUE(Run());
    EXPECT_FALSE(fs::exists(Appl() / "bmp/1.bmp"));
}

TEST_F(CompileRunTest, ALongProjectNameKeepsItsBitmapListOnReopeningAndInTheArchive)
{
    const std::string file = "Press Line 2024.prj";
    model.SetFolders(model.GetProgramDir(), model.ProjectDir(), file);
    auto bitmap = std::make_unique<COneBmp>();
    bitmap->m_fileName = "image/pump.bmp";
    bitmap->m_number = 3;
    bitmap->m_useCount = 1;
    project.m_bitmaps.push_back(std::move(bitmap));
    std::string error;
    ASSERT_EQ(SaveProjectFile(project, model.ProjectDir() + file, &error), 0) << error;
    ASSERT_TRUE(Run());
    EXPECT_TRUE(fs::is_regular_file(fs::path(model.ProjectDir()) / "Press Line 2024.blt"));

    // Loading into a fresh project shows that the bitmap comes from the files on disk and not from
    // the object that was compiled.
    CProjectData reopened;
    ASSERT_EQ(LoadProjectFile(reopened, model.ProjectDir() + file, &error), 0) << error;
    ASSERT_EQ(reopened.m_bitmaps.size(), 1u) << "the bitmap list was not found on reopening";
    EXPECT_EQ(reopened.m_bitmaps[0]->m_number, 3);
    std::vector<std::string> archived;
    CollectArchiveFiles(archived, 2, ProjectFiles{reopened, model.ProjectDir(), file, model.GetProgramDir()});
    EXPECT_NE(std::find(archived.begin(), archived.end(), "Press Line 2024.blt"), archived.end());
}

TEST_F(CompileRunTest, ProjectFileHeadAndNameTable)
{
    project.m_compileCounter = 0xFFFFFFFE;
    ASSERT_TRUE(Run());
    const platform::FileReadResult file = platform::ReadFileBytes(Appl() / "Plant.vfx");
    ASSERT_TRUE(file.ok);
    const std::vector<uint8_t>& bytes = file.bytes;
    ASSERT_GE(bytes.size(), CProjHeader::kSize);
    // Numbers in the file are stored with the low byte first, so the bytes 01 02 00 00 read as
    // 0x00000201.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "PRJVF1");
    // The head holds the length of the whole file, so it has to be filled in after all sections
    // have their size.
    EXPECT_EQ(u32(8), bytes.size());
    EXPECT_EQ(u32(12), 221u);
    // 0xFFFFFFFE would become the marker 0xFFFFFFFF and starts again at 0.
    EXPECT_EQ(u32(16), 0u);
    EXPECT_EQ(project.m_compileCounter, 0u);
    // The system font is the one font file, copied into the tree.
    EXPECT_EQ(u16(288), 1u);
    // The offset of the font section follows its count and is measured from the start of the file,
    // so it cannot be smaller than the head.
    EXPECT_GE(u32(290), CProjHeader::kSize);
    EXPECT_TRUE(fs::is_regular_file(Appl() / "fonts/sys12.fnt"));
    // The signal record follows the font sections; no signal tag is named.
    ASSERT_GT(u32(508), CProjHeader::kSize);
    EXPECT_EQ(u16(u32(508)), 0xFFFF);
    EXPECT_EQ(u16(310), 10u);                 // "Plant.prj" and its zero
    EXPECT_EQ(std::string(bytes.begin() + u32(312), bytes.begin() + u32(312) + 9), "Plant.prj");
    ASSERT_EQ(u16(304), 1u);  // only format 2, entry 0
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[u32(306)])), "hh:mm");
    // The format entry takes 32 bytes and is the last thing in the file, so its offset plus 32
    // gives the file size.
    EXPECT_EQ(u32(306) + 32, bytes.size());
}

TEST_F(CompileRunTest, TheTagTablesGoIntoTheProjectFileAtTheirPlaces)
{
    // Replaces the recording steps of the fixture with the real ones, because the tables are
    // needed in the file and not just in the trace.
    steps = DefaultCompileRunSteps();
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "Speed";
    tag->m_dataType = TagDataType::Word;
    project.m_tagLists[0].push_back(std::move(tag));
    ASSERT_TRUE(Run());
    const platform::FileReadResult file = platform::ReadFileBytes(Appl() / "Plant.vfx");
    ASSERT_TRUE(file.ok);
    const std::vector<uint8_t>& bytes = file.bytes;
    int tags = 0;
    for (size_t table = 0; table < 9; ++table) {
        // The head has one entry of 6 bytes per table from byte 320 on: a 16-bit count and then a
        // 32-bit offset. Table 2, for example, has its count at 332 and its offset at 334.
        const size_t at = 320 + 6 * table;
        const int count = bytes[at] | bytes[at + 1] << 8;
        const uint32_t offset = bytes[at + 2] | bytes[at + 3] << 8 | bytes[at + 4] << 16 | bytes[at + 5] << 24;
        if (count > 0) {
            EXPECT_GE(offset, CProjHeader::kSize) << table;
            EXPECT_LT(offset, bytes.size()) << table;
        }
        tags += count;
    }
    // The project has one tag, so a sum of 1 shows that it was written to one table and not
    // repeated in another.
    EXPECT_EQ(tags, 1);
}

struct TransferCase {
    const char* name;
    bool fits;
    uint64_t bytes;
    int32_t megabytes;
    // A function instead of a finished string, because the parameters are made before any fixture
    // exists. Calling it in the test body builds the text while the model and its EnglishTexts are
    // alive.
    std::string (*expected)();
};

class CompileRunTransferTest : public CompileRunTest, public testing::WithParamInterface<TransferCase> {};

TEST_P(CompileRunTransferTest, TheDownloadSizeIsReportedAgainstThePanelMemory)
{
    project.m_projInfo.m_memorySize = GetParam().megabytes;
    // Replaces the measuring of the output tree with the numbers of the case, so gigabytes can be
    // tested without writing them. GetParam() is static, so the lambda needs no capture.
    steps.computeTransferSize = [](const CProjectData&, const CompileRunFolders&, uint64_t* bytes, int* files) {
        *bytes = GetParam().bytes;
        *files = 7;
        return GetParam().fits;
    };
    ASSERT_TRUE(Run());
    const std::vector<std::string>& full = context.FullLines();
    EXPECT_NE(std::find(full.begin(), full.end(), GetParam().expected()), full.end()) << GetParam().expected();
    EXPECT_EQ(project.m_projInfo.m_transferFileCount, 7);
}

// The share is cut to whole percent: 1048576 of 8388608 bytes is 12.5 and is reported as 12, and
// 5368709120 of 8589934592 is 62.5 and is reported as 62. The failing cases report both sizes in
// bytes, so 8 megabytes appear as 8388608, and a panel memory of 0 must give the error line
// without a share.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CompileRunTransferTest,
    testing::Values(
        TransferCase{"FitsWithItsShare", true, 1048576, 8,
                     [] { return FormatResString(33186, {GroupThousands("1048576"), 12}); }},
        // 5 GB against 8 GB: the share is computed in 64 bits.
        TransferCase{"LargeOutputShare", true, 5368709120ULL, 8192,
                     [] { return FormatResString(33186, {GroupThousands("5368709120"), 62}); }},
        TransferCase{"NoPanelMemory", false, 10, 0,
                     [] { return ErrorLine(FormatResString(33187, {GroupThousands("10"), "0"})); }},
        TransferCase{"TooLarge", false, 9437184, 8,
                     [] { return ErrorLine(FormatResString(33187, {GroupThousands("9437184"), GroupThousands("8388608")})); }}),
    test::CaseName);

TEST_F(CompileRunTest, CancelDuringTheMasksLeavesNoOutputTree)
{
    // A file from an earlier run, so the check for an empty folder also proves that old output is
    // removed and not just that nothing new was written.
    model.Folder().Write("project/Plant/appl/mvf/old.mvf", "old");
    host.cancelAt = 2;  // after the tables and the first mask
    ASSERT_TRUE(Run());
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(fs::is_directory(Appl()));
    EXPECT_TRUE(fs::is_empty(Appl()));
    EXPECT_EQ(std::count(host.trace.begin(), host.trace.end(), "close"), 1);
    const std::vector<std::string>& summary = context.SummaryLines();
    // The cancel itself is logged as an error, which is why the 126 line counts 1 although no mask
    // failed.
    const std::vector<std::string> tail = {"", "", ErrorLine(LoadResString(535)), "", "",
                                           FormatResString(126, {1}), FormatResString(374, {0}),
                                           LoadResString(1610)};
    ASSERT_GE(summary.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(summary.end() - static_cast<long>(tail.size()), summary.end()), tail);
    EXPECT_EQ(std::find(summary.begin(), summary.end(), LoadResString(1626)), summary.end());
    EXPECT_FALSE(host.progressOpen);
}

TEST_F(CompileRunTest, ACancelledRunLeavesTheBitmapListAsItWas)
{
    auto bitmap = std::make_unique<COneBmp>();
    bitmap->m_fileName = "image/pump.bmp";
    bitmap->m_number = 3;
    bitmap->m_useCount = 2;
    project.m_bitmaps.push_back(std::move(bitmap));
    // This mask step counts no pictures, so a use count of 2 after the run cannot come from
    // counting again; the run has to leave or restore the old value.
    steps.compileMask = [](CVantrelDoc&, CCompileContext&) { return true; };
    host.cancelAt = 2;
    ASSERT_TRUE(Run());
    ASSERT_EQ(project.m_bitmaps.size(), 1u);
    EXPECT_EQ(project.m_bitmaps[0]->m_useCount, 2);
}

TEST_F(CompileRunTest, UnwritableOutputFolderStopsWith113AndKeepsThePreviousTree)
{
    model.Folder().Write("project/Plant/runtime/NVKW1.EXE", "previous runtime");
    model.Folder().Write("project/Plant/data/Plant.pwm", "previous passwords");
    // The application folder's place is taken by a file, so it cannot be made.
    model.Folder().Write("project/Plant/appl", "not a folder");
    ASSERT_TRUE(Run());
    EXPECT_FALSE(succeeded);
    const std::string appl = model.ProjectDir() + "Plant/appl/";
    // The full log holds this one line, without the usual opening and closing lines, because the
    // run stops before it starts its normal log.
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{ErrorLine(FormatResString(113, {appl}))});
    // The old runtime and data files survive, so the run must find out that a folder cannot be
    // made before it clears the previous tree.
    EXPECT_EQ(test::ReadFile(Output() / "runtime/NVKW1.EXE"), "previous runtime");
    EXPECT_EQ(test::ReadFile(Output() / "data/Plant.pwm"), "previous passwords");
    // The counter goes up even though the run stops early.
    EXPECT_EQ(project.m_compileCounter, 1u);
    EXPECT_FALSE(host.progressOpen);
    EXPECT_TRUE(context.m_names.empty());
}

struct SaveCase {
    const char* name;
    bool modified;
    int answer;
    bool runs;
    // Holds at most the first trace entry; it is empty when the run must not save anything.
    std::vector<std::string> trace;
};

class CompileRunSaveTest : public CompileRunTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(CompileRunSaveTest, OnlyYesOrAnUnmodifiedProjectCompiles)
{
    // Text from an earlier run, which has to be still there when the user declines to save and no
    // run takes place.
    context.CompileLogText("previous log", false);
    host.modified = GetParam().modified;
    host.answer = GetParam().answer;
    steps = {};
    EXPECT_EQ(Run(), GetParam().runs);
    // Compares just the first entry, since later ones come from the compile itself. A declined run
    // has an empty trace, and the minimum keeps the range valid then.
    const auto saves = std::min(host.trace.size(), size_t{1});
    EXPECT_EQ(std::vector<std::string>(host.trace.begin(), host.trace.begin() + static_cast<long>(saves)),
              GetParam().trace);
    EXPECT_EQ(host.messages.size(), GetParam().modified ? 1u : 0u);
    if (!GetParam().runs) {
        EXPECT_EQ(context.FullLines(), std::vector<std::string>{"previous log"});
    }
}

// An unmodified project is compiled without a question, so its answer of 0 is not used, and saving
// the masks is the first thing recorded. After Yes, the project save comes first.
INSTANTIATE_TEST_SUITE_P(
    Answers, CompileRunSaveTest,
    testing::Values(SaveCase{"Unmodified", false, 0, true, {"save masks"}},
                    SaveCase{"Yes", true, platform::MessageResult::Yes, true, {"save project"}},
                    SaveCase{"No", true, platform::MessageResult::No, false, {}},
                    SaveCase{"Cancel", true, platform::MessageResult::Cancel, false, {}}),
    test::CaseName);

TEST_F(CompileRunTest, RunWorksOnLanguageZeroAndSwitchesBack)
{
    host.editLanguage = 3;
    ASSERT_TRUE(Run());
    // Entry 0 is the saving of the masks, so the switch to language 0 comes after it and before
    // the first compile step. The switch back is the last thing the host sees.
    EXPECT_EQ(host.trace[1], "language 0 from 3");
    EXPECT_EQ(host.trace.back(), "language 3 from 0");
}

TEST_F(CompileRunTest, MissingMaskAndSystemFontAndPrinterAreReportedAndTheRunGoesOn)
{
    AddMask(project, "missing.msk", 2);
    // The list no longer contains 0, the number of the model's only font, so the system font
    // cannot be found.
    host.languages.GetLanguage(0)->m_fontNumbers = {4};
    project.m_projInfo.m_printerDefinition = "../../nowhere";
    ASSERT_TRUE(Run());
    EXPECT_TRUE(succeeded);
    const std::vector<std::string>& full = context.FullLines();
    for (const std::string& line :
         {ErrorLine(FormatResString(838, {"System"})),
          ErrorLine(FormatResString(107, {model.ProjectDir() + "missing.msk"}))})
        EXPECT_NE(std::find(full.begin(), full.end(), line), full.end()) << line;
    // Only the bare name of the printer definition is looked for in the printer folder.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], FormatResString(33029, {model.GetProgramDir() + "printer/nowhere.prv",
                                                        model.ProjectDir() + "Plant/appl/nowhere.prv"}));
    // The count line is third from the end. It says 2, for the font and the mask; the missing
    // printer file is put to the user as a message and not counted as an error.
    EXPECT_EQ(context.SummaryLines().end()[-3], FormatResString(126, {2}));
}

TEST_F(CompileRunTest, AProjectWithoutPrinterDefinitionCopiesNoneAndAsksNothing)
{
    // A new project already names a printer definition, as the default.prv in the order test
    // shows, so it has to be cleared here. The check for ".prv" covers the file name that an empty
    // definition would produce.
    project.m_projInfo.m_printerDefinition.clear();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(host.messages, std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(Appl() / ".prv"));
    EXPECT_FALSE(fs::exists(Appl() / "default.prv"));
}

TEST_F(CompileRunTest, AMaskNameLeavingTheProjectFolderIsReportedByItsStoredName)
{
    AddMask(project, "../outside.msk", 2);
    ASSERT_TRUE(Run());
    const std::vector<std::string>& full = context.FullLines();
    // The line shows the name just as the mask entry stores it, whereas "missing.msk" is reported
    // with the project folder in front, because this name gives no valid path inside that folder.
    const std::string line = ErrorLine(FormatResString(107, {"../outside.msk"}));
    EXPECT_NE(std::find(full.begin(), full.end(), line), full.end()) << ::testing::PrintToString(full);
}

}  // namespace
