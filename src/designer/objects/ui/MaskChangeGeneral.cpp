/*
 * Edits which mask the object opens, along with the frame, touch options and state that
 * CStateGeneralPage handles. Load turns the record's target number into a name, Initialise lists
 * the possible targets and selects that name, and OnOK turns the chosen row back into a number.
 * The rows of the combo and the entries of m_targetNames run in parallel, so the two have to be
 * refilled together.
 */
#include "designer/objects/ui/MaskChangeGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfMaskChange.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/MaskChangeSheetRules.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/StatePageWidgets.h"
#include "platform/Charset.h"

namespace {

// Mask names are stored in the archive's code page.
constexpr int kNameCodePage = 1252;

}  // namespace

CMaskChangeGeneral::CMaskChangeGeneral(CObjectSheet& sheet) : CStateGeneralPage(sheet, kModesWithStatePage, true)
{
    // The single state has no label.
    m_states->SetLabels({});
    // The other controls placed below come from the base class; the target combo is the page's
    // own.
    m_target = new QComboBox(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(45037), this), 0, 0);
    grid->addWidget(m_target, 0, 1);
    grid->addWidget(new QLabel(ResText(45004), this), 1, 0);
    grid->addWidget(m_displayMode, 1, 1);
    grid->addWidget(m_frameBox, 2, 0, 2, 1);
    grid->addWidget(m_delayed, 2, 1);
    grid->addWidget(m_double, 3, 1);
    grid->addWidget(m_colorLabel, 4, 0);
    grid->addWidget(m_states->ColorButton(), 4, 1);
    grid->addWidget(m_previewLabel, 5, 0);
    grid->addWidget(m_states->Preview(), 5, 1);
}

CMaskChangeGeneral::~CMaskChangeGeneral() = default;

void CMaskChangeGeneral::Load(CVfMaskChange& record)
{
    m_pRecord = &record;
    m_nTargetMask = record.m_targetMask;
    // Cleared first, so that a number without a mask does not keep the name from an earlier Load.
    m_strTarget.clear();
    GetOpenProject().GetMaskNameByNumber(&m_strTarget, record.m_targetMask);
    LoadShared(FrameChoiceShowingSunkenFirst(record.m_frameStyle), record.m_displayMode,
               record.m_delayedTouch, record.m_doubleTouch, record.m_states);
}

void CMaskChangeGeneral::Initialise()
{
    // The sheet's mask number is read here and not in the constructor, because RunKindSheet sets
    // it only after the sheet is built.
    m_targetNames = MaskChangeSheetRules::TargetMaskNames(GetOpenProject().m_masks, m_sheet.GetMaskNumber());
    {
        const QSignalBlocker blocker(m_target);
        m_target->clear();
        for (const std::string& name : m_targetNames)
            m_target->addItem(QString::fromStdString(platform::CodePageToUtf8(name, kNameCodePage)));
    }
    WriteControls();
    m_states->ApplyDisplayMode(m_nDisplayMode);
    SelectTarget();
}

// Needs m_targetNames filled. An empty name skips the lookup and counts as not in the directory;
// id and number are filled only because the lookup asks for them.
void CMaskChangeGeneral::SelectTarget()
{
    int id = 0;
    int number = 0;
    const bool inDirectory =
        !m_strTarget.empty() && GetOpenProject().FindMaskNumberByName(m_strTarget, &id, &number, false);
    const int selection = MaskChangeSheetRules::TargetSelection(m_targetNames, m_strTarget, inDirectory);
    m_target->setCurrentIndex(selection);
    if (MaskChangeSheetRules::BeepsForTarget(selection, m_nTargetMask))
        GetModelContext().WarningBeep();
}

void CMaskChangeGeneral::OnOK()
{
    if (!m_pRecord)
        return;
    const int selection = m_target->currentIndex();
    int id = 0;
    int number = 0;
    // Looks up the stored name, not the combo's text, which was converted to UTF-8 for display.
    // With no row chosen, selection is -1 and the range test keeps it from being used as an index.
    const bool found = selection >= 0 && selection < static_cast<int>(m_targetNames.size()) &&
                       GetOpenProject().FindMaskNumberByName(m_targetNames[static_cast<size_t>(selection)], &id,
                                                             &number, false);
    // number is still 0 when no lookup ran, so found goes along to tell that apart from a real
    // result.
    m_pRecord->m_targetMask = MaskChangeSheetRules::StoredTarget(found, number);
    m_pRecord->m_frameStyle = m_nFrame;
    StoreShared(m_pRecord->m_displayMode, &m_pRecord->m_delayedTouch, &m_pRecord->m_doubleTouch,
                m_pRecord->m_states);
}
