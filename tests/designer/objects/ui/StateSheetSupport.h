#pragma once

#include <functional>
#include <memory>
#include <string>

#include "CompileLanguage.h"
#include "SheetFixture.h"
#include "designer/app/VantrelApp.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneText.h"
#include "designer/model/OpenProject.h"
#include "support/TempDir.h"

namespace sheet_fixture {

// A new object of the kind in the fixture's mask and its sheet: Edit runs the sheet on the
// object's record with the step acting on it once it shows.
template <class Sheet, class RecordType, int Kind>
class StateSheetTest : public SheetFixture {
protected:
    StateSheetTest() : object(AddObject(Kind))
    {
        // The states of new objects show text 0, which the compile looks up.
        project.m_textLists[0].push_back(std::make_unique<COneText>("Start", 0, 0));
    }

    RecordType& Record() { return *object->PropertiesAs<RecordType>(); }

    int Edit(const std::function<void(Sheet&)>& step)
    {
        return RunWith(
            [this] {
                Sheet sheet;
                sheet.SetMaskNumber(maskNumber);
                return sheet.EditObject(Record());
            },
            [step](CMyPropSheet& sheet) { step(dynamic_cast<Sheet&>(sheet)); });
    }

    CDrawObj* object;
};

}  // namespace sheet_fixture
