/*
 * Gives uniform access to fields that the record classes each declare for themselves: the tag, the
 * states and the display mode. The functions switch on the record's Kind() and then use
 * static_cast, so they depend on Kind() agreeing with the actual class. GetRecordTag and StatesOf
 * return pointers into the record, which allow changes in place and are valid only as long as the
 * record lives. GetObjectReferenceTexts builds on GetRecordTag but hands out copies.
 */
#include "designer/editor/ObjectReferences.h"

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"

// The switch hides that some classes call the field m_tag and others m_tagName. Writing through
// the result changes the record itself.
std::string* GetRecordTag(CVfObject& record)
{
    switch (record.Kind()) {
    case ObjectKind::Button: return &static_cast<CVfBtn&>(record).m_tag;
    case ObjectKind::Switch: return &static_cast<CVfSwitch&>(record).m_tag;
    case ObjectKind::FlagDisplay: return &static_cast<CVfFlagDisplay&>(record).m_tag;
    case ObjectKind::ValueDisplay: return &static_cast<CVfValueDisplay&>(record).m_tagName;
    case ObjectKind::ValueEntry: return &static_cast<CVfValueEntry&>(record).m_tagName;
    case ObjectKind::Bargraph: return &static_cast<CVfBargraph&>(record).m_tagName;
    default: return nullptr;
    }
}

void GetObjectReferenceTexts(const CDrawObj& object, std::string* first, std::string* second, std::string* third)
{
    // Cleared before anything can return, so a caller reusing its strings never sees the tags of a
    // previous object. All three pointers must be valid.
    first->clear();
    second->clear();
    third->clear();
    // dynamic_cast also accepts a null pointer and returns null, so an object without a record
    // leaves the three texts empty.
    auto* record = dynamic_cast<CVfDynamicObject*>(object.Properties());
    if (!record || !ObjectKind::IsDynamic(object.m_nKind))
        return;
    if (const std::string* tag = GetRecordTag(*record))
        *first = *tag;
    *second = record->m_disable.m_disableTag;
    *third = record->m_disable.m_hideTag;
}

// The states and the display mode of the records that have both, nullptr for the others.
StateList* StatesOf(CVfObject& record, int* displayMode)
{
    *displayMode = DisplayMode::Texts;
    // The mode has been set to texts beforehand, so cases that only return states need not set it,
    // and *displayMode is defined even when the result is nullptr. A bargraph, for instance, has a
    // tag but ends in the default case here.
    switch (record.Kind()) {
    case ObjectKind::Text: return &static_cast<CVfText&>(record).m_states;
    case ObjectKind::Bitmap: *displayMode = DisplayMode::Bitmaps; return &static_cast<CVfBitmap&>(record).m_states;
    // From here the kinds with a selectable mode report the one stored in their record; callers
    // need it because in bitmap mode a state's size and alignment fields hold the picture's width
    // and height.
    case ObjectKind::MaskChange: {
        auto& r = static_cast<CVfMaskChange&>(record);
        *displayMode = r.m_displayMode;
        return &r.m_states;
    }
    case ObjectKind::Button: {
        auto& r = static_cast<CVfBtn&>(record);
        *displayMode = r.m_displayMode;
        return &r.m_states;
    }
    case ObjectKind::Switch: {
        auto& r = static_cast<CVfSwitch&>(record);
        *displayMode = r.m_displayMode;
        return &r.m_states;
    }
    case ObjectKind::FlagDisplay: {
        auto& r = static_cast<CVfFlagDisplay&>(record);
        *displayMode = r.m_displayMode;
        return &r.m_states;
    }
    case ObjectKind::FunctionKey: {
        auto& r = static_cast<CVfFctKey&>(record);
        *displayMode = r.m_displayMode;
        return &r.m_states;
    }
    case ObjectKind::HelpButton: {
        auto& r = static_cast<CVfHelpBtn&>(record);
        *displayMode = r.m_displayMode;
        return &r.m_states;
    }
    case ObjectKind::ValueDisplay: return &static_cast<CVfValueDisplay&>(record).m_states;
    case ObjectKind::ValueEntry: return &static_cast<CVfValueEntry&>(record).m_states;
    case ObjectKind::CurveDiagram: return &static_cast<CVfCurveDiagram&>(record).m_states;
    case ObjectKind::Recipe: return &static_cast<CVfRecipe&>(record).m_states;
    case ObjectKind::TextDisplay: return &static_cast<CVfTextDisplay&>(record).m_states;
    case ObjectKind::TimeDate: return &static_cast<CVfTimeDate&>(record).m_states;
    case ObjectKind::HelpWindow: return &static_cast<CVfHelpWnd&>(record).m_states;
    default: return nullptr;
    }
}

const StateList* StatesOf(const CVfObject& record, int* displayMode)
{
    // The cast lets both overloads share one switch. It is harmless because the other overload
    // only reads the record, and the result becomes pointer to const again on return.
    return StatesOf(const_cast<CVfObject&>(record), displayMode);
}

bool ShowsTextByMode(int kind)
{
    // These are the same six kinds for which StatesOf reads m_displayMode from the record. A new
    // kind with a selectable mode has to be added in both places, and in NormalizeObjectRect if
    // its pictures should set a minimum size.
    return kind == ObjectKind::MaskChange || kind == ObjectKind::Button || kind == ObjectKind::Switch ||
           kind == ObjectKind::FlagDisplay || kind == ObjectKind::FunctionKey || kind == ObjectKind::HelpButton;
}
