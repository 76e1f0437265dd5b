/*
 * Checks the curve diagram record across its three layouts: format 2, format 1 and the layout of
 * 1.14 masks, which has no format word. Older layouts are converted to format 2 on loading, and
 * part of the old curve mode moves into an option bit of the archive block the diagram names. That
 * makes loading change the project, so the tests watch the block words and the modified flag as
 * well as the record. The byte builders share their middle parts, and ConvertedFormat2 gives the
 * bytes expected after a conversion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// A project with the curve archive blocks "Arch" (option word 0x12) and "Other" (0).
class ArchiveBlockContext : public test::VfTestContext {
public:
    // Stands in for the project's archive list. The result tells whether the option word really
    // changed, and the tests expect the project to be marked as modified just in that case.
    bool SetGraphBlockOptionBits(const std::string& blockName, uint32_t bits, bool set) override
    {
        // A diagram without an archive has an empty name, which must match no block.
        if (blockName.empty())
            return false;
        for (auto& [name, option] : blocks) {
            // The comparison ignores case, so a diagram's "arch" finds the block "Arch". The form
            // of std::equal with both ends also rejects names of different length.
            if (!std::equal(name.begin(), name.end(), blockName.begin(), blockName.end(),
                            [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                continue;
            const uint32_t before = option;
            // With bits 4, setting turns 0x12 into 0x16 and clearing turns 0x16 back into 0x12.
            // Clearing the bit in 0x12 changes nothing and returns false.
            option = set ? option | bits : option & ~bits;
            return option != before;
        }
        return false;
    }

    // Public, so that a test can preset an option word before the load and read it afterwards.
    std::map<std::string, uint32_t> blocks{{"Arch", 0x12}, {"Other", 0}};
};

// Curve i: tag "Tag<i>", line value 16, colour 41 + i.
Bytes Curves(bool withFormat)
{
    const auto curve = [&](int i) {
        // The first state introduces its class by name and later ones refer back to it by number.
        // Classes and objects share one count: the diagram class is 1, the diagram 2 and the state
        // class 3.
        return Cat(i == 0 ? test::NewClass("CStateVfObject") : test::KnownClass(3), withFormat ? I32(0) : Bytes{},
                   I32(0), Str("Tag" + std::to_string(i)), I32(16), I32(14), I32(1), I32(41 + i), I32(8), I32(0),
                   I32(0), I32(0));
    };
    return Cat(test::Count(2), curve(0), curve(1));
}

// Hidden while "H" is 0; look 2 in colour 3.
Bytes Condition(int32_t look = 2, int32_t color = 3)
{
    return Cat(I32(1), Str("#NONE"), I32(2), I32(0), I32(look), I32(color), Str("H"));
}

// Head style 4, archive "arch", time divider 2, diagram option 1, that curve mode, axis 3,
// spacings 11 to 14, colour 1 21, colours 3 to 7 23 to 27.
Bytes DiagramFields(int32_t curveMode)
{
    // Colour 2 is absent between 21 and 23 because the stream carries it later, among the fields
    // added with format 2.
    return Cat(I32(4), Str("arch"), I32(2), I32(1), I32(curveMode), I32(3), I32(11), I32(12), I32(13), I32(14), I32(21),
               I32(23), I32(24), I32(25), I32(26), I32(27));
}

// Option words 31, 32 (the flag byte), 33, 34, 35, texts, colour 2 22, time factor 5, mode
// tag "Mode", second tags "A2" and "".
Bytes FormatTwoFields()
{
    // The second tags have their own count, which here equals the number of curves: "A2" belongs
    // to curve 0 and the empty text to curve 1.
    return Cat(I32(31), I32(32), I32(33), I32(34), I32(35), Str("T1"), Str("T2"), Str("T3"), I32(22), I32(5), Str("Mode"),
               test::Count(2), Str("A2"), Str(""));
}

Bytes Format2()
{
    // The added fields come after the 64 reserved bytes, so the part up to there has the same
    // order as in format 1.
    return Cat(test::NewClass("CVfCurveDiagram"), I32(2), Curves(true), Condition(), DiagramFields(2),
               test::Repeat(0, 64), FormatTwoFields());
}

Bytes Format1(int32_t curveMode, const std::string& archive = "arch")
{
    // The reserved bytes are 0x55 rather than 0, so a store that passed them on would differ from
    // the zeros in ConvertedFormat2.
    return Cat(test::NewClass("CVfCurveDiagram"), I32(1), Curves(true), Condition(), I32(4), Str(archive), I32(2), I32(1),
               I32(curveMode), I32(3), I32(11), I32(12), I32(13), I32(14), I32(21), I32(23), I32(24), I32(25), I32(26),
               I32(27), test::Repeat(0x55, 64));
}

// A mask up to 1.14: the old condition (switches 2, tag "H", value 0) and 60 bytes.
Bytes Format0()
{
    // Here the condition follows the diagram fields, whereas the later formats put it before them.
    // Curve mode 7 is an old value that the conversion reduces to 1.
    return Cat(test::NewClass("CVfCurveDiagram"), Curves(false), DiagramFields(7), I32(2), Str("H"), I32(0),
               test::Repeat(0x66, 60));
}

// What a converted diagram writes: the defaults of format 2 with colour 2 = colour 1.
Bytes ConvertedFormat2(int32_t curveMode, int32_t look = 2, int32_t color = 3)
{
    // Fields the old layouts lack get the values of a new diagram, such as 100 for option word 4
    // and 1 for the time factor. Colour 2 is the exception: it takes 21 from colour 1.
    return Cat(test::NewClass("CVfCurveDiagram"), I32(2), Curves(true), Condition(look, color), DiagramFields(curveMode),
               test::Repeat(0, 64), I32(1), I32(0), I32(0), I32(0), I32(100), Str(""), Str(""), Str(""), I32(21), I32(1),
               Str(""), test::Count(2), Str(""), Str(""));
}

void ExpectDiagramFields(const CVfCurveDiagram& record)
{
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_headStyle, 4);
    EXPECT_EQ(record.m_archiveName, "arch");
    EXPECT_EQ(record.m_timeDivider, 2);
    EXPECT_EQ(record.m_diagramOption, 1);
    EXPECT_EQ(record.m_axisByte, 3);
    EXPECT_EQ(record.m_spacingX1, 11);
    EXPECT_EQ(record.m_spacingY2, 14);
    EXPECT_EQ(record.m_color1, 21);
    EXPECT_EQ(record.m_color3, 23);
    EXPECT_EQ(record.m_color7, 27);
    ASSERT_EQ(record.m_states.size(), 2u);
    EXPECT_EQ(record.m_states[1]->m_name, "Tag1");
    EXPECT_EQ(record.m_states[1]->m_foreColor, 42);
    EXPECT_EQ(record.m_disable.m_hideTag, "H");
}

}  // namespace

TEST(VfCurveDiagram, NewDiagramHas32Curves)
{
    test::VfTestContext context;
    const CVfCurveDiagram record(1);
    EXPECT_EQ(record.Kind(), 16);
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_headStyle, 3);
    EXPECT_EQ(record.m_timeDivider, 1);
    EXPECT_EQ(record.m_timeFactor, 1);
    EXPECT_EQ(record.m_spacingX1, 10);
    EXPECT_EQ(record.m_spacingY2, 10);
    const int32_t colors[] = {record.m_color1, record.m_color2, record.m_color3, record.m_color4,
                              record.m_color5, record.m_color6, record.m_color7};
    const int32_t expected[] = {7, 7, 7, 7, 8, 8, 7};
    EXPECT_TRUE(std::equal(std::begin(colors), std::end(colors), std::begin(expected)));
    EXPECT_EQ(record.m_optionWord1, 1);
    EXPECT_EQ(record.m_optionWord4, 100);
    ASSERT_EQ(record.m_states.size(), 32u);
    // Each new curve gets its own colour, 1 to 32, and m_font holds the line value 16.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(record.m_states[i]->m_foreColor, i + 1);
        EXPECT_EQ(record.m_states[i]->m_font, 16);
    }
    // There is one second tag for each curve, all empty at first.
    EXPECT_EQ(record.m_curveTags2, std::vector<std::string>(32));

    // A record made for loading starts without curves or second tags, so no defaults can mix with
    // what the stream brings.
    const CVfCurveDiagram forLoad;
    EXPECT_TRUE(forLoad.m_states.empty());
    EXPECT_TRUE(forLoad.m_curveTags2.empty());
}

TEST(VfCurveDiagram, Format2FieldsFollowTheReservedBytes)
{
    ArchiveBlockContext context;
    auto record = test::LoadRecord<CVfCurveDiagram>(Format2());
    ASSERT_NE(record, nullptr);
    ExpectDiagramFields(*record);
    EXPECT_EQ(record->m_curveMode, 2);
    EXPECT_EQ(record->m_optionWord1, 31);
    EXPECT_EQ(record->m_optionByte, 32);
    EXPECT_EQ(record->m_optionWord4, 35);
    EXPECT_EQ(record->m_text3, "T3");
    EXPECT_EQ(record->m_color2, 22);
    EXPECT_EQ(record->m_timeFactor, 5);
    EXPECT_EQ(record->m_modeTag, "Mode");
    EXPECT_EQ(record->m_curveTags2, (std::vector<std::string>{"A2", ""}));
    EXPECT_EQ(context.blocks["Arch"], 0x12u) << "a current diagram leaves its block alone";
    EXPECT_FALSE(context.IsProjectModified());
    EXPECT_EQ(test::StoredObject(*record), Format2());
    test::ExpectRecordCutsDamaged<CVfCurveDiagram>(Format2());
}

// The old format kept the curve mode's meaning in the archive block; the change of the
// block is a change of the project.
TEST(VfCurveDiagram, Format1SetsTheBlockBitAndMarksTheProject)
{
    ArchiveBlockContext context;
    auto record = test::LoadRecord<CVfCurveDiagram>(Format1(5));
    ASSERT_NE(record, nullptr);
    ExpectDiagramFields(*record);
    // The stored mode 5 becomes 1. What is left of its meaning is the bit 4 that turns the block's
    // 0x12 into 0x16.
    EXPECT_EQ(record->m_curveMode, 1);
    EXPECT_EQ(record->m_color2, 21);
    EXPECT_EQ(record->m_curveTags2, std::vector<std::string>(2));
    EXPECT_EQ(context.blocks["Arch"], 0x16u);
    EXPECT_EQ(context.blocks["Other"], 0u);
    EXPECT_TRUE(context.IsProjectModified());
    EXPECT_EQ(test::StoredObject(*record), ConvertedFormat2(1));
    test::ExpectRecordCutsDamaged<CVfCurveDiagram>(Format1(5));
}

TEST(VfCurveDiagram, Format1ModeZeroClearsTheBlockBit)
{
    ArchiveBlockContext context;
    // The bit has to be set beforehand, or clearing it would change nothing and the project would
    // stay unmodified.
    context.blocks["Arch"] = 0x16;
    auto record = test::LoadRecord<CVfCurveDiagram>(Format1(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_curveMode, 0);
    EXPECT_EQ(context.blocks["Arch"], 0x12u);
    EXPECT_TRUE(context.IsProjectModified());

    // A block that already has the bit as converted is no change.
    ArchiveBlockContext unchanged;
    ASSERT_NE(test::LoadRecord<CVfCurveDiagram>(Format1(0)), nullptr);
    EXPECT_EQ(unchanged.blocks["Arch"], 0x12u);
    EXPECT_FALSE(unchanged.IsProjectModified());
}

TEST(VfCurveDiagram, UnknownArchiveNameChangesNoBlock)
{
    ArchiveBlockContext context;
    const auto before = context.blocks;
    // One name matches no block and the other is empty. The curve mode is still converted from 3
    // to 1, because that does not depend on finding the block.
    for (const std::string name : {"Nothing", ""}) {
        auto record = test::LoadRecord<CVfCurveDiagram>(Format1(3, name));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_curveMode, 1);
        EXPECT_EQ(context.blocks, before);
        EXPECT_FALSE(context.IsProjectModified());
    }
}

TEST(VfCurveDiagram, OldLayoutOfMask114)
{
    ArchiveBlockContext context;
    auto record = test::LoadRecord<CVfCurveDiagram>(Format0(), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectDiagramFields(*record);
    EXPECT_EQ(record->m_curveMode, 1);
    EXPECT_EQ(record->m_disable.m_flags, 2);
    EXPECT_EQ(record->m_disable.m_values, 0);
    // Index 59 is the last of the 60 old reserved bytes. The record keeps them in memory, yet the
    // stored form below has zeros in their place.
    EXPECT_EQ(record->m_reserved[59], 0x66);
    EXPECT_EQ(context.blocks["Arch"], 0x16u);
    // The old condition has no look or colour, so the converted one shows the defaults 0 and 7
    // instead of 2 and 3.
    EXPECT_EQ(test::StoredObject(*record), ConvertedFormat2(1, 0, 7));
    test::ExpectRecordCutsDamaged<CVfCurveDiagram>(Format0(), 1, 14);
}

TEST(VfCurveDiagram, AssignCopiesNamesTextsAndTags)
{
    ArchiveBlockContext context;
    auto source = test::LoadRecord<CVfCurveDiagram>(Format2());
    ASSERT_NE(source, nullptr);
    // The target starts with 32 curves and as many second tags. Assign must replace them, not add
    // to them, to end with the two of the source.
    CVfCurveDiagram target(1);
    EXPECT_EQ(target.Assign(*source), 2);
    EXPECT_EQ(target.m_archiveName, "arch");
    EXPECT_EQ(target.m_text1, "T1");
    EXPECT_EQ(target.m_text2, "T2");
    EXPECT_EQ(target.m_text3, "T3");
    EXPECT_EQ(target.m_modeTag, "Mode");
    EXPECT_EQ(test::StoredObject(target), Format2());
}

TEST(VfCurveDiagram, RemapMovesDiagramAndCurveColours)
{
    ArchiveBlockContext context;
    auto record = test::LoadRecord<CVfCurveDiagram>(Format2());
    ASSERT_NE(record, nullptr);
    // 0xFFFF is not an ordinary colour index, and a remap must leave it alone while the other
    // colours move up by 100.
    record->m_color6 = 0xFFFF;
    record->RemapColors(nullptr, nullptr);
    EXPECT_EQ(record->m_color1, 121);
    EXPECT_EQ(record->m_color2, 122);
    EXPECT_EQ(record->m_color3, 123);
    EXPECT_EQ(record->m_color4, 124);
    EXPECT_EQ(record->m_color5, 125);
    EXPECT_EQ(record->m_color6, 0xFFFF);
    EXPECT_EQ(record->m_color7, 127);
    // The remap reaches the curves and the condition too: 41 becomes 141 and the condition's 3
    // becomes 103.
    EXPECT_EQ(record->m_states[0]->m_foreColor, 141);
    EXPECT_EQ(record->m_states[1]->m_foreColor, 142);
    EXPECT_EQ(record->m_disable.m_color, 103);
}
