/*
 * Shows and edits how the tags of the project's first tag list are displayed, in one of two
 * formats at a time. Selecting a tag sets m_strCurrentName, LoadShownFormat fills the fields from
 * the tag and remembers what they show, and StoreShownFormat writes the scaling back only when the
 * fields differ from that. Since the fields belong to the tag and format last loaded, storing has
 * to come before either of them changes. Decimals, width, unit text and the choice of format B go
 * to the tag directly, and the tag's name travels between pages in the sheet's m_strResult.
 */
#include "designer/tags/ui/TagUnits.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>

#include "designer/app/InputClasses.h"
#include "designer/app/ProjectTagView.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/TagUnitRules.h"
#include "designer/tags/TextRows.h"
#include "designer/tags/ui/TextListDlg.h"

namespace {

void SetFieldText(QLineEdit* field, const QString& text)
{
    const QSignalBlocker blocker(field);
    field->setText(text);
}

}  // namespace

CTagUnits::CTagUnits(CMyPropSheet& sheet, TagSheetContext context) : m_sheet(sheet), m_context(std::move(context))
{
    // Without lists in the context, the text dialogs opened from here work on the project's own.
    if (!m_context.texts.lists)
        m_context.texts.lists = &m_context.project.m_textLists;
    Build();
}

void CTagUnits::Build()
{
    auto* layout = new QGridLayout(this);
    m_list = NewTagList(this, QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 0, 0, 6, 1);

    auto* shown = new QGroupBox(this);
    auto* shownLayout = new QHBoxLayout(shown);
    // The ids follow the order of the captions: 0 is the first format, 1 is format B, as
    // ShownRepresentation reads them.
    m_shownGroup = AddRadioGroup(shown, shownLayout, {TextId(44425), TextId(44426)});
    layout->addWidget(shown, 0, 1, 1, 2);
    m_formatB = new QComboBox(this);
    // The position in the box is the tag's m_unitSet, so the entries have to stay in the order the
    // project gives them.
    for (const std::string& name : UnitSetNamesForDisplay(m_context.project))
        m_formatB->addItem(QString::fromStdString(name));
    m_rename = new QPushButton(ResText(44410), this);
    // In a dialog a push button is auto-default, and Return could press it.
    m_rename->setAutoDefault(false);
    layout->addWidget(m_formatB, 1, 1);
    layout->addWidget(m_rename, 1, 2);

    auto* scaling = new QGroupBox(this);
    auto* scalingLayout = new QHBoxLayout(scaling);
    // The ids 0, 1 and 2 are the scaling modes themselves and go into the tag unchanged.
    m_scalingGroup = AddRadioGroup(scaling, scalingLayout, {TextId(44427), TextId(44428), TextId(44429)});
    layout->addWidget(scaling, 2, 1, 1, 2);

    auto* numbers = new QGridLayout;
    m_multiplier = new CFilterEdit(this);
    m_multiplier->SetInputClass(InputClass::Digits);
    m_divisor = new CFilterEdit(this);
    m_divisor->SetInputClass(InputClass::Digits);
    m_offset = new CFilterEdit(this);
    m_offset->SetInputClass(InputClass::SignedDecimal);
    const std::array<std::pair<unsigned, CFilterEdit*>, 3> fields = {
        {{TextId(44465), m_multiplier}, {TextId(44466), m_divisor}, {TextId(44467), m_offset}}};
    for (size_t i = 0; i < fields.size(); ++i) {
        numbers->addWidget(new QLabel(ResText(fields[i].first), this), static_cast<int>(i), 0);  // text numbers: passed in
        numbers->addWidget(fields[i].second, static_cast<int>(i), 1);
        // No action: Return is only swallowed, since each edit is stored as it is typed.
        HandleReturnKey(fields[i].second, nullptr);
        // textEdited reports typing only, so texts set by LoadShownFormat do not come back as
        // edits.
        connect(fields[i].second, &QLineEdit::textEdited, this, &CTagUnits::OnNumberChanged);
    }
    m_decimals = new QSpinBox(this);
    m_decimals->setRange(0, kMaxDecimals);
    m_width = new QSpinBox(this);
    m_width->setRange(1, kMaxDisplayWidth);
    numbers->addWidget(new QLabel(ResText(1599), this), 3, 0);
    numbers->addWidget(m_decimals, 3, 1);
    numbers->addWidget(new QLabel(ResText(44430), this), 4, 0);
    numbers->addWidget(m_width, 4, 1);
    layout->addLayout(numbers, 3, 1, 1, 2);

    m_formatName = new QLabel(this);
    m_maximum = new QLabel(this);
    m_minimum = new QLabel(this);
    m_rawMaximum = new QLabel(this);
    m_rawMinimum = new QLabel(this);
    m_unitText = new QLabel(this);
    m_chooseUnit = new QPushButton(ResText(44702), this);
    m_chooseUnit->setAutoDefault(false);
    auto* limits = new QGridLayout;
    limits->addWidget(m_formatName, 0, 0, 1, 3);
    limits->addWidget(new QLabel(ResText(1249), this), 1, 0);
    limits->addWidget(m_rawMaximum, 1, 1);
    limits->addWidget(m_maximum, 1, 2);
    limits->addWidget(new QLabel(ResText(1278), this), 2, 0);
    limits->addWidget(m_rawMinimum, 2, 1);
    limits->addWidget(m_minimum, 2, 2);
    limits->addWidget(new QLabel(ResText(44431), this), 3, 0);
    limits->addWidget(m_unitText, 3, 1);
    limits->addWidget(m_chooseUnit, 3, 2);
    layout->addLayout(limits, 4, 1, 1, 2);

    // Connected last, so that the value changes caused by setRange above reach no slot.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CTagUnits::OnSelectionChanged);
    connect(m_shownGroup, &QButtonGroup::idClicked, this, &CTagUnits::OnShownFormatChanged);
    connect(m_formatB, &QComboBox::activated, this, &CTagUnits::OnFormatBChoiceChanged);
    connect(m_rename, &QPushButton::clicked, this, &CTagUnits::OnRenameClicked);
    connect(m_chooseUnit, &QPushButton::clicked, this, &CTagUnits::OnChooseUnitText);
    connect(m_scalingGroup, &QButtonGroup::idClicked, this, &CTagUnits::OnScalingModeChanged);
    connect(m_decimals, &QSpinBox::valueChanged, this, &CTagUnits::OnWidthChanged);
    connect(m_width, &QSpinBox::valueChanged, this, &CTagUnits::OnWidthChanged);
}

