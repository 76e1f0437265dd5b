/*
 * Holds the rules by which data blocks, their tag slots and their connection addresses change
 * together in the project. Slots store tag names, and ResolveBlockTag is told with 1 or -1 when a
 * name enters or leaves one, so the two steps have to stay paired. The offered lists (slot counts,
 * tags, kinds) serve both for display and as the test a change must pass. Checks come before the
 * first write, and a change that goes through ends by marking the project modified, here or in the
 * caller.
 */
#include "designer/tags/DataBlockSheetRules.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "designer/base/TextResources.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneSyntax.h"
#include "designer/model/PlcAddress.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/SyntaxFormatPattern.h"

namespace {

constexpr unsigned kWarning = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;
constexpr int kDefaultMaximumBytes = 128;
constexpr int kPlcToPlcBytes = 16;
constexpr int kLengthBits = 64;

const char* SystemBlockName(int kind)
{
    switch (kind) {
    case kSystemControl: return "Control";
    case kSystemStatus: return "Status";
    case kSystemDateTime: return "Date/Time";
    default: return "PLC to PLC";
    }
}

COneBlockInfo* FindBlockOfKind(CProjectData& project, int kind)
{
    for (const auto& block : project.m_blocks)
        if (block->m_type == kind)
            return block.get();
    return nullptr;
}

// Folds only A to Z; other bytes stay as they are, so names that differ in the case of other
// letters count as different.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The PLCs of the project's connections (nullptr for one not in the catalogue).
std::vector<const COnePlc*> ConnectionPlcs(const CProjectData& project, const CPlcSetup* setup)
{
    // Entry i belongs to connection i. Unknown PLCs keep their place as nullptr, because
    // SyncSystemBlocks uses the same index for the links.
    std::vector<const COnePlc*> plcs;
    for (int i = 0; i < CountBlockConnections(project); ++i)
        plcs.push_back(FindConnectionPlc(setup, *project.m_projInfo.m_links[static_cast<size_t>(i)]));
    return plcs;
}

// Link word i becomes i for each existing connection and kNoLink beyond them: with two connections
// the words start 0, 1, kNoLink. The flag is only ever raised, so a caller can collect several
// changes in it.
void SetLinksToConnections(COneBlockInfo& block, int connections, bool& changed)
{
    for (int i = 0; i < COneBlockInfo::kSlotCount; ++i) {
        const uint16_t word = i < connections ? static_cast<uint16_t>(i) : COneBlockInfo::kNoLink;
        changed |= block.m_links[static_cast<size_t>(i)] != word;
        block.m_links[static_cast<size_t>(i)] = word;
    }
}

void ResizeSlots(CProjectData& project, COneBlockInfo& block, size_t count, bool& changed)
{
    // Slots go from the end, and each tag is released while its name is still there to look it up.
    // Popping first would leave the tag registered for a block that no longer lists it.
    while (block.m_tagNames.size() > count) {
        if (!IsFreeSlot(block.m_tagNames.back()))
            ResolveBlockTag(project.m_tagLists, block.m_tagNames.back(), -1, block.m_type);
        block.m_tagNames.pop_back();
        changed = true;
    }
    // New slots are empty strings, which IsFreeSlot takes as free.
    if (block.m_tagNames.size() < count) {
        block.m_tagNames.resize(count);
        changed = true;
    }
}

// Returns the first block of that kind or appends a new one. A new block has neither links nor
// slots set here; the caller does that, and uses the created flag to tell it from a block whose
// size may be kept. The reference is to the block itself, so it outlasts growth of the list.
COneBlockInfo& EnsureSystemBlock(CProjectData& project, int kind, int intervalChoice, bool& created)
{
    created = false;
    if (COneBlockInfo* block = FindBlockOfKind(project, kind))
        return *block;
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = SystemBlockName(kind);
    block->m_type = kind;
    block->m_intervalChoice = intervalChoice;
    project.m_blocks.push_back(std::move(block));
    created = true;
    return *project.m_blocks.back();
}

// Unknown PLCs are passed over; without any known PLC, or with only negative lengths, the result
// is 0.
int LargestOf(const std::vector<const COnePlc*>& plcs, int (*length)(const COnePlc&))
{
    int largest = 0;
    for (const COnePlc* plc : plcs)
        if (plc)
            largest = std::max(largest, length(*plc));
    return std::max(largest, 0);
}

bool IsTagInBlockList(const std::vector<std::string>& slots, int slot)
{
    return slot >= 0 && static_cast<size_t>(slot) < slots.size() && !IsFreeSlot(slots[static_cast<size_t>(slot)]);
}

bool AnySlotHoldsTag(const COneBlockInfo& block, size_t from)
{
    for (size_t i = from; i < block.m_tagNames.size(); ++i)
        if (!IsFreeSlot(block.m_tagNames[i]))
            return true;
    return false;
}

}  // namespace

