/*
 * Checks the copy and delete functions on real temporary folders, together with what they ask, log
 * and report. A test lays out files, queues the answers, makes the call, and then compares the
 * disk with the recorded messages, questions, log lines or progress. The answers must be queued
 * first, because they are used up during the call. CopyFileChecked handles one file, while
 * CopyFolderChecked and CopyDirectoryTree walk a folder and differ in how they ask and how they
 * treat a failure.
 */
#include "designer/base/FileFunctions.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "designer/base/TextResources.h"
#include "platform/CompileLog.h"
#include "platform/Progress.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The closing "/" lets a test append a name directly and makes the result usable as a folder
// argument.
std::string Root(const test::TempDir& dir)
{
    return dir.Path().string() + "/";
}

// Keeps the error lines in order, so a test can tell whether a failure went to the log or to a
// message box.
class TinyCompileLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Counts steps and keeps status texts, but drops range and position, which no test here looks at.
// The cancel flag is not cleared by reading it, so once set it holds for the whole copy.
class RecordingProgress : public platform::Progress {
public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override { ++steps; }
    // Text and mode are joined into one string, for example "dst/a.txt|2", so that a single vector
    // comparison covers text, mode and order.
    void SetStatusText(const std::string& text, int mode) override { statusTexts.push_back(text + "|" + std::to_string(mode)); }
    bool CheckCancel() override { return cancel; }

    bool cancel = false;
    int steps = 0;
    std::vector<std::string> statusTexts;
};

// Runs a step before each answer, so a test can change the disk between two attempts,
// and keeps the questions whole.
class HookedSink : public test::ScriptedMessageSink {
public:
    // The hook runs while the code under test waits for its answer, so the attempt that follows
    // already finds the changed disk.
    int Show(const std::string& text, unsigned style) override
    {
        // Calling an empty std::function would throw, and most tests set no hook.
        if (beforeAnswer)
            beforeAnswer();
        return ScriptedMessageSink::Show(text, style);
    }
    // The question is stored complete, so that its caption and buttons can be checked and not only
    // its text.
    int Ask(const platform::Question& question) override
    {
        questions.push_back(question);
        return ScriptedMessageSink::Ask(question);
    }

    std::function<void()> beforeAnswer;
    std::vector<platform::Question> questions;
};

class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(112, "The file '%s' already exists.\nDo you want to overwrite it?");
        m_texts.Set(661, "Overwrite");
        // Two wordings for one failure: CopyDirectoryTree shows 1596 in its message box, while
        // CopyFileChecked and CopyFolderChecked use 33029. In both the first "%s" takes the source
        // and the second the target.
        m_texts.Set(1596, "The file '%s' could not be copied to '%s'.");
        m_texts.Set(33029, "File '%s' could not be copied to '%s'.");
        SetResourceTable(&m_texts);
    }
    // Unregisters the table before the member it points to is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    HookedSink m_sink;
    test::TempDir m_dir;
};

