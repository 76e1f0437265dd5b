/*
 * Builds one message for each usable data block, sorts the messages into the lists of the compile
 * context and writes the lists and block names to the archive. BuildMessageLists resolves the
 * project's connections once, then checks each block's addresses before it fills lengths and tag
 * entries. A message's number is its position in its list, and blocks, tag heads and entries refer
 * to it, so the order must stay fixed once built. The Write functions need finished lists.
 */
#include "designer/compiler/MessageLists.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneSyntax.h"
#include "designer/model/PlcAddress.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"

namespace {

constexpr int kLinkCount = CMsg::kLinkCount;
constexpr int kPlcTextBlock = 13;
constexpr int kControlBlock = 14;
constexpr int kStateBlock = 15;
constexpr size_t kMaxNameLength = 255;
// A message's size in words is 16 bits and holds its fixed part.
constexpr size_t kMaxEntries = 0xFFFF - CMsg::kFixedWords;
// Message numbers are 16 bits, and 0xFFFF means none.
constexpr size_t kMaxListMessages = 0xFFFF;

// Checking states of one connection; bit 0 means the block gets a message.
constexpr int kStateUnused = 32;
constexpr int kStateBadLink = 16;
constexpr int kStateNoAddress = 8;
constexpr int kStateBadAddress = 4;
// 3 and 1 have bit 0 set and let the block through; 4, 8, 16 and 32 do not.
constexpr int kStateParsed = 3;
constexpr int kStateSystemBlock = 1;

// Indexed by block type, 0 to 17, so a row's place matters as much as its values. Types 11 and 12
// start with -1 because they have no message list.
constexpr BlockTypeLists kBlockTypeLists[] = {
    {2, 3, 3},    {3, 3, 3},    {4, 3, 3},    {0, 1, 1},    {1, 2, 2},    {5, 4, 4},
    {6, 5, 5},    {7, 6, 6},    {8, 7, 7},    {9, 8, 8},    {10, 9, 9},   {-1, 0, 6},
    {-1, 0, 7},   {11, 102, 0}, {12, 100, 0}, {13, 101, 0}, {14, 103, 0}, {15, 105, 0},
};

bool IsSystemBlockType(int type)
{
    return type >= kPlcTextBlock && type <= 17;
}

// Type 13 is a system block too but is left out here, since it does carry entries.
bool HasNoEntries(int type)
{
    return type >= kControlBlock && type <= 17;
}

// The tag list the names of a block type are looked up in: error tags, bit tags or data tags.
int TagListOfBlockType(int type)
{
    if (type >= 0 && type <= 2)
        return 1;
    if (type == 3 || type == 4)
        return 2;
    return 0;
}

const TagList& TagListOf(const CCompileContext& context, int list)
{
    return context.Project().m_tagLists[static_cast<size_t>(list)];
}

MessageLinks CollectLinks(CCompileContext& context, const CPlcSetup* catalogue)
{
    MessageLinks links;
    const auto& projectLinks = context.Project().m_projInfo.m_links;
    for (int i = 0; i < kLinkCount && i < static_cast<int>(projectLinks.size()); ++i) {
        const COneLink* link = projectLinks[static_cast<size_t>(i)].get();
        if (!link)
            continue;
        // The slot number is kept even when earlier slots are empty, so links and plcs can be
        // indexed by connection. Without a catalogue plcs stays unfilled, and CheckOneAddress then
        // treats the connection as unused.
        links.links[static_cast<size_t>(i)] = link;
        if (catalogue)
            links.plcs[static_cast<size_t>(i)] = catalogue->FindPlcById(link->m_plcId, i, &context);
    }
    return links;
}

// The error of a failed address check by the parser's code.
void ReportBadAddress(CCompileContext& context, int code, const std::string& address, const COneBlockInfo& block,
                      const COnePlc& plc)
{
    // This text reports the number of tags instead of the address, so it takes other arguments
    // than the rest.
    if (code == AddressCode::BlockTooLong) {
        context.CompileLogLine(
            FormatResString(887, {block.m_name, static_cast<int>(block.m_tagNames.size()), plc.m_name}),
            CCompileContext::kError);
        return;
    }
    // Text 188 is the fallback for codes that have no text of their own below.
    unsigned id = TextId(188);
    if (code == AddressCode::Shape)
        id = TextId(760);
    else if (code == AddressCode::Step)
        id = TextId(763);
    else if (code == AddressCode::Range)
        id = TextId(762);
    else if (code == AddressCode::BlockRange)
        id = TextId(761);
    else if (code == AddressCode::NoSyntax)
        id = TextId(892);
    // text numbers: 188, 760-763, 892
    context.CompileLogLine(FormatResString(id, {address, block.m_name, plc.m_name}), CCompileContext::kError);
}

void TakeParsedAddress(CMsgPlcAdr& entry, const COneSyntax& syntax, const AddressFields& fields)
{
    entry.m_area = syntax.GetAreaCode();
    for (int j = 0; j < kAddressFieldCount; ++j) {
        // The parser returns the fields in the order of the syntax, while the message stores them
        // by identifier, counted from 1: if field 0 has identifier 3, its value goes to
        // m_address[2]. Identifiers outside the range are not stored.
        const int identifier = syntax.GetFieldIdentifier(j);
        if (identifier >= 1 && identifier <= kAddressFieldCount)
            entry.m_address[static_cast<size_t>(identifier - 1)] = static_cast<uint16_t>(fields[static_cast<size_t>(j)]);
    }
}

// The state of one connection after checking the block's address on it.
int CheckOneAddress(CCompileContext& context, CMsg& message, const COneBlockInfo& block, MessageLinks& links, int i,
                    bool& selected)
{
    const auto slot = static_cast<size_t>(i);
    const uint16_t v = block.m_links[slot];
    if (v == COneBlockInfo::kNoLink)
        return kStateUnused;
    // The number stored in the block is checked against the project's connections before it is
    // narrowed to 8 bits for the entry.
    if (v >= context.Project().m_projInfo.m_links.size()) {
        context.CompileLogLine(FormatResString(127, {static_cast<int>(v), block.m_name}), CCompileContext::kError);
        return kStateBadLink;
    }
    const COnePlc* plc = links.plcs[slot];
    if (!plc)
        return kStateUnused;
    CMsgPlcAdr& entry = message.m_links[slot];
    entry.m_link = static_cast<uint8_t>(v);
    // Noted before the address is parsed, so a selected connection counts for the check in
    // CheckBlockAddresses even when its address is wrong. One without a PLC does not get this far.
    if (block.IsLinkSelected(i)) {
        entry.m_flags |= CMsgPlcAdr::kSelectedLink;
        selected = true;
    }
    // The parser works on a copy; the log texts below quote the address as the block holds it.
    std::string address = block.m_startAddresses[slot];
    int code = AddressCode::Valid;
    int syntaxIndex = -1;
    AddressFields fields{};
    const bool parsed = plc->ParsePlcAddress(address, block.m_type, static_cast<int>(block.m_tagNames.size()), &code,
                                             nullptr, nullptr, nullptr, &syntaxIndex, nullptr, &fields,
                                             links.links[slot]) != 0;
    // A parsed address also needs a syntax from the PLC's own list, because area code, field order
    // and half-byte width are taken from it.
    if (parsed && syntaxIndex >= 0 && syntaxIndex < static_cast<int>(plc->m_syntaxes.size())) {
        const COneSyntax& syntax = *plc->m_syntaxes[static_cast<size_t>(syntaxIndex)];
        links.syntaxes[slot] = &syntax;
        TakeParsedAddress(entry, syntax, fields);
        if (block.m_type == kControlBlock)
            links.control[slot] = true;
        if (block.m_type == kStateBlock)
            links.state[slot] = true;
        return kStateParsed;
    }
    int state = kStateBadAddress;
    // A missing address is only a warning, a wrong one is an error; both leave the connection
    // without a parsed address.
    if (block.m_startAddresses[slot].empty()) {
        context.CompileLogLine(FormatResString(355, {block.m_name, static_cast<int>(v)}), CCompileContext::kWarning);
        state = kStateNoAddress;
    } else {
        ReportBadAddress(context, code, block.m_startAddresses[slot], block, *plc);
    }
    // Block types 13 to 17 get their message even with a missing or wrong address: the problem is
    // logged, but state 1 has bit 0 set. For types 14 and 15 the control or state mark stays
    // unset.
    return IsSystemBlockType(block.m_type) ? kStateSystemBlock : state;
}

// The transfer length in bytes and the element width of the block on connection i: the
// block's own length, with half bytes where the matched syntax moves them, and the
// CONTROL and STATE blocks cut to what the connection's PLC takes.
void SetLinkLength(CMsgPlcAdr& entry, const COneBlockInfo& block, const MessageLinks& links, int i)
{
    const auto slot = static_cast<size_t>(i);
    const COnePlc* plc = links.plcs[slot];
    int bits = 0;
    int64_t length = block.GetBlockLength(plc ? plc->GetDateTimeLength() : 0, &bits);
    // Only types 5 and 6 can move half bytes; 4 then replaces the width given by GetBlockLength.
    if ((block.m_type == 5 || block.m_type == 6) && links.syntaxes[slot] && links.syntaxes[slot]->IsHalfByte())
        bits = 4;
    if ((block.m_type == kControlBlock || block.m_type == kStateBlock) && plc && links.links[slot])
        length = std::min<int64_t>(length, plc->MaxBlockLength(*links.links[slot]));
    // The length is worked out in 64 bits and limited to the 16-bit field, so 70000 is stored as
    // 65535 instead of wrapping to 4464.
    entry.m_length = static_cast<uint16_t>(std::clamp<int64_t>(length, 0, 0xFFFF));
    entry.m_bits = static_cast<uint8_t>(bits);
}

// The entry of one tag name: the tag's compiled number, 0xFFFF for a name that names no tag.
uint16_t TagEntry(CCompileContext& context, const std::string& name, uint16_t number, uint16_t position,
                  COneBlockInfo& block)
{
    const BlockTypeLists lists = GetBlockTypeLists(block.m_type);
    int index = 0;
    const int list = TagListOfBlockType(block.m_type);
    if (!context.Project().FindSortedTag(name, index, 0, list, true)) {
        // An empty name is an entry without a tag: it gets 0xFFFF and no log line.
        if (!name.empty())
            context.CompileLogLine(FormatResString(33030, {name, block.m_name}), CCompileContext::kError);
        return CCompileContext::kNoTag;
    }
    const COneTagInfo& tag = *TagListOf(context, list)[static_cast<size_t>(index)];
    // A tag of the wrong kind is logged and its head is left alone, but its number still goes into
    // the entry, so later entries keep their positions.
    if (CheckBlockTagKind(context, tag, lists.code, block))
        SetTagHeadFromBlock(context, tag, number, position, block);
    return tag.m_compiledIndex;
}

void FillEntries(CCompileContext& context, CMsg& message, uint16_t number, COneBlockInfo& block)
{
    message.m_entries.reserve(block.m_tagNames.size());
    for (size_t p = 0; p < block.m_tagNames.size(); ++p) {
        // Blocks of type 13 do not look up tags: with number 4 and three names the entries are 4,
        // 4, 4. In both cases there is one entry per name, which keeps the entries in step with
        // m_count.
        if (block.m_type == kPlcTextBlock)
            message.m_entries.push_back(number);
        else
            message.m_entries.push_back(
                TagEntry(context, block.m_tagNames[p], number, static_cast<uint16_t>(p), block));
    }
}

void LogListSizes(CCompileContext& context)
{
    // Text n belongs to message list n, so the order here must follow the list numbers.
    constexpr std::array<unsigned, CCompileContext::kMessageListCount> kSizeMessages = {
        TextId(220), TextId(146), TextId(147), TextId(148), TextId(149), TextId(150), TextId(151), TextId(152),
        TextId(153), TextId(156), TextId(157), TextId(158), TextId(159), TextId(160), TextId(204), TextId(753)};
    for (int n = 0; n < CCompileContext::kMessageListCount; ++n)
        context.CompileLogMessage(kSizeMessages[static_cast<size_t>(n)],
                                  static_cast<int>(context.MessageList(n)->size()));
}

// The name, its zero and a pad zero to an even length; the name's offset goes to the message.
void WriteBlockName(platform::Archive& archive, CMsg& message)
{
    // The length is stored in 8 bits, so the name is cut to 255 bytes before it is written and
    // both agree.
    const std::string name = message.m_blockName.substr(0, kMaxNameLength);
    message.m_nameLength = static_cast<uint8_t>(name.size());
    WritePaddedString(archive, name, &message.m_namePos);
}

}  // namespace

