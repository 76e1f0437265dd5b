/*
 * Edits a bargraph's limit marks, colours and option bits in m_values, a working copy that reaches
 * the record in OnOK. Load takes that copy, and OnSetActive fills the controls from it; until then
 * the controls hold nothing worth reading. The handlers for the marks switch and the mark sources
 * read the controls, adjust the values through the Rules functions and write the result back.
 * Default constants, previews and input classes depend on the general page's current tag, so each
 * activation works them out again. Leaving the page or applying checks the order of the marks.
 */
#include "designer/objects/ui/BarOptionsPage.h"

#include <algorithm>
#include <limits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/objects/SheetContext.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/VfBargraph.h"
#include "designer/objects/ui/BargraphGeneral.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "platform/MessageSink.h"

namespace Rules = BargraphSheetRules;

namespace {

// The edited language's font slot that holds the panel's system font (its last one, as
// the compile takes it); slot 0 when the language has none.
int SystemFontSlot(const CPreviewStatic& preview)
{
    const CLanguageData* languages = preview.Languages();
    const int number = GetPlcOptionByte(0);
    int slot = 0;
    // Without languages the loop below does not run, so the null pointer is not dereferenced.
    bool found = languages != nullptr;
    // The lookup ends the loop by clearing `found`, which is tested again after the call so that a
    // result past the last slot cannot match. A later match replaces an earlier one: font numbers
    // 3, 7, 3 with 3 wanted give slot 2.
    for (int i = 0; found; ++i)
        if (GetLanguageFontNumber(*languages, i, GetModelContext().GetEditLanguage(), &found) == number && found)
            slot = i;
    return slot;
}

// ResolveTagSelection's data type that looks in every list.
constexpr int kAnyList = 5;
// The colour buttons in the order of ColorButton: background, bar colours 1 to 3.
constexpr int kColorCount = 4;

// Text that is not a whole number, or does not fit 64 bits, reads as 0. Other values are clamped
// to int, so with a 32-bit int 3000000000 becomes 2147483647.
int ReadConstant(const CFilterEdit* edit)
{
    bool ok = false;
    const qlonglong value = edit->text().trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    return static_cast<int>(std::clamp<qlonglong>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

CBarOptionsPage::CBarOptionsPage(CObjectSheet& sheet, CBargraphGeneral& general) : m_sheet(sheet), m_general(general)
{
    setWindowTitle(ResText(45075));
    BuildControls();
}

// Creates one mark's group box and fills its entry in m_marks, so `mark` must be a valid index of
// that array. The button ids, 0 for the constant and 1 for the tag, are the values ReadControls
// puts into m_sourceRadios.
QWidget* CBarOptionsPage::BuildMark(int mark, unsigned caption)
{
    // text numbers: passed in
    auto* box = new QGroupBox(ResText(caption), this);
    auto* grid = new QGridLayout(box);
    MarkControls& controls = m_marks[static_cast<size_t>(mark)];
    controls.source = new QButtonGroup(box);
    controls.constantButton = new QRadioButton(ResText(45081), box);
    controls.tagButton = new QRadioButton(ResText(45082), box);
    controls.source->addButton(controls.constantButton, 0);
    controls.source->addButton(controls.tagButton, 1);
    controls.constantButton->setChecked(true);
    controls.constant = new CFilterEdit(box);
    controls.tag = new QComboBox(box);
    controls.browse = new QPushButton(box);
    controls.browse->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    grid->addWidget(controls.constantButton, 0, 0);
    grid->addWidget(controls.constant, 0, 1, 1, 2);
    grid->addWidget(controls.tagButton, 1, 0);
    grid->addWidget(controls.tag, 1, 1);
    grid->addWidget(controls.browse, 1, 2);
    // These signals come from user actions and not from setChecked or a changed index, so
    // PrepareMark and WriteControls can update the controls without starting a handler again.
    connect(controls.source, &QButtonGroup::idClicked, this, [this, mark] { OnMarkSource(mark); });
    connect(controls.tag, &QComboBox::activated, this, [this, mark] { OnMarkTag(mark); });
    connect(controls.browse, &QPushButton::clicked, this, [this, mark] { OnMarkBrowse(mark); });
    return box;
}

void CBarOptionsPage::BuildControls()
{
    auto* grid = new QGridLayout(this);
    m_marksSwitch = new QButtonGroup(this);
    m_marksOff = new QRadioButton(ResText(45076), this);
    m_marksOn = new QRadioButton(ResText(45077), this);
    // The ids double as the values of m_nMarksOn: 0 is off, 1 is on.
    m_marksSwitch->addButton(m_marksOff, 0);
    m_marksSwitch->addButton(m_marksOn, 1);
    m_marksOff->setChecked(true);
    grid->addWidget(m_marksOff, 0, 0);
    grid->addWidget(m_marksOn, 0, 1);
    grid->addWidget(BuildMark(Rules::kUpper, TextId(45078)), 1, 0, 1, 2);
    grid->addWidget(BuildMark(Rules::kMiddle, TextId(45079)), 2, 0, 1, 2);
    grid->addWidget(BuildMark(Rules::kLower, TextId(45080)), 3, 0, 1, 2);
    connect(m_marksSwitch, &QButtonGroup::idClicked, this, &CBarOptionsPage::OnMarksSwitch);

    // text numbers: 707, 45084-45086
    const unsigned colorTexts[kColorCount] = {TextId(707), TextId(45084), TextId(45085), TextId(45086)};
    // Row 0 holds the switch and rows 1 to 3 the marks, so the colours take rows 4 to 7. The index
    // is the one ColorOf expects: the background, 0, lands in row 4 and bar colour 3 in row 7.
    for (int i = 0; i < kColorCount; ++i) {
        m_colors[static_cast<size_t>(i)] = new CPaletteColorButton(this);
        m_previews[static_cast<size_t>(i)] = new CPreviewStatic(this);
        // text numbers: 707, 45084-45086
        grid->addWidget(new QLabel(ResText(colorTexts[i]), this), 4 + i, 0);
        grid->addWidget(m_colors[static_cast<size_t>(i)], 4 + i, 1);
        grid->addWidget(m_previews[static_cast<size_t>(i)], 4 + i, 2);
        connect(m_colors[static_cast<size_t>(i)], &QAbstractButton::clicked, this, [this, i] { OnColor(i); });
    }
    // text numbers: 45087-45089
    const unsigned optionTexts[3] = {TextId(45087), TextId(45088), TextId(45089)};
    // The box index is the bit number WriteControls passes to OptionBit, and OnOption hands the
    // boxes over in the same order, so the three places must agree.
    for (int bit = 0; bit < 3; ++bit) {
        m_optionBoxes[static_cast<size_t>(bit)] = new QCheckBox(ResText(optionTexts[bit]), this);
        grid->addWidget(m_optionBoxes[static_cast<size_t>(bit)], 8 + bit, 0, 1, 3);
        connect(m_optionBoxes[static_cast<size_t>(bit)], &QCheckBox::clicked, this, &CBarOptionsPage::OnOption);
    }
}

// Fills only the working values; the controls follow in OnSetActive. The record's address is kept
// for OnOK, so the record must live until the sheet has finished.
void CBarOptionsPage::Load(CVfBargraph& record)
{
    m_pRecord = &record;
    m_values = Rules::LoadOptions(record);
}

// Returns a pointer into m_values, so one mapping serves both reading and writing. An index other
// than 1 to 3 gives the background.
int* CBarOptionsPage::ColorOf(int index)
{
    switch (index) {
    case 1:
        return &m_values.barColor1;
    case 2:
        return &m_values.barColor2;
    case 3:
        return &m_values.barColor3;
    default:
        return &m_values.backColor;
    }
}

void CBarOptionsPage::OnSetActive()
{
    // Until this is set, OnKillActive and OnOK leave the controls unread, so a page that was not
    // opened cannot overwrite the record with empty controls.
    m_bInitialised = true;
    for (int i = 0; i < kColorCount; ++i)
        m_colors[static_cast<size_t>(i)]->SetColorIndex(*ColorOf(i));
    // The modes supply the source radios only while the marks are on. With the marks off the
    // radios keep their present values, which start as 0, the constant.
    m_nMarksOn = Rules::MarksOn(m_values.markModes) ? 1 : 0;
    if (m_nMarksOn)
        for (int mark = 0; mark < Rules::kMarkCount; ++mark)
            m_sourceRadios[static_cast<size_t>(mark)] = Rules::SourceRadioOf(m_values.markModes, mark);
    // PrepareMark depends on the switch and radios set above and may replace constants, so it has
    // to run before WriteControls shows them.
    for (int mark = 0; mark < Rules::kMarkCount; ++mark)
        PrepareMark(mark);
    WriteControls();
    UpdatePreviews();
    UpdateInputClasses();
    UpdateMarkControls();
}

// A mark from a tag gets its combo filled and its tag selected; a constant mark, while the
// marks are off, takes its default from the general page's tag.
void CBarOptionsPage::PrepareMark(int mark)
{
    const auto index = static_cast<size_t>(mark);
    MarkControls& controls = m_marks[index];
    if (m_sourceRadios[index] == 1) {
        // Keeps the combo's signals quiet while its list is emptied, refilled and searched for the
        // stored tag.
        const QSignalBlocker blocker(controls.tag);
        controls.tag->clear();
        QtComboChoiceBox box(*controls.tag);
        FillTagCombo(&box, 0, true, false, true, true, nullptr);
        ResolveTagSelection(&box, m_values.tags[index], kAnyList, true, nullptr, nullptr, true);
    } else if (!m_nMarksOn) {
        // Without a current tag the constant stays as it is. Once the marks are on this branch is
        // skipped, so typed constants are not replaced by defaults.
        if (const COneTagInfo* tag = m_general.CurrentTag())
            m_values.constants[index] = Rules::DefaultMarkConstant(*tag, mark, SheetContext::TagView());
    }
}

// Covers the switch, sources, constants and colours. Tag names and option bits are left out
// because OnMarkTag, OnMarkBrowse and OnOption store them as they change.
void CBarOptionsPage::ReadControls()
{
    // checkedId gives -1 when no button is checked; the lower bound turns that into 0, marks off
    // here and a constant source below.
    m_nMarksOn = std::max(0, m_marksSwitch->checkedId());
    for (int mark = 0; mark < Rules::kMarkCount; ++mark) {
        const auto index = static_cast<size_t>(mark);
        m_sourceRadios[index] = std::max(0, m_marks[index].source->checkedId());
        m_values.constants[index] = ReadConstant(m_marks[index].constant);
    }
    for (int i = 0; i < kColorCount; ++i)
        *ColorOf(i) = m_colors[static_cast<size_t>(i)]->GetColorIndex();
}

// Leaves out the colour buttons, which OnSetActive sets, and the tag combos, which PrepareMark
// fills.
void CBarOptionsPage::WriteControls()
{
    (m_nMarksOn ? m_marksOn : m_marksOff)->setChecked(true);
    for (int mark = 0; mark < Rules::kMarkCount; ++mark) {
        const auto index = static_cast<size_t>(mark);
        MarkControls& controls = m_marks[index];
        (m_sourceRadios[index] ? controls.tagButton : controls.constantButton)->setChecked(true);
        // The field is rewritten from the parsed number, so 007 shows as 7 once ReadControls and
        // WriteControls have both run.
        controls.constant->setText(QString::number(m_values.constants[index]));
    }
    for (int bit = 0; bit < 3; ++bit)
        m_optionBoxes[static_cast<size_t>(bit)]->setChecked(Rules::OptionBit(m_values.options, bit));
}

void CBarOptionsPage::UpdatePreviews()
{
    const COneTagInfo* tag = m_general.CurrentTag();
    // The same index runs over the rule table and m_previews, so the table may not have more
    // entries than the four previews.
    for (size_t i = 0; i < Rules::MarkPreviews().size(); ++i) {
        const Rules::MarkPreview& shown = Rules::MarkPreviews()[i];
        CPreviewStatic* preview = m_previews[i];
        preview->m_nMode = 0;
        preview->m_nTextNumber = -1;
        // The marks are drawn on the panel in its system font.
        preview->m_nFontSlot = SystemFontSlot(*preview);
        preview->m_nFontHeight = GetPlcOptionByte(1);
        // Without a current tag there is no limit to print, so the text is empty while the colours
        // are still set.
        preview->m_strText = tag ? tag->GetLimitText(shown.limitValue, 1, false, false, SheetContext::TagView())
                                 : std::string();
        // Only bar colours 1 and 3 are used for the texts: an entry whose barColor is 2 would also
        // take colour 3.
        const int barColor = shown.barColor == 1 ? m_values.barColor1 : m_values.barColor3;
        preview->m_crText = PaletteIndexToColor(barColor, ColorDevice::Screen);
        preview->m_crBack = PaletteIndexToColor(m_values.backColor, ColorDevice::Screen);
        preview->update();
    }
}

// The input class follows from the general page's tag and not from the mark, so all the constant
// fields share it.
void CBarOptionsPage::UpdateInputClasses()
{
    const int inputClass = Rules::ConstantInputClass(m_general.CurrentTag());
    for (MarkControls& controls : m_marks)
        controls.constant->SetInputClass(inputClass);
}

// The marks switch decides whether the controls are enabled, and each mark's source decides which
// are visible: either the constant field or the combo with its browse button.
void CBarOptionsPage::UpdateMarkControls()
{
    const bool on = m_nMarksOn != 0;
    for (size_t index = 0; index < m_marks.size(); ++index) {
        MarkControls& controls = m_marks[index];
        const bool fromTag = m_sourceRadios[index] == 1;
        // The casts give the braced list a single element type; with mixed pointer types it could
        // not be deduced.
        for (QWidget* widget : {static_cast<QWidget*>(controls.constantButton),
                                static_cast<QWidget*>(controls.tagButton), static_cast<QWidget*>(controls.constant),
                                static_cast<QWidget*>(controls.tag), static_cast<QWidget*>(controls.browse)})
            widget->setEnabled(on);
        controls.tag->setVisible(fromTag);
        controls.browse->setVisible(fromTag);
        controls.constant->setVisible(!fromTag);
    }
}

void CBarOptionsPage::OnMarksSwitch()
{
    ReadControls();
    if (m_nMarksOn) {
        // ReadControls has just refreshed the radios, so the sources now selected go into the new
        // modes.
        m_values.markModes = Rules::SwitchMarks(m_values.markModes, true, m_sourceRadios);
    } else {
        m_values.markModes = Rules::SwitchMarks(m_values.markModes, false, m_sourceRadios);
        // The radios return to the constant source before PrepareMark runs. With m_nMarksOn
        // already 0, it then replaces each typed constant with the tag's default, if there is a
        // tag.
        m_sourceRadios = {0, 0, 0};
        for (int mark = 0; mark < Rules::kMarkCount; ++mark)
            PrepareMark(mark);
        WriteControls();
    }
    UpdateMarkControls();
}

void CBarOptionsPage::OnMarkSource(int mark)
{
    // WriteControls below rewrites every mark's field, so numbers typed into the other marks must
    // be read first or they would be lost.
    ReadControls();
    const auto index = static_cast<size_t>(mark);
    m_values.markModes = Rules::WithMarkSource(m_values.markModes, mark, Rules::SourceOfRadio(m_sourceRadios[index]));
    // Switching to the tag fills the combo; switching back to the constant with the marks on keeps
    // the number already there.
    PrepareMark(mark);
    WriteControls();
    UpdateMarkControls();
}

void CBarOptionsPage::OnMarkTag(int mark)
{
    const auto index = static_cast<size_t>(mark);
    QComboBox* combo = m_marks[index].tag;
    // With nothing selected the index is -1, and an empty tag name is stored.
    const int selected = combo->currentIndex();
    QtComboChoiceBox box(*combo);
    m_values.tags[index] = selected < 0 ? std::string() : GetListEntryName(box.GetEntryText(selected), true);
}

void CBarOptionsPage::OnMarkBrowse(int mark)
{
    ReadControls();
    const auto index = static_cast<size_t>(mark);
    m_values.tags[index] = EditTagProperties(m_values.tags[index], 0, window());
    // All marks are prepared again, not just this one, so each combo in use is rebuilt from the
    // tags as they stand after the dialog.
    for (int other = 0; other < Rules::kMarkCount; ++other)
        PrepareMark(other);
    WriteControls();
    UpdateMarkControls();
}

void CBarOptionsPage::OnColor(int index)
{
    int* color = ColorOf(index);
    // The pointer leads straight into m_values, where UpdatePreviews reads its colours.
    m_colors[static_cast<size_t>(index)]->PickColor(color, nullptr);
    UpdatePreviews();
}

void CBarOptionsPage::OnOption()
{
    m_values.options = Rules::OptionWord(m_optionBoxes[0]->isChecked(), m_optionBoxes[1]->isChecked(),
                                         m_optionBoxes[2]->isChecked());
}

bool CBarOptionsPage::Validate()
{
    ReadControls();
    // The result is 0 for an acceptable order and otherwise the number of the text to show.
    const unsigned message = Rules::CheckMarkOrder(m_values);
    if (message == 0)
        return true;
    // When applying with another page in front, this page must be shown before its field takes the
    // focus. The loop condition ends the search once this page is active.
    for (int index = 0; index < m_sheet.GetPageCount() && m_sheet.GetActivePage() != this; ++index)
        if (m_sheet.GetPage(index) == this)
            m_sheet.SetActivePage(index);
    CFilterEdit* lower = m_marks[Rules::kLower].constant;
    lower->setFocus();
    lower->selectAll();
    // text numbers: 911
    MessageBoxById(message, std::string(), platform::MessageStyle::IconError);
    return false;
}

bool CBarOptionsPage::OnKillActive()
{
    return !m_bInitialised || Validate();
}

bool CBarOptionsPage::OnApply()
{
    return OnKillActive();
}

void CBarOptionsPage::OnOK()
{
    if (!m_bInitialised || !m_pRecord)
        return;
    ReadControls();
    // The constants are adjusted in a copy, so m_values keeps what the page shows. With the marks
    // off, a default of 100 on screen and 50 in the record, the record gets its 50 back.
    Rules::OptionValues values = m_values;
    // With the marks off the constants shown are the tag's defaults for marks yet to be
    // switched on: the record keeps its own.
    if (!Rules::MarksOn(values.markModes))
        values.constants = Rules::LoadOptions(*m_pRecord).constants;
    Rules::StoreOptions(values, *m_pRecord);
}
