/*
 * Edits the ruler settings of a curve diagram on copies of the record's values. Load hands over
 * pointers only, OnInitDialog copies the record into members and combos, and OnOK writes the
 * copies back, so Load has to come before both. Each OnActivated looks the block up again by name,
 * and Archive then decides whether the mode and the curve list can be edited. m_nSelectedLine
 * joins the list to the tag combo: it is both the row in the list and the index into m_rulerTags.
 */
#include "designer/objects/ui/GrObjRulerPage.h"

#include <algorithm>
#include <cstddef>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/objects/CurveDiagramSheetRules.h"
#include "designer/objects/ui/CurveTagCombos.h"
#include "designer/tags/ui/TagSheetContext.h"

namespace {

// Reading takes the low four bits of the record's m_curveMode, so a stored 0x12 gives mode 2.
constexpr int kModeBits = 0xF;
// The id of the third radio button, and the one mode in which the ruler tag combo and its browse
// button can be used.
constexpr int kTagMode = 2;
const std::vector<CurveTagSource> kCurveRulerTags = {{2, true, true, false}, {0, true, true, false}};
const std::vector<CurveTagSource> kRulerTags = {{2, true, true, false}};

// Tabs inside the entry become spaces and blanks at both ends go, so "A", tab, "B", tab shows as
// "A B".
QString Shown(const std::string& entry)
{
    QString text = ProjectText(entry);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text.trimmed();
}

}  // namespace

CGrObjRulerPage::CGrObjRulerPage(QWidget* parent)
    : CCurveSheetPage(45125, parent),
      m_rulerTag(new QComboBox(this)),
      m_color(new CPaletteColorButton(this)),
      m_curveList(new QTreeWidget(this)),
      m_curveTag(new QComboBox(this)),
      m_clear(new QPushButton(ResText(939), this)),
      m_browseCurve(new QToolButton(this)),
      m_browseRuler(new QToolButton(this)),
      m_curveTagLabel(new QLabel(ResText(45129), this))
{
    m_rulerTag->setObjectName(QStringLiteral("c1310"));
    m_color->setObjectName(QStringLiteral("c1155"));
    m_curveList->setObjectName(QStringLiteral("c1705"));
    m_curveTag->setObjectName(QStringLiteral("c1309"));
    m_clear->setObjectName(QStringLiteral("c1529"));
    m_browseCurve->setObjectName(QStringLiteral("c1771"));
    m_browseRuler->setObjectName(QStringLiteral("c1772"));
    m_browseCurve->setText(QStringLiteral("..."));
    m_browseRuler->setText(QStringLiteral("..."));
    m_curveList->setColumnCount(3);
    m_curveList->setHeaderHidden(true);
    m_curveList->setRootIsDecorated(false);
    auto* modes = new QButtonGroup(this);
    const QString modeTexts[3] = {ResText(45126), ResText(45127), ResText(45128)};
    const char* modeNames[3] = {"c1902", "c1905", "c1906"};
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(modeTexts[i], this);
        m_modes[i]->setObjectName(QString::fromLatin1(modeNames[i]));
        // The button id is the mode number, so the click handler can store the id as it is.
        modes->addButton(m_modes[i], i);
        layout->addWidget(m_modes[i], i, 0, 1, 2);
    }
    layout->addWidget(m_rulerTag, 2, 2);
    layout->addWidget(m_browseRuler, 2, 3);
    layout->addWidget(new QLabel(ResText(45121), this), 3, 0);
    layout->addWidget(m_color, 3, 1);
    layout->addWidget(m_curveList, 4, 0, 1, 4);
    layout->addWidget(m_curveTagLabel, 5, 0);
    layout->addWidget(m_curveTag, 5, 1, 1, 2);
    layout->addWidget(m_browseCurve, 5, 3);
    layout->addWidget(m_clear, 6, 1);

    // idClicked reports clicks only, so the setChecked call in OnActivated does not come back
    // through here.
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        m_nRulerMode = id;
        UpdateEnabled();
    });
    connect(m_color, &QAbstractButton::clicked, this, [this] { m_color->PickColor(&m_nRulerColor, nullptr); });
    // This signal also follows changes made by code, so setting the current item in BuildLine or
    // OnActivated runs LineChosen too.
    connect(m_curveList, &QTreeWidget::currentItemChanged, this, &CGrObjRulerPage::LineChosen);
    connect(m_curveTag, &QComboBox::activated, this, &CGrObjRulerPage::CurveTagChosen);
    connect(m_clear, &QPushButton::clicked, this, &CGrObjRulerPage::ClearCurveTag);
    connect(m_browseCurve, &QToolButton::clicked, this, &CGrObjRulerPage::BrowseCurveTag);
    connect(m_browseRuler, &QToolButton::clicked, this, &CGrObjRulerPage::BrowseRulerTag);
}

