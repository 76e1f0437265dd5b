/*
 * Runs the general page for two record kinds on working copies of the values, tag name and states.
 * LoadValues fills the copies, the first activation moves them into the controls, and ReadControls
 * brings the controls back into m_values before anything uses or stores them. The colour page
 * works on the same state list and is bound again whenever the tag changes. Derived classes supply
 * the record, which OnOK alone writes to.
 */
#include "designer/objects/ui/ValueGeneralPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/SheetContext.h"
#include "designer/objects/WorkingStates.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/FunctionField.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePreview.h"
#include "platform/MessageSink.h"

namespace Rules = ValueSheetRules;

namespace {
// The catalogue functions offered to value entries.
constexpr int kFunctionMode = 0;
}  // namespace

CValueGeneralPage::CValueGeneralPage(CObjectSheet& sheet, CColorSelPage& colorPage, bool valueEntry)
    : m_sheet(sheet), m_colorPage(colorPage), m_bValueEntry(valueEntry)
{
    setWindowTitle(ResText(45070));
    // text numbers: 33102-33104
    for (unsigned id : Rules::StateLabelIds())
        m_labels << ResText(id);
    BuildControls();
}

void CValueGeneralPage::BuildControls()
{
    m_tag = new CGeneralTagField(this);
    const Rules::TagClasses classes = m_bValueEntry ? Rules::EntryTagClasses() : Rules::DisplayTagClasses();
    // The classes go in as class0, class2, class1, not in numeric order.
    m_tag->Setup(0, classes.class0, classes.class2, classes.class1, true);
    m_frame = new CFrameChoiceBox(this);
    m_leadingZeros = new QCheckBox(ResText(45055), this);
    m_textPosition = new QComboBox(this);
    // text numbers: 45057-45059
    for (unsigned id : {TextId(45057), TextId(45058), TextId(45059)})
        m_textPosition->addItem(ResText(id));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(794), this), 0, 0);
    grid->addWidget(m_tag->Combo(), 0, 1, 1, 3);
    grid->addWidget(m_tag->BrowseButton(), 0, 4);
    grid->addWidget(new QLabel(ResText(45063), this), 1, 0);
    grid->addWidget(m_tag->AddressList(), 1, 1, 1, 4);
    // The row counter lets both layouts share the code below. A value display has its frame in row
    // 2 and previews in row 5; a value entry uses rows 2 and 3 for the function, which moves them
    // to rows 4 and 7.
    int row = 2;
    if (m_bValueEntry) {
        m_function = new CFunctionField(this);
        grid->addWidget(new QLabel(ResText(45060), this), row, 0);
        grid->addWidget(m_function->Combo(), row, 1, 1, 4);
        grid->addWidget(m_function->DelayedBox(), row + 1, 1);
        grid->addWidget(m_function->DoubleBox(), row + 1, 2);
        row += 2;
        // Reading the controls at once keeps m_values.function current for whoever holds
        // FunctionPtr.
        connect(m_function, &CFunctionField::functionChanged, this, [this] {
            ReadControls();
            UpdatePreviews();
        });
    }
    grid->addWidget(m_frame, row, 0, 2, 1);
    grid->addWidget(m_leadingZeros, row, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(45056), this), row + 1, 1);
    grid->addWidget(m_textPosition, row + 1, 2, 1, 3);
    row += 2;
    // text numbers: 45064-45068
    const unsigned previewTexts[5] = {TextId(45064), TextId(45065), TextId(45066), TextId(45067), TextId(45068)};
    for (size_t i = 0; i < m_previews.size(); ++i) {
        m_previews[i] = new CPreviewStatic(this);
        // text numbers: 45064-45068
        grid->addWidget(new QLabel(ResText(previewTexts[i]), this), row, static_cast<int>(i));
        grid->addWidget(m_previews[i], row + 1, static_cast<int>(i));
    }

    connect(m_tag, &CGeneralTagField::tagChanged, this, &CValueGeneralPage::OnTagChanged);
    connect(m_leadingZeros, &QCheckBox::clicked, this, &CValueGeneralPage::OnLeadingZeros);
}

void CValueGeneralPage::LoadValues(const Rules::GeneralValues& values, const std::string& tagName,
                                   const StateList& states)
{
    // Assigned in place, so the addresses given out by FrameIndexPtr and FunctionPtr stay valid.
    m_values = values;
    m_tagName = tagName;
    m_states = WorkingStates::CopyOf(states, Rules::kStateCount);
}

