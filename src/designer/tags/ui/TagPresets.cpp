/*
 * Edits the limits, preset value and preset bit of one tag at a time. SelectTag fills the controls
 * from the tag and takes a snapshot of them; StoreTagPresets compares against it and writes only
 * after a change, and a refusal keeps the user on the tag or page. Mode and bit clicks go to the
 * tag at once, while typed values and chosen sources wait for the next store. m_bFilling marks
 * loading, so that filling fields and combos does not flag the project as modified.
 */
#include "designer/tags/ui/TagPresets.h"

#include <charconv>
#include <limits>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/InputClasses.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/ui/LimitGroupDlg.h"

namespace {

// The labels of the five fields in field order (maximum, upper, preset, lower, minimum).
constexpr std::array<unsigned, 5> kLabels = {TextId(1249), TextId(1251), TextId(1274), TextId(1276), TextId(1278)};
// The source combos of the four limits, by field.
constexpr std::array<int, 5> kSourceOfField = {0, 1, -1, 2, 3};

// A field's number; a text that is no number reads as a value no type holds, so the
// range rules refuse it.
int64_t FieldValue(const QString& text)
{
    // Trimmed because from_chars does not skip leading spaces.
    const std::string digits = text.trimmed().toStdString();
    if (digits.empty())
        return 0;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "12a" stops after 12 and is refused, as is a number too
    // large for 64 bits. 4294967296 still fits and reaches the range rules with its true value.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::numeric_limits<int64_t>::max();
    return value;
}

}  // namespace

CTagPresets::CTagPresets(CMyPropSheet& sheet, TagSheetContext context) : m_sheet(sheet), m_context(std::move(context))
{
    Build();
    connect(&m_sheet, &QDialog::finished, this, &CTagPresets::OnSheetClosed);
}

void CTagPresets::Build()
{
    auto* layout = new QGridLayout(this);
    m_list = NewTagList(this, QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 0, 0, 3, 1);

    auto* lists = new QGroupBox(this);
    auto* listsLayout = new QHBoxLayout(lists);
    m_listGroup = AddRadioGroup(lists, listsLayout, {TextId(44412), TextId(44414)});
    layout->addWidget(lists, 3, 0);

    auto* modes = new QGroupBox(this);
    auto* modesLayout = new QHBoxLayout(modes);
    m_modeGroup = AddRadioGroup(modes, modesLayout, {TextId(44418), TextId(44419), TextId(44420)});
    layout->addWidget(modes, 0, 1, 1, 3);

    auto* values = new QGridLayout;
    for (size_t field = 0; field < 5; ++field) {
        m_labels[field] = new QLabel(ResText(kLabels[field]), this);  // text numbers: passed in
        m_values[field] = new CFilterEdit(this);
        m_values[field]->SetInputClass(InputClass::SignedDecimal);
        values->addWidget(m_labels[field], static_cast<int>(field), 0);
        values->addWidget(m_values[field], static_cast<int>(field), 1);
        // textChanged also fires when code sets the text, so m_bFilling has to tell loading from
        // typing.
        connect(m_values[field], &QLineEdit::textChanged, this, [this] {
            if (!m_bFilling)
                GetModelContext().SetProjectModified(true);
        });
        HandleReturnKey(m_values[field], nullptr);
        // Places each limit's combo beside its field: field 3 (lower) gets combo 2 in row 3, while
        // the preset, marked -1, gets none.
        if (const int source = kSourceOfField[field]; source >= 0) {
            m_sources[static_cast<size_t>(source)] = new QComboBox(this);
            values->addWidget(m_sources[static_cast<size_t>(source)], static_cast<int>(field), 2);
            connect(m_sources[static_cast<size_t>(source)], &QComboBox::currentIndexChanged, this, [this] {
                if (!m_bFilling)
                    GetModelContext().SetProjectModified(true);
            });
        }
    }
    layout->addLayout(values, 1, 1, 1, 3);

    auto* bits = new QGroupBox(ResText(44421), this);
    auto* bitsLayout = new QHBoxLayout(bits);
    m_bitGroup = AddRadioGroup(bits, bitsLayout, {TextId(44422), TextId(44423)});
    layout->addWidget(bits, 2, 1);
    m_groups = new QPushButton(ResText(44424), this);
    m_groups->setAutoDefault(false);
    layout->addWidget(m_groups, 2, 2);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CTagPresets::OnSelectionChanged);
    connect(m_listGroup, &QButtonGroup::idClicked, this, &CTagPresets::OnListKindChanged);
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &CTagPresets::OnModeChanged);
    connect(m_bitGroup, &QButtonGroup::idClicked, this, &CTagPresets::OnBitPresetChanged);
    connect(m_groups, &QPushButton::clicked, this, &CTagPresets::OnLimitGroups);
}

