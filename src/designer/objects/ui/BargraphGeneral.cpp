/*
 * Edits a bargraph's tag, touch function, direction, frame and scale in working values that go to
 * the record in OnOK. Load takes the values, and the first activation fills the controls from
 * them; later activations leave the controls alone. Refresh reads the controls back into m_values,
 * updates the function field and relabels the scale boxes. Pointers into m_values are handed out
 * for the condition page, and m_pTag, kept in step with the tag name, serves the options page
 * through CurrentTag.
 */
#include "designer/objects/ui/BargraphGeneral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBargraph.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/FunctionField.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "platform/MessageSink.h"

namespace Rules = BargraphSheetRules;

namespace {
// The catalogue functions a bargraph offers are those of value entries.
constexpr int kFunctionMode = 0;
}  // namespace

CBargraphGeneral::CBargraphGeneral(CObjectSheet& sheet) : m_sheet(sheet)
{
    setWindowTitle(ResText(45070));
    BuildControls();
}

void CBargraphGeneral::BuildControls()
{
    m_tag = new CGeneralTagField(this);
    m_tag->Setup(0, true, false, true, true);
    m_function = new CFunctionField(this);
    m_frame = new CFrameChoiceBox(this);
    m_scaleA = new QCheckBox(this);
    m_scaleB = new QCheckBox(this);
    m_kept = new QCheckBox(ResText(45074), this);
    m_divisions = new QSpinBox(this);
    // The spin box clamps a stored count outside this range when WriteControls sets it, and
    // ReadControls then returns the clamped number.
    m_divisions->setRange(Rules::kMinScaleDivisions, Rules::kMaxScaleDivisions);
    m_divisions->setAccelerated(true);
    m_scaleColor = new CPaletteColorButton(this);

    auto* directions = new QGroupBox(ResText(45071), this);
    auto* directionRow = new QHBoxLayout(directions);
    m_direction = new QButtonGroup(this);
    // The position of an arrow is both its button id and the stored direction: 0 right, 1 left, 2
    // up, 3 down. Reordering the array would change what existing records mean.
    const QStyle::StandardPixmap arrows[4] = {QStyle::SP_ArrowRight, QStyle::SP_ArrowLeft, QStyle::SP_ArrowUp,
                                              QStyle::SP_ArrowDown};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(directions);
        button->setIcon(style()->standardIcon(arrows[i]));
        m_direction->addButton(button, i);
        directionRow->addWidget(button);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(794), this), 0, 0);
    grid->addWidget(m_tag->Combo(), 0, 1);
    grid->addWidget(m_tag->BrowseButton(), 0, 2);
    grid->addWidget(new QLabel(ResText(45063), this), 1, 0);
    grid->addWidget(m_tag->AddressList(), 1, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(875), this), 2, 0);
    grid->addWidget(m_function->Combo(), 2, 1, 1, 2);
    grid->addWidget(m_function->DelayedBox(), 3, 1);
    grid->addWidget(m_function->DoubleBox(), 3, 2);
    grid->addWidget(directions, 4, 0, 1, 2);
    grid->addWidget(m_frame, 4, 2);
    grid->addWidget(m_scaleA, 5, 0);
    grid->addWidget(m_scaleB, 5, 1);
    grid->addWidget(m_kept, 5, 2);
    grid->addWidget(new QLabel(ResText(45072), this), 6, 0);
    grid->addWidget(m_divisions, 6, 1);
    grid->addWidget(new QLabel(ResText(45073), this), 7, 0);
    grid->addWidget(m_scaleColor, 7, 1);

    connect(m_tag, &CGeneralTagField::tagChanged, this, &CBargraphGeneral::OnTagChanged);
    connect(m_function, &CFunctionField::functionChanged, this, &CBargraphGeneral::Refresh);
    connect(m_direction, &QButtonGroup::idClicked, this, &CBargraphGeneral::Refresh);
    connect(m_kept, &QCheckBox::clicked, this, &CBargraphGeneral::Refresh);
    // clicked is emitted for user clicks and not for setChecked, so OnScaleSide can change the
    // other box without starting that box's handler.
    connect(m_scaleA, &QCheckBox::clicked, this, [this] { OnScaleSide(true); });
    connect(m_scaleB, &QCheckBox::clicked, this, [this] { OnScaleSide(false); });
    connect(m_scaleColor, &QAbstractButton::clicked, this, &CBargraphGeneral::OnScaleColor);
}

// Must run before the first activation, since Initialise runs once and fills the controls from
// what is stored here.
void CBargraphGeneral::Load(CVfBargraph& record)
{
    m_pRecord = &record;
    m_values = Rules::LoadGeneral(record);
    m_tagName = record.m_tagName;
}