// The value display binds the colour page before the tag is chosen, the value entry after;
// the tag handler binds it again either way.
void CValueGeneralPage::Initialise()
{
    // The function field needs its values before OnTagChanged below, whose ReadControls copies the
    // field back into m_values.
    if (m_function)
        m_function->Load(kFunctionMode, m_values.function, m_values.delayedTouch, m_values.doubleTouch);
    if (!m_bValueEntry)
        BindColorPage();
    m_tag->Load(m_tagName);
    m_tagName = m_tag->SelectedName();
    m_pTag = GetTagChoiceProject().FindTagByName(m_tagName);
    if (m_bValueEntry)
        BindColorPage();
    // Has to come before OnTagChanged, which starts by reading the controls and would otherwise
    // replace the loaded frame, leading zeros and text position with the controls' defaults.
    WriteControls();
    OnTagChanged();
    m_bInitialised = true;
}

void CValueGeneralPage::BindColorPage()
{
    // The tag is passed as a plain pointer, so a new m_pTag reaches the colour page only through
    // another call.
    m_colorPage.SetStates(&m_states, m_labels, m_pTag, nullptr, true, true);
}

void CValueGeneralPage::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
    else
        UpdatePreviews();
}

bool CValueGeneralPage::OnKillActive()
{
    // The controls exist from construction on but hold no loaded values before Initialise, so
    // reading them earlier would lose what LoadValues stored.
    if (m_bInitialised)
        ReadControls();
    return true;
}

bool CValueGeneralPage::OnApply()
{
    return OnKillActive();
}

void CValueGeneralPage::OnOK()
{
    if (!m_bInitialised || !HasRecord())
        return;
    // The frame and text position have no change handler here, so their last edits are picked up
    // by this read and must be in m_values before StoreValues.
    ReadControls();
    m_tag->StoreTag(RecordTag(), m_sheet.GetMaskNumber());
    StoreValues(m_values);
    WorkingStates::MoveInto(m_states, RecordStates());
}

void CValueGeneralPage::OnCancel()
{
    m_states.clear();
}

void CValueGeneralPage::ReadControls()
{
    if (m_function) {
        m_values.function = m_function->SelectedFunction();
        m_values.delayedTouch = m_function->DelayedTouch();
        m_values.doubleTouch = m_function->DoubleTouch();
    }
    m_values.frameIndex = m_frame->Choice();
    m_values.leadingZeros = m_leadingZeros->isChecked() ? 1 : 0;
    // A combo without a selection reports -1, which is stored as 0. A loaded position of 7 ends
    // the same way: with three items setCurrentIndex(7) clears the selection, and the next read
    // gives 0.
    m_values.textPosition = std::max(0, m_textPosition->currentIndex());
}

void CValueGeneralPage::WriteControls()
{
    m_frame->SetChoice(m_values.frameIndex);
    m_leadingZeros->setChecked(m_values.leadingZeros != 0);
    m_textPosition->setCurrentIndex(m_values.textPosition);
}

void CValueGeneralPage::OnTagChanged()
{
    // Saves the other controls' current state first, because the previews below use
    // m_values.leadingZeros.
    ReadControls();
    m_tagName = m_tag->SelectedName();
    m_pTag = GetTagChoiceProject().FindTagByName(m_tagName);
    // An empty name means no tag and passes silently; a name the project does not know brings up
    // the message. In both cases the colour page and previews go on with a null tag.
    if (!m_pTag && !m_tagName.empty())
        MessageBoxById(109, m_tagName, platform::MessageStyle::IconWarning);
    BindColorPage();
    UpdatePreviews();
}

void CValueGeneralPage::OnLeadingZeros()
{
    ReadControls();
    UpdatePreviews();
}

void CValueGeneralPage::UpdatePreviews()
{
    for (size_t i = 0; i < m_previews.size(); ++i) {
        const Rules::Preview& shown = Rules::Previews()[i];
        const auto state = static_cast<size_t>(shown.state);
        // Skips previews whose state has no working copy, as after OnCancel has emptied the list.
        if (state >= m_states.size())
            continue;
        // Without a tag the preview is still drawn in its state's look, with empty text.
        const std::string text =
            m_pTag ? Rules::PreviewText(*m_pTag, shown.limitValue, m_values.leadingZeros != 0, SheetContext::TagView())
                   : std::string();
        ShowStateText(*m_previews[i], *m_states[state], text, Rules::kPreviewFontSize);
    }
}
