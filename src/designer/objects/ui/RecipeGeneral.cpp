/*
 * Edits a recipe's general settings on working copies and writes them to the record only in OnOK.
 * Load fills the copies, and the first OnSetActive fills the combos, binds the colour page and
 * sets the ranges. ReadControls and WriteControls then carry values between members and widgets,
 * while counts, name and recipe number also reach the members as they are typed. RecipeRules
 * decides how the record count and the two groups affect one another. A flag owned by the mode
 * page, read through a pointer, switches the touch options off.
 */
#include "designer/objects/ui/RecipeGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSignalBlocker>

#include "designer/app/InputClasses.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfRecipe.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/TextDisplaySheetRules.h"
#include "designer/objects/WorkingStates.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/app/ui/NumberField.h"
#include "designer/objects/ui/TouchOptionBoxes.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {

constexpr uint32_t kDarkGreen = 0x8000;
constexpr uint32_t kBlack = 0x0;
// The index tag is one of list 0: byte, word and double-word tags.
constexpr int kValueTagType = 0;

}  // namespace

CRecipeGeneral::CRecipeGeneral(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(ResText(45150));
    BuildControls();
}

CRecipeGeneral::~CRecipeGeneral() = default;

void CRecipeGeneral::BuildControls()
{
    auto* grid = new QGridLayout(this);
    m_nameEdit = new CFilterEdit(this);
    m_nameEdit->SetInputClass(InputClass::Identifier);
    m_records = new CNumberField(this);
    m_group1 = new CNumberField(this);
    m_group2 = new CNumberField(this);
    m_number = new CNumberField(this);
    for (auto& button : m_colors)
        button = new CPaletteColorButton(this);
    m_useIndexTag = new QCheckBox(ResText(45174), this);
    m_indexTag = new QComboBox(this);
    m_useBlock = new QCheckBox(ResText(45175), this);
    m_block = new QComboBox(this);
    m_fixedNumber = new QCheckBox(ResText(45176), this);
    m_frame = new CFrameChoiceBox(this);
    m_touch = new CTouchOptionBoxes(this);
    m_preview = new CPreviewStatic(this);
    m_preview->setMinimumWidth(160);
    m_preview->setFixedHeight(48);
    LayOutControls(*grid);
    ConnectControls();
}

void CRecipeGeneral::LayOutControls(QGridLayout& grid)
{
    int row = 0;
    grid.addWidget(new QLabel(ResText(45170), this), row, 0);
    grid.addWidget(m_nameEdit, row++, 1, 1, 3);
    const std::array<CNumberField*, 3> numbers = {m_records, m_group1, m_group2};
    // The record count has no colour, so the buttons lag one behind: i = 1 puts m_colors[0] beside
    // group 1 with text 45172. The loop fills rows 1 to 3 and leaves row at 4.
    for (size_t i = 0; i < numbers.size(); ++i, ++row) {
        // text numbers: 45171-45173
        grid.addWidget(new QLabel(ResText(45171 + static_cast<unsigned>(i)), this), row, 0);
        grid.addWidget(numbers[i]->Edit(), row, 1);
        grid.addWidget(numbers[i]->Spin(), row, 2);
        if (i > 0)
            grid.addWidget(m_colors[i - 1], row, 3);
    }
    grid.addWidget(m_useIndexTag, row, 0);
    grid.addWidget(m_indexTag, row++, 1, 1, 3);
    grid.addWidget(m_useBlock, row, 0);
    grid.addWidget(m_block, row++, 1, 1, 3);
    grid.addWidget(m_fixedNumber, row, 0);
    grid.addWidget(m_number->Edit(), row, 1);
    grid.addWidget(m_number->Spin(), row++, 2);

    // The frame box spans rows 7 and 8, with one touch option beside it in each, hence the step of
    // 2 to the preview in row 9.
    grid.addWidget(m_frame, row, 0, 2, 2);
    grid.addWidget(m_touch->Delayed(), row, 2, 1, 2);
    grid.addWidget(m_touch->Double(), row + 1, 2, 1, 2);
    row += 2;
    grid.addWidget(new QLabel(ResText(45165), this), row, 0);
    grid.addWidget(m_preview, row, 1, 1, 3);
    grid.setRowStretch(row + 1, 1);
}

