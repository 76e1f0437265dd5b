/*
 * Runs the options sheet and the editor settings sheet on an opened example project and checks
 * what OK and Cancel leave behind. The sheets and the colour popup are modal, so whatever is to
 * happen in them is queued before they open: RunCommand passes its action to WhenModal, and the
 * popup helpers use a zero timer. Stored copies the application's options into a comparable value,
 * while Info gives access to the project's own settings. Options are also read back through a
 * fresh settings object, and grid settings through a saved and reopened project.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "ExamplePressFrame.h"
#include "SheetDriving.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PaletteColorPopup.h"
#include "designer/app/ui/PaletteGridListBox.h"
#include "designer/app/ui/ZoomComboBox.h"
#include "designer/app/ui/ZoomToolBar.h"
#include "designer/editor/MaskViewSettings.h"
#include "designer/base/Palette.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ui/DefColorsPage.h"
#include "designer/settings/ui/DefDirectoriesPage.h"
#include "designer/settings/ui/EnvironmentPage.h"
#include "designer/settings/ui/OptionToolsPage.h"
#include "designer/settings/ui/SettingsDlg.h"
#include "support/TempDir.h"

// The options sheet and the editor settings on the example project, driven as the user
// drives them: what OK takes is stored and read back, Cancel and an untouched sheet
// change nothing, and the grid settings reach the mask editor.

namespace {

using settingstest::WhenModal;

// Brings the page to the front, as a click on its tab would, and returns it as the expected type.
// A fatal ASSERT works only in functions returning void, so a page of another type is reported as
// a failure and null is returned.
template <typename Page>
Page* PageOf(CMyPropSheet& sheet, int index)
{
    sheet.SetActivePage(index);
    auto* page = qobject_cast<Page*>(sheet.GetPage(index));
    EXPECT_NE(page, nullptr) << "page " << index;
    return page;
}

// Picks the cell of that index in the colour popup once it shows.
void PickInPopup(int index)
{
    // Call this before the code that opens the popup. That code then blocks in the popup's own
    // event loop, and the timer fires inside it. The index is captured by value because
    // PickInPopup has long returned by then.
    QTimer::singleShot(0, [index] {
        auto* popup = qobject_cast<CPaletteColorPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        CPaletteGridListBox* grid = popup->Grid();
        // The cells fill the rows from left to right. With 8 columns, for example, index 12 is
        // column 4 of row 1, and the click lands two pixels inside that cell. The lower bound of 1
        // keeps a list narrower than one cell from causing a division by zero.
        const int columns = std::max(1, grid->width() / grid->GetCellWidth());
        const QPoint cell((index % columns) * grid->GetCellWidth() + 2, (index / columns) * grid->GetCellHeight() + 2);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
    });
}

void CancelPopup()
{
    // Queued like the pick above, so it too has to come before the call that opens the popup. If
    // no popup is up when the timer fires, nothing happens and no failure is reported.
    QTimer::singleShot(0, [] {
        if (auto* popup = qobject_cast<CPaletteColorPopup*>(QApplication::activeModalWidget()))
            popup->reject();
    });
}

// The options that the sheet can change, gathered so that one comparison covers them all. The
// defaulted operator compares every member; an option missing here or in Stored would escape the
// tests that expect no change.
struct StoredOptions {
    std::array<uint32_t, 6> colors{};
    int fontStyle = 0;
    int fontSize = 0;
    std::string language;
    std::string folder;
    std::string tool;
    bool operator==(const StoredOptions&) const = default;
};

class OptionsSheetTest : public ExamplePressFrame {
protected:
    // Opens a sheet by its command and runs the action in it. OnCommand comes back only when the
    // sheet has closed, so the action is handed over first, and the local flag it sets by
    // reference is still alive. The flag makes the test fail if no sheet came up at all.
    void RunCommand(int command, std::function<void(CMyPropSheet&)> action)
    {
        bool ran = false;
        WhenModal([&](QWidget* window) {
            auto* sheet = qobject_cast<CMyPropSheet*>(window);
            ASSERT_NE(sheet, nullptr);
            ran = true;
            action(*sheet);
            // A failed ASSERT inside the action leaves only the action, with the sheet still open.
            // Closing it here keeps OnCommand from waiting for good.
            if (sheet->isVisible())
                sheet->reject();
        });
        Frame()->OnCommand(command);
        EXPECT_TRUE(ran);
    }
    // Takes the settings as an argument so that a freshly read object can be compared in the same
    // way as the running application's.
    StoredOptions Stored(const platform::VantrelSettings& settings) const
    {
        StoredOptions stored;
        std::copy(std::begin(settings.m_defaultStateColors), std::end(settings.m_defaultStateColors),
                  stored.colors.begin());
        stored.fontStyle = settings.m_nDefaultFontStyle;
        stored.fontSize = settings.m_nDefaultFontSize;
        stored.language = settings.m_strLanguageDll;
        stored.folder = settings.m_strDefaultProjectDir;
        stored.tool = settings.m_strBitmapTool;
        return stored;
    }
    StoredOptions Stored() const { return Stored(m_app->Settings()); }
    bool Shown(unsigned id) const
    {
        const std::string text = LoadResString(id);
        // A text with arguments is known by what comes before the first of them.
        const std::string start = text.substr(0, text.find('%'));
        // rfind with position 0 matches at the start only, so this is a prefix test. A text
        // without a percent sign is sought in full, since find then gives npos and substr takes
        // everything.
        for (const std::string& shown : m_sink.Texts())
            if (shown.rfind(start, 0) == 0)
                return true;
        return false;
    }
    // A reference into the open project: writing through it changes the project, and a test that
    // needs the earlier values has to take a copy.
    CProjInfo& Info() { return m_app->GetProjectData().m_projInfo; }
};

TEST_F(OptionsSheetTest, TheOptionsHaveTheirFourPagesAndAnUntouchedSheetChangesNothing)
{
    // Values the pages cannot show as they are: no colour of the palette, a size the font
    // does not offer, the empty setting that stands for English.
    m_app->Settings().m_defaultStateColors[0] = 0x123456;
    m_app->Settings().m_nDefaultFontSize = 13;
    m_app->Settings().m_strLanguageDll.clear();
    // Taken after the odd values are set, because those are what OK has to leave alone.
    const StoredOptions before = Stored();
    ASSERT_TRUE(Frame()->Action(FrameCommand::Options)->isEnabled());
    RunCommand(FrameCommand::Options, [](CMyPropSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
        ASSERT_EQ(sheet.GetPageCount(), 4);
        PageOf<CDefColorsPage>(sheet, 0);
        PageOf<CEnvironmentPage>(sheet, 1);
        PageOf<CDefDirectoriesPage>(sheet, 2);
        PageOf<COptionToolsPage>(sheet, 3);
        EXPECT_TRUE(sheet.GetButton(CMyPropSheet::Place::Help)->isVisible());
        EXPECT_FALSE(sheet.GetButton(CMyPropSheet::Place::Apply)->isVisible());
        EXPECT_EQ(sheet.HelpContext(), 0x20000u + 33197u);
        auto* tabs = sheet.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_FALSE(tabs->usesScrollButtons());
        // All four pages have been active by now, so each had the chance to put a value it can
        // show in place of the one it was given. OK must still store none of these.
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(m_app->IsProjectModified());
}

TEST_F(OptionsSheetTest, EveryOptionEditedIsStoredAndReadBackAtTheNextStart)
{
    // Kept outside the action because it is compared after the sheet is gone. The size is read
    // from the list, as the sizes on offer depend on the font.
    int chosenSize = 0;
    RunCommand(FrameCommand::Options, [this, &chosenSize](CMyPropSheet& sheet) {
        auto* colors = PageOf<CDefColorsPage>(sheet, 0);
        ASSERT_TRUE(colors->ColorButton(3)->isEnabled());
        // The pick has to be queued first: OnColorButton does not return until the popup has
        // closed.
        PickInPopup(5);
        colors->OnColorButton(3);
        EXPECT_EQ(colors->ColorButton(3)->GetColorIndex(), 5);
        ASSERT_GT(colors->SizeList()->count(), 1);
        chosenSize = colors->SizeList()->itemText(1).toInt();
        colors->SizeList()->setCurrentIndex(1);
        // A combo box sends activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand.
        emit colors->SizeList()->activated(1);

        auto* environment = PageOf<CEnvironmentPage>(sheet, 1);
        QListWidget* list = environment->LanguageList();
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("German"));
        list->setCurrentRow(1);
        // The running designer says when the new language comes.
        EXPECT_TRUE(Shown(46544));

        auto* folders = PageOf<CDefDirectoriesPage>(sheet, 2);
        folders->UseFolderRadio()->click();
        EXPECT_TRUE(folders->FolderField()->isEnabled());
        // The chooser takes the place of the folder dialog and answers at once, so the click on
        // Browse opens no further window that would wait for input. It has to be set before that
        // click.
        folders->SetFolderChooser([](QWidget*, const std::string&) { return std::string("/srv/plants"); });
        folders->BrowseButton()->click();
        EXPECT_EQ(folders->FolderField()->text(), QStringLiteral("/srv/plants"));

        auto* tools = PageOf<COptionToolsPage>(sheet, 3);
        tools->ProgramField()->setText(QStringLiteral("/usr/bin/gimp"));
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    // The expected colour comes from the same palette entry as the clicked cell, 5, so the test
    // does not depend on the palette's contents.
    const uint32_t picked = PaletteEntryColorRef(5, &m_app->m_palette);
    // Written out and read into a second object, so the checks see what a new start would load and
    // not what is still in memory.
    m_app->Settings().Write();
    platform::VantrelSettings reread;
    reread.Read();
    const StoredOptions stored = Stored(reread);
    EXPECT_EQ(stored.colors[3], picked);
    // Only button 3 was used, so the first colour has to keep its value.
    EXPECT_EQ(stored.colors[0], 0x0000FFu);
    EXPECT_EQ(stored.language, "VanGer.str");
    EXPECT_EQ(stored.folder, "/srv/plants");
    EXPECT_EQ(stored.tool, "/usr/bin/gimp");
    EXPECT_EQ(stored.fontSize, chosenSize);
    EXPECT_FALSE(m_app->IsProjectModified());
}

TEST_F(OptionsSheetTest, AColourOutsideThePaletteBecomesTheShownOneEvenWhenThePopupIsCancelled)
{
    m_app->Settings().m_defaultStateColors[1] = 0x123456;
    RunCommand(FrameCommand::Options, [](CMyPropSheet& sheet) {
        auto* colors = PageOf<CDefColorsPage>(sheet, 0);
        CancelPopup();
        // Using the button is what matters here, not picking a colour. The untouched sheet in the
        // first test keeps the same 0x123456, while here OK stores the nearest palette colour,
        // although the popup was dismissed.
        colors->OnColorButton(1);
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    const int shown = GetNearestPaletteColor(m_app->m_palette, 0x123456);
    EXPECT_EQ(m_app->Settings().m_defaultStateColors[1], PaletteEntryColorRef(shown, &m_app->m_palette));
}

TEST_F(OptionsSheetTest, CancelKeepsEveryOptionAndTheNoFolderChoiceStoresAnEmptyFolder)
{
    m_app->m_strDefaultProjectDir = "/srv/plants";
    const StoredOptions before = Stored();
    RunCommand(FrameCommand::Options, [](CMyPropSheet& sheet) {
        // Edits on three different pages, so Cancel has to drop the changes of the whole sheet and
        // not just those of the page in front.
        PageOf<CEnvironmentPage>(sheet, 1)->LanguageList()->setCurrentRow(2);
        PageOf<CDefDirectoriesPage>(sheet, 2)->NoFolderRadio()->click();
        PageOf<COptionToolsPage>(sheet, 3)->ProgramField()->setText(QStringLiteral("other"));
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    EXPECT_EQ(Stored(), before);
    RunCommand(FrameCommand::Options, [](CMyPropSheet& sheet) {
        auto* folders = PageOf<CDefDirectoriesPage>(sheet, 2);
        // The folder choice is still on, so the click on the other button in the cancelled sheet
        // has left no trace in the new one.
        EXPECT_TRUE(folders->UseFolderRadio()->isChecked());
        folders->NoFolderRadio()->click();
        EXPECT_TRUE(folders->FolderField()->text().isEmpty());
        EXPECT_FALSE(folders->BrowseButton()->isEnabled());
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    EXPECT_EQ(m_app->m_strDefaultProjectDir, "");
}

TEST_F(OptionsSheetTest, ASettingNamingAMissingLibraryShowsNoEntryAndOkKeepsIt)
{
    // The file is removed before the sheet is opened, which brings the list from five languages
    // down to four, while the setting goes on naming the missing one.
    std::filesystem::remove(m_dir.Path() / "bin" / "VanIta.str");
    m_app->Settings().m_strLanguageDll = "VanIta.str";
    RunCommand(FrameCommand::Options, [](CMyPropSheet& sheet) {
        QListWidget* list = PageOf<CEnvironmentPage>(sheet, 1)->LanguageList();
        EXPECT_EQ(list->count(), 4);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        // No language is selected, so OK has nothing to store and must neither clear the setting
        // nor fall back to the first entry.
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    EXPECT_EQ(m_app->Settings().m_strLanguageDll, "VanIta.str");
}

TEST_F(OptionsSheetTest, WithoutAProjectTheColoursShowButCannotChange)
{
    ASSERT_TRUE(m_app->OnProjectClose());
    const StoredOptions before = Stored();
    ASSERT_TRUE(Frame()->Action(FrameCommand::Options)->isEnabled());
    RunCommand(FrameCommand::Options, [](CMyPropSheet& sheet) {
        auto* colors = PageOf<CDefColorsPage>(sheet, 0);
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(colors->ColorButton(i)->isEnabled());
        EXPECT_FALSE(colors->FontList()->isEnabled());
        EXPECT_FALSE(colors->SizeList()->isEnabled());
        // The handler is called directly, past the disabled button. It has to return without
        // opening the popup, since no answer is queued that would close it.
        colors->OnColorButton(0);
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    EXPECT_EQ(Stored(), before);
}

// Adds nothing to the fixture; it gives the tests of the editor settings a group name of their
// own.
class EditorSettingsTest : public OptionsSheetTest {};

TEST_F(EditorSettingsTest, AnUntouchedSheetChangesNeitherTheProjectNorTheZoom)
{
    // Saved once beforehand, so the file already has the form that saving gives it. A difference
    // from the second save can then only come from what happened in between.
    ASSERT_TRUE(m_app->OnProjectSave());
    const std::string before = test::ReadFile(m_dir.Path() / "Press" / "Press.prj");
    const CProjInfo info = Info();
    ASSERT_TRUE(Frame()->Action(FrameCommand::EditorSettings)->isEnabled());
    RunCommand(FrameCommand::EditorSettings, [](CMyPropSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Editor Settings"));
        ASSERT_EQ(sheet.GetPageCount(), 1);
        auto* page = PageOf<CSettingsDlg>(sheet, 0);
        EXPECT_EQ(page->ZoomList()->count(), 16);
        EXPECT_EQ(page->ZoomList()->currentText(), QStringLiteral("100%"));
        EXPECT_EQ(sheet.HelpContext(), 0x20000u + 202u);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(Info().m_gridFlags, info.m_gridFlags);
    EXPECT_DOUBLE_EQ(m_app->GetZoom(), 1.0);
    ASSERT_TRUE(m_app->OnProjectSave());
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Press" / "Press.prj"), before);
}

TEST_F(EditorSettingsTest, TheGridAndSnapSettingsAreSavedWithTheProjectAndReachTheMaskEditor)
{
    // Sets a bit outside those the display choice uses: button 0 is still the checked one, and the
    // bit has to outlast the edit.
    Info().m_gridFlags = 0x100;
    // The zoom bar's button shows while the bar stands upright.
    Frame()->ZoomBar()->LayoutVertically(true);
    // The command's state is refreshed after the bar was turned, since the action is expected to
    // be enabled only from here on.
    Frame()->UpdateCommands();
    ASSERT_TRUE(Frame()->Action(FrameCommand::EditorSettingsButton)->isEnabled());
    RunCommand(FrameCommand::EditorSettingsButton, [](CMyPropSheet& sheet) {
        auto* page = PageOf<CSettingsDlg>(sheet, 0);
        EXPECT_TRUE(page->DisplayGroup()->button(0)->isChecked());
        page->DisplayGroup()->button(2)->click();
        page->StyleGroup()->button(1)->click();
        page->SpacingField()->setValue(25);
        page->SnapSizeField()->setValue(5);
        page->SnapCheck()->setChecked(false);
        // Entry 9 of the zoom list is 200%, which gives the factor 2.0 checked below. As with the
        // font size, the signal for a user's choice has to be sent by hand.
        page->ZoomList()->setCurrentIndex(9);
        emit page->ZoomList()->activated(9);
        PickInPopup(12);
        page->ColorButton()->click();
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    EXPECT_TRUE(m_app->IsProjectModified());
    EXPECT_DOUBLE_EQ(m_app->GetZoom(), 2.0);
    EXPECT_EQ(Frame()->ZoomBar()->ComboBox()->currentText(), QStringLiteral("200%"));
    EXPECT_EQ(m_app->m_penGrid.kind, GridPen::Kind::Solid);
    const MaskViewSettings editor = CurrentMaskViewSettings();
    // The 0x100 set at the start is still there and the edits have added 0x3. These checks come
    // before the save, so they show that OK alone reaches the mask editor.
    EXPECT_EQ(editor.gridFlags, 0x103);
    EXPECT_EQ(editor.gridSpacing, 25);
    EXPECT_EQ(editor.gridStyle, 1);
    EXPECT_EQ(editor.gridColor, 12);
    EXPECT_FALSE(editor.snapToGrid);
    EXPECT_EQ(editor.snapGridSize, 5);
    EXPECT_FALSE(IsGridSnapActive(editor, {}, nullptr));

    // After closing and opening, Info reads values loaded from the project file, so the checks
    // below cover both writing and reading.
    ASSERT_TRUE(m_app->OnProjectSave());
    ASSERT_TRUE(m_app->OnProjectClose());
    OpenPress();
    EXPECT_EQ(Info().m_gridFlags, 0x103);
    EXPECT_EQ(Info().m_gridSpacing, 25);
    EXPECT_EQ(Info().m_gridStyle, 1);
    EXPECT_EQ(Info().m_gridColor, 12);
    EXPECT_EQ(Info().m_snapToGrid, 0);
    EXPECT_EQ(Info().m_snapGridSize, 5);
}

TEST_F(EditorSettingsTest, ASpacingOfOneIsRefusedOnOkAndCancelThenKeepsEverything)
{
    const CProjInfo info = Info();
    // 1.3 matches no entry of the zoom list, which therefore opens without a current one.
    m_app->SetZoom(1.3);
    RunCommand(FrameCommand::EditorSettings, [this](CMyPropSheet& sheet) {
        auto* page = PageOf<CSettingsDlg>(sheet, 0);
        EXPECT_EQ(page->ZoomList()->currentIndex(), -1);
        // The snap size alone is set to 1 and the grid spacing is left as it was; that is enough
        // for OK to be refused.
        page->SnapSizeField()->setValue(1);
        // Emptied just before OK, so a match below can only come from the message that OK raises.
        m_sink.Clear();
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_TRUE(Shown(44888)) << ::testing::PrintToString(m_sink.Texts());
        // Further edits after the refusal, a valid display choice and a listed zoom, so that
        // Cancel has more to discard than the refused value.
        page->DisplayGroup()->button(2)->click();
        page->ZoomList()->setCurrentIndex(0);
        emit page->ZoomList()->activated(0);
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(Info().m_gridFlags, info.m_gridFlags);
    EXPECT_EQ(Info().m_snapGridSize, info.m_snapGridSize);
    EXPECT_DOUBLE_EQ(m_app->GetZoom(), 1.3);
}

TEST_F(EditorSettingsTest, AZoomNotInTheListIsKeptOnOk)
{
    m_app->SetZoom(1.3);
    RunCommand(FrameCommand::EditorSettings, [](CMyPropSheet& sheet) {
        // Without a current entry there is no zoom for OK to take over. The factor has to stay at
        // 1.3 and not move to a listed one, and the project must not count as modified.
        EXPECT_EQ(PageOf<CSettingsDlg>(sheet, 0)->ZoomList()->currentIndex(), -1);
        sheet.PressButton(CMyPropSheet::Place::Ok);
    });
    EXPECT_DOUBLE_EQ(m_app->GetZoom(), 1.3);
    EXPECT_FALSE(m_app->IsProjectModified());
}

}  // namespace