BlockTypeLists GetBlockTypeLists(int blockType)
{
    // A type outside the table gives list -1, which callers handle like a type without a list.
    if (blockType < 0 || blockType >= static_cast<int>(std::size(kBlockTypeLists)))
        return {-1, 0, 0};
    return kBlockTypeLists[blockType];
}

void BuildMessageLists(CCompileContext& context, const CPlcSetup* catalogue)
{
    MessageLinks links = CollectLinks(context, catalogue);
    size_t controlCount = 0;
    size_t stateCount = 0;
    for (const auto& block : context.Project().m_blocks) {
        // The sizes are noted before the block is checked, so a block that gets no message still
        // takes part in the comparison below.
        if (block->m_type == kControlBlock)
            controlCount = block->m_tagNames.size();
        if (block->m_type == kStateBlock)
            stateCount = block->m_tagNames.size();
        auto message = std::make_unique<CMsg>();
        // The matched syntaxes belong to one block. Without this reset a connection whose address
        // fails would use the half-byte width of the block before. The control and state marks
        // stay, since they are compared after the loop.
        links.syntaxes = {};
        if (PrepareBlockMessage(context, *message, *block, links))
            FillBlockMessage(context, std::move(message), *block, links);
    }
    for (int i = 0; i < kLinkCount; ++i) {
        // A connection needs a parsed address for both the CONTROL and the STATE block or for
        // neither; one alone logs text 837.
        if (links.control[static_cast<size_t>(i)] != links.state[static_cast<size_t>(i)])
            context.CompileLogLine(FormatResString(837, {i}), CCompileContext::kError);
    }
    // A missing block counts as 0, so a CONTROL block of 8 entries without a STATE block is logged
    // as 8 against 0.
    if (controlCount != stateCount) {
        context.CompileLogLine(
            FormatResString(825, {static_cast<int>(controlCount), static_cast<int>(stateCount)}),
            CCompileContext::kError);
    }
    LogListSizes(context);
}

