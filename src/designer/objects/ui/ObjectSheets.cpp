#include "designer/objects/ui/ObjectSheets.h"

#include <QApplication>
#include <QDialog>

#include <cstdint>
#include <vector>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskViewHooks.h"
#include "designer/objects/ObjectSheetRules.h"
#include "designer/objects/ui/ObjectSheetTable.h"
#include "platform/Archive.h"

namespace {

// A kind that needs a tag the project lacks: the question, and on Yes the tag sheet on a
// new tag. True when the sheet may open.
bool OfferMissingTag(const CDrawObj& object, QWidget* parent)
{
    // text numbers: 33052-33054
    const int question = ObjectSheetRules::MissingTagQuestion(GetTagChoiceProject(), object.m_nKind);
    if (question == 0)
        return true;
    using namespace platform::MessageStyle;
    // text numbers: 33052-33054
    if (MessageBoxById(static_cast<unsigned>(question), std::string(), YesNo | IconQuestion) == platform::MessageResult::Yes)
        EditTagProperties(std::string(), 0, parent);
    return false;
}

// The object as a mask file holds it; empty when it cannot be written, which counts as a
// change.
std::vector<uint8_t> ObjectBytes(const CDrawObj& object)
{
    try {
        return ObjectClipboard::WriteObjects({&object});
    } catch (const platform::ArchiveError&) {
        return {};
    }
}

}  // namespace

void OpenObjectSheet(CDrawObj& object, CVantrelView& view, QWidget* parent)
{
    if (!parent)
        parent = QApplication::activeWindow();
    if (!OfferMissingTag(object, parent))
        return;
    CVantrelDoc& document = view.GetDocument();
    const std::vector<uint8_t> before = ObjectBytes(object);
    const int result = RunObjectSheet(object, document.GetMaskNumber(), parent);
    if (result == kNoObjectSheet)
        return;
    object.Invalidate();
    if (result == QDialog::Accepted) {
        object.ResetCache();
        object.m_label.clear();
    }
    NormalizeObjectRect(object, true, view.MaskWidth(), view.MaskHeight());
    object.Invalidate();
    // A sheet closed without a change leaves the mask unmodified.
    const std::vector<uint8_t> after = ObjectBytes(object);
    if (before.empty() || after != before)
        document.MarkModified(true);
}

void InstallObjectSheets()
{
    MaskViewHooks hooks = GetMaskViewHooks();
    hooks.openObject = [](CDrawObj& object, CVantrelView& view) { OpenObjectSheet(object, view); };
    InstallMaskViewHooks(std::move(hooks));
}

void RemoveObjectSheets()
{
    MaskViewHooks hooks = GetMaskViewHooks();
    hooks.openObject = nullptr;
    InstallMaskViewHooks(std::move(hooks));
}
