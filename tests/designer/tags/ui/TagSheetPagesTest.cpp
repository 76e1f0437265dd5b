/*
 * Takes the four-page tag sheet through user actions on a small in-memory project and checks the
 * tags, the text lists and the file written from them. SetUp supplies character sets, tags and a
 * few alarm and help texts; Context() hands the sheet pointers and references to them, so edits
 * land in the fixture's project at once. Pages are switched with SetActivePage, which also makes
 * the page being left check its fields and can refuse to move. Modal dialogs are answered by
 * OnModal, which has to be called before the click that opens them. Cancel closes the sheet
 * without undoing edits.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneCharset.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "designer/model/TextListOperations.h"
#include "designer/tags/ui/ErrorText.h"
#include "designer/tags/ui/TagEditors.h"
#include "designer/tags/ui/TagFormat.h"
#include "designer/tags/ui/TagPresets.h"
#include "designer/tags/ui/TagUnits.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "designer/tags/ui/TextListDlg.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

// Alarm texts in three character sets, as their code pages store them.
const std::string kWestern = "\xDC" "berdruck";            // "Überdruck" in 1252
const std::string kCyrillic = "\xC4\xE0\xE2\xEB\xE5\xED\xE8\xE5";  // "Давление" in 1251
const std::string kGreek = "\xD0\xDF\xE5\xF3\xE7";             // "Πίεση" in 1253

// Appends to the catalogue, so the call order fixes the index that a text's m_charset refers to:
// in SetUp 0 is the Western set, 1 is number 204 and 2 is number 161.
void AddCharset(CFuncs& funcs, int number, const std::string& face)
{
    auto charset = std::make_unique<COneCharset>();
    charset->m_number = number;
    charset->m_fontFace = face;
    charset->m_englishShortName = face;
    charset->m_germanShortName = face;
    funcs.m_charsets.push_back(std::move(charset));
}

class TagSheetPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        AddCharset(m_funcs, 0, "Arial");
        AddCharset(m_funcs, 204, "Arial Cyr");
        AddCharset(m_funcs, 161, "Arial Greek");
        AddTag("Speed", TagDataType::Word);
        AddTag("Alarm", TagDataType::ErrorBit);
        AddTag("Valve", TagDataType::Bit);
        // List 2 holds error texts, list 1 help texts and list 0 standard texts. The arguments are
        // the bytes, the text number and the character-set index: the Cyrillic text is number 2 in
        // set 1.
        TextList& errors = project.m_textLists[2];
        errors.push_back(std::make_unique<COneText>(kWestern, 1, 0));
        errors.push_back(std::make_unique<COneText>(kCyrillic, 2, 1));
        errors.push_back(std::make_unique<COneText>(kGreek, 3, 2));
        project.m_textLists[1].push_back(std::make_unique<COneText>(kGreek, 1, 2));
        // The column order is shared by the list controls, so a change made in an earlier test
        // would otherwise carry over into this one.
        CTextListCtrl::SharedColumnOrder() = CTextColumnOrder::kStartValue;
    }
    // The table is a member of the fixture; the global pointer must be cleared before that member
    // is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    // Puts a tag into the list its type belongs to, 0 for words, 1 for error bits and 2 for bits,
    // and sorts that list again, so the rows appear by name and not in the order of the calls. The
    // type has to be set before the limits are reset to it.
    void AddTag(const std::string& name, int dataType)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        tag->m_class = dataType == TagDataType::ErrorBit ? 2 : 0;
        tag->ResetLimitsToType();
        const size_t list = static_cast<size_t>(TagListOfDataType(dataType));
        project.m_tagLists[list].push_back(std::move(tag));
        CProjectData::SortTagList(project.m_tagLists[list]);
    }
    // The result points into the fixture, so a sheet must not outlive it. The reference scope is a
    // callback and is built when it is asked for.
    TagSheetContext Context()
    {
        TextEditContext texts;
        texts.lists = &project.m_textLists;
        texts.funcs = &m_funcs;
        return {project, [this] { return ReferenceScope{project, m_masks, m_dir.Path().string() + "/", {}, {}}; },
                texts};
    }
    QStringList Rows(QTreeWidget* list) const
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    // Goes through click() so that the group's signals fire as for a user; a disabled button
    // ignores it.
    static void Click(QButtonGroup* group, int id) { group->button(id)->click(); }
    // Saves the project and reads it back into loaded.
    bool SavedAndReloaded(CProjectData& loaded)
    {
        const std::string path = (m_dir.Path() / "press.prj").string();
        std::string error;
        EXPECT_EQ(SaveProjectFile(project, path, &error), 0) << error;
        EXPECT_EQ(LoadProjectFile(loaded, path, &error), 0) << error;
        return error.empty();
    }
    // Runs the action on the modal dialog of that type that the next step opens.
    template <typename Dialog>
    static void OnModal(std::function<void(Dialog&)> action)
    {
        // The click that opens the dialog does not return until it closes, so the action is queued
        // first and runs in the dialog's event loop. It is copied into the timer, since OnModal
        // has returned by the time it fires. The action must accept or reject the dialog, or the
        // test hangs.
        QTimer::singleShot(0, [action] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
        });
    }
    template <typename List>
    static void ChooseRow(List* list, int number)
    {
        // Finds the row by text number, as rows need not match numbers: in the error list number 2
        // stands in row 1.
        int row = -1;
        ASSERT_TRUE(list->FindTextRow(number, nullptr, &row));
        list->setCurrentItem(list->topLevelItem(row));
    }

    CProjectData project;
    CFuncs m_funcs;
    MaskDocuments m_masks;
    test::TempDir m_dir;
    test::ScriptedMessageSink messages;
    platform::StringTable m_english;
};

TEST_F(TagSheetPagesTest, TheFourPagesEditTagsAndKeepEveryChangeThroughSaveAndLoad)
{
    CMyPropSheet sheet(TextId(33016));
    sheet.m_nOkCaptionId = -1;
    sheet.m_nCancelCaptionId = TextId(33045);
    // Goes in as the tag to show and comes back as the last one worked on: Valve here, Alarm after
    // closing.
    sheet.m_strResult = QStringLiteral("Valve");
    AddTagSheetPages(sheet, Context(), m_funcs);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));

    // The format page opens on the bit tag's list, whatever list was asked for.
    auto* format = qobject_cast<CTagFormat*>(sheet.GetPage(0));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->ListGroup()->checkedId(), 2);
    EXPECT_EQ(Rows(format->TagList()), QStringList{QStringLiteral("Valve")});

    Click(format->ListGroup(), 0);
    EXPECT_EQ(Rows(format->TagList()), QStringList{QStringLiteral("Speed")});
    format->NameField()->clear();
    QTest::keyClicks(format->NameField(), QStringLiteral("Pump7"));
    // Button 1125 adds a tag, 1126 copies it under the next number, 1127 renames it and 1124
    // deletes it.
    ASSERT_TRUE(format->Button(1125)->isEnabled());
    QTest::keyClick(format->NameField(), Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible()) << "Return adds the tag and never closes the sheet";
    EXPECT_EQ(Rows(format->TagList()), (QStringList{QStringLiteral("Pump7"), QStringLiteral("Speed")}));
    // The copy takes the name with its number raised by one: Pump7 gives Pump8.
    format->Button(1126)->click();
    EXPECT_EQ(Rows(format->TagList()),
              (QStringList{QStringLiteral("Pump7"), QStringLiteral("Pump8"), QStringLiteral("Speed")}));
    // A taken name is refused and changes nothing.
    format->NameField()->selectAll();
    // Valve lives in the bit list while list 0 is shown, so a name has to be unique across the
    // lists.
    QTest::keyClicks(format->NameField(), QStringLiteral("Valve"));
    format->Button(1125)->click();
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_EQ(messages.Texts().back(), "A tag named \"Valve\" already exists (Bit). Please enter another name.");
    EXPECT_EQ(project.CountTags(0), 3);
    // Rename the copy, then delete the first of the series.
    format->NameField()->selectAll();
    QTest::keyClicks(format->NameField(), QStringLiteral("Pump9"));
    format->Button(1127)->click();
    EXPECT_EQ(Rows(format->TagList()),
              (QStringList{QStringLiteral("Pump7"), QStringLiteral("Pump9"), QStringLiteral("Speed")}));
    // Row 1 is Pump9, the tag just renamed; the selection is moved by hand so that the delete
    // takes Pump7 alone.
    format->TagList()->topLevelItem(0)->setSelected(true);
    format->TagList()->topLevelItem(1)->setSelected(false);
    format->Button(1124)->click();
    EXPECT_EQ(Rows(format->TagList()), (QStringList{QStringLiteral("Pump9"), QStringLiteral("Speed")}));
    // Pump9 becomes a hexadecimal byte.
    format->TagList()->clearSelection();
    format->TagList()->topLevelItem(0)->setSelected(true);
    // Type button 0 is the byte and format index 2 the hexadecimal one, as the reloaded tag
    // confirms at the end.
    Click(format->TypeGroup(), 0);
    format->FormatCombo()->setCurrentIndex(2);
    // Setting an index from code does not emit activated, so the page would miss the choice
    // without this.
    emit format->FormatCombo()->activated(2);

    // The presets page refuses a maximum beyond the byte and keeps the user on it.
    sheet.SetActivePage(1);
    auto* presets = qobject_cast<CTagPresets*>(sheet.GetPage(1));
    ASSERT_EQ(sheet.GetActivePage(), presets);
    EXPECT_EQ(presets->TagList()->selectedItems().value(0)->text(0), QStringLiteral("Pump9"));
    // Mode 1 takes the limits from the typed fields; field 0 is the maximum and field 1 the upper
    // limit.
    Click(presets->ModeGroup(), 1);
    presets->ValueField(0)->setText(QStringLiteral("300"));
    messages.Clear();
    // Leaving the page checks its fields. 300 does not fit a byte, so the switch is refused and
    // the tag keeps 255, the byte's full maximum.
    sheet.SetActivePage(2);
    EXPECT_EQ(sheet.GetActivePage(), presets);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The value of \"Maximum\" is out of range."});
    EXPECT_EQ(project.FindTagByName("Pump9")->m_maximum, 255);
    presets->ValueField(0)->setText(QStringLiteral("200"));
    presets->ValueField(1)->setText(QStringLiteral("150"));
    sheet.SetActivePage(2);

    // The units page scales by 2 and names format B 3 with Western letters only.
    auto* units = qobject_cast<CTagUnits*>(sheet.GetPage(2));
    ASSERT_EQ(sheet.GetActivePage(), units);
    Click(units->ScalingGroup(), 1);
    units->Multiplier()->selectAll();
    QTest::keyClicks(units->Multiplier(), QStringLiteral("2"));
    // The tag is shown in hexadecimal: 200 times 2 is 400, which is 190 in base 16.
    EXPECT_EQ(units->MaximumText()->text(), QStringLiteral("190"));
    units->FormatBCombo()->setCurrentIndex(3);
    emit units->FormatBCombo()->activated(3);
    // The name has to fit the Western code page: ä does and is stored as the single byte E4. The
    // Cyrillic letters below do not, so that call returns false with one message and the former
    // name stays.
    EXPECT_TRUE(units->RenameFormatB(QString::fromUtf8("Druck \xC3\xA4")));
    messages.Clear();
    EXPECT_FALSE(units->RenameFormatB(QString::fromUtf8("\xD0\x94\xD0\xB0\xD0\xB2")));
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(units->FormatBCombo()->itemText(3), QString::fromUtf8("Druck \xC3\xA4"));

    // The alarm page shows each text in its own character set and gives the tag its number.
    sheet.SetActivePage(3);
    auto* alarms = qobject_cast<CErrorText*>(sheet.GetPage(3));
    ASSERT_EQ(sheet.GetActivePage(), alarms);
    // Pump9 was the tag on the pages before, but this page offers error tags, and Alarm is the one
    // there is.
    EXPECT_EQ(alarms->TagCombo()->currentText(), QStringLiteral("Alarm"));
    ASSERT_EQ(alarms->ErrorTexts()->topLevelItemCount(), 3);
    // The text column's position comes from the shared column order, so it is asked for instead of
    // assumed.
    const int textColumn = alarms->ErrorTexts()->ColumnOrder().m_text;
    // The literal is split because the b of berdruck would otherwise be read as part of the hex
    // escape.
    EXPECT_EQ(alarms->ErrorTexts()->topLevelItem(0)->text(textColumn), QString::fromUtf8("\xC3\x9C" "berdruck"));
    EXPECT_EQ(alarms->ErrorTexts()->topLevelItem(1)->text(textColumn),
              QString::fromUtf8("\xD0\x94\xD0\xB0\xD0\xB2\xD0\xBB\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5"));
    EXPECT_EQ(alarms->ErrorTexts()->topLevelItem(2)->text(textColumn),
              QString::fromUtf8("\xCE\xA0\xCE\xAF\xCE\xB5\xCF\x83\xCE\xB7"));
    // Selecting a row stores its text number in the tag at once: row 1 is error text 2.
    alarms->ErrorTexts()->topLevelItem(1)->setSelected(true);
    ASSERT_EQ(alarms->HelpTexts()->topLevelItemCount(), 1);
    alarms->HelpTexts()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(project.FindTagByName("Alarm")->m_errorTextNumber, 2);
    EXPECT_EQ(project.FindTagByName("Alarm")->m_helpTextNumber, 1);
    // 70000 is refused when the page is left, so the sheet stays on it; 17 is accepted.
    alarms->ErrorNumber()->setText(QStringLiteral("70000"));
    messages.Clear();
    sheet.SetActivePage(0);
    EXPECT_EQ(sheet.GetActivePage(), alarms);
    EXPECT_EQ(messages.Texts().size(), 1u);
    alarms->ErrorNumber()->setText(QStringLiteral("17"));
    // Closing also stores the number still standing in the field: the reloaded tag has 17 although
    // no page change came after it was typed.
    sheet.PressButton(CMyPropSheet::Place::Cancel);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.m_strResult, QStringLiteral("Alarm"));
    EXPECT_EQ(project.FindTagByName("Alarm")->m_helpTextNumber, 1) << "after closing";

    CProjectData loaded;
    ASSERT_TRUE(SavedAndReloaded(loaded));
    const COneTagInfo* pump = loaded.FindTagByName("Pump9");
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(loaded.FindTagByName("Pump7"), nullptr);
    EXPECT_EQ(pump->m_dataType, TagDataType::Byte);
    EXPECT_EQ(pump->m_format, TagFormat::Hexadecimal);
    EXPECT_EQ(pump->m_limitMode, 1);
    EXPECT_EQ(pump->m_maximum, 200);
    EXPECT_EQ(pump->m_upperLimit, 150);
    EXPECT_EQ(pump->m_scale1Mode, 1);
    EXPECT_EQ(pump->m_scale1Numerator, 2u);
    EXPECT_EQ(pump->m_unitSet, 3);
    ASSERT_GE(loaded.m_unitSetNames.size(), 4u);
    EXPECT_EQ(loaded.m_unitSetNames[3], "Druck \xE4");
    const COneTagInfo* alarm = loaded.FindTagByName("Alarm");
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->m_errorTextNumber, 2);
    EXPECT_EQ(alarm->m_helpTextNumber, 1);
    EXPECT_EQ(alarm->m_errorNumber, 17u);
    // The texts the pages showed are as they were, byte for byte.
    EXPECT_EQ(project.m_textLists[2][0]->m_text, kWestern);
    EXPECT_EQ(project.m_textLists[2][1]->m_text, kCyrillic);
    EXPECT_EQ(project.m_textLists[2][2]->m_text, kGreek);
}

TEST_F(TagSheetPagesTest, DeletingATagThatNothingRefersToAsksNothing)
{
    AddTag("Spare", TagDataType::Word);
    CMyPropSheet sheet(TextId(33016));
    sheet.m_strResult = QStringLiteral("Spare");
    AddTagSheetPages(sheet, Context(), m_funcs);
    sheet.show();
    auto* format = qobject_cast<CTagFormat*>(sheet.GetPage(0));
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(Rows(format->TagList()), (QStringList{QStringLiteral("Spare"), QStringLiteral("Speed")}));
    // Were a question asked, this answer would keep the tag.
    messages.Answer(platform::MessageResult::No);
    format->Button(1124)->click();
    EXPECT_TRUE(messages.Texts().empty()) << ::testing::PrintToString(messages.Texts());
    EXPECT_EQ(project.FindTagByName("Spare"), nullptr);
    EXPECT_EQ(Rows(format->TagList()), QStringList{QStringLiteral("Speed")});
    sheet.PressButton(CMyPropSheet::Place::Cancel);
}

TEST_F(TagSheetPagesTest, TheUnitsPageShowsLimitsFromTheirSourceAndKeepsAMissingSource)
{
    AddTag("Derived", TagDataType::Word);
    COneTagInfo& derived = *project.FindTagByName("Derived");
    // The limits come from the two named tags. Speed exists and supplies 1234; Gone does not, and
    // the pages have to leave that name alone.
    derived.m_limitMode = COneTagInfo::kLimitsFromTags;
    derived.m_maxTagName = "Speed";
    derived.m_minTagName = "Gone";
    project.FindTagByName("Speed")->m_maximum = 1234;
    CMyPropSheet sheet(TextId(33016));
    sheet.m_strResult = QStringLiteral("Derived");
    AddTagSheetPages(sheet, Context(), m_funcs);
    sheet.show();
    // The presets page is opened and left on purpose: leaving it stores its fields, and this must
    // not write names the user did not pick.
    sheet.SetActivePage(1);
    sheet.SetActivePage(2);
    EXPECT_EQ(derived.m_maxTagName, "Speed");
    EXPECT_EQ(derived.m_upperTagName, "") << "showing a tag stores no source the user did not choose";
    auto* units = qobject_cast<CTagUnits*>(sheet.GetPage(2));
    ASSERT_EQ(sheet.GetActivePage(), units);
    EXPECT_EQ(units->TagList()->selectedItems().value(0)->text(0), QStringLiteral("Derived"));
    EXPECT_EQ(units->MaximumText()->text(), QStringLiteral("1234"));
    EXPECT_EQ(derived.m_minTagName, "Gone") << "showing a tag never drops its limit source";
    sheet.PressButton(CMyPropSheet::Place::Cancel);
}

TEST_F(TagSheetPagesTest, AnEmptyErrorListShowsItsPresetsAndAnEmptyName)
{
    project.m_tagLists[1].clear();
    CMyPropSheet sheet(TextId(33016));
    // Without a tag name the sheet opens the list given here, 1 for error tags.
    sheet.m_nResult = 1;
    AddTagSheetPages(sheet, Context(), m_funcs);
    sheet.show();
    auto* format = qobject_cast<CTagFormat*>(sheet.GetPage(0));
    EXPECT_TRUE(format->NameField()->text().isEmpty());
    // Class 2 is the one AddTag gives to error bits; with no tag to select, the page shows the
    // list's presets.
    EXPECT_EQ(format->ClassGroup()->checkedId(), 2);
    // An empty name cannot be added, and the error list does not admit the byte type.
    EXPECT_FALSE(format->Button(1125)->isEnabled());
    EXPECT_FALSE(format->TypeGroup()->button(0)->isEnabled());
    // Without error tags the alarm page's buttons still open the text definition dialog.
    sheet.SetActivePage(3);
    auto* alarms = qobject_cast<CErrorText*>(sheet.GetPage(3));
    ASSERT_EQ(sheet.GetActivePage(), alarms);
    // Set inside the dialog, so the test notices a button that opens nothing.
    bool opened = false;
    OnModal<CTextDefineDlg>([&opened](CTextDefineDlg& dialog) {
        opened = true;
        dialog.accept();
    });
    alarms->EditHelpTexts()->click();
    EXPECT_TRUE(opened);
    sheet.PressButton(CMyPropSheet::Place::Cancel);
}

TEST_F(TagSheetPagesTest, TheAlarmPageEditsItsTwoTextListsAndTakesTheChosenNumbers)
{
    CMyPropSheet sheet(TextId(33016));
    sheet.m_strResult = QStringLiteral("Alarm");
    sheet.m_nResult = 1;
    AddTagSheetPages(sheet, Context(), m_funcs);
    sheet.show();
    sheet.SetActivePage(3);
    auto* alarms = qobject_cast<CErrorText*>(sheet.GetPage(3));
    ASSERT_EQ(sheet.GetActivePage(), alarms);
    COneTagInfo& alarm = *project.FindTagByName("Alarm");
    // Changed in the project behind the page, so the dialog has to read the number from the tag
    // and not from what the page last showed.
    alarm.m_errorTextNumber = 3;

    // The error texts open on list 2 with the tag's text; the Cyrillic text is chosen.
    int preselected = -1;
    OnModal<CTextDefineDlg>([&preselected](CTextDefineDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Error texts"));
        // Without a current record 0 is kept, so -1 afterwards means that the dialog never ran.
        preselected = dialog.CurrentRecord() ? dialog.CurrentRecord()->m_number : 0;
        ChooseRow(dialog.List(), 2);
        dialog.accept();
    });
    alarms->EditErrorTexts()->click();
    EXPECT_EQ(preselected, 3);
    EXPECT_EQ(alarm.m_errorTextNumber, 2);
    EXPECT_EQ(alarms->ErrorTexts()->GetSelectedText(), 2);

    // Cancel keeps the number, and the dialog shown without a change leaves the project
    // unmodified.
    GetModelContext().SetProjectModified(false);
    OnModal<CTextDefineDlg>([](CTextDefineDlg& dialog) {
        ChooseRow(dialog.List(), 1);
        dialog.reject();
    });
    alarms->EditErrorTexts()->click();
    EXPECT_EQ(alarm.m_errorTextNumber, 2);
    // The flag was cleared before the dialog opened, so this tells what the cancelled dialog alone
    // did.
    EXPECT_FALSE(GetModelContext().IsProjectModified());
    OnModal<CTextDefineDlg>([](CTextDefineDlg& dialog) { dialog.accept(); });
    alarms->EditErrorTexts()->click();
    EXPECT_EQ(alarm.m_errorTextNumber, 2);
    EXPECT_FALSE(GetModelContext().IsProjectModified()) << "OK on the tag's own text changes nothing";

    // The help texts open on list 1; a new Greek text is added and handed back.
    const QString greekHelp = QString::fromUtf8("\xCE\x92\xCE\xBF\xCE\xAE\xCE\xB8\xCE\xB5\xCE\xB9\xCE\xB1");
    OnModal<CTextDefineDlg>([&greekHelp](CTextDefineDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Help texts"));
        // The Greek text is chosen first and its wording replaced in the edit field; Add then
        // makes a new text under the next number, 2, in the same character set.
        ChooseRow(dialog.List(), 1);
        dialog.Edit()->selectAll();
        dialog.Edit()->insertPlainText(greekHelp);
        dialog.AddButton()->click();
        dialog.accept();
    });
    alarms->EditHelpTexts()->click();
    ASSERT_EQ(alarm.m_helpTextNumber, 2);
    EXPECT_EQ(alarms->HelpTexts()->GetSelectedText(), 2);
    const COneText* added = FindTextByNumber(2, project.m_textLists[1]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_charset, 2);
    EXPECT_EQ(added->m_text, "\xC2\xEF\xDE\xE8\xE5\xE9\xE1");  // 1253
    sheet.PressButton(CMyPropSheet::Place::Cancel);

    CProjectData loaded;
    ASSERT_TRUE(SavedAndReloaded(loaded));
    EXPECT_EQ(loaded.FindTagByName("Alarm")->m_errorTextNumber, 2);
    EXPECT_EQ(loaded.FindTagByName("Alarm")->m_helpTextNumber, 2);
    EXPECT_EQ(project.m_textLists[2][1]->m_text, kCyrillic);
}

TEST_F(TagSheetPagesTest, TheUnitsPageChoosesItsUnitTextInTheTextListDialog)
{
    TextList& standard = project.m_textLists[0];
    // The empty text number 0 makes numbers and positions agree, so standard[1] below is text 1.
    standard.push_back(std::make_unique<COneText>("", 0, 0));
    standard.push_back(std::make_unique<COneText>(kCyrillic, 1, 1));
    standard.push_back(std::make_unique<COneText>(kGreek, 2, 2));
    COneTagInfo& speed = *project.FindTagByName("Speed");
    speed.m_unitText1 = 1;
    CMyPropSheet sheet(TextId(33016));
    sheet.m_strResult = QStringLiteral("Speed");
    AddTagSheetPages(sheet, Context(), m_funcs);
    sheet.show();
    sheet.SetActivePage(2);
    auto* units = qobject_cast<CTagUnits*>(sheet.GetPage(2));
    ASSERT_EQ(sheet.GetActivePage(), units);
    const QString cyrillicShown = QString::fromUtf8("\xD0\x94\xD0\xB0\xD0\xB2\xD0\xBB\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5");
    const QString greekShown = QString::fromUtf8("\xCE\xA0\xCE\xAF\xCE\xB5\xCF\x83\xCE\xB7");
    EXPECT_EQ(units->UnitText()->text(), cyrillicShown);
    EXPECT_TRUE(units->ChooseUnitText()->isEnabled());

    int preselected = -1;
    // This dialog picks an existing text; the choice reaches the tag on accept alone, as the
    // cancelled round below shows.
    OnModal<CTextListDlg>([&preselected](CTextListDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select a unit text"));
        preselected = dialog.SelectedNumber();
        ChooseRow(dialog.List(), 2);
        dialog.accept();
    });
    units->ChooseUnitText()->click();
    EXPECT_EQ(preselected, 1);
    EXPECT_EQ(speed.m_unitText1, 2);
    EXPECT_EQ(units->UnitText()->text(), greekShown);

    OnModal<CTextListDlg>([](CTextListDlg& dialog) {
        ChooseRow(dialog.List(), 1);
        dialog.reject();
    });
    units->ChooseUnitText()->click();
    EXPECT_EQ(speed.m_unitText1, 2) << "Cancel keeps the unit text";

    OnModal<CTextListDlg>([](CTextListDlg& dialog) {
        ChooseRow(dialog.List(), 1);
        dialog.accept();
    });
    units->ChooseUnitText()->click();
    EXPECT_EQ(speed.m_unitText1, 1);
    EXPECT_EQ(units->UnitText()->text(), cyrillicShown);
    sheet.PressButton(CMyPropSheet::Place::Cancel);

    CProjectData loaded;
    ASSERT_TRUE(SavedAndReloaded(loaded));
    EXPECT_EQ(loaded.FindTagByName("Speed")->m_unitText1, 1);
    // The reference still points to the project in memory, which showing and saving must leave
    // byte for byte alone.
    EXPECT_EQ(standard[1]->m_text, kCyrillic);
    EXPECT_EQ(standard[2]->m_text, kGreek);
}

}  // namespace
