#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "designer/tags/ui/KeyBarFrame.h"
#include "workshop/KRTApp.h"

class CKRTView;
class CTextRangeDlg;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The workshop's main window: the language windows side by side, one current row for all
// of them, the menus, the toolbar, the status pane of the text number and the character
// keyboard bar. It is the application's host: it asks for the languages to open and
// keeps a window for each shown language document.
class CKRTFrame : public QMainWindow, public WorkshopHost {
    Q_OBJECT
public:
    // Navigation codes of Navigate.
    enum NavigationCode { NextText = 0, PreviousText = 1, NextPage = 2, PreviousPage = 3, FirstText = 4, LastText = 5 };
    static constexpr int kPageRows = 12;
    // Flags of RefreshRows: after a navigation step, after a change of mode or kind.
    static constexpr int kAfterNavigation = 2;
    static constexpr int kAfterChange = 255;

    explicit CKRTFrame(CKRTApp& app, QWidget* parent = nullptr);
    ~CKRTFrame() override;

    // WorkshopHost
    std::vector<int> ChooseLanguages(bool deleteMode) override;
    int CreateLanguage(int language) override;
    void DocumentOpened(CKRTDoc& document, bool shown) override;
    void ActivateDocument(CKRTDoc& document) override;
    void DocumentClosing(CKRTDoc& document) override;
    void StorePendingEdits(CKRTDoc& document) override;
    void CaptionChanged(const std::string& caption) override;

    // The chooser of Open and Delete Language; tests give their own. Without one the
    // language dialog lists every language of the project's table.
    using LanguageChooser = std::function<std::vector<int>(const std::vector<int>& available)>;
    void SetLanguageChooser(LanguageChooser chooser) { m_chooser = std::move(chooser); }
    // The chooser of the Download command's directory file; tests give their own.
    void SetDirectoryFileChooser(std::function<std::string(const std::string&)> chooser)
    {
        m_chooseDirectoryFile = std::move(chooser);
    }

    int CurrentRow() const { return m_currentRow; }
    int RowCount() const { return m_rowCount; }
    void RefreshRows(int flags);
    void RefreshAllLanguages(bool mark);
    // Every open language takes the text numbers of that list of the kind; none loses a
    // text that the list has.
    void ApplyTextRangeToAllLanguages(const TextList& list, int kind);
    // After an import into the document's list of the kind: the other languages take its
    // numbers and every language is marked modified and shown again.
    void OnTextsImported(CKRTDoc& document, int kind);
    // The import dialog closed: its texts go.
    void DeleteHeldObjects();
    void ApplyViewMode();
    void FocusEditor();
    void UpdateTextNumberPane(int number);
    void Navigate(int code);
    void UpdateKeyboardFont(const QFont& font, int charsetNumber, bool check);
    // A row chosen in a view's list becomes every view's row.
    void SelectRowFromView(CKRTView& view, int row);
    CKRTView* GetActiveTextView() const;
    std::vector<CKRTView*> Views() const;
    CKRTView* ViewOf(const CKRTDoc& document) const;

    // The command of that number (the frame's command ids); nullptr for none.
    QAction* Command(int id) const;
    // Runs the command as its menu entry does, when it is enabled.
    void RunCommand(int id);
    // Enables and checks every command for the current state.
    void UpdateCommands();
    QLabel* TextNumberPane() const { return m_numberPane; }
    CKeyBarFrame* KeyboardBar() const { return m_keyboard; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A language window's close box asks as Close Language does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AnyDocumentModified() const;
    void BuildCommands();
    void BuildMenus();
    void BuildToolBar();
    QAction* AddCommand(int id, unsigned textId, const QKeySequence& shortcut, void (CKRTFrame::*handler)());
    void OnSubWindowActivated(QMdiSubWindow* window);
    void FillRecentMenu();
    void SetTextKind(int kind);
    void SetViewMode(int mode);
    void MoveTo(int row);
    void SaveBarState();
    void LoadBarState();

    void OnOpenProject();
    void OnCloseProject();
    void OnExit();
    void OnOpenLanguage();
    void OnDeleteLanguage();
    void OnSetCharset();
    void OnUpload();
    void OnDownload();
    void OnCloseLanguage();
    void OnSaveLanguage();
    void OnSaveAll();
    void OnPageSetup();
    void OnPrinterSetup();
    void OnPrint();
    void OnProjectLanguages();
    void OnSaveProjectLanguages();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnExport();
    void OnImport();
    void OnStandardText();
    void OnErrorText();
    void OnHelpText();
    void OnViewText();
    void OnEditText();
    void OnFirst();
    void OnPrevious();
    void OnPreviousPage();
    void OnNext();
    void OnNextPage();
    void OnLast();
    void OnKeyboard();
    void OnOptions();
    void OnAbout();
    void OnHelp();
    void OnCascade();
    void OnTile();

    CKRTApp& m_app;
    QMdiArea* m_mdi = nullptr;
    QLabel* m_numberPane = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_recentMenu = nullptr;
    QPointer<CKeyBarFrame> m_keyboard;
    QFont m_keyboardFont;
    int m_keyboardCharset = -1;
    bool m_hasKeyboardFont = false;
    int m_currentRow = 0;
    int m_previousRow = 0;
    int m_rowCount = 0;
    std::map<int, QAction*> m_commands;
    std::map<const CKRTDoc*, QMdiSubWindow*> m_windows;
    LanguageChooser m_chooser;
    std::function<std::string(const std::string&)> m_chooseDirectoryFile;
    QPointer<CTextRangeDlg> m_importDlg;
    CKRTDoc* m_importDocument = nullptr;
    int m_importKind = 0;
    TextList m_importedTexts;
    bool m_closing = false;
};
