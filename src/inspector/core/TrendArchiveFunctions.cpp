// The archive functions of the curve archive blocks: the lists of archive files to load
// or delete, the export under a typed name and the save of the ring, each through the
// block's confirmation mask when it has one.
#include <algorithm>

#include "inspector/core/SystemMessages.h"
#include "inspector/core/TrendArchiveManager.h"
#include "platform/Files.h"

namespace {

constexpr char kBlockName[] = "GRAPH BLOCK";
constexpr int kExportNameLength = 8;
// A mask word of 65000 or more names no mask.
constexpr uint16_t kNoMask = 65000;

struct FunctionMask {
    uint16_t code;
    uint8_t flag;
    size_t slot;  // in the block's masks
};

// A mask counts only if the block's flag bit is set as well: deleting tests 0x04 and then takes
// masks[2].
constexpr FunctionMask kFunctionMasks[] = {
    {CTrendArchiveManager::kExportArchive, 0x01, 0},
    {CTrendArchiveManager::kLoadArchive, 0x02, 1},
    {CTrendArchiveManager::kDeleteArchive, 0x04, 2},
    {CTrendArchiveManager::kSaveRing, 0x08, 3},
};

}  // namespace

// Kind 5 marks the list as one for loading; ConfirmListSelection turns it back into kLoadArchive.
// While the block records no list opens, as loading would replace the ring being filled.
void CTrendArchiveManager::ShowArchiveList(uint16_t number)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return;
    }
    if (!State(block).Recording() && m_hooks.openArchiveList)
        m_hooks.openArchiveList(5, block);
}

// Kind 6 stands for deleting. This list also opens during a recording, since deleting touches only
// the .GDB files and not the ring.
void CTrendArchiveManager::ShowArchiveDeleteList(uint16_t number)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return;
    }
    if (m_hooks.openArchiveList)
        m_hooks.openArchiveList(6, block);
}

// Nothing is asked, and nothing reported, for a block that is not enhanced or keeps no files.
void CTrendArchiveManager::AskExportName(uint16_t number)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return;
    }
    if (Block(block).IsEnhanced() && Block(block).storage != kNoFiles && m_hooks.askExportName)
        m_hooks.askExportName(kExportNameLength);
}

// Saves at once: this way in does not go through ShowFunctionMask.
void CTrendArchiveManager::RunArchiveFunction3093(uint16_t number)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return;
    }
    ApplyArchiveFunction(kSaveRing, block, std::string());
}

// index is a block index here, not a block number. If a mask opens, nothing is run and
// selectedName is not kept, so the name must be handed in again when the function is finally
// carried out.
void CTrendArchiveManager::ConfirmListSelection(uint16_t kind, int index, const std::string& selectedName)
{
    const uint16_t code = kind == 5 ? kLoadArchive : kind == 6 ? kDeleteArchive : 0;
    if (code == 0 || index < 0 || index >= BlockCount())
        return;
    if (!ShowFunctionMask(code, index))
        ApplyArchiveFunction(code, index, selectedName);
}

// code is not checked here; an unknown one finds no mask and ends in ApplyArchiveFunction, which
// returns false for it.
void CTrendArchiveManager::RunSelectedFunction(uint16_t code, uint16_t number, const std::string& enteredText)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return;
    }
    if (!ShowFunctionMask(code, block))
        ApplyArchiveFunction(code, block, enteredText);
}

// True means that a mask was requested and the caller must not run the function yet. False, which
// is also the answer without a showFunctionMask hook, lets it run straight away.
bool CTrendArchiveManager::ShowFunctionMask(uint16_t code, int index)
{
    if (index < 0 || index >= BlockCount() || !m_hooks.showFunctionMask)
        return false;
    const COneGrBlock& definition = Block(index);
    for (const FunctionMask& entry : kFunctionMasks) {
        // Only a set flag makes the mask word a mask: 0 is a real mask number.
        if (entry.code != code || (definition.maskFlags & entry.flag) == 0 || definition.masks[entry.slot] >= kNoMask)
            continue;
        m_hooks.showFunctionMask(definition.masks[entry.slot], code, index);
        return true;
    }
    return false;
}

// Carries the function out without asking, so any mask must have been dealt with before the call.
// enteredText is the file name for loading and deleting, the name without extension for the
// export, and unused for the ring.
bool CTrendArchiveManager::ApplyArchiveFunction(uint16_t code, int index, const std::string& enteredText)
{
    if (index < 0 || index >= BlockCount())
        return false;
    const uint16_t number = Block(index).number;
    const std::string folder = ArchiveFolder(index);
    switch (code) {
    case kLoadArchive:
    case kDeleteArchive: {
        // Only a file the list offered is loaded or deleted, whatever the text says.
        const std::vector<SArchiveRow> rows = FillArchiveFileList(index);
        // The row comes from a list built just now, so its data offset belongs to the file as it
        // was found on disk.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const SArchiveRow& r) { return r.name == enteredText; });
        if (row == rows.end() || !IsSafeArchiveName(enteredText)) {
            ReportSystemMessage(code == kLoadArchive ? sysmsg::CannotRead : sysmsg::CannotWrite,
                                folder + enteredText);
            return false;
        }
        if (code == kLoadArchive)
            return LoadArchiveFile(number, folder, *row);
        if (!platform::RemoveFile(folder + row->name)) {
            ReportSystemMessage(sysmsg::CannotWrite, folder + row->name);
            return false;
        }
        return true;
    }
    case kExportArchive: return ExportToNamedFile(number, folder, enteredText);
    case kSaveRing: return SaveRingAsFile(number);
    default: return false;
    }
}
