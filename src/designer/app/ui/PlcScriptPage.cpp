/*
 * Edits a connection's parameter script as plain text. OnSetActive loads the script from the link
 * given by SetLink and OnKillActive writes it back, so edits reach the link only when the page is
 * left. An event filter sees the keys before the text field does.
 */
#include "designer/app/ui/PlcScriptPage.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "designer/app/ui/ArchiveText.h"
#include "designer/model/OneLink.h"

namespace {

// Eight dialog units: two average characters.
constexpr int kTabStopCharacters = 2;

bool IsControlTab(QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier);
}

}  // namespace

CPlcScriptPage::CPlcScriptPage(QWidget* parent) : QWidget(parent), m_edit(new QPlainTextEdit(this))
{
    m_edit->setObjectName(QStringLiteral("control1303"));
    m_edit->setTabStopDistance(kTabStopCharacters * m_edit->fontMetrics().averageCharWidth());
    m_edit->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
}

void CPlcScriptPage::OnSetActive()
{
    m_edit->setPlainText(m_pLink ? FromArchiveText(m_pLink->m_script) : QString());
}

bool CPlcScriptPage::OnKillActive()
{
    if (m_pLink)
        m_pLink->m_script = ToArchiveText(m_edit->toPlainText());
    return true;
}

// Ctrl+Tab would change pages; in the script it is a TAB character.
bool CPlcScriptPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && IsControlTab(event)) {
        // One key stroke can arrive as ShortcutOverride and then as KeyPress. Accepting the first
        // keeps shortcuts from taking the key; inserting only on the second gives one TAB.
        if (event->type() == QEvent::KeyPress)
            m_edit->insertPlainText(QStringLiteral("\t"));
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