COneTagInfo* CTagPresets::CurrentTag() const
{
    return m_strCurrentName.empty() ? nullptr : m_context.project.FindTagByName(m_strCurrentName);
}

void CTagPresets::OnSetActive()
{
    // Error tags have no presets.
    if (m_sheet.m_nResult == 1) {
        // The name is cleared along with the list number, since it belongs to a tag of the list
        // this page cannot show.
        m_sheet.m_nResult = 0;
        m_sheet.m_strResult.clear();
    }
    // Radio ids and list numbers differ here: radio 0 stands for list 0 and radio 1 for list 2.
    // OnListKindChanged maps them back.
    m_nList = m_sheet.m_nResult == 2 ? 2 : 0;
    CheckRadio(m_listGroup, m_nList == 2 ? 1 : 0);
    // The tag is shown as stored: the mode's defaults reach it only when the user changes
    // the mode, so showing the page rewrites no limit, preset or source name.
    FillTagList(FromProjectText(m_sheet.m_strResult));
}

bool CTagPresets::OnKillActive()
{
    // The result is handed over only after a successful store; a refusal leaves the sheet's name
    // and list untouched.
    if (!StoreTagPresets())
        return false;
    m_sheet.m_strResult = ProjectText(m_strCurrentName);
    m_sheet.m_nResult = m_nList;
    return true;
}

void CTagPresets::OnCancel()
{
    // Only the page in front stores. The return value is not used, so refused values do not hold
    // up the cancel.
    if (m_sheet.GetActivePage() == this)
        StoreTagPresets();
}

void CTagPresets::OnSheetClosed()
{
    // StoreTagPresets alone sets this flag, and only after a write, so opening the page and
    // looking at a tag does not normalize its limits.
    if (!m_bWroteTag)
        return;
    if (COneTagInfo* tag = CurrentTag())
        NormalizeTagLimits(*tag);
}

void CTagPresets::FillTagList(const std::string& name)
{
    FillTagRows(m_list, m_context.project.m_tagLists[static_cast<size_t>(m_nList)]);
    SelectTag(name);
}

// Shows the named tag, or the first one when the name is not found. The order matters:
// m_strCurrentName comes first because the fill and load steps look the tag up through it, the
// combos must hold their candidates before the load matches names against them, and the snapshot
// is taken once everything is in place.
void CTagPresets::SelectTag(const std::string& name)
{
    const ::TagList& tags = m_context.project.m_tagLists[static_cast<size_t>(m_nList)];
    if (tags.empty()) {
        m_strCurrentName.clear();
        ShowValues({});
        CheckRadio(m_modeGroup, 0);
        CheckRadio(m_bitGroup, 1);
        UpdateControls();
        return;
    }
    int index = 0;
    if (m_context.project.FindSortedTag(name, index, -1, m_nList, true) == 0)
        index = 0;
    const COneTagInfo& tag = *tags[static_cast<size_t>(index)];
    m_strCurrentName = tag.m_name;
    SelectOnlyRow(m_list, index);
    CheckRadio(m_modeGroup, std::clamp(tag.m_limitMode, 0, 2));
    CheckRadio(m_bitGroup, tag.m_bitPreset ? 1 : 0);
    // A minus sign can be typed only for the signed format or a double word; other tags take
    // digits alone.
    const bool isSigned = tag.m_format == TagFormat::SignedDecimal || tag.m_dataType == TagDataType::DoubleWord;
    for (CFilterEdit* field : m_values)
        field->SetInputClass(isSigned ? InputClass::SignedDecimal : InputClass::Digits);
    FillLimitTagCombos();
    LoadTagPresets();
    UpdateControls();
    m_shownAtSelection = Shown();
}

