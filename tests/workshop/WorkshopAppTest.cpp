/*
 * Tests the workshop application without its windows: CountingHost stands in for them, answers
 * what the application asks about languages and counts what happens to documents. A fixture writes
 * a small project into a temporary folder; the tests then open, close, create or delete through
 * CKRTApp and compare the open documents, the messages and the files. Answers for message boxes
 * are queued in the sink before the call that asks. DesignerWindow plays a second program with a
 * caption, and its thread must be listening before a project is opened.
 */
#include "workshop/KRTApp.h"

#include <gtest/gtest.h>

#include <QThread>
#include <future>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneLanguage.h"
#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"
#include "platform/MessageSink.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/KrtTexts.h"

namespace {

// The window side of the application: every present language is chosen; documents are
// only counted.
class CountingHost : public WorkshopHost {
public:
    explicit CountingHost(CKRTApp& app) : m_app(app) { app.SetHost(this); }
    ~CountingHost() override { m_app.SetHost(nullptr); }
    std::vector<int> ChooseLanguages(bool deleteMode) override
    {
        deleting = deleteMode;
        return chosen ? *chosen : m_app.AvailableLanguages();
    }
    // A new language is made as the test says: -1 no, 0 new, 1 copy of the source.
    int CreateLanguage(int language) override
    {
        // Kind 0 takes language 00 as its source and kind 1 takes createSource. A refusal and
        // files that could not be made both give -1; otherwise the kind tells the application
        // whether this is a new language or a copy.
        if (createKind < 0 || !m_app.CreateLanguageFiles(createKind == 0 ? 0 : createSource, language))
            return -1;
        return createKind;
    }
    void DocumentOpened(CKRTDoc&, bool shown) override { opened += shown ? 1 : 0; }
    void ActivateDocument(CKRTDoc&) override { ++activated; }
    void DocumentClosing(CKRTDoc&) override { ++closed; }
    void StorePendingEdits(CKRTDoc&) override {}
    void CaptionChanged(const std::string& text) override { caption = text; }

