#pragma once

#include "designer/app/ui/InfoSheet.h"
#include "designer/tags/ui/TextEditContext.h"

class CLanguagePage;

// The project language sheet: the language page, and under enhanced language settings the
// font page. Its buttons are page setup, print and close (and help); it has no undo, and
// Escape or the close box only close it.
class CLangPropertySheet : public CInfoSheet {
    Q_OBJECT
public:
    explicit CLangPropertySheet(QWidget* parent = nullptr, TextEditContext context = TextEditContext::Application());

    CLanguagePage* LanguagePage() const { return m_languagePage; }

private:
    CLanguagePage* m_languagePage = nullptr;
};

// The languages command's sheet, run modally over the application's table.
void RunLanguageSheet(QWidget* parent);