void BuildMessageLists(CCompileContext& context)
{
    BuildMessageLists(context, GetModelContext().GetPlcSetup());
}

bool PrepareBlockMessage(CCompileContext& context, CMsg& message, COneBlockInfo& block, MessageLinks& links)
{
    message.m_blockName = block.m_name;
    message.m_blockType = block.m_type;
    // Refused before anything is narrowed to 16 bits: the count, the entry positions and the
    // message size all rely on this limit.
    if (block.m_tagNames.size() > kMaxEntries) {
        context.CompileLogLine(FormatResString(44152, {block.m_name, static_cast<int>(block.m_tagNames.size())}),
                               CCompileContext::kError);
        return false;
    }
    const bool ok = CheckBlockAddresses(context, message, block, links);
    // A failure here is logged but does not drop the block; only the address result decides that.
    if (!block.TestAndMarkType(false))
        context.CompileLogLine(FormatResString(972, {block.m_name}), CCompileContext::kError);
    // 0xFFFF stands for a block without a chosen interval.
    message.m_cycle = block.m_intervalChoice != 0 ? static_cast<uint16_t>(block.m_intervalValue) : 0xFFFF;
    message.m_count = HasNoEntries(block.m_type) ? 0 : static_cast<uint16_t>(block.m_tagNames.size());
    return ok;
}

