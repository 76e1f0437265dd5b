/*
 * Edits which catalogue font each slot of a language uses, with two languages shown at once. The
 * state of a half is its language number in m_side and the selected row; the lists are filled from
 * the shared table. A user's change goes through the rules into the table first, then the affected
 * rows are redrawn and the project is marked modified. Selecting a slot in one half selects the
 * same slot in the other, and the combo boxes follow the selection.
 */
#include "designer/tags/ui/LangFontPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFont.h"
#include "designer/tags/LanguageSheetRules.h"
#include "designer/tags/ui/TabbedRows.h"
#include "platform/Charset.h"

namespace Rules = LanguageSheetRules;

CLangFontPage::CLangFontPage(TextEditContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    // BuildHalf fills the combo boxes from these names and starts the spin boxes at the language
    // numbers, so both are set before it runs.
    m_fontNames = Rules::OfferedFontNames(m_context.funcs);
    m_side[A].language = 0;
    m_side[B].language = 1;
    auto* halves = new QHBoxLayout;
    halves->addWidget(BuildHalf(m_side[A]));
    halves->addWidget(BuildHalf(m_side[B]));
    m_add = new QPushButton(ResText(44331), this);
    m_delete = new QPushButton(ResText(44332), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves);
    layout->addLayout(buttons);
    for (Half half : {A, B}) {
        Side& side = m_side[half];
        // The spin box reports a new value, not a step, so the step is the difference from the
        // language shown: going from 3 to 4 gives 1, typing 40 at 3 gives 37.
        connect(side.number, &QSpinBox::valueChanged, this,
                [this, half](int value) { StepLanguage(half, value - m_side[half].language); });
        connect(side.slotList, &QTreeWidget::itemSelectionChanged, this, [this, half] { OnSlotSelected(half); });
        connect(side.fonts, &QComboBox::activated, this, [this, half](int index) { OnFontChosen(half, index); });
    }
    connect(m_add, &QPushButton::clicked, this, &CLangFontPage::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CLangFontPage::OnDelete);
    for (Half half : {A, B}) {
        FillSide(half);
        SelectRowQuietly(m_side[half].slotList, 0);
    }
    SyncFonts();
    UpdateButtons();
}

QWidget* CLangFontPage::BuildHalf(Side& side)
{
    auto* box = new QWidget(this);
    side.number = new QSpinBox(box);
    side.number->setRange(0, Rules::kLastLanguage);
    side.number->setValue(side.language);
    side.name = new QLineEdit(box);
    side.name->setReadOnly(true);
    side.slotList = new QTreeWidget(box);
    ShapeTabbedList(side.slotList, 2);
    side.fonts = new QComboBox(box);
    // The items keep the order of m_fontNames, because ComboFontNumber looks a font up by the
    // combo index. The names are held in code page 1252, while Qt expects UTF-8 here.
    for (const std::string& name : m_fontNames)
        side.fonts->addItem(QString::fromStdString(platform::CodePageToUtf8(name, 1252)));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(ResText(44330), box), 0, 0);
    grid->addWidget(side.number, 0, 1);
    grid->addWidget(side.name, 0, 2);
    grid->addWidget(new QLabel(ResText(44333), box), 1, 0, 1, 3);
    grid->addWidget(side.slotList, 2, 0, 1, 3);
    grid->addWidget(new QLabel(ResText(44327), box), 3, 0);
    grid->addWidget(side.fonts, 3, 1, 1, 2);
    return box;
}

void CLangFontPage::FillSide(Half half)
{
    Side& side = m_side[half];
    // The selection is read before the refill replaces the rows, then carried over to the new row
    // count. A missing language leaves the list empty.
    const int previous = SelectedRow(side.slotList);
    std::vector<std::string> lines;
    const COneLanguage* entry = m_context.languages ? m_context.languages->GetLanguage(side.language) : nullptr;
    if (entry)
        for (size_t slot = 0; slot < entry->m_fontNumbers.size(); ++slot)
            lines.push_back(Rules::SlotLine(m_context.funcs, static_cast<int>(slot), entry->m_fontNumbers[slot]));
    FillTabbedRows(side.slotList, lines, 2);
    SelectRowQuietly(side.slotList, Rules::RefilledSelection(previous, static_cast<int>(lines.size())));
    side.name->setText(QString::fromStdString(platform::CodePageToUtf8(
        m_context.languages ? m_context.languages->GetLanguageName(side.language) : std::string(), 1252)));
    // If the rules turned the spin box value into another language, setValue would emit
    // valueChanged and run StepLanguage a second time.
    const QSignalBlocker blocker(side.number);
    side.number->setValue(side.language);
}

