#pragma once

#include <cstdint>

#include <QStringList>

#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/RcpModePage.h"
#include "designer/objects/ui/RecipeBlockPage.h"
#include "designer/objects/ui/RecipeGeneral.h"

class CVfRecipe;

// The property sheet of a recipe object: the general page, the tag page, the mode page,
// the condition page and the colour page of its one state.
class CRecipeDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CRecipeDlg(QWidget* parent = nullptr);
    ~CRecipeDlg() override;

    // Fills the pages from the record and runs the sheet; each page that was shown writes
    // its part on OK.
    int EditObject(CVfRecipe& record);

    CRecipeGeneral& General() { return m_general; }
    CRecipeBlockPage& BlockPage() { return m_blockPage; }
    CRcpModePage& ModePage() { return m_modePage; }
    CColorSelPage& ColorPage() { return m_colorPage; }

private:
    CRecipeGeneral m_general;
    CRecipeBlockPage m_blockPage;
    CRcpModePage m_modePage;
    CColorSelPage m_colorPage;
    QStringList m_labels;
    // The name the colour page shows: the recipe name when the page was last bound.
    std::string m_sample;
};
