#include "designer/tags/ui/TextRichEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>

#include "designer/tags/TextRows.h"

namespace {
constexpr double kTwipsPerPoint = 20.0;
}

CTextRichEdit::CTextRichEdit(const CFuncs& funcs, int storedSize, QWidget* parent)
    : QTextEdit(parent), m_funcs(funcs), m_twips(TextRows::RichEditTwips(storedSize, nullptr))
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

void CTextRichEdit::SetLanguageText(const std::string& text, int charset, bool focus)
{
    m_charset = charset;
    if (focus)
        setFocus();
    QFont face(TextRows::CharsetFace(m_funcs, charset));
    face.setPointSizeF(m_twips / kTwipsPerPoint);
    document()->setDefaultFont(face);
    setFont(face);
    // setPlainText also clears the undo history.
    setPlainText(TextRows::ToDisplay(text, TextRows::CharsetNumber(m_funcs, charset)));
}

std::string CTextRichEdit::GetAllText(bool* replaced) const
{
    return TextRows::FromDisplay(toPlainText(), TextRows::CharsetNumber(m_funcs, m_charset), replaced);
}

void CTextRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
        QApplication::beep();
        event->accept();
        return;
    }
    // A Tab that found no field to move to would otherwise land in the text.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CTextRichEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        insertPlainText(source->text());
}
