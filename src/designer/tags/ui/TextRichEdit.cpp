/*
 * Edits one text as Unicode while its callers deal in 8-bit bytes. SetLanguageText decodes the
 * bytes for a character set and remembers that set, and GetAllText encodes the content with the
 * same one. Keys and pastes are filtered on the way in, and textEdited goes out only for changes
 * that do not come from SetLanguageText.
 */
#include "designer/tags/ui/TextRichEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>

#include "designer/app/VantrelApp.h"
#include "designer/tags/TextFaces.h"
#include "designer/tags/TextRows.h"

namespace {
constexpr double kTwipsPerPoint = 20.0;
}

CTextRichEdit::CTextRichEdit(const CFuncs& funcs, int storedSize, QWidget* parent)
    : QTextEdit(parent), m_funcs(funcs), m_twips(TextRows::RichEditTwips(storedSize, nullptr))
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    // The mask starts at 0, so no textEdited is sent until SetEventMaskBits switches kChangeEvent
    // on.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_replacing && (m_eventMask & kChangeEvent))
            emit textEdited();
    });
}

CTextRichEdit::CTextRichEdit(const CFuncs& funcs, QWidget* parent) : CTextRichEdit(funcs, StoredSize(), parent) {}

// Reads 0 for a missing entry and lets RichEditTwips decide whether the value has to be replaced.
// The default is then written to the profile, so later calls find it there.
int CTextRichEdit::StoredSize()
{
    const platform::Profile profile = CVantrelApp::CurrentProfile();
    const int stored = profile.GetProfileInt(TextRows::kRichEditSection, TextRows::kRichEditSizeEntry, 0);
    bool store = false;
    TextRows::RichEditTwips(stored, &store);
    if (!store)
        return stored;
    profile.WriteProfileInt(TextRows::kRichEditSection, TextRows::kRichEditSizeEntry, TextRows::kRichEditDefaultSize);
    return TextRows::kRichEditDefaultSize;
}

void CTextRichEdit::SetEventMaskBits(int mask, bool on)
{
    m_eventMask = on ? (m_eventMask | mask) : (m_eventMask & ~mask);
}

void CTextRichEdit::SetLanguageText(const std::string& text, int charset, bool focus)
{
    // Kept for GetAllText, which must encode with the set the text was decoded with.
    m_charset = charset;
    if (focus)
        setFocus();
    const QString faceName = TextRows::CharsetFace(m_funcs, charset);
    TextFaces::InstallSubstitutes(faceName);
    QFont face(faceName);
    // The height is held in twips, 20 to a point: 220 twips give 11 points.
    face.setPointSizeF(m_twips / kTwipsPerPoint);
    document()->setDefaultFont(face);
    setFont(face);
    // setPlainText also clears the undo history; the replacement is no edit of the user.
    m_replacing = true;
    setPlainText(TextRows::ToDisplay(text, TextRows::CharsetNumber(m_funcs, charset)));
    m_replacing = false;
}

std::string CTextRichEdit::GetAllText(bool* replaced) const
{
    return TextRows::FromDisplay(toPlainText(), TextRows::CharsetNumber(m_funcs, m_charset), replaced);
}

void CTextRichEdit::keyPressEvent(QKeyEvent* event)
{
    // Must come before the plain Tab test, which would also match Ctrl+Tab and drop it without the
    // beep.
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
    // The insertion counts as an edit of the user: it can be undone and sends textEdited when the
    // mask allows it.
    if (source && source->hasText())
        insertPlainText(TextRows::PastedText(source->text()));
}
