/*
 * Walks the mask's objects, finds the state list of each record that shows pictures, and adds the
 * state names to the caller's list. The list is extended and not cleared, so one list can gather
 * the names of several masks.
 */
#include <algorithm>

#include "designer/editor/MaskPictureNames.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/NameCase.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfSwitch.h"

namespace {

// The states of the record when they name pictures, nullptr otherwise.
template <class Record>
const StateList* PictureStatesByMode(const CVfObject& record)
{
    // The cast is unchecked: PictureStates must pair Record with the class that belongs to the
    // record's Kind().
    const auto& typed = static_cast<const Record&>(record);
    return typed.m_displayMode == DisplayMode::Bitmaps ? &typed.m_states : nullptr;
}

const StateList* PictureStates(const CVfObject& record)
{
    switch (record.Kind()) {
    // Bitmap objects have no mode test, their states count as pictures as they are.
    case ObjectKind::Bitmap: return &static_cast<const CVfBitmap&>(record).m_states;
    case ObjectKind::MaskChange: return PictureStatesByMode<CVfMaskChange>(record);
    case ObjectKind::Button: return PictureStatesByMode<CVfBtn>(record);
    case ObjectKind::Switch: return PictureStatesByMode<CVfSwitch>(record);
    case ObjectKind::FlagDisplay: return PictureStatesByMode<CVfFlagDisplay>(record);
    case ObjectKind::FunctionKey: return PictureStatesByMode<CVfFctKey>(record);
    case ObjectKind::HelpButton: return PictureStatesByMode<CVfHelpBtn>(record);
    // A kind without a case adds no names, so a new kind that shows pictures needs one here.
    default: return nullptr;
    }
}

}  // namespace

void AppendMaskPictureNames(const CVantrelDoc& document, std::vector<std::string>* names)
{
    for (const auto& object : document.Objects()) {
        const CVfObject* record = object->Properties();
        const StateList* states = record ? PictureStates(*record) : nullptr;
        if (!states)
            continue;
        for (const auto& state : *states) {
            // Lower-casing comes before the search, so "Pump" and "PUMP" give one entry. This
            // relies on names already in the list being lower case too.
            const std::string name = LowerCaseName(state->m_name);
            if (!name.empty() && std::find(names->begin(), names->end(), name) == names->end())
                names->push_back(name);
        }
    }
}
