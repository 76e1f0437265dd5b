/*
 * Edits the recording options of the current curve block: mode, sampling period, number of values,
 * and the start and stop conditions. OnActivated copies the block into members and then into the
 * controls; from there the handlers write each accepted change straight back to the block.
 * m_nUpdate keeps text set by the program from being taken for typing. Conditions are edited in a
 * dialog on a copy of the block, and the archive mode rules are applied when the page is left.
 */
#include "designer/objects/ui/GrBlockOptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "designer/app/InputClasses.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/CurveArchiveSheetRules.h"
#include "designer/objects/ui/GrBlockCondDlg.h"
#include "designer/objects/ui/GraphBlockPage.h"
#include "designer/objects/ui/NumberSpinField.h"
#include "designer/tags/ui/TagSheetContext.h"

using namespace CurveArchive;

CGrBlockOptionsPage::CGrBlockOptionsPage(CGraphBlockPage& blocks, QWidget* parent)
    : CCurveSheetPage(45132, parent),
      m_blocks(blocks),
      m_stopCount(new CNumberSpinField(this)),
      m_valueCount(new CNumberSpinField(this)),
      m_period(new CFilterEdit(this)),
      m_startCheck(new QCheckBox(ResText(45140), this)),
      m_stopCheck(new QCheckBox(ResText(45141), this)),
      m_stopCountCheck(new QCheckBox(ResText(45142), this)),
      m_startText(new QLineEdit(this)),
      m_stopText(new QLineEdit(this)),
      m_startButton(new QPushButton(QStringLiteral("..."), this)),
      m_stopButton(new QPushButton(QStringLiteral("..."), this)),
      m_memory(new QLabel(this)),
      m_periodLabel(new QLabel(ResText(45135), this)),
      m_valueLabel(new QLabel(ResText(45139), this))
{
    m_period->setObjectName(QStringLiteral("c1714"));
    m_period->SetInputClass(InputClass::Digits);
    m_valueCount->setObjectName(QStringLiteral("c1089"));
    m_valueCount->ClearRange();
    m_stopCount->setObjectName(QStringLiteral("c1905"));
    // This range is only a start value; StopCountTyped replaces the maximum with one taken from
    // the block's sample count.
    m_stopCount->SetRange(1, 1);
    m_startCheck->setObjectName(QStringLiteral("c1862"));
    m_stopCheck->setObjectName(QStringLiteral("c1863"));
    m_stopCountCheck->setObjectName(QStringLiteral("c1906"));
    m_startText->setObjectName(QStringLiteral("c1868"));
    m_stopText->setObjectName(QStringLiteral("c1870"));
    m_startText->setReadOnly(true);
    m_stopText->setReadOnly(true);
    m_startButton->setObjectName(QStringLiteral("c1869"));
    m_stopButton->setObjectName(QStringLiteral("c1871"));
    m_memory->setObjectName(QStringLiteral("c1907"));

    auto* layout = new QGridLayout(this);
    auto* modes = new QButtonGroup(this);
    const QString modeTexts[2] = {ResText(45133), ResText(45134)};
    for (int i = 0; i < 2; ++i) {
        m_modes[i] = new QRadioButton(modeTexts[i], this);
        m_modes[i]->setObjectName(QStringLiteral("c%1").arg(1855 + i));
        // The button id doubles as the index into m_modes and as the value passed to Mode, so 0
        // and 1 must stay in this order. The unit buttons below work the same way with 0 to 2.
        modes->addButton(m_modes[i], i);
        layout->addWidget(m_modes[i], 0, i);
    }
    auto* units = new QButtonGroup(this);
    const QString unitTexts[3] = {ResText(45136), ResText(45137), ResText(45138)};
    layout->addWidget(m_periodLabel, 1, 0);
    layout->addWidget(m_period, 1, 1);
    for (int i = 0; i < 3; ++i) {
        m_units[i] = new QRadioButton(unitTexts[i], this);
        m_units[i]->setObjectName(QStringLiteral("c%1").arg(1720 + i));
        units->addButton(m_units[i], i);
        layout->addWidget(m_units[i], 1, 2 + i);
    }
    layout->addWidget(m_valueLabel, 2, 0);
    layout->addWidget(m_valueCount, 2, 1);
    layout->addWidget(m_memory, 2, 2, 1, 3);
    layout->addWidget(m_startCheck, 3, 0);
    layout->addWidget(m_startText, 3, 1, 1, 3);
    layout->addWidget(m_startButton, 3, 4);
    layout->addWidget(m_stopCheck, 4, 0);
    layout->addWidget(m_stopText, 4, 1, 1, 3);
    layout->addWidget(m_stopButton, 4, 4);
    layout->addWidget(m_stopCountCheck, 5, 1, 1, 2);
    layout->addWidget(m_stopCount, 5, 3);
    layout->setRowStretch(6, 1);

    connect(modes, &QButtonGroup::idClicked, this, &CGrBlockOptionsPage::Mode);
    connect(units, &QButtonGroup::idClicked, this, &CGrBlockOptionsPage::UnitChange);
    connect(m_period, &QLineEdit::textChanged, this, &CGrBlockOptionsPage::PeriodTyped);
    connect(m_valueCount, &CNumberSpinField::stepped, this, &CGrBlockOptionsPage::ValueCountStep);
    connect(m_valueCount->Edit(), &QLineEdit::textChanged, this, &CGrBlockOptionsPage::ValueCount);
    // clicked, like idClicked of the groups, comes only from operating a button. ShowPeriod can
    // therefore call setChecked without running the handlers.
    connect(m_startCheck, &QCheckBox::clicked, this, &CGrBlockOptionsPage::Conditions);
    connect(m_stopCheck, &QCheckBox::clicked, this, &CGrBlockOptionsPage::Conditions);
    connect(m_startButton, &QPushButton::clicked, this, [this] { EditCondition(0); });
    connect(m_stopButton, &QPushButton::clicked, this, [this] { EditCondition(1); });
    connect(m_stopCountCheck, &QCheckBox::clicked, this, &CGrBlockOptionsPage::StopCount);
    connect(m_stopCount->Edit(), &QLineEdit::textChanged, this, &CGrBlockOptionsPage::StopCountTyped);
}

