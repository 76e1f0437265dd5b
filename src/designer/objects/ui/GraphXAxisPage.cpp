/*
 * Edits the X axis of a curve diagram: its scale, its grid and the two factors that relate pixels
 * to recorded values. Load keeps pointers to state owned elsewhere, OnInitDialog copies the
 * record's settings into members, and OnOK writes them back. In between, each activation and each
 * scale or grid switch runs the same chain: PlotWidth, Limits, ValuesShown, UpdateEnabled. Each
 * step uses results of the ones before it, so their order matters. Typing a factor takes a shorter
 * path that leaves the plot width and the limits alone.
 */
#include "designer/objects/ui/GraphXAxisPage.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/objects/CurveDiagramSheetRules.h"
#include "designer/objects/ui/NumberSpinField.h"

using namespace CurveSheet;

CGraphXAxisPage::CGraphXAxisPage(QWidget* parent)
    : CCurveSheetPage(45113, parent),
      m_valuesPerPixel(new CNumberSpinField(this)),
      m_pixelsPerValue(new CNumberSpinField(this)),
      m_scaleDistance(new CNumberSpinField(this)),
      m_gridDistance(new CNumberSpinField(this)),
      m_scaleColor(new CPaletteColorButton(this)),
      m_gridColor(new CPaletteColorButton(this)),
      m_gridShown(new QCheckBox(ResText(45117), this)),
      m_scaleShown(new QCheckBox(ResText(45116), this)),
      m_valuesShown(new QLabel(this))
{
    m_valuesPerPixel->setObjectName(QStringLiteral("c1856"));
    m_pixelsPerValue->setObjectName(QStringLiteral("c1855"));
    m_scaleDistance->setObjectName(QStringLiteral("c1090"));
    m_gridDistance->setObjectName(QStringLiteral("c1092"));
    m_scaleShown->setObjectName(QStringLiteral("c1197"));
    m_gridShown->setObjectName(QStringLiteral("c1199"));
    m_valuesShown->setObjectName(QStringLiteral("c1917"));
    // These labels are kept in members because UpdateEnabled greys them together with their
    // fields.
    m_scaleLabels[0] = new QLabel(ResText(45118), this);
    m_scaleLabels[1] = new QLabel(ResText(45121), this);
    m_gridLabels[0] = new QLabel(ResText(45119), this);
    m_gridLabels[1] = new QLabel(ResText(45121), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(45115), this), 0, 0);
    layout->addWidget(m_pixelsPerValue, 0, 1);
    layout->addWidget(new QLabel(ResText(45114), this), 1, 0);
    layout->addWidget(m_valuesPerPixel, 1, 1);
    layout->addWidget(new QLabel(ResText(45120), this), 2, 0);
    layout->addWidget(m_valuesShown, 2, 1);
    layout->addWidget(m_scaleShown, 3, 0, 1, 2);
    layout->addWidget(m_scaleLabels[0], 4, 0);
    layout->addWidget(m_scaleDistance, 4, 1);
    layout->addWidget(m_scaleLabels[1], 5, 0);
    layout->addWidget(m_scaleColor, 5, 1);
    layout->addWidget(m_gridShown, 6, 0, 1, 2);
    layout->addWidget(m_gridLabels[0], 7, 0);
    layout->addWidget(m_gridDistance, 7, 1);
    layout->addWidget(m_gridLabels[1], 8, 0);
    layout->addWidget(m_gridColor, 8, 1);
    layout->setRowStretch(9, 1);

    // The flag is an input of the plot width, on which the limits depend, so the whole chain runs
    // again. The grid check below works the same way.
    connect(m_scaleShown, &QCheckBox::clicked, this, [this](bool on) {
        m_nXScaleShown = on;
        ScaleOrGridChanged();
    });
    connect(m_gridShown, &QCheckBox::clicked, this, [this](bool on) {
        m_nXGridShown = on;
        ScaleOrGridChanged();
    });
    // PickColor gets the address of the member itself, so a chosen colour waits there until OnOK.
    connect(m_scaleColor, &QAbstractButton::clicked, this, [this] { m_scaleColor->PickColor(&m_nXScaleColor, nullptr); });
    connect(m_gridColor, &QAbstractButton::clicked, this, [this] { m_gridColor->PickColor(&m_nXGridColor, nullptr); });
    // textChanged is also sent when code sets the text, so m_nUpdate is shared between
    // SetEditNumber and GetEditNumber. The upper bound is at least 1, which keeps the range valid
    // at plot width 0. The distances do not enter PlotWidth, so nothing is recalculated.
    connect(m_scaleDistance->Edit(), &QLineEdit::textChanged, this, [this] {
        GetEditNumber(m_scaleDistance->Edit(), m_nUpdate, 1, std::max(m_nPlotWidth, 1), m_nXScaleDistance, 1);
    });
    connect(m_gridDistance->Edit(), &QLineEdit::textChanged, this, [this] {
        GetEditNumber(m_gridDistance->Edit(), m_nUpdate, 1, std::max(m_nPlotWidth, 1), m_nXGridDistance, 1);
    });
    connect(m_pixelsPerValue->Edit(), &QLineEdit::textChanged, this, &CGraphXAxisPage::PixelsTyped);
    connect(m_valuesPerPixel->Edit(), &QLineEdit::textChanged, this, &CGraphXAxisPage::ValuesTyped);
}

