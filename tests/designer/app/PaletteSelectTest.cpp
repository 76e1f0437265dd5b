/*
 * Checks how a palette file is found, loaded and brought into the project. The search goes through
 * the project folder, then the program folder, then a file dialog, which the scripted chooser
 * answers from a queue. A file from outside the project folder is copied in and marks the project
 * modified, unless the caller asks to do the copy later. The tests tell files apart by the red
 * value of their single entry and read the outcome from the returned number, the name, the folders
 * and the modified mark.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "designer/app/PaletteFile.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ScriptedChooser : public PaletteFileChooser {
public:
    std::string ChoosePaletteFile(const std::string& title, const std::string& filter, const std::string& initialName,
                                  const std::string& startFolder) override
    {
        (void)title;
        (void)filter;
        initialNames.push_back(initialName);
        startFolders.push_back(startFolder);
        // With no answer queued the dialog returns an empty name, which the selection treats as
        // cancelled.
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::string> answers;
    std::vector<std::string> initialNames;
    std::vector<std::string> startFolders;
};

// A palette file of one entry with that red value, head written by hand.
std::string PaletteFileWithRed(int red)
{
    // The length 24 keeps the embedded zeros. For one entry the sizes are 16 + 4 = 0x14 and 4 + 4
    // = 8.
    const std::string head("RIFF\x14\0\0\0PAL data\x08\0\0\0\0\x03\x01\0", 24);
    return head + std::string{static_cast<char>(red), 0, 0, 0};
}

class PaletteSelectTest : public ::testing::Test {
protected:
    PaletteSelectTest()
    {
        fs::create_directories(m_dir.Path() / "project");
        fs::create_directories(m_dir.Path() / "program");
        fs::create_directories(m_dir.Path() / "elsewhere");
        // The folders end in a slash because file names are appended to them directly.
        m_folders.projectDir = (m_dir.Path() / "project").string() + "/";
        m_folders.programDir = (m_dir.Path() / "program").string() + "/";
        // The modified mark is read from this context, so it has to be installed before a
        // selection runs.
        SetModelContext(&m_context);
    }
    ~PaletteSelectTest() override
    {
        // The context is a member and is destroyed after this body, so the global pointer must be
        // cleared here.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    int Select(bool force, std::string& name, bool compare, std::string* copyLater = nullptr)
    {
        // Both the name passed in and m_projectName can be changed by the call, which is why tests
        // look at them afterwards.
        return SelectPaletteFile(force, m_palette, name, compare, &m_projectName, m_folders, m_chooser, copyLater);
    }
    int FirstRed() const { return m_palette.GetEntry(0).red; }

    test::TempDir m_dir;
    ModelContext m_context;
    PaletteFolders m_folders;
    ScriptedChooser m_chooser;
    test::ScriptedMessageSink m_sink;
    CPalette m_palette;
    std::string m_projectName = "std1_256.pvf";
};

TEST_F(PaletteSelectTest, TheProjectFoldersFileComesBeforeTheProgramFolders)
{
    // Both folders hold the file with different reds, so 11 proves which one was loaded.
    m_dir.Write("project/STD1_256.PVF", PaletteFileWithRed(11));
    m_dir.Write("program/STD1_256.PVF", PaletteFileWithRed(22));
    std::string name = "std1_256.pvf";
    EXPECT_EQ(Select(false, name, true), 1);
    EXPECT_EQ(FirstRed(), 11);
    // The caller's name takes the spelling found on disk. No copy was needed, so the project stays
    // unmodified.
    EXPECT_EQ(name, "STD1_256.PVF");
    EXPECT_TRUE(m_chooser.initialNames.empty());
    EXPECT_FALSE(m_context.IsProjectModified());
}

TEST_F(PaletteSelectTest, AProgramFolderFileIsCopiedIntoTheProject)
{
    m_dir.Write("program/STD1_256.PVF", PaletteFileWithRed(22));
    // The name lacks its extension, yet it finds STD1_256.PVF regardless of case. The copy is
    // written as STD1_256.pvf, the completed name asked for, and not in the spelling of the
    // source.
    std::string name = "STD1_256";
    EXPECT_EQ(Select(false, name, true), 1);
    EXPECT_EQ(FirstRed(), 22);
    EXPECT_TRUE(fs::exists(m_dir.Path() / "project" / "STD1_256.pvf"));
    EXPECT_TRUE(m_context.IsProjectModified());
}

TEST_F(PaletteSelectTest, ANameWithFoldersIsLookedForByItsBareNameOnly)
{
    // This file is where the relative path points. Loading red 44 instead of 33 shows that the
    // folder part was dropped before the search.
    m_dir.Write("elsewhere/evil.pvf", PaletteFileWithRed(33));
    m_dir.Write("project/evil.pvf", PaletteFileWithRed(44));
    std::string name = "../elsewhere/evil.pvf";
    EXPECT_EQ(Select(false, name, false), 1);
    EXPECT_EQ(FirstRed(), 44);
}

TEST_F(PaletteSelectTest, AFileChosenElsewhereIsCopiedInAndNamesThePalette)
{
    const fs::path chosen = m_dir.Write("elsewhere/Mine.pvf", PaletteFileWithRed(55));
    m_chooser.answers.push_back(chosen.string());
    // Neither folder holds this name, so the dialog opens without being forced. It starts in the
    // project folder and offers the missing name.
    std::string name = "missing.pvf";
    EXPECT_EQ(Select(false, name, true), 1);
    EXPECT_EQ(FirstRed(), 55);
    EXPECT_EQ(name, "Mine.pvf");
    EXPECT_TRUE(fs::exists(m_dir.Path() / "project" / "Mine.pvf"));
    EXPECT_TRUE(m_context.IsProjectModified());
    ASSERT_EQ(m_chooser.startFolders.size(), 1u);
    EXPECT_EQ(m_chooser.startFolders[0], m_folders.projectDir);
    EXPECT_EQ(m_chooser.initialNames[0], "missing.pvf");
}

TEST_F(PaletteSelectTest, AForcedDialogAsksEvenWhenTheFileExists)
{
    m_dir.Write("project/STD1_256.PVF", PaletteFileWithRed(11));
    std::string name = "STD1_256.PVF";
    // The forced dialog is cancelled because no answer is queued, and the existing file is not
    // used as a fallback. In this case the start folder is empty.
    EXPECT_EQ(Select(true, name, false), 0);
    ASSERT_EQ(m_chooser.startFolders.size(), 1u);
    EXPECT_EQ(m_chooser.startFolders[0], "");
    EXPECT_FALSE(m_palette.IsCreated());
}

TEST_F(PaletteSelectTest, ChoosingTheProjectsOwnPaletteAgainChangesNothing)
{
    const fs::path own = m_dir.Write("project/STD1_256.PVF", PaletteFileWithRed(11));
    m_chooser.answers.push_back(own.string());
    std::string name = "STD1_256.PVF";
    // Returns 0 although the file is valid and was chosen, so 0 does not have to mean an error.
    // The palette is not even created.
    EXPECT_EQ(Select(true, name, true), 0);
    EXPECT_FALSE(m_palette.IsCreated());
}

TEST_F(PaletteSelectTest, AFailedLoadClearsTheNamesAndAsksWhetherToChooseAgain)
{
    m_dir.Write("project/STD1_256.PVF", "short");
    const fs::path good = m_dir.Write("project/good.pvf", PaletteFileWithRed(66));
    // Answers are used in the order of the messages: the first closes the load error, the second
    // accepts the question about choosing again.
    m_sink.Answer(platform::MessageResult::Ok);   // message 205
    m_sink.Answer(platform::MessageResult::Yes);  // 33097: choose again
    m_chooser.answers.push_back(good.string());
    std::string name = "STD1_256.PVF";
    EXPECT_EQ(Select(false, name, true), 1);
    EXPECT_EQ(FirstRed(), 66);
    EXPECT_EQ(name, "good.pvf");
    // The failed load empties the project's palette name as well as the caller's, so the second
    // dialog is offered an empty name.
    EXPECT_TRUE(m_projectName.empty());
    ASSERT_EQ(m_chooser.initialNames.size(), 1u);
    EXPECT_EQ(m_chooser.initialNames[0], "");
    EXPECT_EQ(m_sink.Messages().size(), 2u);
}

TEST_F(PaletteSelectTest, NoToChooseAgainGivesUp)
{
    m_dir.Write("project/STD1_256.PVF", "short");
    m_sink.Answer(platform::MessageResult::Ok);
    m_sink.Answer(platform::MessageResult::No);
    std::string name = "STD1_256.PVF";
    EXPECT_EQ(Select(false, name, true), 0);
    // Both names stay empty after giving up, so a caller cannot go on using the name of the file
    // that failed.
    EXPECT_TRUE(name.empty());
    EXPECT_TRUE(m_projectName.empty());
    EXPECT_TRUE(m_chooser.initialNames.empty());
}

// A file of another kind named .PVF is not a palette: it is neither loaded nor copied in,
// and the project stays unmodified.
TEST_F(PaletteSelectTest, AFileThatIsNoPaletteIsNeitherLoadedNorCopiedIn)
{
    const fs::path junk = m_dir.Write("elsewhere/junk.PVF", "This is not a palette, it is text");
    platform::StringTable english;
    ASSERT_EQ(english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
    SetResourceTable(&english);
    // A load would replace this single entry with 256, so the count checked at the end shows
    // whether the palette was touched.
    m_palette.CreatePalette({{1, 2, 3, 0}});
    m_chooser.answers.push_back(junk.string());
    m_sink.Answer(platform::MessageResult::Ok);  // message 205
    m_sink.Answer(platform::MessageResult::No);  // 33097: do not choose again
    std::string name = "STD1_256.PVF";
    EXPECT_EQ(Select(true, name, false), 0);
    ASSERT_EQ(m_sink.Messages().size(), 2u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(205, {junk.string()}));
    EXPECT_EQ(m_sink.Messages()[1].text, LoadResString(33097));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "project" / "junk.PVF"));
    EXPECT_FALSE(m_context.IsProjectModified());
    ASSERT_EQ(m_palette.GetEntryCount(), 1);
    EXPECT_EQ(m_palette.GetEntry(0), (PaletteEntry{1, 2, 3, 0}));
}

TEST_F(PaletteSelectTest, WithACopyLaterTheChosenFileIsOnlyNamedForTheCaller)
{
    const fs::path chosen = m_dir.Write("elsewhere/Mine.pvf", PaletteFileWithRed(55));
    m_chooser.answers.push_back(chosen.string());
    std::string name;
    // Filled beforehand to show that the call overwrites it, here with the full path of the chosen
    // file.
    std::string copyLater = "stale";
    EXPECT_EQ(Select(true, name, false, &copyLater), 1);
    EXPECT_EQ(FirstRed(), 55);
    EXPECT_EQ(name, "Mine.pvf");
    EXPECT_EQ(copyLater, chosen.string());
    EXPECT_FALSE(fs::exists(m_dir.Path() / "project" / "Mine.pvf"));
    EXPECT_FALSE(m_context.IsProjectModified());

    // The caller finishes the job: the path handed back is the source, and the project folder plus
    // the new name is the target.
    EXPECT_EQ(CopyChosenPaletteFile(copyLater, m_folders.projectDir + name), 1);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "project" / "Mine.pvf"), PaletteFileWithRed(55));
}

TEST_F(PaletteSelectTest, WithACopyLaterAFileOfTheProjectFolderNeedsNoCopy)
{
    const fs::path own = m_dir.Write("project/own.pvf", PaletteFileWithRed(12));
    m_chooser.answers.push_back(own.string());
    std::string name;
    std::string copyLater = "stale";
    EXPECT_EQ(Select(true, name, false, &copyLater), 1);
    // An empty string tells the caller that there is nothing to copy; the old text must not
    // remain, or the caller would try to copy from it.
    EXPECT_TRUE(copyLater.empty());
}

}  // namespace
