/*
 * Builds the editor settings page and carries its values between the widgets and the public
 * m_settings and m_dZoom. The first activation fills the widgets from what the caller has set,
 * OnApply checks the two number fields, and OnOK copies the widgets back into m_settings. The zoom
 * takes a shorter path: choosing an entry updates m_dZoom at once, so OnOK does not touch it. A
 * picked colour waits in m_nWorkingColor until OnOK.
 */
#include "designer/settings/ui/SettingsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"

namespace {

QSpinBox* GridValueField(QWidget* parent, const char* name)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The spin goes down to 1; the data check on OK asks for 2 or more.
    field->setRange(EditorSettings::kMinSpinValue, EditorSettings::kMaxGridValue);
    field->setAccelerated(true);
    return field;
}

// The loop value becomes the button id, so checkedId() is directly the number stored in the
// settings: the third radio has id 2. The order of textIds and names therefore fixes the meaning
// of the stored values.
QGroupBox* RadioGroup(QWidget* parent, unsigned titleId, const unsigned (&textIds)[3], const char* const (&names)[3],
                      QButtonGroup* buttons)
{
    // text numbers: passed in
    auto* group = new QGroupBox(ResText(titleId), parent);
    auto* layout = new QVBoxLayout(group);
    for (int value = 0; value < 3; ++value) {
        // text numbers: passed in
        auto* radio = new QRadioButton(ResText(textIds[value]), group);
        radio->setObjectName(QString::fromLatin1(names[value]));
        buttons->addButton(radio, value);
        layout->addWidget(radio);
    }
    return group;
}

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorSettingsPage"));
    auto* layout = new QGridLayout(this);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("1904"));
    m_display = new QButtonGroup(this);
    m_style = new QButtonGroup(this);
    // text numbers: 46554, 46555, 46556, 46560, 46561, 46562
    auto* displayBox = RadioGroup(this, 46553, {46554, 46555, 46556}, {"1920", "1918", "1919"}, m_display);
    auto* styleBox = RadioGroup(this, 46559, {46560, 46561, 46562}, {"1581", "1582", "1583"}, m_style);
    m_spacing = GridValueField(this, "1330");
    m_snapSize = GridValueField(this, "1331");
    m_snap = new QCheckBox(ResText(46563), this);
    m_snap->setObjectName(QStringLiteral("1268"));
    m_color = new CPaletteColorButton(this);
    m_color->setObjectName(QStringLiteral("1475"));
    layout->addWidget(new QLabel(ResText(46552), this), 0, 0);
    layout->addWidget(m_zoom, 0, 1);
    layout->addWidget(displayBox, 1, 0, 1, 2);
    layout->addWidget(new QLabel(ResText(46557), this), 2, 0);
    layout->addWidget(m_spacing, 2, 1);
    layout->addWidget(new QLabel(ResText(46558), this), 3, 0);
    layout->addWidget(m_color, 3, 1);
    layout->addWidget(styleBox, 4, 0, 1, 2);
    layout->addWidget(m_snap, 5, 0, 1, 2);
    layout->addWidget(new QLabel(ResText(46564), this), 6, 0);
    layout->addWidget(m_snapSize, 6, 1);
    layout->setRowStretch(7, 1);
    // Qt sends activated only for a choice by the user, so filling the list leaves m_dZoom as the
    // caller set it.
    connect(m_zoom, &QComboBox::activated, this, &CSettingsDlg::OnZoomChosen);
    connect(m_color, &QAbstractButton::clicked, this, &CSettingsDlg::OnColorButton);
}

void CSettingsDlg::OnSetActive()
{
    // Filling a second time would append the zoom entries again and overwrite edits made before
    // the user changed tabs.
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
}

void CSettingsDlg::OnInitDialog()
{
    const QSignalBlocker blocker(m_zoom);
    for (const char* entry : EditorSettings::kZoomEntries)
        m_zoom->addItem(QString::fromLatin1(entry));
    m_zoom->setCurrentIndex(EditorSettings::ZoomEntryIndex(m_dZoom));
    // button() returns null for an id outside 0 to 2; then no radio is checked and checkedId()
    // stays -1, which OnOK tests for.
    if (QAbstractButton* radio = m_display->button(m_settings.gridDisplay))
        radio->setChecked(true);
    if (QAbstractButton* radio = m_style->button(m_settings.gridStyle))
        radio->setChecked(true);
    m_spacing->setValue(m_settings.gridSpacing);
    m_snapSize->setValue(m_settings.snapGridSize);
    m_snap->setChecked(m_settings.snapToGrid != 0);
    // Read back from the field because setValue clamps to the range. A stored spacing of 5000
    // shows as 1000 and 1000 is remembered here, so OnOK sees no difference and 5000 survives.
    m_nShownSpacing = m_spacing->value();
    m_nShownSnapSize = m_snapSize->value();
    m_nWorkingColor = m_settings.gridColor;
    m_color->SetColorIndex(m_nWorkingColor);
}

void CSettingsDlg::OnZoomChosen(int index)
{
    if (index >= 0)
        EditorSettings::ZoomOfEntry(m_zoom->itemText(index).toStdString(), &m_dZoom);
}

void CSettingsDlg::OnColorButton()
{
    // The pick goes to the working copy; m_settings.gridColor changes only in OnOK.
    m_color->PickColor(&m_nWorkingColor, nullptr);
}

bool CSettingsDlg::CheckField(QSpinBox* field)
{
    int value = 0;
    // The limits here are narrower than the spin's: a 1 can be entered, but it is below
    // kMinGridValue and brings up the message with both limits.
    if (EditorSettings::ParseGridValue(field->text().toStdString(), &value))
        return true;
    MessageBoxById(44888, {EditorSettings::kMinGridValue, EditorSettings::kMaxGridValue},
                   platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    field->setFocus();
    field->selectAll();
    return false;
}

bool CSettingsDlg::OnApply()
{
    // The spacing is checked first, and a failure there skips the snap size, so the user gets one
    // message and the focus stays on the first wrong field.
    return CheckField(m_spacing) && CheckField(m_snapSize);
}

// Relies on OnInitDialog having run, since the shown values and the working colour it compares or
// copies are set there.
void CSettingsDlg::OnOK()
{
    // Radios without a choice (a damaged display word) keep the value as it came.
    if (m_display->checkedId() >= 0)
        m_settings.gridDisplay = m_display->checkedId();
    if (m_style->checkedId() >= 0)
        m_settings.gridStyle = m_style->checkedId();
    // A field the user left as shown keeps the stored value, also one the spin cannot show.
    if (m_spacing->value() != m_nShownSpacing)
        m_settings.gridSpacing = m_spacing->value();
    if (m_snapSize->value() != m_nShownSnapSize)
        m_settings.snapGridSize = m_snapSize->value();
    // Compared as on or off, so a stored 5 with the box still checked stays 5 and is not rewritten
    // to 1.
    if (m_snap->isChecked() != (m_settings.snapToGrid != 0))
        m_settings.snapToGrid = m_snap->isChecked() ? 1 : 0;
    m_settings.gridColor = m_nWorkingColor;
}