COneTagInfo* CTagUnits::CurrentTag() const
{
    // Looked up by name at each use instead of keeping a pointer, which could go stale when the
    // project's tags change. Callers have to expect null.
    return m_strCurrentName.empty() ? nullptr : m_context.project.FindTagByName(m_strCurrentName);
}

int CTagUnits::ShownRepresentation() const
{
    // With no button checked the id is -1, which counts as the first format.
    return m_shownGroup->checkedId() == 1 ? 2 : 1;
}

void CTagUnits::OnSetActive()
{
    // Only value tags have units.
    if (m_sheet.m_nResult != 0) {
        // A result other than 0 does not belong to this page's list, so its name is dropped and
        // SelectTag falls back to the first tag.
        m_sheet.m_nResult = 0;
        m_sheet.m_strResult.clear();
    }
    FillTagList(FromProjectText(m_sheet.m_strResult));
}

bool CTagUnits::OnKillActive()
{
    // Leaving the page stores what the fields show and hands the current tag's name to the next
    // page. It is never refused.
    StoreShownFormat();
    m_sheet.m_strResult = ProjectText(m_strCurrentName);
    return true;
}

void CTagUnits::OnCancel()
{
    // Cancel keeps the edits too. Only the active page acts, because any other would overwrite the
    // sheet's m_strResult with its own tag.
    if (m_sheet.GetActivePage() == this)
        OnKillActive();
}

