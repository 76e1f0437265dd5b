/*
 * Checks the preview control by painting it into an image and reading single pixels, and the file
 * dialog that feeds it by calling its selection handler directly. The control's public members are
 * set first, and painting or asking for its text or font then works from their current values.
 * Palette, resource texts and model context are set globally as pointers to objects of the test,
 * so they are taken out again before those objects are destroyed. Pixel positions follow from a
 * frame area of 4 pixels on each side.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include "designer/app/ui/PreviewFileDlg.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

// Paints the widget at its present size without showing it, so a test must call resize first.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // Magenta is a colour that no test expects, so a spot the control fails to paint cannot pass
    // for background.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// Writes a picture of a single colour, in BMP format whatever the name says, and gives back its
// full path. With one flat colour, a pixel tells plainly whether it belongs to the picture or to
// the background.
std::string SavePicture(const test::TempDir& folder, const std::string& name, int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    const std::string path = (folder.Path() / name).string();
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
    return path;
}

TEST(PreviewStatic, DrawFormatsBecomeQtFlags)
{
    // Centred without a line feed: one line, centred both ways.
    EXPECT_EQ(PreviewTextFlags(PreviewDrawFormat::Center, false),
              Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic);
    // NoPrefix leaves out the mnemonic flag, so an ampersand is drawn as it stands. Without a
    // vertical format the text goes to the top.
    EXPECT_EQ(PreviewTextFlags(PreviewDrawFormat::Right | PreviewDrawFormat::NoPrefix, true), Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(PreviewTextFlags(PreviewDrawFormat::WordBreak, true),
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic);
    // Bottom is combined with SingleLine here, and the result stays on a single line although the
    // second argument is true.
    EXPECT_EQ(PreviewTextFlags(PreviewDrawFormat::SingleLine | PreviewDrawFormat::Bottom | PreviewDrawFormat::NoPrefix, true),
              Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine);
}

TEST(PreviewStatic, LogicalHeightsGiveCellOrCharacterHeight)
{
    // A positive height limits the whole cell, ascent and descent together, so the font may come
    // out slightly smaller than 16 but never larger. A negative height sets the character size
    // itself, here exactly 16 pixels.
    const QFont cell = FontOfLogicalHeight(QStringLiteral("DejaVu Sans"), 16);
    EXPECT_LE(QFontMetrics(cell).height(), 16);
    EXPECT_GT(QFontMetrics(cell).height(), 12);
    EXPECT_EQ(cell.weight(), QFont::Thin);
    const QFont character = FontOfLogicalHeight(QStringLiteral("DejaVu Sans"), -16);
    EXPECT_EQ(character.pixelSize(), 16);
}

TEST(PreviewStatic, AWidePictureIsFittedAndCentredVertically)
{
    test::TempDir folder;
    const std::string path = SavePicture(folder, "wide.bmp", 200, 100, Qt::red);
    CPreviewStatic preview;
    // 108 less 4 on each side leaves 100. The 200 x 100 picture is halved to 100 x 50, and the 50
    // spare rows are split into 25 above and 25 below: 4 + 25 = 29, so it covers rows 29 to 78.
    // Rows 30 and 77 lie just inside, 20 and 85 in the background.
    preview.resize(108, 108);
    preview.m_nMode = 2;
    preview.m_bInImageFolder = 0;
    preview.m_strText = path;
    preview.m_crBack = 0xFFFFFF;
    const QImage image = Render(preview);
    // Content 100 x 100 at (4, 4): the picture is 100 x 50 from y 29.
    EXPECT_EQ(image.pixelColor(54, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(54, 77), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(54, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(54, 85), QColor(Qt::white));
    // The frame: grey and black at the top left, white at the bottom right.
    EXPECT_EQ(image.pixelColor(0, 50), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(1, 50), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(107, 50), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixelColor(106, 50), QColor(0xC0, 0xC0, 0xC0));
    // Painting may change this member, as the next test shows for a file that is missing; a
    // picture that loads must keep its name.
    EXPECT_EQ(preview.m_strText, path);
}

TEST(PreviewStatic, AMissingPictureLeavesTheFrameEmptyAndClearsTheName)
{
    test::TempDir folder;
    CPreviewStatic preview;
    preview.resize(60, 60);
    preview.m_nMode = 2;
    preview.m_bInImageFolder = 0;
    // The file is never written, so loading fails during painting. The background is still drawn,
    // and the name is emptied as a side effect of the paint.
    preview.m_strText = (folder.Path() / "gone.bmp").string();
    preview.m_crBack = 0x00FF00;
    const QImage image = Render(preview);
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 0xFF, 0));
    EXPECT_TRUE(preview.m_strText.empty());
}

TEST(PreviewStatic, PaletteIndexColoursComeFromTheProjectPalette)
{
    CPalette palette;
    std::vector<PaletteEntry> entries(256);
    entries[3] = {0x12, 0x34, 0x56, 0};
    palette.CreatePalette(entries);
    SetProjectPalette(&palette);
    CPreviewStatic preview;
    preview.resize(40, 40);
    preview.m_nMode = 1;
    // The colour is given as an index into the palette and not as a colour value. It is looked up
    // while painting, so the project palette must still be set when Render runs.
    preview.m_crBack = PaletteIndexForm(3);
    const QImage image = Render(preview);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0x12, 0x34, 0x56));
    // The palette is a local object, so the global pointer is cleared while the object still
    // exists. The plain colour below needs no palette.
    SetProjectPalette(nullptr);
    // COLORREF values are blue, green, red from the top byte down.
    preview.m_crBack = 0x0000FF;
    EXPECT_EQ(Render(preview).pixelColor(20, 20), QColor(0xFF, 0, 0));
}

TEST(PreviewStatic, TextModeShowsTheMemberOrTheNumberedText)
{
    CProjectData project;
    // The text has number 5 in list 1, matching the number and kind set below. Its carriage return
    // and line feed must arrive as a single line feed.
    project.m_textLists[1].push_back(std::make_unique<COneText>("Help\r\nline", 5, 0));
    CPreviewStatic preview;
    preview.SetProject(&project);
    preview.m_strText = "Caption";
    EXPECT_EQ(preview.PreviewText(), QStringLiteral("Caption"));
    preview.m_nTextNumber = 5;
    preview.m_nTextKind = 1;
    EXPECT_EQ(preview.PreviewText(), QStringLiteral("Help\nline"));
    // There is no text 6. The result is empty and doesn't fall back to "Caption", which is still
    // in m_strText.
    preview.m_nTextNumber = 6;
    EXPECT_TRUE(preview.PreviewText().isEmpty());

    // The text is drawn in the text colour on the background.
    preview.m_nTextNumber = -1;
    preview.m_strText = "\xDB\xDB\xDB";
    preview.m_nFontHeight = -40;
    preview.m_crText = 0x0000FF;
    preview.m_crBack = 0xFFFFFF;
    preview.resize(200, 60);
    const QImage image = Render(preview);
    bool red = false;
    // Looks at the area inside the 4 pixel border and stops at the first pure red pixel. One is
    // enough, since smoothed edges mix the text colour with the background and exact glyph
    // positions depend on the font.
    for (int x = 4; x < 196 && !red; ++x)
        for (int y = 4; y < 56 && !red; ++y)
            red = image.pixelColor(x, y) == QColor(0xFF, 0, 0);
    EXPECT_TRUE(red);
}

// Supplies the two texts the dialog formats, the size line and the error message. TearDown clears
// the global table pointer because the table is a member that goes away with the fixture.
class PreviewFileDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(33068, "Size %d x %d");
        m_texts.Set(698, "The picture '%s' cannot be read or converted.");
        SetResourceTable(&m_texts);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    test::TempDir m_folder;
    test::ScriptedMessageSink m_messages;
};

TEST_F(PreviewFileDlgTest, APictureIsPreviewedWithItsSize)
{
    const std::string path = SavePicture(m_folder, "Valve.bmp", 200, 100, Qt::blue);
    CPreviewFileDlg dialog(true, "bmp", std::string(), FileDialogFlags::FileMustExist, "Bitmap|*.bmp||");
    // Stands in for the user highlighting a file, so the dialog need not be shown.
    dialog.OnCurrentChanged(QString::fromStdString(path));
    EXPECT_EQ(dialog.SizeLine()->text(), QStringLiteral(" Size 200 x 100"));
    EXPECT_EQ(dialog.Preview()->m_strText, path);
    EXPECT_EQ(dialog.Preview()->m_nMode, 2);
    EXPECT_EQ(dialog.Preview()->m_bInImageFolder, 0);
    EXPECT_EQ(dialog.Preview()->m_crBack, 0xFFFFFFu);
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(PreviewFileDlgTest, AnUnreadablePictureIsReportedAndOtherFilesAreNot)
{
    // The extension marks this file as a picture, so loading is tried, fails and is reported once.
    // The text file is no picture by its extension and is passed over silently.
    const std::string broken = m_folder.Write("broken.bmp", "BM not a picture").string();
    const std::string notes = m_folder.Write("notes.txt", "plain text").string();
    CPreviewFileDlg dialog(true, "bmp", std::string(), FileDialogFlags::FileMustExist, "Bitmap|*.bmp||");
    dialog.OnCurrentChanged(QString::fromStdString(broken));
    EXPECT_TRUE(dialog.SizeLine()->text().isEmpty());
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(m_messages.Texts()[0], "The picture '" + broken + "' cannot be read or converted.");

    // Drops the first report, so the check below covers just the text file, the folder and the
    // empty path.
    m_messages.Clear();
    dialog.OnCurrentChanged(QString::fromStdString(notes));
    dialog.OnCurrentChanged(QString::fromStdString(m_folder.Path().string()));
    dialog.OnCurrentChanged(QString());
    EXPECT_TRUE(m_messages.Messages().empty());
    EXPECT_TRUE(dialog.SizeLine()->text().isEmpty());
    EXPECT_TRUE(dialog.Preview()->m_strText.empty());
}

TEST(PictureExtensions, KnownKindsInAnyCase)
{
    EXPECT_TRUE(HasPictureExtension("a.BMP"));
    EXPECT_TRUE(HasPictureExtension("/x/y.pcx"));
    EXPECT_TRUE(HasPictureExtension("p.Jpeg"));
    EXPECT_FALSE(HasPictureExtension("notes.txt"));
    // A name without a dot has no extension, even if it spells one.
    EXPECT_FALSE(HasPictureExtension("bmp"));
}

}  // namespace

namespace {

// A catalogue of two fonts, the second in the Greek set, and a language whose slot 1
// names the second font.
class FontCatalogue : public ModelContext {
public:
    // Links the tables in two ways: a language slot holds a font number (20 or 21), while a font
    // holds the position of its character set in m_charsets. Position 1 is the set with number
    // 161, the Greek one.
    FontCatalogue()
    {
        for (int number : {0, 161}) {
            auto charset = std::make_unique<COneCharset>();
            charset->m_number = number;
            m_funcs.m_charsets.push_back(std::move(charset));
        }
        const char* faces[] = {"DejaVu Sans", "DejaVu Serif"};
        for (int i = 0; i < 2; ++i) {
            auto font = std::make_unique<COneFont>();
            font->m_faceName = faces[i];
            font->m_number = 20 + i;
            font->m_charset = i;
            m_funcs.m_fonts.push_back(std::move(font));
        }
        auto language = std::make_unique<COneLanguage>();
        language->m_fontNumbers = {20, 21};
        m_languages.m_languages.push_back(std::move(language));
        SetModelContext(this);
    }
    // Withdraws the global pointer while the members it gives access to are still alive.
    ~FontCatalogue() override { SetModelContext(nullptr); }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

    CFuncs m_funcs;
    CLanguageData m_languages;
};

TEST(PreviewStatic, TheFontComesFromTheLanguagesSlot)
{
    FontCatalogue catalogue;
    CPreviewStatic preview;
    preview.SetLanguages(&catalogue.m_languages);
    // Slot 1 leads to font number 21, the second font, DejaVu Serif.
    preview.m_nFontSlot = 1;
    preview.m_nFontHeight = -12;
    const QFont font = preview.PreviewFont();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    // In the preview, -12 still bounds the full height of the font, unlike the negative height
    // passed to FontOfLogicalHeight above.
    EXPECT_LE(QFontMetrics(font).height(), 12);
    // The text's bytes are read in the font's character set.
    preview.m_strText = "\xD3";
    EXPECT_EQ(preview.PreviewText(), QString::fromUtf8("\xCE\xA3"));
    preview.m_nFontSlot = 0;
    EXPECT_EQ(preview.PreviewFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(preview.PreviewText(), QString::fromUtf8("\xC3\x93"));
}

}  // namespace
