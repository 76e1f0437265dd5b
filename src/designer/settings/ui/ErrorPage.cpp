/*
 * Shows the error display's five colours and a choice of two radio buttons, and writes each change
 * straight into the project. There is no OK step: a colour button goes through PickInto and a
 * radio button through OnRadio. The first activation copies the project's values into the
 * controls. For printing, the sheet's active page is first made to hand over its values.
 */
#include "designer/settings/ui/ErrorPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"
#include "designer/settings/ui/PanelColorButtons.h"

namespace Rules = PanelSettingsRules;

namespace {

// Parallel to Field and to the labels in the constructor: the same index must mean the same colour
// in all three.
constexpr int kControls[5] = {1216, 1217, 1218, 1154, 1155};

// Maps a row to its project field. The background comes fourth, before m_errorColor4, so index 3
// is m_errorBackColor. The index must be 0 to 4, as it is not checked.
int32_t* Field(CProjInfo& info, size_t index)
{
    int32_t* fields[5] = {&info.m_errorColor1, &info.m_errorColor2, &info.m_errorColor3, &info.m_errorBackColor,
                          &info.m_errorColor4};
    return fields[index];
}

}  // namespace

CErrorPage::CErrorPage(PanelSettingsContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("errorDisplayPage"));
    constexpr unsigned kLabels[5] = {TextId(321), TextId(322), TextId(323), TextId(46410), TextId(46411)};
    auto* grid = new QGridLayout(this);
    for (size_t i = 0; i < 5; ++i) {
        m_buttons[i] = AddColorRow(*grid, static_cast<int>(i), kLabels[i], kControls[i], this);
        // Captures the row by value, as the loop variable is gone when the click comes. The
        // project field is looked up at that moment, so no pointer into the project is kept.
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] {
            PickInto(*m_buttons[i], *Field(m_context.project->m_projInfo, i), m_context);
        });
    }
    auto* group = new QGroupBox(ResText(46414), this);
    auto* column = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    for (int second = 0; second < 2; ++second) {
        // text numbers: 46412, 46413
        m_radios[second] = new QRadioButton(ResText(46412 + static_cast<unsigned>(second)), group);
        m_radios[second]->setObjectName(QString::number(1926 + second));
        buttons->addButton(m_radios[second], second);
        column->addWidget(m_radios[second]);
        // clicked is sent for the user's action but not for setChecked, so OnInitDialog can set
        // the radio button without writing to the project.
        connect(m_radios[second], &QRadioButton::clicked, this, [this, second] { OnRadio(second == 1); });
    }
    grid->addWidget(group, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
}

CPaletteColorButton* CErrorPage::ColorButton(int control) const
{
    for (size_t i = 0; i < 5; ++i)
        if (kControls[i] == control)
            return m_buttons[i];
    // A number that is not in kControls gives null, so callers must pass one of the five.
    return nullptr;
}

void CErrorPage::OnInitDialog()
{
    CProjInfo& info = m_context.project->m_projInfo;
    for (size_t i = 0; i < 5; ++i)
        m_buttons[i]->SetColorIndex(*Field(info, i));
    m_radios[Rules::ErrorDisplaySecond(info) ? 1 : 0]->setChecked(true);
}

void CErrorPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

void CErrorPage::OnRadio(bool second)
{
    // The result of the setter is passed on to the context, which thus learns of the choice
    // through the same call that stores it.
    m_context.Changed(Rules::SetErrorDisplaySecond(m_context.project->m_projInfo, second));
}

void CErrorPage::PageSetup()
{
    PanelSettingsReport::PageSetup(*m_context.printer);
}

// The report shows what the project holds: the active page hands its typed values over first.
void CErrorPage::Print()
{
    // The handover is skipped when the page's window is not the property sheet, when no page is
    // active, or when this page is the active one. The report is printed in each case.
    if (auto* sheet = qobject_cast<CMyPropSheet*>(window()))
        if (auto* page = dynamic_cast<CMyPropSheet::Page*>(sheet->GetActivePage()); page && page != this)
            page->OnKillActive();
    PanelSettingsReport::Print(*m_context.printer, m_context.ReportSources());
}