void CTagUnits::FillTagList(const std::string& name)
{
    // The rows have to be there before SelectTag, which selects by index.
    FillTagRows(m_list, m_context.project.m_tagLists[0]);
    SelectTag(name);
}

void CTagUnits::SelectTag(const std::string& name)
{
    const ::TagList& tags = m_context.project.m_tagLists[0];
    if (tags.empty()) {
        m_strCurrentName.clear();
        UpdateControls();
        return;
    }
    int index = 0;
    // 0 means no match; the first tag is taken instead, which exists because the empty list was
    // handled above.
    if (m_context.project.FindSortedTag(name, index, -1, 0, true) == 0)
        index = 0;
    COneTagInfo& tag = *tags[static_cast<size_t>(index)];
    // Set before LoadShownFormat and UpdateControls, since both find the tag through this name.
    m_strCurrentName = tag.m_name;
    SelectOnlyRow(m_list, index);
    // The widths are shown no smaller than the limits need (the width field's minimum) but
    // stay as stored until the user changes the format.
    if (tag.m_unitSet == 0)
        CheckRadio(m_shownGroup, 0);
    {
        const QSignalBlocker blocker(m_formatB);
        // Clamped, so that a stored number outside the box still shows an entry: -1 shows entry 0.
        // The tag itself is not changed.
        m_formatB->setCurrentIndex(std::clamp(tag.m_unitSet, 0, kUnitSetCount - 1));
    }
    // The radio keeps the format chosen for the previous tag, except that a tag with unit set 0
    // has just been switched back to the first.
    LoadShownFormat();
    UpdateControls();
}

void CTagUnits::LoadShownFormat()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    const int representation = ShownRepresentation();
    const TagScaling scaling = ScalingOf(*tag, representation);
    // The spin boxes report changes made from code as well. Without this flag OnWidthChanged would
    // write half-loaded values into the tag.
    m_bFilling = true;
    CheckRadio(m_scalingGroup, scaling.mode);
    SetFieldText(m_multiplier, QString::number(scaling.numerator));
    SetFieldText(m_divisor, QString::number(scaling.denominator));
    SetFieldText(m_offset, QString::number(scaling.offset));
    const int decimals = representation == 2 ? tag->m_decimals2 : tag->m_decimals1;
    const int width = representation == 2 ? tag->m_digits2 : tag->m_digits1;
    // The minimum goes in before the value: with a minimum of 5 and a stored width of 3 the field
    // shows 5 while the tag keeps 3. The cap matters because a minimum above the maximum would
    // make the spin box raise its maximum.
    m_width->setMinimum(std::min(MinimumDisplayWidth(*tag, representation), kMaxDisplayWidth));
    m_decimals->setValue(std::max(decimals, 0));
    m_width->setValue(std::max(width, 0));
    const bool decimalFormat = tag->m_format == TagFormat::SignedDecimal || tag->m_format == TagFormat::UnsignedDecimal;
    // UpdateControls reads this enabled state back, so it has to run after this method.
    m_decimals->setEnabled(decimalFormat);
    ShowUnitText(representation == 2 ? tag->m_unitText2 : tag->m_unitText1);
    // Format 3, for example, shows text 379; the clamp keeps other values within the six names.
    m_formatName->setText(ResText(static_cast<unsigned>(376 + std::clamp(tag->m_format, 0, 5))));  // text numbers: 376-381
    m_bFilling = false;
    // Taken once all fields are set; together with the representation it tells StoreShownFormat
    // what was loaded and where it belongs.
    m_shownAtLoad = Shown();
    m_loadedRepresentation = representation;
    ShowLimitTexts();
}

CTagUnits::ShownScaling CTagUnits::Shown() const
{
    // The texts are compared as typed, so "01" differs from "1". No checked button counts as mode
    // 0.
    return {std::max(m_scalingGroup->checkedId(), 0), m_multiplier->text(), m_divisor->text(), m_offset->text()};
}

