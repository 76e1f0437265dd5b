/*
 * Edits how each visual state of an object looks as text, writing every choice straight into the
 * caller's state objects. SetStates hands over the states and the shared index, OnSetActive
 * prepares the state choosers, and ShowState then points m_state at the current state and loads
 * the controls from it. From there the handlers change m_state and, where the picture is affected,
 * redraw the preview. The current state can be chosen by label, by typed number or by spin box,
 * and all three ways meet in OnStateChosen. A modeless category dialog may stay open beside the
 * page and follows the chosen state.
 */
#include "designer/tags/ui/TextSelectPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/CategorySelDlg.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/PaletteColors.h"
#include "designer/app/ui/PaletteColorPopup.h"
#include "designer/tags/TextSelectRules.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "platform/Charset.h"

namespace {
// The category dialog opens 18 pixels below the top of its button.
constexpr int kCategoryDlgOffset = 18;

}  // namespace

CTextSelectPage::CTextSelectPage(TextEditContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    m_pickColor = PickPaletteColor;
    BuildControls();
}

// The dialog's close callback calls into this page, so the dialog is closed here while the page's
// members still exist.
CTextSelectPage::~CTextSelectPage()
{
    CloseCategoryDlg();
}

void CTextSelectPage::BuildControls()
{
    static const CFuncs kNoFuncs;
    m_list = new CTextListCtrl(m_context.funcs ? *m_context.funcs : kNoFuncs, this);
    m_define = new QPushButton(ResText(44311), this);
    m_noText = new QPushButton(ResText(44310), this);
    m_showEmpty = new QCheckBox(ResText(44307), this);
    m_stateCombo = new QComboBox(this);
    m_stateNumber = new CFilterEdit(this);
    m_stateNumber->SetInputClass(InputClass::Digits);
    m_stateSpin = new QSpinBox(this);
    m_stateSpin->setAccelerated(true);
    m_fontCombo = new QComboBox(this);
    m_sizeCombo = new QComboBox(this);
    m_alignCombo = new QComboBox(this);
    // text numbers: 44338-44340
    for (unsigned id : {TextId(44338), TextId(44339), TextId(44340)})
        m_alignCombo->addItem(ResText(id));
    m_foreColor = new QPushButton(ResText(44344), this);
    m_backColor = new QPushButton(ResText(44345), this);
    m_backgroundOff = new QCheckBox(ResText(709), this);
    m_flag1 = new QCheckBox(ResText(706), this);
    m_flag2 = new QCheckBox(ResText(708), this);
    m_preview = new CPreviewStatic(this);
    m_categories = new QPushButton(ResText(44337), this);
    // The pressed look of the button mirrors whether the category dialog is open.
    m_categories->setCheckable(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(44335), this), 0, 0);
    grid->addWidget(m_stateCombo, 0, 1);
    grid->addWidget(m_stateNumber, 0, 2);
    grid->addWidget(m_stateSpin, 0, 3);
    grid->addWidget(m_list, 1, 0, 1, 4);
    grid->addWidget(m_showEmpty, 2, 0);
    grid->addWidget(m_define, 2, 1);
    grid->addWidget(m_noText, 2, 2);
    grid->addWidget(new QLabel(ResText(44327), this), 3, 0);
    grid->addWidget(m_fontCombo, 3, 1, 1, 3);
    grid->addWidget(new QLabel(ResText(44328), this), 4, 0);
    grid->addWidget(m_sizeCombo, 4, 1);
    grid->addWidget(new QLabel(ResText(44336), this), 4, 2);
    grid->addWidget(m_alignCombo, 4, 3);
    grid->addWidget(m_foreColor, 5, 0);
    grid->addWidget(m_backColor, 5, 1);
    grid->addWidget(m_backgroundOff, 5, 2);
    grid->addWidget(m_flag1, 6, 0);
    grid->addWidget(m_flag2, 6, 1);
    grid->addWidget(m_categories, 6, 3);
    grid->addWidget(m_preview, 7, 0, 1, 4);

    // A chosen row goes directly into the state. Before ShowState has found a state there is
    // nothing to write to, and the change is ignored.
    connect(m_list, &CTextListCtrl::rowChanged, this, [this] {
        int number = 0;
        if (m_state && m_list->OnItemChanged(&m_row, nullptr, &number)) {
            m_state->m_value = number;
            UpdatePreview();
        }
    });
    connect(m_define, &QPushButton::clicked, this, &CTextSelectPage::OnDefineTexts);
    connect(m_noText, &QPushButton::clicked, this, &CTextSelectPage::OnNoText);
    // The clicked signal of buttons and the activated signal of combo boxes come from the user
    // only, so ShowState can load these controls without running their handlers.
    connect(m_showEmpty, &QCheckBox::clicked, this, &CTextSelectPage::OnShowEmpty);
    connect(m_categories, &QPushButton::clicked, this, &CTextSelectPage::OnCategories);
    connect(m_stateCombo, &QComboBox::activated, this, &CTextSelectPage::OnStateChosen);
    // Every change of the field is read, the page's own writes excepted (the guard).
    connect(m_stateNumber, &QLineEdit::textChanged, this, &CTextSelectPage::OnStateNumberTyped);
    // A spin box also reports values set by the program. The flag stops ShowState's own write from
    // choosing the state again.
    connect(m_stateSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_writingNumber)
            OnStateChosen(value);
    });
    connect(m_fontCombo, &QComboBox::activated, this, &CTextSelectPage::OnFontChosen);
    connect(m_sizeCombo, &QComboBox::activated, this, &CTextSelectPage::OnSizeOrAlignmentChosen);
    connect(m_alignCombo, &QComboBox::activated, this, &CTextSelectPage::OnSizeOrAlignmentChosen);
    connect(m_backgroundOff, &QCheckBox::clicked, this, &CTextSelectPage::OnBackgroundOff);
    connect(m_flag1, &QCheckBox::clicked, this, &CTextSelectPage::OnFlag);
    connect(m_flag2, &QCheckBox::clicked, this, &CTextSelectPage::OnFlag);
    connect(m_foreColor, &QPushButton::clicked, this, [this] { OnColor(true); });
    connect(m_backColor, &QPushButton::clicked, this, [this] { OnColor(false); });
}

