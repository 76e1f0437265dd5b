#pragma once

#include <QStringList>

#include "designer/app/ui/ResizableDlg.h"

class QListWidget;
class QPlainTextEdit;

// The modeless list of address syntaxes that the data-block address page opens beside
// itself: the owner fills the lines and a parallel list of help texts; a double click
// hands the line back to the owner, which inserts that syntax.
class CSyntaxHelpWnd : public CResizableDlg {
    Q_OBJECT

public:
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void OnSyntaxChosen(int index) = 0;
        // The window closes; the owner forgets it.
        virtual void OnSyntaxHelpClosing() = 0;
    };

    // The window, shown, with the owner's window as parent; it deletes itself on Close.
    static CSyntaxHelpWnd* Create(Owner* owner, QWidget* parent);

    void SetEntries(const QStringList& lines, const QStringList& texts);
    // -1 or an index beyond the texts clears the text and the selection.
    void SelectSyntax(int index);
    void Close();

    QListWidget* List() const { return m_list; }
    QPlainTextEdit* TextField() const { return m_text; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CSyntaxHelpWnd(Owner* owner, QWidget* parent);

    Owner* m_owner;
    QListWidget* m_list;
    QPlainTextEdit* m_text;
    QStringList m_texts;
    bool m_bClosing = false;
};
