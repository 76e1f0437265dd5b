/*
 * Compiles small masks through CompileDynamicObject and checks the records, header offsets and log
 * lines that result. A case adds drawn objects to the fixture's document, calls Compile, then
 * usually walks the archive from the recorded start to the block table offset and looks at the
 * heads it meets. Document, project, archive, header and context are shared within a case, so a
 * second Compile appends to the same archive and log. Texts about an object must be taken before
 * Compile, which can remove the object from the document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/CompileFixtures.h"
#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DynamicObjectCompile.h"
#include "designer/compiler/MskHeader.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfTestSupport.h"
#include "platform/Archive.h"

namespace {

using compile_fixture::ErrorLine;
using compile_fixture::WarningLine;

// The head fields a reader walks the dynamic section by.
struct RecordHead {
    // Absolute byte position in the archive, so it compares directly with m_lastDynamicOffset.
    size_t offset;
    // Counted in 16-bit words with the head included, as is prevLength.
    uint16_t length;
    uint16_t prevLength;
    uint16_t type;
    uint8_t inputMode;
    uint16_t objectIndex;
};

// Joins two bytes low byte first: 0xE9, 0x03 gives 0x03E9, which is 1001. at() throws past the
// end, so a truncated record fails the case.
uint16_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

// Walks forward from the start by the records' lengths.
std::vector<RecordHead> Walk(const std::vector<uint8_t>& bytes, size_t start, size_t end)
{
    std::vector<RecordHead> heads;
    for (size_t at = start; at < end;) {
        // The positions follow the record header: length at 0, previous length at 2, type at 4,
        // input mode at 15, object index at 26.
        RecordHead head{at, Word(bytes, at), Word(bytes, at + 2), Word(bytes, at + 4), bytes.at(at + 15),
                        Word(bytes, at + 26)};
        heads.push_back(head);
        // A zero length would leave the position unchanged and the loop would never end. The head
        // is already stored, so the case can still see it.
        if (head.length == 0)
            break;
        // Words to bytes: a length of 18 moves on by 36.
        at += 2u * head.length;
    }
    return heads;
}

// A listed mask of the open project with objects in colour mode, so that captions need no
// texts or pictures.
class DynamicObjectCompileTest : public testing::Test {
protected:
    DynamicObjectCompileTest()
    {
        // The global open project gets the address of a member, which is why the destructor clears
        // it before the members are destroyed.
        SetOpenProject(&project);
        compile_fixture::AddMask(project, "start.msk", 0, 10);
        // The last part of the path matches the listed mask "start.msk"; that match decides
        // whether Compile writes a mask name.
        doc.SetPathName("/nowhere/start.msk");
    }
    ~DynamicObjectCompileTest() override { SetOpenProject(nullptr); }

    CDrawObj* Add(int kind, MaskRect rect)
    {
        std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(rect, kind);
        // Taken before AddObject, which is handed the unique_ptr itself and may empty it. The
        // pointer holds until the document drops the object, as Compile does with empty ones.
        CDrawObj* added = object.get();
        return doc.AddObject(object, true) ? added : nullptr;
    }
    CDrawObj* AddButton(MaskRect rect)
    {
        CDrawObj* object = Add(ObjectKind::Button, rect);
        object->PropertiesAs<CVfBtn>()->m_displayMode = 1;
        return object;
    }
    const CMskHeader& Compile()
    {
        // Recorded before each run, because the archive keeps what earlier runs wrote. The
        // returned header is the fixture's member, so the next run changes what the reference
        // shows.
        start = archive.Position();
        CompileDynamicObject(doc, archive, header, context);
        return header;
    }

    test::EnglishTexts texts;
    test::VfTestContext modelContext;
    CProjectData project;
    CVantrelDoc doc;
    // Built from project, so it must stay declared after it.
    CCompileContext context{project};
    platform::Archive archive;
    CMskHeader header;
    size_t start = 0;
};

// The middle button runs from x 70 to 70 and is dropped. The remaining two are numbered 0 and 1
// without a gap, and the previous length of the second points back over the first, not over the
// dropped one.
TEST_F(DynamicObjectCompileTest, ZeroWidthObjectIsRemovedAndTheOthersKeepConsecutiveIndexes)
{
    AddButton({10, -10, 60, -40});
    CDrawObj* empty = AddButton({70, -10, 70, -40});
    AddButton({100, -10, 150, -40});
    std::string size;
    // Both texts are read now because the compile removes this object and the pointer then no
    // longer holds.
    const std::string position = ObjectPositionText(*empty, &size);
    const CMskHeader& place = Compile();
    ASSERT_EQ(doc.Objects().size(), 2u);
    const std::vector<RecordHead> heads = Walk(archive.Bytes(), start, place.m_blockTableOffset);
    ASSERT_EQ(heads.size(), 2u);
    // Two colour captions of one word each after the 16-word button.
    EXPECT_EQ(heads[0].length, 18);
    EXPECT_EQ(heads[0].prevLength, 0);
    EXPECT_EQ(heads[0].objectIndex, 0);
    EXPECT_EQ(heads[1].prevLength, 18);
    EXPECT_EQ(heads[1].objectIndex, 1);
    EXPECT_EQ(heads[1].type, 1001);
    // The header points at the start of the last record, here 36 bytes after the first.
    EXPECT_EQ(place.m_lastDynamicOffset, heads[1].offset);
    const std::string warning =
        WarningLine(FormatResString(889, {GetObjectTypeText(ObjectKind::Button), position, size}));
    EXPECT_EQ(std::count(context.SummaryLines().begin(), context.SummaryLines().end(), warning), 1);
}

// Both ends lie at (20, -20). A line gets its own warning, 890, which carries the position but no
// size.
TEST_F(DynamicObjectCompileTest, LineWithoutLengthIsRemoved)
{
    CDrawObj* line = Add(ObjectKind::Line, {20, -20, 20, -20});
    const std::string position = ObjectPositionText(*line);
    Compile();
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{WarningLine(FormatResString(890, {position}))});
}

// With no records, the last record offset, the block table and the name fall on the same position.
TEST_F(DynamicObjectCompileTest, EmptyMaskEndsTheSectionWhereItBeganAndWritesItsName)
{
    const CMskHeader& place = Compile();
    EXPECT_EQ(place.m_lastDynamicOffset, start);
    EXPECT_EQ(place.m_blockTableOffset, start);
    EXPECT_EQ(place.m_blockCount, 0);
    EXPECT_EQ(place.m_nameOffset, start);
    // "start.msk", its zero byte, already even.
    EXPECT_EQ(place.m_nameLength, 10);
    const std::vector<uint8_t> name(archive.Bytes().begin() + static_cast<long>(start), archive.Bytes().end());
    EXPECT_EQ(name, (std::vector<uint8_t>{'s', 't', 'a', 'r', 't', '.', 'm', 's', 'k', 0}));
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{"\t" + FormatResString(844, {1})});
}

TEST_F(DynamicObjectCompileTest, UnlistedMaskWritesNoName)
{
    doc.SetPathName("/nowhere/other.msk");
    const CMskHeader& place = Compile();
    EXPECT_EQ(place.m_nameLength, 0);
    EXPECT_EQ(place.m_nameOffset, 0u);
    EXPECT_EQ(archive.Position(), start);
}

// The check for a help window covers the whole mask: two help buttons still give a single error,
// and it comes last in the summary.
TEST_F(DynamicObjectCompileTest, HelpButtonsWithoutHelpWindowGiveOneError)
{
    for (int x : {10, 100}) {
        CDrawObj* help = Add(ObjectKind::HelpButton, {x, -10, x + 50, -40});
        help->PropertiesAs<CVfHelpBtn>()->m_displayMode = 3;
    }
    Compile();
    const std::string error = ErrorLine(LoadResString(740));
    int count = 0;
    for (const std::string& line : context.SummaryLines())
        count += line == error ? 1 : 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(context.SummaryLines().back(), error);
}

TEST_F(DynamicObjectCompileTest, HelpFunctionKeyWithoutHelpWindowGivesTheError)
{
    CDrawObj* key = Add(ObjectKind::FunctionKey, {10, -10, 60, -40});
    // With function number 12 the key needs a help window just as a help button does.
    key->PropertiesAs<CVfFctKey>()->m_functionNumber = 12;
    key->PropertiesAs<CVfFctKey>()->m_displayMode = 1;
    const CMskHeader& place = Compile();
    const std::vector<RecordHead> heads = Walk(archive.Bytes(), start, place.m_blockTableOffset);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].type, 2000);
    EXPECT_EQ(context.SummaryLines().back(), ErrorLine(LoadResString(740)));
}

TEST_F(DynamicObjectCompileTest, HelpButtonModeThreeIsWrittenAsFourWithoutCaptions)
{
    CDrawObj* help = Add(ObjectKind::HelpButton, {10, -10, 60, -40});
    help->PropertiesAs<CVfHelpBtn>()->m_displayMode = 3;
    const CMskHeader& place = Compile();
    const std::vector<RecordHead> heads = Walk(archive.Bytes(), start, place.m_blockTableOffset);
    ASSERT_EQ(heads.size(), 1u);
    // 15 words are the 28-byte header and the 2-byte help text number. A caption would add to
    // that.
    EXPECT_EQ(heads[0].length, 15);
    // Byte 16 of the record is the display mode.
    EXPECT_EQ(archive.Bytes().at(start + 16), 4);
}

TEST_F(DynamicObjectCompileTest, ErrorWindowWithoutBlocksIsTwentyWords)
{
    Add(ObjectKind::ErrorWindow, {10, -10, 200, -100});
    const CMskHeader& place = Compile();
    const std::vector<RecordHead> heads = Walk(archive.Bytes(), start, place.m_blockTableOffset);
    ASSERT_EQ(heads.size(), 1u);
    // 20 words are the 40 fixed bytes; block numbers would follow them.
    EXPECT_EQ(heads[0].length, 20);
    EXPECT_EQ(heads[0].inputMode, 0);
    EXPECT_EQ(context.SummaryLines().front(), ErrorLine(LoadResString(741)));
}

TEST_F(DynamicObjectCompileTest, ToggleSwitchWritesTwoCaptionsAndOptionBitSeven)
{
    CDrawObj* object = Add(ObjectKind::Switch, {10, -10, 60, -40});
    auto* properties = object->PropertiesAs<CVfSwitch>();
    properties->m_displayMode = 1;
    properties->m_switchType = 3;
    properties->m_number = 4;
    const CMskHeader& place = Compile();
    const std::vector<RecordHead> heads = Walk(archive.Bytes(), start, place.m_blockTableOffset);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].length, 21 + 2);
    // Bit 7 is set on top of the input mode 1.
    EXPECT_EQ(heads[0].inputMode, 0x81);
    // Byte 32 of a switch record is the bit number, taken from m_number.
    EXPECT_EQ(archive.Bytes().at(start + 32), 4);
}

TEST_F(DynamicObjectCompileTest, UsedRectangleGrowsWithTheCompiledObjects)
{
    AddButton({10, -10, 60, -40});
    AddButton({100, -50, 150, -80});
    Compile();
    // Objects are given top first, but the union has the smaller y first: x from 10 to 150, y from
    // -80 to -10.
    EXPECT_EQ(doc.m_usedRect, (MaskRect{10, -80, 150, -10}));
}

TEST_F(DynamicObjectCompileTest, RecipeNamesRepeatOnlyWithinOneMask)
{
    for (const char* name : {"Dough", "DOUGH"}) {
        CDrawObj* recipe = Add(ObjectKind::Recipe, {10, -10, 200, -100});
        // The names differ in case only and still count as the same; the error quotes the second
        // spelling.
        recipe->PropertiesAs<CVfRecipe>()->m_recipeName = name;
    }
    const std::string twice = ErrorLine(FormatResString(759, {"DOUGH"}));
    // Counts afresh at each call over a summary that keeps growing, hence 1 after the first run
    // and 2 after the second.
    auto countTwice = [&] { return std::count(context.SummaryLines().begin(), context.SummaryLines().end(), twice); };
    const CMskHeader& place = Compile();
    const std::vector<RecordHead> heads = Walk(archive.Bytes(), start, place.m_blockTableOffset);
    ASSERT_EQ(heads.size(), 2u);
    for (const RecordHead& head : heads) {
        EXPECT_EQ(head.type, 1008);
        EXPECT_EQ(head.length, 23);
        EXPECT_EQ(Word(archive.Bytes(), head.offset + 28), 0);  // one shared definition
    }
    EXPECT_EQ(countTwice(), 1);
    // The next mask's walk starts without names: its own pair repeats once.
    Compile();
    EXPECT_EQ(countTwice(), 2);
    // The definitions outlive a run in the context, so the second run reuses the one entry.
    EXPECT_EQ(context.m_recipeDefs.size(), 1u);
}

}  // namespace
