/*
 * Shows the notes in a plain text field and writes them back on OK if they were edited. The field
 * works with LF line ends, so CR LF is turned into LF on the way in and restored on the way out.
 * m_notes refers to the caller's string, which has to outlive the dialog.
 */
#include "designer/settings/ui/ProjectNotesDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/tags/ui/TagSheetContext.h"

CProjectNotesDlg::CProjectNotesDlg(std::string& notes, std::function<void()> markModified, QWidget* parent)
    : QDialog(parent), m_notes(notes), m_markModified(std::move(markModified))
{
    setObjectName(QStringLiteral("projectNotes"));
    // text numbers: 46662
    setWindowTitle(ResText(46662));
    auto* layout = new QVBoxLayout(this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("notes"));
    // The notes keep their own line breaks: Return makes a new line, it does not close.
    m_shown = ProjectText(m_notes);
    // Without this step, accept would take untouched CR LF notes for changed ones. Notes "a\r\nb"
    // are shown as "a\nb"; edited to "a\nc" they are stored as "a\r\nc".
    m_shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_edit->setPlainText(m_shown);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CProjectNotesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CProjectNotesDlg::reject);
    resize(480, 320);
    m_edit->setFocus();
}

void CProjectNotesDlg::accept()
{
    QString text = m_edit->toPlainText();
    if (text != m_shown) {
        // Notes written with CR LF lines keep them.
        if (m_notes.find("\r\n") != std::string::npos)
            text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        // The notes are written before the callback runs, so it already finds the new text.
        m_notes = FromProjectText(text);
        if (m_markModified)
            m_markModified();
    }
    QDialog::accept();
}
