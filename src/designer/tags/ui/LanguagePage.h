#pragma once

#include <QPointer>
#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/LangFontPage.h"
#include "designer/tags/ui/TextEditContext.h"

class CLangFontPage;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The first page of the project language sheet: the 100 languages with their error print
// fonts, the edited language (among those the project has texts of), the settings of one
// language, and the default table. Changes go into the table at once; a chosen language
// becomes the edited one at once, its texts are loaded after the sheet closes.
class CLanguagePage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    CLanguagePage(CMyPropSheet& sheet, TextEditContext context, QWidget* parent = nullptr);
    ~CLanguagePage() override;

    void OnSetActive() override;
    PrintScope GetPrintScope() const override { return PrintScope::WholeSheet; }
    void PageSetup() override;
    void Print() override;

    // Buttons 1542, 1501, 1502, 1503 and the choice in combo box 1504.
    void OnModify();
    void OnSetAsDefault();
    void OnUseDefaults();
    void OnResetAll();
    void OnCurrentLanguageChosen(int index);

    // The table a default is written to and read from; the user's LANGUAGE.CFG unless set.
    void SetDefaultTablePath(std::string path) { m_defaultPath = std::move(path); }

    QTreeWidget* LanguageList() const { return m_list; }
    QComboBox* CurrentCombo() const { return m_current; }
    QLabel* ModeText() const { return m_modeText; }
    QLabel* FontHeader() const { return m_fontHeader; }
    QPushButton* ModifyButton() const { return m_modify; }
    CLangFontPage* FontPage() const { return m_fontPage.data(); }

private:
    void Refresh();
    void FillList();
    void FillCurrentCombo();
    void MarkModified();
    int Orientation() const;

    CMyPropSheet& m_sheet;
    TextEditContext m_context;
    bool m_enhanced = false;
    int m_selected = 0;
    std::string m_defaultPath;
    QPointer<CLangFontPage> m_fontPage;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_current = nullptr;
    QLabel* m_modeText = nullptr;
    QLabel* m_fontHeader = nullptr;
    QPushButton* m_modify = nullptr;
};