    CKRTApp& m_app;
    // Points to a vector of the test, which must live until the command has run; null stands for
    // the languages the application reports as available.
    const std::vector<int>* chosen = nullptr;
    bool deleting = false;
    int createKind = -1;
    int createSource = 0;
    int opened = 0;
    int activated = 0;
    int closed = 0;
    std::string caption;
};

// A designer that shows a caption: its listener runs in a thread of its own, so that it
// answers while the application waits for it.
class DesignerWindow : public QThread {
public:
    explicit DesignerWindow(std::string caption) : m_caption(std::move(caption))
    {
        // The future is taken before the thread starts, and get waits until run has called Listen.
        // When the constructor returns, the designer is either listening or Ok gives false.
        std::future<bool> listening = m_listening.get_future();
        start();
        m_ok = listening.get();
    }
    ~DesignerWindow() override
    {
        // Ends the event loop and waits for run to return. A QThread must not be destroyed while
        // it runs, and the server in run still reads m_caption.
        quit();
        wait();
    }
    bool Ok() const { return m_ok; }

protected:
    void run() override
    {
        // Created inside run, so it belongs to this thread, whose event loop answers while the
        // thread of the test is blocked in OpenProject.
        platform::InstanceServer server;
        server.SetCaptionProvider([this] { return m_caption; });
        m_listening.set_value(server.Listen(platform::instance::DesignerClass));
        exec();
    }

private:
    std::string m_caption;
    std::promise<bool> m_listening;
    bool m_ok = false;
};

std::string CompiledFile(const std::string& signature, const std::string& text)
{
    // One text of charset 0, version 221, stamp 7: 42 + 6 bytes of tables, the text, 0.
    std::string file = signature;
    // Fills the six letters of the signature up to eight bytes, since the words after it lie at
    // fixed positions.
    file.resize(8, '\0');
    // Full length of the file: 'Text' gives 48 + 4 + 1 = 53.
    const auto size = static_cast<uint32_t>(48 + text.size() + 1);
    auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(size, 4);
    put(221, 4);
    put(7, 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    put(1, 2);
    // The charset table follows one offset, 42 + 4 = 46, and the text follows one charset of two
    // bytes, at 48.
    put(46, 4);
    put(48, 4);
    put(0, 4);
    put(0, 2);
    file += text;
    file += '\0';
    return file;
}

class WorkshopApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.InitInstance(std::string(VANTREL_PROGRAM_DIR) + "/"));
        m_dir.Write("Plant.prj", "project");
        // Each language gets one text, 'Start 0' or 'Start 1', so later checks can tell from the
        // words which language a document came from.
        for (int language : {0, 1}) {
            TextListSet lists;
            lists[0].push_back(std::make_unique<COneText>("Start " + std::to_string(language), 1, 0));
            ASSERT_EQ(SaveLanguageTexts(0, Dir(), "Plant.prj", language, lists[0], lists[1], lists[2]), 1);
        }
    }
    std::string Dir() const { return m_dir.Path().string() + "/"; }
    void WriteCompiledSet(const std::string& folder, int language, bool withHelp = true)
    {
        // Puts one zero in front, so it fits language numbers 0 to 9 only.
        const std::string nn = "0" + std::to_string(language);
        m_dir.Write(folder + "/PRESS.T" + nn, CompiledFile("TXTVF1", "Text"));
        m_dir.Write(folder + "/PRESS.E" + nn, CompiledFile("ERRVF1", "Error"));
        if (withHelp)
            m_dir.Write(folder + "/PRESS.H" + nn, CompiledFile("HLPVF1", "Help"));
    }
    bool Shown(const std::string& start) const
    {
        for (const auto& message : m_sink.Messages()) {
            if (message.text.rfind(start, 0) == 0)
                return true;
        }
        return false;
    }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    CKRTApp m_app;
    // Declared after m_app, because it registers with it when built and has to sign off before the
    // application is destroyed.
    CountingHost m_host{m_app};
};

TEST_F(WorkshopApp, ProjectFileOpensItsLanguageTextFiles)
{
    ASSERT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
    EXPECT_EQ(m_app.Mode(), "g");
    EXPECT_FALSE(m_app.CompiledMode());
    EXPECT_EQ(m_app.Documents().size(), 2u);
    EXPECT_EQ(m_host.opened, 2);
    EXPECT_EQ(m_host.caption, "Vantrel Workshop - Plant.prj");
    EXPECT_EQ(m_app.Settings().lastProject, Dir() + "Plant.prj");
    m_app.SetLanguageSettingsModified(true);
    EXPECT_EQ(m_host.caption, "Vantrel Workshop - Plant.prj*");
}

TEST_F(WorkshopApp, CompiledTextFileOpensTheCompleteSetsOnlyAndKeepsAHundredLanguages)
{
    WriteCompiledSet("appl/txt", 0);
    WriteCompiledSet("appl/txt", 1, false);
    WriteCompiledSet("appl/txt", 2);
    ASSERT_TRUE(m_app.OpenProject(Dir() + "appl/txt/", "PRESS.T00"));
    EXPECT_EQ(m_app.Mode(), "t");
    EXPECT_TRUE(m_app.CompiledMode());
    // Set 00 is complete, 01 lacks its help file and 02 is complete again, yet one language
    // counts: 02 behind the gap is not opened either. The list of languages still has its 100
    // entries.
    EXPECT_EQ(m_app.LanguageCount(), 1);
    EXPECT_EQ(m_app.Languages().m_languages.size(), 100u);
    ASSERT_EQ(m_app.Documents().size(), 1u);
    EXPECT_EQ(m_app.Documents()[0]->GetMode(), CKRTDoc::Mode::CompiledText);
    EXPECT_EQ(m_app.Documents()[0]->List(0)[0]->m_text, "Text");
}

