/*
 * Filters what the user enters into a line edit by its input class, and reads and writes checked
 * numbers in line edits. Typing, input methods, pasting, middle click and drops each have their
 * own handler, because QLineEdit would otherwise insert their text directly; all of them end in
 * FilterByInputClass. Text that passes whole is mostly left to QLineEdit, and only the accepted
 * rest is inserted here. GetEditNumber and SetEditNumber work on a plain QLineEdit and share a
 * guard owned by the caller: 1 means that changes are checked, 0 that they are ignored.
 */
#include "designer/app/ui/FilterEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "designer/app/EditNumber.h"
#include "designer/app/InputClasses.h"
#include "designer/model/ModelContext.h"
#include "platform/Charset.h"

QColor ControlBackgroundOfMode(int colorMode)
{
    switch (colorMode) {
    case 1:
        return QColor(0xC0, 0xC0, 0xC0);
    case 2:
        return QColor(0xE1, 0xE1, 0xE1);
    default:
        return QColor(0xFF, 0xFF, 0xFF);
    }
}

QColor ControlTextOfFlag(int greyText)
{
    return greyText == 1 ? QColor(0x80, 0x80, 0x80) : QColor(0, 0, 0);
}

CFilterEdit::CFilterEdit(QWidget* parent) : QLineEdit(parent), m_beep([] { QApplication::beep(); })
{
    ApplyColors();
}

void CFilterEdit::SetColorMode(int mode)
{
    m_nColorMode = mode;
    ApplyColors();
}

void CFilterEdit::SetFlag(int value)
{
    m_nGreyText = value;
    ApplyColors();
}

void CFilterEdit::ApplyColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ControlBackgroundOfMode(m_nColorMode));
    colors.setColor(QPalette::Text, ControlTextOfFlag(m_nGreyText));
    setPalette(colors);
}

std::string CFilterEdit::GetTextInCharset(int windowsCharset, bool* replaced) const
{
    return platform::Utf8ToCharset(text().toStdString(), windowsCharset, replaced);
}

void CFilterEdit::SetTextInCharset(const std::string& bytes, int windowsCharset)
{
    setText(QString::fromStdString(platform::CharsetToUtf8(bytes, windowsCharset)));
}

// Beeps once for a text, however many of its characters are refused.
QString CFilterEdit::Filter(const QString& text)
{
    bool refused = false;
    QString kept = FilterByInputClass(m_nInputClass, text, &refused);
    if (refused && m_beep)
        m_beep();
    return kept;
}

void CFilterEdit::PasteFiltered(bool selection)
{
    // Read-only stops the user's editing but not insert(), which is a program call.
    if (isReadOnly())
        return;
    const QString text = QApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    const QString kept = Filter(text);
    // insert() replaces the selection even with an empty text, so a wholly refused paste must not
    // reach it.
    if (!kept.isEmpty())
        insert(kept);
}

void CFilterEdit::keyPressEvent(QKeyEvent* event)
{
    // Tested before the text of the key, as QLineEdit would paste the clipboard unfiltered.
    if (event == QKeySequence::Paste) {
        PasteFiltered();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without text, such as the arrows, have nothing to filter.
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    bool refused = false;
    const QString kept = FilterByInputClass(m_nInputClass, typed, &refused);
    if (!refused) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (m_beep)
        m_beep();
    // A key event can carry several characters; those accepted are still inserted.
    if (!kept.isEmpty() && !isReadOnly())
        insert(kept);
    event->accept();
}

void CFilterEdit::inputMethodEvent(QInputMethodEvent* event)
{
    bool refused = false;
    const QString kept = FilterByInputClass(m_nInputClass, event->commitString(), &refused);
    if (!refused) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (m_beep)
        m_beep();
    // Only the committed text is exchanged. Preedit text, attributes and replacement range are
    // passed on, so the composition goes on or ends as the input method expects, even when nothing
    // was kept.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void CFilterEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The standard menu names its paste action only in newer Qt; older ones mark it by
    // the shortcut after its text.
    const QString pasteKey = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(pasteKey)) {
            // Without this the standard paste would run as well and insert the unfiltered text.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteFiltered(); });
        }
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CFilterEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        // The caret goes to the clicked place first, because the text is inserted at the caret.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFiltered(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CFilterEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The event handed to QLineEdit carries a copy of the text with the refused characters
    // removed; position, actions and buttons stay the same.
    QMimeData filteredMime;
    filteredMime.setText(Filter(mime->text()));
    QDropEvent filtered(event->position(), event->possibleActions(), &filteredMime, event->buttons(),
                        event->modifiers(), event->type());
    QLineEdit::dropEvent(&filtered);
    // The drag source learns the outcome from the original event, so acceptance and action are
    // copied back.
    if (filtered.isAccepted()) {
        event->setDropAction(filtered.dropAction());
        event->accept();
    }
}

int GetEditNumber(QLineEdit* edit, int& updateGuard, int minimum, int maximum, int& value, int mode)
{
    if (updateGuard == 0 || !edit)
        return 0;
    updateGuard = 0;
    const EditNumberCheck check = CheckEditNumber(edit->text().toStdString(), minimum, maximum, mode);
    value = check.value;
    if (check.beep)
        GetModelContext().WarningBeep();
    if (check.writeBack)
        SetEditNumber(edit, value, updateGuard, false, false);
    // Needed where nothing was written back; SetEditNumber has otherwise set the guard already.
    updateGuard = 1;
    return 1;
}

void SetEditNumber(QLineEdit* edit, int value, int& updateGuard, bool selectAll, bool setFocus)
{
    if (!edit)
        return;
    // setText emits textChanged before it returns, and a GetEditNumber called from there sees 0
    // and leaves at once.
    updateGuard = 0;
    edit->setText(QString::number(value));
    // Focus comes first, so that handlers of the focus change cannot undo the selection or caret
    // set below.
    if (setFocus)
        edit->setFocus();
    if (selectAll)
        edit->selectAll();
    else
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    updateGuard = 1;
}