// Keeps the pointers without copying, so the objects must live until OnOK is done. The name and
// the curves may be null; the record is used without a test and must not be.
void CGrObjRulerPage::Load(CVfCurveDiagram* record, const std::string* blockName, const StateList* curves)
{
    m_pRecord = record;
    m_pBlockName = blockName;
    m_pCurves = curves;
}

void CGrObjRulerPage::OnInitDialog()
{
    m_rulerTags = m_pRecord->m_curveTags2;
    // Padding touches the page's copy only; OnOK compares its length with the record's to see
    // whether the added entries are worth storing.
    PadRulerTags(m_rulerTags);
    FillCurveTagCombo(*m_curveTag, kCurveRulerTags);
    m_nRulerMode = m_pRecord->m_curveMode & kModeBits;
    FillCurveTagCombo(*m_rulerTag, kRulerTags);
    SelectCurveTag(*m_rulerTag, m_pRecord->m_modeTag);
    m_nRulerColor = m_pRecord->m_color7;
    m_color->SetColorIndex(m_nRulerColor);
}

// A diagram whose block is not found counts as one of a trend block.
bool CGrObjRulerPage::Archive() const
{
    return m_pBlock && m_pBlock->GetOptionBit1();
}

void CGrObjRulerPage::OnActivated()
{
    m_curveList->clear();
    const std::string name = m_pBlockName ? *m_pBlockName : std::string();
    // The pointer is fetched anew on each activation, as the project's block list may have changed
    // while another page was shown.
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, name, -1);
    if (Archive()) {
        const int count = m_pCurves ? static_cast<int>(m_pCurves->size()) : 0;
        for (int n = 0; n < count; ++n)
            BuildLine(n, false);
        m_nSelectedLine = 0;
        m_curveList->setCurrentItem(m_curveList->topLevelItem(0));
        // Called directly as well, because an empty list has no item to make current and so gives
        // no signal.
        SelectLineTag();
    } else {
        m_nRulerMode = 1;
    }
    // Four bits can hold 0 to 15 but there are three buttons. For a stored mode such as 5 none is
    // checked here, and the number stays in the member until the user picks a mode.
    if (m_nRulerMode >= 0 && m_nRulerMode < 3)
        m_modes[m_nRulerMode]->setChecked(true);
    UpdateEnabled();
}

// Writes line n, adding it if the list has none there. New lines go to the end, so a fresh list
// must be built in rising order. Lines beyond either the curves or the ruler tags are skipped.
void CGrObjRulerPage::BuildLine(int n, bool select)
{
    if (!m_pCurves || n < 0 || n >= static_cast<int>(m_pCurves->size()) || n >= static_cast<int>(m_rulerTags.size()))
        return;
    const CStateVfObject* curve = (*m_pCurves)[static_cast<size_t>(n)].get();
    QTreeWidgetItem* item = m_curveList->topLevelItem(n);
    if (!item) {
        item = new QTreeWidgetItem;
        m_curveList->addTopLevelItem(item);
    }
    // Padded to two digits: n = 3 gives "03:".
    item->setText(0, QStringLiteral("%1:").arg(n, 2, 10, QLatin1Char('0')));
    item->setText(1, Shown(CurveTagListEntry(curve ? curve->m_name : std::string())));
    item->setText(2, Shown(CurveTagListEntry(m_rulerTags[static_cast<size_t>(n)])));
    if (select)
        m_curveList->setCurrentItem(item);
}