// Tells a file that was replaced from one that was left alone, even when the bytes are equal. A
// failed stat gives 0.
ino_t InodeOf(const fs::path& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(FileCopyTest, CopiesAndComparesFirst)
{
    const auto source = m_dir.Write("src.txt", "content");
    EXPECT_TRUE(CopyFileChecked(source.string(), Root(m_dir) + "dst.txt", false, true, nullptr, false));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst.txt"), "content");

    const ino_t before = InodeOf(m_dir.Path() / "dst.txt");
    // With the last argument true the contents are compared first, and an equal target is not
    // touched, so it keeps its inode.
    EXPECT_TRUE(CopyFileChecked(source.string(), Root(m_dir) + "dst.txt", false, true, nullptr, true));
    EXPECT_EQ(InodeOf(m_dir.Path() / "dst.txt"), before);
    // Without the comparison the target is replaced by a new file. Writing over the old one in
    // place would keep the inode and fail this check.
    EXPECT_TRUE(CopyFileChecked(source.string(), Root(m_dir) + "dst.txt", false, true, nullptr, false));
    EXPECT_NE(InodeOf(m_dir.Path() / "dst.txt"), before);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(FileCopyTest, CopyOntoItselfKeepsTheFile)
{
    const auto file = m_dir.Write("Data.TXT", "keep me");
    fs::create_symlink(file, m_dir.Path() / "alias.txt");
    const std::string root = Root(m_dir);
    // The same file is named in three ways: by the same text, by another case and through a link.
    // Opening it for writing as a target would empty the source before it is read, so the copy has
    // to notice that both names lead to one file and report success without writing.
    EXPECT_TRUE(CopyFileChecked(root + "Data.TXT", root + "Data.TXT", false, true, nullptr, false));
    EXPECT_TRUE(CopyFileChecked(root + "Data.TXT", root + "data.txt", false, true, nullptr, false));
    EXPECT_TRUE(CopyFileChecked(root + "data.txt", root + "alias.txt", false, true, nullptr, false));
    EXPECT_EQ(test::ReadFile(file), "keep me");
    // The link must survive as a link and not be replaced by a copy of the file it points to.
    EXPECT_TRUE(fs::is_symlink(m_dir.Path() / "alias.txt"));
    // A second file under the lower-case name would mean that the case difference was taken for a
    // different target.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "data.txt"));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(FileCopyTest, TargetFolderAndFileFoundWhateverTheirCase)
{
    const auto source = m_dir.Write("new.bmp", "new");
    m_dir.Write("IMAGE/Old.BMP", "old");
    const std::string root = Root(m_dir);
    // The folder on disk is IMAGE. The copy has to go into it instead of failing or creating a
    // second folder named image.
    EXPECT_TRUE(CopyFileChecked(source.string(), root + "image/x.bmp", false, true, nullptr, false));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "IMAGE/x.bmp"), "new");
    // Here the source name is matched without regard to case as well, and the existing target
    // keeps its spelling Old.BMP while its content changes.
    EXPECT_TRUE(CopyFileChecked(root + "NEW.BMP", root + "image/old.bmp", false, true, nullptr, false));
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "IMAGE/Old.BMP"), "new");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "image"));
}

TEST_F(FileCopyTest, FailureGoesIntoTheLogOrAMessageBox)
{
    const auto source = m_dir.Write("src.txt", "new");
    const auto target = m_dir.Write("dst.txt", "old");
    TinyCompileLog log;
    // The third argument forbids overwriting, so the existing target makes the copy fail. As a log
    // is given, the message goes there and no box appears.
    EXPECT_FALSE(CopyFileChecked(source.string(), target.string(), true, true, &log, false));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "File '" + source.string() + "' could not be copied to '" + target.string() + "'.");
    EXPECT_TRUE(m_sink.Messages().empty());

    // The same failure without a log shows a message box with the same text.
    EXPECT_FALSE(CopyFileChecked(source.string(), target.string(), true, true, nullptr, false));
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, log.lines[0]);
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::Ok | platform::MessageStyle::IconError);

    // The fourth argument switches reporting off: a missing source still returns false, but both
    // counts stay at 1 although a log is passed.
    EXPECT_FALSE(CopyFileChecked(Root(m_dir) + "missing", target.string(), false, false, &log, false));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(test::ReadFile(target), "old");
}

TEST_F(FileCopyTest, PercentSignsInNamesStayAsTheyAre)
{
    // File names may hold "%" sequences. They must reach the disk and the messages as plain text
    // and never be read as placeholders.
    m_dir.Write("src/100% done.txt", "p");
    m_dir.Write("src/50%s.txt", "s");
    fs::create_directory(m_dir.Path() / "dst");
    EXPECT_EQ(CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", nullptr, false,
                                nullptr),
              1);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/100% done.txt"), "p");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/50%s.txt"), "s");

    TinyCompileLog log;
    // The source does not exist, which forces a message. If the text were formatted again after
    // the name was put in, the "%s" of the name would swallow the target path.
    EXPECT_FALSE(CopyFileChecked(Root(m_dir) + "50%s%d.txt", Root(m_dir) + "x", false, true, &log, false));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "File '" + Root(m_dir) + "50%s%d.txt' could not be copied to '" + Root(m_dir) + "x'.");
}