void CRecipeGeneral::ConnectControls()
{
    // Return and Escape arrive at the focused edit first, so the filter has to sit on the edits
    // themselves, including those inside the number fields.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(m_nameEdit), static_cast<QLineEdit*>(m_records->Edit()),
                            static_cast<QLineEdit*>(m_group1->Edit()), static_cast<QLineEdit*>(m_group2->Edit()),
                            static_cast<QLineEdit*>(m_number->Edit())})
        edit->installEventFilter(this);

    connect(m_nameEdit, &QLineEdit::textChanged, this, &CRecipeGeneral::OnNameTyped);
    connect(m_records, &CNumberField::valueChanged, this, &CRecipeGeneral::OnRecordsTyped);
    connect(m_group1, &CNumberField::valueChanged, this, &CRecipeGeneral::OnGroup1Typed);
    connect(m_group2, &CNumberField::valueChanged, this, &CRecipeGeneral::OnGroup2Typed);
    connect(m_number, &CNumberField::valueChanged, this, &CRecipeGeneral::OnNumberTyped);
    // The boxes are connected by clicked, which setChecked does not emit, so WriteControls can
    // tick them without starting these handlers.
    connect(m_useIndexTag, &QCheckBox::clicked, this, &CRecipeGeneral::OnUseIndexTag);
    connect(m_useBlock, &QCheckBox::clicked, this, &CRecipeGeneral::OnUseBlock);
    connect(m_fixedNumber, &QCheckBox::clicked, this, &CRecipeGeneral::OnFixedNumber);
    connect(m_colors[0], &QAbstractButton::clicked, this, [this] { OnColor(0); });
    connect(m_colors[1], &QAbstractButton::clicked, this, [this] { OnColor(1); });
}

// Copies values only and touches no widget. It must run before the page is first shown, since
// Initialise fills the combos from the names taken here. The record's address is kept for OnOK, so
// the record has to live until then.
void CRecipeGeneral::Load(CVfRecipe& record)
{
    m_record = &record;
    m_name = record.m_recipeName;
    m_frameChoice = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    m_delayedTouch = record.m_optionA;
    m_doubleTouch = record.m_optionB;
    m_groups = {record.m_recordCount, record.m_optionC, record.m_optionD};
    m_color1 = record.m_color1;
    m_color2 = record.m_color2;
    m_indexTagName = record.m_recordTag;
    // The record has no separate flag for use: an empty tag name means an unticked box. The data
    // block below follows the same rule, and OnOK stores an empty name to match.
    m_indexTagUsed = !record.m_recordTag.empty();
    m_blockName = record.m_dataBlockName;
    m_blockUsed = !record.m_dataBlockName.empty();
    m_recipeNumber = RecipeRules::RecipeNumberOfStored(record.m_memorySlot);
    m_states = WorkingStates::CopyOf(record.m_states, 1);
}

// The alignment is shown only while the mode flag is 0 or not set. Without a binder nothing
// happens.
void CRecipeGeneral::BindColorPage()
{
    if (m_bindColorPage)
        m_bindColorPage(!ModeOne());
}

void CRecipeGeneral::Initialise()
{
    // The working colours are palette indexes, so dark green and black are first turned into their
    // nearest palette entries.
    m_color1 = ClampPanelColor(m_color1, GetNearestPaletteColor(kDarkGreen));
    m_color2 = ClampPanelColor(m_color2, GetNearestPaletteColor(kBlack));
    m_records->SetRange(0, RecipeRules::kMaxRecords);
    m_records->SetSpinRange(1, RecipeRules::kMaxRecords);
    // Without levels in the project, group 1 is switched off and its count cleared. Enable tests
    // the levels again, which keeps the colour button off after later changes.
    if (GetTagChoiceProject().m_projInfo.m_levels.empty()) {
        m_group1->SetEnabled(false);
        m_colors[0]->setEnabled(false);
        m_groups.group1 = 0;
    }
    FillIndexTags();
    FillBlocks();
    m_labels = {QStringLiteral("Dummy")};
    // The labels must be set before this, because the sheet's binder copies them.
    BindColorPage();
    WriteControls();
    // Passing the count through unchanged applies the group rules to the loaded values. The
    // controls are written once more afterwards, so they show the adjusted counts under the new
    // ranges.
    RecipeRules::ChangeRecords(m_groups, m_groups.records);
    ApplyGroupRanges();
    WriteControls();
    Enable();
}

void CRecipeGeneral::FillIndexTags()
{
    const QSignalBlocker blocker(m_indexTag);
    m_indexTag->clear();
    QtComboChoiceBox box(*m_indexTag);
    FillTagCombo(&box, 0, true, false, true, true, nullptr);
    ResolveTagSelection(&box, m_indexTagName, kValueTagType, true, nullptr, nullptr, true);
}

void CRecipeGeneral::FillBlocks()
{
    const QSignalBlocker blocker(m_block);
    m_block->clear();
    for (const std::string& name : TextDisplaySheetRules::TextBlockNames(GetTagChoiceProject().m_blocks))
        m_block->addItem(FromArchiveText(name));
    // With no stored name the first block is preselected, which has no effect until the box is
    // ticked. A stored name that is no longer listed gives -1 from findText and leaves the combo
    // without a choice. With blocks A and B, an empty name selects 0, B selects 1 and C selects
    // -1.
    const int listed = m_blockName.empty() ? -1 : m_block->findText(FromArchiveText(m_blockName));
    m_block->setCurrentIndex(m_blockName.empty() ? (m_block->count() > 0 ? 0 : -1) : listed);
}

