/*
 * Edits the text look of an object's states and shows it in a preview. SetStates only keeps the
 * data; OnSetActive fills the controls from it. Font, size and alignment are common and go to
 * every edited state, while colours and blinking go only to the current one. m_nCurrent is the
 * chosen index and m_pState the state behind it, so TakeCurrentState must follow each change of
 * the index. The handlers write directly into the caller's states.
 */
#include "designer/objects/ui/ColorSelPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PaletteColors.h"
#include "designer/objects/ColorPageRules.h"

CColorSelPage::CColorSelPage(TextEditContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setWindowTitle(ResText(44894));
    BuildControls();
}

void CColorSelPage::BuildControls()
{
    m_fontCombo = new QComboBox(this);
    m_sizeCombo = new QComboBox(this);
    m_alignCombo = new QComboBox(this);
    // text numbers: 44338-44340
    for (unsigned id : {TextId(44338), TextId(44339), TextId(44340)})
        m_alignCombo->addItem(ResText(id));
    m_alignLabel = new QLabel(ResText(44336), this);
    m_preview = new CPreviewStatic(this);
    m_textColor = new CPaletteColorButton(this);
    m_backColor = new CPaletteColorButton(this);
    m_blinkBack = new QCheckBox(ResText(708), this);
    m_blinkText = new QCheckBox(ResText(706), this);
    m_stateFrame = new QGroupBox(ResText(44335), this);
    m_stateGroup = new QButtonGroup(this);
    auto* states = new QHBoxLayout(m_stateFrame);
    // The radios are made once for the largest number of states, with the state index as id;
    // OnSetActive names them and hides the spare ones.
    for (int index = 0; index < ColorPageRules::kMaxStates; ++index) {
        m_stateButtons[index] = new QRadioButton(m_stateFrame);
        m_stateGroup->addButton(m_stateButtons[index], index);
        states->addWidget(m_stateButtons[index]);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_stateFrame, 0, 0, 1, 4);
    grid->addWidget(new QLabel(ResText(44327), this), 1, 0);
    grid->addWidget(m_fontCombo, 1, 1, 1, 3);
    grid->addWidget(new QLabel(ResText(44328), this), 2, 0);
    grid->addWidget(m_sizeCombo, 2, 1);
    grid->addWidget(m_alignLabel, 2, 2);
    grid->addWidget(m_alignCombo, 2, 3);
    grid->addWidget(new QLabel(ResText(705), this), 3, 0);
    grid->addWidget(m_textColor, 3, 1);
    grid->addWidget(m_blinkText, 3, 2, 1, 2);
    grid->addWidget(new QLabel(ResText(707), this), 4, 0);
    grid->addWidget(m_backColor, 4, 1);
    grid->addWidget(m_blinkBack, 4, 2, 1, 2);
    grid->addWidget(m_preview, 5, 0, 1, 4);
    // activated, clicked and idClicked come from the user only, so filling the page does not write
    // into the states.
    connect(m_fontCombo, &QComboBox::activated, this, &CColorSelPage::OnFontChosen);
    connect(m_sizeCombo, &QComboBox::activated, this, &CColorSelPage::OnSizeChosen);
    connect(m_alignCombo, &QComboBox::activated, this, &CColorSelPage::OnAlignmentChosen);
    connect(m_stateGroup, &QButtonGroup::idClicked, this, &CColorSelPage::OnStateChosen);
    connect(m_textColor, &CPaletteColorButton::clicked, this, [this] { OnColor(true); });
    connect(m_backColor, &CPaletteColorButton::clicked, this, [this] { OnColor(false); });
    connect(m_blinkBack, &QCheckBox::clicked, this, &CColorSelPage::OnBlink);
    connect(m_blinkText, &QCheckBox::clicked, this, &CColorSelPage::OnBlink);
}

void CColorSelPage::SetStates(StateList* states, QStringList labels, const COneTagInfo* tag,
                              const std::string* sampleText, bool blinkAllowed, bool alignmentShown)
{
    // The states and the tag are kept as pointers and must outlive their use here. The sample text
    // is copied and may be null, which gives an empty text.
    m_pStates = states;
    m_labels = std::move(labels);
    m_pTag = tag;
    m_sampleText = sampleText ? *sampleText : std::string();
    m_bBlinkAllowed = blinkAllowed;
    m_bAlignmentShown = alignmentShown;
}

