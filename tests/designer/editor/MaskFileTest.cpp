/*
 * Pins the byte layout of a mask by comparing what the document stores with an archive assembled
 * by hand, then loads that archive back whole, cut short, altered or wrapped in a compound file.
 * Loading is entered at three levels: LoadArchiveBytes takes the bare archive, LoadMaskFile a file
 * on disk, and OnOpenDocument also reports a failure to the message sink. A new object or
 * attribute in BuildGoldenDocument needs its bytes in GoldenMask too, since the two describe the
 * same document. Several tests put an ellipse into the document first, as a witness that a refused
 * load replaced nothing.
 */
#include <gtest/gtest.h>

#include <gsf/gsf.h>

#include "designer/editor/DrawOleObj.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfText.h"
#include "platform/CompoundFile.h"
#include "platform/FileBytes.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using namespace test;

// The outline and fill of a new shape of the test context: inside-frame pen 1 x 1 in
// colour 7 (black), solid brush in colour 8 (light grey).
Bytes DefaultOutlineAndFill()
{
    // Four pen integers follow the first 16-bit word and three brush integers the second, so the
    // block is 2 + 16 + 2 + 12 = 32 bytes.
    return Cat(Hex("01 00"), I32(6), I32(1), I32(1), I32(7), Hex("01 00"), I32(0), I32(8), I32(0));
}

// The twelve attributes of a new 640 x 480 mask of the test context, then no embedded items.
Bytes DefaultAttributesAndNoItems()
{
    // Width and height are the sixth and seventh integers. The twelfth, 65000, is the one that
    // ReadsTheGoldenBytes expects in m_nSaverMask. The thirteenth is the item count.
    return Cat(I32(8), I32(0), I32(0), I32(0), I32(0), I32(640), I32(480), I32(0), I32(1), I32(0), I32(0),
               I32(65000), I32(0));
}

// A mask of version 1.66 holding a rectangle and a grouped text, written out from the
// file layout: the version, the object list (each object: its class, an empty or
// one-record property list, rectangle, kind word with bit 15, outline, fill, the base's
// class marker, group id, then shape number and corner), the attributes, the items.
Bytes GoldenMask()
{
    // FF FF announces a class that appears for the first time; its schema word and name length
    // follow, here 0 and 9, then the name itself. Classes and objects draw their numbers from one
    // running count, so the order of these pieces fixes each number used later. The kind word 04
    // 80 is low byte first: 0x8004, kind 4 with bit 15 set.
    const Bytes rectangle = Cat(Hex("FF FF 00 00 09 00"), Ascii("CDrawRect"),  // class 1, object 2
                                Count(0), I32(10), I32(-10), I32(110), I32(-60), Hex("04 80"),
                                DefaultOutlineAndFill(), Hex("FF FF 01 00 08 00"), Ascii("CDrawObj"),  // class 3
                                I32(-1), Hex("02 00"), I32(40), I32(40));
    // A text is stored under the rectangle's class, so it refers back to class 1 instead of
    // spelling the name again. The 7 passed to DefaultStateList is the number its state class gets
    // here; one more class or object in front would shift it.
    const Bytes text = Cat(KnownClass(1),                                                   // object 4
                           Count(1), NewClass("CVfText"), I32(0),                           // class 5, object 6
                           DefaultStateList(1, 7, true),                                    // class 7, object 8
                           I32(20), I32(-100), I32(220), I32(-130), Hex("02 80"), DefaultOutlineAndFill(),
                           KnownClass(3), I32(3), Hex("00 00"), I32(40), I32(40));
    // The version is two little-endian words, 1 and 0x42, which is 66.
    return Cat(Hex("01 00 42 00"), Count(2), rectangle, text, DefaultAttributesAndNoItems());
}

class MaskFile : public EditorFixture {
protected:
    // Objects must be added in the order GoldenMask lists them. The rectangle relies on the size
    // Add gives by default, 100 x 50, to reach the corner 110, -60. The text gets its rectangle
    // and group set by hand because its bytes hold 200 x 30 and group 3.
    void BuildGoldenDocument()
    {
        Add(ObjectKind::Rectangle, 10, -10);
        CDrawObj* text = Add(ObjectKind::Text, 20, -100);
        text->m_rect = {20, -100, 220, -130};
        text->m_nGroupId = 3;
    }

    TempDir dir;
};

TEST_F(MaskFile, StoresTheGoldenBytes)
{
    BuildGoldenDocument();
    EXPECT_EQ(doc.StoreArchiveBytes(), GoldenMask());
}

