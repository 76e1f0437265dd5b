/*
 * Checks how a list of pictures hands out numbers, and how the files on disk, named by number with
 * the extension "pcx", follow when a number changes hands. The fixture gives each test an empty
 * list, a temporary output folder and the message texts, and installs the last two through
 * process-wide setters. Tests then fill the list directly, ask for a number by name or through the
 * assigning function, and compare the entries, the file contents and the messages shown. A number
 * held by a picture with use count 0 can be taken over, so many cases turn on use counts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectBitmaps.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class PictureContext : public ModelContext {
public:
    std::string GetOutputDir() const override { return outputDir; }
    std::string GetPictureExtension() const override { return "pcx"; }
    std::string outputDir;
};

// SetResourceTable and SetModelContext receive pointers to fixture members, so TearDown resets
// both before those members are destroyed.
class ProjectBitmapsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AFullListRefusesNewPictures compares this text word for word after the number is filled
        // in, so a change of wording here must be made there too.
        m_texts.Set(651, "The project holds %d pictures, no more can be added.");
        m_texts.Set(33029, "File '%s' could not be copied to '%s'.");
        SetResourceTable(&m_texts);
        // The trailing slash is needed because Folder() appends "bmp/" directly.
        m_context.outputDir = m_dir.Path().string() + "/appl/";
        fs::create_directories(m_dir.Path() / "appl" / "bmp");
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // Puts an entry into the list without going through the numbering code, so a test can set up
    // gaps, idle pictures or duplicate numbers. The reference stays valid when the list grows,
    // because the list holds pointers to the entries.
    COneBmp& Add(const std::string& name, int number, int uses)
    {
        auto bitmap = std::make_unique<COneBmp>();
        bitmap->m_fileName = name;
        bitmap->m_number = number;
        bitmap->m_useCount = uses;
        m_bitmaps.push_back(std::move(bitmap));
        return *m_bitmaps.back();
    }
    std::string Folder() const { return m_context.outputDir + "bmp/"; }
    fs::path Picture(const std::string& name) const { return m_dir.Path() / "appl" / "bmp" / name; }
    void WritePicture(int number, const std::string& content) const
    {
        m_dir.Write("appl/bmp/" + std::to_string(number) + ".pcx", content);
    }
    std::string ReadPicture(int number) const { return test::ReadFile(Picture(std::to_string(number) + ".pcx")); }

    // With use set, a lookup adds an unknown name or raises the use count of a known one; a
    // default query only searches.
    static BitmapQuery Use()
    {
        BitmapQuery query;
        query.use = true;
        return query;
    }

    platform::StringTable m_texts;
    test::ScriptedMessageSink m_sink;
    test::TempDir m_dir;
    PictureContext m_context;
    BitmapList m_bitmaps;
};

}  // namespace

TEST_F(ProjectBitmapsTest, NewPicturesTakeTheLowestFreeNumbers)
{
    COneBmp* entry = nullptr;
    int index = -1;
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "Image/Pump.BMP", Use(), &entry, &index), 0);
    ASSERT_EQ(m_bitmaps.size(), 1u);
    EXPECT_EQ(entry, m_bitmaps[0].get());
    EXPECT_EQ(index, 0);
    // The name is stored in lower case with its folder kept.
    EXPECT_EQ(m_bitmaps[0]->m_fileName, "image/pump.bmp");
    EXPECT_EQ(m_bitmaps[0]->m_useCount, 1);
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "valve.bmp", Use()), 1);
    EXPECT_EQ(m_bitmaps.size(), 2u);
}

TEST_F(ProjectBitmapsTest, AKnownPictureInUseKeepsItsNumber)
{
    Add("pump.bmp", 6, 2);
    // Numbers 0 to 5 are free, yet the picture stays at 6 because its use count was already 2.
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump.bmp", Use()), 6);
    EXPECT_EQ(m_bitmaps[0]->m_useCount, 3);
    EXPECT_EQ(m_bitmaps.size(), 1u);
}

TEST_F(ProjectBitmapsTest, ANameWithItsExtensionIsFoundAgainWithoutTheStripFlag)
{
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump.bmp", Use()), 0);
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump.bmp", Use()), 0);
    EXPECT_EQ(m_bitmaps.size(), 1u);
    EXPECT_EQ(m_bitmaps[0]->m_useCount, 2);
}

TEST_F(ProjectBitmapsTest, LookupsThatFindNothing)
{
    Add("pump.bmp", 0, 0);
    COneBmp* entry = m_bitmaps[0].get();
    // Both outputs start with valid-looking values, so the checks prove that a failed lookup
    // overwrites them. The index then becomes 0xFFFF, while the returned number is -1.
    int index = 3;
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "", Use(), &entry, &index), -1);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(index, 0xFFFF);
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "valve.bmp", BitmapQuery(), &entry, &index), -1);
    EXPECT_EQ(m_bitmaps.size(), 1u);

    BitmapQuery onlyUsed;
    onlyUsed.onlyUsed = true;
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump.bmp", onlyUsed), -1);
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump.bmp", BitmapQuery()), 0);
}

TEST_F(ProjectBitmapsTest, StripSizeAndStartIndex)
{
    Add("pump.bmp", 4, 1).m_width = 10;
    Add("pump.pcx", 5, 1).m_width = 20;
    BitmapQuery query;
    query.stripExtension = true;
    int index = -1;
    // Without extensions both entries match "pump", so the first one wins until startIndex moves
    // past it.
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "PUMP.gif", query, nullptr, &index), 4);
    EXPECT_EQ(index, 0);
    query.startIndex = 1;
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump", query, nullptr, &index), 5);
    EXPECT_EQ(index, 1);
    query.startIndex = 0;
    query.matchSize = true;
    query.width = 20;
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump", query), 5);

    // A new entry keeps the given size.
    query.use = true;
    query.width = 30;
    query.height = 7;
    // Neither width 10 nor width 20 fits 30, so a third entry is added; it gets 0 because only 4
    // and 5 are held.
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "pump.bmp", query), 0);
    EXPECT_EQ(m_bitmaps.back()->m_width, 30);
    EXPECT_EQ(m_bitmaps.back()->m_height, 7);
}

TEST_F(ProjectBitmapsTest, AFullListRefusesNewPictures)
{
    for (int i = 0; i < kMaxBitmapEntries; ++i)
        Add("p" + std::to_string(i), i, 1);
    // The refusal is silent unless showMessage is set.
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "new.bmp", Use()), -1);
    EXPECT_TRUE(m_sink.Messages().empty());
    BitmapQuery query = Use();
    query.showMessage = true;
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "new.bmp", query), -1);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"The project holds 65535 pictures, no more can be added."});
    EXPECT_EQ(m_bitmaps.size(), static_cast<size_t>(kMaxBitmapEntries));
}

TEST_F(ProjectBitmapsTest, AssignSwapsWithAPictureNotInUse)
{
    Add("old.bmp", 0, 0);
    COneBmp& incoming = Add("new.bmp", 7, 0);
    WritePicture(0, "old picture");
    WritePicture(7, "new picture");
    // The incoming picture holds 7 and wants 0, so the idle one moves to 7 and the two files trade
    // contents.
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0, 7, Folder(), false), 0);
    EXPECT_EQ(m_bitmaps[0]->m_number, 7);
    EXPECT_EQ(incoming.m_number, 7);  // the caller gives it the number chosen
    EXPECT_EQ(ReadPicture(7), "old picture");
    EXPECT_EQ(ReadPicture(0), "new picture");
    // The swap goes through this name, which lies just above the 16-bit numbers, and must leave
    // nothing behind.
    EXPECT_FALSE(fs::exists(Picture("65536.pcx")));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(ProjectBitmapsTest, APictureComingIntoUseTakesTheLowestNumberNotInUse)
{
    Add("a.bmp", 0, 0);
    Add("b.bmp", 1, 1);
    Add("c.bmp", 5, 0);
    WritePicture(0, "a");
    WritePicture(1, "b");
    WritePicture(5, "c");
    // Number 0 is held by an idle picture, so c.bmp takes it and a.bmp receives 5 in exchange;
    // b.bmp is in use and stays put.
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "c.bmp", Use()), 0);
    EXPECT_EQ(m_bitmaps[0]->m_number, 5);
    EXPECT_EQ(m_bitmaps[1]->m_number, 1);
    EXPECT_EQ(m_bitmaps[2]->m_number, 0);
    EXPECT_EQ(m_bitmaps[2]->m_useCount, 1);
    EXPECT_EQ(ReadPicture(0), "c");
    EXPECT_EQ(ReadPicture(5), "a");
    EXPECT_EQ(ReadPicture(1), "b");
}

TEST_F(ProjectBitmapsTest, ANewPictureMovesTheOneNotInUseToTheFirstFreeNumber)
{
    Add("a.bmp", 0, 0);
    Add("b.bmp", 1, 1);
    WritePicture(0, "a");
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "new.bmp", Use()), 0);
    // The new picture has no number to trade, so a.bmp goes to the first free one: 0 is being
    // taken and 1 is held, which leaves 2.
    EXPECT_EQ(m_bitmaps[0]->m_number, 2);
    EXPECT_EQ(ReadPicture(2), "a");
    EXPECT_FALSE(fs::exists(Picture("0.pcx")));
}

TEST_F(ProjectBitmapsTest, WithoutAFreeNumberTheDisplacedPictureKeepsItsNumber)
{
    Add("idle.bmp", 0, 0);
    // Together with idle.bmp this occupies 0 to 0xFFFE, leaving the displaced picture nowhere to
    // go; 0xFFFF is not handed out as a number.
    for (int number = 1; number <= 0xFFFE; ++number)
        Add("p" + std::to_string(number), number, 1);
    WritePicture(0, "idle");
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0, -1, Folder(), false), 0);
    EXPECT_EQ(m_bitmaps[0]->m_number, 0);
    EXPECT_EQ(ReadPicture(0), "idle");
    EXPECT_FALSE(fs::exists(Picture("65535.pcx")));
}

TEST_F(ProjectBitmapsTest, ACurrentNumberOfNoneCountsAsNotGiven)
{
    Add("idle.bmp", 0, 0);
    Add("used.bmp", 1, 1);
    // 0xFFFF acts like -1 here: idle.bmp moves to the free number 2 instead of trading for 0xFFFF.
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0, 0xFFFF, Folder(), false), 0);
    EXPECT_EQ(m_bitmaps[0]->m_number, 2);
}

TEST_F(ProjectBitmapsTest, TheWalk)
{
    Add("idle.bmp", 0, 0);
    Add("used.bmp", 1, 1);
    Add("top.bmp", 0xFFFE, 1);
    // No-move passes over numbers held by pictures not in use.
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0, -1, Folder(), true), 2);
    EXPECT_EQ(m_bitmaps[0]->m_number, 0);
    // The walk wraps after 0xFFFE.
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0xFFFE, -1, Folder(), true), 2);
    // A start value of 0xFFFF comes straight back, without a walk.
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0xFFFF, -1, Folder(), false), 0xFFFF);
    // The picture's own number is taken without moving anything.
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0, 0, Folder(), false), 0);
    EXPECT_EQ(m_bitmaps[0]->m_number, 0);
}

TEST_F(ProjectBitmapsTest, AFailedMoveIsShownAndTheNumberingGoesOn)
{
    Add("old.bmp", 0, 0);
    Add("new.bmp", 7, 0);
    WritePicture(0, "old picture");
    // A non-empty directory occupies the intermediate name, so the first file move fails.
    fs::create_directories(Picture("65536.pcx") / "blocked");
    EXPECT_EQ(AssignBitmapFileNumber(m_bitmaps, 0, 7, Folder(), false), 0);
    // The entry is renumbered although its file stays under 0; the failure shows up as a single
    // message.
    EXPECT_EQ(m_bitmaps[0]->m_number, 7);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Texts()[0].find("65536.pcx"), std::string::npos);
    EXPECT_EQ(ReadPicture(0), "old picture");
}

TEST_F(ProjectBitmapsTest, WithoutOutputFolderOnlyTheNumbersChange)
{
    m_context.outputDir.clear();
    Add("old.bmp", 0, 0);
    // An empty output folder gives an empty picture folder, not "bmp/".
    EXPECT_EQ(GetCompiledPictureFolder(), "");
    EXPECT_EQ(GetBitmapNumber(m_bitmaps, "new.bmp", Use()), 0);
    EXPECT_EQ(m_bitmaps[0]->m_number, 1);
}

TEST_F(ProjectBitmapsTest, RenumberAndNames)
{
    Add("a.bmp", 3, 0);
    Add("b.bmp", 3, 1);
    Add("c.bmp", 4, 1);
    EXPECT_EQ(GetBitmapNameByNumber(m_bitmaps, 3, false), "a.bmp");
    // With the last argument true, a.bmp is passed over because its use count is 0, and the second
    // holder of number 3 is found.
    EXPECT_EQ(GetBitmapNameByNumber(m_bitmaps, 3, true), "b.bmp");
    EXPECT_EQ(GetBitmapNameByNumber(m_bitmaps, -1, false), "");
    EXPECT_EQ(GetBitmapNameByNumber(m_bitmaps, 9, false), "");
    // The result counts the entries changed: both holders of 3 move to 8, so a repeat finds none.
    EXPECT_EQ(RenumberBitmap(m_bitmaps, 3, 8), 2);
    EXPECT_EQ(RenumberBitmap(m_bitmaps, 3, 8), 0);
    EXPECT_EQ(m_bitmaps[2]->m_number, 4);
    EXPECT_EQ(GetCompiledPicturePath("out/bmp/", 12, "pcx"), "out/bmp/12.pcx");
    EXPECT_EQ(GetCompiledPictureFolder(), m_context.outputDir + "bmp/");
}
