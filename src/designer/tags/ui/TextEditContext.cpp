/*
 * Collects what the text editors need from the running application. The lists, languages and
 * edited language are reached by pointer and so stay current, while the two project paths are
 * copied as they are at the call.
 */
#include "designer/tags/ui/TextEditContext.h"

#include "designer/app/VantrelApp.h"
#include "designer/model/LanguageData.h"

TextEditContext TextEditContext::Application()
{
    TextEditContext context;
    CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return context;
    context.lists = &app->GetProjectData().m_textLists;
    context.funcs = &app->Funcs();
    context.languages = &app->m_languages;
    context.editLanguage = &app->m_nEditLanguage;
    context.projectDir = app->m_strProjectDir;
    context.projectFile = app->m_strProjectFile;
    context.printer = &app->GetReportPrinter();
    return context;
}

std::string TextEditContext::LanguageName() const
{
    return languages && editLanguage ? languages->GetLanguageName(*editLanguage) : std::string();
}

bool TextEditContext::IsEnhanced() const
{
    // Without a table the answer is false, like a cleared option bit.
    return languages && (languages->m_options & CLanguageData::kEnhancedSettings) != 0;
}