const COnePlc* FindConnectionPlc(const CPlcSetup* setup, const COneLink& link)
{
    if (!setup)
        return nullptr;
    // The search runs to the end on purpose of the result: when two entries share an id, the later
    // one is returned.
    const COnePlc* found = nullptr;
    for (const auto& plc : setup->GetPlcs())
        if (plc->m_plcId == link.m_plcId)
            found = plc.get();
    return found;
}

int CountBlockConnections(const CProjectData& project)
{
    return std::min(static_cast<int>(project.m_projInfo.m_links.size()), kMaxBlockConnections);
}

bool IsFreeSlot(const std::string& slot)
{
    return slot.empty() || slot == kFreeSlotText;
}

bool IsTagKind(int kind)
{
    return kind >= 0 && kind <= 11;
}

// Sixteen bytes make 128 slots for kind 0, 16 for kind 5, 4 for kind 9 and 8 for kind 8. The
// system kinds 14 to 17 fall through to the last line and count in words. Divisions drop the
// remainder.
int SlotsForLength(int kind, int bytes)
{
    if (kind >= 0 && kind <= 4)
        return 8 * bytes;
    if (kind == 5 || kind == 6 || kind == 13)
        return bytes;
    if (kind == 9 || kind == 10)
        return bytes / 4;
    return bytes / 2;
}

// Finds the largest length in bytes first, then walks the PLC's length mask up to it and turns
// each permitted length into slots. With the mask's low bits 1011 and a maximum of 128, the
// lengths are 2, 4 and 8 bytes, so a word kind such as 8 is offered 1, 2 and 4 slots.
std::vector<int> OfferedSlotCounts(const COnePlc* plc, const COneLink* link, int kind)
{
    std::vector<int> counts;
    if (!plc || kind == 12)
        return counts;
    // The default of 128 bytes holds only while the connection gives no positive maximum.
    int maximum = kDefaultMaximumBytes;
    const int plcMaximum = link ? plc->MaxBlockLength(*link) : 0;
    if (plcMaximum > 0)
        maximum = plcMaximum;
    bool everyLength = false;
    if (kind == kSystemControl || kind == kSystemStatus) {
        // Control and Status take the PLC's control length instead. The connection's smaller limit
        // cuts it only when the PLC does not offer every control length.
        maximum = plc->GetControlLength();
        if (plcMaximum > 0 && plcMaximum < maximum && !plc->OffersEveryControlLength())
            maximum = plcMaximum;
        everyLength = kind == kSystemStatus || plc->OffersEveryControlLength();
    } else if (kind == kSystemDateTime) {
        maximum = plc->GetDateTimeLength();
    } else if (kind == kSystemPlcToPlc) {
        maximum = kPlcToPlcBytes;
    }
    // The catalogue's lengths are bounded, whatever it says.
    maximum = std::clamp(maximum, 0, 2 * kLengthBits);
    // Bit n stands for 2n + 2 bytes, so bit 0 is 2 bytes and bit 63 is 128, the same bound as the
    // clamp above.
    for (int bit = 0; bit < kLengthBits; ++bit) {
        const int bytes = 2 * bit + 2;
        if (bytes > maximum)
            break;
        // Status, and Control on a PLC that offers every control length, take each even length
        // whatever the mask says.
        if (!everyLength && ((plc->m_blockLengthMask >> bit) & 1u) == 0)
            continue;
        // A double word needs 4 bytes: 2 bytes would offer 0 slots, and 6 bytes would offer 1 slot
        // a second time.
        if ((kind == 9 || kind == 10) && bytes % 4 != 0)
            continue;
        counts.push_back(SlotsForLength(kind, bytes));
    }
    return counts;
}