void CGraphXAxisPage::Load(CVfCurveDiagram* record, const std::string* blockName, const MaskRect* objectRect,
                           const int* yScaleShown, const int* yGridShown)
{
    m_pRecord = record;
    // The block name, rectangle and Y flags are held as pointers, so changes made by their owners
    // are seen at the next calculation. What they point to must live as long as the page uses it.
    m_pBlockName = blockName;
    m_pObjectRect = objectRect;
    m_nXScaleShown = (record->m_axisByte & kXScaleShown) != 0;
    m_pYScaleShown = yScaleShown;
    m_pYGridShown = yGridShown;
}

void CGraphXAxisPage::OnInitDialog()
{
    // The numbering crosses over: m_color1 and m_spacingX2 belong to the scale, m_color3 and
    // m_spacingX1 to the grid. OnOK must keep the same pairing.
    m_nXScaleColor = m_pRecord->m_color1;
    m_nXGridColor = m_pRecord->m_color3;
    m_nXGridShown = (m_pRecord->m_axisByte & kXGridShown) != 0;
    m_nXGridDistance = m_pRecord->m_spacingX1;
    m_nXScaleDistance = m_pRecord->m_spacingX2;
    // A stored 0 or negative factor becomes 1, the lowest value the fields accept.
    m_nPixelsPerValue = std::max(m_pRecord->m_timeDivider, 1);
    m_nValuesPerPixel = std::max(m_pRecord->m_timeFactor, 1);
    WriteNumbers();
    m_scaleColor->SetColorIndex(m_nXScaleColor);
    m_gridColor->SetColorIndex(m_nXGridColor);
}

void CGraphXAxisPage::OnActivated()
{
    const std::string name = m_pBlockName ? *m_pBlockName : std::string();
    // Looked up afresh on each activation, because another block may have been chosen meanwhile,
    // or the archive sheet may have replaced the block objects and left the old pointer dangling.
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, name, -1);
    PlotWidth();
    Limits();
    ValuesShown();
    UpdateEnabled();
}

void CGraphXAxisPage::WriteNumbers()
{
    SetEditNumber(m_valuesPerPixel->Edit(), m_nValuesPerPixel, m_nUpdate, false, false);
    SetEditNumber(m_pixelsPerValue->Edit(), m_nPixelsPerValue, m_nUpdate, false, false);
    SetEditNumber(m_scaleDistance->Edit(), m_nXScaleDistance, m_nUpdate, false, false);
    SetEditNumber(m_gridDistance->Edit(), m_nXGridDistance, m_nUpdate, false, false);
}

void CGraphXAxisPage::PlotWidth()
{
    int flags = m_nXScaleShown ? kXScaleShown : 0;
    // && binds tighter than ?:, so a missing pointer counts as not shown. The flags come from the
    // pages' current state and not from the record, so switches not yet stored already affect the
    // width.
    flags |= m_pYScaleShown && *m_pYScaleShown ? kYScaleShown : 0;
    flags |= m_nXGridShown ? kXGridShown : 0;
    flags |= m_pYGridShown && *m_pYGridShown ? kYGridShown : 0;
    const MaskRect r = m_pObjectRect ? *m_pObjectRect : MaskRect{};
    m_nPlotWidth = CalcCurvePlotWidth(r.left, r.top, r.right, r.bottom, kPlotWidthFrameStyle, flags, m_pBlock,
                                      m_nPixelsPerValue, m_nValuesPerPixel);
}

