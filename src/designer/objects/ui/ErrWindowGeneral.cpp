/*
 * Edits which message blocks an error window lists and how it presents them. Load takes the
 * record's values into members without touching a control, and must precede the first OnSetActive,
 * which fills the combos and lists. From then on ReadControls and WriteControls exchange the
 * settings, while the block lists live in m_choice and ShowLists redraws both boxes from it. The
 * record is written in OnOK, but the frame value is updated at once because the condition page
 * reads it through a pointer.
 */
#include "designer/objects/ui/ErrWindowGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfErrWindow.h"
#include "designer/objects/ui/ComboItems.h"
#include "designer/tags/ui/TextEditContext.h"
#include "platform/MessageSink.h"

namespace Rules = ErrWindowSheetRules;

namespace {
// The size the size list is filled for before the record's size is selected.
constexpr int kFillSize = 10;

QStringList Texts(const std::vector<std::string>& names)
{
    QStringList texts;
    for (const std::string& name : names)
        texts << QString::fromStdString(name);
    return texts;
}

}  // namespace

CErrWindowGeneral::CErrWindowGeneral()
{
    setWindowTitle(ResText(45070));
    BuildControls();
}

void CErrWindowGeneral::BuildControls()
{
    m_available = new QListWidget(this);
    m_chosen = new QListWidget(this);
    m_available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_add = new QPushButton(ResText(45092), this);
    m_remove = new QPushButton(ResText(45093), this);
    m_dateTime = new QComboBox(this);
    m_font = new QComboBox(this);
    m_size = new QComboBox(this);
    m_frame = new QCheckBox(ResText(45051), this);
    m_text = new QCheckBox(ResText(45094), this);
    m_number = new QCheckBox(ResText(45095), this);
    m_dateTimeBox = new QCheckBox(ResText(45096), this);
    m_option = new QCheckBox(ResText(45097), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(45090), this), 0, 0);
    grid->addWidget(new QLabel(ResText(45091), this), 0, 2);
    grid->addWidget(m_available, 1, 0, 2, 1);
    grid->addWidget(m_add, 1, 1);
    grid->addWidget(m_remove, 2, 1);
    grid->addWidget(m_chosen, 1, 2, 2, 1);
    grid->addWidget(m_text, 3, 0);
    grid->addWidget(m_number, 3, 1);
    grid->addWidget(m_option, 3, 2);
    grid->addWidget(m_dateTimeBox, 4, 0);
    grid->addWidget(m_dateTime, 4, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(44327), this), 5, 0);
    grid->addWidget(m_font, 5, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(44328), this), 6, 0);
    grid->addWidget(m_size, 6, 1);
    grid->addWidget(m_frame, 6, 2);

    connect(m_add, &QPushButton::clicked, this, &CErrWindowGeneral::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CErrWindowGeneral::OnRemove);
    connect(m_available, &QListWidget::itemSelectionChanged, this, &CErrWindowGeneral::OnSelectionChanged);
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, &CErrWindowGeneral::OnSelectionChanged);
    connect(m_font, &QComboBox::activated, this, &CErrWindowGeneral::OnFontChanged);
    connect(m_frame, &QCheckBox::clicked, this, &CErrWindowGeneral::OnFrame);
}

// Keeps the record's address, so the record must outlive the sheet's run: Initialise reads the
// block names through it and OnOK writes through it.
void CErrWindowGeneral::Load(CVfErrWindow& record)
{
    m_pRecord = &record;
    m_values = Rules::LoadGeneral(record);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    m_pattern = funcs ? funcs->GetDateTimeText(record.m_dateTimeFormat, false) : std::string();
    const TextEditContext context = TextEditContext::Application();
    // Both indices stay -1 without a language list, which leaves the size box without a selection.
    m_nFontSizeIndex = -1;
    m_nShownSizeIndex = -1;
    if (context.languages) {
        const int language = context.editLanguage ? *context.editLanguage : 0;
        const int number = GetLanguageFontNumber(*context.languages, m_values.font, language);
        // At most one of the two indices is set. If the size is offered as entry 4, they become 4
        // and -1; if entry 4 is merely the nearest, they become -1 and 4.
        bool found = false;
        const int index = FindFontSizeIndex(context.funcs, FindCatalogFontIndex(context.funcs, number),
                                            record.m_fontSize, &found);
        // A size the font does not offer selects nothing, so OK keeps it.
        m_nFontSizeIndex = found ? index : -1;
        // The nearest size is shown instead of an empty box.
        m_nShownSizeIndex = found ? -1 : index;
    }
}