std::vector<int> OfferedSlotCounts(const CProjectData& project, const CPlcSetup* setup, const COneBlockInfo& block)
{
    const int connections = CountBlockConnections(project);
    // The first link word that names an existing connection decides; later ones are not looked at.
    // A word at or above the connection count is skipped, since it would index past the links.
    // With no usable word the list is empty, and FitSlotsToOffered then leaves the block alone.
    for (int i = 0; i < COneBlockInfo::kSlotCount; ++i) {
        const uint16_t word = block.m_links[static_cast<size_t>(i)];
        if (word == COneBlockInfo::kNoLink || word >= connections)
            continue;
        const COneLink& link = *project.m_projInfo.m_links[word];
        return OfferedSlotCounts(FindConnectionPlc(setup, link), &link, block.m_type);
    }
    return {};
}

bool FitSlotsToOffered(CProjectData& project, COneBlockInfo& block, const std::vector<int>& counts)
{
    // Without a count to offer the block keeps what it has: showing never drops tags.
    if (counts.empty())
        return false;
    // Needs the counts in ascending order, as OfferedSlotCounts builds them. With 8, 16 and 32 on
    // offer, 20 slots become 16, 40 become 32, and 5 grow to 8. The modified mark is left to the
    // caller.
    const int current = static_cast<int>(block.m_tagNames.size());
    int fitted = counts.front();
    for (const int count : counts)
        if (count <= current)
            fitted = count;
    bool changed = false;
    ResizeSlots(project, block, static_cast<size_t>(fitted), changed);
    return changed;
}

// Works in three steps: the three fixed system blocks, then PLC to PLC, then blocks without a
// link. Each step adds to one changed flag, so a second call on an unchanged project should find
// nothing to mark.
bool SyncSystemBlocks(CProjectData& project, const CPlcSetup* setup)
{
    const int connections = CountBlockConnections(project);
    const std::vector<const COnePlc*> plcs = ConnectionPlcs(project, setup);
    const int controlBytes = LargestOf(plcs, [](const COnePlc& plc) { return static_cast<int>(plc.GetControlLength()); });
    const int dateTimeBytes = LargestOf(plcs, [](const COnePlc& plc) { return static_cast<int>(plc.GetDateTimeLength()); });
    bool changed = false;
    for (const int kind : {kSystemControl, kSystemStatus, kSystemDateTime}) {
        bool created = false;
        COneBlockInfo& block = EnsureSystemBlock(project, kind, kind == kSystemControl ? 1 : 0, created);
        changed |= created;
        SetLinksToConnections(block, connections, changed);
        // The largest length among the PLCs counts, held to 0 to 128 bytes. A control length of 8
        // bytes gives Control and Status 4 slots each.
        const int bytes = std::clamp(kind == kSystemDateTime ? dateTimeBytes : controlBytes, 0, kDefaultMaximumBytes);
        const size_t slots = static_cast<size_t>(SlotsForLength(kind, bytes));
        // Date/Time is set to its exact size each time. Control and Status are sized when created
        // and later only cut, so a smaller count chosen through ChangeSlotCount survives the next
        // activation.
        if (kind == kSystemDateTime || created || block.m_tagNames.size() > slots)
            ResizeSlots(project, block, slots, changed);
    }
    bool longBlocks = false;
    for (int i = 0; i < connections; ++i)
        if (plcs[static_cast<size_t>(i)] &&
            plcs[static_cast<size_t>(i)]->MaxBlockLength(*project.m_projInfo.m_links[static_cast<size_t>(i)]) > 15)
            longBlocks = true;
    if (connections > 1 && longBlocks) {
        bool created = false;
        COneBlockInfo& block = EnsureSystemBlock(project, kSystemPlcToPlc, 1, created);
        changed |= created;
        SetLinksToConnections(block, connections, changed);
        ResizeSlots(project, block, static_cast<size_t>(SlotsForLength(kSystemPlcToPlc, kPlcToPlcBytes)), changed);
    } else {
        // Runs from the end, so a removal does not shift the blocks still to be visited.
        for (size_t i = project.m_blocks.size(); i-- > 0;)
            if (project.m_blocks[i]->m_type == kSystemPlcToPlc) {
                RemoveDataBlock(project, static_cast<int>(i));
                changed = true;
            }
    }
    // Comes after the system blocks are settled. Only the link word is set; the start address
    // stays as it is.
    if (connections > 0)
        for (const auto& block : project.m_blocks)
            if (block->CountAssignedLinks() == 0) {
                block->m_links[0] = 0;
                changed = true;
            }
    if (changed)
        GetModelContext().SetProjectModified(true);
    return changed;
}

