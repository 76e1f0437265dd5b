/*
 * Drives the find sheet and the data block sheet through their own widgets and checks the texts
 * shown, the project's data and the settings left behind. The fixture builds a small project in
 * memory; tests that need a connection or a block add it before they open a sheet. Most tests show
 * a sheet without blocking and call its pages directly, while those that go through
 * RunDataBlockSheet act from a timer inside its modal loop. The resource table, the search
 * settings and the modified flag outlive a single sheet, so they are set or reset explicitly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneSyntax.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "designer/tags/TagSearch.h"
#include "designer/tags/ui/AssignTagsPage.h"
#include "designer/tags/ui/BlockAddressPage.h"
#include "designer/tags/ui/SearchObjPage.h"
#include "designer/tags/ui/SearchTagDlg.h"
#include "designer/tags/ui/TagEditorSheets.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

class FindAndBlockSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare against English texts, so nothing after this is useful if the table
        // does not load.
        ASSERT_EQ(m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
                  platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        AddTag("Speed", TagDataType::Word);
        AddTag("Speedometer", TagDataType::Word);
        AddTag("SpeedBit", TagDataType::Bit);
        // Pressure takes its maximum from the tag Speed. This is the one use of a tag in the
        // project, and the search for limits has to find it.
        COneTagInfo& pressure = AddTag("Pressure", TagDataType::Word);
        pressure.m_limitMode = COneTagInfo::kLimitsFromTags;
        pressure.m_maxTagName = "Speed";
        // The settings last for the whole run, so without this reset a test would start with the
        // search text and boxes of the one before.
        RunSearchSettings() = {};
    }
    // The resource table is set as a pointer to a member of the fixture, so it is cleared before
    // that member is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    // Files the tag in the list for its data type and keeps that list sorted. The name must be new
    // to the project, because the tag is looked up by name for the return value.
    COneTagInfo& AddTag(const std::string& name, int dataType)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        // Comes after the type is set, since the limits are derived from it.
        tag->ResetLimitsToType();
        const size_t list = static_cast<size_t>(TagListOfDataType(dataType));
        project.m_tagLists[list].push_back(std::move(tag));
        CProjectData::SortTagList(project.m_tagLists[list]);
        // The local pointer is empty after the move and sorting may have changed the tag's
        // position, so the tag is found again by name.
        return *project.FindTagByName(name);
    }
    TagSheetContext Context()
    {
        // The reference scope is built whenever the lambda is called, so it reflects the project
        // and masks at that time. The lambda holds this, so a context must not be used after the
        // fixture is gone.
        return {project, [this] { return ReferenceScope{project, m_masks, m_dir.Path().string() + "/", {}, {}}; }, {}};
    }
    // A block "Readings" of the kind on the first connection, at MW10, with two tags.
    void AddReadingsBlock(int type)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = "Readings";
        block->m_type = type;
        // The index in m_links and in m_startAddresses is the same slot: the address "MW10"
        // belongs to the connection named in slot 0. The other slots are marked unused.
        block->m_links = {0, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};
        block->m_startAddresses[0] = "MW10";
        block->m_tagNames.resize(2);
        project.m_blocks.push_back(std::move(block));
    }
    void AddPlcConnection()
    {
        // The connection finds its PLC through the shared id 5, so both have to carry the same
        // number. The connection's own index is its position in m_links: 0 in an empty project, 1
        // if another was added before.
        auto plc = std::make_unique<COnePlc>();
        plc->m_name = "Gamma";
        plc->m_plcId = 5;
        plc->m_blockLengthMask = 0b1011;
        plc->m_controlLength = 4;
        plc->m_dateTimeLength = 6;
        auto words = std::make_unique<COneSyntax>();
        // This is the PLC's only syntax, so an address has to begin with "MW": "MW10" is accepted
        // and "XY1" fails at its first character.
        words->m_format = "MW%d";
        words->m_unit = 2;
        words->m_maximum = {998, 0, 0, 0, 0};
        plc->m_syntaxes.push_back(std::move(words));
        m_setup.AddPlc(std::move(plc));
        auto link = std::make_unique<COneLink>();
        link->m_plcId = 5;
        project.m_projInfo.m_links.push_back(std::move(link));
    }
    static QStringList Lines(QListWidget* list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    CProjectData project;
    CPlcSetup m_setup;
    MaskDocuments m_masks;
    test::TempDir m_dir;
    test::ScriptedMessageSink messages;
    platform::StringTable m_english;
};

TEST_F(FindAndBlockSheetsTest, TheTagSearchListsUsesAndTheSheetKeepsItsSettingsForTheRun)
{
    {
        // The inner block destroys the first sheet before the settings are checked, so what the
        // second sheet shows can come only from the stored settings.
        CMyPropSheet sheet(TextId(870));
        AddFindSheetPages(sheet, Context());
        sheet.show();
        auto* search = qobject_cast<CSearchTagDlg*>(sheet.GetPage(0));
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(search->SearchButton()->isEnabled());
        // Box 4 stands for TagSearchScope::Limits, as the check of the stored scope below shows.
        search->ScopeBox(4)->click();
        search->SearchCombo()->setEditText(QStringLiteral("Speed"));
        EXPECT_TRUE(search->SearchButton()->isEnabled());
        // Turns whole names on; the click after the first search turns them off again, which is
        // why the stored flag ends as false.
        search->WholeName()->click();
        // In a dialog, Enter would normally press the default button and could close the sheet, so
        // the key is sent to the edit line itself.
        QTest::keyClick(search->SearchCombo()->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(sheet.isVisible()) << "Enter searches and keeps the sheet open";
        EXPECT_EQ(Lines(search->Results()), QStringList{QStringLiteral("Tag Speed gives a limit of the tag Pressure.")});
        // A part search looks in the value tags, where letter case counts.
        search->WholeName()->click();
        EXPECT_TRUE(Lines(search->Results()).isEmpty()) << "a changed box clears the results";
        // No tag has "speed" in small letters in its name, so the text counts as undefined.
        // "ometer" is part of Speedometer, so a tag is found, but nothing uses that tag and the
        // answer is a different one.
        search->SearchCombo()->setEditText(QStringLiteral("speed"));
        search->OnSearch();
        EXPECT_EQ(Lines(search->Results()),
                  QStringList{QStringLiteral("The tag \"speed\" is not defined in the project.")});
        search->SearchCombo()->setEditText(QStringLiteral("ometer"));
        search->OnSearch();
        EXPECT_EQ(Lines(search->Results()), QStringList{QStringLiteral("No use of \"ometer\" was found.")});
        // Closing through the Cancel place still stores the settings, which the checks below rely
        // on.
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    }
    EXPECT_EQ(RunSearchSettings().text, "ometer");
    EXPECT_EQ(RunSearchSettings().scope, TagSearchScope::Limits);
    EXPECT_FALSE(RunSearchSettings().wholeName);

    CMyPropSheet again(TextId(870));
    AddFindSheetPages(again, Context());
    auto* search = qobject_cast<CSearchTagDlg*>(again.GetPage(0));
    EXPECT_TRUE(search->ScopeBox(4)->isChecked());
    EXPECT_FALSE(search->ScopeBox(0)->isChecked());
    EXPECT_EQ(search->SearchCombo()->currentText(), QStringLiteral("ometer"));
}

TEST_F(FindAndBlockSheetsTest, TheObjectSearchOffersValuesByKindAndReordersItsColumns)
{
    CMyPropSheet sheet(TextId(870));
    AddFindSheetPages(sheet, Context());
    sheet.show();
    sheet.SetActivePage(1);
    auto* objects = qobject_cast<CSearchObjPage*>(sheet.GetPage(1));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->ValueCaption()->text(), QStringLiteral("Standard texts:"));
    // Entries are found by the object kind stored as their data, so the test does not depend on
    // their order in the combo box.
    const int line = objects->KindCombo()->findData(ObjectKind::Line);
    objects->KindCombo()->setCurrentIndex(line);
    // The signal is sent by hand because setCurrentIndex does not send activated, the signal for a
    // choice by the user.
    emit objects->KindCombo()->activated(line);
    EXPECT_FALSE(objects->ValueCombo()->isEnabled());
    const int entry = objects->KindCombo()->findData(ObjectKind::ValueDisplay);
    objects->KindCombo()->setCurrentIndex(entry);
    emit objects->KindCombo()->activated(entry);
    EXPECT_TRUE(objects->ValueCombo()->isEnabled());
    EXPECT_EQ(objects->ValueCaption()->text(), QStringLiteral("Tag:"));
    ASSERT_GE(objects->ValueCombo()->count(), 1);
    // Only the beginning is compared, so the entry may carry more text after the tag's name.
    // Pressure comes first because the tags are sorted.
    EXPECT_TRUE(objects->ValueCombo()->itemText(0).startsWith(QStringLiteral("Pressure")));
    // The fixture holds no masks, so the search has nothing to find and must say so in a message.
    objects->OnSearch();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No object was found."});
    QTreeWidget* results = objects->Results();
    EXPECT_EQ(results->headerItem()->text(0), QStringLiteral("Found"));
    EXPECT_EQ(results->headerItem()->text(2), QStringLiteral("Tag"));
    // A click on the first column changes nothing. A click on a later one moves it to the front
    // and shifts those before it one place to the right: Found, Mask, Tag becomes Tag, Found,
    // Mask.
    objects->OnColumnClick(0);
    EXPECT_EQ(results->headerItem()->text(0), QStringLiteral("Found"));
    objects->OnColumnClick(2);
    EXPECT_EQ(results->headerItem()->text(0), QStringLiteral("Tag"));
    EXPECT_EQ(results->headerItem()->text(1), QStringLiteral("Found"));
    EXPECT_EQ(results->headerItem()->text(2), QStringLiteral("Mask"));
    // Both pages store a flag for whole values in the same setting. The tag page's box is still
    // off here, so true can come only from the object page, which stores last.
    objects->WholeValue()->click();
    sheet.PressButton(CMyPropSheet::Place::Cancel);
    EXPECT_TRUE(RunSearchSettings().wholeName) << "the object page's flag is kept last";
}

TEST_F(FindAndBlockSheetsTest, TheDataBlockSheetAssignsTagsAndAddressesAndKeepsThemThroughSaveAndLoad)
{
    AddPlcConnection();
    bool driven = false;
    // RunDataBlockSheet returns only after the sheet has closed, so the steps are queued first and
    // run inside its event loop. A failed ASSERT leaves just the lambda; driven is set at its end
    // to show that all steps were reached.
    QTimer::singleShot(0, [this, &driven] {
        auto* sheet = qobject_cast<CMyPropSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("PLC Data Blocks"));
        ASSERT_EQ(sheet->GetPageCount(), 2);
        auto* tags = qobject_cast<CAssignTagsPage*>(sheet->GetPage(0));
        auto* addresses = qobject_cast<CBlockAddressPage*>(sheet->GetPage(1));
        ASSERT_NE(tags, nullptr);
        ASSERT_NE(addresses, nullptr);
        // The system blocks are there once the page shows.
        EXPECT_EQ(tags->BlockCombo()->count(), 3);
        EXPECT_FALSE(tags->NewBlock("control")) << "names are compared without letter case";
        ASSERT_TRUE(tags->NewBlock("Drive"));
        EXPECT_EQ(tags->BlockCombo()->currentText(), QStringLiteral("Drive"));
        // The entry is found by its slot count, not by its position.
        const int two = tags->SlotCountCombo()->findData(2);
        ASSERT_GE(two, 0);
        tags->SlotCountCombo()->setCurrentIndex(two);
        emit tags->SlotCountCombo()->activated(two);
        ASSERT_EQ(tags->SlotList()->count(), 2);
        // This text marks a slot that has no tag yet.
        EXPECT_EQ(tags->SlotList()->item(0)->text(), QStringLiteral("> ??? <"));
        tags->SlotList()->setCurrentRow(0);
        // Only the first of the two slots is filled, so the names stored later are "Pressure" and
        // an empty one.
        tags->OfferedList()->setCurrentRow(0);
        ASSERT_EQ(tags->OfferedList()->currentItem()->text(), QStringLiteral("Pressure"));
        tags->OnAssign();
        EXPECT_EQ(tags->SlotList()->item(0)->text(), QStringLiteral("Pressure"));

        sheet->SetActivePage(1);
        ASSERT_EQ(sheet->GetActivePage(), addresses);
        EXPECT_EQ(addresses->BlockCombo()->currentText(), QStringLiteral("Drive"));
        // Setting the text is enough to run the check; its result shows beside the field without
        // leaving the page.
        addresses->AddressField()->setText(QStringLiteral("XY1"));
        EXPECT_EQ(addresses->CheckResult()->text(), QStringLiteral("The first character of the address is not valid."));
        // Emptied here so that the message checked below can only come from the refused page
        // change.
        messages.Clear();
        sheet->SetActivePage(0);
        EXPECT_EQ(sheet->GetActivePage(), addresses) << "a refused address keeps the page";
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The first character of the address is not valid."});
        addresses->AddressField()->setText(QStringLiteral("MW10"));
        EXPECT_EQ(addresses->CheckResult()->text(), QStringLiteral("Address valid"));
        addresses->SyntaxButton()->click();
        ASSERT_NE(addresses->SyntaxWindow(), nullptr);
        // The syntax "MW%d" is shown to the user with letters in place of the number.
        EXPECT_EQ(addresses->SyntaxWindow()->List()->item(0)->text(), QStringLiteral("MWaa"));
        addresses->SyntaxButton()->click();
        EXPECT_EQ(addresses->SyntaxWindow(), nullptr);
        EXPECT_FALSE(addresses->SyntaxButton()->isChecked());
        // A double click in the window puts the syntax up to its number into the field; the
        // window's own close unchecks the button.
        addresses->SyntaxButton()->click();
        ASSERT_NE(addresses->SyntaxWindow(), nullptr);
        QListWidget* syntaxes = addresses->SyntaxWindow()->List();
        emit syntaxes->itemDoubleClicked(syntaxes->item(0));
        // Only "MW" is taken over, with the cursor behind it at position 2, ready for the number
        // to be typed.
        EXPECT_EQ(addresses->AddressField()->text(), QStringLiteral("MW"));
        EXPECT_EQ(addresses->AddressField()->cursorPosition(), 2);
        addresses->SyntaxWindow()->Close();
        EXPECT_EQ(addresses->SyntaxWindow(), nullptr);
        EXPECT_FALSE(addresses->SyntaxButton()->isChecked());
        // The double click left an address without a number, so a complete one is put back before
        // the sheet closes and the block is stored.
        addresses->AddressField()->setText(QStringLiteral("MW10"));
        driven = true;
        sheet->PressButton(CMyPropSheet::Place::Cancel);
    });
    bool changed = false;
    const std::string chosen = RunDataBlockSheet(Context(), &m_setup, "", &changed);
    ASSERT_TRUE(driven);
    EXPECT_TRUE(changed);
    EXPECT_EQ(chosen, "Drive");

    const std::string path = (m_dir.Path() / "press.prj").string();
    std::string error;
    ASSERT_EQ(SaveProjectFile(project, path, &error), 0) << error;
    // Loading into a fresh project makes sure that the values checked come from the file and not
    // from memory.
    CProjectData loaded;
    ASSERT_EQ(LoadProjectFile(loaded, path, &error), 0) << error;
    COneBlockInfo* drive = nullptr;
    // The return value is the block's index, negative if there is none; the block itself comes
    // back through the pointer.
    ASSERT_GE(loaded.FindBlockByName("Drive", -1, &drive), 0);
    ASSERT_NE(drive, nullptr);
    // A block made with NewBlock gets type 8 without the test choosing it.
    EXPECT_EQ(drive->m_type, 8);
    EXPECT_EQ(drive->m_tagNames, (std::vector<std::string>{"Pressure", ""}));
    EXPECT_EQ(drive->m_links[0], 0);
    EXPECT_EQ(drive->m_startAddresses[0], "MW10");
    // The system blocks made when the sheet was shown are saved along with the user's own block.
    EXPECT_GE(loaded.FindBlockByName("Date/Time", -1), 0);
}

TEST_F(FindAndBlockSheetsTest, TheSelectedConnectionComboMapsItsEntriesToTheirConnections)
{
    // Connection 0's PLC is not in the catalogue, so the combo's only entry is connection 1.
    auto unknown = std::make_unique<COneLink>();
    unknown->m_plcId = 99;
    project.m_projInfo.m_links.push_back(std::move(unknown));
    AddPlcConnection();
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = "Readings";
    block->m_type = 7;
    // The block uses both connections, with its address in slot 1, the slot of the connection
    // whose PLC is known.
    block->m_links = {0, 1, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};
    block->m_startAddresses[1] = "MW10";
    block->m_tagNames.resize(2);
    project.m_blocks.push_back(std::move(block));
    CMyPropSheet sheet(TextId(1572));
    auto* tags = new CAssignTagsPage(sheet, Context(), &m_setup);
    // Names the block to show first. The address page is given the tags page and opens on the same
    // block.
    tags->m_strName = "Readings";
    sheet.AddPage(tags, QStringLiteral("Tags"));
    auto* addresses = new CBlockAddressPage(sheet, Context(), &m_setup, *tags);
    sheet.AddPage(addresses, QStringLiteral("Addresses"));
    sheet.show();
    sheet.SetActivePage(1);
    ASSERT_EQ(sheet.GetActivePage(), addresses);
    EXPECT_EQ(addresses->BlockCombo()->currentText(), QStringLiteral("Readings"));
    ASSERT_EQ(addresses->SelectedConnection()->count(), 1);
    EXPECT_EQ(addresses->SelectedConnection()->itemText(0), QStringLiteral("1: Gamma"));
    // Entry 0 has to select connection 1. If the entry's index were used as the connection's
    // index, connection 0 would be selected and both checks below would fail.
    emit addresses->SelectedConnection()->activated(0);
    COneBlockInfo* readings = nullptr;
    project.FindBlockByName("Readings", -1, &readings);
    ASSERT_NE(readings, nullptr);
    EXPECT_TRUE(readings->IsLinkSelected(1));
    EXPECT_FALSE(readings->IsLinkSelected(0));
    EXPECT_EQ(readings->CountAssignedLinks(), 2) << "an input block keeps both connections";
    sheet.PressButton(CMyPropSheet::Place::Cancel);
}

TEST_F(FindAndBlockSheetsTest, ChoosingAnotherBlockOnTheAddressPageKeepsEachBlocksAddress)
{
    AddPlcConnection();
    // Both blocks use the same connection and differ only in name and address, so an address
    // written to the wrong block is sure to show.
    for (const char* name : {"Inlet", "Outlet"}) {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = 7;
        block->m_links = {0, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink, COneBlockInfo::kNoLink};
        block->m_startAddresses[0] = std::string(name) == "Inlet" ? "MW10" : "MW20";
        block->m_tagNames.resize(2);
        project.m_blocks.push_back(std::move(block));
    }
    CMyPropSheet sheet(TextId(1572));
    auto* tags = new CAssignTagsPage(sheet, Context(), &m_setup);
    tags->m_strName = "Inlet";
    sheet.AddPage(tags, QStringLiteral("Tags"));
    auto* addresses = new CBlockAddressPage(sheet, Context(), &m_setup, *tags);
    sheet.AddPage(addresses, QStringLiteral("Addresses"));
    sheet.show();
    sheet.SetActivePage(1);
    ASSERT_EQ(sheet.GetActivePage(), addresses);
    ASSERT_EQ(addresses->BlockCombo()->currentText(), QStringLiteral("Inlet"));
    const int outlet = addresses->BlockCombo()->findText(QStringLiteral("Outlet"));
    ASSERT_GE(outlet, 0);
    addresses->BlockCombo()->setCurrentIndex(outlet);
    // On this change the page must leave "MW10" with Inlet and load "MW20" for Outlet. A wrong
    // order would store one block's field text in the other.
    emit addresses->BlockCombo()->activated(outlet);
    EXPECT_EQ(addresses->AddressField()->text(), QStringLiteral("MW20"));
    sheet.PressButton(CMyPropSheet::Place::Cancel);
    COneBlockInfo* inlet = nullptr;
    COneBlockInfo* outletBlock = nullptr;
    project.FindBlockByName("Inlet", -1, &inlet);
    project.FindBlockByName("Outlet", -1, &outletBlock);
    ASSERT_NE(inlet, nullptr);
    ASSERT_NE(outletBlock, nullptr);
    EXPECT_EQ(inlet->m_startAddresses[0], "MW10");
    EXPECT_EQ(outletBlock->m_startAddresses[0], "MW20") << "the other block's address is not taken over";
    // Looking at another block is no edit, so the page must not count as modified even after two
    // addresses passed through its field.
    EXPECT_FALSE(addresses->m_bModified);
}

TEST_F(FindAndBlockSheetsTest, ChoosingASystemBlockLeavesTheButtonsOfThePagesWhereTheyWere)
{
    AddPlcConnection();
    AddReadingsBlock(7);
    CMyPropSheet sheet(TextId(1572));
    auto* tags = new CAssignTagsPage(sheet, Context(), &m_setup);
    tags->m_strName = "Readings";
    sheet.AddPage(tags, QStringLiteral("Tags"));
    auto* addresses = new CBlockAddressPage(sheet, Context(), &m_setup, *tags);
    sheet.AddPage(addresses, QStringLiteral("Addresses"));
    sheet.show();
    // Pending events are handled first so that the layout has settled before positions are read.
    // Hidden buttons are included, so the lists have the same length for each block and can be
    // compared entry by entry.
    auto places = [](QWidget* page) {
        QApplication::processEvents();
        std::vector<QRect> rects;
        for (const QPushButton* button : page->findChildren<QPushButton*>())
            rects.push_back(button->geometry());
        return rects;
    };
    auto choose = [](QComboBox* blocks, const QString& name) {
        const int index = blocks->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        blocks->setCurrentIndex(index);
        emit blocks->activated(index);
    };
    ASSERT_EQ(tags->BlockCombo()->currentText(), QStringLiteral("Readings"));
    // The ordinary block gives the positions that the system block is measured against.
    const std::vector<QRect> plain = places(tags);
    ASSERT_FALSE(plain.empty());
    choose(tags->BlockCombo(), QStringLiteral("Date/Time"));
    // Makes sure that the page really changed; if the list stayed visible, equal positions would
    // prove nothing.
    ASSERT_FALSE(tags->OfferedList()->isVisible()) << "a system block offers no tags";
    EXPECT_EQ(places(tags), plain);
    // Going back is checked too, since showing the hidden widgets again could also move the
    // buttons.
    choose(tags->BlockCombo(), QStringLiteral("Readings"));
    EXPECT_EQ(places(tags), plain);

    sheet.SetActivePage(1);
    ASSERT_EQ(sheet.GetActivePage(), addresses);
    // The address page gets its own reference positions, again taken with the ordinary block.
    choose(addresses->BlockCombo(), QStringLiteral("Readings"));
    const std::vector<QRect> onAddresses = places(addresses);
    choose(addresses->BlockCombo(), QStringLiteral("Date/Time"));
    ASSERT_FALSE(addresses->SelectedConnection()->isVisible());
    EXPECT_EQ(places(addresses), onAddresses);
    sheet.PressButton(CMyPropSheet::Place::Cancel);
}

TEST_F(FindAndBlockSheetsTest, TheDataBlockSheetMarksTheProjectModifiedOnlyOnAChangeOfTheUsers)
{
    // The connection's system blocks do not exist yet: showing the sheet makes them.
    AddPlcConnection();
    AddReadingsBlock(8);
    // The flag belongs to the shared model context, so it is cleared after the project is built,
    // and again at the end for the tests that follow.
    GetModelContext().SetProjectModified(false);
    // The field change is the input and the others are results. They start with the values that
    // fail the checks, so a run whose timer never fired cannot pass.
    struct Run {
        bool change = false;
        bool shown = false;
        bool modifiedWhileShown = true;
        bool modifiedAfterChange = false;
    };
    auto run = [this](Run& how) {
        // Capturing the caller's Run by reference works because RunDataBlockSheet does not return
        // before the sheet is closed.
        QTimer::singleShot(0, [&how] {
            auto* sheet = qobject_cast<CMyPropSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            auto* tags = qobject_cast<CAssignTagsPage*>(sheet->GetPage(0));
            ASSERT_NE(tags, nullptr);
            // More than one entry means that the system blocks were added beside "Readings", which
            // is the change that must not set the flag.
            how.shown = tags->BlockCombo()->count() > 1;
            how.modifiedWhileShown = GetModelContext().IsProjectModified();
            // Going to the address page and back also runs the steps for entering and leaving it,
            // which must not count as a change either.
            sheet->SetActivePage(1);
            sheet->SetActivePage(0);
            if (how.change) {
                tags->SlotList()->setCurrentRow(0);
                tags->OfferedList()->setCurrentRow(0);
                tags->OnAssign();
                how.modifiedAfterChange = GetModelContext().IsProjectModified();
            }
            sheet->PressButton(CMyPropSheet::Place::Cancel);
        });
        // Starts as true so that the sheet has to report false itself when nothing was changed.
        bool changed = true;
        RunDataBlockSheet(Context(), &m_setup, "Readings", &changed);
        return changed;
    };

    Run look;
    EXPECT_FALSE(run(look));
    ASSERT_TRUE(look.shown);
    EXPECT_FALSE(look.modifiedWhileShown) << "showing the sheet is no change";
    EXPECT_FALSE(GetModelContext().IsProjectModified());

    // Sets change, the first field, so this run assigns the first tag offered to the first slot.
    // The flag is read once before and once right after that, while the sheet is still open.
    Run assign{true};
    EXPECT_TRUE(run(assign));
    EXPECT_FALSE(assign.modifiedWhileShown);
    EXPECT_TRUE(assign.modifiedAfterChange) << "a tag assigned marks the project at once";
    EXPECT_TRUE(GetModelContext().IsProjectModified());
    GetModelContext().SetProjectModified(false);
}

}  // namespace
