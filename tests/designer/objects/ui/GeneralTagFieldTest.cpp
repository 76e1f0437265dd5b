/*
 * Tests the tag field of a general page apart from any object sheet: Load fills and selects,
 * StoreTag writes the chosen name back and moves the mask's entry between the tags' use lists.
 * Much of it concerns a stored tag that no longer exists, which must survive OK unless the user
 * really chooses another. The last test replaces the factory for tag pages to see what the browse
 * button brings back.
 */
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "SheetFixture.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/objects/ui/GeneralTagField.h"

namespace {

using sheet_fixture::SheetFixture;

// The tag field of a general page over the bit tags of classes 0 and 2.
class GeneralTagFieldTest : public SheetFixture {
protected:
    GeneralTagFieldTest() { field.Setup(2, true, true, false); }

    // Declared before the field, which is given its address, so the page is built first and
    // destroyed last.
    QWidget page;
    CGeneralTagField field{&page};
};

TEST_F(GeneralTagFieldTest, TheRecordsTagIsSelectedAndItsAddressesShown)
{
    field.Load("LAMP");
    EXPECT_EQ(field.Combo()->count(), 2);
    EXPECT_EQ(field.SelectedName(), "LAMP");
    EXPECT_GE(field.AddressList()->count(), 1);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GeneralTagFieldTest, ANewObjectGetsTheFirstTagWithoutMessage)
{
    field.Load("");
    EXPECT_EQ(field.SelectedName(), "LAMP");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GeneralTagFieldTest, ADeletedTagIsReportedAndTheFirstTagTakesItsPlace)
{
    // No such tag exists. Loading it gives one message and shows LAMP, but the later tests prove
    // that showing a substitute is not the same as choosing it.
    field.Load("GONE");
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), FormatResString(33018, {"GONE"}));
    EXPECT_EQ(field.SelectedName(), "LAMP");
}

TEST_F(GeneralTagFieldTest, StoringMovesTheMasksUseToTheNewTag)
{
    std::string recordTag = "MOTOR";
    // Enters the mask as a user of MOTOR by hand, so that the removal of that use can be counted
    // after storing.
    Tag("MOTOR")->m_usage.push_back(maskNumber);
    field.Load(recordTag);
    field.Combo()->setCurrentIndex(field.Combo()->findText(QStringLiteral("LAMP")));
    EXPECT_TRUE(field.StoreTag(recordTag, maskNumber));
    EXPECT_EQ(recordTag, "LAMP");
    EXPECT_EQ(Uses("MOTOR"), 0);
    EXPECT_EQ(Uses("LAMP"), 1);
}

TEST_F(GeneralTagFieldTest, TheSameTagChangesNoUsageList)
{
    std::string recordTag = "LAMP";
    Tag("LAMP")->m_usage.push_back(maskNumber);
    field.Load(recordTag);
    EXPECT_TRUE(field.StoreTag(recordTag, maskNumber));
    // Still 1: storing the same tag must not enter the mask a second time.
    EXPECT_EQ(Uses("LAMP"), 1);
}

TEST_F(GeneralTagFieldTest, WithoutAnyTagAnUntouchedOkKeepsTheStoredTag)
{
    // List 2 supplies the field's bit tags; emptied, it leaves the combo without entries and
    // nothing for OK to store.
    project.m_tagLists[2].clear();
    std::string recordTag = "MOTOR";
    field.Load(recordTag);
    EXPECT_EQ(field.Combo()->count(), 0);
    // Drops whatever Load reported, so the final check covers StoreTag alone.
    messages.Clear();
    EXPECT_TRUE(field.StoreTag(recordTag, maskNumber));
    EXPECT_EQ(recordTag, "MOTOR");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(GeneralTagFieldTest, ADeletedTagAndItsUseStayThroughAnUntouchedOk)
{
    std::string recordTag = "GONE";
    field.Load(recordTag);
    EXPECT_EQ(field.SelectedName(), "LAMP");
    EXPECT_TRUE(field.StoreTag(recordTag, maskNumber));
    EXPECT_EQ(recordTag, "GONE");
    // LAMP was merely displayed, so it must not gain a use.
    EXPECT_EQ(Uses("LAMP"), 0);
}

TEST_F(GeneralTagFieldTest, ChoosingTheTagShownForADeletedOneStoresIt)
{
    std::string recordTag = "GONE";
    field.Load(recordTag);
    // LAMP is already at index 0, so this call changes nothing and sends no change signal. The
    // activated signal is what tells the field that the user confirmed the substitute.
    field.Combo()->setCurrentIndex(0);
    emit field.Combo()->activated(0);
    EXPECT_TRUE(field.StoreTag(recordTag, maskNumber));
    EXPECT_EQ(recordTag, "LAMP");
    EXPECT_EQ(Uses("LAMP"), 1);
}

}  // namespace

namespace {

// A tag sheet that creates the bit tag "NEW_BIT" and ends on it.
void InstallCreatingTagSheet(CProjectData& project)
{
    InstallTagPagesFactory([&project](CMyPropSheet& sheet) {
        sheet.AddPage(new QWidget, QStringLiteral("Format"));
        // Runs once the sheet's event loop turns; with the sheet as context, Qt drops the call if
        // the sheet is gone by then. The tag and the result must be in place before the button
        // ends the sheet. The field takes up the result although the sheet ends by Cancel.
        QTimer::singleShot(0, &sheet, [&project, &sheet] {
            compile_fixture::AddTag(project, "NEW_BIT", 4, 0);
            sheet.m_strResult = QStringLiteral("NEW_BIT");
            sheet.PressButton(CMyPropSheet::Place::Cancel);
        });
    });
}

TEST_F(GeneralTagFieldTest, TheBrowseButtonSelectsTheTagTheSheetEndedOn)
{
    InstallCreatingTagSheet(project);
    field.Load("LAMP");
    int changes = 0;
    QObject::connect(&field, &CGeneralTagField::tagChanged, [&changes] { ++changes; });
    field.BrowseButton()->click();
    // Removes the factory, which holds a reference to this test's project and would otherwise
    // outlive it.
    InstallTagPagesFactory({});
    EXPECT_EQ(field.SelectedName(), "NEW_BIT");
    // The two original bit tags and the new one: the list was refilled, and tagChanged came once
    // in spite of the refill.
    EXPECT_EQ(field.Combo()->count(), 3);
    EXPECT_EQ(changes, 1);
}

}  // namespace