void CBargraphGeneral::Initialise()
{
    m_function->Load(kFunctionMode, m_values.function, m_values.delayedTouch, m_values.doubleTouch);
    m_tag->Load(m_tagName);
    // The name is read back from the field so that m_tagName and m_pTag agree with what the field
    // shows.
    m_tagName = m_tag->SelectedName();
    m_pTag = GetTagChoiceProject().FindTagByName(m_tagName);
    // Has to come before Refresh, whose ReadControls would otherwise copy unfilled controls over
    // the loaded values.
    WriteControls();
    EnableScale(m_values.scaleA || m_values.scaleB);
    Refresh();
    m_bInitialised = true;
}

void CBargraphGeneral::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
}

bool CBargraphGeneral::OnKillActive()
{
    // The frame box and the divisions spin box have no handler connected here, so this read picks
    // up changes made to them since a handler last ran.
    if (m_bInitialised)
        ReadControls();
    return true;
}

bool CBargraphGeneral::OnApply()
{
    return OnKillActive();
}

void CBargraphGeneral::OnOK()
{
    // A page that was not activated has unfilled controls, so the record keeps its tag and values.
    if (!m_bInitialised || !m_pRecord)
        return;
    ReadControls();
    m_tag->StoreTag(m_pRecord->m_tagName, m_sheet.GetMaskNumber());
    Rules::StoreGeneral(m_values, *m_pRecord);
}

void CBargraphGeneral::ReadControls()
{
    m_values.function = m_function->SelectedFunction();
    m_values.delayedTouch = m_function->DelayedTouch();
    m_values.doubleTouch = m_function->DoubleTouch();
    m_values.frameChoice = m_frame->Choice();
    // With no direction button checked checkedId is -1, which becomes 0, the right arrow.
    m_values.direction = std::max(0, m_direction->checkedId());
    m_values.scaleA = m_scaleA->isChecked() ? 1 : 0;
    m_values.scaleB = m_scaleB->isChecked() ? 1 : 0;
    m_values.keptOption = m_kept->isChecked() ? 1 : 0;
    m_values.scaleDivisions = m_divisions->value();
    m_values.scaleColor = m_scaleColor->GetColorIndex();
}

void CBargraphGeneral::WriteControls()
{
    m_frame->SetChoice(m_values.frameChoice);
    // A stored direction without a button, such as 7, checks none, and the next ReadControls turns
    // it into 0.
    if (QAbstractButton* button = m_direction->button(m_values.direction))
        button->setChecked(true);
    m_scaleA->setChecked(m_values.scaleA != 0);
    m_scaleB->setChecked(m_values.scaleB != 0);
    m_kept->setChecked(m_values.keptOption != 0);
    m_divisions->setValue(m_values.scaleDivisions);
    m_scaleColor->SetColorIndex(m_values.scaleColor);
}

void CBargraphGeneral::EnableScale(bool enabled)
{
    m_scaleColor->setEnabled(enabled);
    m_divisions->setEnabled(enabled);
}

void CBargraphGeneral::OnTagChanged()
{
    m_tagName = m_tag->SelectedName();
    m_pTag = GetTagChoiceProject().FindTagByName(m_tagName);
    // An empty name is accepted silently. An unknown name brings a warning but is kept, with
    // m_pTag null, so users of CurrentTag must expect a null pointer.
    if (!m_pTag && !m_tagName.empty())
        MessageBoxById(109, m_tagName, platform::MessageStyle::IconWarning);
    Refresh();
}

void CBargraphGeneral::OnScaleSide(bool sideA)
{
    QCheckBox* clicked = sideA ? m_scaleA : m_scaleB;
    QCheckBox* other = sideA ? m_scaleB : m_scaleA;
    int otherValue = other->isChecked() ? 1 : 0;
    // The clicked box leads: ExcludeTouch receives its state and may change the other side's value
    // through the pointer, which then goes back into the other box.
    ExcludeTouch(clicked->isChecked() ? 1 : 0, &otherValue);
    other->setChecked(otherValue != 0);
    EnableScale(clicked->isChecked());
    // ReadControls is enough here, because the captions Refresh would set depend on the direction
    // and not on the scale side.
    ReadControls();
}

void CBargraphGeneral::OnScaleColor()
{
    int color = m_scaleColor->GetColorIndex();
    // The choice is made in a local copy, so a false result does not put it into m_values. Refresh
    // then reads the index from the button itself.
    if (m_scaleColor->PickColor(&color, nullptr))
        m_values.scaleColor = color;
    Refresh();
}

void CBargraphGeneral::Refresh()
{
    // Reading comes first because the captions below are chosen by m_values.direction; a click on
    // another arrow thus relabels both scale boxes at once.
    ReadControls();
    m_function->Refresh();
    const Rules::ScaleCaptions captions = Rules::ScaleCaptionsOf(m_values.direction);
    // text numbers: 33048-33051
    m_scaleA->setText(ResText(captions.scaleA));
    m_scaleB->setText(ResText(captions.scaleB));
}