void CGrBlockOptionsPage::OnActivated()
{
    // The block is fetched anew on each activation because another one may have been selected on
    // the blocks page.
    m_pBlock = m_blocks.CurrentBlock();
    if (m_pBlock) {
        // The block's count is unsigned, the member is an int: a count of 3000000000 is shown as
        // 2147483647 instead of turning negative.
        m_nValueCount = static_cast<int>(std::min<uint32_t>(m_pBlock->m_sampleCount, INT32_MAX));
        SetEditNumber(m_valueCount->Edit(), m_nValueCount, m_nUpdate, false, false);
        m_nMode = m_pBlock->GetOptionBit1() ? 1 : 0;
        m_nStartCheck = (m_pBlock->m_options & kStartCondition) != 0;
        m_nStopCheck = (m_pBlock->m_options & kStopCondition) != 0;
        const PeriodInUnit shown = PeriodToUnit(m_pBlock->m_samplingPeriod);
        m_nUnit = shown.unit;
        m_nPeriod = shown.value;
        SetEditNumber(m_stopCount->Edit(), m_pBlock->m_group2Extra, m_nUpdate, false, false);
        // The stop count has no flag of its own: a stored value of 0 means that it is off, and a
        // value above 0 ticks the box.
        m_nStopCountCheck = m_pBlock->m_group2Extra > 0;
    } else {
        m_nValueCount = 2;
    }
    // The limit depends on the current panel and is read again each time, then capped so that it
    // fits an int.
    m_nValueCountLimit = static_cast<int>(std::min<uint32_t>(MaxArchiveMemory(GetModelContext().GetCurrentPanel()),
                                                              INT32_MAX));
    // The members must be complete by now, since the display methods below take their values from
    // them and from the block.
    ShowPeriod();
    ShowConditionTexts();
    ShowMemory();
    UpdateEnabled();
}