bool CheckBlockAddresses(CCompileContext& context, CMsg& message, const COneBlockInfo& block, MessageLinks& links)
{
    bool selected = false;
    bool ok = false;
    // The loop goes on after a usable connection, so that each one gets its entry filled and its
    // errors logged. One usable connection is enough for the block.
    for (int i = 0; i < kLinkCount; ++i) {
        if ((CheckOneAddress(context, message, block, links, i, selected) & 1) != 0)
            ok = true;
    }
    // Asked only of blocks that go on; a block without a usable connection has nothing to select.
    if (ok && !selected)
        context.CompileLogLine(FormatResString(953, {block.m_name}), CCompileContext::kError);
    return ok;
}

void FillBlockMessage(CCompileContext& context, std::unique_ptr<CMsg> message, COneBlockInfo& block,
                      const MessageLinks& links)
{
    const BlockTypeLists lists = GetBlockTypeLists(block.m_type);
    message->m_code = lists.code;
    CCompileContext::MessageListRecords* list = context.MessageList(lists.list);
    // At most 65535 messages makes 65534 the highest number, so no message is numbered 0xFFFF.
    if (list && list->size() >= kMaxListMessages) {
        context.CompileLogLine(FormatResString(44153, {lists.list, block.m_name}), CCompileContext::kError);
        return;
    }
    // The number is the place the message will take when it is appended below, so nothing may be
    // added to the list in between. Without a list it is 0xFFFF.
    const uint16_t number = list ? static_cast<uint16_t>(list->size()) : CCompileContext::kNoTag;
    for (int i = 0; i < kLinkCount; ++i) {
        // Type 13 gets a length on all connections, including those the block does not use.
        if (block.m_type == kPlcTextBlock || block.m_links[static_cast<size_t>(i)] != COneBlockInfo::kNoLink)
            SetLinkLength(message->m_links[static_cast<size_t>(i)], block, links, i);
    }
    block.m_compiledIndex = number;
    if (!HasNoEntries(block.m_type)) {
        FillEntries(context, *message, number, block);
        // PrepareBlockMessage has limited the count so that this sum fits 16 bits.
        message->m_size = static_cast<uint16_t>(message->m_count + CMsg::kFixedWords);
    }
    // A block type without a list (the obsolete types) is checked, then discarded.
    if (list)
        list->push_back(std::move(message));
}