// A tag already named in any block is left out, this block included, so AssignSlotTag, which
// accepts only names from here, does not place one tag twice.
std::vector<std::string> OfferedTags(const CProjectData& project, const COneBlockInfo& block)
{
    std::vector<std::string> names;
    const int dataType = BlockTagDataType(block.m_type);
    if (dataType < 0)
        return names;
    const int directionClass = block.GetDirectionClass();
    for (const auto& tag : project.m_tagLists[static_cast<size_t>(TagListOfDataType(dataType))])
        if (tag->m_dataType == dataType && tag->m_class == directionClass &&
            !IsNameInDataBlocks(project, tag->m_name))
            names.push_back(tag->m_name);
    return names;
}

bool AssignSlotTag(CProjectData& project, COneBlockInfo& block, int slot, const std::string& tagName)
{
    if (!IsTagKind(block.m_type) || slot < 0 || static_cast<size_t>(slot) >= block.m_tagNames.size())
        return false;
    // The list is built before the slot changes, so a refusal leaves the old tag in place.
    const std::vector<std::string> offered = OfferedTags(project, block);
    if (std::find(offered.begin(), offered.end(), tagName) == offered.end())
        return false;
    // The old tag is released before its name is overwritten, and the new one is registered
    // afterwards, both under the block's kind.
    std::string& entry = block.m_tagNames[static_cast<size_t>(slot)];
    if (!IsFreeSlot(entry))
        ResolveBlockTag(project.m_tagLists, entry, -1, block.m_type);
    entry = tagName;
    ResolveBlockTag(project.m_tagLists, tagName, 1, block.m_type);
    GetModelContext().SetProjectModified(true);
    return true;
}

bool FreeSlot(CProjectData& project, COneBlockInfo& block, int slot)
{
    if (!IsTagInBlockList(block.m_tagNames, slot))
        return false;
    std::string& entry = block.m_tagNames[static_cast<size_t>(slot)];
    // The release needs the name, so the slot is cleared only after it.
    ResolveBlockTag(project.m_tagLists, entry, -1, block.m_type);
    entry.clear();
    GetModelContext().SetProjectModified(true);
    return true;
}

bool ChangeSlotCount(CProjectData& project, COneBlockInfo& block, int count)
{
    // A negative count is taken as 0.
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    // Each block is judged by its own slots, before any of them is dropped. Shrinking from 8 to 4
    // is refused if one of slots 4 to 7 holds a tag, even when slots 0 to 3 are free.
    auto resize = [&project, wanted](COneBlockInfo& target) {
        if (wanted < target.m_tagNames.size() && AnySlotHoldsTag(target, wanted)) {
            MessageBoxById(33036, target.m_name, kWarning);
            return false;
        }
        bool changed = false;
        ResizeSlots(project, target, wanted, changed);
        return changed;
    };
    bool changed = resize(block);
    // The partner follows even when the shown block refused, and its change counts too.
    if (block.m_type == kSystemControl || block.m_type == kSystemStatus) {
        // Because each block decides for itself, the pair can end with different counts: if
        // Control is refused and Status shrinks, the result is still true. The partner's resize
        // stands before the || so that it runs in either case.
        const int partnerKind = block.m_type == kSystemControl ? kSystemStatus : kSystemControl;
        if (COneBlockInfo* partner = FindBlockOfKind(project, partnerKind))
            changed = resize(*partner) || changed;
    }
    if (changed)
        GetModelContext().SetProjectModified(true);
    return changed;
}

