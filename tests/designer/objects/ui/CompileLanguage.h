#pragma once

#include <cstdint>
#include <memory>

#include "designer/app/VantrelApp.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/PanelQueries.h"
#include "support/TempDir.h"

namespace sheet_fixture {

// For the life of the object the compile finds the font slots of the edited language: an
// application whose language 0 has 16 slots, while the test's model context, open project,
// palette and panel queries stay in place (the application's constructor takes them over).
class CompileLanguage {
public:
    CompileLanguage() : m_app((m_dir.Path() / "vantrel").string())
    {
        SetModelContext(&m_context);
        SetOpenProject(&m_project);
        SetProjectPalette(m_palette);
        SetPanelQueryContext(&m_panelQueries);
        auto language = std::make_unique<COneLanguage>();
        language->m_name = "English";
        for (uint16_t slot = 0; slot < 16; ++slot)
            language->m_fontNumbers.push_back(slot);
        m_app.m_languages.m_languages.push_back(std::move(language));
    }

private:
    ModelContext& m_context = GetModelContext();
    CProjectData& m_project = GetOpenProject();
    const CPalette* m_palette = GetProjectPalette();
    PanelQueryContext& m_panelQueries = GetPanelQueryContext();
    test::TempDir m_dir;
    CVantrelApp m_app;
};

}  // namespace sheet_fixture