TEST_F(WorkshopApp, ACompiledOutputTreeShowsTheLanguageNamesOfItsProject)
{
    // The tree the designer compiled beside its project: the table is the project's.
    WriteCompiledSet("Press/appl/txt", 0);
    WriteCompiledSet("Press/appl/txt", 1);
    CLanguageData table;
    table.NormalizeCount(true);
    table.m_languages[0]->m_name = "Werk";
    table.m_languages[1]->m_name = "Export";
    // The table lies beside the folder Press, not inside it. It is taken because the folder and
    // the compiled files both carry its name, here in different case.
    ASSERT_EQ(table.SaveLanguages(Dir() + "Press.lng"), 1);
    ASSERT_TRUE(m_app.OpenProject(Dir() + "Press/appl/txt/", "PRESS.T00"));
    EXPECT_EQ(m_app.LanguageName(0), "Werk");
    EXPECT_EQ(m_app.LanguageName(1), "Export");
    EXPECT_EQ(m_app.Languages().m_languages.size(), 100u);
}

TEST_F(WorkshopApp, ACompiledTreeOfAnotherNameTakesNoTableFromBesideIt)
{
    WriteCompiledSet("Other/appl/txt", 0);
    CLanguageData table;
    table.NormalizeCount(true);
    table.m_languages[0]->m_name = "Werk";
    // The table has the name of the folder, but the compiled files are called PRESS, so it is not
    // taken as theirs.
    ASSERT_EQ(table.SaveLanguages(Dir() + "Other.lng"), 1);
    ASSERT_TRUE(m_app.OpenProject(Dir() + "Other/appl/txt/", "PRESS.T00"));
    EXPECT_NE(m_app.LanguageName(0), "Werk");
}

TEST_F(WorkshopApp, AProjectTheDesignerShowsIsOpenedOnlyAfterYes)
{
    // PLANT.prj* still matches Plant.prj: case and the star of a modified project do not count.
    DesignerWindow designer("Vantrel - Panel Design Tool - PLANT.prj*");
    ASSERT_TRUE(designer.Ok());
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_FALSE(m_app.OpenProject(Dir(), "Plant.prj"));
    EXPECT_TRUE(Shown("The project 'Plant.prj' is already open from Vantrel. Do you want to continue?"));
    EXPECT_FALSE(m_app.IsProjectOpen());
    EXPECT_TRUE(m_app.Documents().empty());

    // Emptied so that the count below covers the second attempt only, which must ask exactly once.
    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
    EXPECT_EQ(m_sink.Messages().size(), 1u);
}