bool CheckNewBlockName(const CProjectData& project, const std::string& name)
{
    // An empty or overlong name is refused without a message; only a duplicate shows one. The
    // length is counted in bytes.
    if (name.empty() || name.size() > kMaxBlockNameLength)
        return false;
    const std::string lower = LowerAscii(name);
    for (const auto& block : project.m_blocks)
        if (LowerAscii(block->m_name) == lower) {
            MessageBoxById(33023, name, kWarning);
            return false;
        }
    return true;
}

COneBlockInfo* AddDataBlock(CProjectData& project, const std::string& name, int shownKind)
{
    if (!CheckNewBlockName(project, name))
        return nullptr;
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = name;
    // Kinds below 0, 11, 12 and the system kinds fall back to the default type, while 13 is kept.
    block->m_type = (shownKind >= kSystemControl || shownKind < 0 || shownKind == 11 || shownKind == 12)
                        ? COneBlockInfo::kDefaultType
                        : shownKind;
    block->UpdateTypeFlag();
    // Without a connection no link is set here; SyncSystemBlocks gives the block link 0 once there
    // is one.
    if (CountBlockConnections(project) > 0)
        block->m_links[0] = 0;
    project.m_blocks.push_back(std::move(block));
    GetModelContext().SetProjectModified(true);
    // The project owns the block; the pointer stays valid while the list grows, until the block is
    // removed.
    return project.m_blocks.back().get();
}

// The counts passed in have to be those for the new kind, as the slots are fitted to them after
// the switch.
bool ChangeBlockKind(CProjectData& project, COneBlockInfo& block, int kind, const std::vector<int>& counts)
{
    if (kind == block.m_type)
        return false;
    const std::vector<int> offered = OfferedKinds(block);
    if (std::find(offered.begin(), offered.end(), kind) == offered.end())
        return false;
    if (AnySlotHoldsTag(block, 0)) {
        if (MessageBoxById(33026, block.m_name, platform::MessageStyle::YesNo | platform::MessageStyle::IconWarning) !=
            platform::MessageResult::Yes)
            return false;
        for (std::string& slot : block.m_tagNames)
            if (!IsFreeSlot(slot)) {
                // The tags were registered under the old kind, so they are released before m_type
                // changes. After that the fitting below meets only free slots.
                ResolveBlockTag(project.m_tagLists, slot, -1, block.m_type);
                slot.clear();
            }
    }
    block.m_type = kind;
    block.UpdateTypeFlag();
    FitSlotsToOffered(project, block, counts);
    GetModelContext().SetProjectModified(true);
    return true;
}

// The two sets do not overlap, so ChangeBlockKind cannot turn a system block into an ordinary one,
// or the reverse.
std::vector<int> OfferedKinds(const COneBlockInfo& block)
{
    if (block.IsSystemBlock())
        return {kSystemControl, kSystemStatus, kSystemDateTime, kSystemPlcToPlc};
    std::vector<int> kinds;
    for (int kind = 0; kind <= 13; ++kind)
        if (kind != 11 && kind != 12)
            kinds.push_back(kind);
    return kinds;
}

