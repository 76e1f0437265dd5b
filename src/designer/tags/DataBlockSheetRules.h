#pragma once

#include <string>
#include <vector>

class COneBlockInfo;
class COneLink;
class COnePlc;
class CPlcSetup;
class CProjectData;

// The checks and changes of the data-block sheet's pages: system blocks following the
// project's connections, slot counts, tag assignment, block names and kinds, and the
// addresses on each connection. Refusals show their message and change nothing.

inline constexpr int kSystemControl = 14;
inline constexpr int kSystemStatus = 15;
inline constexpr int kSystemDateTime = 16;
inline constexpr int kSystemPlcToPlc = 17;
inline constexpr size_t kMaxBlockNameLength = 15;
// A project file may list more connections than a block has link words.
inline constexpr int kMaxBlockConnections = 4;
// A free slot of a tag kind; "> ??? <" read from a file counts as free too.
inline constexpr const char* kFreeSlotText = "> ??? <";

// The PLC of a connection in the catalogue, without a message; nullptr when unknown.
const COnePlc* FindConnectionPlc(const CPlcSetup* setup, const COneLink& link);
// The project's connections, at most 4.
int CountBlockConnections(const CProjectData& project);

// Whether a slot holds no tag.
bool IsFreeSlot(const std::string& slot);
// Kinds 0 to 11 hold tags.
bool IsTagKind(int kind);
// The slots a block of that kind has per length in bytes (8 per byte for bits, 1 per byte,
// per 2 bytes for words, per 4 for double words).
int SlotsForLength(int kind, int bytes);
// The slot counts a PLC offers a block of that kind (on that connection), ascending; none
// without a PLC and for kind 12.
std::vector<int> OfferedSlotCounts(const COnePlc* plc, const COneLink* link, int kind);
// The offered counts of the block on its first connection.
std::vector<int> OfferedSlotCounts(const CProjectData& project, const CPlcSetup* setup, const COneBlockInfo& block);
// Fits the block's slots to the offered counts: the count itself, the next smaller offered
// one, or the first; trailing slots release their tags. Without offered counts the block
// keeps its slots. True when the slots changed.
bool FitSlotsToOffered(CProjectData& project, COneBlockInfo& block, const std::vector<int>& counts);

// What every activation of the tag page does: Control, Status and Date/Time exist and are
// on every connection, sized by the PLCs (Date/Time filled up, the others cut); PLC to PLC
// exists while there are two or more connections and one PLC allows blocks of 16 bytes or
// more, and is removed otherwise. A block without any link word gets link word 0 when the
// project has connections. True when the project changed.
bool SyncSystemBlocks(CProjectData& project, const CPlcSetup* setup);

// The tags a block is offered: the kind's list and data type, the block's direction class,
// in no block yet; in list order. None for kinds 12 and above.
std::vector<std::string> OfferedTags(const CProjectData& project, const COneBlockInfo& block);
// The slot takes the tag (registered for the block); a tag it held is released. False for
// a slot outside the block, a kind without tags or a tag that is not offered.
bool AssignSlotTag(CProjectData& project, COneBlockInfo& block, int slot, const std::string& tagName);
// The slot is freed and its tag released. False when it held none.
bool FreeSlot(CProjectData& project, COneBlockInfo& block, int slot);
// Grows with free slots; shrinking over slots that hold tags is refused with 33036. For
// Control and Status the other block of the pair changes the same way (33036 for it too),
// also when the block itself was refused. True when either block changed.
bool ChangeSlotCount(CProjectData& project, COneBlockInfo& block, int count);

// A new block name: 1 to 15 characters, refused with 33023 when a block has it (letter
// case ignored; the block being renamed counts too).
bool CheckNewBlockName(const CProjectData& project, const std::string& name);
// Appends a block of that name and kind (8 for a system kind), on connection 0 when the
// project has one. The new block, or nullptr when the name is refused.
COneBlockInfo* AddDataBlock(CProjectData& project, const std::string& name, int shownKind);
// The kind of a block without tags in its slots changes (slots fitted, interval choice by
// the kind); with tags, question 33026 first: Yes releases them all. False when refused.
bool ChangeBlockKind(CProjectData& project, COneBlockInfo& block, int kind, const std::vector<int>& counts);
// The names of the kinds offered for the block: the system kinds for a system block, else
// 0 to 13 without 11 and 12.
std::vector<int> OfferedKinds(const COneBlockInfo& block);

// The text number of an address check on the connection's PLC: 856 for a valid or empty
// address, else the error text of its code (857 to 862, 888, 891); 0 for a code with no
// text ("???"). The code goes to the out code.
unsigned CheckBlockAddress(const CProjectData& project, const CPlcSetup* setup, const COneBlockInfo& block,
                           int connection, const std::string& address, int* code = nullptr);
// Stores the block's address on the connection: with an address the link word names the
// connection (class 0 and 2 blocks lose every other connection, and this one becomes the
// selected one), without one the link word is cleared, unless it was the block's only
// address (refused, false). An address the PLC refuses is shown with its error message and
// not stored (false). True when stored.
bool SetBlockAddress(const CProjectData& project, const CPlcSetup* setup, COneBlockInfo& block, int connection,
                     bool hasAddress, const std::string& address);

// The lines of the syntax window: the PLC's syntaxes of the block's address unit, with
// their number fields as doubled letters.
std::vector<std::string> SyntaxLines(const COnePlc& plc, int kind);
// The text a syntax inserts: up to its first "%d"; false for a syntax without one.
bool SyntaxInsertText(const COnePlc& plc, int kind, int index, std::string& text);
// The description of each of those syntaxes: one line per number field, "aa = 0..99"
// (the last field "= minimum" when its range is below the step), and text 391 with the
// step when it is above 1.
std::vector<std::string> SyntaxDescriptions(const COnePlc& plc, int kind);

// The table of cycles by choice, in seconds; choice 9 takes a typed value.
inline constexpr int kTypedCycleChoice = 9;
int CycleSecondsOf(int choice);
// The block's cycle: choice 0 becomes 1; choice 9 takes the typed value, -1 to 6500
// (44461 otherwise, and nothing changes), the others their table value. True when set.
bool SetBlockCycle(COneBlockInfo& block, int choice, const std::string& typedValue);
// The options of a kind 13 block: option bit 0 (the second of the two choices), and
// whether it is cycled (interval choice 1, else 0; the value becomes 0). Marks modified.
void SetTextBlockOptions(COneBlockInfo& block, bool secondChoice, bool cycled);