// The limit mode is not part of the snapshot: OnModeChanged writes it to the tag directly and then
// drops the snapshot.
CTagPresets::ShownPresets CTagPresets::Shown() const
{
    ShownPresets shown;
    for (size_t i = 0; i < shown.values.size(); ++i)
        shown.values[i] = m_values[i]->text();
    for (size_t i = 0; i < shown.sources.size(); ++i)
        shown.sources[i] = m_sources[i]->currentIndex();
    shown.bitPreset = m_bitGroup->checkedId();
    return shown;
}

void CTagPresets::FillLimitTagCombos()
{
    // Clearing a combo and adding its first entry both change the current index, which would
    // otherwise count as an edit.
    m_bFilling = true;
    const COneTagInfo* tag = CurrentTag();
    const std::vector<std::string> names = tag ? LimitSourceCandidates(m_context.project, *tag) : std::vector<std::string>();
    for (QComboBox* combo : m_sources) {
        combo->clear();
        for (const std::string& name : names)
            combo->addItem(ProjectText(name));
    }
    m_bFilling = false;
}

// Loads the stored values into the fields and, when limits come from tags, points each combo at
// its stored source. Needs the combos filled by FillLimitTagCombos.
void CTagPresets::LoadTagPresets()
{
    const COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    m_bFilling = true;
    m_keptSources = {};
    ShowValues(LimitValuesOf(*tag));
    if (IsValueList() && tag->m_limitMode == COneTagInfo::kLimitsFromTags) {
        // The four combos hold the same names, so the first one serves for all.
        std::vector<std::string> candidates;
        for (int i = 0; i < m_sources[0]->count(); ++i)
            candidates.push_back(FromProjectText(m_sources[0]->itemText(i)));
        const std::array<const std::string*, 4> names = {&tag->m_maxTagName, &tag->m_upperTagName,
                                                         &tag->m_lowerTagName, &tag->m_minTagName};
        for (size_t i = 0; i < 4; ++i) {
            // With a stored source that is not among the candidates, the match is negative, the
            // combo shows nothing and the name goes into m_keptSources, from where StoreTagPresets
            // passes it on again.
            const int match = MatchLimitSource(candidates, *names[i]);
            m_sources[i]->setCurrentIndex(match);
            // A source no candidate matches is kept, not dropped by showing the tag.
            m_keptSources[i] = match < 0 ? *names[i] : std::string();
        }
    }
    m_bFilling = false;
}

LimitValues CTagPresets::ShownValues() const
{
    // The values are assigned by position, so the fields must stay in the member order of
    // LimitValues.
    return {FieldValue(m_values[0]->text()), FieldValue(m_values[1]->text()), FieldValue(m_values[2]->text()),
            FieldValue(m_values[3]->text()), FieldValue(m_values[4]->text())};
}

void CTagPresets::ShowValues(const LimitValues& values)
{
    const std::array<int64_t, 5> numbers = {values.maximum, values.upperLimit, values.preset, values.lowerLimit,
                                            values.minimum};
    // Numbers are shown as signed 32-bit values: 65535 stays 65535, but 4294967295 appears as -1.
    for (size_t i = 0; i < 5; ++i)
        m_values[i]->setText(QString::number(static_cast<int32_t>(numbers[i])));
}

// The rule functions report a fault as the text number of a field's label, so the fault leads
// straight to the field: TextId(1274) is entry 2 of kLabels, the preset. A number that matches no
// label moves nothing.
void CTagPresets::FocusLabel(int label)
{
    for (size_t i = 0; i < 5; ++i)
        if (static_cast<int>(kLabels[i]) == label) {
            m_values[i]->setFocus();
            m_values[i]->selectAll();
        }
}