// The kind, the slot count and the link all enter the parse, so an address that passed may fail
// after the block's kind or size changes.
unsigned CheckBlockAddress(const CProjectData& project, const CPlcSetup* setup, const COneBlockInfo& block,
                           int connection, const std::string& address, int* code)
{
    if (code)
        *code = AddressCode::Valid;
    if (address.empty())
        return TextId(856);
    const COnePlc* plc = nullptr;
    const COneLink* link = nullptr;
    if (connection >= 0 && connection < CountBlockConnections(project)) {
        link = project.m_projInfo.m_links[static_cast<size_t>(connection)].get();
        plc = FindConnectionPlc(setup, *link);
    }
    // Starting from NoSyntax gives a connection or PLC that is not found an error instead of a
    // valid result.
    int result = AddressCode::NoSyntax;
    // Parses a copy, so the caller's address keeps its spelling.
    std::string text = address;
    if (plc && plc->ParsePlcAddress(text, block.m_type, static_cast<int>(block.m_tagNames.size()), &result, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, link))
        return TextId(856);
    // A refused parse must not report Valid, so a caller that reads only the code still sees the
    // refusal.
    if (result == AddressCode::Valid)
        result = AddressCode::NoSyntax;
    if (code)
        *code = result;
    // Indexed by code minus 1: code 1 gives text 861 and code 8 gives 891.
    static constexpr unsigned kCodeTexts[] = {TextId(861), TextId(860), TextId(859), TextId(862),
                                              TextId(858), TextId(857), TextId(888), TextId(891)};
    if (result < 1 || result > 8)
        return 0;
    return kCodeTexts[result - 1];
}

bool SetBlockAddress(const CProjectData& project, const CPlcSetup* setup, COneBlockInfo& block, int connection,
                     bool hasAddress, const std::string& address)
{
    if (connection < 0 || connection >= CountBlockConnections(project))
        return false;
    const size_t slot = static_cast<size_t>(connection);
    if (!hasAddress) {
        // Clearing a connection the block is not on changes nothing and returns false, as does
        // clearing its last one just below.
        if (block.m_links[slot] == COneBlockInfo::kNoLink)
            return false;
        if (block.CountAssignedLinks() <= 1)
            return false;
        block.m_links[slot] = COneBlockInfo::kNoLink;
        block.m_startAddresses[slot].clear();
        block.SetLinkSelected(connection, false);
        GetModelContext().SetProjectModified(true);
        return true;
    }
    int code = 0;
    const unsigned textId = CheckBlockAddress(project, setup, block, connection, address, &code);
    // An empty address with hasAddress set counts as valid too, so it is stored and the connection
    // stays linked. Text 0 means a code without a text, and 44447 is shown instead.
    if (textId != TextId(856)) {
        // text numbers: 857-862, 888, 891
        MessageBoxById(textId ? textId : TextId(44447), address, kWarning);
        return false;
    }
    const int directionClass = block.GetDirectionClass();
    // These classes live on a single connection. Moving such a block from connection 0 to 2 clears
    // link word 0 and its address and leaves only word 2 set.
    if (directionClass == 0 || directionClass == 2) {
        for (int other = 0; other < COneBlockInfo::kSlotCount; ++other)
            if (other != connection) {
                block.m_links[static_cast<size_t>(other)] = COneBlockInfo::kNoLink;
                block.m_startAddresses[static_cast<size_t>(other)].clear();
            }
        block.SetLinkSelected(connection, true);
    }
    block.m_links[slot] = static_cast<uint16_t>(connection);
    block.m_startAddresses[slot] = address;
    GetModelContext().SetProjectModified(true);
    return true;
}

// Keeps the order of the PLC's list; SyntaxInsertText and SyntaxDescriptions use the same filter,
// so index n means the same syntax in all three.
std::vector<std::string> SyntaxLines(const COnePlc& plc, int kind)
{
    std::vector<std::string> lines;
    const int unit = AddressUnitOfBlockType(kind);
    for (const auto& syntax : plc.m_syntaxes)
        if (syntax->m_unit == unit)
            lines.push_back(ConvertSyntaxFormat(syntax->m_format));
    return lines;
}