// Call this before OnSetActive, which brings the state onto the controls; m_state is not touched
// here. The states, the index and the number flag are kept as pointers, so they must stay alive
// while the page is in use.
void CTextSelectPage::SetStates(StateList* states, int* currentState, QStringList labels, bool alignmentEnabled,
                                bool textObject, const int* numberChoice)
{
    m_states = states;
    // Without an index from the caller the page counts in its own field, so m_current can be
    // dereferenced from here on.
    m_current = currentState ? currentState : &m_ownCurrent;
    m_labels = std::move(labels);
    m_alignmentEnabled = alignmentEnabled;
    m_textObject = textObject;
    m_numberChoice = numberChoice;
    m_list->FillTexts(true, false, m_context.lists ? &(*m_context.lists)[0] : nullptr, ResText(121), -1, -1, -1,
                      false, true);
    m_backColor->setEnabled(true);
    // The text object can switch its background off but has no flags; for other objects it is the
    // other way round.
    m_backgroundOff->setEnabled(textObject);
    m_flag1->setEnabled(!textObject);
    m_flag2->setEnabled(!textObject);
    m_stateCombo->setVisible(!textObject);
}

void CTextSelectPage::OnSetActive()
{
    if (!m_states)
        return;
    // The flag is read through its pointer at each activation, so a choice changed on another page
    // takes effect when this one is shown again.
    const bool byNumber = m_numberChoice && *m_numberChoice == 1;
    m_stateNumber->setVisible(byNumber);
    m_stateSpin->setVisible(byNumber);
    {
        // A smaller range can move the spin box's value, for example from 7 to 4 when 5 states are
        // left. Unblocked, that would choose state 4 before the page is set up.
        const QSignalBlocker blocker(m_stateSpin);
        m_stateSpin->setRange(0, std::max(0, static_cast<int>(m_states->size()) - 1));
    }
    {
        const QSignalBlocker blocker(m_stateCombo);
        m_stateCombo->clear();
        m_stateCombo->addItems(m_labels);
        // An index without a label shows an empty choice instead of a wrong one.
        m_stateCombo->setCurrentIndex(*m_current < m_labels.size() ? *m_current : -1);
    }
    // The label choice and the number fields exclude each other, and the label choice also needs
    // labels to offer.
    m_stateCombo->setVisible(!byNumber && !m_textObject && !m_labels.isEmpty());
    ShowState();
}