void CGraphXAxisPage::Limits()
{
    CurveXAxisValues v;
    v.plotWidth = m_nPlotWidth;
    // A count above INT32_MAX is cut to it, as it would not fit the int: 3000000000 becomes
    // 2147483647. Without a block the count is 1.
    v.valueCount = m_pBlock ? static_cast<int>(std::min<uint32_t>(m_pBlock->m_sampleCount, INT32_MAX)) : 1;
    v.archive = m_pBlock && m_pBlock->GetOptionBit1();
    v.xGridDistance = m_nXGridDistance;
    v.xScaleDistance = m_nXScaleDistance;
    v.pixelsPerValue = m_nPixelsPerValue;
    v.valuesPerPixel = m_nValuesPerPixel;
    // The structure carries values both ways: the current settings go in, and the limited ones are
    // copied back to the members below.
    ApplyCurveXAxisLimits(v);
    m_nValueCount = v.valueCount;
    m_nXGridDistance = v.xGridDistance;
    m_nXScaleDistance = v.xScaleDistance;
    // Kept for ValuesTyped, which uses it as its upper bound, and for UpdateEnabled. The spin
    // range has a separate maximum.
    m_nValuesPerPixelLimit = v.valuesPerPixelLimit;
    m_nValuesPerPixel = v.valuesPerPixel;
    m_nPixelsPerValue = v.pixelsPerValue;
    m_scaleDistance->SetRange(1, v.distanceSpinMax);
    m_gridDistance->SetRange(1, v.distanceSpinMax);
    m_valuesPerPixel->SetRange(1, v.valuesPerPixelSpinMax);
    m_pixelsPerValue->SetRange(1, v.pixelsPerValueMax);
    // The members may have been changed by the limits, so the fields are rewritten once the new
    // ranges are set.
    WriteNumbers();
}

void CGraphXAxisPage::ValuesShown()
{
    m_valuesShown->setText(QString::number(CurveValuesShown(m_nPlotWidth, m_nPixelsPerValue, m_nValuesPerPixel)));
    // setChecked sends no clicked signal, so this does not start the chain again.
    m_scaleShown->setChecked(m_nXScaleShown);
    m_gridShown->setChecked(m_nXGridShown);
}

void CGraphXAxisPage::UpdateEnabled()
{
    m_scaleDistance->setEnabled(m_nXScaleShown);
    m_scaleColor->setEnabled(m_nXScaleShown);
    for (QLabel* label : m_scaleLabels)
        label->setEnabled(m_nXScaleShown);
    m_gridDistance->setEnabled(m_nXGridShown);
    m_gridColor->setEnabled(m_nXGridShown);
    for (QLabel* label : m_gridLabels)
        label->setEnabled(m_nXGridShown);
    // With a limit of 1 the only possible value is 1, so there is nothing to enter.
    m_valuesPerPixel->setEnabled(m_nValuesPerPixelLimit > 1);
}

void CGraphXAxisPage::ScaleOrGridChanged()
{
    PlotWidth();
    Limits();
    ValuesShown();
    UpdateEnabled();
}

void CGraphXAxisPage::PixelsTyped()
{
    // The factor may reach half the plot width, but the bound never falls below 1: width 600
    // allows 300, while width 1 gives 1 / 2 = 0 and so 1. When no number is taken, everything
    // stays as it was.
    if (!GetEditNumber(m_pixelsPerValue->Edit(), m_nUpdate, 1, std::max(m_nPlotWidth / 2, 1), m_nPixelsPerValue, 1))
        return;
    // The typed factor goes first and the other one is adjusted to it; the other field is
    // rewritten only when that happened. Limits is not called, as its WriteNumbers would also
    // rewrite the field being typed in.
    if (KeepOneCurveFactor(m_nPixelsPerValue, m_nValuesPerPixel))
        SetEditNumber(m_valuesPerPixel->Edit(), m_nValuesPerPixel, m_nUpdate, false, false);
    ValuesShown();
    UpdateEnabled();
}

void CGraphXAxisPage::ValuesTyped()
{
    // The bound comes from the last run of Limits, so that must have run before typing is handled.
    if (!GetEditNumber(m_valuesPerPixel->Edit(), m_nUpdate, 1, m_nValuesPerPixelLimit, m_nValuesPerPixel, 1))
        return;
    // The mirror of PixelsTyped: here the pixels per value give way to the typed number.
    if (KeepOneCurveFactor(m_nValuesPerPixel, m_nPixelsPerValue))
        SetEditNumber(m_pixelsPerValue->Edit(), m_nPixelsPerValue, m_nUpdate, false, false);
    ValuesShown();
    UpdateEnabled();
}

void CGraphXAxisPage::OnOK()
{
    m_pRecord->m_color1 = m_nXScaleColor;
    m_pRecord->m_color3 = m_nXGridColor;
    m_pRecord->m_spacingX1 = m_nXGridDistance;
    m_pRecord->m_spacingX2 = m_nXScaleDistance;
    // Only the two X bits are cleared and set again. The other bits of the byte, among them the Y
    // axis flags, pass through unchanged.
    int flags = m_pRecord->m_axisByte & ~(kXScaleShown | kXGridShown);
    flags |= (m_nXScaleShown ? kXScaleShown : 0) | (m_nXGridShown ? kXGridShown : 0);
    m_pRecord->m_axisByte = flags;
    // m_timeDivider holds the pixels per value and m_timeFactor the values per pixel, as read in
    // OnInitDialog.
    m_pRecord->m_timeDivider = m_nPixelsPerValue;
    m_pRecord->m_timeFactor = m_nValuesPerPixel;
}
