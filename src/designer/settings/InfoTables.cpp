/*
 * Turns a project's tags and data blocks into tables of text cells, with the columns and tag lists
 * that a set of chosen boxes selects. A build function filters its column table by the choice,
 * then makes a row per tag or block by asking TagCell or BlockCell for each remaining column, so
 * cells and headings match by index. IsChosen is the one test behind the filtering. The InfoCells
 * functions give the texts of single values and also serve the printed reports, so a change to
 * them shows in both.
 */
#include "designer/settings/InfoTables.h"

#include <algorithm>
#include <array>

#include "designer/app/ProjectTagView.h"
#include "designer/base/TextResources.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ReportCells.h"
#include "platform/Format.h"

namespace {

// Must agree with the run of type names in the text resources: 1298 to 1315 are 18 texts.
constexpr int kBlockTypeCount = 18;
constexpr int kBlockTypeNameSize = 25;
// This and the next three are the lengths of the text runs handed to RangedText; a value added to
// one of them needs its text directly behind the run.
constexpr int kClassCount = 3;
constexpr int kFormatCount = 6;
constexpr int kLimitModeCount = 3;
constexpr int kBitPresetCount = 2;
constexpr char kJoint[] = ", ";
constexpr char kTwoBlanks[] = "  ";

// The joint goes in only once there is some text, so leading empty parts vanish while inner ones
// show: "", "a" gives "a", but "a", "", "b" gives "a, , b" with kJoint.
std::string Join(const std::vector<std::string>& parts, const char* joint)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : joint) + part;
    return text;
}

std::vector<std::string> NamesAsText(const std::vector<std::string>& names)
{
    std::vector<std::string> texts;
    texts.reserve(names.size());
    for (const std::string& name : names)
        texts.push_back(ArchiveNameText(name));
    return texts;
}

// A range test, which relies on Byte, Word and DoubleWord following one another in value with no
// other data type between them.
bool IsValueTag(const COneTagInfo& tag)
{
    return tag.m_dataType >= TagDataType::Byte && tag.m_dataType <= TagDataType::DoubleWord;
}

bool IsErrorTag(const COneTagInfo& tag)
{
    return tag.m_dataType == TagDataType::ErrorBit;
}

// "A:..  B:.." when the tag has a format B, else format A's alone.
std::string PairOrFirst(const COneTagInfo& tag, const std::string& first, const std::string& second)
{
    if (!InfoCells::HasFormatB(tag))
        return first;
    return "A:" + first + kTwoBlanks + "B:" + second;
}

// Four names when the limits come from tags, otherwise five numbers with the preset in the middle.
// A minimum of 0, limits of 10 and 90, a preset of 50 and a maximum of 100 give "0  10  50  90
// 100".
std::string LimitsCell(const COneTagInfo& tag)
{
    if (tag.m_limitMode == COneTagInfo::kLimitsFromTags)
        return Join(NamesAsText({tag.m_minTagName, tag.m_lowerTagName, tag.m_upperTagName, tag.m_maxTagName}),
                    kTwoBlanks);
    std::vector<std::string> values;
    for (int64_t value : {tag.m_minimum, tag.m_lowerLimit, tag.m_preset, tag.m_upperLimit, tag.m_maximum})
        values.push_back(std::to_string(value));
    return Join(values, kTwoBlanks);
}

struct TagUsage {
    std::vector<std::string> blocks;
    std::vector<std::string> addresses;
    std::vector<std::string> masks;
};