void CGrBlockOptionsPage::ShowPeriod()
{
    m_modes[m_nMode]->setChecked(true);
    m_units[m_nUnit]->setChecked(true);
    m_startCheck->setChecked(m_nStartCheck);
    m_stopCheck->setChecked(m_nStopCheck);
    m_stopCountCheck->setChecked(m_nStopCountCheck);
    const int guard = m_nUpdate;
    // setText emits textChanged at once, and PeriodTyped returns while m_nUpdate is 0, so showing
    // the period does not store it again. The earlier value is put back rather than a fixed 1, so
    // a caller that had already switched updates off keeps them off.
    m_nUpdate = 0;
    m_period->setText(QString::number(m_nPeriod));
    m_nUpdate = guard;
}

void CGrBlockOptionsPage::ShowConditionTexts()
{
    const CProjectData* project = &GetTagChoiceProject();
    std::string start;
    std::string stop;
    // A condition that is not ticked shows an empty text, even though its tag, comparison and
    // value remain in the block and reappear when it is ticked again.
    if (m_pBlock && m_nStartCheck)
        start = FormatConditionText(project, m_pBlock->m_group1Tag, m_pBlock->m_group1Selector, m_pBlock->m_group1Value);
    if (m_pBlock && m_nStopCheck)
        stop = FormatConditionText(project, m_pBlock->m_group2Tag, m_pBlock->m_group2Selector, m_pBlock->m_group2Value);
    m_startText->setText(ProjectText(start));
    m_stopText->setText(ProjectText(stop));
}

void CGrBlockOptionsPage::ShowMemory()
{
    std::string text;
    if (m_pBlock)
        ArchiveMemorySize(*m_pBlock, nullptr, &text);
    m_memory->setText(QString::fromStdString(text));
}

void CGrBlockOptionsPage::PeriodTyped()
{
    if (!m_nUpdate || !m_pBlock)
        return;
    bool ok = false;
    // toUInt fails for an empty field, so deleting all digits before typing new ones leaves the
    // stored period untouched.
    const unsigned value = m_period->text().toUInt(&ok);
    uint32_t seconds = 0;
    // A value outside the unit's range is not stored: the period keeps its last good value.
    if (ok && PeriodFromValue(value, m_nUnit, &seconds)) {
        m_nPeriod = value;
        m_pBlock->m_samplingPeriod = seconds;
    }
}

void CGrBlockOptionsPage::UnitChange(int unit)
{
    // The conversion needs the old unit as well as the new one, so m_nUnit may change only after
    // it.
    m_nPeriod = ConvertPeriodValue(m_nPeriod, m_nUnit, unit);
    m_nUnit = unit;
    ShowPeriod();
    // ShowPeriod sets the text with updates switched off, so PeriodTyped does not store the
    // converted value; it has to be written to the block here.
    if (m_pBlock)
        m_pBlock->m_samplingPeriod = m_nPeriod * PeriodUnitFactor(m_nUnit);
}

void CGrBlockOptionsPage::ValueCountStep(int delta)
{
    // Only the member and the edit change here. The new text emits textChanged, and ValueCount
    // then stores the number in the block and refreshes the memory display.
    m_nValueCount = StepValueCount(m_nValueCount, delta, m_nValueCountLimit);
    // The step goes through the typed range too, so 0 becomes 1.
    m_valueCount->Edit()->setText(QString::number(m_nValueCount));
}

void CGrBlockOptionsPage::ValueCount()
{
    // The upper bound is at least 1, so a panel limit of 0 gives the range 1 to 1 instead of 1 to
    // 0. A rejected text leaves both the block and the memory display alone.
    if (!GetEditNumber(m_valueCount->Edit(), m_nUpdate, 1, std::max(m_nValueCountLimit, 1), m_nValueCount, 0))
        return;
    if (m_pBlock)
        m_pBlock->m_sampleCount = static_cast<uint32_t>(m_nValueCount);
    // The size is computed from the block, so the new count has to be stored before this call.
    ShowMemory();
}

