/*
 * Edits the display state of a help window on a working copy. Load copies the frame and the first
 * state, OnSetActive puts them into the controls, and the handlers change the copy and redraw the
 * sample through Refresh. The record is written in OnOK, which hands the copy over, while OnCancel
 * drops it. After either one m_state is null, so the handlers test it before use. The page keeps a
 * bare pointer to the record, which must outlive the run of the sheet.
 */
#include "designer/objects/ui/HelpWndPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/StatePageWidgets.h"
#include "platform/Charset.h"

namespace {

// Font slot texts are in the archive's code page.
constexpr int kItemCodePage = 1252;

// Refills the combo with its signals held back; a selected of -1 leaves no entry chosen.
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(platform::CodePageToUtf8(item, kItemCodePage)));
    combo->setCurrentIndex(selected);
}

}  // namespace

CHelpWndPage::CHelpWndPage(TextEditContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    // CObjectSheet::AddPages titles a page by its window title, so the title has to be set before
    // the page is added.
    setWindowTitle(ResText(45038));
    m_font = new QComboBox(this);
    m_size = new QComboBox(this);
    m_foreColor = new CPaletteColorButton(this);
    m_backColor = new CPaletteColorButton(this);
    const FrameRadios frame = MakeFrameRadios(this);
    m_frame = frame.group;
    m_preview = new CPreviewStatic(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(44327), this), 0, 0);
    grid->addWidget(m_font, 0, 1);
    grid->addWidget(new QLabel(ResText(44328), this), 1, 0);
    grid->addWidget(m_size, 1, 1);
    grid->addWidget(new QLabel(ResText(44344), this), 2, 0);
    grid->addWidget(m_foreColor, 2, 1);
    grid->addWidget(new QLabel(ResText(44345), this), 3, 0);
    grid->addWidget(m_backColor, 3, 1);
    grid->addWidget(frame.box, 4, 0);
    grid->addWidget(m_preview, 4, 1);

    // activated comes only from a choice by the user, so filling the combos in code does not run
    // these handlers.
    connect(m_font, &QComboBox::activated, this, &CHelpWndPage::OnFontChosen);
    connect(m_size, &QComboBox::activated, this, &CHelpWndPage::OnSizeChosen);
    connect(m_foreColor, &CPaletteColorButton::clicked, this, [this] { OnColor(true); });
    connect(m_backColor, &CPaletteColorButton::clicked, this, [this] { OnColor(false); });
}

CHelpWndPage::~CHelpWndPage() = default;

void CHelpWndPage::Load(CVfHelpWnd& record)
{
    m_pRecord = &record;
    m_nFrame = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    // A fresh state gives a record with no states, or with a null first one, something to edit;
    // OnOK then stores it.
    m_state = std::make_unique<CStateVfObject>();
    if (!record.m_states.empty() && record.m_states.front())
        m_state->Assign(*record.m_states.front());
}

// Reads the language through the context's pointer on each call, so a change there counts at the
// next fill; without a pointer it is 0.
int CHelpWndPage::EditLanguage() const
{
    return m_context.editLanguage ? *m_context.editLanguage : 0;
}

void CHelpWndPage::FillFonts()
{
    if (!m_context.languages)
        return;
    FillLanguageFontCombo(m_fontItems, *m_context.languages, m_context.funcs, EditLanguage());
    FillCombo(m_font, m_fontItems,
              SelectLanguageFontInCombo(m_fontItems, m_state->m_font, *m_context.languages, m_context.funcs,
                                        EditLanguage()));
}

// Takes the font slot from m_state, so m_font must be set first. It leaves m_fontSize alone: the
// caller decides whether the shown size is stored.
int CHelpWndPage::FillSizes()
{
    if (!m_context.languages)
        return -1;
    // A size the slot does not offer shows as the size the window is drawn with.
    int size = m_state->m_fontSize;
    const int selected =
        FillFontSizeCombo(m_sizeItems, *m_context.languages, m_context.funcs, EditLanguage(), m_state->m_font, size);
    FillCombo(m_size, m_sizeItems, selected);
    return selected >= 0 ? size : -1;
}

void CHelpWndPage::OnSetActive()
{
    if (!m_state)
        return;
    FillFonts();
    // Showing keeps the stored size.
    FillSizes();
    SetRadioIndex(m_frame, m_nFrame);
    Refresh();
}

// Needs m_state, which the callers have tested. The buttons take the palette index itself, the
// sample the colour value looked up from it.
void CHelpWndPage::Refresh()
{
    m_foreColor->SetColorIndex(m_state->m_foreColor);
    m_backColor->SetColorIndex(m_state->m_backColor);
    m_preview->m_nMode = 0;
    m_preview->m_nTextNumber = -1;
    m_preview->m_strText = LoadResString(33090);
    m_preview->m_nFontSlot = m_state->m_font;
    m_preview->m_nFontHeight = m_state->m_fontSize;
    m_preview->m_nDrawFormat = 0;
    m_preview->m_crText = PaletteEntryColorRef(m_state->m_foreColor);
    m_preview->m_crBack = PaletteEntryColorRef(m_state->m_backColor);
    m_preview->update();
}

void CHelpWndPage::OnFontChosen(int index)
{
    if (!m_state || index < 0)
        return;
    // The row number is the slot number: choosing the third row stores 2, and FillSizes then lists
    // the sizes for slot 2.
    m_state->m_font = index;
    // A chosen font takes the size it shows.
    if (const int size = FillSizes(); size >= 0)
        m_state->m_fontSize = size;
    Refresh();
}

void CHelpWndPage::OnSizeChosen(int index)
{
    if (!m_state)
        return;
    const int size = GetComboItemNumber(m_sizeItems, index);
    // A negative result leaves the stored size as it was.
    if (size >= 0)
        m_state->m_fontSize = size;
    Refresh();
}

void CHelpWndPage::OnColor(bool foreground)
{
    if (!m_state)
        return;
    CPaletteColorButton* button = foreground ? m_foreColor : m_backColor;
    int32_t& color = foreground ? m_state->m_foreColor : m_state->m_backColor;
    // PickColor works on a local copy, so the state's colour stays as it was when it returns
    // false.
    int index = color;
    if (button->PickColor(&index, nullptr))
        color = index;
    Refresh();
}

// Keeps m_nFrame current for readers that hold FrameChoicePtr, and never refuses to leave the
// page.
bool CHelpWndPage::OnKillActive()
{
    m_nFrame = RadioIndex(m_frame);
    return true;
}

bool CHelpWndPage::OnApply()
{
    m_nFrame = RadioIndex(m_frame);
    return true;
}

void CHelpWndPage::OnOK()
{
    if (!m_pRecord || !m_state)
        return;
    // m_nFrame holds what OnKillActive or OnApply last read; the radio buttons are not read again
    // here, so one of the two must have run for a new choice to count.
    m_pRecord->m_headStyle = m_nFrame;
    // The record ends with exactly one state, and others it held are dropped. The move leaves
    // m_state null, so a second OnOK returns early.
    m_pRecord->m_states.clear();
    m_pRecord->m_states.push_back(std::move(m_state));
}

void CHelpWndPage::OnCancel()
{
    m_state.reset();
}