// Works in two stages: boxes that suit any tag are answered first, then those of value tags or of
// error tags. A box that does not fit the kind of tag gives an empty text, so mixed lists can
// share one set of columns and a row still has a cell for each.
std::string TagCell(const CProjectData& project, const COneTagInfo& tag, const TagUsage& usage, int box)
{
    const bool value = IsValueTag(tag);
    const bool error = IsErrorTag(tag);
    switch (box) {
    case InfoBox::AnyTagList: return InfoCells::TagTypeText(tag);
    case InfoBox::Name: return ArchiveNameText(tag.m_name);
    case InfoBox::Direction: return InfoCells::DirectionText(tag.m_class);
    case InfoBox::Masks: return Join(NamesAsText(usage.masks), kJoint);
    case InfoBox::Addresses: return Join(usage.addresses, kJoint);
    case InfoBox::Blocks: return Join(NamesAsText(usage.blocks), kJoint);
    case InfoBox::KindText: return value ? std::string() : InfoCells::KindText(tag.m_bitPreset);
    default: break;
    }
    if (value) {
        switch (box) {
        case InfoBox::Format: return InfoCells::FormatName(tag.m_format);
        case InfoBox::Limits: return LimitsCell(tag);
        case InfoBox::Texts:
            return "A:" + StandardTextOf(project, tag.m_unitText1) + kTwoBlanks +
                   "B:" + StandardTextOf(project, tag.m_unitText2);
        case InfoBox::Decimals:
            return PairOrFirst(tag, std::to_string(tag.m_decimals1), std::to_string(tag.m_decimals2));
        case InfoBox::Digits: return PairOrFirst(tag, std::to_string(tag.m_digits1), std::to_string(tag.m_digits2));
        case InfoBox::Unit:
            return PairOrFirst(tag, StandardTextOf(project, tag.m_unitText1), StandardTextOf(project, tag.m_unitText2));
        case InfoBox::Multiplier:
            return PairOrFirst(tag, std::to_string(tag.m_scale1Numerator), std::to_string(tag.m_scale2Numerator));
        case InfoBox::Divisor:
            return PairOrFirst(tag, std::to_string(tag.m_scale1Denominator), std::to_string(tag.m_scale2Denominator));
        case InfoBox::Offset:
            return PairOrFirst(tag, std::to_string(tag.m_scale1Offset), std::to_string(tag.m_scale2Offset));
        case InfoBox::LimitMode: return InfoCells::LimitModeName(tag.m_limitMode);
        default: return {};
        }
    }
    if (error) {
        switch (box) {
        case InfoBox::ErrorNumber: return std::to_string(tag.m_errorNumber);
        case InfoBox::ErrorText: return ListTextOf(project, 2, tag.m_errorTextNumber);
        case InfoBox::HelpText: {
            // A missing help text is replaced, while a missing error text above stays as it comes
            // from the list.
            const std::string help = ListTextOf(project, 1, tag.m_helpTextNumber);
            return help.empty() ? LoadResString(33092) : help;
        }
        default: return {};
        }
    }
    return {};
}

// The order comes from the column table and not from the choice.
std::vector<InfoColumn> ChosenColumns(const std::vector<InfoColumn>& all, const InfoChoice& choice)
{
    std::vector<InfoColumn> shown;
    for (const InfoColumn& column : all)
        if (IsChosen(choice, column.box))
            shown.push_back(column);
    return shown;
}

// The slot of the block on that connection, -1 when none carries it.
int SlotOnConnection(const COneBlockInfo& block, int connection)
{
    // If several slots carry the connection, the lowest one counts. BuildBlockInfoTable turns
    // negative connections away before it searches.
    for (int slot = 0; slot < COneBlockInfo::kSlotCount; ++slot)
        if (block.m_links[static_cast<size_t>(slot)] == connection)
            return slot;
    return -1;
}

// Describes the block as seen from one connection: the PLC type and both addresses belong to that
// connection, the other cells to the whole block. BuildBlockInfoTable has already dropped blocks
// without a slot there, so the slot handed to FormatLinkAddress is a real one.
std::string BlockCell(const CProjectData& project, const CPlcSetup* plcSetup, const COneBlockInfo& block,
                      int connection, int box)
{
    const int slot = SlotOnConnection(block, connection);
    const std::string addressText = slot >= 0 ? block.m_startAddresses[static_cast<size_t>(slot)] : std::string();
    switch (box) {
    case InfoBox::BlockName: return ArchiveNameText(block.m_name);
    case InfoBox::BlockType: return InfoCells::BlockTypeName(block.m_type);
    case InfoBox::BlockDirection: return block.GetDirectionText();
    case InfoBox::Slots: {
        std::vector<std::string> usedSlots;
        for (int used : InfoCells::SlotsInUse(block))
            usedSlots.push_back(std::to_string(used));
        return Join(usedSlots, kJoint);
    }
    case InfoBox::PlcType: return InfoCells::PlcTypeName(project, plcSetup, connection);
    case InfoBox::AddressText: return addressText.empty() ? LoadResString(33092) : ArchiveNameText(addressText);
    case InfoBox::Address: return ArchiveNameText(block.FormatLinkAddress(slot));
    case InfoBox::Entries: return std::to_string(block.m_tagNames.size());
    case InfoBox::UsedEntries: return std::to_string(InfoCells::CountUsedEntries(block));
    // The interval is shown for user block types only; other types get a fixed text.
    case InfoBox::Option: return block.IsUserBlockType() ? InfoCells::OptionText(block) : LoadResString(46600);
    default: return {};
    }
}

}  // namespace

