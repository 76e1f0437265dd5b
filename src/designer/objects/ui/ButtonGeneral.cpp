/*
 * Edits a button's tag, frame, touch behaviour and two states on copies held by the page. Load
 * takes the copies, Initialise shows them, ReadControls and WriteControls move values between
 * members and controls, and OnOK writes the result to the record. The record is kept by pointer
 * from Load to OnOK, so it must stay alive that long.
 */
#include "designer/objects/ui/ButtonGeneral.h"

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
#include <QVBoxLayout>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OpenProject.h"
#include "designer/model/VfBtn.h"
#include "designer/objects/ButtonSheetRules.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/StatePageWidgets.h"

namespace {
// The button writes a bit tag of class 0 or 1.
constexpr int kBitTagList = 2;
}  // namespace

CButtonGeneral::CButtonGeneral(CObjectSheet& sheet) : CStateGeneralPage(sheet, kAllDisplayModes, true)
{
    m_tag = new CGeneralTagField(this);
    m_tag->Setup(kBitTagList, true, false, true);
    m_tag->SetNewTagClass(kBitTagList);
    m_states->SetLabels(CStatePageControl::OnOffLabels());
    m_momentary = new QCheckBox(ResText(45020), this);
    m_setOnly = new QCheckBox(ResText(45021), this);
    // MakeRadioGroup hands back the button group through m_polarity; the chosen radio's index is
    // the stored polarity.
    QGroupBox* polarity = MakeRadioGroup(this, TextId(45017), {TextId(45018), TextId(45019)}, &m_polarity);
    QGroupBox* states = BuildStateRadios();
    m_states->SetSelectorWidgets({states}, m_previewLabel);

    auto* grid = new QGridLayout(this);
    PlaceTagField(grid, *m_tag, 0);
    // Rows from 2 on lie below the tag field, which is placed from row 0.
    grid->addWidget(new QLabel(ResText(45004), this), 2, 0);
    grid->addWidget(m_displayMode, 2, 1);
    grid->addWidget(m_frameBox, 3, 0);
    grid->addWidget(polarity, 3, 1);
    grid->addWidget(states, 3, 2);
    grid->addWidget(m_delayed, 4, 0);
    grid->addWidget(m_double, 4, 1);
    grid->addWidget(m_momentary, 5, 0);
    grid->addWidget(m_setOnly, 5, 1);
    grid->addWidget(m_colorLabel, 6, 0);
    grid->addWidget(m_states->ColorButton(), 6, 1);
    grid->addWidget(m_previewLabel, 7, 0);
    grid->addWidget(m_states->Preview(), 7, 1, 1, 2);
}

CButtonGeneral::~CButtonGeneral() = default;

QGroupBox* CButtonGeneral::BuildStateRadios()
{
    auto* box = new QGroupBox(ResText(45012), this);
    m_stateRadios = new QButtonGroup(box);
    auto* layout = new QHBoxLayout(box);
    int id = 0;
    // The ids count up from 0 in label order, OFF 0 and ON 1, so a radio's id is also the index of
    // its state.
    for (const QString& label : CStatePageControl::OnOffLabels()) {
        auto* radio = new QRadioButton(label, box);
        m_stateRadios->addButton(radio, id++);
        layout->addWidget(radio);
    }
    SetRadioIndex(m_stateRadios, 0);
    // idClicked reports only the user's clicks, so WriteControls can set the radio without
    // choosing a state again.
    connect(m_stateRadios, &QButtonGroup::idClicked, this, &CButtonGeneral::OnStateRadio);
    return box;
}

void CButtonGeneral::Load(CVfBtn& record)
{
    m_pRecord = &record;
    m_strTag = record.m_tag;
    m_nPolarity = record.m_polarity;
    m_nMomentary = record.m_momentary;
    m_nSetOnly = record.m_setOnly;
    LoadShared(FrameChoiceShowingSunkenFirst(record.m_frameStyle), record.m_displayMode,
               record.m_delayedTouch, record.m_doubleTouch, record.m_states);
}

void CButtonGeneral::Initialise()
{
    m_tag->Load(m_strTag);
    // Has to run before WriteControls: it may clear m_nSetOnly, and the box must show the cleared
    // value, or the next ReadControls would bring the old one back.
    OfferSetOnly();
    WriteControls();
    m_states->ApplyDisplayMode(m_nDisplayMode);
}

void CButtonGeneral::OfferSetOnly()
{
    const ButtonSheetRules::SetOnlyOffer offer =
        ButtonSheetRules::OfferSetOnly(GetOpenProject(), GetModelContext().GetPlcSetup());
    // Showing and clearing are decided separately, so the box can be hidden while its value is
    // kept.
    m_setOnly->setVisible(offer.shown);
    if (offer.clear)
        m_nSetOnly = 0;
}

void CButtonGeneral::ReadControls()
{
    CStateGeneralPage::ReadControls();
    m_nPolarity = RadioIndex(m_polarity);
    m_nMomentary = m_momentary->isChecked() ? 1 : 0;
    // A hidden box still holds the stored value.
    m_nSetOnly = m_setOnly->isChecked() ? 1 : 0;
}

void CButtonGeneral::WriteControls()
{
    CStateGeneralPage::WriteControls();
    SetRadioIndex(m_polarity, m_nPolarity);
    // The radio follows the index held by m_states, which is the only place where the current
    // state is kept.
    SetRadioIndex(m_stateRadios, m_states->CurrentIndex());
    m_momentary->setChecked(m_nMomentary != 0);
    m_setOnly->setChecked(m_nSetOnly != 0);
}

void CButtonGeneral::OnOK()
{
    if (!m_pRecord)
        return;
    // The tag is taken from its field, but the values below come from the members, so ReadControls
    // must have run after the user's last change.
    m_tag->StoreTag(m_pRecord->m_tag, m_sheet.GetMaskNumber());
    m_pRecord->m_frameStyle = m_nFrame;
    m_pRecord->m_polarity = m_nPolarity;
    m_pRecord->m_momentary = m_nMomentary;
    m_pRecord->m_setOnly = m_nSetOnly;
    StoreShared(m_pRecord->m_displayMode, &m_pRecord->m_delayedTouch, &m_pRecord->m_doubleTouch,
                m_pRecord->m_states);
}

void CButtonGeneral::OnStateRadio()
{
    // What the user has entered is read into the members before the page moves to the other state.
    ReadControls();
    m_states->SelectState(RadioIndex(m_stateRadios));
}