TEST_F(MaskFile, ReadsTheGoldenBytes)
{
    // A mask of the current version loads without conversion, and m_nLoadVersion reads 0 once
    // loading is over. An empty property list comes back as a null record, and each loaded object
    // must point to its new document, which is checked on the text.
    ASSERT_EQ(doc.LoadArchiveBytes(GoldenMask()), CVantrelDoc::LoadResult::Ok);
    ASSERT_EQ(doc.Objects().size(), 2u);
    const CDrawObj& rect = *doc.Objects()[0];
    EXPECT_EQ(rect.m_nKind, ObjectKind::Rectangle);
    EXPECT_EQ(rect.m_rect, (MaskRect{10, -10, 110, -60}));
    EXPECT_EQ(rect.m_nGroupId, -1);
    EXPECT_EQ(rect.Properties(), nullptr);
    const CDrawObj& text = *doc.Objects()[1];
    EXPECT_EQ(text.m_nKind, ObjectKind::Text);
    EXPECT_EQ(text.m_nGroupId, 3);
    ASSERT_NE(text.PropertiesAs<CVfText>(), nullptr);
    EXPECT_EQ(text.PropertiesAs<CVfText>()->m_states.size(), 1u);
    EXPECT_EQ(text.m_pDoc, &doc);
    EXPECT_EQ(doc.m_nSaverMask, 65000);
    EXPECT_FALSE(doc.IsConverted());
    EXPECT_EQ(doc.m_nLoadVersion, 0);
}

TEST_F(MaskFile, EveryCutOfTheGoldenBytesIsDamagedAndChangesNothing)
{
    BuildGoldenDocument();
    const Bytes golden = GoldenMask();
    // Tries each proper prefix, from no bytes at all to one byte short of the whole. The document
    // already holds the golden content, so a single comparison after the loop shows whether one of
    // the loads disturbed it. The assertion stops at the first cut that is accepted and prints its
    // length.
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        const Bytes truncated(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_EQ(doc.LoadArchiveBytes(truncated), CVantrelDoc::LoadResult::Damaged) << cut;
    }
    EXPECT_EQ(doc.StoreArchiveBytes(), golden);
}

// One damaged archive and the name its test runs under. The using declaration after the struct
// brings PrintTo into the struct's own namespace, where argument-dependent lookup finds it; the
// using directive above does not count for that lookup.
struct DamageCase {
    const char* name;
    Bytes bytes;
};
using test::PrintTo;

class DamagedMask : public MaskFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedMask, IsRefused)
{
    // The ellipse must still be the only object afterwards, so a partly read archive may not leak
    // into the document.
    Add(ObjectKind::Ellipse);
    EXPECT_EQ(doc.LoadArchiveBytes(GetParam().bytes), CVantrelDoc::LoadResult::Damaged);
    EXPECT_EQ(Kinds(), (std::vector<int>{ObjectKind::Ellipse}));
}

Bytes ObjectOfKind(uint16_t kindWord, const Bytes& properties)
{
    // Everything except the kind word and the property list is well formed, so a refusal comes
    // from those two. The caller sets bit 15 itself, and the word is split low byte first: 0x800A
    // becomes 0A 80. The base's class is written out as new, so no back reference depends on how
    // many numbers the properties used up.
    return Cat(Hex("01 00 42 00"), Count(1), Hex("FF FF 00 00 09 00"), Ascii("CDrawRect"), properties, I32(0),
               I32(0), I32(10), I32(-10), Bytes{static_cast<uint8_t>(kindWord), static_cast<uint8_t>(kindWord >> 8)},
               DefaultOutlineAndFill(), Hex("FF FF 01 00 08 00"), Ascii("CDrawObj"), I32(-1), Hex("00 00"), I32(40),
               I32(40), DefaultAttributesAndNoItems());
}

// Kinds that need a record are tried without one, and a rectangle, which has none, is tried with
// one. In the text record case the rectangle takes numbers 1 and 2 and the text 3 and 4, hence the
// 5 for the state class. HugeObjectCount uses the long form of a count: the word FFFF, then
// 0x7FFFFFFF. Such a count has to be refused although no objects follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMask,
    ::testing::Values(
        DamageCase{"KindOutOfRange", ObjectOfKind(0x8000 | 40, Count(0))},
        DamageCase{"ButtonWithoutRecord", ObjectOfKind(0x8000 | 10, Count(0))},
        DamageCase{"RectangleWithTextRecord",
                   ObjectOfKind(0x8000 | 4, Cat(Count(1), NewClass("CVfText"), I32(0), DefaultStateList(1, 5, true)))},
        DamageCase{"NullRecord", ObjectOfKind(0x8000 | 4, Cat(Count(1), Hex("00 00")))},
        DamageCase{"UnknownClass", Cat(Hex("01 00 42 00"), Count(1), Hex("FF FF 00 00 09 00"), Ascii("CDrawXxxx"))},
        DamageCase{"RectangleClassOfAnotherSchema",
                   Cat(Hex("01 00 42 00"), Count(1), Hex("FF FF 01 00 09 00"), Ascii("CDrawRect"))},
        DamageCase{"HugeObjectCount", Cat(Hex("01 00 42 00"), Hex("FF FF FF FF FF 7F"))},
        DamageCase{"HugePolygon",
                   Cat(Hex("01 00 42 00"), Count(1), Hex("FF FF 00 00 09 00"), Ascii("CDrawPoly"), Count(0), I32(0),
                       I32(0), I32(10), I32(-10), Hex("07 80"), DefaultOutlineAndFill(), Hex("FF FF 01 00 08 00"),
                       Ascii("CDrawObj"), I32(-1), Hex("FF FF FF FF"))},
        DamageCase{"Empty", Bytes{}}),
    test::CaseName);