// This order is the column order of the table, and FullTagChoice draws its boxes from here. A new
// entry also needs a case in TagCell, or its cells stay empty.
const std::vector<InfoColumn>& TagInfoColumns()
{
    static const std::vector<InfoColumn> columns{
        {InfoBox::AnyTagList, TextId(1328)}, {InfoBox::Name, TextId(1637)},       {InfoBox::Direction, TextId(1638)},
        {InfoBox::Masks, TextId(1665)},      {InfoBox::Addresses, TextId(1641)},  {InfoBox::Format, TextId(1642)},
        {InfoBox::Limits, TextId(1664)},     {InfoBox::KindText, TextId(1639)},   {InfoBox::Texts, TextId(1651)},
        {InfoBox::Blocks, TextId(1640)},     {InfoBox::Decimals, TextId(1649)},   {InfoBox::Digits, TextId(1650)},
        {InfoBox::Unit, TextId(1645)},       {InfoBox::Multiplier, TextId(1646)}, {InfoBox::Divisor, TextId(1647)},
        {InfoBox::Offset, TextId(1648)},     {InfoBox::LimitMode, TextId(1659)},  {InfoBox::ErrorNumber, TextId(1657)},
        {InfoBox::ErrorText, TextId(1658)},  {InfoBox::HelpText, TextId(122)},
    };
    return columns;
}

// An entry added here also joins FullBlockChoice and needs its case in BlockCell.
const std::vector<InfoColumn>& BlockInfoColumns()
{
    // The address text is the block's start address on the connection; the formatted
    // address is that of its last element, so the headings say start and end.
    static const std::vector<InfoColumn> columns{
        {InfoBox::BlockName, TextId(1637)},   {InfoBox::BlockType, TextId(1328)}, {InfoBox::BlockDirection, TextId(1638)},
        {InfoBox::Slots, TextId(1592)},       {InfoBox::PlcType, TextId(1590)},   {InfoBox::AddressText, TextId(47640)},
        {InfoBox::Address, TextId(1586)},     {InfoBox::Entries, TextId(1587)},   {InfoBox::UsedEntries, TextId(1591)},
        {InfoBox::Option, TextId(1588)},
    };
    return columns;
}

// These boxes select rows, not columns: each one lets a tag list into the table. They also decide
// whether the AnyTagList column appears.
const std::vector<int>& TagListBoxes()
{
    static const std::vector<int> boxes{InfoBox::ValueTags, InfoBox::BitTags, InfoBox::ErrorTags};
    return boxes;
}

// Gives a table of two columns, the tag type and the name, because a ticked list brings the
// AnyTagList column with it.
InfoChoice DefaultTagChoice()
{
    return {InfoBox::ValueTags, InfoBox::Name};
}

InfoChoice DefaultBlockChoice()
{
    return {InfoBox::BlockName};
}

// The three list boxes and every column box but AnyTagList, which IsChosen derives from the lists
// and never looks up.
InfoChoice FullTagChoice()
{
    InfoChoice choice(TagListBoxes().begin(), TagListBoxes().end());
    for (const InfoColumn& column : TagInfoColumns())
        if (column.box != InfoBox::AnyTagList)
            choice.insert(column.box);
    return choice;
}

InfoChoice FullBlockChoice()
{
    InfoChoice choice;
    for (const InfoColumn& column : BlockInfoColumns())
        choice.insert(column.box);
    return choice;
}

// AnyTagList counts as ticked as soon as one of the tag lists is; any other box is looked up
// directly.
bool IsChosen(const InfoChoice& choice, int box)
{
    if (box == InfoBox::AnyTagList)
        return std::any_of(TagListBoxes().begin(), TagListBoxes().end(),
                           [&](int list) { return choice.count(list) != 0; });
    return choice.count(box) != 0;
}

