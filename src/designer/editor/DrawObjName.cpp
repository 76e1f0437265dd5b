/*
 * Finds the name by which the object lists show an object. GetObjectName chooses a lookup by the
 * kind number, and NameOf checks that the record really has the class this kind calls for before
 * it runs the lookup. The lookups read the record itself, the open project's text lists and masks,
 * or the function catalogue of the model context. A missing record, state or function ends in an
 * empty string and not in an error.
 */
#include "designer/editor/DrawObj.h"

#include "designer/editor/ObjectReferences.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"

namespace {

// An empty list gives nullptr, so callers test the pointer and need not look at the list.
const CStateVfObject* FirstState(const StateList& states)
{
    return states.empty() ? nullptr : states.front().get();
}

// The text of that number in the list; "" when the list has none.
std::string TextOfNumber(int number, const TextList& list)
{
    // The result of the search is not looked at: the text starts empty and stays so unless the
    // search fills it.
    std::string text;
    FindTextByNumber(number, list, nullptr, &text);
    return text;
}

std::string FirstStateText(const CVfText& record)
{
    const CStateVfObject* state = FirstState(record.m_states);
    // The state's value is the number of its text. List 0 holds the standard texts, while help
    // texts are looked up in list 1.
    return state ? TextOfNumber(state->m_value, GetOpenProject().m_textLists[0]) : std::string();
}

std::string FirstStatePicture(const CVfBitmap& record)
{
    const CStateVfObject* state = FirstState(record.m_states);
    return state ? state->m_name : std::string();
}

std::string TargetMaskName(const CVfMaskChange& record)
{
    std::string name;
    GetOpenProject().GetMaskNameByNumber(&name, record.m_targetMask);
    return name;
}

std::string FunctionName(const CVfFctKey& record)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    if (!funcs)
        return {};
    // A function is identified by category and number together; the number alone is not enough for
    // the search.
    const COneFunc* function = funcs->FindFunction(record.m_functionCategory, record.m_functionNumber);
    return function ? function->m_name : std::string();
}

// The name the record gives, by its kind; "" for a record of another class.
template <class Record, class Name>
std::string NameOf(const CVfObject* record, Name name)
{
    // The kind number and the record are separate members, so the class is checked here: a pair
    // that does not match gives "" and no lookup runs on the wrong class.
    auto* typed = dynamic_cast<const Record*>(record);
    return typed ? name(*typed) : std::string();
}

}  // namespace

std::string CDrawObj::GetObjectName() const
{
    CVfObject* record = Properties();
    if (!record)
        return {};
    switch (m_nKind) {
    case ObjectKind::Text: return NameOf<CVfText>(record, FirstStateText);
    case ObjectKind::Bitmap: return NameOf<CVfBitmap>(record, FirstStatePicture);
    case ObjectKind::MaskChange: return NameOf<CVfMaskChange>(record, TargetMaskName);
    case ObjectKind::Button:
    case ObjectKind::Switch:
    case ObjectKind::FlagDisplay:
    case ObjectKind::ValueDisplay:
    case ObjectKind::ValueEntry:
    case ObjectKind::Bargraph: {
        // These six kinds share one lookup because GetRecordTag takes the record whatever its
        // class is; nullptr means there is no tag to show.
        const std::string* tag = GetRecordTag(*record);
        return tag ? *tag : std::string();
    }
    case ObjectKind::TextDisplay:
        return NameOf<CVfTextDisplay>(record, [](const CVfTextDisplay& r) { return r.m_dataBlockName; });
    case ObjectKind::Recipe: return NameOf<CVfRecipe>(record, [](const CVfRecipe& r) { return r.m_recipeName; });
    case ObjectKind::FunctionKey: return NameOf<CVfFctKey>(record, FunctionName);
    case ObjectKind::HelpButton:
        return NameOf<CVfHelpBtn>(record, [](const CVfHelpBtn& r) {
            return TextOfNumber(r.m_helpText, GetOpenProject().m_textLists[1]);
        });
    default: return {};
    }
}