TEST_F(FileCopyTest, DeleteFolderFilesRefusesEmptyAndRoot)
{
    // The pattern matches nothing there, so even a broken refusal could not delete.
    EXPECT_FALSE(DeleteFolderFiles("", false, "vantrel-no-such-entry-*"));
    // The root is refused in each of its spellings, with one slash or with two.
    EXPECT_FALSE(DeleteFolderFiles("/", false, "vantrel-no-such-entry-*"));
    EXPECT_FALSE(DeleteFolderFiles("//", false, "vantrel-no-such-entry-*"));
    // The text of this path looks harmless, but the link leads to the root, so the refusal has to
    // judge where the path ends up.
    fs::create_directory_symlink("/", m_dir.Path() / "root-link");
    EXPECT_FALSE(DeleteFolderFiles(Root(m_dir) + "root-link/", false, "vantrel-no-such-entry-*"));
    // An ordinary folder with no match returns true. The false results above therefore come from
    // the refusal and not from the pattern finding nothing.
    EXPECT_TRUE(DeleteFolderFiles(Root(m_dir), false, "vantrel-no-such-entry-*"));
    EXPECT_TRUE(fs::exists(m_dir.Path() / "root-link"));
}

TEST_F(FileCopyTest, DeleteFolderFilesByPatternAndSubfolders)
{
    m_dir.Write("t/a.tmp", "a");
    m_dir.Write("t/B.TMP", "b");
    m_dir.Write("t/keep.txt", "k");
    m_dir.Write("t/sub/c.tmp", "c");
    m_dir.Write("t/sub/deep/d.txt", "d");
    // Starts with the same letter as the folder t, to catch a deletion that treats the folder path
    // as a prefix.
    m_dir.Write("tsibling.tmp", "s");
    const std::string folder = Root(m_dir) + "t/";

    // The pattern ignores case, so B.TMP goes too. Subfolders are off, so c.tmp stays although it
    // matches.
    EXPECT_TRUE(DeleteFolderFiles(folder, false, "*.tmp"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "t/a.tmp"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "t/B.TMP"));
    EXPECT_TRUE(fs::exists(m_dir.Path() / "t/keep.txt"));
    EXPECT_TRUE(fs::exists(m_dir.Path() / "t/sub/c.tmp"));

    // Without its trailing "/" the folder is still the folder, never a name prefix.
    EXPECT_TRUE(DeleteFolderFiles(Root(m_dir) + "t", false, "*.*"));
    EXPECT_TRUE(fs::exists(m_dir.Path() / "tsibling.tmp"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "t/keep.txt"));
    EXPECT_TRUE(fs::exists(m_dir.Path() / "t/sub/deep/d.txt"));

    // With subfolders on, sub and deep are removed along with their files, but the folder named in
    // the call remains.
    EXPECT_TRUE(DeleteFolderFiles(folder, true, "*.*"));
    EXPECT_TRUE(fs::is_directory(m_dir.Path() / "t"));
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "t"));
}

TEST_F(FileCopyTest, DeleteFolderFilesRemovesLinksNotTheirTargets)
{
    test::TempDir outside;
    outside.Write("precious.txt", "p");
    outside.Write("inner/more.txt", "m");
    m_dir.Write("t/own.txt", "o");
    fs::create_directory_symlink(outside.Path(), m_dir.Path() / "t/linked");
    fs::create_symlink(outside.Path() / "precious.txt", m_dir.Path() / "t/file-link.txt");

    // Without subfolders a link to a folder counts as a folder and stays, while a link to a file
    // is deleted like a file.
    DeleteFolderFiles(Root(m_dir) + "t/", false, "*.*");
    EXPECT_TRUE(fs::is_symlink(m_dir.Path() / "t/linked"));
    // symlink_status looks at the link itself. A plain exists follows it and would also report
    // false for a link left behind with its target gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir.Path() / "t/file-link.txt")));

    // With subfolders on, the folder link itself is removed. Descending through it would delete
    // files outside the tree, which the last two checks rule out.
    DeleteFolderFiles(Root(m_dir) + "t/", true, "*.*");
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "t"));
    EXPECT_EQ(test::ReadFile(outside.Path() / "precious.txt"), "p");
    EXPECT_EQ(test::ReadFile(outside.Path() / "inner/more.txt"), "m");
}

