#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/TextEditContext.h"

class CTextListCtrl;
class QCheckBox;
class QPushButton;

// The page of the help button sheet that chooses the help text: the project's help texts
// as a list. It writes nothing itself: the chosen number goes into the general page's help
// text number, which that page's OK stores.
class CHelpTextPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CHelpTextPage(TextEditContext context = TextEditContext::Application(), QWidget* parent = nullptr);
    ~CHelpTextPage() override;

    // The help text number the page edits, and whether it is a page of an object's sheet
    // (otherwise the sheet has only a Close button while the page is open).
    void SetHelpTextRef(int* number, int inSheet);

    // Refills the list from the help texts, with the empty ones when the box says so.
    void FillTextList(bool rebuildColumns);

    void OnSetActive() override;

    // Handlers: a row chosen, 1289 (show empty), 1012 (define texts), 1530 (no help text).
    void OnRowChanged();
    void OnShowEmpty();
    void OnDefineTexts();
    void OnNoHelpText();

    CTextListCtrl* List() const { return m_list; }
    QCheckBox* ShowEmptyBox() const { return m_showEmpty; }
    QPushButton* DefineButton() const { return m_define; }
    QPushButton* NoTextButton() const { return m_noText; }

private:
    void Initialise();
    void SelectCurrentText();

    TextEditContext m_context;
    int* m_pHelpText = nullptr;
    int m_ownHelpText = 0;
    int m_nInSheet = 1;
    int m_nRow = -1;
    int m_nIncludeEmpty = 0;
    // Set while the page selects a row itself, so that the selection is not a choice.
    bool m_bUpdating = false;
    bool m_bInitialised = false;

    CTextListCtrl* m_list = nullptr;
    QCheckBox* m_showEmpty = nullptr;
    QPushButton* m_define = nullptr;
    QPushButton* m_noText = nullptr;
};
