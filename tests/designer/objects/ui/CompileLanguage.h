#pragma once

#include <memory>

#include "designer/app/VantrelApp.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/PanelQueries.h"

namespace sheet_fixture {

// The compile takes the font of a text state from the edited language's font slots, which
// the application holds: an application whose language has ten slots, while the test's
// model context, project and palette stay in place.
class CompileLanguage {
public:
    CompileLanguage(ModelContext& context, CProjectData& project)
    {
        const CPalette* palette = GetProjectPalette();
        auto language = std::make_unique<COneLanguage>();
        language->m_fontNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        m_app.m_languages.m_languages.push_back(std::move(language));
        SetModelContext(&context);
        SetOpenProject(&project);
        SetProjectPalette(palette);
        SetPanelQueryContext(nullptr);
    }

private:
    CVantrelApp m_app;
};

}  // namespace sheet_fixture
