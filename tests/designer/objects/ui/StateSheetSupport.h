#pragma once

#include <functional>
#include <memory>
#include <string>

#include "SheetFixture.h"
#include "designer/app/VantrelApp.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneText.h"
#include "designer/model/OpenProject.h"
#include "support/TempDir.h"

namespace sheet_fixture {

// For the life of the object the compile finds the font slots of the edited language: an
// application whose language 0 has 16 slots, while the test's model context and open
// project stay in place.
class CompileLanguage {
public:
    CompileLanguage() : m_app((m_dir.Path() / "vantrel").string())
    {
        SetModelContext(&m_context);
        SetOpenProject(&m_project);
        auto language = std::make_unique<COneLanguage>();
        language->m_name = "English";
        for (uint16_t slot = 0; slot < 16; ++slot)
            language->m_fontNumbers.push_back(slot);
        m_app.m_languages.m_languages.push_back(std::move(language));
    }

private:
    ModelContext& m_context = GetModelContext();
    CProjectData& m_project = GetOpenProject();
    test::TempDir m_dir;
    CVantrelApp m_app;
};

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