int CColorSelPage::EditedCount() const
{
    // The loops over the states use this count as an index limit, so it must not exceed the number
    // of states. Without states it is 0.
    return m_pStates ? ColorPageRules::EditedStateCount(static_cast<int>(m_labels.size()),
                                                        static_cast<int>(m_pStates->size()))
                     : 0;
}

int CColorSelPage::Language() const
{
    // Read through the pointer on each call, so a change of the editing language takes effect the
    // next time the lists are filled.
    return m_context.editLanguage ? *m_context.editLanguage : 0;
}

void CColorSelPage::TakeCurrentState()
{
    const int count = m_pStates ? static_cast<int>(m_pStates->size()) : 0;
    m_pState = m_nCurrent >= 0 && m_nCurrent < count ? (*m_pStates)[static_cast<size_t>(m_nCurrent)].get() : nullptr;
}

void CColorSelPage::OnSetActive()
{
    if (!m_pStates || EditedCount() == 0)
        return;
    m_nCurrent = ColorPageRules::InitialState(static_cast<int>(m_labels.size()));
    // Radios beyond the labels get an empty text, so none keeps a label from an earlier use of the
    // page.
    for (int index = 0; index < ColorPageRules::kMaxStates; ++index)
        m_stateButtons[index]->setText(index < m_labels.size() ? m_labels[index] : QString());
    // FillFonts and the alignment list read the current state, so it has to be taken first.
    TakeCurrentState();
    FillFonts();
    m_alignCombo->setVisible(m_bAlignmentShown);
    m_alignLabel->setVisible(m_bAlignmentShown);
    {
        const QSignalBlocker blocker(m_alignCombo);
        m_alignCombo->setCurrentIndex(ColorPageRules::ShownAlignment(m_pState->m_align));
    }
    // Font, size and alignment go to every state when one is chosen; showing them keeps
    // what each state holds.
    const bool several = m_labels.size() >= 2;
    // With fewer than two labels there is nothing to choose, and the whole frame is hidden.
    m_stateFrame->setVisible(several);
    for (QRadioButton* button : m_stateButtons)
        button->setVisible(several);
    // Runs after the loop above, which has shown every radio. With two edited states, those from
    // index 2 on are hidden again.
    for (int index = EditedCount(); index < ColorPageRules::kMaxStates; ++index)
        m_stateButtons[index]->setVisible(false);
    TakeCurrentState();
    ShowStateValues();
    m_blinkBack->setEnabled(m_bBlinkAllowed);
    m_blinkText->setEnabled(m_bBlinkAllowed);
    UpdatePreview();
}

void CColorSelPage::FillFonts()
{
    if (!m_context.languages || !m_pState)
        return;
    FillLanguageFontCombo(m_fontItems, *m_context.languages, m_context.funcs, Language());
    // A local copy: if the fill picks another size because the font lacks this one, the state
    // still keeps its own.
    int size = m_pState->m_fontSize;
    const int sizeIndex =
        FillFontSizeCombo(m_sizeItems, *m_context.languages, m_context.funcs, Language(), m_pState->m_font, size);
    // m_sizeItems is kept next to the combo box because OnSizeChosen needs it to turn a row into a
    // size.
    FillItemCombo(*m_sizeCombo, m_sizeItems, sizeIndex);
    FillItemCombo(*m_fontCombo, m_fontItems,
              SelectLanguageFontInCombo(m_fontItems, m_pState->m_font, *m_context.languages, m_context.funcs,
                                        Language()));
}

void CColorSelPage::ShowStateValues()
{
    if (!m_pState)
        return;
    {
        const QSignalBlocker blocker(m_stateGroup);
        // The index is checked because there are only kMaxStates radios.
        if (m_nCurrent < ColorPageRules::kMaxStates)
            m_stateButtons[m_nCurrent]->setChecked(true);
    }
    m_blinkText->setChecked(m_pState->m_blinkText != 0);
    m_blinkBack->setChecked(m_pState->m_blinkBack != 0);
    m_textColor->SetColorIndex(m_pState->m_foreColor);
    m_backColor->SetColorIndex(m_pState->m_backColor);
}

