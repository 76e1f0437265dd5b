/*
 * Runs AllMaskSettingsCommand over real mask files in a temporary folder and checks the records,
 * documents, files and messages that result. The tests either call Run with a lambda in place of
 * the settings sheet, or call FillRecords, edit the records and hand them to ApplyRecords. Answers
 * are queued in messages beforehand, because the command asks while it is running. Results are
 * read through Mask, which takes the open document or loads the file again, so a change to a
 * closed mask counts only once it is on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "designer/editor/ShowingMaskWindows.h"
#include "EditorTestSupport.h"
#include "designer/app/AllMaskSettingsCommand.h"
#include "designer/app/AppFrame.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskWindows.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "platform/FileBytes.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

// The all-mask settings over a project of four masks, two of them open in the editor:
// records come from every mask that can be read, and the changes go back into the open
// masks at once and into the closed ones after the question, which saves them.

namespace fs = std::filesystem;
using namespace test;
namespace QuestionAnswer = platform::QuestionAnswer;

namespace {

// Stands in for the main frame so that Run can be given one without a window. It counts the tree
// refreshes; the other overrides do nothing.
class TreeFrame : public AppFrame {
public:
    std::string GetTitle() const override { return {}; }
    void SetTitle(const std::string&) override {}
    void SetStatusPane(int, const std::string&) override {}
    void RefreshMaskTree() override { ++refreshed; }
    int refreshed = 0;
};

using Records = AllMaskSettingsCommand::Records;

// Two bytes that the mask loader rejects. Written over c.msk they give a file that exists but
// cannot be read, a different case from a file that is gone.
const std::vector<uint8_t> kNotAMask = {'n', 'o'};

// Masks a and c are closed, b and e open; each holds an object inside the mask and one at
// its right edge.
class AllMaskSettingsCommandTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The command gets the same folder from ProjectDir(), and the files are written there
        // through PathOf, so all three must agree.
        context.SetFolders("", ProjectDir(), "press.prj");
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        // The expected texts are formatted from this table, so it has to be in place before a test
        // builds or compares a message.
        SetResourceTable(&m_english);
        manager.InstallWindows(&windows);
        // The order of the names is the order of the mask directory: m_masks[0] is a.msk and
        // m_masks[3] is e.msk. Tests use these indexes, so a new name belongs at the end.
        for (const char* name : {"a.msk", "b.msk", "c.msk", "e.msk"})
            AddMaskFile(name);
        ASSERT_TRUE(manager.OpenMaskFile(PathOf("b.msk")));
        // Opened last, which makes e.msk the active mask that the preselection test expects.
        ASSERT_TRUE(manager.OpenMaskFile(PathOf("e.msk")));
        // Only the closed masks are remembered, for FileUnchanged. The open ones are judged by
        // their documents and their modified flag instead.
        for (const char* name : {"a.msk", "c.msk"})
            m_before[name] = platform::ReadFileBytes(PathOf(name)).bytes;
    }
    // The table is a member of the fixture and dies with it, so the global pointer to it must be
    // cleared first.
    void TearDown() override { SetResourceTable(nullptr); }

    std::string ProjectDir() const { return dir.Path().string() + "/"; }
    std::string PathOf(const std::string& name) const { return ProjectDir() + name; }

    void AddMaskFile(const std::string& name)
    {
        project.AddMask(name);
        // The entry starts as not open. The filling test later checks that reading the mask for
        // its record leaves this at 0.
        project.m_masks.back()->m_open = 0;
        CVantrelDoc contents;
        // Both rectangles fit the starting size of 640 by 480. At a width of 320 the first, x 10
        // to 50, still lies inside and the second, x 600 to 630, does not.
        for (const MaskRect& rect : {MaskRect{10, -10, 50, -40}, MaskRect{600, -10, 630, -40}}) {
            std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(rect, ObjectKind::Rectangle);
            ASSERT_TRUE(contents.AddObject(object));
        }
        std::string error;
        ASSERT_TRUE(contents.SaveMaskFile(PathOf(name), &error)) << error;
    }
    // An unknown name fails the test and gives -1, so the caller goes on without touching a null
    // entry.
    int NumberOf(const std::string& name) const
    {
        CMaskData* entry = nullptr;
        EXPECT_TRUE(project.FindMaskByName(name, &entry));
        return entry ? entry->m_maskNumber : -1;
    }
    // The open mask's document; nullptr when it is not open.
    CVantrelDoc* OpenDocument(const std::string& name)
    {
        // The comparison is with the bare file name, not the path. The cast relies on this manager
        // holding editor documents only.
        for (MaskDocument* document : manager.OpenDocuments())
            if (document->GetMaskFileName() == name)
                return &static_cast<CEditorMaskDocument*>(document)->Document();
        return nullptr;
    }
    // The mask as it is now: the open document, or its file read again.
    const CVantrelDoc& Mask(const std::string& name)
    {
        if (CVantrelDoc* open = OpenDocument(name))
            return *open;
        // The fixture owns the loaded document so that the returned reference stays valid. The
        // next call for a closed mask replaces it, so don't keep a reference across two calls.
        m_reread = std::make_unique<CVantrelDoc>();
        EXPECT_EQ(m_reread->LoadMaskFile(PathOf(name)), CVantrelDoc::LoadResult::Ok) << name;
        return *m_reread;
    }
    bool FileUnchanged(const std::string& name) const
    {
        // Works for a.msk and c.msk only: at() throws for a name that SetUp did not store.
        return platform::ReadFileBytes(PathOf(name)).bytes == m_before.at(name);
    }
    // The pointer belongs to records and is nullptr when the mask gave no record.
    CMaskSettingsEntry* Find(Records& records, const std::string& name) const
    {
        for (auto& record : records)
            if (record->m_maskName == name)
                return record.get();
        return nullptr;
    }
    // Declared first among these members and so destroyed last, after the manager whose masks lie
    // in this folder.
    TempDir dir;
    CMaskDocumentManager manager;
    ShowingMaskWindows windows;
    platform::StringTable m_english;
    // The bytes of the closed mask files as SetUp wrote them, by file name.
    std::map<std::string, std::vector<uint8_t>> m_before;
    std::unique_ptr<CVantrelDoc> m_reread;
};

// The change every case makes to the records it changes.
void ChangeRecord(CMaskSettingsEntry& record, int target)
{
    record.m_saverOn = 1;
    record.m_saverTime = 30;
    // Needed for the target to arrive: with the saver on and this at 0 the mask would get kNoMask
    // instead of the number.
    record.m_targetSet = 1;
    record.m_targetMask = target;
    record.m_backColor = 5;
    // Marks the record as edited; FillRecords hands it out as 0.
    record.m_changed = 1;
}

// Checks the four document fields that the edits of ChangeRecord end up in. The two functions use
// the same literal values and have to be changed together.
bool HasChange(const CVantrelDoc& mask, int target)
{
    return mask.m_bSaver == 1 && mask.m_nSaverTime == 30 && mask.m_nSaverMask == target && mask.m_nBackColor == 5;
}

// --- Filling the records ----------------------------------------------------------------

TEST_F(AllMaskSettingsCommandTest, EveryMaskThatCanBeReadGivesARecordInDirectoryOrder)
{
    CVantrelDoc* b = OpenDocument("b.msk");
    ASSERT_NE(b, nullptr);
    // These values are set in the open document and not saved, so finding them in the record shows
    // that an open mask is read from memory and not from its file.
    b->m_bSaver = 1;
    b->m_nSaverTime = 12;
    b->m_nSaverMask = NumberOf("e.msk");
    b->m_bSaver2 = 1;
    b->m_nSaverTime2 = 9;
    b->m_nBackColor = 3;
    b->m_nMaskMode = 2;
    b->m_nPages = 4;
    // The letters run against the numbers: m_nValueB arrives in m_attribute4 and m_nValueA in
    // m_attribute5. The differing values 6 and 1 would show a swap.
    b->m_nValueB = 6;
    b->m_nValueA = 1;
    // c.msk stays in the directory but can no longer be loaded, so it gives no record and e.msk
    // moves up to index 2.
    ASSERT_TRUE(platform::WriteFileBytes(PathOf("c.msk"), kNotAMask).ok);
    AllMaskSettingsCommand command(manager, project, ProjectDir());
    const Records records = command.FillRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->m_maskName, "a.msk");
    EXPECT_EQ(records[1]->m_maskName, "b.msk");
    EXPECT_EQ(records[2]->m_maskName, "e.msk");
    const CMaskSettingsEntry& r = *records[1];
    EXPECT_EQ(r.m_saverOn, 1);
    EXPECT_EQ(r.m_saverTime, 12);
    EXPECT_EQ(r.m_targetSet, 1);
    EXPECT_EQ(r.m_targetMask, NumberOf("e.msk"));
    // The document holds only the number of the target; the record carries the name that belongs
    // to it as well.
    EXPECT_EQ(r.m_targetName, "e.msk");
    EXPECT_EQ(r.m_timer2On, 1);
    EXPECT_EQ(r.m_timer2Value, 9);
    EXPECT_EQ(r.m_backColor, 3);
    EXPECT_EQ(r.m_maskFlags, 2);
    // AddMaskFile sets no size, so 640 by 480 is what a new document starts with.
    EXPECT_EQ(r.m_width, 640);
    EXPECT_EQ(r.m_height, 480);
    EXPECT_EQ(r.m_sizeAttribute, 4);
    EXPECT_EQ(r.m_attribute4, 6);
    EXPECT_EQ(r.m_attribute5, 1);
    EXPECT_EQ(r.m_changed, 0);
    const CMaskSettingsEntry& a = *records[0];
    EXPECT_EQ(a.m_targetSet, 0);
    // A mask without a target gives all three values together: flag 0, kNoMask and an empty name.
    EXPECT_EQ(a.m_targetMask, CMaskSettingsEntry::kNoMask);
    EXPECT_EQ(a.m_targetName, "");
    // The damaged mask said why it could not be read; nothing was asked.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{FormatResString(43000, {PathOf("c.msk")})});
    // Only the masks the user opened are still open.
    EXPECT_EQ(manager.OpenDocuments().size(), 2u);
    // Index 0 is a.msk, which had to be read for its record and must not be left marked as open.
    EXPECT_EQ(project.m_masks[0]->m_open, 0);
}

// --- A series of changes ----------------------------------------------------------------

enum class SheetAction { None, DamageC, RemoveC, Cancel };

// One run of the command. The masks are named by single letters, so "ac" means a.msk and c.msk.
struct SeriesCase {
    const char* name;
    std::string changed;  // the masks whose records change, by their letters
    SheetAction action;
    // One answer for each question expected in asked. An answer "to all" stands once, since no
    // later mask is asked about.
    std::vector<int> answers;
    std::string asked;    // the closed masks asked about, in order
    std::string applied;  // the masks that took the change
};

// GoogleTest finds this overload through the type's namespace and prints the case name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const SeriesCase& c, std::ostream* out) { *out << c.name; }

class Series : public AllMaskSettingsCommandTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(Series, OpenMasksTakeTheirChangesAndClosedOnesAfterTheQuestionAndASave)
{
    const SeriesCase& c = GetParam();
    // The same target serves every record, so b.msk gets its own number when it is among the
    // changed ones.
    const int target = NumberOf("b.msk");
    AllMaskSettingsCommand command(manager, project, ProjectDir());
    TreeFrame frame;
    for (int answer : c.answers)
        messages.Answer(answer);
    // The lambda plays the sheet: it edits the records in place and returns true for a confirmed
    // sheet, false for a cancelled one.
    const bool ok = command.Run(
        "b.msk",
        [&](Records& records, const std::string& preselected) {
            EXPECT_EQ(preselected, "b.msk");
            // All four masks can still be read here. The damage or removal comes afterwards, so
            // the records include c while its file fails only when the changes are applied.
            EXPECT_EQ(records.size(), 4u);
            for (char letter : c.changed)
                if (CMaskSettingsEntry* record = Find(records, std::string(1, letter) + ".msk"))
                    ChangeRecord(*record, target);
            if (c.action == SheetAction::DamageC) {
                EXPECT_TRUE(platform::WriteFileBytes(PathOf("c.msk"), kNotAMask).ok);
            }
            if (c.action == SheetAction::RemoveC)
                fs::remove(PathOf("c.msk"));
            return c.action != SheetAction::Cancel;
        },
        &frame);
    EXPECT_EQ(ok, c.action != SheetAction::Cancel);
    // A confirmed run refreshes the tree once, even when no record was changed; a cancelled one
    // not at all.
    EXPECT_EQ(frame.refreshed, ok ? 1 : 0);
    std::vector<std::string> asked;
    for (char letter : c.asked)
        asked.push_back(FormatResString(928, {std::string(1, letter) + ".msk"}));
    std::vector<std::string> questions;
    // Style 0 picks out the questions. A message with another style, such as one about a mask that
    // cannot be read, stays out of the comparison.
    for (const auto& shown : messages.Messages())
        if (shown.style == 0)
            questions.push_back(shown.text);
    EXPECT_EQ(questions, asked);
    for (const std::string letter : {"a", "b", "c", "e"}) {
        const std::string name = letter + ".msk";
        const bool applied = c.applied.find(letter) != std::string::npos;
        if (CVantrelDoc* open = OpenDocument(name)) {
            EXPECT_EQ(HasChange(*open, target), applied) << name;
            // An open mask takes the change in memory and is only marked as modified; saving it is
            // left to the user.
            EXPECT_EQ(open->IsModified(), applied) << name;
        } else if (c.action != SheetAction::None && letter == "c") {
            // After the damage or removal c has no file to compare with. The condition skips it on
            // Cancel too, where a.msk alone stands for the closed masks.
            continue;
        } else if (applied) {
            EXPECT_TRUE(HasChange(Mask(name), target)) << name;
        } else {
            EXPECT_TRUE(FileUnchanged(name)) << name;
        }
    }
    // The masks read for the command are closed again.
    EXPECT_EQ(manager.OpenDocuments().size(), 2u);
}

// The records are applied in directory order a, b, c, e. "To all" settles the later closed masks,
// while open ones take their change whatever was answered. A damaged c is passed over before any
// question, and e still changes. A missing c depends on the earlier answer: after YesToAll it is
// skipped and a, b and e change; after NoToAll the walk stops there, so b has its change and e,
// which comes later, does not.
INSTANTIATE_TEST_SUITE_P(
    Answers, Series,
    ::testing::Values(SeriesCase{"YesSavesTheClosedMask", "a", SheetAction::None, {QuestionAnswer::Yes}, "a", "a"},
                      SeriesCase{"NoLeavesItAndTheNextIsAsked", "ac", SheetAction::None,
                                 {QuestionAnswer::No, QuestionAnswer::Yes}, "ac", "c"},
                      SeriesCase{"YesToAllIsAskedOnce", "abce", SheetAction::None, {QuestionAnswer::YesToAll}, "a",
                                 "abce"},
                      SeriesCase{"NoToAllOnTheFirstClosedMaskLeavesOnlyTheOpenOnesChanged", "abce", SheetAction::None,
                                 {QuestionAnswer::NoToAll}, "a", "be"},
                      SeriesCase{"OpenMasksAreNotAsked", "be", SheetAction::None, {}, "", "be"},
                      SeriesCase{"UnchangedRecordsAreLeftAlone", "", SheetAction::None, {}, "", ""},
                      SeriesCase{"AMaskThatCannotBeReadIsSkipped", "ace", SheetAction::DamageC,
                                 {QuestionAnswer::Yes}, "a", "ae"},
                      SeriesCase{"AMissingMaskAfterNoToAllEndsTheWalk", "abce", SheetAction::RemoveC,
                                 {QuestionAnswer::NoToAll}, "a", "b"},
                      SeriesCase{"AMissingMaskAfterYesToAllIsSkipped", "abce", SheetAction::RemoveC,
                                 {QuestionAnswer::YesToAll}, "a", "abe"},
                      SeriesCase{"CancelChangesNothing", "abce", SheetAction::Cancel, {}, "", ""}),
    test::CaseName);

// --- What a record sets -----------------------------------------------------------------

struct RuleCase {
    const char* name;
    // Edits a record freshly filled from a.msk. The test sets m_changed itself, so a case holds
    // only the values it is about.
    std::function<void(CMaskSettingsEntry&)> edit;
    // Gets the document loaded again from the file, so it sees only what was really saved.
    std::function<void(const CVantrelDoc&)> check;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class Rules : public AllMaskSettingsCommandTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Rules, AClosedMaskTakesTheRecordAsTheRulesSayAndIsSaved)
{
    const RuleCase& c = GetParam();
    // a.msk is closed, so its change is asked about before it is saved.
    messages.Answer(QuestionAnswer::Yes);
    AllMaskSettingsCommand command(manager, project, ProjectDir());
    Records records = command.FillRecords();
    CMaskSettingsEntry* record = Find(records, "a.msk");
    ASSERT_NE(record, nullptr);
    c.edit(*record);
    record->m_changed = 1;
    command.ApplyRecords(records);
    c.check(Mask("a.msk"));
    // Objects outside were removed without the question of a smaller mask.
    for (const auto& shown : messages.Messages())
        EXPECT_EQ(shown.text.find(LoadResString(576)), std::string::npos) << shown.text;
}

INSTANTIATE_TEST_SUITE_P(
    Records, Rules,
    ::testing::Values(
        RuleCase{"ASmallerMaskLosesTheObjectsOutside", [](CMaskSettingsEntry& r) { r.m_width = 320; },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_nWidth, 320);
                     EXPECT_EQ(m.m_nHeight, 480);
                     // An assertion and not an expectation, because the next line reads the first
                     // element. The remaining object is the one starting at x 10.
                     ASSERT_EQ(m.Objects().size(), 1u);
                     EXPECT_EQ(m.Objects()[0]->m_rect.left, 10);
                 }},
        RuleCase{"ALargerMaskKeepsEveryObject",
                 [](CMaskSettingsEntry& r) {
                     r.m_width = 800;
                     r.m_height = 600;
                 },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_nWidth, 800);
                     EXPECT_EQ(m.m_nHeight, 600);
                     EXPECT_EQ(m.Objects().size(), 2u);
                 }},
        RuleCase{"ScreenSaverOffKeepsTheTargetAndClearsTheTime",
                 [](CMaskSettingsEntry& r) {
                     // With the saver off the time of 50 is dropped to 0, but the target 7 is
                     // stored although m_targetSet is 0.
                     r.m_saverOn = 0;
                     r.m_saverTime = 50;
                     r.m_targetSet = 0;
                     r.m_targetMask = 7;
                 },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_bSaver, 0);
                     EXPECT_EQ(m.m_nSaverTime, 0);
                     EXPECT_EQ(m.m_nSaverMask, 7);
                 }},
        RuleCase{"ScreenSaverOnWithoutATargetHasNone",
                 [](CMaskSettingsEntry& r) {
                     // The same record with the saver on gives the opposite: the time of 50 is
                     // kept, and the target 7 gives way to kNoMask because m_targetSet is 0.
                     r.m_saverOn = 1;
                     r.m_saverTime = 50;
                     r.m_targetSet = 0;
                     r.m_targetMask = 7;
                 },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_bSaver, 1);
                     EXPECT_EQ(m.m_nSaverTime, 50);
                     EXPECT_EQ(m.m_nSaverMask, CVantrelDoc::kNoMask);
                 }},
        RuleCase{"SecondTimerOffStoresNoValue",
                 [](CMaskSettingsEntry& r) {
                     // The 20 left in the record must not reach the mask while the timer is off.
                     r.m_timer2On = 0;
                     r.m_timer2Value = 20;
                 },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_bSaver2, 0);
                     EXPECT_EQ(m.m_nSaverTime2, 0);
                 }},
        RuleCase{"SecondTimerOnStoresItsValue",
                 [](CMaskSettingsEntry& r) {
                     r.m_timer2On = 1;
                     r.m_timer2Value = 20;
                 },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_bSaver2, 1);
                     EXPECT_EQ(m.m_nSaverTime2, 20);
                 }},
        RuleCase{"BackgroundFlagsAndSizeValues",
                 [](CMaskSettingsEntry& r) {
                     // Record and document each have a kNoBackground of their own; the test holds
                     // them to the same meaning, not to a number.
                     r.m_backColor = CMaskSettingsEntry::kNoBackground;
                     r.m_maskFlags = 2;
                     r.m_sizeAttribute = 3;
                     r.m_attribute4 = 5;
                     r.m_attribute5 = 1;
                 },
                 [](const CVantrelDoc& m) {
                     EXPECT_EQ(m.m_nBackColor, CVantrelDoc::kNoBackground);
                     EXPECT_EQ(m.m_nMaskMode, 2);
                     EXPECT_EQ(m.m_nPages, 3);
                     EXPECT_EQ(m.m_nValueB, 5);
                     EXPECT_EQ(m.m_nValueA, 1);
                 }}),
    test::CaseName);

TEST_F(AllMaskSettingsCommandTest, TheModeFlagsGoIntoTheMaskDirectoryToo)
{
    // One answer is enough for two changed masks, since e.msk is open and takes its change without
    // a question.
    messages.Answer(QuestionAnswer::Yes);
    AllMaskSettingsCommand command(manager, project, ProjectDir());
    Records records = command.FillRecords();
    Find(records, "a.msk")->m_maskFlags = 1;
    Find(records, "a.msk")->m_changed = 1;
    Find(records, "e.msk")->m_maskFlags = 2;
    Find(records, "e.msk")->m_changed = 1;
    command.ApplyRecords(records);
    // m_maskFlags reaches the m_mode of the directory entry for a mask saved to its file and,
    // below, for an open one.
    EXPECT_EQ(project.m_masks[0]->m_mode, 1);
    EXPECT_EQ(project.m_masks[3]->m_mode, 2);
}

// --- The mask to preselect ----------------------------------------------------------------

TEST_F(AllMaskSettingsCommandTest, TheActiveMaskIsPreselectedByItsName)
{
    AllMaskSettingsCommand command(manager, project, ProjectDir());
    // Starts with a text so that the empty result further down proves that the call wrote it.
    std::string name = "x";
    EXPECT_TRUE(command.PreselectActiveMask(&name));
    EXPECT_EQ(name, "e.msk");
    manager.CloseAll();
    EXPECT_TRUE(command.PreselectActiveMask(&name));
    // No open mask is no reason to stop: the call succeeds and leaves nothing preselected.
    EXPECT_EQ(name, "");
    EXPECT_TRUE(messages.Texts().empty());
}

// The using-declaration after the struct is needed for printing: the lookup by the type's
// namespace sees a name declared there, but not one that comes in through using namespace.
struct UnlistedCase {
    const char* name;
    int answer;
    // What PreselectActiveMask should return: true lets the command go on with nothing
    // preselected.
    bool goOn;
};
using test::PrintTo;

class UnlistedActiveMask : public AllMaskSettingsCommandTest, public ::testing::WithParamInterface<UnlistedCase> {};

TEST_P(UnlistedActiveMask, IsAskedAboutAndNothingIsPreselected)
{
    CVantrelDoc loose;
    std::string error;
    ASSERT_TRUE(loose.SaveMaskFile(PathOf("loose.msk"), &error)) << error;
    // The file lies in the project folder but was never added to the project. Opening it last
    // makes it the active mask, so the active mask is one the directory does not list.
    ASSERT_TRUE(manager.OpenMaskFile(PathOf("loose.msk")));
    messages.Answer(GetParam().answer);
    AllMaskSettingsCommand command(manager, project, ProjectDir());
    std::string name = "x";
    EXPECT_EQ(command.PreselectActiveMask(&name), GetParam().goOn);
    EXPECT_EQ(name, "");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, FormatResString(963, {"loose.msk"}));
    // Only the button bits are compared, so other bits in the style do not matter.
    EXPECT_EQ(messages.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::YesNo);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnlistedActiveMask,
                         ::testing::Values(UnlistedCase{"Yes", platform::MessageResult::Yes, true},
                                           UnlistedCase{"No", platform::MessageResult::No, false}),
                         test::CaseName);

}  // namespace
