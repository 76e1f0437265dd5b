/*
 * Runs the two project optimisation pages in the sheet that the main frame opens on the
 * ProjectTools command. A test opens the sheet with OpenSheet, activates a page through FindPage,
 * clicks its start button and then reads the result list, the project's texts and the modified
 * flag. Page registration is static state of CMdlessSheet, so the fixture clears it before and
 * after a test. Answers to message boxes have to be queued on the sink before the click that
 * raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ExamplePressMasks.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/base/TextResources.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "designer/settings/ui/OptimizePrjPage.h"
#include "designer/settings/ui/OptimizeTextPage.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"

// The project tools sheet with its two optimisation pages on the example project in the
// designer's real main frame.

namespace {

// A standard text number nothing in the example uses.
constexpr int kUnusedText = 64999;

class ProjectToolPages : public ExamplePressMasks {
protected:
    void SetUp() override
    {
        ExamplePressMasks::SetUp();
        // Emptying the list first leaves just the two pages registered next, which the expected
        // page count of 2 relies on.
        CMdlessSheet::ClearRegisteredPages();
        RegisterProjectToolPages();
        Frame()->UpdateCommands();
    }
    void TearDown() override
    {
        if (QWidget* sheet = Frame()->ToolsSheet())
            sheet->close();
        // Qt destroys a widget given to deleteLater when its DeferredDelete event is delivered.
        // Sending these events here lets such widgets go while the base fixture's objects still
        // exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CMdlessSheet::ClearRegisteredPages();
        ExamplePressMasks::TearDown();
    }
    // Null means that no sheet opened or that it has another type, so a test asserts on the result
    // before using it.
    CMdlessSheet* OpenSheet()
    {
        Frame()->OnCommand(FrameCommand::ProjectTools);
        return qobject_cast<CMdlessSheet*>(Frame()->ToolsSheet());
    }
    // Searches by type, so the caller need not know the page order. A match also becomes the
    // sheet's active page; without one the active page stays and null comes back.
    template <class PageType>
    PageType* FindPage(CMdlessSheet& sheet)
    {
        for (int index = 0; index < sheet.GetPageCount(); ++index)
            if (auto* page = qobject_cast<PageType*>(sheet.GetPage(index))) {
                sheet.SetActivePage(index);
                return page;
            }
        return nullptr;
    }
    TextList& Standard() { return m_app->GetProjectData().m_textLists[0]; }
    bool HasText(int number)
    {
        int index = 0;
        return FindTextByNumber(number, Standard(), &index) != nullptr;
    }
};

TEST_F(ProjectToolPages, TheSheetHasBothPagesInOrderAndClosingItChangesNothing)
{
    CMdlessSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->GetPageCount(), 2);
    EXPECT_NE(qobject_cast<COptimizePrjPage*>(sheet->GetPage(0)), nullptr);
    EXPECT_NE(qobject_cast<COptimizeTextPage*>(sheet->GetPage(1)), nullptr);
    for (int index = 0; index < sheet->GetPageCount(); ++index) {
        sheet->SetActivePage(index);
        QApplication::processEvents();
        // The sheet's Help opens the topic of both pages.
        EXPECT_EQ(sheet->HelpContext(), 132368u) << index;
    }
    sheet->reject();
    QApplication::processEvents();
    EXPECT_EQ(Frame()->ToolsSheet(), nullptr);
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

// The program registers the pages before it loads the language library: the tabs still
// carry the library's titles.
TEST_F(ProjectToolPages, PagesRegisteredBeforeTheLanguageLibraryGetItsTitles)
{
    CMdlessSheet::ClearRegisteredPages();
    const platform::StringTable& library = GetResourceTable();
    platform::StringTable empty;
    SetResourceTable(&empty);
    RegisterProjectToolPages();
    // The titles must be looked up after this switch, because the table was empty at registration.
    // The switch also has to come before the local table goes out of scope.
    SetResourceTable(&library);
    CMdlessSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    auto* tabs = sheet->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QString::fromStdString(LoadResString(46665)));
    EXPECT_EQ(tabs->tabText(1), QString::fromStdString(LoadResString(46666)));
    // The comparisons above would also hold if the lookup gave back nothing or the bare number, so
    // both are ruled out.
    EXPECT_FALSE(tabs->tabText(0).isEmpty());
    EXPECT_NE(tabs->tabText(0), QStringLiteral("46665"));
    sheet->reject();
}

TEST_F(ProjectToolPages, OptimisingTheProjectListsTheMasksItReadAndKeepsAProjectWithoutDuplicatesUnmodified)
{
    CMdlessSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    auto* page = FindPage<COptimizePrjPage>(*sheet);
    ASSERT_NE(page, nullptr);
    page->StartButton()->click();
    // Rows 0 and 1 are read below, and item() gives null for a missing row.
    ASSERT_GT(page->Results()->count(), 1);
    EXPECT_EQ(page->Results()->item(0)->text().toStdString(), LoadResString(417));
    const std::string firstMask = m_app->GetProjectData().m_masks.front()->m_fileName;
    EXPECT_EQ(page->Results()->item(1)->text().toStdString(), FormatResString(357, {firstMask}));
    EXPECT_FALSE(m_app->IsProjectModified());
}

struct TextRunCase {
    const char* name;
    // The project is modified before the run, and the answer to 33028.
    bool modified;
    // Used when modified is true; the cases that start saved put 0 here.
    int saveAnswer;
    // The answer to 805.
    int goOnAnswer;
    bool deleted;
};

void PrintTo(const TextRunCase& c, std::ostream* out) { *out << c.name; }

class ProjectToolTextRun : public ProjectToolPages, public ::testing::WithParamInterface<TextRunCase> {};

TEST_P(ProjectToolTextRun, DeletesTheUnusedTextsOnlyWhenEveryQuestionSaysSo)
{
    const TextRunCase& c = GetParam();
    Standard().push_back(std::make_unique<COneText>("unused", kUnusedText, 0));
    m_app->SetProjectModified(c.modified);
    CMdlessSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    auto* page = FindPage<COptimizeTextPage>(*sheet);
    ASSERT_NE(page, nullptr);
    // The save question comes only for a modified project. An answer queued for a saved one would
    // be left to meet the next question, 805, instead.
    if (c.modified)
        m_sink.Answer(c.saveAnswer);
    m_sink.Answer(c.goOnAnswer);
    page->StartButton()->click();
    EXPECT_EQ(HasText(kUnusedText), !c.deleted);
    EXPECT_TRUE(page->StartButton()->isEnabled());
    if (c.deleted) {
        EXPECT_TRUE(m_app->IsProjectModified());
        EXPECT_EQ(page->Results()->count(), static_cast<int>(m_app->GetProjectData().m_masks.size()));
    } else {
        EXPECT_EQ(page->Results()->count(), 0);
    }
}

// No to the save question still lets the run go on; Cancel there, or No to the second question,
// stops it. In the cancelled case the queued Yes stays unused, because the run ends at the first
// question.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectToolTextRun,
    ::testing::Values(
        TextRunCase{"SavedProjectGoOn", false, 0, platform::MessageResult::Yes, true},
        TextRunCase{"SavedProjectStop", false, 0, platform::MessageResult::No, false},
        TextRunCase{"ModifiedProjectSavedFirst", true, platform::MessageResult::Yes, platform::MessageResult::Yes, true},
        TextRunCase{"ModifiedProjectUnsaved", true, platform::MessageResult::No, platform::MessageResult::Yes, true},
        TextRunCase{"ModifiedProjectCancelled", true, platform::MessageResult::Cancel, platform::MessageResult::Yes,
                    false}),
    test::CaseName);

}  // namespace
