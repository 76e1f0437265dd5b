/*
 * Shows the information text of the selected connection's PLC, looked up anew each time the page
 * is activated. An event filter installed on the text field watches for focus and hands it to a
 * button of the sheet.
 */
#include "designer/app/ui/PlcInfo.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ui/ArchiveText.h"
#include "designer/model/OneLink.h"
#include "designer/model/PlcSetup.h"

CPlcInfo::CPlcInfo(CMyPropSheet& sheet, const CPlcSetup& setup, COneLink* const* selectedLink)
    : m_sheet(sheet), m_setup(setup), m_ppLink(selectedLink), m_text(new QPlainTextEdit(this))
{
    m_text->setObjectName(QStringLiteral("control1303"));
    m_text->setReadOnly(true);
    m_text->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
}

void CPlcInfo::OnSetActive()
{
    const COneLink* link = m_ppLink ? *m_ppLink : nullptr;
    const COnePlc* plc = link ? m_setup.FindPlcById(link->m_plcId, 0) : nullptr;
    // Without a PLC the empty string removes the text of the one shown before.
    m_text->setPlainText(plc ? FromArchiveText(plc->m_infoText) : QString());
}

// The text is only read: the focus goes on to OK, so Return or Space cannot edit it.
bool CPlcInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::FocusIn)
        m_sheet.GetButton(CMyPropSheet::Place::Ok)->setFocus();
    return QWidget::eventFilter(watched, event);
}