TEST_F(MaskFile, ANewerMaskIsRefusedAndNothingChanges)
{
    Add(ObjectKind::Ellipse);
    Bytes newer = GoldenMask();
    // Byte 2 is the low byte of the minor version. The rest is still a valid 1.66 archive, so the
    // version alone must lead to Newer, which is a different answer from Damaged.
    newer[2] = 67;  // version 1.67
    EXPECT_EQ(doc.LoadArchiveBytes(newer), CVantrelDoc::LoadResult::Newer);
    EXPECT_EQ(Kinds(), (std::vector<int>{ObjectKind::Ellipse}));
    // The minor version stays at 67 from the step above, which makes this 2.67.
    newer[0] = 2;  // version 2.67
    EXPECT_EQ(doc.LoadArchiveBytes(newer), CVantrelDoc::LoadResult::Newer);
}

TEST_F(MaskFile, OpeningANewerFileShowsMessage450AndKeepsTheDocument)
{
    Bytes newer = GoldenMask();
    newer[2] = 67;
    Bytes file;
    std::string error;
    // The archive is wrapped properly under the stream name the loader looks for, so the only
    // obstacle left is its version.
    ASSERT_TRUE(platform::BuildCompoundFile("Contents", newer, &file, &error)) << error;
    const auto path = dir.Path() / "newer.msk";
    ASSERT_TRUE(platform::WriteFileBytes(path, file).ok);
    Add(ObjectKind::Ellipse);
    EXPECT_FALSE(doc.OnOpenDocument(path.string()));
    // Exactly one message is expected, and it has to name the file that was being opened.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("newer.msk"), std::string::npos);
    EXPECT_EQ(Kinds(), (std::vector<int>{ObjectKind::Ellipse}));
}

