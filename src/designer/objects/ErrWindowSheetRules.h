#pragma once

#include <string>
#include <vector>

#include "designer/model/ProjectBlocks.h"

class CFuncs;
class CVfErrWindow;

// The decisions of the error window sheet that need no window.
namespace ErrWindowSheetRules {

// The frame value of the page: 3 with a frame (the check box set), 1 without.
int FrameValueOf(int stored);
// The frame style stored from the check box: 3 with a frame, 2 without.
int StoredFrameOf(bool framed);

// The check boxes, the font slot and the frame of the general page.
struct GeneralValues {
    int showText = 0;
    int showNumber = 0;
    int showDateTime = 0;
    int optionBit4 = 0;
    int font = 0;
    int frameValue = 1;
};
GeneralValues LoadGeneral(const CVfErrWindow& record);
// Into the record, the frame as the check box says (StoredFrameOf).
void StoreGeneral(const GeneralValues& values, CVfErrWindow& record);

// The message blocks an error window may list: the project's data blocks of type 0, 1 or 2.
bool IsMessageBlock(const BlockList& blocks, const std::string& name);
// Their names in the project's order.
std::vector<std::string> MessageBlockNames(const BlockList& blocks);

// The two lists of the page: the blocks still available and the names chosen, with the
// chosen names that denote no message block.
struct BlockChoice {
    std::vector<std::string> available;
    std::vector<std::string> chosen;
    std::vector<std::string> missing;
};
// The choice a record opens with: its names chosen in their order (missing ones stay
// chosen), every other message block available.
BlockChoice InitialChoice(const std::vector<std::string>& recordNames, const BlockList& blocks);

// The text of message 906: "- " and the first name, ",\n- " and each further one.
std::string MissingBlockText(const std::vector<std::string>& missing);

// Moves the selected available entries (indexes, any order) to the chosen list, from the
// last to the first, leaving out names already chosen. The index then to select in the
// available list: the one that took the place of the lowest entry moved, or the first
// when that is past the end; -1 for an empty list.
int AddBlocks(BlockChoice& choice, const std::vector<int>& selected);
// Moves the selected chosen entries back: a name that denotes a message block and is not
// available yet returns to the available list, any other is dropped. The index then to
// select in the chosen list, as for AddBlocks.
int RemoveBlocks(BlockChoice& choice, const std::vector<int>& selected, const BlockList& blocks);

// The size on OK: the selected size entry's, else (no entry selected, as when the
// record's size is not offered for its font) the record's own.
int StoredFontSize(int selectedSize, int recordSize);
// The date/time format on OK: that of the selected pattern (TimeDateSheetRules), else
// (no entry selected, as when the record's format is not in the catalogue) the record's.
int StoredDateTimeFormat(const CFuncs& funcs, const std::string* selectedPattern, int recordNumber);

}  // namespace ErrWindowSheetRules