void CErrWindowGeneral::Initialise()
{
    FillFonts();
    // The selection made here is provisional; WriteControls below replaces it by index, so the
    // list has to be filled before that call.
    FillSizes(kFillSize);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    m_dateTimeItems.clear();
    if (funcs)
        funcs->FillDateTimeCombo(m_dateTimeItems);
    FillItemCombo(*m_dateTime, m_dateTimeItems, FindItem(m_dateTimeItems, m_pattern));

    m_choice = Rules::InitialChoice(m_pRecord->m_blockNames, GetTagChoiceProject().m_blocks);
    ShowLists();
    if (!m_choice.missing.empty())
        MessageBoxById(906, Rules::MissingBlockText(m_choice.missing), platform::MessageStyle::IconError);
    // ShowLists blocks the list signals, so the add and remove buttons have to be updated by hand.
    OnSelectionChanged();
    WriteControls();
    // Set last, so that OnKillActive and OnOK ignore the half-filled controls, even while the
    // message above is open.
    m_bInitialised = true;
}

void CErrWindowGeneral::FillFonts()
{
    const TextEditContext context = TextEditContext::Application();
    m_fontItems.clear();
    int selected = -1;
    if (context.languages) {
        const int language = context.editLanguage ? *context.editLanguage : 0;
        FillLanguageFontCombo(m_fontItems, *context.languages, context.funcs, language);
        selected = SelectLanguageFontInCombo(m_fontItems, m_values.font, *context.languages, context.funcs, language);
    }
    FillItemCombo(*m_font, m_fontItems, selected);
}

// Lists the sizes for m_values.font, so a newly chosen font must be read into it first. The old
// m_sizeItems are discarded, so a number needed from them must be fetched before the call.
void CErrWindowGeneral::FillSizes(int size)
{
    const TextEditContext context = TextEditContext::Application();
    m_sizeItems.clear();
    int selected = -1;
    if (context.languages) {
        const int language = context.editLanguage ? *context.editLanguage : 0;
        selected = FillFontSizeCombo(m_sizeItems, *context.languages, context.funcs, language, m_values.font, size);
    }
    FillItemCombo(*m_size, m_sizeItems, selected);
}

// Adds the names in the order of m_choice, so a row number in a box is also the index in its
// vector. Blocking the signals keeps OnSelectionChanged from running on half-filled lists; callers
// run it afterwards.
void CErrWindowGeneral::ShowLists()
{
    const QSignalBlocker availableBlocker(m_available);
    const QSignalBlocker chosenBlocker(m_chosen);
    m_available->clear();
    m_available->addItems(Texts(m_choice.available));
    m_chosen->clear();
    m_chosen->addItems(Texts(m_choice.chosen));
}

// The rows come in the order selectedItems delivers them and are not sorted here.
std::vector<int> CErrWindowGeneral::SelectedRows(const QListWidget* list) const
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : list->selectedItems())
        rows.push_back(list->row(item));
    return rows;
}

void CErrWindowGeneral::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
}

