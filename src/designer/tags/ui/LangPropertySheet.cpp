/*
 * Builds the language sheet with its first page and runs it modally; the font page is added later
 * by the language page, once that becomes active.
 */
#include "designer/tags/ui/LangPropertySheet.h"

#include "designer/app/ui/ResText.h"
#include "designer/tags/ui/LanguagePage.h"

CLangPropertySheet::CLangPropertySheet(QWidget* parent, TextEditContext context) : CInfoSheet(382, parent)
{
    setObjectName(QStringLiteral("languageSheet"));
    m_bHasHelp = true;
    m_languagePage = new CLanguagePage(*this, std::move(context), this);
    AddPage(m_languagePage, ResText(44322));
}

void RunLanguageSheet(QWidget* parent)
{
    CLangPropertySheet sheet(parent);
    sheet.exec();
}
