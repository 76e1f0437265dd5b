#include "designer/editor/MaskViewPopup.h"

namespace {

constexpr int kSeparator = 0;
constexpr int kCut = 57635;
constexpr int kCopy = 57634;
constexpr int kPaste = 57637;
constexpr int kDelete = 57632;
constexpr int kToFront = 32810;
constexpr int kToBack = 32778;
constexpr int kOneForward = 32779;
constexpr int kOneBackward = 32811;
constexpr int kGroup = 32952;
constexpr int kUngroup = 32953;
constexpr int kProperties = 32814;

}  // namespace

std::vector<int> MaskViewPopupCommands()
{
    // What a right click on objects is for: the clipboard, the drawing order, grouping,
    // and last the object's own properties.
    return {kCut,       kCopy,        kPaste,     kDelete,     kSeparator, kToFront, kToBack,
            kOneForward, kOneBackward, kSeparator, kGroup,      kUngroup,   kSeparator, kProperties};
}