TEST_F(FileCopyTest, CopyFolderCheckedYesToAllIsRemembered)
{
    m_dir.Write("src/a.txt", "new a");
    m_dir.Write("src/b.txt", "new b");
    m_dir.Write("src/c.txt", "new c");
    m_dir.Write("dst/a.txt", "old a");
    m_dir.Write("dst/b.txt", "old b");
    // One answer is queued for two existing targets, a.txt and b.txt. It is given for a.txt and
    // then covers b.txt, while c.txt is new and needs no question.
    m_sink.Answer(platform::QuestionAnswer::YesToAll);
    int answer = -1;
    EXPECT_EQ(CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", nullptr, true, &answer),
              1);
    // The answer is handed back through the pointer, so a caller can pass it on to its next call.
    EXPECT_EQ(answer, platform::QuestionAnswer::YesToAll);
    ASSERT_EQ(m_sink.questions.size(), 1u);
    EXPECT_EQ(m_sink.questions[0].caption, "Overwrite");
    EXPECT_EQ(m_sink.questions[0].text,
              "The file '" + Root(m_dir) + "dst/a.txt' already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(m_sink.questions[0].buttons, platform::QuestionButtons::All);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/a.txt"), "new a");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/b.txt"), "new b");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/c.txt"), "new c");
}

TEST_F(FileCopyTest, CopyFolderCheckedNoToAllHoldsForTheTree)
{
    m_dir.Write("src/a.txt", "new a");
    m_dir.Write("src/sub/b.txt", "new b");
    m_dir.Write("src/sub/c.txt", "new c");
    m_dir.Write("dst/a.txt", "old a");
    m_dir.Write("dst/sub/b.txt", "old b");
    // The answer given for dst/a.txt also holds inside sub, where b.txt is kept. It only blocks
    // overwriting: c.txt has no target yet and is copied.
    m_sink.Answer(platform::QuestionAnswer::NoToAll);
    int answer = -1;
    CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst/", true, false, "*.*", nullptr, true, &answer);
    EXPECT_EQ(answer, platform::QuestionAnswer::NoToAll);
    EXPECT_EQ(m_sink.questions.size(), 1u);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/a.txt"), "old a");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/sub/b.txt"), "old b");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/sub/c.txt"), "new c");

    // A remembered answer asks nothing; a single No skips one file and asks again.
    m_dir.Write("dst/a.txt", "old a");
    // The variable still holds NoToAll from the first run and works as input here, so the question
    // count stays at 1.
    CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst/", true, false, "*.*", nullptr, true, &answer);
    EXPECT_EQ(m_sink.questions.size(), 1u);
    // The first run created dst/sub/c.txt, so three targets exist now: No is for a.txt, the two
    // Yes are for sub/b.txt and sub/c.txt. With the earlier question that makes 1 + 3 = 4.
    m_sink.Answer(platform::QuestionAnswer::No);
    m_sink.Answer(platform::QuestionAnswer::Yes);
    m_sink.Answer(platform::QuestionAnswer::Yes);
    CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst/", true, false, "*.*", nullptr, true, nullptr);
    EXPECT_EQ(m_sink.questions.size(), 4u);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/a.txt"), "old a");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/sub/b.txt"), "new b");
}

TEST_F(FileCopyTest, CopyFolderCheckedReportsFailuresAndGoesOn)
{
    m_dir.Write("src/a.txt", "a");
    m_dir.Write("src/b.txt", "b");
    // A folder standing at the target path of a.txt makes that copy fail.
    m_dir.Write("dst/a.txt/blocker", "x");
    TinyCompileLog log;
    // A failed file is logged and passed over: b.txt is still copied, and the result is 1 as in a
    // run without failures.
    EXPECT_EQ(CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", &log, false, nullptr),
              1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "File '" + Root(m_dir) + "src/a.txt' could not be copied to '" + Root(m_dir) + "dst/a.txt'.");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/b.txt"), "b");
}

