/*
 * Helpers shared by object kinds: the number format of a tag, the picture for an invalid value,
 * and the start or end of a numeric entry by touch.
 */
#include "inspector/screen/ObjectKinds.h"

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectPainter.h"

namespace {

constexpr size_t kTagIndex = 28;
constexpr size_t kTagType = 30;
constexpr char kQuestionPicture[] = "QUESTION";

}  // namespace

int64_t STagFormat::Widen(int64_t raw) const
{
    return CTagImage::WidenValue(static_cast<uint32_t>(raw), format, size, isSigned);
}

STagFormat TagFormatOf(int type, uint16_t index)
{
    STagFormat tag;
    if (!g_tagImage)
        return tag;
    // GetValueFormat gets the type alone and the index goes in here, so keep this call first.
    g_tagImage->GetTagDef(type, index);
    g_tagImage->GetValueFormat(type, tag.format, tag.size);
    tag.isSigned = CTagImage::IsSignedFormat(tag.format, tag.size);
    return tag;
}

bool ShowsInvalidValue(CMaskManager& manager, int type, uint16_t index, const PanelRect& rect)
{
    if (!g_tagImage || !g_tagImage->TestStatusBit(type, index))
        return false;
    manager.Painter().DrawFolderPicture(kQuestionPicture, rect);
    return true;
}

void StartEntryInput(CMaskManager& manager, const SObjectView& object, size_t keyCodeOffset)
{
    if (object.Word(kTagIndex) == CTagImage::kNoTag)
        return;
    // This ends a running entry of another object too. The comparison is by address, so a copied
    // head would not match.
    if (manager.ReleasePressedObject() == &object.head) {
        // The entry without a window ends with its object.
        manager.Popup().ClosePopupWindow();
        return;
    }
    const uint8_t keyCode = object.Byte(keyCodeOffset);
    // With key code 0 the earlier entry has already been ended above.
    if (keyCode == 0 || !g_tagImage)
        return;
    manager.BeginEntry(object.head, object.Byte(kTagType), object.Word(kTagIndex), keyCode);
    manager.Popup().OpenPopupWindow(keyCode, 1, true);
}