TEST_F(WorkshopApp, ADesignerShowingAnotherProjectAsksNothing)
{
    DesignerWindow designer("Vantrel - Panel Design Tool - Other.prj");
    ASSERT_TRUE(designer.Ok());
    EXPECT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(WorkshopApp, AChosenFileMustBeAProjectOrACompiledTextFile)
{
    // The file exists, so the refusal is due to its extension and not to a missing file.
    m_dir.Write("Plant.tx1", "x");
    EXPECT_FALSE(m_app.OpenChosenProject(Dir() + "Plant.tx1"));
    EXPECT_TRUE(Shown("The File 'Plant.tx1' is not a Compiled Text File !"));
    EXPECT_FALSE(m_app.IsProjectOpen());
}

TEST_F(WorkshopApp, CancelAtTheLanguageSettingsQuestionStopsTheOpenOfAnotherProject)
{
    ASSERT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
    m_app.SetLanguageSettingsModified(true);
    WriteCompiledSet("appl/txt", 0);
    // Cancel has to take effect before anything of the open project is given up: its file, its
    // mode and both documents stay, and the host hears of no closing.
    m_sink.Answer(platform::MessageResult::Cancel);
    EXPECT_FALSE(m_app.OpenChosenProject(Dir() + "appl/txt/PRESS.T00"));
    EXPECT_EQ(m_app.ProjectFile(), "Plant.prj");
    EXPECT_EQ(m_app.Mode(), "g");
    EXPECT_EQ(m_app.Documents().size(), 2u);
    EXPECT_EQ(m_host.closed, 0);
}

TEST_F(WorkshopApp, FailedSaveAtCloseKeepsTheLanguageOpenAndModified)
{
    WriteCompiledSet("appl/txt", 0);
    ASSERT_TRUE(m_app.OpenProject(Dir() + "appl/txt/", "PRESS.T00"));
    CKRTDoc& document = *m_app.Documents()[0];
    document.List(0)[0]->m_text = "Edited";
    document.UpdateModifiedMark();
    // The designer compiled the project meanwhile.
    m_dir.Write("appl/txt/PRESS.T00", CompiledFile("TXTVF1", "Compiled"));
    // The new file has the same stamp 7 as the loaded one but is 57 bytes long instead of 53, so
    // it differs in size and text. Yes asks for the save, which must refuse to overwrite it.
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_FALSE(m_app.CloseDocument(document, true));
    // Read again from the application, since the reference would dangle if the document had been
    // closed after all.
    ASSERT_EQ(m_app.Documents().size(), 1u);
    EXPECT_TRUE(m_app.Documents()[0]->IsModified());
    EXPECT_EQ(m_app.Documents()[0]->List(0)[0]->m_text, "Edited");
    // The project cannot close either while the save fails.
    m_sink.Answer(platform::QuestionAnswer::Yes);
    EXPECT_FALSE(m_app.OnCloseProject());
    EXPECT_TRUE(m_app.IsProjectOpen());
}

TEST_F(WorkshopApp, ALanguageThatFailsDoesNotLimitTheNextOpenLanguage)
{
    m_dir.Write("Plant.g01", "damaged");
    ASSERT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
    EXPECT_EQ(m_app.Documents().size(), 1u);
    TextListSet lists;
    lists[0].push_back(std::make_unique<COneText>("Neu", 1, 0));
    ASSERT_EQ(SaveLanguageTexts(0, Dir(), "Plant.prj", 2, lists[0], lists[1], lists[2]), 1);
    const std::vector<int> second = {2};
    m_host.chosen = &second;
    // Language 02 was written after the project was opened and lies behind the damaged 01; it
    // opens all the same, as the second document beside 00.
    m_app.OnOpenLanguage();
    EXPECT_EQ(m_app.Documents().size(), 2u);
}

TEST_F(WorkshopApp, AnOpenLanguageIsActivatedNotOpenedTwice)
{
    ASSERT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
    const std::vector<int> first = {0};
    m_host.chosen = &first;
    m_app.OnOpenLanguage();
    EXPECT_EQ(m_app.Documents().size(), 2u);
    EXPECT_EQ(m_host.activated, 1);
}

TEST_F(WorkshopApp, LastReopensTheStoredProjectOnlyWhenNoneWasOpened)
{
    WriteCompiledSet("appl/txt", 0);
    m_app.Settings().lastProject = Dir() + "Plant.prj";
    m_app.OpenFromCommandLine({"Last"});
    EXPECT_EQ(m_app.ProjectFile(), "Plant.prj");
    ASSERT_TRUE(m_app.OnCloseProject());

    m_app.Settings().lastProject = Dir() + "Plant.prj";
    // The named file is opened, so 'last' has no effect although Plant.prj is stored as the last
    // project.
    m_app.OpenFromCommandLine({Dir() + "appl/txt/PRESS.T00", "last"});
    EXPECT_EQ(m_app.ProjectFile(), "PRESS.T00");
    EXPECT_EQ(m_app.Mode(), "t");
    ASSERT_TRUE(m_app.OnCloseProject());

    m_app.Settings().lastProject.clear();
    m_app.OpenFromCommandLine({"last"});
    EXPECT_FALSE(m_app.IsProjectOpen());
}

TEST_F(WorkshopApp, AMissingRecentProjectIsReportedAndRemoved)
{
    m_app.RecentFiles().Add(Dir() + "Gone.prj");
    EXPECT_FALSE(m_app.OpenRecentProject(0));
    EXPECT_TRUE(Shown("Couldn't open the project file."));
    EXPECT_EQ(m_app.RecentFiles().Count(), 0);
}

}  // namespace


