/*
 * Connects the text list control, the text definition dialog and the language sheet to the
 * application through callbacks, and replaces those with empty ones on removal. Lists in the
 * import dialogs are filled from private copies of the texts, held by a child object of the list
 * control.
 */
#include "designer/tags/ui/TextEditorsInstall.h"

#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "designer/app/AppFrame.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/TextDefinitionCommand.h"
#include "designer/app/ui/TextImportLists.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"

namespace {

// The texts an import dialog's list shows, kept as long as the list: the list control
// reads its rows' texts from them.
class ShownTexts : public QObject {
public:
    using QObject::QObject;
    TextList texts;
};

bool FillTextListControl(QTreeWidget& tree, const std::vector<const COneText*>& texts, const QString& title)
{
    auto* list = qobject_cast<CTextListCtrl*>(&tree);
    if (!list)
        return false;
    ShownTexts* shown = nullptr;
    // ShownTexts has no Q_OBJECT macro, so dynamic_cast has to tell it from the list's other
    // children; a refill reuses the one found.
    for (QObject* child : list->children())
        if (auto* found = dynamic_cast<ShownTexts*>(child))
            shown = found;
    if (!shown)
        shown = new ShownTexts(list);
    TextList copies;
    for (const COneText* text : texts)
        copies.push_back(std::make_unique<COneText>(text->m_text, text->m_number, text->m_charset));
    shown->texts = std::move(copies);
    // The three -1 take the shared column order; with remember false, a header click reorders this
    // list without changing that order.
    list->FillTexts(true, true, &shown->texts, title, -1, -1, -1, true, false);
    return true;
}

}  // namespace

void InstallTextListControl(const CFuncs* funcs)
{
    if (!funcs) {
        InstallTextTreeControl({});
        return;
    }
    // The list control keeps a reference to the catalogue, so it must outlive the lists created
    // here.
    InstallTextTreeControl({[funcs](QWidget* parent) -> QTreeWidget* { return new CTextListCtrl(*funcs, parent); },
                            FillTextListControl});
}

void InstallTextEditors(CVantrelApp& app)
{
    InstallTextListControl(&app.Funcs());
    InstallTextDefinition([](QWidget* parent, int kind) {
        CTextDefineDlg dialog(parent);
        dialog.EditTexts(kind, nullptr, nullptr);
    });
    app.InstallLanguageSheet([&app] { RunLanguageSheet(dynamic_cast<QWidget*>(app.GetFrame())); });
}

void UninstallTextEditors(CVantrelApp& app)
{
    InstallTextListControl(nullptr);
    InstallTextDefinition({});
    app.InstallLanguageSheet({});
}
