/*
 * Shows a list of syntax lines above a read-only help text and reports choices to an owner.
 * SetEntries fills the list and the parallel texts, a row change shows the matching text through
 * SelectSyntax, and a double click passes the row to the owner. The ways of closing handled here,
 * reject and the close event, lead to Close, which tells the owner once and then schedules the
 * window's deletion.
 */
#include "designer/app/ui/SyntaxHelpWnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "designer/app/ui/ResText.h"

namespace {

constexpr int kTemplateId = 251;
// Anchors: the list follows the right and the bottom edge, the text field the right
// edge and moves with the bottom.
constexpr unsigned kListAnchor = 12;
constexpr unsigned kTextAnchor = 9;
constexpr int kTabStopCharacters = 2;

}  // namespace

CSyntaxHelpWnd::CSyntaxHelpWnd(Owner* owner, QWidget* parent)
    : CResizableDlg(kTemplateId, parent), m_owner(owner), m_list(new QListWidget(this)), m_text(new QPlainTextEdit(this))
{
    setWindowTitle(ResText(43820));
    setModal(false);
    m_list->setObjectName(QStringLiteral("control1511"));
    m_text->setObjectName(QStringLiteral("control1518"));
    m_text->setReadOnly(true);
    m_text->setTabStopDistance(kTabStopCharacters * m_text->fontMetrics().averageCharWidth());
    const int width = 320;
    m_list->setGeometry(8, 8, width - 16, 160);
    m_text->setGeometry(8, 176, width - 16, 80);
    resize(width, 264);
    SetDefaultSize(width, 264);
    AddAnchor(m_list, kListAnchor);
    AddAnchor(m_text, kTextAnchor);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { SelectSyntax(row); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (m_owner)
            m_owner->OnSyntaxChosen(m_list->row(item));
    });
}

CSyntaxHelpWnd* CSyntaxHelpWnd::Create(Owner* owner, QWidget* parent)
{
    auto* window = new CSyntaxHelpWnd(owner, parent);
    window->show();
    return window;
}

// The two lists are matched by position. Signals are blocked because clearing and filling can
// change the current row, which would call SelectSyntax while the old texts are still in place.
void CSyntaxHelpWnd::SetEntries(const QStringList& lines, const QStringList& texts)
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(lines);
    m_texts = texts;
}

// Runs both for the list's own row change and for a call from outside, so the blocker keeps
// setCurrentRow from re-entering it. The range is checked against the texts, not the lines: with
// three texts, -1 and 3 both clear.
void CSyntaxHelpWnd::SelectSyntax(int index)
{
    const QSignalBlocker blocker(m_list);
    if (index < 0 || index >= m_texts.size()) {
        m_text->clear();
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
        return;
    }
    m_text->setPlainText(m_texts.at(index));
    m_list->setCurrentRow(index);
}

// The flag makes a second call, such as one from the owner's callback, return at once. The owner
// pointer is dropped after the notice, so nothing reaches the owner later. hide() lets the base
// class store a changed size, and deleteLater() is needed because Close can run inside the
// window's own event handlers.
void CSyntaxHelpWnd::Close()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    m_list->clear();
    m_texts.clear();
    if (m_owner)
        m_owner->OnSyntaxHelpClosing();
    m_owner = nullptr;
    hide();
    deleteLater();
}

// The base reject would merely hide the dialog, leaving it alive and the owner uninformed.
void CSyntaxHelpWnd::reject()
{
    Close();
}

// Return and Escape neither close the window nor reach a default button.
void CSyntaxHelpWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        CResizableDlg::keyPressEvent(event);
    }
}

void CSyntaxHelpWnd::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Close();
}