namespace {

class WorkshopLanguages : public WorkshopApp {
protected:
    void SetUp() override
    {
        // The base writes both languages first; the save below then replaces language 00 before
        // the project is opened, so its document already has these texts.
        WorkshopApp::SetUp();
        // Language 00 with texts of two charsets in all three kinds.
        TextListSet lists;
        lists[0].push_back(std::make_unique<COneText>("Start", 1, 0));
        lists[0].push_back(std::make_unique<COneText>("Stop", 2, 3));
        lists[1].push_back(std::make_unique<COneText>("Help", 7, 2));
        lists[2].push_back(std::make_unique<COneText>("Fault", 9, 0));
        ASSERT_EQ(SaveLanguageTexts(0, Dir(), "Plant.prj", 0, lists[0], lists[1], lists[2]), 1);
        ASSERT_TRUE(m_app.OpenProject(Dir(), "Plant.prj"));
        m_sink.Clear();
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(m_dir.Path() / name); }
    // Null when the language is not open. The application owns the document, so the pointer is
    // good only until that document is closed.
    const CKRTDoc* Document(int language) const
    {
        for (const auto& document : m_app.Documents()) {
            if (document->Language() == language)
                return document.get();
        }
        return nullptr;
    }
};

TEST_F(WorkshopLanguages, ANewLanguageHasTheNumbersAndCharsetsOfLanguage00WithEmptyTexts)
{
    const std::vector<int> chosen = {5};
    m_host.chosen = &chosen;
    // 0 makes a new language from language 00: numbers and charsets are taken over and the texts
    // are emptied.
    m_host.createKind = 0;
    m_app.OnOpenLanguage();
    ASSERT_TRUE(Has("Plant.g05"));
    const CKRTDoc* opened = Document(5);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsModified());
    TextListSet read;
    // Read from the file, since an open document with empty texts would not prove that the emptied
    // texts were stored.
    ASSERT_EQ(LoadLanguageTexts(0, Dir(), "Plant.prj", 5, read[0], read[1], read[2]), 1);
    ASSERT_EQ(read[0].size(), 2u);
    EXPECT_EQ(read[0][1]->m_number, 2);
    EXPECT_EQ(read[0][1]->m_charset, 3);
    EXPECT_EQ(read[1][0]->m_number, 7);
    EXPECT_EQ(read[1][0]->m_charset, 2);
    EXPECT_EQ(read[2][0]->m_number, 9);
    for (const TextList& list : read) {
        for (const auto& text : list)
            EXPECT_EQ(text->m_text, "") << text->m_number;
    }
    // Language 00 keeps its texts.
    TextListSet source;
    ASSERT_EQ(LoadLanguageTexts(0, Dir(), "Plant.prj", 0, source[0], source[1], source[2]), 1);
    EXPECT_EQ(source[0][1]->m_text, "Stop");
}

TEST_F(WorkshopLanguages, ACopyOfALanguageKeepsItsTexts)
{
    const std::vector<int> chosen = {6};
    m_host.chosen = &chosen;
    m_host.createKind = 1;
    m_host.createSource = 1;
    m_app.OnOpenLanguage();
    const CKRTDoc* opened = Document(6);
    ASSERT_NE(opened, nullptr);
    // The base fixture wrote 'Start 1' for language 01, so the words show that the copy came from
    // createSource and not from language 00.
    EXPECT_EQ(opened->Lists()[0][0]->m_text, "Start 1");
}

