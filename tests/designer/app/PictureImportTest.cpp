/*
 * Checks the conversion of pictures to the project palette, together with the helpers for file
 * times, object pictures and display states. Most tests write a source into a temporary folder,
 * call ImportPicture with target, palette and options, and read the output back as palette
 * indexes. ImportPicture returns 1 for success and 0 for failure or a cancelled dialog, and
 * callers get the final file name without its folder. The model context is registered globally and
 * supplies the project folder and the default fonts, so it has to be set before the calls and
 * cleared afterwards. Error texts are collected in a message sink and checked there.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "designer/app/PictureImport.h"
#include "designer/base/Palette.h"
#include "designer/model/ModelContext.h"
#include "platform/BmpFile.h"
#include "platform/FileBytes.h"
#include "platform/PcxFile.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

using platform::IndexedPicture;
using platform::MakePictureColor;
using platform::PictureColors;

// Project palette of the tests: 0 black, 1 white, 2 red, 3 green, 4 blue, 5 grey, and
// yellow from 6 on, so a yellow pixel shows that the lowest index wins.
PictureColors ProjectColors()
{
    // Value initialisation sets the 256 entries to 0, which makes index 0 black without an
    // assignment. Entries hold red, green and blue as 0xRRGGBB.
    PictureColors colors{};
    colors[1] = 0xFFFFFF;
    colors[2] = 0xFF0000;
    colors[3] = 0x00FF00;
    colors[4] = 0x0000FF;
    colors[5] = 0x808080;
    for (int i = 6; i < 256; ++i)
        colors[i] = 0xFFFF00;
    return colors;
}

// Fixed answers in place of a real project: the font style 3 and size 17 are what the display mode
// test expects to find in a state after it is reset to text.
class PictureContext : public ModelContext {
public:
    int GetNearestPaletteColor(uint32_t rgb) const override { return rgb == 0 ? 0 : 1; }
    int GetDefaultFontStyle() const override { return 3; }
    int GetDefaultFontSize() const override { return 17; }
};

// Gives each test its own temporary project with an image folder. Members are destroyed in reverse
// order, so the temporary folder outlives the context and the message sink that are declared after
// it.
class PictureImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context.SetFolders("", m_dir.Path().string() + "/", "demo.prj");
        std::filesystem::create_directories(m_dir.Path() / "image");
        // Stores the address of a fixture member in global state; TearDown has to clear it, or the
        // pointer would outlive the fixture.
        SetModelContext(&m_context);
    }
    void TearDown() override { SetModelContext(nullptr); }

    std::string PathOf(const std::string& name) const { return (m_dir.Path() / name).string(); }

    std::string SaveImage(const QImage& image, const std::string& name, const char* format) const
    {
        const std::string path = PathOf(name);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a string.
        EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << name;
        return path;
    }

    std::string SaveBytes(const std::vector<uint8_t>& bytes, const std::string& name) const
    {
        const std::string path = PathOf(name);
        EXPECT_TRUE(platform::WriteFileBytes(path, bytes).ok) << name;
        return path;
    }

    // Picks the decoder by the content of the file and not by its extension, so a PCX written
    // under the wrong name would still be read as PCX. Both ways end in an IndexedPicture, which
    // lets tests compare indexes and palette whatever the format.
    IndexedPicture ReadOutput(const std::string& name) const
    {
        const auto file = platform::ReadFileBytes(PathOf(name));
        EXPECT_TRUE(file.ok) << name;
        if (platform::LooksLikePcx(file.bytes)) {
            const auto pcx = platform::DecodePcx(file.bytes);
            EXPECT_TRUE(pcx.ok) << pcx.error;
            IndexedPicture picture;
            picture.width = pcx.image.width();
            picture.height = pcx.image.height();
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    picture.pixels.push_back(static_cast<uint8_t>(pcx.image.pixelIndex(x, y)));
            // The mask drops the alpha byte that QRgb carries, as palette entries hold just the
            // three colour bytes and would otherwise differ from ProjectColors.
            for (int i = 0; i < pcx.image.colorCount() && i < 256; ++i)
                picture.palette[i] = pcx.image.color(i) & 0xFFFFFF;
            return picture;
        }
        const auto bmp = platform::DecodeBmp8(file.bytes);
        EXPECT_EQ(bmp.status, platform::BmpReadResult::Status::Ok) << bmp.error;
        return bmp.picture;
    }

    test::TempDir m_dir;
    PictureContext m_context;
    test::ScriptedMessageSink m_messages;
};

// Builds a picture one pixel high, so the expected output is simply one index per colour from left
// to right.
QImage TrueColorRow(const std::vector<QRgb>& colors)
{
    QImage image(static_cast<int>(colors.size()), 1, QImage::Format_RGB32);
    for (size_t x = 0; x < colors.size(); ++x)
        image.setPixel(static_cast<int>(x), 0, colors[x]);
    return image;
}

TEST_F(PictureImportTest, ConvertsEveryKindOfPictureToTheProjectPalette)
{
    // A foreign palette: 0 white, 1 nearly blue, 2 dark green, 3 nearly grey.
    IndexedPicture foreign;
    foreign.width = 4;
    foreign.height = 1;
    // Each pixel uses its own index. Copying the indexes would give 0, 1, 2, 3, while matching by
    // colour gives 1, 4, 3, 5.
    foreign.pixels = {0, 1, 2, 3};
    foreign.palette[0] = 0xFFFFFF;
    foreign.palette[1] = 0x0000FA;
    foreign.palette[2] = 0x00C800;
    foreign.palette[3] = 0x7A8A80;

    QImage sixteen(3, 1, QImage::Format_Indexed8);
    // The pixels run through this table backwards, as indexes 2, 1, 0: reddish, black, nearly
    // white. In the project palette that becomes 2, 0, 1.
    sixteen.setColorTable({qRgb(250, 250, 250), qRgb(0, 0, 0), qRgb(200, 10, 10)});
    for (int x = 0; x < 3; ++x)
        sixteen.setPixel(x, 0, static_cast<uint>(2 - x));

    struct Case {
        const char* what;
        std::string source;
        std::string target;
        std::string extension;
        std::vector<uint8_t> pixels;
        int width;
    };
    // The order of the entries matters: the first one saves true.png as it is initialised, and the
    // two that name PathOf("true.png") read that file later. In its row (250, 5, 5) becomes red 2,
    // (120, 130, 125) grey 5 and (255, 250, 0) yellow 6, the lowest of the equal yellow entries.
    const Case cases[] = {
        {"true-colour PNG to BMP",
         SaveImage(TrueColorRow({qRgb(250, 5, 5), qRgb(0, 0, 0), qRgb(120, 130, 125), qRgb(255, 250, 0)}), "true.png",
                   "PNG"),
         "true.bmp", "bmp", {2, 0, 5, 6}, 4},
        {"8-bit BMP with a foreign palette", SaveBytes(platform::EncodeBmp8(foreign), "foreign.bmp"), "foreign-out.bmp",
         "bmp", {1, 4, 3, 5}, 4},
        {"16-colour BMP raised to 8 bits", SaveImage(sixteen, "sixteen.bmp", "BMP"), "sixteen-out.bmp", "bmp",
         {2, 0, 1}, 3},
        {"PCX in", std::string(VANTREL_TEST_DATA_DIR) + "/pictures/hand-4x2.pcx", "hand.bmp", "bmp",
         {2, 2, 2, 3, 4, 0, 0, 0}, 4},
        {"PCX out", PathOf("true.png"), "true-out.pcx", "pcx", {2, 0, 5, 6}, 4},
        {"target extension replaced", PathOf("true.png"), "named.png", "bmp", {2, 0, 5, 6}, 4},
    };
    // The writer keeps a picture of few colours at 4 bits, so the import has to raise it.
    ASSERT_EQ(test::ReadFile(PathOf("sixteen.bmp")).at(28), 4);
    const PictureColors project = ProjectColors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureImportOptions options;
        options.extension = c.extension;
        std::string outName;
        ASSERT_EQ(ImportPicture(c.source, PathOf(c.target), project, options, &outName), 1);
        // The part after the last dot is replaced by the requested extension, so named.png with
        // bmp is expected as named.bmp.
        const std::string expectedName = c.target.substr(0, c.target.rfind('.')) + "." + c.extension;
        EXPECT_EQ(outName, expectedName);
        const IndexedPicture output = ReadOutput(expectedName);
        EXPECT_EQ(output.width, c.width);
        EXPECT_EQ(output.pixels, c.pixels);
        // Compares the whole palette, so the output has to carry the project's 256 colours and not
        // just those its pixels use.
        EXPECT_EQ(output.palette, project);
    }
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(PictureImportTest, AProjectPicturePassesUnchanged)
{
    IndexedPicture picture;
    picture.width = 256;
    picture.height = 1;
    // Indexes above 6 are yellow too and would be mapped down to 6, as the lowest index wins.
    // Storing 6 from the start, for example at pixel 200, keeps the expected pixels equal to the
    // source.
    for (int i = 0; i < 256; ++i)
        picture.pixels.push_back(static_cast<uint8_t>(i < 6 ? i : 6));
    picture.palette = ProjectColors();
    const std::string source = SaveBytes(platform::EncodeBmp8(picture), "image/same.bmp");
    PictureImportOptions options;
    // The bare target name is placed in the project's image folder, which makes source and target
    // the same file here. The source therefore has to be read completely before the output is
    // written.
    options.intoImageFolder = true;
    ASSERT_EQ(ImportPicture(source, "same.bmp", ProjectColors(), options), 1);
    EXPECT_EQ(ReadOutput("image/same.bmp").pixels, picture.pixels);
}

TEST_F(PictureImportTest, ResizesOnRequest)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    // A single red pixel in the lower right corner. Even averaged over its 2 x 2 block it gives
    // about (64, 0, 191), still nearest to blue, so the result of 4, 4 does not depend on how the
    // picture is scaled.
    image.setPixel(3, 1, qRgb(255, 0, 0));
    const std::string source = SaveImage(image, "wide.png", "PNG");
    PictureImportOptions options;
    options.resize = true;
    options.width = 2;
    options.height = 1;
    ASSERT_EQ(ImportPicture(source, PathOf("small.bmp"), ProjectColors(), options), 1);
    const IndexedPicture output = ReadOutput("small.bmp");
    EXPECT_EQ(output.width, 2);
    EXPECT_EQ(output.height, 1);
    EXPECT_EQ(output.pixels, (std::vector<uint8_t>{4, 4}));
}

TEST_F(PictureImportTest, UnreadableOrMissingPicturesFailWithTheirMessageAndLeaveTheOutput)
{
    const std::string broken = SaveBytes({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, "broken.png");
    // Begins like a Paintbrush file but stops after four bytes, far short of the 128 bytes of a
    // PCX header.
    const std::string damagedPcx = SaveBytes(std::vector<uint8_t>(std::vector<uint8_t>{0x0A, 5, 1, 8}), "cut.pcx");
    // Stands in for an earlier output; its three bytes must survive each failed import.
    const std::string existing = SaveBytes({1, 2, 3}, "keep.bmp");

    struct Case {
        const char* what;
        std::string source;
        bool showErrors;
        const char* shownPart;
    };
    const Case cases[] = {
        {"unreadable picture", broken, true, "broken.png"},
        {"damaged Paintbrush file", damagedPcx, true, "cut.pcx"},
        {"missing file", PathOf("absent.png"), true, "absent.png"},
        {"unreadable, errors not shown", broken, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink keeps collecting across the loop, so the count of one message per case needs a
        // fresh start.
        m_messages.Clear();
        PictureImportOptions options;
        options.showErrors = c.showErrors;
        // A value left from before shows that a failure empties the name and does not just leave
        // it alone.
        std::string outName = "stale";
        EXPECT_EQ(ImportPicture(c.source, existing, ProjectColors(), options, &outName), 0);
        EXPECT_TRUE(outName.empty());
        EXPECT_EQ(test::ReadFile(existing), std::string("\x01\x02\x03"));
        if (c.shownPart) {
            ASSERT_EQ(m_messages.Messages().size(), 1u);
            EXPECT_NE(m_messages.Messages()[0].text.find(c.shownPart), std::string::npos)
                << m_messages.Messages()[0].text;
        } else {
            EXPECT_TRUE(m_messages.Messages().empty());
        }
    }
    // Nothing may appear beside the source under its own name with the new extension either.
    EXPECT_FALSE(std::filesystem::exists(PathOf("broken.bmp")));
}

TEST_F(PictureImportTest, TheSaveDialogDecidesWhenTheRenamedOutputExists)
{
    const std::string source = SaveImage(TrueColorRow({qRgb(0, 255, 0)}), "pic.png", "PNG");
    // The source is also given as target below. Replacing png by bmp leads to this existing file,
    // and that is what brings up the dialog.
    const std::string existing = SaveBytes({9, 9}, "pic.bmp");
    PictureImportOptions options;
    options.askWhenExists = true;
    std::vector<PictureSaveRequest> asked;
    std::optional<std::string> answer;
    // Captures by reference: the request is recorded for the checks, and the answer set later in
    // the test is used by the next call. While the answer is empty the dialog counts as cancelled.
    options.askFileName = [&](const PictureSaveRequest& request) {
        asked.push_back(request);
        return answer;
    };

    std::string outName = "stale";
    EXPECT_EQ(ImportPicture(source, source, ProjectColors(), options, &outName), 0) << "cancelled";
    ASSERT_EQ(asked.size(), 1u);
    // The dialog starts from the renamed path pic.bmp, not from the pic.png that was passed in.
    EXPECT_EQ(asked[0].initialPath, existing);
    EXPECT_EQ(asked[0].extension, "bmp");
    EXPECT_FALSE(asked[0].shortNames);
    EXPECT_TRUE(outName.empty());
    EXPECT_EQ(test::ReadFile(existing), std::string("\x09\x09"));

    answer = PathOf("chosen.bmp");
    EXPECT_EQ(ImportPicture(source, source, ProjectColors(), options, &outName), 1);
    // The name reported is the one chosen in the dialog, without its folder.
    EXPECT_EQ(outName, "chosen.bmp");
    EXPECT_EQ(ReadOutput("chosen.bmp").pixels, (std::vector<uint8_t>{3}));

    // Without a differing extension the existing output is simply replaced.
    asked.clear();
    EXPECT_EQ(ImportPicture(source, existing, ProjectColors(), options, &outName), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ReadOutput("pic.bmp").pixels, (std::vector<uint8_t>{3}));
}

TEST_F(PictureImportTest, OnlyWhenChangedConvertsOnce)
{
    const std::string source = SaveImage(TrueColorRow({qRgb(255, 255, 255)}), "once.png", "PNG");
    PictureImportOptions options;
    options.onlyWhenChanged = true;
    const std::string output = PathOf("once.bmp");
    ASSERT_EQ(ImportPicture(source, output, ProjectColors(), options), 1);
    // The import gives the output the time of its source. The next run depends on this, as equal
    // times are how it recognises an output that is up to date.
    EXPECT_EQ(CompareFileTimes(source, output), 0);

    // Changed bytes with the source's time: the second run must not touch them.
    ASSERT_TRUE(platform::WriteFileBytes(output, std::vector<uint8_t>{7}).ok);
    // Writing the byte gave the output a new time, so the source's time has to be put back before
    // the second run.
    ASSERT_TRUE(CopyFileTime(source, output));
    // A skipped conversion still counts as success and returns 1.
    EXPECT_EQ(ImportPicture(source, output, ProjectColors(), options), 1);
    EXPECT_EQ(test::ReadFile(output), std::string("\x07"));
}

TEST_F(PictureImportTest, FileTimesCompareToTheSecond)
{
    const std::string a = SaveBytes({1}, "a.bin");
    const std::string b = SaveBytes({2}, "b.bin");
    // Qt changes a file time just on an open file, hence the open call before it. The milliseconds
    // are passed separately so that two times can fall into the same second.
    auto setTime = [](const std::string& path, qint64 seconds, int millis) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(seconds * 1000 + millis),
                                     QFileDevice::FileModificationTime));
    };
    // 100 and 900 milliseconds are 800 apart but within one second, and so compare as equal.
    setTime(a, 1700000000, 100);
    setTime(b, 1700000000, 900);
    EXPECT_EQ(CompareFileTimes(a, b), 0);
    setTime(b, 1700000005, 0);
    // 2 means the second file is newer, 1 the first. A missing file on either side gives -1, so a
    // caller testing for 0 does not take it for equal.
    EXPECT_EQ(CompareFileTimes(a, b), 2);
    EXPECT_EQ(CompareFileTimes(b, a), 1);
    EXPECT_EQ(CompareFileTimes(a, PathOf("missing")), -1);
    EXPECT_EQ(CompareFileTimes(PathOf("missing"), a), -1);
    // The first path gives the time and the second receives it; a missing receiver makes the call
    // fail.
    EXPECT_FALSE(CopyFileTime(a, PathOf("missing")));
    EXPECT_TRUE(CopyFileTime(a, b));
    EXPECT_EQ(CompareFileTimes(a, b), 0);
}

TEST_F(PictureImportTest, ObjectPicturesAreMeasuredAgainstTheMask)
{
    // Too wide for a mask of 640 although far below its height, so one side over the limit is
    // enough.
    QImage large(700, 10, QImage::Format_RGB32);
    large.fill(Qt::white);
    SaveImage(large, "image/large.png", "PNG");
    QImage fits(640, 480, QImage::Format_RGB32);
    fits.fill(Qt::white);
    SaveImage(fits, "image/fits.png", "PNG");
    SaveBytes({'x'}, "image/broken.bmp");
    std::filesystem::copy_file(std::string(VANTREL_TEST_DATA_DIR) + "/pictures/hand-4x2.pcx", PathOf("image/hand.pcx"));
    const std::string folder = m_dir.Path().string() + "/image/";

    struct Case {
        const char* what;
        std::string name;
        bool checkMask;
        int result;
        std::string nameAfter;
        int width;
        int height;
    };
    // Without a current panel the mask is 640 x 480.
    const Case cases[] = {
        {"too large for the mask", "large.png", true, ObjectPicture::LargerThanMask, "", 0, 0},
        {"too large, not checked", "large.png", false, ObjectPicture::Measured, "large.png", 700, 10},
        {"exactly the mask", "FITS.PNG", true, ObjectPicture::Measured, "FITS.PNG", 640, 480},
        {"Paintbrush picture", "hand.pcx", true, ObjectPicture::Measured, "hand.pcx", 4, 2},
        {"unreadable", "broken.bmp", true, ObjectPicture::Unreadable, "broken.bmp", 5, 6},
        {"missing", "gone.bmp", true, ObjectPicture::FileMissing, "gone.bmp", 5, 6},
        {"no name", "", true, ObjectPicture::NoName, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        CStateVfObject state;
        state.m_name = c.name;
        // A state that shows a picture keeps the width in m_fontSize and the height in m_align.
        // Both start with odd values so that an untouched state can be told from a measured or
        // cleared one.
        state.m_fontSize = 5;
        state.m_align = 6;
        EXPECT_EQ(LoadObjectPicture(state, folder, c.checkMask, false), c.result);
        EXPECT_EQ(state.m_name, c.nameAfter);
        EXPECT_EQ(state.m_fontSize, c.width);
        EXPECT_EQ(state.m_align, c.height);
        // A picture over the mask is the one case that brings up a message; an unreadable or
        // missing file is told to the caller through the result alone.
        const bool reported = c.result == ObjectPicture::LargerThanMask;
        ASSERT_EQ(m_messages.Messages().size(), reported ? 1u : 0u);
        if (reported) {
            EXPECT_NE(m_messages.Messages()[0].text.find("700"), std::string::npos);
            EXPECT_NE(m_messages.Messages()[0].text.find("large.png"), std::string::npos);
        }
    }
}

TEST_F(PictureImportTest, StatesArePreparedForTheDisplayMode)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    SaveImage(image, "image/lamp.png", "PNG");
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>());
    states[0]->m_name = "lamp.png";
    states[0]->m_foreColor = 1234;
    states[0]->m_transparent = 1;

    // The three calls work on the same state, and their order matters: modes 1 and 2 keep the
    // name, which mode 2 needs to find the picture, while mode 0 clears it and so comes last.
    SetBitmapListPaths(1, states);
    EXPECT_EQ(states[0]->m_name, "lamp.png");

    SetBitmapListPaths(2, states);
    // Mode 2 marks the state with m_font 1 and stores the measured 30 x 20 in the two fields
    // below.
    EXPECT_EQ(states[0]->m_font, 1);
    EXPECT_EQ(states[0]->m_fontSize, 30);
    EXPECT_EQ(states[0]->m_align, 20);

    SetBitmapListPaths(0, states);
    EXPECT_EQ(states[0]->m_name, "");
    // Mode 0 goes back to text: style 3 and size 17 come from PictureContext, and the colour and
    // transparency set above are reset to 0.
    EXPECT_EQ(states[0]->m_font, 3);
    EXPECT_EQ(states[0]->m_fontSize, 17);
    EXPECT_EQ(states[0]->m_align, 1);
    EXPECT_EQ(states[0]->m_foreColor, 0);
    EXPECT_EQ(states[0]->m_transparent, 0);
}

TEST_F(PictureImportTest, ProjectPicturesAreRewrittenInTheNewPalette)
{
    IndexedPicture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {2, 4};
    picture.palette = ProjectColors();
    SaveBytes(platform::EncodeBmp8(picture), "image/a.bmp");
    SaveBytes(platform::EncodeBmp8(picture), "image/b.bmp");

    // The new palette swaps red and blue.
    PictureColors swapped = ProjectColors();
    std::swap(swapped[2], swapped[4]);
    ConvertProjectPictures({"a.bmp", "b.bmp"}, swapped, nullptr);
    for (const char* name : {"image/a.bmp", "image/b.bmp"}) {
        const IndexedPicture output = ReadOutput(name);
        // Red has moved from index 2 to 4 and blue from 4 to 2. The pixels 2, 4 become 4, 2, so
        // the picture looks as before while its file carries the new palette.
        EXPECT_EQ(output.pixels, (std::vector<uint8_t>{4, 2})) << name;
        EXPECT_EQ(output.palette, swapped) << name;
    }
}

// A picture name climbing out of the image folder is refused like a missing file: the
// picture it points at is neither read nor rewritten.
TEST_F(PictureImportTest, PicturesNamedOutsideTheImageFolderAreRefusedLikeMissingFiles)
{
    IndexedPicture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {2, 4};
    picture.palette = ProjectColors();
    const std::vector<uint8_t> original = platform::EncodeBmp8(picture);
    SaveBytes(original, "x.bmp");
    // The project lies one level deeper than in the other tests. From proj/image two steps up lead
    // to the temporary folder, where x.bmp really exists, so a refusal cannot come from a file
    // that is not there.
    std::filesystem::create_directories(m_dir.Path() / "proj/image");
    m_context.SetFolders("", PathOf("proj") + "/", "demo.prj");
    PictureColors swapped = ProjectColors();
    std::swap(swapped[2], swapped[4]);

    // Both kinds of separator are tried, since a name with backslashes must not pass as a plain
    // file name where only the slash separates folders. Each refused name gives one message.
    ConvertProjectPictures({"..\\..\\x.bmp", "../../x.bmp"}, swapped, nullptr);
    EXPECT_EQ(platform::ReadFileBytes(PathOf("x.bmp")).bytes, original);
    ASSERT_EQ(m_messages.Messages().size(), 2u);
    EXPECT_NE(m_messages.Messages()[0].text.find("../../x.bmp"), std::string::npos) << m_messages.Messages()[0].text;

    m_messages.Clear();
    PictureImportOptions options;
    options.intoImageFolder = true;
    options.showErrors = true;
    options.extension = "bmp";
    // The source is a good picture inside the image folder, so the failure below can only come
    // from the target name.
    SaveBytes(original, "proj/image/in.bmp");
    EXPECT_EQ(ImportPicture(PathOf("proj/image/in.bmp"), "..\\..\\x.bmp", swapped, options), 0);
    EXPECT_EQ(platform::ReadFileBytes(PathOf("x.bmp")).bytes, original);
    EXPECT_EQ(m_messages.Messages().size(), 1u);

    CStateVfObject state;
    state.m_name = "..\\..\\x.bmp";
    EXPECT_EQ(LoadObjectPicture(state, PathOf("proj/image") + "/", false, false), ObjectPicture::FileMissing);
}

TEST_F(PictureImportTest, ThePaletteClassGivesTheColoursWithBlackBeyondItsEntries)
{
    CPalette palette;
    // The fourth number of an entry holds its flags and takes no part in the colour.
    palette.CreatePalette({{10, 20, 30, 0}, {40, 50, 60, 0}});
    const PictureColors colors = PictureColorsFromPalette(palette);
    EXPECT_EQ(colors[0], MakePictureColor(10, 20, 30));
    EXPECT_EQ(colors[1], MakePictureColor(40, 50, 60));
    EXPECT_EQ(colors[2], 0u);
    EXPECT_EQ(colors[255], 0u);
}

TEST_F(PictureImportTest, WithoutAPanelPicturesAreBitmaps)
{
    // -1 stands for no panel format. The extension still has a usable value then, so imports work
    // without a panel selected.
    EXPECT_EQ(GetPanelPictureFormat(), -1);
    EXPECT_EQ(GetPictureExtension(), "bmp");
    EXPECT_TRUE(GetObjectTypeText(-1).empty());
    EXPECT_TRUE(GetObjectTypeText(24).empty());
}

}  // namespace

namespace {

TEST_F(PictureImportTest, ANameTooLongForTheFolderAsksForAShortOne)
{
    const std::string source = SaveImage(TrueColorRow({qRgb(0, 0, 0)}), "dark.png", "PNG");
    // 252 letters and .bmp make 256 characters, one more than the 255 that common file systems
    // allow for a name.
    const std::string longName = std::string(252, 'n') + ".bmp";
    PictureImportOptions options;
    std::vector<PictureSaveRequest> asked;
    options.askFileName = [&](const PictureSaveRequest& request) -> std::optional<std::string> {
        asked.push_back(request);
        return PathOf("short.bmp");
    };
    std::string outName;
    // askWhenExists is left at its default and the target does not exist; the length of the name
    // alone brings up the dialog. The import then goes on with the name it returns.
    EXPECT_EQ(ImportPicture(source, PathOf(longName), ProjectColors(), options, &outName), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].shortNames);
    EXPECT_EQ(outName, "short.bmp");

    // A name of twelve characters needs no dialog on this system.
    asked.clear();
    EXPECT_EQ(ImportPicture(source, PathOf("twelve_chars.bmp"), ProjectColors(), options, &outName), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(outName, "twelve_chars.bmp");
}

TEST_F(PictureImportTest, GifPicturesAreConvertedToo)
{
    // One pixel of index 0 in a two-entry colour table (red, black): the LZW codes clear,
    // 0 and end at 3 bits.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
    const std::string source = SaveBytes(gif, "red.gif");
    PictureImportOptions options;
    ASSERT_EQ(ImportPicture(source, PathOf("red.bmp"), ProjectColors(), options), 1);
    // Index 0 of the GIF is red, and red is 2 in the project palette, so an index copied without
    // matching would fail here.
    EXPECT_EQ(ReadOutput("red.bmp").pixels, std::vector<uint8_t>{2});
}

TEST_F(PictureImportTest, JpegPicturesAreConvertedToo)
{
    // Qt reads and writes JPEG through an optional plugin, so the test is skipped where that is
    // absent.
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support in this Qt";
    QImage image(8, 8, QImage::Format_RGB32);
    // One even colour keeps the lossy compression from mattering: small deviations from white
    // still map to index 1 in the 64 pixels.
    image.fill(qRgb(255, 255, 255));
    const std::string source = SaveImage(image, "white.jpg", "JPEG");
    PictureImportOptions options;
    ASSERT_EQ(ImportPicture(source, PathOf("white.bmp"), ProjectColors(), options), 1);
    EXPECT_EQ(ReadOutput("white.bmp").pixels, std::vector<uint8_t>(64, 1));
}

}  // namespace

namespace {

TEST_F(PictureImportTest, AFailedSaveIsReportedAndNoSuccess)
{
    const std::string source = SaveImage(TrueColorRow({qRgb(0, 0, 0)}), "ok.png", "PNG");
    PictureImportOptions options;
    std::string outName = "stale";
    // The source is readable and the target folder is missing, so the import fails at the save.
    // The folder must not be created on the way, and the message has to name the path.
    EXPECT_EQ(ImportPicture(source, PathOf("no-such-folder/ok.bmp"), ProjectColors(), options, &outName), 0);
    EXPECT_TRUE(outName.empty());
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_NE(m_messages.Messages()[0].text.find("no-such-folder"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PathOf("no-such-folder")));
}

}  // namespace
