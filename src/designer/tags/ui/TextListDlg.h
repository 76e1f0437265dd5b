#pragma once

#include <functional>

#include "designer/app/ui/ResizableDlg.h"
#include "designer/tags/ui/TextEditContext.h"

class CTextListCtrl;
class QPushButton;

// The text list dialog: picks one standard text (all of them shown, empty ones too), or
// none; it can open the text definition dialog on the chosen text.
class CTextListDlg : public CResizableDlg {
    Q_OBJECT
public:
    explicit CTextListDlg(QWidget* parent = nullptr, TextEditContext context = TextEditContext::Application());

    // Set before it runs: the number selected at first, and the mode (800, or 801 for
    // the unit texts of the tag units page).
    int m_nNumber = 0;
    int m_nMode = 800;

    // Fills the dialog; exec runs it. OK leaves the selected number in m_nNumber.
    void Open();
    void accept() override;

    // Buttons 1530 (no text), 1012 (define texts) and Help (also F1).
    void OnNoText();
    void OnDefineTexts();
    void OnHelp();

    // The help topic of the dialog: 0x20000 + the mode.
    unsigned HelpContext() const { return 0x20000u + static_cast<unsigned>(m_nMode); }
    // Opens the help of a topic; the application's help unless replaced.
    void SetHelpOpener(std::function<void(unsigned context)> open) { m_openHelp = std::move(open); }
    QPushButton* HelpButton() const { return m_help; }

    int SelectedNumber() const { return m_selected; }
    CTextListCtrl* List() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnRowChanged();
    void SelectNumber(int number);

    TextEditContext m_context;
    CTextListCtrl* m_list = nullptr;
    QPushButton* m_help = nullptr;
    std::function<void(unsigned)> m_openHelp;
    int m_row = -1;
    int m_selected = 0;
    bool m_filled = false;
};