TEST_F(WorkshopLanguages, NoToTheCreateQuestionMakesNoFile)
{
    const std::vector<int> chosen = {5};
    m_host.chosen = &chosen;
    m_app.OnOpenLanguage();
    EXPECT_FALSE(Has("Plant.g05"));
    EXPECT_EQ(Document(5), nullptr);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(WorkshopLanguages, DeleteAsksFirstAndNoKeepsTheFileAndItsWindow)
{
    const std::vector<int> chosen = {1};
    m_host.chosen = &chosen;
    m_sink.Answer(platform::QuestionAnswer::No);
    m_app.OnDeleteLanguage();
    EXPECT_TRUE(m_host.deleting);
    ASSERT_EQ(m_sink.Questions().size(), 1u);
    EXPECT_EQ(m_sink.Questions()[0].text, "Do you want to delete the language file 'Plant.g01'?");
    EXPECT_TRUE(Has("Plant.g01"));
    EXPECT_NE(Document(1), nullptr);
    EXPECT_EQ(m_host.closed, 0);
}

TEST_F(WorkshopLanguages, DeleteRemovesTheFileAndClosesItsOpenLanguageWithoutAQuestion)
{
    const std::vector<int> chosen = {1, 0};
    m_host.chosen = &chosen;
    // Edits of the deleted language go with it; the other language is kept.
    for (const auto& document : m_app.Documents())
        document->UpdateModifiedMark();
    // The answers are used in the order of chosen: Yes deletes 01 and No keeps 00. Both documents
    // are marked modified, and still no question about saving may come in between.
    m_sink.Answer(platform::QuestionAnswer::Yes);
    m_sink.Answer(platform::QuestionAnswer::No);
    m_app.OnDeleteLanguage();
    EXPECT_EQ(m_sink.Questions().size(), 2u);
    EXPECT_FALSE(Has("Plant.g01"));
    EXPECT_EQ(Document(1), nullptr);
    EXPECT_TRUE(Has("Plant.g00"));
    EXPECT_NE(Document(0), nullptr);
    EXPECT_EQ(m_host.closed, 1);
    // The two questions and no box besides.
    EXPECT_EQ(m_sink.Messages().size(), 2u);
}

TEST_F(WorkshopLanguages, YesToAllDeletesEveryChosenLanguageWithOneQuestion)
{
    // Language 03 has no file. YesToAll to the first question covers the rest, and 03 must not
    // bring up a second one.
    const std::vector<int> chosen = {1, 0, 3};
    m_host.chosen = &chosen;
    m_sink.Answer(platform::QuestionAnswer::YesToAll);
    m_app.OnDeleteLanguage();
    EXPECT_EQ(m_sink.Questions().size(), 1u);
    EXPECT_FALSE(Has("Plant.g01"));
    EXPECT_FALSE(Has("Plant.g00"));
    EXPECT_TRUE(m_app.Documents().empty());
}

TEST_F(WorkshopApp, ACompiledLanguageWithoutItsHelpFileIsNotDeletedAndStaysOpen)
{
    WriteCompiledSet("appl/txt", 0);
    ASSERT_TRUE(m_app.OpenProject(Dir() + "appl/txt/", "PRESS.T00"));
    // Removed after the open, as a set without its help file would not open at all. The delete
    // then finds the set incomplete and must leave the text and error files alone.
    std::filesystem::remove(m_dir.Path() / "appl/txt/PRESS.H00");
    const std::vector<int> chosen = {0};
    m_host.chosen = &chosen;
    m_sink.Answer(platform::QuestionAnswer::Yes);
    m_app.OnDeleteLanguage();
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "appl/txt/PRESS.T00"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "appl/txt/PRESS.E00"));
    EXPECT_EQ(m_app.Documents().size(), 1u);
    EXPECT_TRUE(Shown("The language 'PRESS.T00' is not deleted"));
}

}  // namespace
