/*
 * Edits the frame, colours, number and view value of a curve diagram on copies held in the page's
 * members. Load takes the copies and stores pointers to values owned by other pages; the controls
 * are filled at the first activation. Each activation looks up the block again and refreshes
 * controls and enabling, since the other pages may have changed in between. User input goes
 * straight into the members, and OnOK writes them to the record, so Load must come before both
 * activation and OnOK.
 */
#include "designer/objects/ui/CurveGeneral.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/objects/CurveDiagramSheetRules.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/NumberSpinField.h"

using namespace CurveSheet;

CCurveGeneral::CCurveGeneral(QWidget* parent)
    : CCurveSheetPage(45100, parent),
      m_viewValue(new CNumberSpinField(this)),
      m_number(new CNumberSpinField(this)),
      m_plotColor(new CPaletteColorButton(this)),
      m_backColor(new CPaletteColorButton(this)),
      m_viewLabel(new QLabel(ResText(45106), this))
{
    auto* frames = new QButtonGroup(this);
    const QString frameTexts[3] = {ResText(45101), ResText(33070), ResText(45102)};
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        m_frames[i] = new QRadioButton(frameTexts[i], this);
        m_frames[i]->setObjectName(QStringLiteral("frame%1").arg(i));
        // The button id is the frame choice itself and the index into m_frames, so the order of
        // the texts must match the choice values.
        frames->addButton(m_frames[i], i);
        layout->addWidget(m_frames[i], i, 0, 1, 2);
    }
    m_number->setObjectName(QStringLiteral("c1699"));
    m_viewValue->setObjectName(QStringLiteral("c1864"));
    m_plotColor->setObjectName(QStringLiteral("c1554"));
    m_backColor->setObjectName(QStringLiteral("c1154"));
    layout->addWidget(new QLabel(ResText(45103), this), 3, 0);
    layout->addWidget(m_number, 3, 1);
    layout->addWidget(new QLabel(ResText(45104), this), 4, 0);
    layout->addWidget(m_plotColor, 4, 1);
    layout->addWidget(new QLabel(ResText(45105), this), 5, 0);
    layout->addWidget(m_backColor, 5, 1);
    layout->addWidget(m_viewLabel, 6, 0);
    layout->addWidget(m_viewValue, 6, 1);
    layout->setRowStretch(7, 1);

    m_number->SetRange(0, kDiagramNumberMax);
    m_viewValue->ClearRange();
    // idClicked comes from the user's clicks, not from setChecked, so ShowMembers can check a
    // button without running this handler.
    connect(frames, &QButtonGroup::idClicked, this, [this](int id) {
        m_nFrameChoice = id;
        UpdateEnabled();
    });
    connect(m_plotColor, &QAbstractButton::clicked, this, [this] { m_plotColor->PickColor(&m_nPlotColor, nullptr); });
    connect(m_backColor, &QAbstractButton::clicked, this, [this] { m_backColor->PickColor(&m_nBackColor, nullptr); });
    connect(m_number->Edit(), &QLineEdit::textChanged, this,
            [this] { GetEditNumber(m_number->Edit(), m_nUpdate, 0, kDiagramNumberMax, m_nNumber, 0); });
    connect(m_viewValue->Edit(), &QLineEdit::textChanged, this, &CCurveGeneral::OnViewTyped);
    connect(m_viewValue, &CNumberSpinField::stepped, this, &CCurveGeneral::OnViewStep);
}

void CCurveGeneral::Load(CVfCurveDiagram* record, const std::string* blockName, const int* xScaleShown,
                         const int* yScaleShown)
{
    // Touches no control, so it can run before the page was ever shown. The three pointers are
    // kept and read later, so their targets must live as long as the page is used.
    m_pRecord = record;
    m_nFrameChoice = FrameChoiceShowingSunkenFirst(record->m_headStyle);
    m_nPlotColor = record->m_color5;
    m_nBackColor = record->m_color6;
    m_nNumber = record->m_diagramOption;
    m_nViewValue = record->m_optionWord1;
    m_pBlockName = blockName;
    m_pXScaleShown = xScaleShown;
    m_pYScaleShown = yScaleShown;
}

void CCurveGeneral::OnInitDialog()
{
    SetEditNumber(m_number->Edit(), m_nNumber, m_nUpdate, false, false);
    SetEditNumber(m_viewValue->Edit(), m_nViewValue, m_nUpdate, false, false);
}

void CCurveGeneral::OnActivated()
{
    const std::string name = m_pBlockName ? *m_pBlockName : std::string();
    // Looked up afresh because the name belongs to the definitions page and may have changed. If
    // no block is found the view value is disabled, as it is for a block without option bit 1.
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, name, -1);
    m_bArchive = m_pBlock && m_pBlock->GetOptionBit1();
    ShowMembers();
    UpdateEnabled();
}

void CCurveGeneral::ShowMembers()
{
    m_frames[m_nFrameChoice]->setChecked(true);
    m_plotColor->SetColorIndex(m_nPlotColor);
    m_backColor->SetColorIndex(m_nBackColor);
    // The text is rewritten only when it differs from the number, because this also runs while the
    // user types and needless rewriting would disturb the edit. With the value 12, the text 12
    // stays untouched while 012 is replaced.
    if (m_number->Edit()->text() != QString::number(m_nNumber))
        SetEditNumber(m_number->Edit(), m_nNumber, m_nUpdate, false, false);
    if (m_viewValue->Edit()->text() != QString::number(m_nViewValue))
        SetEditNumber(m_viewValue->Edit(), m_nViewValue, m_nUpdate, false, false);
}

void CCurveGeneral::UpdateEnabled()
{
    m_viewLabel->setEnabled(m_bArchive);
    m_viewValue->setEnabled(m_bArchive);
    // A missing pointer counts as a scale that is not shown.
    const bool xScale = m_pXScaleShown && *m_pXScaleShown;
    const bool yScale = m_pYScaleShown && *m_pYScaleShown;
    m_backColor->setEnabled(CurveBackColorEnabled(m_nFrameChoice, xScale, yScale));
}

void CCurveGeneral::OnViewStep(int delta)
{
    // The step needs the block's sample count, so without a block the value stays as it is.
    if (!m_pBlock)
        return;
    m_nViewValue = StepCurveViewValue(m_nViewValue, delta, static_cast<int>(m_pBlock->m_sampleCount));
    // Written with the guard clear, so the typed range does not cut a stepped value.
    SetEditNumber(m_viewValue->Edit(), m_nViewValue, m_nUpdate, false, false);
}

void CCurveGeneral::OnViewTyped()
{
    // Typed values use the fixed range from 1 to kViewValueMax, whereas stepping works with the
    // block's sample count.
    if (GetEditNumber(m_viewValue->Edit(), m_nUpdate, 1, kViewValueMax, m_nViewValue, 0) && m_pBlock)
        ShowMembers();
}

void CCurveGeneral::OnOK()
{
    // Also writes values whose controls are disabled, so a background colour or view value that
    // does not apply at the moment is kept. A page that was never shown can be written too, since
    // Load has filled the members.
    m_pRecord->m_headStyle = StoredFrameOfChoice(m_nFrameChoice, true);
    m_pRecord->m_color5 = m_nPlotColor;
    m_pRecord->m_color6 = m_nBackColor;
    m_pRecord->m_diagramOption = m_nNumber;
    m_pRecord->m_optionWord1 = m_nViewValue;
}