void SetTagHeadFromBlock(CCompileContext& context, const COneTagInfo& tag, uint16_t message, uint16_t entry,
                         const COneBlockInfo& block)
{
    // Blocks above type 12 do not own tags, so no tag head may point to them.
    if (block.m_type > 12)
        return;
    const BlockTypeLists lists = GetBlockTypeLists(block.m_type);
    CCompileContext::TagTableRecords* table = context.TagTable(lists.table);
    // The tag number indexes the table, so a tag without a record there is skipped.
    if (!table || tag.m_compiledIndex >= table->size())
        return;
    (*table)[tag.m_compiledIndex]->m_head.SetHead(static_cast<uint8_t>(lists.table),
                                                  static_cast<uint8_t>(block.m_type + 1), message, entry);
}

bool CheckBlockTagKind(CCompileContext& context, const COneTagInfo& tag, uint8_t listCode, const COneBlockInfo& block)
{
    // The tag must have the kind the block's list carries; otherwise its head would point to a
    // message of another kind.
    if (context.MapTagKindCode(tag) == listCode)
        return true;
    context.CompileLogLine(FormatResString(185, {tag.m_name, block.m_name}), CCompileContext::kError);
    return false;
}

std::array<SectionPlace, CCompileContext::kMessageListCount> WriteMessageLists(platform::Archive& archive,
                                                                                CCompileContext& context)
{
    std::array<SectionPlace, CCompileContext::kMessageListCount> places;
    for (int n = 0; n < CCompileContext::kMessageListCount; ++n) {
        const CCompileContext::MessageListRecords& list = *context.MessageList(n);
        archive.Flush();
        // The place is recorded before the messages are written. An empty list gets one too, with
        // count 0 and the same offset as the list after it.
        places[static_cast<size_t>(n)] = {static_cast<uint32_t>(archive.Position()), static_cast<uint32_t>(list.size())};
        for (const auto& message : list)
            message->Serialize(archive);
    }
    return places;
}

SectionPlace WriteMessageTexts(CCompileContext& context, platform::Archive& archive)
{
    uint32_t total = 0;
    for (auto& list : context.m_msgLists) {
        // The names of all lists are written first, because each table row below needs the offset
        // and length that WriteBlockName stores in the message.
        for (auto& message : list)
            WriteBlockName(archive, *message);
        total += static_cast<uint32_t>(list.size());
    }
    archive.Flush();
    // The place returned is that of the table, not of the names before it. Lists of 3 and 5
    // messages give a count of 8, in rows of 8 bytes each.
    const SectionPlace place = {static_cast<uint32_t>(archive.Position()), total};
    for (const auto& list : context.m_msgLists) {
        for (size_t position = 0; position < list.size(); ++position) {
            const CMsg& message = *list[position];
            // The position starts again at 0 in each list, so it is the message's number within
            // its list and not a row number of the table.
            archive.WriteU16(static_cast<uint16_t>(position));
            // Stored one higher than the block type, as in the tag heads: type 0 is written as 1.
            archive.WriteU8(static_cast<uint8_t>(message.m_blockType + 1));
            archive.WriteU8(message.m_nameLength);
            archive.WriteU32(message.m_namePos);
        }
    }
    return place;
}
