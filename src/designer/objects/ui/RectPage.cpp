/*
 * Edits a shape's line width, line colour, fill colour and no-fill flag through public members
 * that the caller fills before the page is first shown. The first OnSetActive sets the width range
 * and copies the members into the controls. From then on the two colour buttons work on their
 * members directly, while a typed width stays in the edit until OnApply has checked it. The
 * no-fill box takes effect at once, because the smallest allowed width depends on it.
 */
#include "designer/objects/ui/RectPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/objects/RectPageRules.h"

CRectPage::CRectPage(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(ResText(44889));
    m_widthEdit = new CFilterEdit(this);
    m_widthEdit->SetInputClass(InputClass::Digits);
    // The spin only steps the number in the edit; the edit holds what is checked.
    m_widthSpin = new QSpinBox(this);
    m_widthSpin->setFixedWidth(m_widthSpin->sizeHint().height());
    m_lineColor = new CPaletteColorButton(this);
    m_fillColor = new CPaletteColorButton(this);
    m_noFillBox = new QCheckBox(ResText(44890), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(44891), this), 0, 0);
    grid->addWidget(m_widthEdit, 0, 1);
    grid->addWidget(m_widthSpin, 0, 2);
    grid->addWidget(new QLabel(ResText(44892), this), 1, 0);
    grid->addWidget(m_lineColor, 1, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(44893), this), 2, 0);
    grid->addWidget(m_fillColor, 2, 1, 1, 2);
    grid->addWidget(m_noFillBox, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    // One-way link: a spin step replaces the edit's text, so code that sets the spin's range or
    // value has to block its signals to keep that text.
    connect(m_widthSpin, &QSpinBox::valueChanged, this,
            [this](int value) { m_widthEdit->setText(QString::number(value)); });
    // clicked reports user clicks only, so the setChecked in WriteControls does not run OnNoFill.
    connect(m_noFillBox, &QCheckBox::clicked, this, &CRectPage::OnNoFill);
    connect(m_lineColor, &CPaletteColorButton::clicked, this, &CRectPage::OnLineColor);
    connect(m_fillColor, &CPaletteColorButton::clicked, this, &CRectPage::OnFillColor);
}

void CRectPage::Initialise()
{
    m_bInitialised = true;
    // The range comes before the value, because QSpinBox clamps setValue to the range in force at
    // that moment.
    UpdateWidthRange();
    m_fillColor->setEnabled(!m_nNoFill && !m_bFillImpossible);
    m_noFillBox->setEnabled(!m_bFillImpossible);
    WriteControls();
}

void CRectPage::UpdateWidthRange()
{
    m_nMinWidth = RectPageRules::MinimumWidth(m_nNoFill != 0);
    // Raising the minimum can move the spin's value, and the signal would overwrite the edit. With
    // a width of 0, ticking no fill moves the spin to 1 while the edit keeps 0, which OnApply then
    // refuses.
    const QSignalBlocker blocker(m_widthSpin);
    m_widthSpin->setRange(m_nMinWidth, m_nMaxWidth);
}

void CRectPage::WriteControls()
{
    m_noFillBox->setChecked(m_nNoFill != 0);
    m_widthEdit->setText(QString::number(m_nLineWidth));
    const QSignalBlocker blocker(m_widthSpin);
    m_widthSpin->setValue(m_nLineWidth);
    m_lineColor->SetColorIndex(m_nLineColor);
    m_fillColor->SetColorIndex(m_nFillColor);
}

void CRectPage::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
    // Later activations refresh just the colours; a width typed but not yet applied stays in the
    // edit.
    m_lineColor->SetColorIndex(m_nLineColor);
    m_fillColor->SetColorIndex(m_nFillColor);
}

// Empty or non-numeric text makes toInt report failure, so the result is false. The output is
// overwritten even then and may be used only after true.
bool CRectPage::ReadWidth(int& width) const
{
    bool ok = false;
    width = m_widthEdit->text().trimmed().toInt(&ok);
    return ok && RectPageRules::WidthAllowed(width, m_nMinWidth, m_nMaxWidth);
}

bool CRectPage::OnApply()
{
    // A page that was never shown has empty controls, so the caller's values stand.
    if (!m_bInitialised)
        return true;
    int width = 0;
    if (!ReadWidth(width)) {
        MessageBoxById(44888, {m_nMinWidth, m_nMaxWidth},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        m_widthEdit->setFocus();
        m_widthEdit->selectAll();
        return false;
    }
    // Nothing is stored before the width has passed, so a refused OK leaves m_nLineWidth as it
    // was.
    m_nLineWidth = width;
    m_nNoFill = m_noFillBox->isChecked() ? 1 : 0;
    return true;
}

void CRectPage::OnNoFill()
{
    // The flag must be updated first: both the button's state and UpdateWidthRange read it.
    m_nNoFill = m_noFillBox->isChecked() ? 1 : 0;
    m_fillColor->setEnabled(!m_nNoFill && !m_bFillImpossible);
    UpdateWidthRange();
}

void CRectPage::OnLineColor()
{
    m_lineColor->PickColor(&m_nLineColor, nullptr);
}

void CRectPage::OnFillColor()
{
    m_fillColor->PickColor(&m_nFillColor, nullptr);
}