TEST_F(FileCopyTest, CopyDirectoryTreeCopiesSubfoldersWithProgress)
{
    m_dir.Write("src/a.txt", "a");
    m_dir.Write("src/Sub/b.txt", "b");
    m_dir.Write("src/skip.dat", "d");
    fs::create_directory(m_dir.Path() / "dst");
    RecordingProgress progress;
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", true, false, "*.*", false, &progress), 1);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/a.txt"), "a");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/Sub/b.txt"), "b");
    // One step for each file: a.txt, skip.dat and Sub/b.txt. Folders do not count.
    EXPECT_EQ(progress.steps, 3);
    // The files of a folder come before its subfolders, so skip.dat precedes Sub/b.txt. The text
    // is the target path, sent with mode 2, which means log and status line together.
    EXPECT_EQ(progress.statusTexts,
              (std::vector<std::string>{Root(m_dir) + "dst/a.txt|2", Root(m_dir) + "dst/skip.dat|2",
                                        Root(m_dir) + "dst/Sub/b.txt|2"}));

    // Empties dst but leaves the folder, so that the second run cannot be misled by files of the
    // first.
    DeleteFolderFiles(Root(m_dir) + "dst/", true, "*.*");
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.txt", false, nullptr), 1);
    EXPECT_TRUE(fs::exists(m_dir.Path() / "dst/a.txt"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "dst/skip.dat"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "dst/Sub"));
}

TEST_F(FileCopyTest, CopyDirectoryTreeCancelledBeforeTheFirstFile)
{
    m_dir.Write("src/a.txt", "a");
    m_dir.Write("src/b.txt", "b");
    fs::create_directory(m_dir.Path() / "dst");
    RecordingProgress progress;
    progress.cancel = true;
    // The cancel request is looked at before a file is copied, so nothing is written. The result 3
    // is the same as after Abort.
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", true, false, "*.*", false, &progress), 3);
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "dst"));
}

TEST_F(FileCopyTest, CopyDirectoryTreeAsksBeforeOverwriting)
{
    m_dir.Write("src/same.txt", "same");
    m_dir.Write("src/x.txt", "new x");
    m_dir.Write("src/y.txt", "new y");
    m_dir.Write("dst/same.txt", "same");
    // The source is x.txt. The existing X.TXT must still count as its target, and the question
    // shows the name in the source's spelling.
    m_dir.Write("dst/X.TXT", "old x");
    m_dir.Write("dst/y.txt", "old y");
    // Only two answers are needed for three existing targets, because same.txt has equal content
    // and is not asked about. No belongs to x.txt and Yes to y.txt.
    m_sink.Answer(platform::MessageResult::No);
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", true, nullptr), 1);
    ASSERT_EQ(m_sink.Messages().size(), 2u);
    EXPECT_EQ(m_sink.Messages()[0].text,
              "The file '" + Root(m_dir) + "dst/x.txt' already exists.\nDo you want to overwrite it?");
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/X.TXT"), "old x");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/y.txt"), "new y");
}

TEST_F(FileCopyTest, CopyDirectoryTreeRetryIgnoreAndAbort)
{
    m_dir.Write("src/a.txt", "new a");
    m_dir.Write("src/b.txt", "new b");
    // A folder in the place of the target file makes its copy fail.
    m_dir.Write("dst/a.txt/blocker", "x");
    // Retry tries the same file again and fails again, which brings up the second, identical
    // message. Ignore then moves on to b.txt, and the result is still 1.
    m_sink.Answer(platform::MessageResult::Retry);
    m_sink.Answer(platform::MessageResult::Ignore);
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", false, nullptr), 1);
    const std::string expected =
        "The file '" + Root(m_dir) + "src/a.txt' could not be copied to '" + Root(m_dir) + "dst/a.txt'.";
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::AbortRetryIgnore | platform::MessageStyle::IconError);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/b.txt"), "new b");

    // Drops the earlier messages, so that the count below belongs to the Abort run alone.
    m_sink.Clear();
    // The first run copied b.txt. Only without it does its absence at the end show that Abort
    // stopped the walk after a.txt.
    fs::remove(m_dir.Path() / "dst/b.txt");
    m_sink.Answer(platform::MessageResult::Abort);
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", false, nullptr), 3);
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "dst/b.txt"));
}

