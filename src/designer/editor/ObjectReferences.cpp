#include "designer/editor/ObjectReferences.h"

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"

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
    first->clear();
    second->clear();
    third->clear();
    auto* record = dynamic_cast<CVfDynamicObject*>(object.Properties());
    if (!record || !ObjectKind::IsDynamic(object.m_nKind))
        return;
    if (const std::string* tag = GetRecordTag(*record))
        *first = *tag;
    *second = record->m_disable.m_disableTag;
    *third = record->m_disable.m_hideTag;
}

