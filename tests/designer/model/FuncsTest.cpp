/*
 * Checks how CFuncs loads and saves its catalogue, measured against a byte image put together by
 * hand. The sections are built as separate constants and joined in file order, and the tests then
 * load the image, save it again, cut it short or replace its version. Load gives 0 for success, -1
 * for a missing or damaged file and -2 for another version; damage keeps the catalogue held
 * before, while another version empties it. Save gives 1 or 0. The loads pass FontCheck::Skip, as
 * the tests supply no font files.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/model/Funcs.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/FileBytes.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// A stored string is one length byte followed by its characters, with no terminator. The length is
// cut to eight bits, so this works only for short texts.
Bytes Str(std::string_view text)
{
    return Cat(Bytes{static_cast<uint8_t>(text.size())}, Ascii(text));
}

// A class record: the new-class tag, schema 1, the name's length and the name.
Bytes NewClass(std::string_view name)
{
    // Unlike in Str, the length takes two bytes, low byte first. The high byte is fixed at 0,
    // which limits the name to 255 characters.
    return Cat(Hex("FF FF 01 00"), Bytes{static_cast<uint8_t>(name.size()), 0}, Ascii(name));
}

// Version 1.40, written out field by field from the stored layout. Indexes: COneFunc 1,
// its objects 2 and 3; COneFont 4, object 5; COneSize 6, 7; COneDateTime 8, 9;
// COneColor 10, objects 11 and 12; COneCharset 13, 14.
const Bytes kVersion = Hex("01 00 28 00");
// The leading word is the count. Each record has its name, then number, category and four bytes of
// flags: 00 E0 1F 00 is 0x001FE000, which is bits 13 to 20. The second record starts with 01 80,
// or 0x8001, which refers back to class index 1 instead of naming COneFunc again. Its flags start
// with 02, the bit for a first parameter.
const Bytes kFunctions = Cat(Hex("02 00"),
                             // "Login" 5/0, new flags (255 in bits 13 to 20), no parameters.
                             NewClass("COneFunc"), Str("Login"), Hex("00 05 00 E0 1F 00 00 00 00 00 00 00 00 00 00 00 00 00"),
                             // "Print form" 3/10 with a first parameter of kind 9.
                             Hex("01 80"), Str("Print form"), Hex("0A 03 02 E0 1F 00 09 00 00 00 00 00 00 00 00 00 00 00"));
// Category names are plain strings after the count, so they take no class or object index.
const Bytes kCategories = Cat(Hex("02 00"), Str("System"), Str("Input"));
// The sizes are a list of their own inside the font record, with their own count and class record.
// The bytes 01 01 are the two attributes, and 0C is size 12.
const Bytes kFonts = Cat(Hex("01 00"), NewClass("COneFont"), Str("Arial"), Str("arial.ttf"),
                         Hex("00 00 00 00  00 00 00 00  00 00 00 00  01 01"), Str("Arial"),
                         Hex("01 00"), NewClass("COneSize"), Hex("0C 00 00 00"), Str("arial12.fnt"));
const Bytes kDateTimes = Cat(Hex("01 00"), NewClass("COneDateTime"), Str("DD.MM.YYYY"), Hex("03 00 00 00"));
// The second colour starts with 0A 80, or 0x800A, a reference to class index 10. Indexes run on
// through the whole file, so one more class or object in an earlier section would shift this
// number.
const Bytes kColors = Cat(Hex("02 00"), NewClass("COneColor"), Hex("0F 00 00 00"), Hex("0A 80 00 00 00 00"));
// Two values of four bytes, low byte first: 7, then 00 00 01 00, which is 0x00010000 or 65536.
const Bytes kReservedAndTransfer = Hex("07 00 00 00 00 00 01 00");
const Bytes kFilters = Cat(Hex("01 00"), Str("Bitmap (*.bmp)|*.bmp|"));
// EE is character set 238. The German name is written out by hand because of its raw byte E4; its
// length byte 10 is 16, made up of 11 + 1 + 4 characters.
const Bytes kCharsets = Cat(Hex("01 00"), NewClass("COneCharset"), Hex("EE 00 00 00"), Str("Central European"), Str("CE"),
                            Hex("10"), Ascii("Mitteleurop"), Hex("E4"), Ascii("isch"), Str("ME"), Str("Arial"));
// The order of the sections is the order in the file. Because there are no section marks, a
// section moved or left out makes everything after it read wrongly.
const Bytes kGolden =
    Cat(kVersion, kFunctions, kCategories, kFonts, kDateTimes, kColors, kReservedAndTransfer, kFilters, kCharsets);

const QDateTime kLoadTime(QDate(2001, 3, 5), QTime(14, 7, 9));

// A failed write is reported but the path is still returned, so the caller's own checks run as
// well.
std::string WriteBytes(const test::TempDir& dir, const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path path = dir.Path() / name;
    EXPECT_TRUE(platform::WriteFileBytes(path, bytes).ok);
    return path.string();
}

// An ASSERT that fails here leaves only this helper; the calling test goes on.
void ExpectGoldenContents(const CFuncs& funcs)
{
    ASSERT_EQ(funcs.GetFunctions().size(), 2u);
    const COneFunc& login = *funcs.GetFunctions()[0];
    EXPECT_EQ(login.m_name, "Login");
    EXPECT_EQ(login.m_category, 5);
    EXPECT_EQ(login.m_number, 0);
    EXPECT_EQ(login.m_flags, COneFunc::kNewFlags);
    const COneFunc& form = *funcs.GetFunctions()[1];
    // The code is the category times 256 plus the number: 3 * 256 + 10 = 778.
    EXPECT_EQ(form.GetFunctionCode(), 778);
    EXPECT_EQ(form.m_param1Kind, COneFunc::kKindWord);
    EXPECT_TRUE(form.HasFlag(COneFunc::kFirstParameter));
    EXPECT_EQ(funcs.GetCategoryNames(), (std::vector<std::string>{"System", "Input"}));
    ASSERT_EQ(funcs.GetFonts().size(), 1u);
    const COneFont& font = *funcs.GetFonts()[0];
    EXPECT_EQ(font.m_displayName, "Arial");
    EXPECT_EQ(font.m_fileName, "arial.ttf");
    EXPECT_EQ(font.m_faceName, "Arial");
    EXPECT_EQ(font.m_attribute1, 1);
    EXPECT_EQ(font.m_attribute2, 1);
    ASSERT_EQ(font.m_sizes.size(), 1u);
    EXPECT_EQ(font.m_sizes[0]->m_size, 12);
    EXPECT_EQ(font.m_sizes[0]->m_text, "arial12.fnt");
    ASSERT_EQ(funcs.GetDateTimes().size(), 1u);
    EXPECT_EQ(funcs.GetDateTimes()[0]->m_pattern, "DD.MM.YYYY");
    EXPECT_EQ(funcs.GetDateTimes()[0]->m_number, 3);
    ASSERT_EQ(funcs.GetColors().size(), 2u);
    EXPECT_EQ(funcs.GetColors()[0]->m_value, 15);
    EXPECT_EQ(funcs.GetColors()[1]->m_value, 0);
    EXPECT_EQ(funcs.GetReservedValue(), 7);
    EXPECT_EQ(funcs.GetTransferBaseSize(), 65536);
    EXPECT_EQ(funcs.GetPictureFilters(), (std::vector<std::string>{"Bitmap (*.bmp)|*.bmp|"}));
    ASSERT_EQ(funcs.GetCharsets().size(), 1u);
    const COneCharset& charset = *funcs.GetCharsets()[0];
    EXPECT_EQ(charset.m_number, 238);
    EXPECT_EQ(charset.m_englishName, "Central European");
    EXPECT_EQ(charset.m_englishShortName, "CE");
    EXPECT_EQ(charset.m_germanName, "Mitteleurop\xE4isch");
    EXPECT_EQ(charset.m_germanShortName, "ME");
    EXPECT_EQ(charset.m_fontFace, "Arial");
    EXPECT_EQ(funcs.GetFontCount(), 1);
    EXPECT_EQ(funcs.GetDateTimeCount(), 1);
}

// A catalogue of one other function, to see that a failed load keeps what was there.
std::string WriteOtherCatalogue(const test::TempDir& dir)
{
    // The function is put straight into the list and written with Save, so the result is a valid
    // file of the current version that differs clearly from the golden one.
    CFuncs other;
    auto function = std::make_unique<COneFunc>();
    function->m_name = "Other";
    other.m_functions.push_back(std::move(function));
    const std::string path = (dir.Path() / "OTHER.CFG").string();
    EXPECT_EQ(other.Save(path), 1);
    return path;
}

}  // namespace

// A new catalogue already carries version 1.40, yet IsVersionOk stays false until a load has
// succeeded.
TEST(Funcs, NewCatalogueIsEmptyAtVersion140)
{
    const CFuncs funcs;
    EXPECT_EQ(funcs.GetVersion(), CVersion(1, 40));
    EXPECT_FALSE(funcs.IsVersionOk());
    EXPECT_TRUE(funcs.GetFunctions().empty());
    EXPECT_EQ(funcs.GetFontCount(), 0);
}

TEST(Funcs, GoldenCatalogueLoadsFieldByField)
{
    const test::TempDir dir;
    CFuncs funcs;
    // The fixed clock makes the date example below independent of the day the test runs.
    funcs.SetClock([] { return kLoadTime; });
    EXPECT_EQ(funcs.Load(WriteBytes(dir, "FUNCS.CFG", kGolden), CFuncs::FontCheck::Skip), 0);
    EXPECT_TRUE(funcs.IsVersionOk());
    EXPECT_EQ(funcs.GetVersion(), CVersion(1, 40));
    ExpectGoldenContents(funcs);
    // The pattern DD.MM.YYYY applied to 5 March 2001 gives two digits each for day and month.
    EXPECT_EQ(funcs.GetDateTimes()[0]->GetExample(), "05.03.2001");
}

// Comparing bytes also finds a field that is loaded and saved wrongly in the same way, which a
// plain round trip would miss.
TEST(Funcs, StoringWritesTheGoldenBytes)
{
    const test::TempDir dir;
    CFuncs loaded;
    ASSERT_EQ(loaded.Load(WriteBytes(dir, "FUNCS.CFG", kGolden), CFuncs::FontCheck::Skip), 0);
    const std::string saved = (dir.Path() / "SAVED.CFG").string();
    EXPECT_EQ(loaded.Save(saved), 1);
    EXPECT_EQ(platform::ReadFileBytes(saved).bytes, kGolden);
}

TEST(Funcs, SaveSetsVersion140)
{
    const test::TempDir dir;
    CFuncs funcs;
    // The older version is set by hand to show that Save replaces it both in the object and in the
    // first four bytes of the file.
    funcs.m_version = CVersion(1, 30);
    const std::string path = (dir.Path() / "FUNCS.CFG").string();
    ASSERT_EQ(funcs.Save(path), 1);
    EXPECT_EQ(funcs.GetVersion(), CVersion(1, 40));
    const Bytes bytes = platform::ReadFileBytes(path).bytes;
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), kVersion);
}

TEST(Funcs, OtherVersionsAreRefusedAndReported)
{
    const test::TempDir dir;
    // Only an exact match is accepted: the neighbours 1.39 and 1.41 are refused, as is minor 40
    // under major 2. In the bytes the major comes first, so 01 00 27 00 is 1 and 0x27, or 39.
    const struct {
        const char* version;
        uint16_t major;
        uint16_t minor;
    } cases[] = {{"01 00 27 00", 1, 39}, {"01 00 29 00", 1, 41}, {"01 00 1E 00", 1, 30}, {"02 00 28 00", 2, 40}, {"00 00 00 00", 0, 0}};
    for (const auto& c : cases) {
        CFuncs funcs;
        // A good load comes first, so that the empty lists below show that the refusal cleared
        // them.
        ASSERT_EQ(funcs.Load(WriteBytes(dir, "GOOD.CFG", kGolden), CFuncs::FontCheck::Skip), 0);
        // Only the version record is read: a refused file may end right after it.
        const std::string path = WriteBytes(dir, "FUNCS.CFG", Hex(c.version));
        EXPECT_EQ(funcs.Load(path, CFuncs::FontCheck::Skip), -2) << c.version;
        EXPECT_EQ(funcs.GetVersion(), CVersion(c.major, c.minor)) << c.version;
        EXPECT_FALSE(funcs.IsVersionOk());
        EXPECT_TRUE(funcs.GetFunctions().empty());
        EXPECT_TRUE(funcs.GetFonts().empty());
        EXPECT_TRUE(funcs.GetCharsets().empty());
        EXPECT_TRUE(funcs.GetCategoryNames().empty());
        EXPECT_EQ(funcs.GetFontCount(), 0);
        // Asking for entry 0 of the emptied list gives an empty text.
        EXPECT_EQ(funcs.GetDateTimeText(0, false), "");
    }
}

// Every length from 0 up to one byte short of the whole is tried. Cuts inside the four version
// bytes count as damage too, so they give -1 and not -2.
TEST(Funcs, EveryTruncationIsDamageAndKeepsTheCatalogue)
{
    const test::TempDir dir;
    CFuncs funcs;
    ASSERT_EQ(funcs.Load(WriteOtherCatalogue(dir), CFuncs::FontCheck::Skip), 0);
    for (size_t cut = 0; cut < kGolden.size(); ++cut) {
        const Bytes prefix(kGolden.begin(), kGolden.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(funcs.Load(WriteBytes(dir, "FUNCS.CFG", prefix), CFuncs::FontCheck::Skip), -1) << "cut at " << cut;
        ASSERT_EQ(funcs.GetFunctions().size(), 1u) << "cut at " << cut;
        EXPECT_EQ(funcs.GetFunctions()[0]->m_name, "Other");
        // The flag still speaks for the catalogue loaded first, as a damaged file changes nothing.
        EXPECT_TRUE(funcs.IsVersionOk());
    }
}

TEST(Funcs, MissingFileAndEmptyEntriesAreRefused)
{
    const test::TempDir dir;
    CFuncs funcs;
    EXPECT_EQ(funcs.Load((dir.Path() / "NONE.CFG").string(), CFuncs::FontCheck::Skip), -1);
    EXPECT_FALSE(funcs.IsVersionOk());
    // A null reference where the first function should be.
    const Bytes nullFunction = Cat(kVersion, Hex("01 00 00 00"), kCategories, kFonts, kDateTimes, kColors,
                                   kReservedAndTransfer, kFilters, kCharsets);
    // The count says one function, but the tag 00 00 after it is a null reference. It is refused,
    // so the list does not end up holding an empty pointer.
    EXPECT_EQ(funcs.Load(WriteBytes(dir, "FUNCS.CFG", nullFunction), CFuncs::FontCheck::Skip), -1);
    EXPECT_TRUE(funcs.GetFunctions().empty());
}

TEST(Funcs, FileIsFoundWhateverTheCaseOfItsName)
{
    const test::TempDir dir;
    // The file is written in lower case and asked for in upper case, so on a case-sensitive file
    // system the name has to be matched without regard to case.
    WriteBytes(dir, "funcs.cfg", kGolden);
    CFuncs funcs;
    EXPECT_EQ(funcs.Load((dir.Path() / "FUNCS.CFG").string(), CFuncs::FontCheck::Skip), 0);
    EXPECT_EQ(funcs.GetFunctions().size(), 2u);
}

TEST(Funcs, SaveThatCannotWriteShowsMessage120)
{
    const test::TempDir dir;
    // The sink has to exist before Save runs, since it collects the message that Save shows.
    test::ScriptedMessageSink sink;
    CFuncs funcs;
    // Neither parent folder exists, and Save does not create them, so the file cannot be opened.
    const std::string path = (dir.Path() / "missing" / "folder" / "FUNCS.CFG").string();
    EXPECT_EQ(funcs.Save(path), 0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find(path), std::string::npos);
    // The mask leaves only the icon bits, so the buttons of the message do not matter here.
    EXPECT_EQ(sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconError);
}

TEST(Funcs, StoreAndLoadKeepEveryList)
{
    const test::TempDir dir;
    CFuncs first;
    ASSERT_EQ(first.Load(WriteBytes(dir, "FUNCS.CFG", kGolden), CFuncs::FontCheck::Skip), 0);
    platform::Archive archive;
    first.Serialize(archive);
    CFuncs second;
    // The same Serialize serves both directions: the first archive collects bytes, and LoadArchive
    // hands them to the callback in a reading one. The callback's 0 is passed on as the result
    // when nothing goes wrong.
    EXPECT_EQ(platform::LoadArchive(archive.Bytes(), [&second](platform::Archive& in) {
                  second.Serialize(in);
                  return 0;
              }),
              0);
    ExpectGoldenContents(second);
}
