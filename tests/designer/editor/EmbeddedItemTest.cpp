/*
 * Follows an embedded file through its life in a mask: inserting it, deriving its preview and
 * extent, opening a copy of it, taking the changed copy back, and storing it with the mask. A
 * CDrawOleObj owns the place on the mask and its CDrawItem the bytes, name and preview. The tests
 * mostly act through the view, whose fake host supplies the chosen file and records what went to
 * the desktop, and then look at the document. Taking a file back needs an earlier opening, because
 * that writes the copy and starts the watch on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QByteArray>
#include <QImage>

#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/EmbeddedItemWatch.h"
#include "designer/editor/ItemPreview.h"
#include "EnglishTexts.h"
#include "FakeMaskViewHost.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace test {
namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Encodes a plain red picture in memory. The tests depend on its width and height, not on what it
// shows.
std::vector<uint8_t> PngBytes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

// A file that can't be opened gives an empty vector, so a comparison with the expected bytes fails
// without an exception.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites the file in place. The stream is closed when the function returns, so a caller may
// announce the change right away and the full content is there.
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An embedded object outside any document whose item holds the bytes.
std::unique_ptr<CDrawOleObj> MakeEmbedded(const MaskRect& rect, const std::string& name,
                                          const std::vector<uint8_t>& bytes)
{
    auto item = std::make_unique<CDrawItem>();
    item->m_fileName = name;
    item->SetBytes(bytes);
    // The item moves into the object. The extent is not applied here, so a test can watch its own
    // first call of UpdateExtent.
    return std::make_unique<CDrawOleObj>(rect, 0, std::move(item));
}

class EmbedFixture : public ViewFixture {
protected:
    // The tool state is static and would otherwise pass from one test to the next, so it is reset
    // both before and after each test.
    EmbedFixture() { CDrawTool::ResetSharedState(); }
    ~EmbedFixture() override { CDrawTool::ResetSharedState(); }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = files.Path() / name;
        WriteBytes(path, bytes);
        return path.string();
    }

    // Gives the first embedded object in document order, so after a second insert it still returns
    // the earlier one.
    CDrawOleObj* Embedded() const
    {
        for (const auto& object : doc.Objects())
            if (auto* embedded = dynamic_cast<CDrawOleObj*>(object.get()))
                return embedded;
        return nullptr;
    }

    // Inserts the file and hands back its object; nullptr when none was added.
    CDrawOleObj* Insert(const std::string& path)
    {
        host.fileToEmbed = path;
        view.OnInsertObject();
        return Embedded();
    }

    // Tests that compare message wording assert that these texts are loaded before they go on.
    EnglishTexts english;
    TempDir files;
};

// ---- Inserting ----

struct InsertCase {
    const char* name;
    const char* fileName;
    // A function, so the picture is encoded when the test runs and not while the cases are being
    // registered.
    std::vector<uint8_t> (*bytes)();
    // The preview's size: the picture's scaled into 256 x 256, or the drawn card.
    int previewWidth;
    int previewHeight;
};

// Without this, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class InsertTest : public EmbedFixture, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, AddsTheFileAtTheInsertPlaceSelectedWithOneUndoEntry)
{
    const InsertCase& c = GetParam();
    const std::vector<uint8_t> bytes = c.bytes();
    const std::string path = WriteFile(c.fileName, bytes);
    doc.SetModified(false);
    // Counted before the insert, so the later check sees exactly the entries the insert added.
    const size_t undo = doc.UndoCount();
    CDrawOleObj* embedded = Insert(path);
    ASSERT_NE(embedded, nullptr);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_NE(embedded->Item(), nullptr);
    const CDrawItem& item = *embedded->Item();
    EXPECT_EQ(item.m_bytes, bytes);
    EXPECT_EQ(item.m_fileName, c.fileName);
    EXPECT_EQ(item.m_itemNumber, 1);
    ASSERT_FALSE(item.m_preview.empty());
    const QImage preview = ItemPreview::Decode(item.m_preview);
    EXPECT_EQ(preview.width(), c.previewWidth);
    EXPECT_EQ(preview.height(), c.previewHeight);
    // The upper left corner is that of the insert rectangle; the size is the extent's.
    const MaskRect place = view.GetInsertRect();
    EXPECT_EQ(embedded->m_rect.left, place.left);
    EXPECT_EQ(embedded->m_rect.top, place.top);
    const MaskPoint extent = item.GetExtent();
    // The object remembers the extent its rectangle was made for; a later change of extent is
    // scaled against this value.
    EXPECT_EQ(embedded->m_itemSize, extent);
    // Not every extent divides evenly into mask units, so half a unit of difference is allowed.
    EXPECT_NEAR(embedded->m_rect.right - embedded->m_rect.left, extent.x * 10.0 / 254, 0.5);
    // Heights in the mask grow upward, so the top is the larger number and the bottom is
    // subtracted from it.
    EXPECT_NEAR(embedded->m_rect.top - embedded->m_rect.bottom, extent.y * 10.0 / 254, 0.5);
    EXPECT_EQ(view.Selection(), std::vector<CDrawObj*>{embedded});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UndoCount(), undo + 1);

    // A single undo has to take away the whole insert, object and item together.
    view.OnEditUndo();
    EXPECT_EQ(Embedded(), nullptr);
    EXPECT_TRUE(doc.Objects().empty());
}

// 400 x 200 is too wide and shrinks by 0.64 to 256 x 128, while 40 x 30 fits and is not enlarged.
// Whatever is no picture gets the 96 x 96 card, and so does a file of no bytes, which is a valid
// insert and not a failure.
INSTANTIATE_TEST_SUITE_P(
    Files, InsertTest,
    ::testing::Values(InsertCase{"Picture", "photo.png", [] { return PngBytes(400, 200); }, 256, 128},
                      InsertCase{"SmallPicture", "icon.png", [] { return PngBytes(40, 30); }, 40, 30},
                      InsertCase{"Text", "notes.txt", [] { return Bytes("line one\nline two\n"); }, 96, 96},
                      InsertCase{"EmptyFile", "empty.dat", [] { return std::vector<uint8_t>(); }, 96, 96}),
    test::CaseName);

TEST_F(EmbedFixture, ATextFileGetsACardOfAnInchThatIs100By100MaskUnits)
{
    CDrawOleObj* embedded = Insert(WriteFile("notes.txt", Bytes("text")));
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->m_itemSize, (MaskPoint{2540, 2540}));
    // 2540 * 10 / 254 = 100 units on each side, laid rightward and downward from the insert place
    // (10, -10).
    EXPECT_EQ(embedded->m_rect, (MaskRect{10, -10, 110, -110}));
}

TEST_F(EmbedFixture, ACancelledChoiceChangesNothing)
{
    doc.SetModified(false);
    // An empty path is how the fake host says that the user chose nothing.
    host.fileToEmbed.clear();
    view.OnInsertObject();
    // Shows that the choice was really offered, so the untouched document is not the result of a
    // command that did nothing.
    EXPECT_EQ(host.embedChoices, 1);
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_EQ(doc.UndoCount(), 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.Messages().empty());
}

struct FailedInsertCase {
    const char* name;
    // Makes the file in the folder and gives its path.
    std::string (*make)(const std::filesystem::path& folder);
};

void PrintTo(const FailedInsertCase& c, std::ostream* out) { *out << c.name; }

class FailedInsertTest : public EmbedFixture, public ::testing::WithParamInterface<FailedInsertCase> {};

TEST_P(FailedInsertTest, ShowsMessage102AndLeavesTheMaskAsItWas)
{
    ASSERT_TRUE(english.Loaded());
    // Another object is there beforehand, so the test also shows that a failed insert leaves
    // existing content in place.
    std::unique_ptr<CDrawObj> other = std::make_unique<CDrawRect>(MaskRect{10, -10, 30, -30}, 4);
    ASSERT_TRUE(doc.AddObject(other));
    doc.SetModified(false);
    const size_t undo = doc.UndoCount();
    host.fileToEmbed = GetParam().make(files.Path());
    view.OnInsertObject();
    // Comparing the whole list also checks that the failure is reported once and not twice.
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The embedded object could not be inserted; the mask is unchanged."});
    EXPECT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(Embedded(), nullptr);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_FALSE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedInsertTest,
    ::testing::Values(
        FailedInsertCase{"Missing", [](const std::filesystem::path& folder) { return (folder / "gone.txt").string(); }},
        FailedInsertCase{"Folder",
                         [](const std::filesystem::path& folder) {
                             // The path exists but names a folder, so checking for existence alone
                             // would let it through.
                             std::filesystem::create_directory(folder / "sub");
                             return (folder / "sub").string();
                         }},
        FailedInsertCase{"OneByteOverTheBound",
                         [](const std::filesystem::path& folder) {
                             // A sparse file: the bound is checked before a byte is read.
                             const auto path = folder / "huge.bin";
                             // resize_file needs an existing file. The temporary stream creates it
                             // and closes it at the end of this statement.
                             std::ofstream(path, std::ios::binary).put('x');
                             // One byte above the bound is the smallest size that has to be
                             // refused.
                             std::filesystem::resize_file(path, CDrawItem::kMaxFileBytes + 1);
                             return path.string();
                         }}),
    test::CaseName);

TEST_F(EmbedFixture, AnInsertRefusedByTheObjectLimitLeavesNoItemBehind)
{
    ASSERT_TRUE(english.Loaded());
    for (size_t i = 0; i < CVantrelDoc::kMaxObjects; ++i) {
        std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(MaskRect{10, -10, 30, -30}, 4);
        ASSERT_TRUE(doc.AddObject(object, true));
    }
    // Taken after the document was filled, so it covers the refused insert alone.
    const size_t undo = doc.UndoCount();
    const std::string path = WriteFile("notes.txt", Bytes("text"));
    // The filling objects are all plain rectangles, so any embedded object found here would be the
    // refused one.
    EXPECT_EQ(Insert(path), nullptr);
    EXPECT_EQ(doc.Objects().size(), CVantrelDoc::kMaxObjects);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_TRUE(view.Selection().empty());
    // The document said why; the item went with the refused object.
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message has to name the limit the user ran into.
    EXPECT_NE(messages.Texts().front().find("4096"), std::string::npos);
    // The mask written now holds no embedded item.
    CVantrelDoc reloaded;
    ASSERT_EQ(reloaded.LoadArchiveBytes(doc.StoreArchiveBytes()), CVantrelDoc::LoadResult::Ok);
    for (const auto& object : reloaded.Objects())
        EXPECT_EQ(dynamic_cast<CDrawOleObj*>(object.get()), nullptr);
}

TEST_F(EmbedFixture, UndoingTheDeletionOfAnItemBringsTheItemBack)
{
    CDrawOleObj* embedded = Insert(WriteFile("notes.txt", Bytes("text")));
    ASSERT_NE(embedded, nullptr);
    // Copied now, because the pointer must not be used once the object has been deleted.
    const MaskRect rect = embedded->m_rect;
    // The insert left the new object selected, so it can be cleared without selecting it first.
    view.OnEditClear();
    ASSERT_EQ(Embedded(), nullptr);
    view.OnEditUndo();
    // Looked up afresh, since undo may bring back a different object than the one first inserted.
    CDrawOleObj* restored = Embedded();
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->Item(), nullptr);
    EXPECT_EQ(restored->Item()->m_bytes, Bytes("text"));
    // The item points back to its object. After the undo that must be the restored object, not the
    // deleted one.
    EXPECT_EQ(restored->Item()->m_pOwner, restored);
    // The preview has to be usable again as well, not just the stored bytes.
    EXPECT_FALSE(restored->Item()->PreviewImage().isNull());
    EXPECT_EQ(restored->m_rect, rect);
    EXPECT_EQ(restored->m_itemSize, (MaskPoint{2540, 2540}));
    // The mask stays readable.
    CVantrelDoc reloaded;
    EXPECT_EQ(reloaded.LoadArchiveBytes(doc.StoreArchiveBytes()), CVantrelDoc::LoadResult::Ok);
}

TEST_F(EmbedFixture, ACopyOfAnItemShowsItsPreview)
{
    CDrawOleObj* embedded = Insert(WriteFile("notes.txt", Bytes("text")));
    ASSERT_NE(embedded, nullptr);
    const std::unique_ptr<CDrawObj> copy = embedded->MakeCopy();
    const auto* copied = dynamic_cast<const CDrawOleObj*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Item()->m_bytes, Bytes("text"));
    // The copy was never added to a document, so its preview has to be ready without any help from
    // one.
    EXPECT_EQ(copied->Item()->PreviewImage().size(), QSize(96, 96));
    EXPECT_EQ(copied->Item()->GetExtent(), embedded->Item()->GetExtent());
}

TEST_F(EmbedFixture, ASecondItemGetsTheNextNumber)
{
    ASSERT_NE(Insert(WriteFile("a.txt", Bytes("a"))), nullptr);
    // Done by hand and not through Insert, which would hand back the first item's object again.
    host.fileToEmbed = WriteFile("b.txt", Bytes("b"));
    view.OnInsertObject();
    std::vector<int> numbers;
    for (const auto& object : doc.Objects())
        if (auto* embedded = dynamic_cast<CDrawOleObj*>(object.get()))
            numbers.push_back(embedded->Item()->m_itemNumber);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

// ---- The extent ----

class ItemExtentTest : public EditorFixture {};

TEST_F(ItemExtentTest, AFirstExtentOf2540GivesA100By100RectangleGrowingDownward)
{
    // The rectangle starts without width or height, so its whole size must come from the extent.
    auto embedded = MakeEmbedded(MaskRect{20, -30, 20, -30}, "card.txt", Bytes("x"));
    ASSERT_EQ(embedded->Item()->GetExtent(), (MaskPoint{2540, 2540}));
    EXPECT_TRUE(embedded->Item()->UpdateExtent());
    // The upper left corner (20, -30) stays fixed; the right edge moves to 20 + 100 and the bottom
    // to -30 - 100.
    EXPECT_EQ(embedded->m_rect, (MaskRect{20, -30, 120, -130}));
    EXPECT_EQ(embedded->m_itemSize, (MaskPoint{2540, 2540}));
    // The same extent again changes nothing.
    EXPECT_FALSE(embedded->Item()->UpdateExtent());
    EXPECT_EQ(embedded->m_rect, (MaskRect{20, -30, 120, -130}));
}

TEST_F(ItemExtentTest, ADoubledExtentDoublesTheRectangle)
{
    auto embedded = MakeEmbedded(MaskRect{20, -30, 20, -30}, "picture.png", PngBytes(96, 48));
    ASSERT_TRUE(embedded->Item()->UpdateExtent());
    // The picture of 96 x 48 has an extent of 2540 x 1270, which makes 100 x 50 units.
    EXPECT_EQ(embedded->m_rect, (MaskRect{20, -30, 120, -80}));
    // A resized object keeps its own size, scaled by the change.
    embedded->m_rect = MaskRect{20, -30, 70, -130};
    // The rectangle is now 50 x 100 by hand, while the remembered extent is still 2540 x 1270. The
    // new picture gives 5080 x 2540, a factor of 2 on both sides, so the result is 100 x 200 and
    // not the picture's natural 200 x 100.
    embedded->Item()->SetBytes(PngBytes(192, 96));
    EXPECT_TRUE(embedded->Item()->UpdateExtent());
    EXPECT_EQ(embedded->m_rect, (MaskRect{20, -30, 120, -230}));
    EXPECT_EQ(embedded->m_itemSize, (MaskPoint{5080, 2540}));
}

TEST_F(ItemExtentTest, AStoredExtentWithOneSide0CountsAsNone)
{
    auto embedded = MakeEmbedded(MaskRect{0, 0, 50, -50}, "card.txt", Bytes("x"));
    // No factor can be formed against a height of 0. The old size of 50 x 50 is therefore dropped
    // and the rectangle is made from the extent, as on a first call.
    embedded->m_itemSize = MaskPoint{2540, 0};
    EXPECT_TRUE(embedded->Item()->UpdateExtent());
    EXPECT_EQ(embedded->m_rect, (MaskRect{0, 0, 100, -100}));
}

TEST_F(ItemExtentTest, AnItemWithoutPreviewHasNoExtent)
{
    CDrawItem item;
    EXPECT_EQ(item.GetExtent(), (MaskPoint{0, 0}));
    auto embedded = std::make_unique<CDrawOleObj>(MaskRect{0, 0, 50, -50}, 0, std::make_unique<CDrawItem>());
    // An extent of 0 must not be applied, or the rectangle would collapse to a point.
    EXPECT_FALSE(embedded->Item()->UpdateExtent());
    EXPECT_EQ(embedded->m_rect, (MaskRect{0, 0, 50, -50}));
}

TEST_F(ItemExtentTest, DecodingRefusesWhatIsNoPreview)
{
    // Decode reports a refusal through a null image, so callers have to test for it before using
    // the result.
    EXPECT_TRUE(ItemPreview::Decode({}).isNull());
    // The text starts with the two letters that open a bitmap file, so looking at the signature
    // alone is not enough.
    EXPECT_TRUE(ItemPreview::Decode(Bytes("BM not a bitmap")).isNull());
    // A bitmap far larger than any preview is refused before its pixels are made.
    QImage big(2048, 8, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(big.save(&buffer, "BMP"));
    // One side is enough for the refusal: 2048 is far too wide although 8 is low.
    EXPECT_TRUE(ItemPreview::Decode(std::vector<uint8_t>(data.begin(), data.end())).isNull());
}

// ---- Opening ----

TEST_F(EmbedFixture, OpeningWritesACopyUnderItsNameAndHasTheDesktopOpenIt)
{
    const std::vector<uint8_t> bytes = Bytes("first version");
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", bytes));
    ASSERT_NE(embedded, nullptr);
    // Works on the selection, which is the object just inserted.
    view.OnEditProperties();
    ASSERT_EQ(host.desktopOpened.size(), 1u);
    // The host keeps two lists: this one for objects whose sheet was opened, the other for files
    // passed to the desktop. An embedded item belongs in the second.
    EXPECT_TRUE(host.opened.empty());
    const std::filesystem::path copy = host.desktopOpened.front();
    EXPECT_EQ(copy.filename(), "report.txt");
    EXPECT_EQ(ReadBytes(copy), bytes);
    const std::string folder = doc.EmbeddedItems().Folder();
    ASSERT_FALSE(folder.empty());
    // Searching backward from position 0 tests whether the path starts with the folder. The added
    // slash keeps a sibling folder whose name merely begins the same way from matching.
    EXPECT_EQ(copy.string().rfind(folder + "/", 0), 0u);
    EXPECT_TRUE(doc.EmbeddedItems().IsWatching(copy.string()));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EmbedFixture, ADoubleClickOpensTheItem)
{
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("x")));
    ASSERT_NE(embedded, nullptr);
    // The point lies inside the inserted rectangle from (10, -10) to (110, -110). The handler
    // expects client coordinates, hence the conversion.
    view.OnLButtonDblClk(Qt::NoModifier, view.DocToClient(MaskPoint{50, -50}));
    EXPECT_EQ(host.desktopOpened.size(), 1u);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(EmbedFixture, OtherObjectsStillOpenTheirSheet)
{
    std::unique_ptr<CDrawObj> rect = std::make_unique<CDrawRect>(MaskRect{10, -10, 30, -30}, 4);
    CDrawObj* added = rect.get();
    ASSERT_TRUE(doc.AddObject(rect));
    view.OpenObject(*added);
    EXPECT_EQ(host.opened, std::vector<CDrawObj*>{added});
    EXPECT_TRUE(host.desktopOpened.empty());
}

TEST_F(EmbedFixture, ANameWithFoldersNeverLeavesTheCopyFolder)
{
    // Covers both kinds of separator and two names, \"..\" and the empty one, that give no usable
    // file name by themselves.
    const std::vector<std::string> names = {"..\\..\\evil.txt", "../up.txt", "..", ""};
    for (const std::string& name : names) {
        std::unique_ptr<CDrawObj> object = MakeEmbedded(MaskRect{10, -10, 60, -60}, name, Bytes("x"));
        CDrawObj* added = object.get();
        ASSERT_TRUE(doc.AddObject(object));
        view.OpenObject(*added);
    }
    // Odd names are not refused; each of the four still has to reach the desktop.
    ASSERT_EQ(host.desktopOpened.size(), names.size());
    const std::filesystem::path folder = doc.EmbeddedItems().Folder();
    for (const std::string& path : host.desktopOpened) {
        const std::filesystem::path copy = std::filesystem::weakly_canonical(path);
        // A copy lies exactly two levels down, in a subfolder of the document's folder. Both paths
        // are resolved first, so a remaining \"..\" could not hide that a copy ended up elsewhere.
        EXPECT_EQ(copy.parent_path().parent_path(), std::filesystem::weakly_canonical(folder)) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << path;
    }
}

TEST_F(EmbedFixture, FailuresToOpenAreReported)
{
    ASSERT_TRUE(english.Loaded());
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("x")));
    ASSERT_NE(embedded, nullptr);
    // The fake desktop now reports failure but still records the path, which the expected message
    // quotes.
    host.desktopOpens = false;
    view.OpenObject(*embedded);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), "No application of the desktop could open " + host.desktopOpened.front() + ".");

    messages.Clear();
    // An object may exist without an item, so opening has to cope with a null one.
    std::unique_ptr<CDrawObj> empty = std::make_unique<CDrawOleObj>(MaskRect{0, 0, 50, -50}, 0, nullptr);
    CDrawObj* added = empty.get();
    ASSERT_TRUE(doc.AddObject(empty));
    view.OpenObject(*added);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"This embedded object holds no file that could be opened."});
    // The one entry comes from the first attempt; for the object without an item the desktop was
    // not asked.
    EXPECT_EQ(host.desktopOpened.size(), 1u);
}

// ---- Taking the file back ----

TEST_F(EmbedFixture, AChangedCopyIsTakenBackWithItsPreviewAndExtent)
{
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("first")));
    ASSERT_NE(embedded, nullptr);
    view.OpenObject(*embedded);
    ASSERT_EQ(host.desktopOpened.size(), 1u);
    const std::string copy = host.desktopOpened.front();
    doc.SetModified(false);
    // Emptied after the opening, so a repaint found later belongs to taking the file back.
    host.invalidated.clear();

    // The application saved a picture of 192 x 96 under the same name.
    const std::vector<uint8_t> changed = PngBytes(192, 96);
    WriteBytes(copy, changed);
    // The notice is given directly, so this test depends neither on the file system's timing nor
    // on an event loop.
    doc.EmbeddedItems().OnFileChanged(copy);

    EXPECT_EQ(embedded->Item()->m_bytes, changed);
    // The name stays the same although the content turned from text into a picture.
    EXPECT_EQ(embedded->Item()->m_fileName, "report.txt");
    EXPECT_EQ(embedded->Item()->PreviewImage().size(), QSize(192, 96));
    EXPECT_EQ(embedded->m_itemSize, (MaskPoint{5080, 2540}));
    // From 100 x 100 at a card's extent to twice the width and the same height.
    EXPECT_EQ(embedded->m_rect, (MaskRect{10, -10, 210, -110}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(host.invalidated.empty());
    EXPECT_TRUE(messages.Messages().empty());
}

// The watch itself: the change reaches the item through the file system's notice; the wait
// is bounded and only the outcome is checked.
class WatchTest : public EmbedFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool WaitUntilTakenBack(const CDrawOleObj& embedded, const std::vector<uint8_t>& bytes)
    {
        QElapsedTimer timer;
        timer.start();
        // Notices arrive through the event loop, which no one else runs here. The loop waits for
        // the full content and not for the first change, because a file written in place can be
        // seen empty or half written. It gives up after 10 seconds.
        while (embedded.Item()->m_bytes != bytes && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Compared once more, so running out of time gives false.
        return embedded.Item()->m_bytes == bytes;
    }
};

TEST_P(WatchTest, TheApplicationsSaveIsTakenBack)
{
    const bool byRename = GetParam();
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("first")));
    ASSERT_NE(embedded, nullptr);
    view.OpenObject(*embedded);
    const std::filesystem::path copy = host.desktopOpened.front();
    doc.SetModified(false);
    const std::vector<uint8_t> changed = Bytes("second version");
    if (byRename) {
        // As editors save: a new file beside the old one, renamed over it.
        const std::filesystem::path written = copy.parent_path() / ".report.txt.new";
        // Written beside the copy, so the rename stays within one file system and replaces the
        // copy in one step.
        WriteBytes(written, changed);
        // The path now belongs to a different file. A watch that held on to the old file would
        // miss this save and later ones.
        std::filesystem::rename(written, copy);
    } else {
        WriteBytes(copy, changed);
    }
    EXPECT_TRUE(WaitUntilTakenBack(*embedded, changed));
    EXPECT_TRUE(doc.IsModified());
}

// Gives the two cases readable names in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Saves, WatchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RenamedOverTheCopy" : "WrittenInPlace");
                         });

TEST_F(EmbedFixture, ACopyThatDidNotChangeLeavesTheMaskAlone)
{
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("first")));
    ASSERT_NE(embedded, nullptr);
    view.OpenObject(*embedded);
    doc.SetModified(false);
    // A notice alone is no change: the bytes equal those of the item, so the mask must not be
    // marked as modified.
    doc.EmbeddedItems().OnFileChanged(host.desktopOpened.front());
    EXPECT_FALSE(doc.IsModified());
    // A copy being rewritten (gone for a moment) is left for its next change.
    std::filesystem::remove(host.desktopOpened.front());
    // The missing file must not be read as empty content, which would wipe the item.
    doc.EmbeddedItems().OnFileChanged(host.desktopOpened.front());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(embedded->Item()->m_bytes, Bytes("first"));
}

TEST_F(EmbedFixture, ACopyOfAnObjectThatLeftTheMaskIsNotTakenBack)
{
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("first")));
    ASSERT_NE(embedded, nullptr);
    view.OpenObject(*embedded);
    const std::string copy = host.desktopOpened.front();
    // Undoing the insert removes the object while its copy is still on disk. From here on the old
    // pointer may be dangling and is not used again.
    view.OnEditUndo();
    ASSERT_EQ(Embedded(), nullptr);
    doc.SetModified(false);
    WriteBytes(copy, Bytes("second"));
    // A late notice has to find out that its object is gone before it touches any item.
    doc.EmbeddedItems().OnFileChanged(copy);
    EXPECT_FALSE(doc.IsModified());
    // The path is dropped from the watch too, so later saves of the orphaned copy have no effect.
    EXPECT_FALSE(doc.EmbeddedItems().IsWatching(copy));
}

TEST_F(EmbedFixture, ACopyGrownBeyondTheBoundIsRefusedWithAMessage)
{
    ASSERT_TRUE(english.Loaded());
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("first")));
    ASSERT_NE(embedded, nullptr);
    view.OpenObject(*embedded);
    const std::string copy = host.desktopOpened.front();
    doc.SetModified(false);
    // Lengthens the five bytes of the copy to one more than the bound.
    std::filesystem::resize_file(copy, CDrawItem::kMaxFileBytes + 1);
    doc.EmbeddedItems().OnFileChanged(copy);
    // The message gives the item's file name, not the full path of the copy.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The file report.txt is larger than 64 MiB; the embedded "
                                                         "object keeps its previous content."});
    EXPECT_EQ(embedded->Item()->m_bytes, Bytes("first"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EmbedFixture, ClosingTheMaskRemovesTheCopies)
{
    CDrawOleObj* embedded = Insert(WriteFile("report.txt", Bytes("first")));
    ASSERT_NE(embedded, nullptr);
    view.OpenObject(*embedded);
    const std::filesystem::path copy = host.desktopOpened.front();
    const std::filesystem::path folder = doc.EmbeddedItems().Folder();
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The document object itself lives on here, so the cleanup must come from closing and not from
    // the destructor.
    doc.OnCloseDocument();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(EmbedFixture, TheCopiesGoWithTheDocument)
{
    std::filesystem::path copy;
    {
        // This document is never closed; leaving the block destroys it, and that alone has to
        // remove the copy.
        CVantrelDoc other;
        std::unique_ptr<CDrawObj> object = MakeEmbedded(MaskRect{10, -10, 60, -60}, "a.txt", Bytes("x"));
        // Taken before the object is given to the document, after which the unique_ptr is no
        // longer relied on.
        const auto* embedded = static_cast<const CDrawOleObj*>(object.get());
        ASSERT_TRUE(other.AddObject(object, true));
        // Writes the copy directly, with neither a view nor the desktop involved.
        copy = other.EmbeddedItems().WriteCopy(*embedded);
        ASSERT_TRUE(std::filesystem::exists(copy));
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// ---- Storing ----

TEST_F(EmbedFixture, ASavedAndReloadedMaskKeepsTheItem)
{
    // Small enough to keep its size, so the preview is expected at 120 x 60 as well.
    const std::vector<uint8_t> bytes = PngBytes(120, 60);
    CDrawOleObj* embedded = Insert(WriteFile("photo.png", bytes));
    ASSERT_NE(embedded, nullptr);
    const std::string path = (files.Path() / "mask.msk").string();
    std::string error;
    ASSERT_TRUE(doc.SaveMaskFile(path, &error)) << error;

    CVantrelDoc reloaded;
    ASSERT_EQ(reloaded.LoadMaskFile(path), CVantrelDoc::LoadResult::Ok);
    ASSERT_EQ(reloaded.Objects().size(), 1u);
    const auto* loaded = dynamic_cast<const CDrawOleObj*>(reloaded.Objects().front().get());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->Item(), nullptr);
    EXPECT_EQ(loaded->Item()->m_bytes, bytes);
    EXPECT_EQ(loaded->Item()->m_fileName, "photo.png");
    // The preview is compared byte for byte, so saving and loading may not alter it.
    EXPECT_EQ(loaded->Item()->m_preview, embedded->Item()->m_preview);
    EXPECT_EQ(loaded->Item()->PreviewImage().size(), QSize(120, 60));
    EXPECT_EQ(loaded->Item()->m_itemNumber, 1);
    // The back pointer can't come from the file as it was; it has to be set to the newly loaded
    // object.
    EXPECT_EQ(loaded->Item()->m_pOwner, loaded);
    EXPECT_EQ(loaded->m_rect, embedded->m_rect);
    EXPECT_EQ(loaded->m_itemSize, embedded->m_itemSize);
}

}  // namespace
}  // namespace test