// Loads the whole page from the current state. The corrected index is written back through
// m_current, so the caller sees it too.
void CTextSelectPage::ShowState()
{
    *m_current = TextSelectRules::ShownStateIndex(*m_current);
    // The list owns the states; m_state only points into it. An index past the end gives null,
    // which the handlers test before they use it. FillFontControls, ShowAttributes,
    // SelectStateText and TakeAttributes do not test, so their callers must.
    m_state = *m_current < static_cast<int>(m_states->size()) ? (*m_states)[*m_current].get() : nullptr;
    if (!m_state)
        return;
    FillFontControls();
    ShowAttributes();
    SelectStateText();
    UpdatePreview();
    if (m_numberChoice && *m_numberChoice == 1) {
        // Both fields show the same index. The flag silences the spin box and m_numberGuard the
        // edit field, otherwise each write would come back as a new choice.
        m_writingNumber = true;
        SetEditNumber(m_stateNumber, *m_current, m_numberGuard, false, false);
        m_stateSpin->setValue(*m_current);
        m_writingNumber = false;
    }
}

// Refills both boxes, because the sizes offered depend on the font slot and the edited language.
// Without language data they stay as they are.
void CTextSelectPage::FillFontControls()
{
    if (!m_context.languages)
        return;
    // Read at each fill, so a changed edit language shows up the next time the state is shown. No
    // pointer counts as language 0.
    const int language = m_context.editLanguage ? *m_context.editLanguage : 0;
    FillLanguageFontCombo(m_fontItems, *m_context.languages, m_context.funcs, language);
    // A size the slot's font does not offer shows as the size the object is drawn with;
    // the state keeps its own until a size is chosen.
    int size = m_state->m_fontSize;
    const int sizeIndex =
        FillFontSizeCombo(m_sizeItems, *m_context.languages, m_context.funcs, language, m_state->m_font, size);
    FillItemCombo(*m_sizeCombo, m_sizeItems, sizeIndex);
    FillItemCombo(*m_fontCombo, m_fontItems,
              SelectLanguageFontInCombo(m_fontItems, m_state->m_font, *m_context.languages, m_context.funcs, language));
}

void CTextSelectPage::ShowAttributes()
{
    const QSignalBlocker align(m_alignCombo);
    m_alignCombo->setCurrentIndex(m_state->m_align);
    m_alignCombo->setEnabled(m_alignmentEnabled);
    m_backgroundOff->setChecked(m_state->m_transparent != 0);
    // A background colour can be chosen only while the background is drawn; OnBackgroundOff keeps
    // the same rule.
    m_backColor->setEnabled(m_state->m_transparent == 0);
    m_flag1->setChecked(m_state->m_blinkText != 0);
    m_flag2->setChecked(m_state->m_blinkBack != 0);
    ShowColor(m_foreColor, m_state->m_foreColor);
    ShowColor(m_backColor, m_state->m_backColor);
    // With a single state there is no other state to work with, so the category dialog is not
    // offered.
    m_categories->setEnabled(m_states->size() > 1);
}