void CGrBlockOptionsPage::Conditions()
{
    // Both boxes share this handler, so both are read whichever was clicked; the other one's bit
    // is simply written again with the same value.
    m_nStartCheck = m_startCheck->isChecked();
    m_nStopCheck = m_stopCheck->isChecked();
    if (m_pBlock) {
        // Only the one condition bit is set or cleared, which leaves the mode bit and the other
        // options as they are.
        m_pBlock->m_options = m_nStartCheck ? m_pBlock->m_options | kStartCondition
                                            : m_pBlock->m_options & ~kStartCondition;
        m_pBlock->m_options = m_nStopCheck ? m_pBlock->m_options | kStopCondition : m_pBlock->m_options & ~kStopCondition;
    }
    // Clearing the stop condition clears its count check; the stored count stays.
    if (!m_nStopCheck)
        m_nStopCountCheck = 0;
    // This carries a cleared count check back to its box; UpdateEnabled then relies on the same
    // members to grey out the condition fields.
    ShowPeriod();
    ShowConditionTexts();
    UpdateEnabled();
}

void CGrBlockOptionsPage::Mode(int mode)
{
    m_nMode = mode;
    // The mode bit has to be in the block before the two calls below, as the mask page and the
    // memory size both depend on the block's state.
    if (m_pBlock)
        m_pBlock->m_options = mode == 1 ? m_pBlock->m_options | kArchiveBlock : m_pBlock->m_options & ~kArchiveBlock;
    m_blocks.RefreshMaskPage();
    ShowMemory();
}

void CGrBlockOptionsPage::StopCount()
{
    m_nStopCountCheck = m_stopCountCheck->isChecked();
    if (m_pBlock) {
        // Unticking stores 0 and ticking stores 1, so an earlier count is not restored: a count of
        // 25 that is unticked and ticked again comes back as 1.
        m_pBlock->m_group2Extra = m_nStopCountCheck ? 1 : 0;
        if (m_nStopCountCheck)
            SetEditNumber(m_stopCount->Edit(), 1, m_nUpdate, false, false);
    }
    UpdateEnabled();
}

void CGrBlockOptionsPage::StopCountTyped()
{
    if (!m_pBlock)
        return;
    // The stop count may not exceed the number of values, which can change between two entries, so
    // the maximum is worked out on each call. A sample count of 500 gives 1 to 500, and 0 gives 1
    // to 1.
    const int maximum = static_cast<int>(std::max<uint32_t>(std::min<uint32_t>(m_pBlock->m_sampleCount, INT32_MAX), 1));
    m_stopCount->SetRange(1, maximum);
    // The stored count serves as the starting value, and the block is written only if
    // GetEditNumber accepts the text.
    int count = m_pBlock->m_group2Extra;
    if (GetEditNumber(m_stopCount->Edit(), m_nUpdate, 1, maximum, count, 3))
        m_pBlock->m_group2Extra = count;
}

void CGrBlockOptionsPage::EditCondition(int which)
{
    if (!m_pBlock)
        return;
    // The dialog writes into its block while the user works, so it gets a copy. Cancel just drops
    // the copy, while OK takes it over as a whole.
    CGraphBlock copy(*m_pBlock);
    CGrBlockCondDlg dialog(copy, which, this);
    if (dialog.exec() == QDialog::Accepted)
        m_pBlock->Assign(copy);
    ShowConditionTexts();
}

void CGrBlockOptionsPage::UpdateEnabled()
{
    const bool block = m_pBlock != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{m_modes[0], m_modes[1], m_period, m_units[0], m_units[1],
                                                      m_units[2], m_periodLabel, m_valueCount, m_valueLabel,
                                                      m_startCheck, m_stopCheck})
        w->setEnabled(block);
    // A condition's text and button need both a block and a tick, and the stop count box hangs on
    // the stop condition in the same way.
    m_startText->setEnabled(block && m_nStartCheck);
    m_startButton->setEnabled(block && m_nStartCheck);
    m_stopText->setEnabled(block && m_nStopCheck);
    m_stopButton->setEnabled(block && m_nStopCheck);
    m_stopCountCheck->setEnabled(block && m_nStopCheck);
    m_stopCount->setEnabled(m_nStopCountCheck);
}

bool CGrBlockOptionsPage::OnKillActive()
{
    // On this page the mode rules run only when it is left, not after each edit. Before the page
    // is initialised they are skipped, and the result is true in each case, so leaving is not
    // refused.
    if (m_pBlock && IsInitialised())
        ApplyArchiveModeRules(*m_pBlock);
    return true;
}