// Rows come list by list: value tags, bit tags, error tags, each in the project's order. With
// column boxes ticked but no list, the table has headings and no rows.
InfoTable BuildTagInfoTable(const CProjectData& project, const CPlcSetup* plcSetup, const InfoChoice& choice)
{
    InfoTable table;
    table.columns = ChosenColumns(TagInfoColumns(), choice);
    if (table.columns.empty())
        return table;
    const ProjectTagView view(project, plcSetup);
    // Value tags are list 0, bit tags list 2, error tags list 1.
    const std::array<std::pair<int, size_t>, 3> lists{
        {{InfoBox::ValueTags, 0}, {InfoBox::BitTags, 2}, {InfoBox::ErrorTags, 1}}};
    for (const auto& [box, list] : lists) {
        if (!IsChosen(choice, box))
            continue;
        for (const auto& tag : project.m_tagLists[list]) {
            if (!tag)
                continue;
            // Fetched once per tag and shared by the cells of its row. Unlike the reports, this
            // keeps the "---" that the listing gives for a tag in no block.
            TagUsage usage;
            tag->ListDataBlocks(view, usage.blocks, usage.addresses, usage.masks);
            std::vector<std::string> row;
            for (const InfoColumn& column : table.columns)
                row.push_back(TagCell(project, *tag, usage, column.box));
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

// One row for each block that has a slot on the connection. The columns are set before the
// connection is tested, so a negative one still returns the headings, without rows.
InfoTable BuildBlockInfoTable(const CProjectData& project, const CPlcSetup* plcSetup, const InfoChoice& choice,
                              int connection)
{
    InfoTable table;
    table.columns = ChosenColumns(BlockInfoColumns(), choice);
    if (connection < 0 || table.columns.empty())
        return table;
    for (const auto& block : project.m_blocks) {
        if (!block || SlotOnConnection(*block, connection) < 0)
            continue;
        std::vector<std::string> row;
        for (const InfoColumn& column : table.columns)
            row.push_back(BlockCell(project, plcSetup, *block, connection, column.box));
        table.rows.push_back(std::move(row));
    }
    return table;
}

namespace InfoCells {

std::string BlockTypeName(int type)
{
    // Without this test a wrong type would load a text that belongs to something else. Type 6
    // loads text 1304, and type 17 is the last valid one.
    if (type < 0 || type >= kBlockTypeCount)
        return {};
    char buffer[kBlockTypeNameSize];
    int size = kBlockTypeNameSize;
    // text numbers: 1298-1315
    return LoadResString(1298 + static_cast<unsigned>(type), &size, buffer);
}

// Our block type names carry no trailing block word, so the whole name is the tag's type.
std::string TagTypeText(const COneTagInfo& tag)
{
    // The types lie in pairs, and class 0 takes the higher of the two: a word tag is type 8 in
    // class 0 and type 7 in any other class. Error bits ignore the class.
    const bool class0 = tag.m_class == 0;
    switch (tag.m_dataType) {
    case TagDataType::Byte: return BlockTypeName(class0 ? 6 : 5);
    case TagDataType::Word: return BlockTypeName(class0 ? 8 : 7);
    case TagDataType::DoubleWord: return BlockTypeName(class0 ? 10 : 9);
    case TagDataType::Bit: return BlockTypeName(class0 ? 4 : 3);
    case TagDataType::ErrorBit: return BlockTypeName(0);
    default: return {};
    }
}

// Class 0 reads text 894 and class 2 text 896.
std::string DirectionText(int tagClass)
{
    // text numbers: 894-896
    return RangedText(894, tagClass, kClassCount);
}

std::string FormatName(int format)
{
    // text numbers: 138-143
    return RangedText(138, format, kFormatCount);
}

std::string LimitModeName(int mode)
{
    // text numbers: 33177-33179
    return RangedText(33177, mode, kLimitModeCount);
}

std::string KindText(int bitPreset)
{
    // text numbers: 33174, 33175
    return RangedText(33174, bitPreset, kBitPresetCount);
}

// Decides everywhere whether the second set of unit, scale, decimals and digits is shown; 0 and
// negative numbers mean there is none.
bool HasFormatB(const COneTagInfo& tag)
{
    return tag.m_unitSet >= 1;
}

// Empty when the number is outside the project's connections or its entry is empty; the block
// report prints a replacement text then. A PLC that the setup does not list, or a null setup,
// gives text 33000 with the id filled in.
std::string PlcTypeName(const CProjectData& project, const CPlcSetup* plcSetup, int connection)
{
    const auto& links = project.m_projInfo.m_links;
    if (connection < 0 || connection >= static_cast<int>(links.size()) || !links[static_cast<size_t>(connection)])
        return {};
    const int plcId = links[static_cast<size_t>(connection)]->m_plcId;
    const COnePlc* found = nullptr;
    if (plcSetup)
        for (const auto& plc : plcSetup->GetPlcs())
            if (plc && plc->m_plcId == plcId)
                found = plc.get();
    return found ? ArchiveNameText(found->m_name) : FormatResString(33000, {plcId});
}

// An interval of 0 has its own text; 500 gives "500".
std::string OptionText(const COneBlockInfo& block)
{
    return block.m_intervalValue == 0 ? LoadResString(183) : std::to_string(block.m_intervalValue);
}

// In rising order, which the block report keeps for the lines of its slot cells.
std::vector<int> SlotsInUse(const COneBlockInfo& block)
{
    std::vector<int> usedSlots;
    for (int slot = 0; slot < COneBlockInfo::kSlotCount; ++slot)
        if (block.m_links[static_cast<size_t>(slot)] != COneBlockInfo::kNoLink)
            usedSlots.push_back(slot);
    return usedSlots;
}

// Counts the entries that name a tag: "a", "", "b" gives 2, while the Entries column shows 3.
int CountUsedEntries(const COneBlockInfo& block)
{
    return static_cast<int>(
        std::count_if(block.m_tagNames.begin(), block.m_tagNames.end(), [](const std::string& n) { return !n.empty(); }));
}

}  // namespace InfoCells
