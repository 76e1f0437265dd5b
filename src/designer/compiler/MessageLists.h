#pragma once

#include <array>
#include <cstdint>

#include "designer/compiler/CompileContext.h"
#include "designer/compiler/SectionPlace.h"

class COneBlockInfo;
class COneLink;
class COnePlc;
class COneSyntax;
class COneTagInfo;
class CPlcSetup;

namespace platform {
class Archive;
}

// The PLC messages: one per data block of the project, sorted into sixteen lists by block
// type. A message's position in its list is its number, which the block keeps and the tag
// records' heads point at.

// What the block checks need to know of the project's four connections.
struct MessageLinks {
    std::array<const COneLink*, 4> links = {};
    std::array<const COnePlc*, 4> plcs = {};
    // The syntax the block's address matched on each connection (null when none).
    std::array<const COneSyntax*, 4> syntaxes = {};
    // Whether a CONTROL or a STATE block has an address on each connection.
    std::array<bool, 4> control = {};
    std::array<bool, 4> state = {};
};

// Where a block type's messages go: the list number (-1 for none), the code every message
// of the list carries, and the tag table its tags belong in (0 for none).
struct BlockTypeLists {
    int list;
    uint8_t code;
    int table;
};
BlockTypeLists GetBlockTypeLists(int blockType);

// Builds the sixteen lists from the project's data blocks and completes the heads of the
// tag records they carry; the tag tables must be built. The catalogue gives each
// connection's PLC; without one the addresses of no connection are checked.
void BuildMessageLists(CCompileContext& context, const CPlcSetup* catalogue);
// The same with the catalogue of the model context.
void BuildMessageLists(CCompileContext& context);

// Checks the block's addresses and sets its name, cycle and tag count; false when the
// block gets no message.
bool PrepareBlockMessage(CCompileContext& context, CMsg& message, COneBlockInfo& block, MessageLinks& links);
bool CheckBlockAddresses(CCompileContext& context, CMsg& message, const COneBlockInfo& block, MessageLinks& links);
// Puts the message into the list of its block type (a type without a list discards it)
// and fills its lengths, widths and entries.
void FillBlockMessage(CCompileContext& context, std::unique_ptr<CMsg> message, COneBlockInfo& block,
                      const MessageLinks& links);
// Points the head of the tag's record at the message that carries it.
void SetTagHeadFromBlock(CCompileContext& context, const COneTagInfo& tag, uint16_t message, uint16_t entry,
                         const COneBlockInfo& block);
// False, with an error line, when the tag's kind differs from the list code of the block.
bool CheckBlockTagKind(CCompileContext& context, const COneTagInfo& tag, uint8_t listCode, const COneBlockInfo& block);

// Appends the sixteen lists; their places in list order (the header orders them itself).
std::array<SectionPlace, CCompileContext::kMessageListCount> WriteMessageLists(platform::Archive& archive,
                                                                                CCompileContext& context);
// Appends the block names and then their directory; the place of the directory.
SectionPlace WriteMessageTexts(CCompileContext& context, platform::Archive& archive);
