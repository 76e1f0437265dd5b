/*
 * Shows the address details of one PLC and refills them each time the page is activated. The
 * selected connection is read through a pointer that the first page keeps up to date, and its PLC
 * id is looked up in the catalogue. OnSetActive fills the lists and labels; each change of the
 * selected syntax row then runs ShowSyntax, which works on the PLC remembered in m_pPlc.
 */
#include "designer/app/ui/PlcData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

#include "designer/app/PlcSheetRules.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"

namespace {

// Controls of display slots 1 to 5.
constexpr std::array<int, 5> kSlotControls = {1183, 1185, 1186, 1187, 1188};
constexpr int kLengthColumnWidth = 24;

QLabel* NamedLabel(int control, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("control%1").arg(control));
    return label;
}

}  // namespace

CPlcData::CPlcData(const CPlcSetup& setup, COneLink* const* selectedLink, std::string programDir)
    : m_setup(setup),
      m_ppLink(selectedLink),
      m_programDir(std::move(programDir)),
      m_syntaxes(new QListWidget(this)),
      m_lengths(new QListWidget(this)),
      m_driver(NamedLabel(1180, this)),
      m_displayNumber(NamedLabel(1163, this)),
      m_displayNumber2(NamedLabel(1181, this)),
      m_identifier(NamedLabel(1182, this))
{
    m_syntaxes->setObjectName(QStringLiteral("control1294"));
    m_lengths->setObjectName(QStringLiteral("control1295"));
    m_lengths->setFlow(QListView::LeftToRight);
    m_lengths->setWrapping(true);
    // Gives each length a cell of the same width, so the wrapped entries line up in columns: with
    // characters averaging 7 pixels the width is 24 * 7 / 4 * 2 = 84 pixels.
    m_lengths->setGridSize(QSize(kLengthColumnWidth * fontMetrics().averageCharWidth() / 4 * 2, fontMetrics().height() + 4));
    auto* slotRow = new QHBoxLayout;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i] = NamedLabel(kSlotControls[i], this);
        slotRow->addWidget(m_slots[i]);
    }
    auto* layout = new QFormLayout(this);
    layout->addRow(ResText(43815), m_displayNumber);
    layout->addRow(ResText(43814), m_driver);
    layout->addRow(QString(), m_displayNumber2);
    layout->addRow(ResText(43816), m_syntaxes);
    layout->addRow(ResText(43818), m_identifier);
    layout->addRow(ResText(43819), slotRow);
    layout->addRow(ResText(43817), m_lengths);
    connect(m_syntaxes, &QListWidget::currentRowChanged, this, [this] { ShowSyntax(); });
}

void CPlcData::OnSetActive()
{
    // The outer pointer stays the same while the connection behind it changes, so it is followed
    // anew on each activation.
    const COneLink* link = m_ppLink ? *m_ppLink : nullptr;
    m_pPlc = link ? m_setup.FindPlcById(link->m_plcId, 0) : nullptr;
    {
        // Clearing the list changes its current row; without the blocker ShowSyntax would run in
        // the middle of the refill.
        const QSignalBlocker blocker(m_syntaxes);
        m_syntaxes->clear();
        m_lengths->clear();
    }
    if (!m_pPlc)
        return;
    for (const std::string& pattern : SyntaxPatterns(*m_pPlc))
        m_syntaxes->addItem(FromArchiveText(pattern));
    m_driver->setText(FromArchiveText(m_pPlc->m_driverFile) +
                      QString::fromStdString(DriverVersionSuffix(*m_pPlc, m_programDir)));
    m_displayNumber->setText(QString::number(m_pPlc->m_displayNumber));
    m_displayNumber2->setText(QString::number(m_pPlc->m_displayNumber));
    for (int length : AllowedBlockLengths(m_pPlc->m_blockLengthMask))
        m_lengths->addItem(QString::number(length));
    // An empty list stays at row -1 and sends no signal, so ShowSyntax is also called directly; it
    // then clears the details of the PLC shown before.
    m_syntaxes->setCurrentRow(m_syntaxes->count() > 0 ? 0 : -1);
    ShowSyntax();
}

void CPlcData::ShowSyntax()
{
    m_identifier->clear();
    for (QLabel* slot : m_slots)
        slot->clear();
    const QListWidgetItem* item = m_syntaxes->currentItem();
    SyntaxDetails details;
    // The old texts are already cleared, so leaving early shows empty fields, not those of another
    // syntax.
    if (!m_pPlc || !item || !DescribeSyntax(*m_pPlc, ToArchiveText(item->text()), &details))
        return;
    m_identifier->setText(QString::fromStdString(details.identifier));
    for (size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setText(QString::fromStdString(details.slotTexts[i]));
}