bool SyntaxInsertText(const COnePlc& plc, int kind, int index, std::string& text)
{
    const int unit = AddressUnitOfBlockType(kind);
    int seen = 0;
    for (const auto& syntax : plc.m_syntaxes) {
        // The counter moves only for a syntax of the right unit, because || stops at the first
        // true test; the index therefore counts shown lines, not all syntaxes.
        if (syntax->m_unit != unit || seen++ != index)
            continue;
        const size_t field = syntax->m_format.find("%d");
        if (field == std::string::npos)
            return false;
        // Cleared only once a field is found, so the caller's text is untouched whenever the
        // result is false.
        text.clear();
        // "%%" is a plain percent sign before the first field.
        for (size_t i = 0; i < field; ++i) {
            // The second sign of a pair is skipped: "%%M%d" gives "%M".
            text += syntax->m_format[i];
            if (syntax->m_format[i] == '%' && i + 1 < field && syntax->m_format[i + 1] == '%')
                ++i;
        }
        return true;
    }
    return false;
}

std::vector<std::string> SyntaxDescriptions(const COnePlc& plc, int kind)
{
    std::vector<std::string> descriptions;
    const int unit = AddressUnitOfBlockType(kind);
    for (const auto& syntax : plc.m_syntaxes) {
        if (syntax->m_unit != unit)
            continue;
        // Held to the number of minimum and maximum entries read below. A syntax without fields
        // still adds an empty description, which keeps the indexes in line.
        const int fields = std::min(syntax->CountFields(), kAddressFieldCount);
        std::string text;
        for (int i = 0; i < fields; ++i) {
            const char letter = static_cast<char>('a' + i);
            const int minimum = syntax->m_minimum[static_cast<size_t>(i)];
            const int maximum = syntax->m_maximum[static_cast<size_t>(i)];
            const bool last = i == fields - 1;
            text += (text.empty() ? "" : "\n") + std::string(2, letter) + " = " + std::to_string(minimum);
            // Only the last field can lose its upper end: 5 to 5 with step 1 gives "aa = 5", while
            // 0 to 6 with step 2 gives "aa = 0..6".
            if (!last || maximum - minimum >= syntax->m_step)
                text += ".." + std::to_string(maximum);
            // The step gets its own line only when it is smaller than the range: 0 to 6 shows step
            // 2 but not step 6.
            if (last && syntax->m_step > 1 && syntax->m_step < maximum - minimum)
                text += "\n" + FormatResString(391, {syntax->m_step});
        }
        descriptions.push_back(text);
    }
    return descriptions;
}

int CycleSecondsOf(int choice)
{
    static constexpr int kSeconds[] = {-1, 0, 1, 10, 30, 60, 600, 1800, 3600, -2};
    // The clamp keeps the index inside the ten entries: choice 6 gives 600, and 12 is read as 9.
    // The -2 of choice 9 only holds the place, since SetBlockCycle puts the typed value there.
    return kSeconds[std::clamp(choice, 0, kTypedCycleChoice)];
}

bool SetBlockCycle(COneBlockInfo& block, int choice, const std::string& typedValue)
{
    choice = std::clamp(choice, 1, kTypedCycleChoice);
    int value = CycleSecondsOf(choice);
    if (choice == kTypedCycleChoice) {
        char* end = nullptr;
        const long typed = std::strtol(typedValue.c_str(), &end, 10);
        // The whole text has to be a number, so "10s" is refused. Empty text needs its own test,
        // because strtol then stops at the terminator just as after a full parse. A number too
        // large for long comes back as its limit and fails the range test.
        if (typedValue.empty() || *end != '\0' || typed < -1 || typed > 6500) {
            MessageBoxById(44461, typedValue, kWarning);
            return false;
        }
        value = static_cast<int>(typed);
    }
    // Both fields are written only here, after the checks, so a refused value leaves the old cycle
    // whole.
    block.m_intervalChoice = choice;
    block.m_intervalValue = value;
    GetModelContext().SetProjectModified(true);
    return true;
}

void SetTextBlockOptions(COneBlockInfo& block, bool secondChoice, bool cycled)
{
    // Only this one bit is set or cleared; the other options keep their state.
    if (secondChoice)
        block.m_options |= COneBlockInfo::kOptionType13;
    else
        block.m_options &= ~COneBlockInfo::kOptionType13;
    block.m_intervalChoice = cycled ? 1 : 0;
    block.m_intervalValue = 0;
    GetModelContext().SetProjectModified(true);
}