void CColorSelPage::OnFontChosen()
{
    // The row of the font list is used directly as the font number of the states.
    const int font = m_fontCombo->currentIndex();
    // The count is tested because the size is read from state 0 below.
    if (!m_pStates || font < 0 || EditedCount() == 0)
        return;
    // The size of the first state stays where the font offers it.
    int size = (*m_pStates)[0]->m_fontSize;
    // The fill may change size to one the new font offers. Without language data the first state's
    // size is used as it is.
    if (m_context.languages) {
        const int sizeIndex =
            FillFontSizeCombo(m_sizeItems, *m_context.languages, m_context.funcs, Language(), font, size);
        FillItemCombo(*m_sizeCombo, m_sizeItems, sizeIndex);
    }
    // Font and size are written together, so all edited states end up with the same pair, even
    // where their sizes differed before.
    for (int index = 0; index < EditedCount(); ++index) {
        (*m_pStates)[static_cast<size_t>(index)]->m_font = font;
        (*m_pStates)[static_cast<size_t>(index)]->m_fontSize = size;
    }
    TakeCurrentState();
    UpdatePreview();
}

void CColorSelPage::OnSizeChosen()
{
    // The row is translated through m_sizeItems; a negative number means that no usable size is
    // selected.
    const int size = GetComboItemNumber(m_sizeItems, m_sizeCombo->currentIndex());
    if (!m_pStates || size < 0)
        return;
    for (int index = 0; index < EditedCount(); ++index)
        (*m_pStates)[static_cast<size_t>(index)]->m_fontSize = size;
    UpdatePreview();
}

void CColorSelPage::OnAlignmentChosen()
{
    const int align = m_alignCombo->currentIndex();
    if (!m_pStates || align < 0)
        return;
    // Choosing the third row, for example, stores 2 in every edited state.
    for (int index = 0; index < EditedCount(); ++index)
        (*m_pStates)[static_cast<size_t>(index)]->m_align = align;
    UpdatePreview();
}

void CColorSelPage::OnStateChosen(int index)
{
    // An index outside the edited states is ignored and the current state stays.
    if (index < 0 || index >= EditedCount())
        return;
    m_nCurrent = index;
    TakeCurrentState();
    ShowStateValues();
    UpdatePreview();
}

void CColorSelPage::OnColor(bool text)
{
    if (!m_pState)
        return;
    CPaletteColorButton* button = text ? m_textColor : m_backColor;
    // PickColor receives the address of the text or background colour index and changes it in
    // place; the preview follows only when it reports true.
    if (button->PickColor(text ? &m_pState->m_foreColor : &m_pState->m_backColor, nullptr))
        UpdatePreview();
}

void CColorSelPage::OnBlink()
{
    if (!m_pState)
        return;
    // Either box ends up here and both are read. The preview is not redrawn, because it is given
    // no blink values.
    m_pState->m_blinkBack = m_blinkBack->isChecked() ? 1 : 0;
    m_pState->m_blinkText = m_blinkText->isChecked() ? 1 : 0;
}

void CColorSelPage::UpdatePreview()
{
    if (!m_pState)
        return;
    // Mode 0 goes with the text sample here; the bitmap page sets 2 for a picture.
    m_preview->m_nMode = 0;
    m_preview->m_nTextNumber = -1;
    m_preview->m_crText = PaletteEntryColorRef(m_pState->m_foreColor);
    m_preview->m_crBack = PaletteEntryColorRef(m_pState->m_backColor);
    m_preview->m_nFontSlot = m_pState->m_font;
    m_preview->m_nFontHeight = m_pState->m_fontSize;
    m_preview->m_nDrawFormat = PreviewDrawFormatOfAlign(m_pState->m_align);
    // The sample depends on the state's index: with a tag, the state's limit is shown as the tag
    // formats it, and a negative limit gives an empty text.
    const int limit = ColorPageRules::SampleLimitOfState(m_nCurrent);
    // Without a tag every state shows the same sample text from SetStates, and the limit is not
    // used.
    if (m_pTag)
        m_preview->m_strText = limit < 0 ? std::string() : m_pTag->GetLimitText(limit, 1, true, false);
    else
        m_preview->m_strText = m_sampleText;
    m_preview->update();
}