void CRecipeGeneral::OnSetActive()
{
    if (!m_initialised) {
        m_initialised = true;
        Initialise();
    }
    m_nameEdit->setText(FromArchiveText(m_name));
    const bool modeOne = ModeOne();
    // The mode may have changed on its own page since the last visit, so it is read again here.
    // The touch options are cleared in the working copy, so returning to the other mode does not
    // bring them back.
    if (modeOne) {
        m_delayedTouch = 0;
        m_doubleTouch = 0;
    }
    m_touch->SetEnabled(!modeOne);
    WriteControls();
    RefreshPreview();
}

// Takes over what no typed handler keeps current. The counts and the recipe number are left out
// because their handlers maintain them, and the combo choices are read only in OnOK.
void CRecipeGeneral::ReadControls()
{
    m_name = ToArchiveText(m_nameEdit->text());
    m_frameChoice = m_frame->Choice();
    m_delayedTouch = m_touch->DelayedTouch();
    m_doubleTouch = m_touch->DoubleTouch();
    m_indexTagUsed = m_useIndexTag->isChecked();
    m_blockUsed = m_useBlock->isChecked();
    m_recipeNumber.fixed = m_fixedNumber->isChecked();
    m_color1 = m_colors[0]->GetColorIndex();
    m_color2 = m_colors[1]->GetColorIndex();
}

// Shows the members in the controls, except for the name, which OnSetActive sets. Unread changes
// in the controls are overwritten, so handlers that call this read the controls first.
void CRecipeGeneral::WriteControls()
{
    m_frame->SetChoice(m_frameChoice);
    m_touch->SetValues(m_delayedTouch, m_doubleTouch);
    m_useIndexTag->setChecked(m_indexTagUsed);
    m_useBlock->setChecked(m_blockUsed);
    m_fixedNumber->setChecked(m_recipeNumber.fixed);
    m_records->SetValue(m_groups.records);
    m_group1->SetValue(m_groups.group1);
    m_group2->SetValue(m_groups.group2);
    // The upper limit depends on whether the number is fixed, so both ranges are set before the
    // value that has to fit them.
    m_number->SetRange(0, m_recipeNumber.fixed ? RecipeRules::kMaxRecipeNumber : RecipeRules::kNoRecipeNumber);
    m_number->SetSpinRange(0, m_recipeNumber.fixed ? RecipeRules::kMaxRecipeNumber : RecipeRules::kNoRecipeNumber);
    m_number->SetValue(m_recipeNumber.number);
    m_colors[0]->SetColorIndex(m_color1);
    m_colors[1]->SetColorIndex(m_color2);
}

// A group can't exceed the recipe: with 20 records both fields accept 0 to 20.
void CRecipeGeneral::ApplyGroupRanges()
{
    for (CNumberField* group : {m_group1, m_group2}) {
        group->SetRange(0, m_groups.records);
        group->SetSpinRange(0, m_groups.records);
    }
}

// Goes by the tick boxes themselves and by the group counts in m_groups, so both must be up to
// date before the call. A group of 0 records has no use for a colour, and its button is disabled.
void CRecipeGeneral::Enable()
{
    m_indexTag->setEnabled(m_useIndexTag->isChecked());
    m_block->setEnabled(m_useBlock->isChecked());
    m_number->SetEnabled(m_fixedNumber->isChecked());
    const bool levels = !GetTagChoiceProject().m_projInfo.m_levels.empty();
    m_colors[0]->setEnabled(levels && m_groups.group1 > 0);
    m_colors[1]->setEnabled(m_groups.group2 > 0);
}

// Leaving the page is never refused; it only brings the working copies up to date.
bool CRecipeGeneral::OnKillActive()
{
    ReadControls();
    return true;
}

bool CRecipeGeneral::OnApply()
{
    ReadControls();
    return true;
}