void CTextSelectPage::ShowColor(QPushButton* button, int index)
{
    // The colour value holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red
    // 0, green 128, blue 255, written as #0080ff.
    const uint32_t ref = PaletteEntryColorRef(index);
    const QColor color(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
}

void CTextSelectPage::SelectStateText()
{
    m_row = -1;
    m_list->SelectText(&m_row, nullptr, nullptr, m_state->m_value);
}

// Needs no page, only a preview and a state. It fills in the fields and leaves the repaint to the
// caller, as UpdatePreview does.
void ShowTextStatePreview(CPreviewStatic& preview, const CStateVfObject& state)
{
    preview.m_nMode = 0;
    preview.m_nTextNumber = state.m_value;
    preview.m_nTextKind = 0;
    preview.m_nFontSlot = state.m_font;
    preview.m_nFontHeight = state.m_fontSize;
    preview.m_nDrawFormat = PreviewDrawFormatOfAlign(state.m_align);
    const uint32_t foreground = PaletteEntryColorRef(state.m_foreColor);
    preview.m_crText = foreground;
    // The text colour is passed along because the background shown for a switched-off background
    // is worked out from it.
    preview.m_crBack = TextSelectRules::PreviewBackground(foreground, PaletteEntryColorRef(state.m_backColor),
                                                          state.m_transparent != 0);
}

void CTextSelectPage::UpdatePreview()
{
    if (!m_state)
        return;
    ShowTextStatePreview(*m_preview, *m_state);
    m_preview->update();
}

// Meeting point of the label choice, the typed number and the spin box. An open category dialog is
// moved to the new state as well, so that it does not go on with the previous one.
void CTextSelectPage::OnStateChosen(int index)
{
    if (!m_states)
        return;
    *m_current = TextSelectRules::ShownStateIndex(index);
    ShowState();
    if (m_categoryDlg)
        m_categoryDlg->m_pCurrentState = m_state;
}

void CTextSelectPage::OnStateNumberTyped()
{
    // With no states the upper limit below would be -1. With 5 states the limits are 0 and 4.
    if (!m_states || m_states->empty())
        return;
    // An emptied field gives state 0, a number beyond the last state loses its last digit;
    // both beep and are written back.
    int number = 0;
    if (GetEditNumber(m_stateNumber, m_numberGuard, 0, static_cast<int>(m_states->size()) - 1, number, 0))
        OnStateChosen(number);
}

QLineEdit* CTextSelectPage::StateNumber() const
{
    return m_stateNumber;
}

// Copies font, size, alignment, background switch and flags from the controls into the state. The
// text number and the colours are not included; their handlers write them directly.
void CTextSelectPage::TakeAttributes()
{
    // A box without a selection reports -1, which is stored as slot 0; alignment is treated the
    // same way.
    m_state->m_font = std::max(0, m_fontCombo->currentIndex());
    const int size = GetComboItemNumber(m_sizeItems, m_sizeCombo->currentIndex());
    // A negative number means no usable size is selected, and the state then keeps its own.
    if (size >= 0)
        m_state->m_fontSize = size;
    m_state->m_align = std::max(0, m_alignCombo->currentIndex());
    m_state->m_transparent = m_backgroundOff->isChecked() ? 1 : 0;
    m_state->m_blinkText = m_flag1->isChecked() ? 1 : 0;
    m_state->m_blinkBack = m_flag2->isChecked() ? 1 : 0;
}

void CTextSelectPage::OnNoText()
{
    if (!m_state)
        return;
    TakeAttributes();
    m_state->m_value = 0;
    m_list->DeselectRow(-1);
    m_row = -1;
    UpdatePreview();
}

// The definition dialog works on a local copy of the number. The list is refilled even after
// Cancel, using the empty-text setting as the dialog left it, and then the state's text is
// selected again.
void CTextSelectPage::OnDefineTexts()
{
    if (!m_state)
        return;
    CTextDefineDlg dialog(this, m_context);
    int number = m_state->m_value;
    const bool accepted = dialog.EditTexts(0, &number, &m_includeEmpty) == QDialog::Accepted;
    m_list->FillTexts(true, m_includeEmpty != 0, nullptr, QString(), -1, -1, -1, false, true);
    // Cancel keeps the state's text, listed or not.
    if (accepted)
        m_state->m_value = number;
    SelectStateText();
    UpdatePreview();
}

void CTextSelectPage::OnShowEmpty()
{
    m_includeEmpty = m_showEmpty->isChecked() ? 1 : 0;
    m_list->FillTexts(false, m_includeEmpty != 0, nullptr, QString(), -1, -1, -1, false, true);
    // Refilling changes the rows, so the state's text has to be looked up again; m_row would
    // otherwise refer to the old list.
    if (m_state)
        SelectStateText();
}

void CTextSelectPage::OnFontChosen(int index)
{
    if (!m_state || index < 0)
        return;
    // The slot must be stored first, since FillFontControls builds the size list from the state's
    // font.
    m_state->m_font = index;
    FillFontControls();
    // A chosen font takes the size it shows.
    const int size = GetComboItemNumber(m_sizeItems, m_sizeCombo->currentIndex());
    if (size >= 0)
        m_state->m_fontSize = size;
    UpdatePreview();
}

void CTextSelectPage::OnSizeOrAlignmentChosen()
{
    if (!m_state)
        return;
    TakeAttributes();
    UpdatePreview();
}

void CTextSelectPage::OnBackgroundOff()
{
    if (!m_state)
        return;
    m_state->m_transparent = m_backgroundOff->isChecked() ? 1 : 0;
    m_backColor->setEnabled(m_state->m_transparent == 0);
    UpdatePreview();
}

// The preview is not redrawn, because ShowTextStatePreview does not use the flags.
void CTextSelectPage::OnFlag()
{
    if (!m_state)
        return;
    m_state->m_blinkText = m_flag1->isChecked() ? 1 : 0;
    m_state->m_blinkBack = m_flag2->isChecked() ? 1 : 0;
}

void CTextSelectPage::OnColor(bool foreground)
{
    if (!m_state)
        return;
    // The picker works on a copy, so a cancelled pick leaves the state's colour as it was. Without
    // a picker the test stops before the call.
    int index = foreground ? m_state->m_foreColor : m_state->m_backColor;
    if (!m_pickColor || !m_pickColor(foreground ? m_foreColor : m_backColor, &index))
        return;
    (foreground ? m_state->m_foreColor : m_state->m_backColor) = index;
    ShowColor(foreground ? m_foreColor : m_backColor, index);
    UpdatePreview();
}

void CTextSelectPage::OnCategories()
{
    // The button works as a toggle: a second click closes the dialog that the first one opened.
    if (m_categoryDlg) {
        CloseCategoryDlg();
        return;
    }
    auto* dialog = new CCategorySelDlg(this);
    dialog->m_nOwnerKind = 0;
    dialog->m_nMask = TextSelectRules::OfferedCategories(m_textObject);
    dialog->m_pStates = m_states;
    dialog->m_pCurrentState = m_state;
    // However the dialog gets closed, the callback clears the pointer and releases the button.
    dialog->m_onClose = [this](int) { OnCategoryDlgClosed(); };
    m_categoryDlg = dialog;
    dialog->Create();
    dialog->move(m_categories->mapToGlobal(QPoint(0, kCategoryDlgOffset)));
    m_categories->setChecked(true);
}

void CTextSelectPage::OnCategoryDlgClosed()
{
    m_categoryDlg = nullptr;
    m_categories->setChecked(false);
}

void CTextSelectPage::CloseCategoryDlg()
{
    // Rejecting may already run OnCategoryDlgClosed through the callback. The call below repeats
    // it, which changes nothing, and it also resets the button when no dialog was open.
    if (m_categoryDlg)
        m_categoryDlg->reject();
    OnCategoryDlgClosed();
}

// Leaving the page is never refused: the choices are already in the state, so only the category
// dialog has to go.
bool CTextSelectPage::OnKillActive()
{
    CloseCategoryDlg();
    return true;
}