// Also returns true when there is no tag or nothing has changed, as neither is a reason to keep
// the user here.
bool CTagPresets::StoreTagPresets()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return true;
    const ShownPresets shown = Shown();
    // Unchanged controls skip the rules too, so a tag whose stored values would be refused can
    // still be viewed and left. After a mode change there is no snapshot, and the store goes
    // ahead.
    if (m_shownAtSelection && *m_shownAtSelection == shown)
        return true;
    if (IsValueList() && tag->m_limitMode == COneTagInfo::kLimitsFromTags) {
        std::array<std::string, 4> names;
        for (size_t i = 0; i < 4; ++i)
            names[i] = m_sources[i]->currentIndex() < 0 ? m_keptSources[i] : FromProjectText(m_sources[i]->currentText());
        ApplyLimitSources(m_context.project, *tag, names, FieldValue(m_values[2]->text()), m_keptSources);
    } else if (IsValueList()) {
        // A refusal returns before the bit and the snapshot are updated, so the page still counts
        // as changed and the next attempt runs the rules again.
        if (const int fault = ApplyLimitValues(*tag, ShownValues())) {
            FocusLabel(fault);
            return false;
        }
    }
    tag->m_bitPreset = m_bitGroup->checkedId() == 1 ? 1 : 0;
    m_bWroteTag = true;
    m_shownAtSelection = shown;
    return true;
}

void CTagPresets::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // The list already shows the new row while m_strCurrentName still names the old tag. If its
    // values are refused, the old row is selected again and its stored values are reloaded.
    if (!StoreTagPresets()) {
        SelectTag(m_strCurrentName);
        return;
    }
    if (!selected.isEmpty())
        SelectTag(FromProjectText(selected.front()->text(0)));
}

void CTagPresets::OnListKindChanged(int id)
{
    m_nList = id == 1 ? 2 : 0;
    FillTagList("");
}

void CTagPresets::OnModeChanged(int mode)
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    // The radio has already moved by the time of the click, so a refused change sets it back to
    // the tag's mode.
    if (!ChangeLimitMode(m_context.project, *tag, mode)) {
        CheckRadio(m_modeGroup, tag->m_limitMode);
        return;
    }
    FillLimitTagCombos();
    LoadTagPresets();
    UpdateControls();
    // The new mode's values and sources are the user's: the next store writes them.
    m_shownAtSelection.reset();
}

void CTagPresets::OnBitPresetChanged(int preset)
{
    // The snapshot keeps the old radio: going from 0 to 1 makes the next store see a difference,
    // write the bit again and set m_bWroteTag.
    if (COneTagInfo* tag = CurrentTag())
        SetBitPreset(*tag, preset);
}

void CTagPresets::OnLimitGroups()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    CLimitGroupDlg dialog(m_context.project, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LimitValues chosen = dialog.ChosenValues();
    if (const int fault = CheckLimitValues(*tag, chosen))
        FocusLabel(fault);
    // The chosen numbers go only into the fields; the tag gets them at the next store, which
    // applies the rules.
    ShowValues(chosen);
}

void CTagPresets::UpdateControls()
{
    const COneTagInfo* tag = CurrentTag();
    const bool value = tag && IsValueList();
    const int mode = tag ? tag->m_limitMode : 0;
    for (QAbstractButton* button : m_modeGroup->buttons())
        button->setEnabled(value);
    for (QAbstractButton* button : m_bitGroup->buttons())
        button->setEnabled(tag && !IsValueList());
    m_groups->setEnabled(value && mode == 1);
    // In this mode the combos replace the four limit fields, while the preset keeps its field. In
    // mode 0 the limit fields stay visible but locked, and only mode 1 lets them be edited.
    const bool fromTags = value && mode == COneTagInfo::kLimitsFromTags;
    for (QComboBox* combo : m_sources) {
        combo->setVisible(fromTags);
        combo->setEnabled(fromTags);
    }
    for (size_t i = 0; i < 5; ++i) {
        const bool preset = i == 2;
        m_values[i]->setVisible(preset || !fromTags);
        m_values[i]->setEnabled(preset ? value : value && mode == 1);
        m_labels[i]->setEnabled(preset ? value : value && mode >= 1);
    }
}
