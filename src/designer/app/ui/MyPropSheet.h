#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "designer/base/TextResources.h"

class QHBoxLayout;
class QPushButton;
class QTabWidget;

// The base of the designer's property sheets: a dialog with a page per tab and a row of
// buttons labelled from text numbers (OK 419, Cancel 1594, Help 166 by default; -1 hides
// a button; Apply only when a caption is given for it). A button acts by what its caption
// says: the one that reads OK keeps the edits, the one that reads Cancel discards them,
// whatever place it has. None is the default button, so Return triggers nothing, and
// Escape or the close box never accept. Pages hand a result back in m_strResult and
// m_nResult.
class CMyPropSheet : public QDialog {
    Q_OBJECT

public:
    // What a page may add to being a widget of the sheet (pages inherit it beside their
    // widget class).
    class Page {
    public:
        virtual ~Page() = default;
        // The page becomes the visible one.
        virtual void OnSetActive() {}
        // The page is left, or the sheet ends with OK or the close button: false keeps
        // the page (and the sheet) open.
        virtual bool OnKillActive() { return true; }
        // Before OK (or Apply) takes the edits, for each page that was shown: false keeps
        // the sheet open on the page, and no page takes its edits.
        virtual bool OnApply() { return true; }
        // The sheet ends with OK (or Apply was pressed), for each page that was shown.
        virtual void OnOK() {}
        virtual void OnCancel() {}

        // Printable pages: the page setup and print buttons of an information sheet act
        // on the active page when it serves while active, otherwise on the first page
        // when that one serves the whole sheet.
        enum class PrintScope { None, WhileActive, WholeSheet };
        virtual PrintScope GetPrintScope() const { return PrintScope::None; }
        virtual void PageSetup() {}
        virtual void Print() {}
    };

    // The places of the buttons, and what a button may do.
    enum class Place { Ok, Cancel, Apply, Help };
    enum class Action { None, Accept, Discard, Close, Apply, PageSetup, Print, Help };

    CMyPropSheet(int captionId, QWidget* parent = nullptr, int firstPage = 0);
    CMyPropSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // A page with a help context of its own opens that topic while it is the active one.
    void AddPage(QWidget* page, const QString& title, unsigned helpContext = 0);
    // Takes the page out of the sheet (the caller keeps it); the page must not be the
    // active one.
    void RemovePage(QWidget* page);
    // The sheet takes the width that shows every tab title whole: the tabs neither scroll
    // nor shorten their titles.
    void ShowWholeTabTitles();
    int GetPageCount() const;
    QWidget* GetPage(int index) const;
    QWidget* GetActivePage() const;
    int GetActiveIndex() const;
    void SetActivePage(int index);

    // Help, and F1 anywhere in the sheet, call the handler; without one they open the
    // application's help at the topic of the active page, else at the sheet's topic, else
    // at its contents (and without an application there is no help to offer).
    void SetHelpHandler(std::function<void()> help) { m_help = std::move(help); }
    bool HasHelp() const;
    // The help context the sheet opens now; 0 for the help contents.
    unsigned HelpContext() const;

    // Labels and shows the buttons from the caption ids; runs once, before the first show.
    virtual void OnInitDialog();

    void setVisible(bool visible) override;

    QPushButton* GetButton(Place place) const;
    // What the button in that place does with the caption it has.
    Action GetAction(Place place) const;
    // Presses the button of that place as a click would.
    void PressButton(Place place);

    int m_nOkCaptionId = TextId(419);
    int m_nCancelCaptionId = TextId(1594);
    int m_nHelpCaptionId = TextId(166);
    // -1: no Apply button.
    int m_nApplyCaptionId = -1;
    QString m_strResult;
    int m_nResult = 0;
    // The sheet's help topic, for pages without one of their own: 0x20000 + the caption's
    // text number when the sheet was made from one; 0 for the help contents.
    unsigned m_nHelpContext = 0;

signals:
    void applied();

public slots:
    // Escape and the close box: discards, as the Cancel button does.
    void reject() override;

protected:
    // The caption id the button of that place shows; -1 hides it.
    virtual int CaptionIdOf(Place place) const;
    // What a caption says the button does; None when it says nothing of its own, and the
    // place decides.
    static Action ActionOfCaption(int captionId);
    virtual Action ActionOfPlace(Place place) const;
    void DoAction(Action action);
    Page* PageAt(int index) const;
    Page* ActivePage() const;
    void EndDiscarding();
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build(int firstPage);
    void OnCurrentChanged(int index);
    void Accept();
    void ApplyPages();
    bool ShownPagesApply();
    Page* PrintingPage() const;

    QTabWidget* m_tabs;
    QHBoxLayout* m_buttonRow;
    QPushButton* m_buttons[4];
    std::function<void()> m_help;
    std::map<const QWidget*, unsigned> m_pageHelpContexts;
    std::set<int> m_shownPages;
    int m_nFirstPage = 0;
    int m_nCurrent = -1;
    bool m_bInitialised = false;
    bool m_bRestoring = false;
};