void CGrObjRulerPage::SelectLineTag()
{
    const bool inRange = m_nSelectedLine >= 0 && m_nSelectedLine < static_cast<int>(m_rulerTags.size());
    // A line without a tag the combo knows leaves the combo empty, so it does not go on showing
    // the previous line's tag.
    if (!inRange || !SelectCurveTag(*m_curveTag, m_rulerTags[static_cast<size_t>(m_nSelectedLine)]))
        m_curveTag->setCurrentIndex(-1);
}

void CGrObjRulerPage::LineChosen()
{
    // Without a current item this is -1, which the tag handlers test for before they index
    // m_rulerTags.
    m_nSelectedLine = m_curveList->indexOfTopLevelItem(m_curveList->currentItem());
    SelectLineTag();
}

void CGrObjRulerPage::CurveTagChosen()
{
    if (m_curveTag->currentIndex() < 0 || m_nSelectedLine < 0 ||
        m_nSelectedLine >= static_cast<int>(m_rulerTags.size()))
        return;
    m_rulerTags[static_cast<size_t>(m_nSelectedLine)] = SelectedCurveTag(*m_curveTag);
    BuildLine(m_nSelectedLine, true);
}

void CGrObjRulerPage::ClearCurveTag()
{
    if (m_nSelectedLine < 0 || m_nSelectedLine >= static_cast<int>(m_rulerTags.size()))
        return;
    m_rulerTags[static_cast<size_t>(m_nSelectedLine)].clear();
    m_curveTag->setCurrentIndex(-1);
    BuildLine(m_nSelectedLine, false);
}

void CGrObjRulerPage::BrowseCurveTag()
{
    if (m_nSelectedLine < 0 || m_nSelectedLine >= static_cast<int>(m_rulerTags.size()))
        return;
    // The reference stays valid through the dialog as long as m_rulerTags is not resized
    // meanwhile.
    std::string& tag = m_rulerTags[static_cast<size_t>(m_nSelectedLine)];
    tag = EditTagProperties(GetListEntryName(tag, true), 0, this);
    // The dialog may have changed the project's tags, so the combo is filled again; SelectLineTag
    // then restores the selection.
    FillCurveTagCombo(*m_curveTag, kCurveRulerTags);
    BuildLine(m_nSelectedLine, true);
    SelectLineTag();
}

void CGrObjRulerPage::BrowseRulerTag()
{
    // The selected tag is read before the refill, and the name returned by the dialog is what gets
    // selected afterwards.
    const std::string name = EditTagProperties(SelectedCurveTag(*m_rulerTag), 2, this);
    FillCurveTagCombo(*m_rulerTag, kRulerTags);
    SelectCurveTag(*m_rulerTag, name);
}

void CGrObjRulerPage::UpdateEnabled()
{
    const bool archive = Archive();
    for (QRadioButton* mode : m_modes)
        mode->setEnabled(archive);
    m_curveList->setEnabled(archive);
    m_curveTag->setEnabled(archive);
    m_clear->setEnabled(archive);
    m_curveTagLabel->setEnabled(archive);
    m_browseCurve->setVisible(archive);
    // Follows the mode alone. For a trend block OnActivated has set mode 1, which switches the
    // ruler tag off as well.
    m_rulerTag->setEnabled(m_nRulerMode == kTagMode);
    m_browseRuler->setVisible(m_nRulerMode == kTagMode);
}

void CGrObjRulerPage::OnOK()
{
    m_pRecord->m_modeTag = SelectedCurveTag(*m_rulerTag);
    // A trend block shows its fixed ruler mode; the record keeps its own.
    if (Archive())
        m_pRecord->m_curveMode = m_nRulerMode & kModeBits;
    m_pRecord->m_color7 = m_nRulerColor;
    // Padding left empty is not stored: an untouched page keeps the record's own list.
    std::vector<std::string> tags = m_rulerTags;
    const size_t stored = m_pRecord->m_curveTags2.size();
    // With 2 tags in the record and 8 after padding, six empty extras are cut and 2 are stored. If
    // the fifth is set, all 8 are stored, so that each tag keeps its curve's index.
    if (tags.size() > stored && std::all_of(tags.begin() + static_cast<std::ptrdiff_t>(stored), tags.end(),
                                            [](const std::string& tag) { return tag.empty(); }))
        tags.resize(stored);
    m_pRecord->m_curveTags2 = std::move(tags);
}