TEST_F(MaskFile, OpeningADamagedFileShowsItsMessageAndKeepsTheDocument)
{
    // The content is plain text without a compound file signature, so opening fails before there
    // is an archive to read.
    const auto path = dir.Write("broken.msk", "this is no compound file");
    Add(ObjectKind::Ellipse);
    EXPECT_FALSE(doc.OnOpenDocument(path.string()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("broken.msk"), std::string::npos);
    EXPECT_EQ(Kinds(), (std::vector<int>{ObjectKind::Ellipse}));
}

TEST_F(MaskFile, ACompoundFileWithoutContentsIsDamaged)
{
    Bytes file;
    std::string error;
    // The stream holds a perfectly good archive under another name. LoadMaskFile is called
    // directly because only its result matters here.
    ASSERT_TRUE(platform::BuildCompoundFile("Other", GoldenMask(), &file, &error));
    const auto path = dir.Path() / "other.msk";
    ASSERT_TRUE(platform::WriteFileBytes(path, file).ok);
    EXPECT_EQ(doc.LoadMaskFile(path.string()), CVantrelDoc::LoadResult::Damaged);
}

// The saved file is a compound file whose root storage holds the archive as "Contents".
TEST_F(MaskFile, SavesACompoundFileWithTheArchiveAsContents)
{
    BuildGoldenDocument();
    const auto path = dir.Path() / "main.msk";
    std::string error;
    ASSERT_TRUE(doc.SaveMaskFile(path.string(), &error)) << error;
    const platform::FileReadResult file = platform::ReadFileBytes(path);
    ASSERT_TRUE(file.ok);
    ASSERT_GE(file.bytes.size(), 8u);
    // These eight bytes are the signature that opens each compound file.
    EXPECT_EQ(Bytes(file.bytes.begin(), file.bytes.begin() + 8), Hex("D0 CF 11 E0 A1 B1 1A E1"));

    // The file is read back with libgsf, independently of the document's own loader. FALSE leaves
    // the buffer with the caller, so file has to outlive input.
    GsfInput* input = gsf_input_memory_new(file.bytes.data(), static_cast<gsf_off_t>(file.bytes.size()), FALSE);
    GsfInfile* root = gsf_infile_msole_new(input, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(gsf_infile_num_children(root), 1);
    GsfInput* contents = gsf_infile_child_by_name(root, "Contents");
    ASSERT_NE(contents, nullptr);
    Bytes stream(static_cast<size_t>(gsf_input_size(contents)));
    ASSERT_NE(gsf_input_read(contents, stream.size(), stream.data()), nullptr);
    EXPECT_EQ(stream, GoldenMask());
    // Each of these calls handed out a reference that the caller owns and must give back.
    g_object_unref(contents);
    g_object_unref(root);
    g_object_unref(input);
}

TEST_F(MaskFile, ARoundTripKeepsObjectsAttributesAndItems)
{
    BuildGoldenDocument();
    auto item = std::make_unique<CDrawItem>();
    item->m_itemNumber = 5;
    item->m_fileName = "plan.pdf";
    item->m_bytes = {1, 2, 3};
    item->m_preview = {'B', 'M'};
    // The item moves into the object, and AddObject then gets the object through the unique_ptr.
    // It becomes the third object, after the rectangle and the text, which is why index 2 is read
    // below.
    std::unique_ptr<CDrawObj> ole = std::make_unique<CDrawOleObj>(MaskRect{0, 0, 50, -50}, 4, std::move(item));
    ASSERT_TRUE(doc.AddObject(ole));
    CDrawPoly* poly = static_cast<CDrawPoly*>(Add(ObjectKind::Polygon));
    poly->AddPoint({0, 0});
    poly->AddPoint({30, -40});
    // The ten values differ from one another, so two attributes swapped while loading would show
    // when the loaded mask is stored again.
    doc.m_nBackColor = 0xFFFF;
    doc.m_nMaskMode = 2;
    doc.m_nPages = 3;
    doc.m_nValueA = 4;
    doc.m_nValueB = 5;
    doc.m_bSaver = 1;
    doc.m_nSaverTime = 60;
    doc.m_nSaverMask = 12;
    doc.m_nWidth = 800;
    doc.m_nHeight = 600;
    const auto path = dir.Path() / "round.msk";
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    CVantrelDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.string()));
    // Equal bytes cover everything that is stored, but would not reveal a member that storing
    // leaves out. Some values are therefore checked directly below, along with the item's link to
    // its new owner.
    EXPECT_EQ(loaded.StoreArchiveBytes(), doc.StoreArchiveBytes());
    const auto* loadedOle = dynamic_cast<const CDrawOleObj*>(loaded.Objects()[2].get());
    ASSERT_NE(loadedOle, nullptr);
    ASSERT_NE(loadedOle->Item(), nullptr);
    EXPECT_EQ(loadedOle->Item()->m_bytes, (Bytes{1, 2, 3}));
    EXPECT_EQ(loadedOle->Item()->m_pOwner, loadedOle);
    EXPECT_EQ(loaded.m_nPages, 3);
    EXPECT_EQ(loaded.m_nSaverMask, 12);
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(MaskFile, AnEmbeddedFileNameFromTheFileNeverLeavesItsFolder)
{
    auto item = std::make_unique<CDrawItem>();
    // With the escapes resolved this is ..\..\etc\passwd. After storing and loading, only the part
    // behind the last backslash may be left.
    item->m_fileName = "..\\..\\etc\\passwd";
    std::unique_ptr<CDrawObj> ole = std::make_unique<CDrawOleObj>(MaskRect{0, 0, 50, -50}, 4, std::move(item));
    ASSERT_TRUE(doc.AddObject(ole));
    CVantrelDoc loaded;
    ASSERT_EQ(loaded.LoadArchiveBytes(doc.StoreArchiveBytes()), CVantrelDoc::LoadResult::Ok);
    const auto* loadedOle = dynamic_cast<const CDrawOleObj*>(loaded.Objects()[0].get());
    ASSERT_NE(loadedOle, nullptr);
    EXPECT_EQ(loadedOle->Item()->m_fileName, "passwd");
}

TEST_F(MaskFile, AFailedSaveShowsItsMessageAndLeavesWhatIsThere)
{
    // A folder where the file should go cannot be replaced by the file.
    const auto inner = dir.Write("kept.msk/inner.txt", "old contents");
    // The failure has to reach the user as one message naming the target, and the file inside the
    // folder must keep its content.
    EXPECT_FALSE(doc.OnSaveDocument((dir.Path() / "kept.msk").string()));
    EXPECT_EQ(ReadFile(inner), "old contents");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("kept.msk"), std::string::npos);
}

}  // namespace