void CTagUnits::ShowUnitText(int number)
{
    // A unit text is shown in its own character set, as the text lists show it.
    const COneText* text = FindTextByNumber(number, m_context.project.m_textLists[0]);
    if (!text) {
        m_unitText->clear();
        return;
    }
    const CFuncs* funcs = m_context.texts.funcs;
    const int charsetNumber = funcs ? TextRows::CharsetNumber(*funcs, text->m_charset) : 0;
    m_unitText->setText(TextRows::ToDisplay(text->m_text, charsetNumber));
}

void CTagUnits::StoreShownFormat()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    const ShownScaling shown = Shown();
    if (m_shownAtLoad && *m_shownAtLoad == shown)
        return;
    // The new state becomes the reference, so a second call without further edits writes nothing.
    m_shownAtLoad = shown;
    // The fields belong to the format they were loaded for, also while the radios already
    // name the other one.
    const int representation = m_loadedRepresentation;
    // The same neutral values, 1, 1 and 0, that OnScalingModeChanged puts into the fields for mode
    // 0.
    uint32_t numerator = 1;
    uint32_t denominator = 1;
    int32_t offset = 0;
    ParseScaleFactorText(m_multiplier->text().toStdString(), numerator);
    ParseScaleFactorText(m_divisor->text().toStdString(), denominator);
    ParseScaleOffsetText(m_offset->text().toStdString(), offset);
    SetScaling(*tag, representation, {shown.mode, numerator, denominator, offset});
}

void CTagUnits::ShowLimitTexts()
{
    const COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    const int representation = ShownRepresentation();
    // Limits taken from other tags show the source's values; a missing source leaves the
    // tag's own, and its name stays in the tag.
    const ProjectTagView view(m_context.project, nullptr);
    m_maximum->setText(ProjectText(tag->GetLimitText(COneTagInfo::kValueMaximum, representation, true, false, &view)));
    m_minimum->setText(ProjectText(tag->GetLimitText(COneTagInfo::kValueMinimum, representation, true, false, &view)));
    const bool fromTags = tag->m_limitMode == COneTagInfo::kLimitsFromTags;
    const COneTagInfo* maximumSource = fromTags ? view.FindTagByName(tag->m_maxTagName) : nullptr;
    const COneTagInfo* minimumSource = fromTags ? view.FindTagByName(tag->m_minTagName) : nullptr;
    // The raw limits are shown as signed 32-bit numbers and, unlike the formatted ones beside
    // them, do not depend on the shown format.
    m_rawMaximum->setText(QString::number(static_cast<int32_t>(maximumSource ? maximumSource->m_maximum : tag->m_maximum)));
    m_rawMinimum->setText(QString::number(static_cast<int32_t>(minimumSource ? minimumSource->m_minimum : tag->m_minimum)));
}

void CTagUnits::UpdateControls()
{
    const COneTagInfo* tag = CurrentTag();
    const bool any = tag != nullptr;
    m_chooseUnit->setEnabled(any);
    // The decimals field may only be switched off here: if LoadShownFormat disabled it for the
    // tag's format, it stays disabled.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_formatB, m_decimals, m_width})
        widget->setEnabled(any && (widget != m_decimals || m_decimals->isEnabled()));
    for (QAbstractButton* button : m_scalingGroup->buttons())
        button->setEnabled(any);
    m_shownGroup->button(0)->setEnabled(any);
    // Unit set 0 means the tag has no format B to show. Testing any first also guards the null
    // tag.
    m_shownGroup->button(1)->setEnabled(any && tag->m_unitSet != 0);
    m_rename->setEnabled(any && m_formatB->currentIndex() > 0);
    // Mode 0 has no numbers to edit.
    const bool scaled = any && m_scalingGroup->checkedId() > 0;
    for (CFilterEdit* field : {m_multiplier, m_divisor, m_offset})
        field->setEnabled(scaled);
}

void CTagUnits::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // m_strCurrentName still names the previous tag here, so its fields go where they belong
    // before SelectTag moves on. With nothing selected the current tag stays.
    StoreShownFormat();
    if (!selected.isEmpty())
        SelectTag(FromProjectText(selected.front()->text(0)));
}

