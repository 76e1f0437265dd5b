/*
 * Runs the palette dialogs from the main window and checks the result in the widgets, in the
 * application's project and palette, and in the files of the project folder. RunSheet registers an
 * action, sends the command that opens the sheet and goes on once the sheet has closed, so steps
 * belong inside the lambda and lasting checks after it. Whatever blocks has to be answered in
 * advance: AnswerApplyDialog comes before the press of OK, and an answer queued in m_sink before
 * the click that raises the question. Test pictures and palettes are built byte by byte, so
 * expected colours can be worked out here.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ExamplePressFrame.h"
#include "SheetDriving.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/ui/PaletteApplyDlg.h"
#include "designer/app/ui/PaletteGridListBox.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/PaletteFile.h"
#include "designer/base/Palette.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/settings/ui/EditPalettePage.h"
#include "designer/settings/ui/PaletteDlg.h"
#include "designer/settings/ui/PaletteFileDlg.h"
#include "designer/settings/ui/SelPalettePage.h"
#include "support/TempDir.h"

// The palette sheet on the example project, driven as the user drives it: an untouched
// sheet changes nothing, an edited palette is saved, applied and read back with the
// project, pictures of the wrong kind are refused with their message, and the
// palette prints every entry.

namespace {

using settingstest::WhenModal;
using settingstest::Type;

namespace fs = std::filesystem;
using Button = CEditPalettePage::Button;

// Answers the apply dialog that OK opens with that choice.
void AnswerApplyDialog(int choice, bool* asked)
{
    // The zero timer fires only when an event loop runs again, which is the apply dialog's own
    // loop once OK has opened it. The call must therefore come before the press of OK, and asked
    // must point to a variable that outlives the sheet.
    QTimer::singleShot(0, [choice, asked] {
        auto* dialog = qobject_cast<CPaletteApplyDlg*>(QApplication::activeModalWidget());
        // A fatal assertion leaves only this lambda. The flag then stays false, and the caller's
        // check of it fails as well.
        ASSERT_NE(dialog, nullptr);
        *asked = true;
        // The choice is clicked before OK because the click on OK ends the dialog.
        dialog->ChoiceButton(choice)->click();
        dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
}

// Stores the value with its lowest byte first, as bitmap headers need it: 1082 is 0x43A and
// becomes 3A 04 00 00. The caller must leave four bytes of room from that position on.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A 1 x 1 bitmap of that depth, written by hand; an 8-bit one has a grey ramp as table.
void WriteBitmap(const fs::path& path, int bitCount)
{
    // Only the 8-bit picture carries a colour table, 256 entries of 4 bytes. Its pixels thus start
    // at 14 + 40 + 1024 = 1078, those of the 24-bit one at 54.
    const size_t table = bitCount == 8 ? 256 * 4 : 0;
    // The last 4 bytes are the single pixel row, which a bitmap pads to a multiple of four whether
    // the pixel takes 1 byte or 3. Header fields not set below stay 0, which means no compression
    // and a table of full length.
    std::vector<uint8_t> bytes(14 + 40 + table + 4, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    // Offset 10 holds the start of the pixels, so it has to grow with the table; a reader would
    // otherwise take table bytes for the picture.
    PutU32(bytes, 10, static_cast<uint32_t>(14 + 40 + table));
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, 1);
    PutU32(bytes, 22, 1);
    // Planes and bit count are 16-bit fields. Writing the low byte is enough, since 1, 8 and 24
    // fit in it and the high byte is already 0.
    bytes[26] = 1;
    bytes[28] = static_cast<uint8_t>(bitCount);
    for (size_t i = 0; i < table / 4; ++i) {
        // Table entries are stored blue, green, red, unused. Blue and green rise while red falls,
        // so entry 1 is read as red 254, green 1, blue 1, and a reader that swaps red and blue
        // gives a different colour.
        bytes[54 + i * 4] = static_cast<uint8_t>(i);
        bytes[54 + i * 4 + 1] = static_cast<uint8_t>(i);
        bytes[54 + i * 4 + 2] = static_cast<uint8_t>(255 - i);
    }
    // Binary mode keeps bytes of value 10 as they are on each platform. The temporary stream
    // closes at the end of the statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Hands the palette file dialog of the first page that path.
class FixedPaletteChooser : public PaletteFileChooser {
public:
    explicit FixedPaletteChooser(std::string path) : m_path(std::move(path)) {}
    // Ignores what it is asked and gives the same path at each call, so one object can serve
    // several runs of the sheet. The application is given only its address: a test has to install
    // nullptr again before the object goes out of scope.
    std::string ChoosePaletteFile(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override
    {
        return m_path;
    }

private:
    std::string m_path;
};

// A palette file of 256 entries whose first entry is that colour, written by hand.
std::string PaletteFileStartingWith(char red, char green, char blue)
{
    // The length 24 is passed because the literal contains zero bytes and would otherwise end at
    // the first one. The sizes are little-endian: 0x410 = 1040 is the file's 1048 bytes less the
    // first 8, 0x404 = 1028 is 4 bytes of version and count plus 256 * 4 of entries, and the last
    // two bytes give the count 256.
    std::string bytes("RIFF\x10\x04\0\0PAL data\x04\x04\0\0\0\x03\0\x01", 24);
    bytes += std::string{red, green, blue, 0};
    // The remaining 255 entries are black, which brings the file to the length its header states.
    bytes += std::string(255 * 4, '\0');
    return bytes;
}

class PaletteSheetTest : public ExamplePressFrame {
protected:
    // Opens the sheet through the frame's command and runs the action while it is modal. If an
    // assertion ends the action early, control still comes back here and the sheet is rejected, so
    // the command can return.
    void RunSheet(std::function<void(CPaletteDlg&)> action)
    {
        bool ran = false;
        WhenModal([&](QWidget* window) {
            auto* sheet = qobject_cast<CPaletteDlg*>(window);
            ASSERT_NE(sheet, nullptr);
            ran = true;
            action(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        // The action has to be registered before this call, since the call returns only after the
        // sheet is closed. The flag then tells a sheet that never opened from an action that found
        // nothing wrong.
        Frame()->OnCommand(FrameCommand::PaletteSheet);
        EXPECT_TRUE(ran);
    }
    CEditPalettePage* EditPage(CPaletteDlg& sheet)
    {
        // The page is made active first, as a click on its tab would do, before a test uses its
        // controls.
        sheet.SetActivePage(1);
        return sheet.EditPage();
    }
    // Looks for a message by the beginning of its resource text, cut at the first '%' or after 20
    // characters, because the inserted values are not known here. A text such as "Replace %s?"
    // would be looked for as "Replace ". The resource must not start with '%', as an empty
    // beginning matches whatever was shown.
    bool Shown(unsigned id) const
    {
        const std::string text = LoadResString(id);
        for (const std::string& shown : m_sink.Texts())
            if (shown.rfind(text.substr(0, std::min(text.find('%'), size_t{20})), 0) == 0)
                return true;
        return false;
    }
    CProjectData& Project() { return m_app->GetProjectData(); }
    fs::path Folder() const { return m_dir.Path() / "Press"; }
    // Puts a file beside the project folder, not in it, so that a test can tell whether choosing
    // it copies it into the project.
    fs::path Elsewhere(const char* name, const std::string& content)
    {
        fs::create_directories(m_dir.Path() / "elsewhere");
        const fs::path path = m_dir.Path() / "elsewhere" / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The base class owns m_dir, which therefore exists before this member is built and is still
    // there when it is destroyed.
    test::PdfReportDialogs m_pdf{m_dir.Path()};
};

TEST_F(PaletteSheetTest, AnUntouchedSheetChangesNothing)
{
    // Saving first gives a baseline written by the application itself. The save at the end can
    // then be compared byte for byte, with the sheet as the only thing in between.
    ASSERT_TRUE(m_app->OnProjectSave());
    const std::string before = test::ReadFile(Folder() / "Press.prj");
    const std::vector<PaletteEntry> entries = m_app->m_palette.GetEntries();
    ASSERT_TRUE(Frame()->Action(FrameCommand::PaletteSheet)->isEnabled());
    RunSheet([this](CPaletteDlg& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Palette"));
        ASSERT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.SelectPage()->SizeList()->currentText(), QStringLiteral("256"));
        EXPECT_EQ(sheet.SelectPage()->FileField()->text().toStdString(), Project().m_paletteFile);
        // Opening the second page counts as well: loading its fields must not be taken for an
        // edit, which the disabled Save button confirms.
        EditPage(sheet);
        EXPECT_FALSE(sheet.EditPage()->ButtonOf(Button::Save)->isEnabled());
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(m_app->m_palette.GetEntries(), entries);
    ASSERT_TRUE(m_app->OnProjectSave());
    EXPECT_EQ(test::ReadFile(Folder() / "Press.prj"), before);
}

TEST_F(PaletteSheetTest, AnEditedPaletteIsSavedAppliedAndReadBackWithTheProject)
{
    bool applyAsked = false;
    RunSheet([&](CPaletteDlg& sheet) {
        CEditPalettePage* page = EditPage(sheet);
        // Stands in for the save dialog and returns a bare name; the page puts the file in the
        // project folder, where it is read below.
        page->SetNameChooser([](QWidget*) { return std::string("edited.pvf"); });
        // The button becomes usable only once a typed value differs from the entry, so its state
        // is checked before and after typing.
        EXPECT_FALSE(page->ButtonOf(Button::SetEntry)->isEnabled());
        Type(page->WorkingField(0), QStringLiteral("10"));
        Type(page->WorkingField(1), QStringLiteral("20"));
        Type(page->WorkingField(2), QStringLiteral("30"));
        ASSERT_TRUE(page->ButtonOf(Button::SetEntry)->isEnabled());
        page->ButtonOf(Button::SetEntry)->click();
        EXPECT_TRUE(sheet.m_bPaletteChanged);
        EXPECT_TRUE(sheet.m_bUnsavedEdits);
        // OK asks to save the edits first (Yes), then how to apply them.
        AnswerApplyDialog(CPaletteApplyDlg::kKeepIndexes, &applyAsked);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(applyAsked);
    EXPECT_TRUE(Shown(893));
    EXPECT_TRUE(m_app->IsProjectModified());
    EXPECT_EQ(Project().m_paletteFile, "edited.pvf");
    EXPECT_EQ(m_app->m_palette.GetEntry(0), (PaletteEntry{10, 20, 30, 0}));
    const std::string file = test::ReadFile(Folder() / "edited.pvf");
    // The header takes 24 bytes and the 256 entries 4 bytes each, 1048 in all.
    ASSERT_EQ(file.size(), 24u + 256u * 4u);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(file.substr(8, 8), "PAL data");
    // 10, 20, 30 are 0A 14 1E in hexadecimal. The length 4 is needed to keep the closing zero byte
    // in the expected string.
    EXPECT_EQ(file.substr(24, 4), std::string("\x0A\x14\x1E\x00", 4));

    // Closing and opening again makes the last two checks read the palette from disk and not from
    // what the sheet left in memory.
    ASSERT_TRUE(m_app->OnProjectSave());
    ASSERT_TRUE(m_app->OnProjectClose());
    OpenPress();
    EXPECT_EQ(Project().m_paletteFile, "edited.pvf");
    EXPECT_EQ(m_app->m_palette.GetEntry(0), (PaletteEntry{10, 20, 30, 0}));
}

// Moving the colours to the nearest new ones goes through the project's colour remapping:
// with an all-white palette every colour becomes the first white entry, 0.
TEST_F(PaletteSheetTest, TheNearestColourChoiceRemapsTheMasksAndTheProjectColours)
{
    CProjInfo& info = Project().m_projInfo;
    // Any value but 0 would do: the remapping to the first white entry must visibly change it.
    info.m_systemColors[0] = 5;
    bool applyAsked = false;
    RunSheet([&](CPaletteDlg& sheet) {
        EXPECT_EQ(sheet.HelpContext(), 0x20000u + 33094u);
        CEditPalettePage* page = EditPage(sheet);
        page->SetNameChooser([](QWidget*) { return std::string("white.pvf"); });
        // The new source palette is all white, and copying it over makes the whole working palette
        // white, entry 200 included. Copying also leaves unsaved edits, so the name chooser has to
        // be in place before OK.
        page->ButtonOf(Button::NewSource)->click();
        page->ButtonOf(Button::AllToWorking)->click();
        AnswerApplyDialog(CPaletteApplyDlg::kNearestColors, &applyAsked);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(applyAsked);
    EXPECT_EQ(info.m_systemColors[0], 0);
    EXPECT_EQ(m_app->m_palette.GetEntry(200), (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(Project().m_paletteFile, "white.pvf");
}

TEST_F(PaletteSheetTest, NoToTheSaveQuestionKeepsTheSheetOpenAndCancelLeavesTheProject)
{
    const std::vector<PaletteEntry> entries = m_app->m_palette.GetEntries();
    RunSheet([this](CPaletteDlg& sheet) {
        CEditPalettePage* page = EditPage(sheet);
        Type(page->WorkingField(0), QStringLiteral("1"));
        page->ButtonOf(Button::SetEntry)->click();
        // With No the edits remain unsaved, so OK must neither close the sheet nor go on to the
        // apply dialog; that is why none is prepared here.
        m_sink.Answer(platform::MessageResult::No);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_TRUE(sheet.isVisible());
        page->SetNameChooser([](QWidget*) { return std::string("kept.pvf"); });
        page->ButtonOf(Button::Save)->click();
        // Saving with the button clears the unsaved mark and shows the new name on the first page,
        // but only within the sheet. Cancel afterwards must drop the name from the project while
        // the file stays on disk.
        EXPECT_FALSE(sheet.m_bUnsavedEdits);
        EXPECT_EQ(sheet.SelectPage()->FileField()->text(), QStringLiteral("kept.pvf"));
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    // The saved file stays; the project keeps its palette and its palette file.
    EXPECT_TRUE(fs::exists(Folder() / "kept.pvf"));
    EXPECT_EQ(Project().m_paletteFile, "STD1_256.PVF");
    EXPECT_EQ(m_app->m_palette.GetEntries(), entries);
    EXPECT_FALSE(m_app->IsProjectModified());
}

TEST_F(PaletteSheetTest, ATwentyFourBitPictureIsRefusedAndAnEightBitOneGivesItsColours)
{
    WriteBitmap(Folder() / "deep.bmp", 24);
    WriteBitmap(Folder() / "ramp.bmp", 8);
    RunSheet([this](CPaletteDlg& sheet) {
        CEditPalettePage* page = EditPage(sheet);
        // The source starts out full, so the count of 0 after the refused picture shows that it
        // was emptied and not merely left alone. With nothing to copy, the copy button goes off
        // too.
        EXPECT_EQ(page->SourcePalette().GetEntryCount(), 256);
        page->SetSourceChooser([this](QWidget*, const std::string&) { return (Folder() / "deep.bmp").string(); });
        page->ButtonOf(Button::LoadSource)->click();
        EXPECT_TRUE(Shown(467));
        EXPECT_EQ(page->SourceGrid()->GetCount(), 0);
        EXPECT_FALSE(page->ButtonOf(Button::AllToWorking)->isEnabled());

        page->SetSourceChooser([this](QWidget*, const std::string&) { return (Folder() / "ramp.bmp").string(); });
        page->ButtonOf(Button::LoadSource)->click();
        ASSERT_EQ(page->SourcePalette().GetEntryCount(), 256);
        EXPECT_EQ(page->SourcePalette().GetEntry(1), (PaletteEntry{254, 1, 1, 0}));
        // The field shows the red of entry 0, which the ramp sets to 255 - 0.
        EXPECT_EQ(page->SourceField(0)->text(), QStringLiteral("255"));
        ASSERT_TRUE(page->ButtonOf(Button::AllToWorking)->isEnabled());
        page->ButtonOf(Button::AllToWorking)->click();
        // Entry 200 of the ramp has blue and green 200 and red 255 - 200 = 55.
        EXPECT_EQ(sheet.m_working.GetEntry(200), (PaletteEntry{55, 200, 200, 0}));
        EXPECT_TRUE(sheet.m_bPaletteChanged);
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    EXPECT_FALSE(m_app->IsProjectModified());
}

TEST_F(PaletteSheetTest, CopyingFromTheLastEntryWrapsToTheFirst)
{
    RunSheet([this](CPaletteDlg& sheet) {
        CEditPalettePage* page = EditPage(sheet);
        const int last = page->WorkingGrid()->GetCount() - 1;
        // Both grids stand on their last entry, since one copy moves both selections forward by
        // one. From 255 the next is 0, not 256, and the index field has to follow.
        page->WorkingGrid()->SetCurSel(last);
        page->SourceGrid()->SetCurSel(last);
        page->ButtonOf(Button::SourceToWorking)->click();
        EXPECT_EQ(sheet.m_working.GetEntry(last), (PaletteEntry{255, 255, 255, 0}));
        EXPECT_EQ(page->WorkingGrid()->GetCurSel(), 0);
        EXPECT_EQ(page->SourceGrid()->GetCurSel(), 0);
        EXPECT_EQ(page->WorkingIndexField()->text(), QStringLiteral("0"));
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
}

TEST_F(PaletteSheetTest, ANewSizeAloneIsStoredWithoutRemappingOrAsking)
{
    const std::vector<PaletteEntry> entries = m_app->m_palette.GetEntries();
    RunSheet([](CPaletteDlg& sheet) {
        QComboBox* sizes = sheet.SelectPage()->SizeList();
        ASSERT_EQ(sizes->count(), 8);
        // The fourth size is 16 colours. No answer to an apply dialog is prepared, because a
        // change of size alone must not open one, and the palette keeps its entries although the
        // stored count drops.
        sizes->setCurrentIndex(3);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(Project().m_paletteColorCount, 16);
    EXPECT_TRUE(m_app->IsProjectModified());
    EXPECT_EQ(m_app->m_palette.GetEntries(), entries);
}

TEST_F(PaletteSheetTest, ThePalettePrintsEveryEntryOnAPortraitPage)
{
    RunSheet([](CPaletteDlg& sheet) {
        sheet.SelectPage()->PrintButton()->click();
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    ASSERT_EQ(m_pdf.Files().size(), 1u);
    ASSERT_TRUE(m_pdf.printLayout);
    EXPECT_EQ(m_pdf.printLayout->orientation(), QPageLayout::Portrait);
    const std::string text = test::PdfText(m_pdf.LastFile());
    EXPECT_NE(text.find("Palette STD1_256.PVF"), std::string::npos) << text;
    EXPECT_NE(text.find("Index"), std::string::npos);
    EXPECT_NE(text.find("Blue"), std::string::npos);
    // The 0 is searched with blanks around it, as the digit alone also occurs in numbers such as
    // 10 or 200. First, middle and last index stand for the complete list.
    for (const char* entry : {" 0 ", "127", "128", "255"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
}

TEST_F(PaletteSheetTest, TheSaveDialogRefusesAnotherExtensionAndAsksBeforeOverwriting)
{
    std::ofstream(Folder() / "old.pvf") << "x";
    CPaletteFileDlg dialog(Folder().string() + "/", "STD1_256.PVF");
    // Both palettes are listed although one has its extension in capitals and the other in small
    // letters.
    EXPECT_EQ(dialog.FileList()->count(), 2);
    EXPECT_EQ(dialog.NameField()->text(), QStringLiteral("STD1_256.PVF"));
    dialog.NameField()->setText(QStringLiteral("plant.bmp"));
    dialog.accept();
    EXPECT_TRUE(Shown(46587));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // No extension and another case: the name is completed and matched with old.pvf on disk, so
    // the overwrite question comes up. After Yes the dialog returns the name as the file spells
    // it.
    dialog.NameField()->setText(QStringLiteral("OLD"));
    m_sink.Answer(platform::MessageResult::No);
    dialog.accept();
    EXPECT_TRUE(Shown(112));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    m_sink.Answer(platform::MessageResult::Yes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFileName(), "old.pvf");
    // The dialog only settles the name. Writing is left to its caller, so the old content is still
    // there after Yes.
    EXPECT_EQ(test::ReadFile(Folder() / "old.pvf"), "x");
}

TEST_F(PaletteSheetTest, AFileThatIsNoPaletteGivesItsMessageAndChangesNothing)
{
    // The extension is right and only the content is wrong, so the refusal has to come from
    // reading the file.
    const fs::path junk = Elsewhere("junk.PVF", "This is not a palette, it is text");
    FixedPaletteChooser chooser(junk.string());
    m_app->InstallPaletteChooser(&chooser);
    const std::vector<PaletteEntry> entries = m_app->m_palette.GetEntries();
    RunSheet([&](CPaletteDlg& sheet) {
        // Answers are used in the order they are queued, and both must be there before the click
        // because the messages follow each other within it.
        m_sink.Answer(platform::MessageResult::Ok);  // 205
        m_sink.Answer(platform::MessageResult::No);  // 33097: choose no other file
        sheet.SelectPage()->ChooseButton()->click();
        EXPECT_TRUE(Shown(205));
        EXPECT_TRUE(Shown(33097));
        EXPECT_FALSE(sheet.m_bPaletteChanged);
        EXPECT_EQ(sheet.m_working.GetEntries(), entries);
        EXPECT_EQ(sheet.SelectPage()->FileField()->text(), QStringLiteral("STD1_256.PVF"));
        EXPECT_FALSE(m_app->IsProjectModified());
        // After the refusal there is nothing to save or apply, so OK closes the sheet without a
        // further question.
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    m_app->InstallPaletteChooser(nullptr);
    EXPECT_FALSE(fs::exists(Folder() / "junk.PVF"));
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(Project().m_paletteFile, "STD1_256.PVF");
    EXPECT_EQ(m_app->m_palette.GetEntries(), entries);
}

TEST_F(PaletteSheetTest, APaletteFromAnotherFolderIsCopiedInOnlyOnOk)
{
    const fs::path mine = Elsewhere("Mine.pvf", PaletteFileStartingWith(9, 8, 7));
    FixedPaletteChooser chooser(mine.string());
    m_app->InstallPaletteChooser(&chooser);
    const std::vector<PaletteEntry> entries = m_app->m_palette.GetEntries();
    RunSheet([&](CPaletteDlg& sheet) {
        sheet.SelectPage()->ChooseButton()->click();
        EXPECT_EQ(sheet.SelectPage()->FileField()->text(), QStringLiteral("Mine.pvf"));
        EXPECT_EQ(sheet.m_working.GetEntry(0), (PaletteEntry{9, 8, 7, 0}));
        EXPECT_FALSE(m_app->IsProjectModified());
        // Choosing the file only loads it into the working palette; the copy into the project
        // folder waits for OK. The first run ends with Cancel to show this, the second repeats the
        // choice and confirms it.
        EXPECT_FALSE(fs::exists(Folder() / "Mine.pvf"));
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
    EXPECT_FALSE(fs::exists(Folder() / "Mine.pvf"));
    EXPECT_FALSE(m_app->IsProjectModified());
    EXPECT_EQ(m_app->m_palette.GetEntries(), entries);

    bool applyAsked = false;
    RunSheet([&](CPaletteDlg& sheet) {
        sheet.SelectPage()->ChooseButton()->click();
        AnswerApplyDialog(CPaletteApplyDlg::kKeepIndexes, &applyAsked);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    m_app->InstallPaletteChooser(nullptr);
    EXPECT_TRUE(applyAsked);
    // The copy has to match the chosen file byte for byte, not just in its colours.
    EXPECT_EQ(test::ReadFile(Folder() / "Mine.pvf"), PaletteFileStartingWith(9, 8, 7));
    EXPECT_EQ(Project().m_paletteFile, "Mine.pvf");
    EXPECT_EQ(m_app->m_palette.GetEntry(0), (PaletteEntry{9, 8, 7, 0}));
    EXPECT_TRUE(m_app->IsProjectModified());
}

// The proposed name is selected in the focused field: what the user types replaces it.
TEST_F(PaletteSheetTest, ANameTypedInTheSaveDialogReplacesTheProposedOne)
{
    CPaletteFileDlg dialog(Folder().string() + "/", "STD1_256.PVF", Frame());
    dialog.show();
    // Focus is given only within an active window, and the events have to be processed before the
    // focus widget can be asked for.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.NameField());
    // The keys go to whatever has the focus, not straight to the name field, so focus and
    // selection are both put to the test. Without the selection the typed letters would be added
    // to the proposed name.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mine"));
    EXPECT_EQ(dialog.NameField()->text(), QStringLiteral("mine"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFileName(), "mine.pvf");
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

// A name with a folder is refused for what it is, not for its extension.
TEST_F(PaletteSheetTest, TheSaveDialogAsksForABareNameWhenAFolderIsTyped)
{
    CPaletteFileDlg dialog(Folder().string() + "/", "STD1_256.PVF");
    // A path with a slash, one with a backslash, an extension without a name, and nothing at all
    // are four ways to give no bare file name, and the first three do end in the right extension.
    for (const char* typed : {"../other/plant.pvf", "sub\\PLANT.PVF", ".pvf", ""}) {
        m_sink.Clear();
        dialog.NameField()->setText(QString::fromLatin1(typed));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << typed;
        // The list is cleared in each round and compared as a whole, so exactly one message with
        // the typed text is accepted and a second one about the extension would fail.
        EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(47421, {typed})}) << typed;
    }
}

// After the apply dialog and its progress window the main window has the activation back,
// so its keys (Ctrl+S) work at once.
TEST_F(PaletteSheetTest, AfterApplyingThePaletteTheMainWindowIsActiveAgain)
{
    // The frame is made active beforehand, so the check at the end is about getting the activation
    // back and not about having it for the first time.
    QApplication::setActiveWindow(Frame());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), Frame());
    bool applyAsked = false;
    RunSheet([&](CPaletteDlg& sheet) {
        CEditPalettePage* page = EditPage(sheet);
        page->SetNameChooser([](QWidget*) { return std::string("white.pvf"); });
        page->ButtonOf(Button::NewSource)->click();
        page->ButtonOf(Button::AllToWorking)->click();
        AnswerApplyDialog(CPaletteApplyDlg::kKeepIndexes, &applyAsked);
        sheet.PressButton(CMyPropSheet::Place::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    ASSERT_TRUE(applyAsked);
    // Changes of activation may still be waiting in the event queue after the dialogs close, so
    // they are handled before the check.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Frame());
}

}  // namespace
