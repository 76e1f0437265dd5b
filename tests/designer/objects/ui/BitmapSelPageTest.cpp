/*
 * Tests the bitmap page directly, without a sheet around it. The page works on the fixture's state
 * list and current index through pointers, so a click or a chosen row can be checked in the states
 * at once, with no OK in between. The states reuse general fields here: m_name is the picture's
 * file, m_fontSize and m_align its width and height, m_font the background switch and m_blinkText
 * the picture flag. Pictures are real files in the project's image folder, written before the page
 * is shown. The import tests add a project palette and source files outside the project.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "SheetFixture.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/base/Palette.h"
#include "designer/model/PaletteColors.h"
#include "designer/objects/BitmapPageRules.h"
#include "designer/objects/ui/BitmapSelPage.h"

namespace {

using sheet_fixture::SheetFixture;

// The bitmap page on two working states, with pictures in the project's image folder.
class BitmapSelPageTest : public SheetFixture {
protected:
    BitmapSelPageTest()
    {
        for (int index = 0; index < 2; ++index)
            states.push_back(std::make_unique<CStateVfObject>());
    }
    // Width and height differ by default, so swapped values would be noticed. The format is given
    // explicitly and does not depend on how the extension is written. A failed ASSERT leaves just
    // this helper, not the calling test.
    void Picture(const std::string& name, int width = 8, int height = 4)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString((projectFolder.Path() / "image" / name).string()), "BMP"));
    }
    // The null pointer at the end means no index mode, so the page offers the state combo and not
    // the number field.
    void Show(QStringList labels = {"OFF", "ON"}, int option = 0)
    {
        page.SetStates(&states, &current, std::move(labels), option, nullptr);
        page.OnSetActive();
    }
    QStringList Files() const
    {
        QStringList names;
        for (int row = 0; row < page.FileList()->count(); ++row)
            names << page.FileList()->item(row)->text();
        return names;
    }

    StateList states;
    // The page opens on the second state, which is why the tests look mostly at states[1]. A
    // change that wrongly went to state 0 would leave these checks failing.
    int current = 1;
    CBitmapSelPage page;
};

TEST_F(BitmapSelPageTest, ListsTheImageFolderAndShowsTheCurrentStatesPicture)
{
    Picture("pump.bmp");
    Picture("Alarm.BMP");
    states[1]->m_name = "pump.bmp";
    states[1]->m_fontSize = 0;
    states[1]->m_align = 0;
    states[1]->m_foreColor = 5;
    Show();
    EXPECT_EQ(Files(), (QStringList{"Alarm.BMP", "pump.bmp"}));
    EXPECT_EQ(page.FileList()->currentRow(), 1);
    EXPECT_EQ(page.StateCombo()->currentIndex(), 1);
    EXPECT_EQ(page.SizeLabel()->text().toStdString(), BitmapPageRules::SizeText("pump.bmp", 8, 4));
    // Showing stores nothing: the picture's size and time come in when it is chosen.
    EXPECT_EQ(states[1]->m_fontSize, 0);
    EXPECT_EQ(states[1]->m_align, 0);
    EXPECT_EQ(states[1]->m_foreColor, 5);
    // Row 1 is already current, and selecting it again would signal no change. The detour over row
    // 0 makes the second selection a real choice, which stores 8 and 4.
    page.FileList()->setCurrentRow(0);
    page.FileList()->setCurrentRow(1);
    EXPECT_EQ(states[1]->m_fontSize, 8);
    EXPECT_EQ(states[1]->m_align, 4);
}

// The lookup ignores case, but the name stored in the state keeps its own spelling: opening the
// page must not change the project.
TEST_F(BitmapSelPageTest, AStoredNameFindsAFileWrittenInOtherCase)
{
    Picture("Alarm.BMP");
    states[1]->m_name = "alarm.bmp";
    Show();
    EXPECT_EQ(states[1]->m_name, "alarm.bmp");
    EXPECT_EQ(page.FileList()->currentRow(), 0);
}

// A missing file leaves the list without a current row. That must not be taken for a choice of no
// picture, which would erase the name.
TEST_F(BitmapSelPageTest, AStateWhosePictureWasDeletedShowsNoFileAndKeepsItsName)
{
    Picture("pump.bmp");
    states[1]->m_name = "gone.bmp";
    Show();
    EXPECT_EQ(states[1]->m_name, "gone.bmp");
    EXPECT_EQ(page.FileList()->currentRow(), -1);
}

TEST_F(BitmapSelPageTest, ChoosingAFileAndNoPictureSetTheName)
{
    Picture("pump.bmp");
    Show();
    page.FileList()->setCurrentRow(0);
    EXPECT_EQ(states[1]->m_name, "pump.bmp");
    page.NoPictureButton()->click();
    EXPECT_TRUE(states[1]->m_name.empty());
}

TEST_F(BitmapSelPageTest, ClearingTheBackgroundResetsTheColourToTheOneNearestWhite)
{
    states[1]->m_font = 1;
    // Any index other than the expected 9 serves here; it has to differ so that the reset can be
    // seen.
    states[1]->m_backColor = 3;
    Show();
    EXPECT_TRUE(page.BackgroundButton()->isEnabled());
    page.BackgroundBox()->click();
    EXPECT_EQ(states[1]->m_font, 0);
    EXPECT_EQ(states[1]->m_backColor, 9);
    EXPECT_FALSE(page.BackgroundButton()->isEnabled());
}

TEST_F(BitmapSelPageTest, TheStateComboShowsAnotherState)
{
    states[0]->m_blinkText = 1;
    Show();
    EXPECT_FALSE(page.PictureFlagBox()->isChecked());
    page.StateCombo()->setCurrentIndex(0);
    // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the test sends
    // it itself.
    emit page.StateCombo()->activated(0);
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(page.PictureFlagBox()->isChecked());
}

TEST_F(BitmapSelPageTest, InIndexModeTheStateIsTypedAsANumber)
{
    states[0]->m_blinkText = 1;
    int indexMode = 1;
    // A child of a window that is not shown counts as invisible, so the page has to be shown
    // before isVisible can tell the two state controls apart.
    page.show();
    page.SetStates(&states, &current, {}, 0, &indexMode);
    page.OnSetActive();
    EXPECT_FALSE(page.StateCombo()->isVisible());
    EXPECT_TRUE(page.StateNumber()->isVisible());
    EXPECT_EQ(page.StateNumber()->text(), QStringLiteral("1"));
    // Setting the text is enough to change the state: current goes from 1 to 0 and the flag of
    // state 0 appears, without Enter or a change of focus.
    page.StateNumber()->setText(QStringLiteral("0"));
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(page.PictureFlagBox()->isChecked());
}

TEST_F(BitmapSelPageTest, TheOptionHidesThePictureFlag)
{
    // Shown first because the flag box would otherwise count as invisible whatever the option is.
    page.show();
    Show({"OFF", "ON"}, 1);
    EXPECT_FALSE(page.PictureFlagBox()->isVisible());
}

TEST_F(BitmapSelPageTest, TheCategoryButtonNeedsSeveralStates)
{
    states.pop_back();
    // Index 1 is gone after the pop_back, so the current state has to move to the one that is
    // left.
    current = 0;
    Show({});
    EXPECT_FALSE(page.CategoryButton()->isEnabled());
    EXPECT_TRUE(page.StateCombo()->isHidden());
}

TEST_F(BitmapSelPageTest, TheCategoryDialogTellsThePageWhenItCloses)
{
    Show();
    page.CategoryButton()->click();
    ASSERT_NE(page.CategoryDlg(), nullptr);
    EXPECT_TRUE(page.CategoryButton()->isChecked());
    // Closing the dialog from its own side has to reach the page, which then drops its pointer and
    // releases the button. The next click can therefore open a new dialog.
    page.CategoryDlg()->reject();
    EXPECT_EQ(page.CategoryDlg(), nullptr);
    EXPECT_FALSE(page.CategoryButton()->isChecked());
}

}  // namespace

namespace {

// The project palette the imports convert to: a grey ramp.
class BitmapImportTest : public BitmapSelPageTest {
protected:
    // Entry n has n for red, green and blue, for example 128, 128, 128 for entry 128. The palette
    // is set for the whole project by pointer, not just for this page.
    BitmapImportTest()
    {
        std::vector<PaletteEntry> entries(256);
        for (int n = 0; n < 256; ++n)
            entries[n] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n), static_cast<uint8_t>(n), 0};
        palette.CreatePalette(entries);
        SetProjectPalette(&palette);
    }
    // The body of the destructor runs before the members are destroyed, so the project palette no
    // longer points at this palette when it goes away.
    ~BitmapImportTest() override { SetProjectPalette(nullptr); }
    // Writes a 6 by 3 picture into a folder outside the project and returns its full path. QImage
    // takes the format from the extension, so the same helper makes BMP and PNG files.
    std::string Source(const std::string& name)
    {
        QImage image(6, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const std::string path = (sources.Path() / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    CPalette palette;
    test::TempDir sources;
};

TEST_F(BitmapImportTest, ThreeChosenFilesAreImportedAndTheStateTakesTheLast)
{
    const std::vector<std::string> chosen{Source("One.bmp"), Source("two.png"), Source("three.bmp")};
    page.SetImportChooser([chosen] { return chosen; });
    Show();
    page.ImportButton()->click();
    // The copies get lower case names and the extension bmp, so two.png becomes two.bmp. The list
    // is sorted, while the state takes the file chosen last, which here stands in the middle row.
    EXPECT_EQ(Files(), (QStringList{"one.bmp", "three.bmp", "two.bmp"}));
    EXPECT_EQ(states[1]->m_name, "three.bmp");
    EXPECT_EQ(page.FileList()->currentItem()->text(), QStringLiteral("three.bmp"));
    EXPECT_EQ(states[1]->m_fontSize, 6);
    EXPECT_TRUE(states[0]->m_name.empty());
}

TEST_F(BitmapImportTest, ACancelledChoiceImportsNothing)
{
    // An empty list is how the chooser reports that the user cancelled.
    page.SetImportChooser([] { return std::vector<std::string>{}; });
    Show();
    page.ImportButton()->click();
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(states[1]->m_name.empty());
}

TEST_F(BitmapImportTest, ReimportConvertsTheSelectedFileInPlace)
{
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string path = (projectFolder.Path() / "image" / "pump.bmp").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    states[1]->m_name = "pump.bmp";
    Show();
    EXPECT_TRUE(page.ReimportButton()->isEnabled());
    page.ReimportButton()->click();
    const QImage converted(QString::fromStdString(path));
    // The file was written with 32-bit pixels; an indexed format after reading it back proves that
    // the file itself was rewritten with a palette.
    EXPECT_EQ(converted.format(), QImage::Format_Indexed8);
    EXPECT_EQ(converted.width(), 5);
    EXPECT_EQ(states[1]->m_name, "pump.bmp");
}

}  // namespace
