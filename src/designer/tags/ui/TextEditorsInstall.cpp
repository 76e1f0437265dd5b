#include "designer/tags/ui/TextEditorsInstall.h"

#include <QWidget>

#include "designer/app/AppFrame.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/TextDefinitionCommand.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/TextDefineDlg.h"

void InstallTextEditors(CVantrelApp& app)
{
    InstallTextDefinition([](QWidget* parent, int kind) {
        CTextDefineDlg dialog(parent);
        dialog.EditTexts(kind, nullptr, nullptr);
    });
    app.InstallLanguageSheet([&app] { RunLanguageSheet(dynamic_cast<QWidget*>(app.GetFrame())); });
}

void UninstallTextEditors(CVantrelApp& app)
{
    InstallTextDefinition({});
    app.InstallLanguageSheet({});
}