void CErrWindowGeneral::ReadControls()
{
    m_values.showText = m_text->isChecked() ? 1 : 0;
    m_values.showNumber = m_number->isChecked() ? 1 : 0;
    m_values.showDateTime = m_dateTimeBox->isChecked() ? 1 : 0;
    m_values.optionBit4 = m_option->isChecked() ? 1 : 0;
    m_values.frameValue = Rules::FrameValueOf(Rules::StoredFrameOf(m_frame->isChecked()));
    // Without a font entry (a language without slots) the record keeps its font.
    if (m_font->currentIndex() >= 0)
        m_values.font = m_font->currentIndex();
    // Tells a real choice from a size that is merely displayed. With indices -1 and 4 and entry 4
    // still showing, nothing changes and the stored size survives; once the user picks entry 6,
    // m_nFontSizeIndex becomes 6 and the display index -1.
    const int shown = m_size->currentIndex();
    if (m_nFontSizeIndex >= 0 || shown != m_nShownSizeIndex) {
        m_nFontSizeIndex = shown;
        m_nShownSizeIndex = -1;
    }
}

void CErrWindowGeneral::WriteControls()
{
    m_text->setChecked(m_values.showText != 0);
    m_number->setChecked(m_values.showNumber != 0);
    m_dateTimeBox->setChecked(m_values.showDateTime != 0);
    m_option->setChecked(m_values.optionBit4 != 0);
    m_frame->setChecked(m_values.frameValue == 3);
    // A chosen size takes precedence over the nearest one; with neither, -1 clears the selection.
    m_size->setCurrentIndex(m_nFontSizeIndex >= 0 ? m_nFontSizeIndex : m_nShownSizeIndex);
}

bool CErrWindowGeneral::OnKillActive()
{
    if (m_bInitialised)
        ReadControls();
    return true;
}

bool CErrWindowGeneral::OnApply()
{
    return OnKillActive();
}

// Does nothing unless the page was activated, since the lists and controls are filled only then
// and would otherwise overwrite the record with empty values.
void CErrWindowGeneral::OnOK()
{
    if (!m_bInitialised || !m_pRecord)
        return;
    ReadControls();
    m_pRecord->m_blockNames = m_choice.chosen;
    Rules::StoreGeneral(m_values, *m_pRecord);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    // Without the function table the stored date/time format remains as it is.
    if (funcs)
        m_pRecord->m_dateTimeFormat = Rules::StoredDateTimeFormat(*funcs, SelectedItem(m_dateTime, m_dateTimeItems),
                                                                  m_pRecord->m_dateTimeFormat);
    // While a nearest size is merely displayed the index is -1, and the stored size passed as
    // second argument is what remains.
    m_pRecord->m_fontSize =
        Rules::StoredFontSize(GetComboItemNumber(m_sizeItems, m_nFontSizeIndex), m_pRecord->m_fontSize);
}

void CErrWindowGeneral::OnAdd()
{
    // The selected rows must be taken before ShowLists clears the box. The result is the row to
    // select next, negative for none.
    const int selection = Rules::AddBlocks(m_choice, SelectedRows(m_available));
    ShowLists();
    if (selection >= 0)
        m_available->item(selection)->setSelected(true);
    OnSelectionChanged();
}

void CErrWindowGeneral::OnRemove()
{
    const int selection = Rules::RemoveBlocks(m_choice, SelectedRows(m_chosen), GetTagChoiceProject().m_blocks);
    ShowLists();
    if (selection >= 0)
        m_chosen->item(selection)->setSelected(true);
    // Needed even though selecting a row signals by itself: with no row to select, the blocked
    // refill would leave the buttons in their old state.
    OnSelectionChanged();
}

void CErrWindowGeneral::OnSelectionChanged()
{
    m_add->setEnabled(!m_available->selectedItems().isEmpty());
    m_remove->setEnabled(!m_chosen->selectedItems().isEmpty());
}

// The order matters: ReadControls puts the new font into m_values, the size number is taken from
// the old list, and only then does FillSizes replace that list. The entry it selects counts as
// chosen from here on, so a previously kept odd size is given up.
void CErrWindowGeneral::OnFontChanged()
{
    ReadControls();
    const int size = GetComboItemNumber(m_sizeItems, m_size->currentIndex());
    FillSizes(size);
    m_nFontSizeIndex = m_size->currentIndex();
    m_nShownSizeIndex = -1;
    WriteControls();
}

// Updates m_values.frameValue at once, so the condition page sees the new frame through its
// pointer.
void CErrWindowGeneral::OnFrame()
{
    ReadControls();
}