TEST_F(FileCopyTest, CopyDirectoryTreeRetrySucceedsOnceTheCauseIsGone)
{
    m_dir.Write("src/a.txt", "new a");
    m_dir.Write("dst/a.txt/blocker", "x");
    // Clears the obstacle while the first message is open, so the Retry finds the path free.
    m_sink.beforeAnswer = [&] { fs::remove_all(m_dir.Path() / "dst/a.txt"); };
    m_sink.Answer(platform::MessageResult::Retry);
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", false, nullptr), 1);
    // A single message shows that the second attempt went through without asking again.
    EXPECT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "dst/a.txt"), "new a");
}

TEST_F(FileCopyTest, CopyDirectoryTreeRetryWithReadOnlyTargetFolder)
{
    // File permissions do not bind root, so the copy would succeed and the expected messages would
    // not appear.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    m_dir.Write("src/a.txt", "new a");
    fs::create_directory(m_dir.Path() / "dst");
    // Read and execute rights let the folder be listed and entered, but no file can be created in
    // it.
    fs::permissions(m_dir.Path() / "dst", fs::perms::owner_read | fs::perms::owner_exec);
    m_sink.Answer(platform::MessageResult::Retry);
    m_sink.Answer(platform::MessageResult::Ignore);
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst/", false, false, "*.*", false, nullptr), 1);
    EXPECT_EQ(m_sink.Messages().size(), 2u);
    // Gives the write right back so that the folder can be cleaned up normally.
    fs::permissions(m_dir.Path() / "dst", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "dst"));
}

TEST_F(FileCopyTest, TreeCopiesDoNotFollowLinkedFolders)
{
    test::TempDir outside;
    outside.Write("secret.txt", "s");
    m_dir.Write("src/own.txt", "o");
    m_dir.Write("real.txt", "r");
    // One link to a folder and one to a file, because they are treated differently: the folder
    // link is skipped, and the file link is followed for its content.
    fs::create_directory_symlink(outside.Path(), m_dir.Path() / "src/linked");
    fs::create_symlink(m_dir.Path() / "real.txt", m_dir.Path() / "src/file-link.txt");
    fs::create_directory(m_dir.Path() / "dst1");
    fs::create_directory(m_dir.Path() / "dst2");

    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "src", Root(m_dir) + "dst1/", true, false, "*.*", false, nullptr), 1);
    CopyFolderChecked(Root(m_dir) + "src", Root(m_dir) + "dst2/", true, false, "*.*", nullptr, false, nullptr);
    // Both tree functions have to keep the same rule, so the same checks run over both targets.
    for (const char* target : {"dst1", "dst2"}) {
        // Checks the entry itself, so neither a copied link nor a real folder filled with outside
        // files gets by.
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir.Path() / target / "linked"))) << target;
        EXPECT_EQ(test::ReadFile(m_dir.Path() / target / "own.txt"), "o") << target;
        // A link to a file is copied as the file's bytes.
        EXPECT_FALSE(fs::is_symlink(m_dir.Path() / target / "file-link.txt")) << target;
        EXPECT_EQ(test::ReadFile(m_dir.Path() / target / "file-link.txt"), "r") << target;
    }
    EXPECT_EQ(test::ReadFile(outside.Path() / "secret.txt"), "s");
}

TEST_F(FileCopyTest, TreeCopyIntoItsOwnSubfolderEnds)
{
    m_dir.Write("tree/a.txt", "a");
    m_dir.Write("tree/inner/b.txt", "b");
    fs::create_directory(m_dir.Path() / "tree/out");
    // The target lies inside the source. A walk that entered out would copy its own results into
    // out/out, then out/out/out, and not come to an end.
    EXPECT_EQ(CopyDirectoryTree(Root(m_dir) + "tree", Root(m_dir) + "tree/out/", true, false, "*.*", false, nullptr), 1);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "tree/out/a.txt"), "a");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "tree/out/inner/b.txt"), "b");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "tree/out/out"));

    // Now out already holds files from the first copy, and CopyFolderChecked must leave it out of
    // the walk all the same.
    CopyFolderChecked(Root(m_dir) + "tree", Root(m_dir) + "tree/out/", true, false, "*.*", nullptr, false, nullptr);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "tree/out/out"));
}

}  // namespace
