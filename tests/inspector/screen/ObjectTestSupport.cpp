/*
 * Sets up a panel, a tag image and a mask manager for the object tests and gives them helpers to
 * show a mask, touch it and read its pixels. SetUp writes the tag tables to a file and loads them,
 * then connects the manager to the frame colours and the texts map. Show puts records on page 0,
 * and the pixel helpers read that page.
 */
#include "ObjectTestSupport.h"

#include <algorithm>

#include "inspector/core/GoldenBytes.h"
#include "inspector/core/RuntimeFile.h"

namespace screentest {

namespace {

test::GoldenBytes TagTables()
{
    test::GoldenBytes file(528);
    // Each tag type has a 6-byte entry from 320 on, a count and a file offset, with type 1 first;
    // type 6 is therefore at 320 + 6 * 5 = 350. The three bit records of 8 bytes start at 528, so
    // the words start at 552.
    file.U16(320, 3).U32(322, 528);
    const size_t words = 528 + 3 * 8;
    file.U16(320 + 6 * 5, 2).U32(322 + 6 * 5, static_cast<uint32_t>(words));
    file.U8(words + 6, 1).U16(words + 42, 1000).U16(words + 44, 800).U16(words + 46, 0).U16(words + 48, 200);
    file.U16(words + 50, 0);
    // Word records are 52 bytes long, so word 1 starts at 552 + 52 = 604. Its upper limit is BCD,
    // one decimal digit in each four bits.
    file.U8(words + 52 + 6, 5).U16(words + 52 + 42, 0x9999).U16(words + 52 + 50, 0);
    file.Resize(words + 2 * 52);
    return file.Head("PRJVF1");
}

}  // namespace

void ObjectTest::SetUp()
{
    test::RuntimeTest::SetUp();
    ASSERT_TRUE(InitPanel(graphic, host));
    g_graphic = &graphic;
    const test::GoldenBytes tables = TagTables();
    tables.WriteTo(folder.Path() / "TAGS.VFX");
    CRuntimeFile file;
    ASSERT_TRUE(file.Open((folder.Path() / "TAGS.VFX").string(), CRuntimeFile::Mode::Read));
    ASSERT_TRUE(tagImage.LoadDefinitions(file, tables.Bytes().data()));
    tagImage.BuildStatusIndex();
    tagImage.InitValues();
    g_tagImage = &tagImage;
    ASSERT_TRUE(manager.AllocObjectState(20));
    manager.Painter().SetFrameColors({kOutline, kLight, kDark, kPressedOutline, 5, 6});
    // The map is searched at each call, so a test can fill texts after SetUp. An unknown number
    // gives false and leaves the string untouched.
    manager.Painter().SetTextSource([this](int number, std::string& text) {
        const auto found = texts.find(number);
        if (found == texts.end())
            return false;
        text = found->second;
        return true;
    });
}

void ObjectTest::TearDown()
{
    test::RuntimeTest::TearDown();
}

void ObjectTest::Show(const std::vector<RecordBytes>& statics, const std::vector<RecordBytes>& objects,
                      uint8_t backColor, uint8_t backFlags)
{
    const std::vector<uint8_t> bytes = MaskFileOfRecords(statics, objects, backColor, backFlags);
    Write("APPL/MVF/1.MVF", std::string(bytes.begin(), bytes.end()));
    manager.ChangeMask(1, false, 0, 0, 0, 0, 0, false);
    // A failure ends Show alone, not the calling test; the first recorded message is printed as a
    // hint to the cause.
    ASSERT_EQ(manager.CurrentMask().ObjectCount(), objects.size()) << (messages.empty() ? "" : messages.front());
    // The cycle after the first drawing draws contents alone.
    g_incrementalDraw = true;
}

int ObjectTest::Pixel(int x, int y)
{
    // Pixels are read from the active page, so page 0 is selected first and stays active
    // afterwards.
    graphic.SetActivePage(0);
    return graphic.GetPixel(x, y);
}

int ObjectTest::CountInside(int color, int x1, int y1, int x2, int y2)
{
    graphic.SetActivePage(0);
    const std::vector<QPoint> pixels = PixelsOfColor(graphic, color);
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](const QPoint& p) {
        return p.x() >= x1 && p.x() < x2 && p.y() >= y1 && p.y() < y2;
    }));
}

int ObjectTest::CountOutside(int color, int x1, int y1, int x2, int y2)
{
    graphic.SetActivePage(0);
    return static_cast<int>(PixelsOfColor(graphic, color).size()) - CountInside(color, x1, y1, x2, y2);
}

void ObjectTest::Tap(int x, int y)
{
    // Input is handled only when OnTouch asks for it, on the press and again on the release; a
    // pending redraw is done once, after both.
    if (manager.OnTouch(x, y))
        manager.HandleObjectInput(0, manager.CurrentObject());
    if (manager.OnTouch(-1, -1))
        manager.HandleObjectInput(0, manager.CurrentObject());
    if (manager.IsRedrawPending())
        manager.RedrawMask();
}

bool ObjectTest::Reported(const std::string& part) const
{
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace screentest