void CTagUnits::OnShownFormatChanged()
{
    // On a switch from the first format to B the radio already says 2, but the store still writes
    // to 1, the loaded one; only then are the fields filled from 2.
    StoreShownFormat();
    LoadShownFormat();
    UpdateControls();
}

void CTagUnits::OnFormatBChoiceChanged(int index)
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    SetUnitSetChoice(*tag, index);
    // Without a format B its radio button gets disabled, so the page returns to the first format.
    // CheckRadio sends no signal, hence the explicit reload.
    if (index == 0 && ShownRepresentation() == 2) {
        CheckRadio(m_shownGroup, 0);
        LoadShownFormat();
    }
    UpdateControls();
}

void CTagUnits::OnRenameClicked()
{
    const int index = std::max(m_formatB->currentIndex(), 0);
    bool ok = false;
    const QString name = QInputDialog::getText(this, ResText(44410), ResText(44407), QLineEdit::Normal,
                                               m_formatB->itemText(index), &ok);
    if (ok)
        RenameFormatB(name);
}

bool CTagUnits::RenameFormatB(const QString& name)
{
    const int index = m_formatB->currentIndex();
    // The project decides first; the box entry follows only an accepted name, so the two stay
    // equal.
    if (!RenameUnitSet(m_context.project, index, name.toStdString()))
        return false;
    m_formatB->setItemText(index, name);
    return true;
}

void CTagUnits::OnScalingModeChanged(int mode)
{
    // The fields are reset before the store reads them, so mode 0 is written with 1, 1 and 0.
    if (mode == 0) {
        SetFieldText(m_multiplier, QStringLiteral("1"));
        SetFieldText(m_divisor, QStringLiteral("1"));
        SetFieldText(m_offset, QStringLiteral("0"));
    }
    StoreShownFormat();
    ShowLimitTexts();
    UpdateControls();
}

void CTagUnits::OnNumberChanged()
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    uint32_t factor = 0;
    int32_t offset = 0;
    const std::string text = field ? field->text().toStdString() : std::string();
    // One slot serves three fields: the offset is parsed as a signed number, multiplier and
    // divisor as unsigned factors.
    const bool valid = field == m_offset ? ParseScaleOffsetText(text, offset) : ParseScaleFactorText(text, factor);
    if (!valid && field) {
        // A typed character that leaves the range is dropped.
        field->undo();
        QApplication::beep();
        return;
    }
    StoreShownFormat();
    ShowLimitTexts();
    // New scaling can change the width the limits need. If the shown width falls below the new
    // minimum, the spin box raises it and reports a change; m_bFilling is not set here, so
    // OnWidthChanged stores the raised width.
    if (COneTagInfo* tag = CurrentTag())
        m_width->setMinimum(std::min(MinimumDisplayWidth(*tag, ShownRepresentation()), kMaxDisplayWidth));
}

void CTagUnits::OnWidthChanged()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag || m_bFilling)
        return;
    // Both values are written as shown. If a stored width of 3 is displayed as 5, changing only
    // the decimals stores 5 as well.
    SetDisplayFormat(*tag, ShownRepresentation(), m_decimals->value(), m_width->value());
    // Read back, so that the fields show what the tag now holds.
    LoadShownFormat();
}

void CTagUnits::OnChooseUnitText()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    // Read once, so that the text offered in the dialog and the one stored belong to the same
    // format.
    const int representation = ShownRepresentation();
    CTextListDlg dialog(this, m_context.texts);
    dialog.m_nMode = 801;
    dialog.m_nNumber = representation == 2 ? tag->m_unitText2 : tag->m_unitText1;
    dialog.Open();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog may have let the user edit the texts; the tag is found again by its name.
    tag = CurrentTag();
    if (!tag)
        return;
    SetUnitText(*tag, representation, dialog.m_nNumber);
    LoadShownFormat();
}
