#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include <gtest/gtest.h>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/Palette.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/VfTestSupport.h"
#include "designer/objects/ui/ConvertBmpPage.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

// Masks whose reference walk names the given pictures, and counts its runs.
class PictureMasks : public MaskDocuments {
public:
    // Replaces the list of the caller with the prepared names and leaves the other lists alone.
    // The caller may pass null for the pictures; the run is counted even then.
    int SearchTagUsage(platform::Progress*, std::vector<std::string>*, std::vector<std::string>* pictures,
                       std::vector<std::string>*) override
    {
        ++walks;
        if (pictures)
            *pictures = names;
        return 0;
    }

    std::vector<std::string> names;
    int walks = 0;
};

// A project folder with its image folder, and a palette of black, white and red.
class ConvertBmpPageTest : public testing::Test {
protected:
    // The image folder has to exist before a test writes a picture. The project folder is passed
    // with a slash at its end, while the file name is given separately.
    ConvertBmpPageTest()
    {
        std::filesystem::create_directories(projectFolder.Path() / "image");
        context.SetFolders(std::string(), projectFolder.Path().string() + "/", "test.prj");
        palette.CreatePalette({{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}});
    }

    std::filesystem::path ImagePath(const std::string& name) const { return projectFolder.Path() / "image" / name; }
    // Stores 24 bits per pixel, so a later depth of 8 can only come from a conversion. The colour
    // is close to the palette's red but not equal to it.
    void WriteTrueColourPicture(const std::string& name) const
    {
        QImage image(4, 3, QImage::Format_RGB888);
        image.fill(QColor(250, 10, 10));
        ASSERT_TRUE(image.save(QString::fromStdString(ImagePath(name).string()), "BMP"));
    }
    // Reads the depth from the header: a BMP file keeps it as two bytes at offset 28, low byte
    // first. The bytes 24 and 0 give 24 + (0 << 8) = 24. A file that cannot be opened or is
    // shorter than 30 bytes gives -1, which matches no expected depth.
    int BitsPerPixel(const std::string& name) const
    {
        QFile file(QString::fromStdString(ImagePath(name).string()));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray head = file.read(30);
        return head.size() < 30 ? -1 : static_cast<unsigned char>(head[28]) | (static_cast<unsigned char>(head[29]) << 8);
    }

    test::EnglishTexts texts;
    test::VfTestContext context;
    test::ScriptedMessageSink messages;
    test::TempDir projectFolder;
    PictureMasks masks;
    CPalette palette;
};

TEST_F(ConvertBmpPageTest, EachShowListsThePicturesTheMasksUseAgain)
{
    CConvertBmpPage page(masks, palette);
    page.OnSetActive();
    EXPECT_EQ(page.List()->count(), 0);
    masks.names = {"pump.bmp", "valve.bmp"};
    page.OnSetActive();
    EXPECT_EQ(page.ListedNames(), masks.names);
    // Two calls of OnSetActive, two walks: the list is not kept from the first one, so a mask
    // changed in between is noticed.
    EXPECT_EQ(masks.walks, 2);
}

TEST_F(ConvertBmpPageTest, ConvertStoresEveryListedPictureAsAnEightBitBitmap)
{
    WriteTrueColourPicture("pump.bmp");
    WriteTrueColourPicture("valve.bmp");
    ASSERT_EQ(BitsPerPixel("pump.bmp"), 24);
    masks.names = {"pump.bmp", "valve.bmp"};
    CConvertBmpPage page(masks, palette);
    page.OnSetActive();
    page.ConvertButton()->click();
    EXPECT_EQ(BitsPerPixel("pump.bmp"), 8);
    EXPECT_EQ(BitsPerPixel("valve.bmp"), 8);
    EXPECT_TRUE(page.ConvertButton()->isEnabled());
    // The selection follows the run and ends on the last of the two pictures, which is row 1.
    EXPECT_EQ(page.List()->currentRow(), 1);
}

TEST_F(ConvertBmpPageTest, ALowerCaseNameFindsThePictureWhateverItsCase)
{
    WriteTrueColourPicture("Pump.BMP");
    masks.names = {"pump.bmp"};
    CConvertBmpPage page(masks, palette);
    page.OnSetActive();
    page.OnConvert();
    EXPECT_TRUE(messages.Messages().empty());
    // Read under the original spelling, so the existing file was converted and not a second one
    // written in lower case.
    EXPECT_EQ(BitsPerPixel("Pump.BMP"), 8);
}

TEST_F(ConvertBmpPageTest, APictureThatIsGoneIsReportedAndTheRunGoesOn)
{
    WriteTrueColourPicture("valve.bmp");
    // The missing picture comes first, so the conversion of valve.bmp proves that the run
    // continued after the message.
    masks.names = {"gone.bmp", "valve.bmp"};
    CConvertBmpPage page(masks, palette);
    page.OnSetActive();
    page.OnConvert();
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(BitsPerPixel("valve.bmp"), 8);
}

TEST_F(ConvertBmpPageTest, TheWindowOfThePageStaysDisabledWhileTheRunLasts)
{
    WriteTrueColourPicture("pump.bmp");
    masks.names = {"pump.bmp"};
    QWidget sheet;
    auto* page = new CConvertBmpPage(masks, palette, &sheet);
    (new QVBoxLayout(&sheet))->addWidget(page);
    sheet.show();
    page->OnSetActive();
    // Starts as true so that the test also fails if the timer never fires during the run.
    bool enabledDuringRun = true;
    // The timer fires once events are handled, which first happens inside OnConvert. That is the
    // moment when a user could click into the window.
    QTimer::singleShot(0, [&] { enabledDuringRun = sheet.isEnabled(); });
    page->OnConvert();
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(sheet.isEnabled());
}

TEST_F(ConvertBmpPageTest, TheToolsSheetShowsThePageWithCloseInPlaceOfCancel)
{
    CVantrelApp app;
    // The registered pages are shared by the whole program. They are cleared before the test so
    // that the count of 1 holds, and again at the end for the tests that follow.
    CMdlessSheet::ClearRegisteredPages();
    RegisterBitmapConversionPage();
    {
        CMdlessSheet sheet(nullptr, [] {});
        sheet.OnInitDialog();
        ASSERT_EQ(sheet.GetPageCount(), 1);
        EXPECT_NE(dynamic_cast<CConvertBmpPage*>(sheet.GetPage(0)), nullptr);
        EXPECT_TRUE(sheet.GetButton(CMyPropSheet::Place::Ok)->isHidden());
        EXPECT_EQ(sheet.GetButton(CMyPropSheet::Place::Cancel)->text(), ResText(33045));
        EXPECT_EQ(sheet.GetAction(CMyPropSheet::Place::Cancel), CMyPropSheet::Action::Close);
        EXPECT_TRUE(sheet.HasHelp());
    }
    CMdlessSheet::ClearRegisteredPages();
}

}  // namespace

