/*
 * Ties the tag names shown in combo and list boxes to the project's tag lists: it fills the boxes,
 * turns a chosen name back into a tag, and moves mask uses from one tag to another when a choice
 * changes. It also forms the PLC address lines shown for a tag or a password block. The functions
 * that take a project hold the logic, and the overloads at the end call them with the open
 * project. Message texts, the PLC setup and the modified flag do not come from the project passed
 * in.
 */
#include "designer/app/TagChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "designer/base/TextResources.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "platform/Charset.h"
#include "platform/Format.h"

namespace {

constexpr uint16_t kNoMask = 0xFFFF;
// Also handed to FindSortedTag as the data type when the list is given by its number, as
// FindTagNumberByName does.
constexpr int kAnyDataType = 5;
constexpr unsigned kWarningBox = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;

// Tag names are 8-bit project text; messages are shown as UTF-8.
std::string NameForMessage(const std::string& name)
{
    return platform::CodePageToUtf8(name, platform::CodePage::Ansi);
}

// The length test comes first because std::equal reads as many characters from right as left has.
// The characters pass as unsigned char since std::tolower is undefined for negative values, which
// a letter such as 0xE4 would be where char is signed.
bool EqualIgnoringCase(const std::string& left, const std::string& right)
{
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

bool IsLeftOut(const std::string& name, const std::vector<std::string>* leaveOut)
{
    if (!leaveOut)
        return false;
    return std::any_of(leaveOut->begin(), leaveOut->end(),
                       [&](const std::string& other) { return EqualIgnoringCase(name, other); });
}

// A tag of a class other than 0, 1 and 2 matches no combination of flags. The flags come in the
// order 0, 2, 1, here and in FillTagCombo, and swapping two of them still compiles.
bool MatchesClassFlags(int tagClass, bool includeClass0, bool includeClass2, bool includeClass1)
{
    return (includeClass0 && tagClass == 0) || (includeClass2 && tagClass == 2) || (includeClass1 && tagClass == 1);
}

// The tag of that exact name in the data type's list, or in all lists with data type 5.
COneTagInfo* LookUpTag(const CProjectData& project, const std::string& name, int dataType, int* foundDataType,
                       int& index)
{
    // A failed search leaves index at -1, whatever the search itself wrote there. foundDataType is
    // written only by the search over all lists; with a fixed data type the caller's value stays
    // as it was.
    index = -1;
    if (dataType == kAnyDataType) {
        // The search of LocateTag (lists 0, 1, 2), keeping the tag it found.
        COneTagInfo* tag = project.FindTagByName(name, &index);
        if (!tag) {
            index = -1;
            return nullptr;
        }
        if (foundDataType)
            *foundDataType = tag->m_dataType;
        return tag;
    }
    if (!project.FindSortedTag(name, index, dataType, -1, true)) {
        index = -1;
        return nullptr;
    }
    return project.GetTagAt(0, index, dataType);
}

// FillTagCombo adds this text and ResolveTagSelection looks for exactly the same text, so a box
// must be filled and searched with the same withType.
std::string EntryOf(const COneTagInfo& tag, bool withType, const ChoiceBox& box)
{
    return withType ? FormatTagListEntry(tag.m_name, tag.m_dataType, box.IsCombo()) : tag.m_name;
}

// The order is the search order and the first list with the name wins: with kTagListsAll, a name
// in lists 2 and 0 gives the tag of list 2. For an unknown code the caller's loop does not run at
// all.
std::vector<int> ListsOfCode(int listCode)
{
    switch (listCode) {
    case 0:
    case 1:
    case 2:
        return {listCode};
    case kTagListsValuesAndBits:
        return {2, 0};
    case kTagListsAll:
        return {2, 0, 1};
    default:
        return {};
    }
}

// The flag is set on the model context, not on the project object a caller passed to
// UpdateTagUsage.
void MarkModified(bool markModified)
{
    if (markModified)
        GetModelContext().SetProjectModified(true);
}

bool IsBlockSlot(int slot)
{
    return slot >= 0 && slot < COneBlockInfo::kSlotCount;
}

// One line of the address list: the slot and its address, 501 when the address cannot
// be formed, 502 when the slot has no start address.
std::string AddressLine(const CProjectData& project, const COneBlockInfo& block, int slot, int elementIndex)
{
    // The slot indexes the block's arrays unchecked, so callers must keep it from 0 to kSlotCount
    // - 1.
    std::string address;
    const std::string& start = block.m_startAddresses[static_cast<size_t>(slot)];
    if (start.empty()) {
        address = LoadResString(502);
    } else {
        std::string formatted;
        const int count = static_cast<int>(block.m_tagNames.size());
        if (FormatLinkElementAddress(project, GetModelContext().GetPlcSetup(), start,
                                     block.m_links[static_cast<size_t>(slot)], block.m_type, count, elementIndex,
                                     &formatted))
            address = platform::CodePageToUtf8(formatted, platform::CodePage::Ansi);
        else
            address = LoadResString(501);
    }
    return platform::FormatText("%d=%s", {slot, address});
}

bool IsTagBlockType(int type)
{
    return type != 11 && (type < 13 || type > 17);
}

// Each block of type 13 with that name adds its lines; the search does not stop at the first. The
// address asked for is that of element 0.
void AddBlockModeLines(const CProjectData& project, std::vector<std::string>& lines, const std::string& name)
{
    constexpr int kPasswordBlockType = 13;
    for (const auto& block : project.m_blocks) {
        if (!block || block->m_type != kPasswordBlockType || block->m_name != name)
            continue;
        for (int slot = 0; slot < COneBlockInfo::kSlotCount; ++slot)
            if (block->m_links[static_cast<size_t>(slot)] != COneBlockInfo::kNoLink)
                lines.push_back(AddressLine(project, *block, slot, 0));
    }
}

// False means only that the tag is unknown. A known tag that is in no connected block gives true
// without lines, which BuildValueTextList turns into text 502.
bool AddTagModeLines(const CProjectData& project, std::vector<std::string>& lines, const std::string& name)
{
    const COneTagInfo* tag = project.FindTagByName(name);
    if (!tag)
        return false;
    // Block type -1 asks for the data-block type that carries the tag: a word of class 0 gives 8,
    // a word of another class 7. A block of a different type is passed over even if it lists the
    // name.
    const int blockType = GetTagValueWidth(-1, tag, false);
    const int connectionCount = static_cast<int>(project.m_projInfo.m_links.size());
    for (const auto& block : project.m_blocks) {
        if (!block || !IsTagBlockType(block->m_type) || block->m_type != blockType)
            continue;
        const auto position = std::find(block->m_tagNames.begin(), block->m_tagNames.end(), name);
        if (position == block->m_tagNames.end())
            continue;
        // The position among the block's names is the element number, so the third name gives 2.
        const int element = static_cast<int>(position - block->m_tagNames.begin());
        // A slot must lie below the project's connection count as well as inside the block's
        // arrays; with 2 connections, links in slot 2 and above are ignored.
        for (int slot = 0; slot < connectionCount && IsBlockSlot(slot); ++slot)
            if (block->m_links[static_cast<size_t>(slot)] != COneBlockInfo::kNoLink)
                lines.push_back(AddressLine(project, *block, slot, element));
    }
    return true;
}

}  // namespace

std::string FormatTagListEntry(const std::string& name, int dataType, bool comboForm)
{
    static const std::array<const char*, 6> kAbbreviations = {"B", "W", "DW", "Err", "Bit", "??"};
    const char* abbreviation =
        dataType >= 0 && dataType < static_cast<int>(kAbbreviations.size()) ? kAbbreviations[dataType] : "??";
    return name + (comboForm ? "    " : "\t") + abbreviation;
}

// The cut is at the first separator, so in the blank-separated form the name itself must hold no
// blank: "Pump 1    W" gives "Pump".
std::string GetListEntryName(const std::string& entry, bool blankSeparated)
{
    const size_t separator = entry.find(blankSeparated ? ' ' : '\t');
    return separator == std::string::npos ? entry : entry.substr(0, separator);
}

int FindTagNumberByName(const CProjectData& project, int listCode, const std::string& name, COneTagInfo** tag)
{
    if (tag)
        *tag = nullptr;
    for (const int list : ListsOfCode(listCode)) {
        int index = -1;
        if (!project.FindSortedTag(name, index, kAnyDataType, list, true))
            continue;
        COneTagInfo* found = project.GetTagAt(list, index, kTagListByArgument);
        if (!found)
            continue;
        if (tag)
            *tag = found;
        // Read as signed 16 bits, 65535 comes back as -1, the same as no tag. A caller that must
        // tell the two apart looks at the out-tag.
        return static_cast<int16_t>(found->m_compiledIndex);
    }
    return -1;
}

int ResolveTagSelection(const CProjectData& project, ChoiceBox* combo, std::string& name, int dataType,
                        bool withType, int* foundDataType, ChoiceBox* listBox, bool select, COneTagInfo** tag)
{
    if (tag)
        *tag = nullptr;
    ChoiceBox* box = combo ? combo : listBox;
    int index = -1;
    COneTagInfo* found = LookUpTag(project, name, dataType, foundDataType, index);
    if (found) {
        if (tag)
            *tag = found;
        if (!box)
            return index;
        const int entry = box->FindExact(EntryOf(*found, withType, *box));
        if (entry >= 0) {
            if (select)
                box->Select(entry);
            return index;
        }
    }
    // Reached by an unknown name and also by a known tag without an entry in the box, for instance
    // one that FillTagCombo left out by class.
    if (!name.empty())
        MessageBoxById(33018, NameForMessage(name), kWarningBox);
    // The name no longer stands for the tag handed out above.
    if (tag)
        *tag = nullptr;
    // The name stays as the caller gave it on this way out, so -1 can come with the name of an
    // existing tag that the box does not show.
    if (!box || box->GetCount() == 0 || !select) {
        if (box)
            box->ClearSelection();
        return -1;
    }
    box->Select(0);
    // The lookup knows names without a type column, so the entry is cut first: at a blank for a
    // combo box, at a TAB for a list box. An entry without a type stays whole.
    name = GetListEntryName(box->GetEntryText(0), box->IsCombo());
    // Sets index for the replacement name, and foundDataType too with data type 5. The out-tag
    // stays none, so a caller that needs the new tag looks it up by the changed name.
    if (!LookUpTag(project, name, dataType, foundDataType, index)) {
        MessageBoxById(109, NameForMessage(name), kWarningBox);
        name.clear();
        return -1;
    }
    return index;
}

// Entries are appended to what the box already holds; nothing is cleared here. The result says
// nothing about the entries added: a list of 10 tags with all three flags false gives 10 and adds
// none. Without a box the call only counts.
int FillTagCombo(const CProjectData& project, ChoiceBox* combo, int list, bool includeClass0, bool includeClass2,
                 bool includeClass1, bool withType, ChoiceBox* listBox, const std::vector<std::string>* leaveOut)
{
    if (list < 0 || list >= static_cast<int>(project.m_tagLists.size()))
        return 0;
    const TagList& tags = project.m_tagLists[static_cast<size_t>(list)];
    ChoiceBox* box = combo ? combo : listBox;
    if (box) {
        box->Reserve(static_cast<int>(tags.size()));
        for (const auto& tag : tags) {
            if (!tag || !MatchesClassFlags(tag->m_class, includeClass0, includeClass2, includeClass1) ||
                IsLeftOut(tag->m_name, leaveOut))
                continue;
            box->AddEntry(EntryOf(*tag, withType, *box));
        }
    }
    return static_cast<int>(tags.size());
}

int UpdateTagUsage(CProjectData& project, std::string& previousName, const std::string& newName, uint16_t mask,
                   bool listTexts, bool report, bool markModified, bool doNotAdd)
{
    // Cutting before the comparison makes a change of the type column alone count as no change:
    // "Temp    W" and "Temp    B" are both "Temp".
    const std::string previous = listTexts ? GetListEntryName(previousName, true) : previousName;
    const std::string next = listTexts ? GetListEntryName(newName, true) : newName;
    if (previous == next || mask == kNoMask)
        return 1;
    if (!previous.empty() && previous != kNoTagName) {
        if (COneTagInfo* old = project.FindTagByName(previous); old && old->RemoveMaskUse(mask))
            MarkModified(markModified);
    }
    // The previous name moves on before the new tag is looked up. An unknown new name therefore
    // returns 0 with the old use already taken away and previousName holding the new name, so the
    // next change does not take a second use from the earlier tag.
    previousName = next;
    if (next == kNoTagName || doNotAdd)
        return 1;
    COneTagInfo* tag = project.FindTagByName(next);
    if (!tag) {
        if (report)
            MessageBoxById(33033, NameForMessage(next), platform::MessageStyle::Ok);
        return 0;
    }
    // Repeats are wanted: two fields of mask 7 that name this tag give 7 twice, so clearing one
    // field still leaves the entry of the other.
    tag->m_usage.push_back(mask);
    MarkModified(markModified);
    return 1;
}

// An index of -1 is a valid start and steps to entry 0. In a list of 3 entries, index 2 becomes 3
// and wraps to 0.
int StepListSelection(ChoiceBox& list, int& index, bool step)
{
    if (!step)
        return 0;
    ++index;
    const int count = list.GetCount();
    if (count == 0)
        return -1;
    if (index >= count)
        index = 0;
    return list.Select(index);
}

// Answers two separate questions. Block type -1 asks about the tag; for other block types the tag
// and compiledCode are not looked at.
int GetTagValueWidth(int blockType, const COneTagInfo* tag, bool compiledCode)
{
    if (blockType == -1) {
        if (!tag)
            return 0;
        const bool class0 = tag->m_class == 0;
        switch (tag->m_dataType) {
        case TagDataType::Byte:
            return compiledCode ? (class0 ? 5 : 4) : (class0 ? 6 : 5);
        case TagDataType::Word:
            return compiledCode ? (class0 ? 7 : 6) : (class0 ? 8 : 7);
        case TagDataType::DoubleWord:
            return compiledCode ? (class0 ? 9 : 8) : (class0 ? 10 : 9);
        case TagDataType::Bit:
            return compiledCode ? (class0 ? 2 : 1) : (class0 ? 4 : 3);
        default:
            return compiledCode ? 3 : 0;
        }
    }
    if (blockType < 0)
        return 0;
    if (blockType <= 4)
        return 0;
    if (blockType == 5 || blockType == 6 || blockType == 13)
        return 1;
    if (blockType == 9 || blockType == 10 || blockType > 17)
        return 3;
    // Left for this line are the types 7, 8, 11, 12 and 14 to 17.
    return 2;
}

void BuildValueTextList(const CProjectData& project, std::vector<std::string>& lines, const std::string& name,
                        bool isDataBlock, bool isListEntry)
{
    lines.clear();
    if (isDataBlock) {
        AddBlockModeLines(project, lines, name);
    } else if (!AddTagModeLines(project, lines, isListEntry ? GetListEntryName(name, true) : name)) {
        // An unknown tag leaves here, before the code below would add text 502 to the empty list.
        return;
    }
    if (lines.size() == 1) {
        // The slot number in front holds no "=", so the first one ends the prefix even when the
        // address has another: "2=A=B" becomes "A=B".
        const size_t equals = lines.front().find('=');
        if (equals != std::string::npos)
            lines.front().erase(0, equals + 1);
    } else if (lines.empty()) {
        lines.push_back(LoadResString(502));
    }
}

// The overloads below ask for the project on each call and keep no reference to it between calls.
CProjectData& GetTagChoiceProject()
{
    return GetOpenProject();
}

int FindTagNumberByName(int listCode, const std::string& name, COneTagInfo** tag)
{
    return FindTagNumberByName(GetTagChoiceProject(), listCode, name, tag);
}

int ResolveTagSelection(ChoiceBox* combo, std::string& name, int dataType, bool withType, int* foundDataType,
                        ChoiceBox* listBox, bool select, COneTagInfo** tag)
{
    return ResolveTagSelection(GetTagChoiceProject(), combo, name, dataType, withType, foundDataType, listBox,
                               select, tag);
}

int FillTagCombo(ChoiceBox* combo, int list, bool includeClass0, bool includeClass2, bool includeClass1,
                 bool withType, ChoiceBox* listBox, const std::vector<std::string>* leaveOut)
{
    return FillTagCombo(GetTagChoiceProject(), combo, list, includeClass0, includeClass2, includeClass1, withType,
                        listBox, leaveOut);
}

int UpdateTagUsage(std::string& previousName, const std::string& newName, uint16_t mask, bool listTexts,
                   bool report, bool markModified, bool doNotAdd)
{
    return UpdateTagUsage(GetTagChoiceProject(), previousName, newName, mask, listTexts, report, markModified,
                          doNotAdd);
}

void BuildValueTextList(std::vector<std::string>& lines, const std::string& name, bool isDataBlock,
                        bool isListEntry)
{
    BuildValueTextList(GetTagChoiceProject(), lines, name, isDataBlock, isListEntry);
}