// Ends as if the slot had been selected by hand, so the other half, the combo boxes and the
// buttons fit the new language.
void CLangFontPage::StepLanguage(Half half, int steps)
{
    m_side[half].language = Rules::StepLanguage(m_side[half].language, steps);
    FillSide(half);
    OnSlotSelected(half);
}

void CLangFontPage::OnSlotSelected(Half half)
{
    const Half other = half == A ? B : A;
    const int slot = SelectedRow(m_side[half].slotList);
    // The other half follows only if it has that row: with slot 4 selected here and three rows
    // there, it keeps its own selection.
    if (slot >= 0 && slot < m_side[other].slotList->topLevelItemCount())
        SelectRowQuietly(m_side[other].slotList, slot);
    SyncFonts();
    UpdateButtons();
}

// Shows the font of each half's selected slot in its combo box. Without a valid slot, or with a
// font the combo box does not list, the box keeps what it showed.
void CLangFontPage::SyncFonts()
{
    if (!m_context.languages)
        return;
    for (Half half : {A, B}) {
        const Side& side = m_side[half];
        const int slot = SelectedRow(side.slotList);
        const COneLanguage* entry = m_context.languages->GetLanguage(side.language);
        if (!entry || slot < 0 || slot >= static_cast<int>(entry->m_fontNumbers.size()))
            continue;
        const COneFont* font = nullptr;
        FindCatalogFontIndex(m_context.funcs, entry->m_fontNumbers[slot], nullptr, &font);
        const int index = font ? side.fonts->findText(QString::fromStdString(
                                                          platform::CodePageToUtf8(font->m_displayName, 1252)),
                                                      Qt::MatchExactly)
                               : -1;
        // setCurrentIndex does not emit activated, so showing a font this way does not run
        // OnFontChosen and write to the table.
        if (index >= 0)
            side.fonts->setCurrentIndex(index);
    }
}

// Gives the number of the font shown in the combo box, else that of the first catalogue font, or 0
// when there is no catalogue or it is empty.
int CLangFontPage::ComboFontNumber(Half half) const
{
    int selected = m_side[half].fonts->currentIndex();
    const COneFont* font = nullptr;
    FindFontByComboText(m_fontNames, selected, m_context.funcs, &font);
    if (font)
        return font->m_number;
    // No selection: the catalogue's first font.
    if (!m_context.funcs || m_context.funcs->GetFonts().empty())
        return 0;
    return m_context.funcs->GetFonts().front()->m_number;
}

void CLangFontPage::OnFontChosen(Half half, int index)
{
    const Side& side = m_side[half];
    const int slot = SelectedRow(side.slotList);
    if (index < 0 || slot < 0 || !m_context.languages)
        return;
    // The number comes from the combo box's current item; index is only checked for a choice. Qt
    // sets the current item before it emits activated.
    const int number = ComboFontNumber(half);
    if (!Rules::SetSlotFont(*m_context.languages, side.language, slot, number))
        return;
    SetTabbedRow(side.slotList, slot, Rules::SlotLine(m_context.funcs, slot, number));
    // With the same language in both halves, the other list would go on showing the old font.
    if (m_side[A].language == m_side[B].language)
        FillSide(half == A ? B : A);
    MarkModified();
}

void CLangFontPage::OnAdd()
{
    // The fonts of the new slot are taken from what both combo boxes show at the click. A refusal
    // by the rules leaves the table unmarked and the lists as they are.
    if (!m_context.languages ||
        !Rules::AddSlot(*m_context.languages, m_side[B].language, ComboFontNumber(A), ComboFontNumber(B)))
        return;
    FillSide(A);
    FillSide(B);
    UpdateButtons();
    MarkModified();
}

void CLangFontPage::OnDelete()
{
    if (!m_context.languages || !Rules::DeleteSlot(*m_context.languages, m_side[A].language, SelectedRow(m_side[A].slotList)))
        return;
    FillSide(A);
    FillSide(B);
    // When the selected row was the one removed, the refill may have moved the selection, so the
    // combo boxes have to follow it.
    SyncFonts();
    UpdateButtons();
    MarkModified();
}

void CLangFontPage::UpdateButtons()
{
    if (!m_context.languages)
        return;
    const CLanguageData& table = *m_context.languages;
    m_delete->setEnabled(Rules::CanDeleteSlot(table, m_side[A].language, SelectedRow(m_side[A].slotList),
                                              m_side[B].language, SelectedRow(m_side[B].slotList)));
    // Add gives every language a slot, so a single language at the limit is enough to disable it.
    bool full = false;
    for (const auto& entry : table.m_languages)
        full = full || entry->m_fontNumbers.size() >= Rules::kMaxSlots;
    m_add->setEnabled(!full);
}

void CLangFontPage::MarkModified()
{
    GetModelContext().SetProjectModified(true);
}
