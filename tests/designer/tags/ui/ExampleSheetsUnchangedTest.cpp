/*
 * Opens a copy of the example project in the main frame, runs one command per case, walks through
 * the modal window that appears and closes it again. Snapshots are taken before the command and
 * compared afterwards: the serialized records, the project as saved, and the files on disk. The
 * walk runs from a timer queued before the command, because the command returns only when its
 * window has closed. Browsing alone must leave no trace, whether the window is closed with its
 * keeping button or with Escape.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "platform/Archive.h"
#include "designer/tags/ui/AssignTagsPage.h"
#include "designer/tags/ui/BlockAddressPage.h"
#include "designer/tags/ui/ErrorText.h"
#include "designer/tags/ui/TagEditors.h"
#include "designer/tags/ui/TagFormat.h"
#include "designer/tags/ui/TagPresets.h"
#include "designer/tags/ui/TagUnits.h"
#include "designer/tags/ui/TextEditorsInstall.h"
#include "support/CaseNames.h"

namespace {

namespace fs = std::filesystem;

// How the sheet is closed: with the button that keeps the edits (OK, or Close where the
// sheet has no OK), or with Escape.
enum class Ending { Keep, Escape };

struct SheetCase {
    const char* name;
    int command;
    Ending ending;
};

// Googletest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const SheetCase& sheetCase, std::ostream* out)
{
    *out << sheetCase.name;
}

// The stored bytes of each tag, data block and connection of the project, by its name.
std::map<std::string, std::vector<uint8_t>> StoredRecords(CProjectData& project)
{
    std::map<std::string, std::vector<uint8_t>> records;
    // Each record gets an archive of its own, so the bytes under a name depend on that record
    // alone. The prefix in the name keeps a tag and a block that are both called "Speed" apart.
    auto store = [&records](const std::string& name, platform::Serializable& record) {
        platform::Archive archive;
        record.Serialize(archive);
        records[name] = archive.TakeBytes();
    };
    for (auto& list : project.m_tagLists)
        for (auto& tag : list)
            store("tag " + tag->m_name, *tag);
    for (auto& block : project.m_blocks)
        store("block " + block->m_name, *block);
    // Connections are keyed by their position, so one inserted in front shifts the keys of those
    // behind it.
    for (size_t i = 0; i < project.m_projInfo.m_links.size(); ++i)
        store("connection " + std::to_string(i), *project.m_projInfo.m_links[i]);
    return records;
}

// The names of the records that differ, or that only one of the two has.
std::vector<std::string> ChangedRecords(const std::map<std::string, std::vector<uint8_t>>& before,
                                        const std::map<std::string, std::vector<uint8_t>>& after)
{
    std::vector<std::string> changed;
    // The test for the name comes first because at() throws for a key that is not in the map.
    for (const auto& [name, bytes] : before)
        if (!after.contains(name) || after.at(name) != bytes)
            changed.push_back(name);
    // Records present in both maps were compared above, so this pass adds only new names and no
    // name is listed twice. Before {a, b} and after {b with other bytes, c} give a, b, c.
    for (const auto& [name, bytes] : after)
        if (!before.contains(name))
            changed.push_back(name);
    return changed;
}

// The bytes of every file below the folder, by their path in it.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = test::ReadFile(entry.path());
    return files;
}

// Selects each row of the list in turn, as the user browses it.
void SelectEachRow(QTreeWidget* list)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->setCurrentItem(list->topLevelItem(row));
}

// Chooses each entry of the combo box in turn, as the user browses it.
void ChooseEachEntry(QComboBox* combo)
{
    for (int entry = 0; entry < combo->count(); ++entry) {
        combo->setCurrentIndex(entry);
        // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
        // signal is sent by hand to reach the slots a real choice would reach.
        emit combo->activated(entry);
    }
}

// Shows every record the page lists: each tag of each of its lists, each block.
void ShowEveryRecord(QWidget* page)
{
    // The lists of a page share one tree, so the rows are walked again after each click on a
    // list's button.
    auto eachList = [](QButtonGroup* lists, QTreeWidget* rows) {
        for (QAbstractButton* list : lists->buttons()) {
            list->click();
            SelectEachRow(rows);
        }
    };
    // A cast to the wrong class gives null, so at most the matching branch runs; a page of another
    // class is merely shown.
    if (auto* format = qobject_cast<CTagFormat*>(page))
        eachList(format->ListGroup(), format->TagList());
    else if (auto* presets = qobject_cast<CTagPresets*>(page))
        eachList(presets->ListGroup(), presets->TagList());
    else if (auto* units = qobject_cast<CTagUnits*>(page))
        SelectEachRow(units->TagList());
    else if (auto* alarms = qobject_cast<CErrorText*>(page))
        ChooseEachEntry(alarms->TagCombo());
    else if (auto* blocks = qobject_cast<CAssignTagsPage*>(page))
        ChooseEachEntry(blocks->BlockCombo());
    else if (auto* addresses = qobject_cast<CBlockAddressPage*>(page))
        ChooseEachEntry(addresses->BlockCombo());
}

// The example project opened in the designer's real main frame with the tag and text editors
// installed as the program installs them.
class ExampleSheetsTest : public frametest::StartedFrameTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    void SetUp() override
    {
        frametest::StartedFrameTest::SetUp();
        InstallTextEditors(*m_app);
        InstallTagEditors(*m_app);
        // The tests work on a copy in the temporary folder, so the example itself is not written
        // to. Without the recursive option the files in subfolders would be left out.
        fs::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "Press",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        m_dialogs.openProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectOpen);
        // A fatal failure in SetUp makes googletest skip the test body but still run TearDown. The
        // collected messages go into the failure text to tell why opening failed.
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        // Messages from opening the project are dropped, so the later check for an empty sink
        // covers only what the window itself reports.
        m_sink.Clear();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp; the base class comes last because the
        // removals still use m_app.
        RemoveTagEditors(*m_app);
        UninstallTextEditors(*m_app);
        frametest::StartedFrameTest::TearDown();
    }
    // The open project as the designer would save it.
    std::string SavedProject()
    {
        // The snapshot lies beside the folder "Press", not in it, so FilesBelow does not see it as
        // a new file of the project. It is read back at once, so a later call can reuse the path.
        const fs::path path = m_dir.Path() / "snapshot.prj";
        std::string error;
        EXPECT_EQ(SaveProjectFile(m_app->GetProjectData(), path.string(), &error), 0) << error;
        return test::ReadFile(path);
    }
    // Shows every page of the modal window the command opens, with each record it lists,
    // then closes it.
    static void WalkAndClose(Ending ending)
    {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        // Property sheets are walked page by page; other modal dialogs are handled below.
        if (auto* sheet = qobject_cast<CMyPropSheet*>(window)) {
            for (int page = 0; page < sheet->GetPageCount(); ++page) {
                sheet->SetActivePage(page);
                QApplication::processEvents();
                // A sheet can refuse to change its page, so the index is checked before the
                // records of the page are walked. Otherwise the records of a page that is not
                // showing would be tried.
                ASSERT_EQ(sheet->GetActiveIndex(), page) << "page " << page << " could not be shown";
                ShowEveryRecord(sheet->GetPage(page));
            }
            if (ending == Ending::Escape)
                sheet->reject();
            else if (sheet->GetButton(CMyPropSheet::Place::Ok)->isVisible())
                sheet->PressButton(CMyPropSheet::Place::Ok);
            else
                sheet->PressButton(CMyPropSheet::Place::Cancel);
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();
        if (ending == Ending::Escape)
            dialog->reject();
        else
            dialog->accept();
    }
};

TEST_P(ExampleSheetsTest, ShowingEveryPageAndRecordAndClosingLeavesTheProjectAsItWasAndUnmodified)
{
    const std::string projectBefore = SavedProject();
    const auto recordsBefore = StoredRecords(m_app->GetProjectData());
    const std::map<std::string, std::string> filesBefore = FilesBelow(m_dir.Path() / "Press");
    // Checked after the snapshots, so it also shows that saving the project for comparison did not
    // set the flag.
    ASSERT_FALSE(m_app->IsProjectModified());

    bool walked = false;
    const Ending ending = GetParam().ending;
    // OnCommand blocks in the event loop of the modal window, and the timer fires inside that
    // loop. Queued after the command, it would come too late to close the window.
    QTimer::singleShot(0, [&walked, ending] {
        WalkAndClose(ending);
        walked = true;
    });
    Frame()->OnCommand(GetParam().command);

    // A failed ASSERT in WalkAndClose leaves only that function, so walked proves that the timer
    // ran, not that every page was reached; such a failure is still reported by itself.
    ASSERT_TRUE(walked);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_FALSE(m_app->IsProjectModified());
    // The comparison by record names what changed, while the two below cover the rest. Those
    // compare inside EXPECT_TRUE, so a mismatch does not print whole files.
    EXPECT_EQ(ChangedRecords(recordsBefore, StoredRecords(m_app->GetProjectData())), std::vector<std::string>{});
    EXPECT_TRUE(SavedProject() == projectBefore) << "the project's records changed";
    EXPECT_TRUE(FilesBelow(m_dir.Path() / "Press") == filesBefore) << "a file of the project changed";
}

// Each of the six commands runs once with Keep and once with Escape, since closing takes a
// different path in each.
INSTANTIATE_TEST_SUITE_P(Sheets, ExampleSheetsTest,
                         ::testing::Values(SheetCase{"TagSheetClosed", FrameCommand::TagProperties, Ending::Keep},
                                           SheetCase{"TagSheetEscaped", FrameCommand::TagProperties, Ending::Escape},
                                           SheetCase{"DataBlockSheetClosed", FrameCommand::DataBlocks, Ending::Keep},
                                           SheetCase{"DataBlockSheetEscaped", FrameCommand::DataBlocks, Ending::Escape},
                                           SheetCase{"PlcSheetOk", FrameCommand::PlcSheet, Ending::Keep},
                                           SheetCase{"PlcSheetCancelled", FrameCommand::PlcSheet, Ending::Escape},
                                           SheetCase{"StandardTextsOk", FrameCommand::StandardTexts, Ending::Keep},
                                           SheetCase{"StandardTextsCancelled", FrameCommand::StandardTexts,
                                                     Ending::Escape},
                                           SheetCase{"HelpTextsOk", FrameCommand::HelpTexts, Ending::Keep},
                                           SheetCase{"HelpTextsCancelled", FrameCommand::HelpTexts, Ending::Escape},
                                           SheetCase{"ErrorTextsOk", FrameCommand::ErrorTexts, Ending::Keep},
                                           SheetCase{"ErrorTextsCancelled", FrameCommand::ErrorTexts, Ending::Escape}),
                         test::CaseName);

}  // namespace
