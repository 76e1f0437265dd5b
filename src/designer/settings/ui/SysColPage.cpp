/*
 * Shows six system colours of the project as two groups of three buttons. One index from 0 to 5
 * ties together a button, its control number and its entry in m_systemColors. The first activation
 * loads the buttons from the project; a click passes the project's own entry to PickInto, with no
 * separate step on OK.
 */
#include "designer/settings/ui/SysColPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ui/PanelColorButtons.h"

namespace {

// The order must match m_systemColors: the first three belong to the first group, the last three
// to the second.
constexpr int kControls[6] = {1514, 1520, 1522, 1504, 1510, 1512};

}  // namespace

CSysColPage::CSysColPage(PanelSettingsContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("systemColourPage"));
    constexpr unsigned kLabels[3] = {TextId(335), TextId(336), TextId(337)};
    constexpr unsigned kHeadings[2] = {TextId(334), TextId(338)};
    auto* row = new QHBoxLayout(this);
    for (size_t group = 0; group < 2; ++group) {
        // text numbers: 334, 338
        auto* box = new QGroupBox(ResText(kHeadings[group]), this);
        auto* grid = new QGridLayout(box);
        for (size_t i = 0; i < 3; ++i) {
            // Second group, third row: 1 * 3 + 2 = 5, which is control 1512.
            const size_t index = group * 3 + i;
            m_buttons[index] = AddColorRow(*grid, static_cast<int>(i), kLabels[i], kControls[index], box);
            // The index is captured by value because the handler runs long after the loop has
            // ended.
            connect(m_buttons[index], &QAbstractButton::clicked, this, [this, index] {
                PickInto(*m_buttons[index], m_context.project->m_projInfo.m_systemColors[index], m_context);
            });
        }
        grid->setRowStretch(3, 1);
        row->addWidget(box, 0, Qt::AlignTop);
    }
    row->addStretch(1);
}

CPaletteColorButton* CSysColPage::ColorButton(int control) const
{
    for (size_t i = 0; i < 6; ++i)
        if (kControls[i] == control)
            return m_buttons[i];
    // Reached for a number not in kControls, so callers must expect null.
    return nullptr;
}

void CSysColPage::OnSetActive()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    for (size_t i = 0; i < 6; ++i)
        m_buttons[i]->SetColorIndex(m_context.project->m_projInfo.m_systemColors[i]);
}