void CRecipeGeneral::OnOK()
{
    if (!m_record)
        return;
    ReadControls();
    CVfRecipe& record = *m_record;
    record.m_recipeName = m_name;
    // The mode is applied again because it may have changed after this page was last shown, when
    // OnSetActive had no chance to clear the touch options.
    const RecipeRules::FrameAndTouch stored =
        RecipeRules::StoredFrameAndTouch(ModeOne(), m_frameChoice, m_delayedTouch, m_doubleTouch);
    record.m_headStyle = stored.frameStyle;
    record.m_optionA = stored.delayedTouch;
    record.m_optionB = stored.doubleTouch;
    record.m_recordCount = m_groups.records;
    record.m_optionC = m_groups.group1;
    record.m_optionD = m_groups.group2;
    record.m_color1 = m_color1;
    record.m_color2 = m_color2;
    // Without a mask number from the sheet, 0xFFFF is passed as the usage number.
    const uint16_t mask = m_mask ? *m_mask : 0xFFFF;
    // Both branches go through UpdateTagUsage rather than assigning the name. An unticked box or
    // an empty combo passes an empty name.
    if (m_indexTagUsed && m_indexTag->count() > 0)
        UpdateTagUsage(record.m_recordTag, ToArchiveText(m_indexTag->currentText()), mask, true, true, true, false);
    else
        UpdateTagUsage(record.m_recordTag, std::string(), mask, true, false, true, true);
    record.m_dataBlockName =
        m_blockUsed && m_block->count() > 0 ? ToArchiveText(m_block->currentText()) : std::string();
    // A number that isn't fixed is stored as kNoRecipeNumber, whatever the field shows.
    record.m_memorySlot = m_recipeNumber.fixed ? m_recipeNumber.number : RecipeRules::kNoRecipeNumber;
    // The states move into the record and the working list ends up empty, so another OnOK needs a
    // Load before it. RefreshPreview copes with the empty list by returning early.
    record.m_states = std::move(m_states);
    m_states.clear();
}

void CRecipeGeneral::OnCancel()
{
    m_states.clear();
}

// Runs on each text change, because the tag page reads m_name through a pointer and should see the
// current text.
void CRecipeGeneral::OnNameTyped()
{
    m_name = ToArchiveText(m_nameEdit->text());
    RefreshPreview();
}

// The fields receive the groups as adjusted by the rule before the new limit is applied, so a
// smaller record count meets values that have already been through ChangeRecords.
void CRecipeGeneral::OnRecordsTyped(int value)
{
    RecipeRules::ChangeRecords(m_groups, value);
    m_group1->SetValue(m_groups.group1);
    m_group2->SetValue(m_groups.group2);
    ApplyGroupRanges();
    Enable();
}

// A change to one group can alter the other, so only the other field is written back and the one
// being typed in is left alone. OnGroup2Typed mirrors this.
void CRecipeGeneral::OnGroup1Typed(int value)
{
    RecipeRules::ChangeGroup1(m_groups, value);
    m_group2->SetValue(m_groups.group2);
    Enable();
}

void CRecipeGeneral::OnGroup2Typed(int value)
{
    RecipeRules::ChangeGroup2(m_groups, value);
    m_group1->SetValue(m_groups.group1);
    Enable();
}

void CRecipeGeneral::OnNumberTyped(int value)
{
    // The member holds the clamped number, with the limit chosen by the fixed flag.
    m_recipeNumber.number = RecipeRules::ClampRecipeNumber(m_recipeNumber.fixed, value);
}

void CRecipeGeneral::OnUseIndexTag()
{
    ReadControls();
    Enable();
}

void CRecipeGeneral::OnUseBlock()
{
    ReadControls();
    Enable();
}

void CRecipeGeneral::OnFixedNumber()
{
    // Frame, touch and tick changes must be read first, since WriteControls below would reset them
    // to the older members. The toggle gets only the new tick, so the number typed before is not
    // carried over.
    ReadControls();
    m_recipeNumber = RecipeRules::ToggleFixedNumber(m_fixedNumber->isChecked());
    WriteControls();
    Enable();
}

QRadioButton* CRecipeGeneral::FrameButton(int choice) const
{
    return m_frame->Button(choice);
}

QCheckBox* CRecipeGeneral::DelayedBox() const
{
    return m_touch->Delayed();
}

QCheckBox* CRecipeGeneral::DoubleBox() const
{
    return m_touch->Double();
}

// Expects 0 or 1, which picks the button and its working colour; PickColor gets the colour's
// address.
void CRecipeGeneral::OnColor(int which)
{
    int& color = which == 0 ? m_color1 : m_color2;
    m_colors[static_cast<size_t>(which)]->PickColor(&color, nullptr);
}

void CRecipeGeneral::RefreshPreview()
{
    const CStateVfObject* state = m_states.empty() ? nullptr : m_states.front().get();
    // Before Load and after OK or Cancel there is no state, and the preview keeps its last look.
    if (!state)
        return;
    // The recipe name in the look of the state.
    ShowTextStatePreview(*m_preview, *state);
    // Set after the state's look, so that the recipe name is the text finally drawn.
    m_preview->m_nTextNumber = -1;
    m_preview->m_strText = m_name;
    m_preview->update();
}

bool CRecipeGeneral::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Escape in an edit only move the focus to OK: the sheet neither closes nor
    // cancels.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (auto* sheet = qobject_cast<CMyPropSheet*>(window()))
                if (QPushButton* ok = sheet->GetButton(CMyPropSheet::Place::Ok))
                    ok->setFocus();
            // The key is swallowed even if no sheet or OK button was found, so it can't reach the
            // dialog's default handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
