#pragma once

#include <QWidget>
#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/TagSheetContext.h"

class CFilterEdit;
class CFuncs;
class COneTagInfo;
class CTextListCtrl;
class QComboBox;
class QPushButton;

// The fourth page of the tag property sheet: for each error tag its alarm text (error text
// list), its help text (help text list) and its error number.
class CErrorText : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CErrorText(CMyPropSheet& sheet, TagSheetContext context, const CFuncs& funcs);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    QComboBox* TagCombo() const { return m_tags; }
    CFilterEdit* ErrorNumber() const { return m_number; }
    CTextListCtrl* ErrorTexts() const { return m_errorTexts; }
    CTextListCtrl* HelpTexts() const { return m_helpTexts; }
    QPushButton* NoErrorText() const { return m_noError; }
    QPushButton* NoHelpText() const { return m_noHelp; }
    QPushButton* EditErrorTexts() const { return m_editErrors; }
    QPushButton* EditHelpTexts() const { return m_editHelp; }

    // Writes the error number into the current tag; false (with its message) when refused.
    bool StoreTag();

private:
    void FillTexts();
    void FillErrorTagCombo(const std::string& name);
    void SelectTag(const std::string& name);
    void ShowTextRow(CTextListCtrl* list, int number);
    COneTagInfo* CurrentTag() const;
    void OnTagChosen(int index);
    void OnTextChosen(CTextListCtrl* list, bool help);
    // Buttons 1432 and 1024: the text definition dialog on that list, the tag takes the
    // number it hands back.
    void OnEditTexts(bool help);

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    QComboBox* m_tags;
    CFilterEdit* m_number;
    CTextListCtrl* m_errorTexts;
    CTextListCtrl* m_helpTexts;
    QPushButton* m_noError;
    QPushButton* m_noHelp;
    QPushButton* m_editErrors;
    QPushButton* m_editHelp;
    std::string m_strCurrentName;
    bool m_bFilling = false;
};
