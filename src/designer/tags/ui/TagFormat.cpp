/*
 * Edits the tags of one of the project's three lists: adding, duplicating, renaming and deleting
 * them, and setting type, class and format. SelectTag loads a tag into the controls and takes a
 * snapshot of what they show; StoreCurrentTag writes back only when the controls differ from that
 * snapshot. Handlers that leave a tag or switch lists store first, because the store finds its
 * target through m_strCurrentName and m_nList. The sheet's m_nResult and m_strResult carry the
 * list and the tag name from page to page.
 */
#include "designer/tags/ui/TagFormat.h"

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
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"

namespace {

constexpr unsigned kExclamation = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;

}  // namespace

// The sheet is kept by reference, so it must outlive the page. QDialog emits finished however the
// dialog ends, so the last edit is stored on accept and on reject alike.
CTagFormat::CTagFormat(CMyPropSheet& sheet, TagSheetContext context) : m_sheet(sheet), m_context(std::move(context))
{
    Build();
    connect(&m_sheet, &QDialog::finished, this, &CTagFormat::OnSheetClosed);
}

void CTagFormat::Build()
{
    auto* layout = new QGridLayout(this);
    m_name = new CFilterEdit(this);
    m_name->SetInputClass(InputClass::AsciiName);
    m_name->setMaxLength(static_cast<int>(COneTagInfo::kMaxNameLength));
    layout->addWidget(new QLabel(ResText(44407), this), 0, 0);
    layout->addWidget(m_name, 0, 1);
    m_list = NewTagList(this, QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_list, 1, 0, 1, 2);

    auto* lists = new QGroupBox(this);
    auto* listsLayout = new QVBoxLayout(lists);
    m_listGroup = AddRadioGroup(lists, listsLayout, {TextId(44412), TextId(44413), TextId(44414)});
    auto* types = new QGroupBox(ResText(44415), this);
    auto* typesLayout = new QVBoxLayout(types);
    m_typeGroup = AddRadioGroup(types, typesLayout, {TextId(161), TextId(162), TextId(163)});
    auto* classes = new QGroupBox(ResText(44416), this);
    auto* classesLayout = new QVBoxLayout(classes);
    m_classGroup = AddRadioGroup(classes, classesLayout, {TextId(894), TextId(895), TextId(896)});
    m_format = new QComboBox(this);
    for (unsigned id = 376; id <= 381; ++id)
        m_format->addItem(ResText(id));  // text numbers: 376-381
    auto* side = new QVBoxLayout;
    side->addWidget(lists);
    side->addWidget(types);
    side->addWidget(classes);
    side->addWidget(new QLabel(ResText(44417), this));
    side->addWidget(m_format);
    layout->addLayout(side, 1, 2);

    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(ResText(44408), this);
    m_duplicate = new QPushButton(ResText(44409), this);
    m_rename = new QPushButton(ResText(44410), this);
    m_delete = new QPushButton(ResText(44411), this);
    for (QPushButton* button : {m_add, m_duplicate, m_rename, m_delete}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, 2, 0, 1, 3);

    connect(m_add, &QPushButton::clicked, this, &CTagFormat::OnAdd);
    connect(m_duplicate, &QPushButton::clicked, this, &CTagFormat::OnDuplicate);
    connect(m_rename, &QPushButton::clicked, this, &CTagFormat::OnRename);
    connect(m_delete, &QPushButton::clicked, this, &CTagFormat::OnDelete);
    // idClicked, activated and textEdited report what the user does, not changes made through
    // setChecked, setCurrentIndex or setText. itemSelectionChanged also fires for selections made
    // by code, which is why SelectTag blocks the list's signals.
    connect(m_listGroup, &QButtonGroup::idClicked, this, &CTagFormat::OnListKindChanged);
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &CTagFormat::OnTypeOrClassChanged);
    connect(m_classGroup, &QButtonGroup::idClicked, this, &CTagFormat::OnTypeOrClassChanged);
    connect(m_format, &QComboBox::activated, this, &CTagFormat::OnFormatChanged);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CTagFormat::OnSelectionChanged);
    connect(m_name, &QLineEdit::textEdited, this, &CTagFormat::OnNameChanged);
    // Enter runs Add when a new name is typed, and never closes the sheet.
    HandleReturnKey(m_name, [this] {
        if (m_add->isEnabled())
            OnAdd();
    });
}

// Looks a button up by its control id; an id other than these four gives null.
QPushButton* CTagFormat::Button(int id) const
{
    switch (id) {
    case 1125: return m_add;
    case 1126: return m_duplicate;
    case 1127: return m_rename;
    case 1124: return m_delete;
    default: return nullptr;
    }
}

void CTagFormat::OnSetActive()
{
    const std::string name = FromProjectText(m_sheet.m_strResult);
    m_nList = std::clamp(m_sheet.m_nResult, 0, 2);
    // A tag that is found decides the list, whatever number was handed over: with m_nResult 0 and
    // a name whose type belongs to list 2, the page opens list 2 and corrects m_nResult.
    if (const COneTagInfo* tag = m_context.project.FindTagByName(name)) {
        m_nList = ListOfDataType(tag->m_dataType);
        m_sheet.m_nResult = m_nList;
    }
    CheckRadio(m_listGroup, m_nList);
    FillTagList(name);
}

// Stores before handing over the list and name, so the next page reads a tag that is up to date.
// It never refuses, so this page cannot hold the user back.
bool CTagFormat::OnKillActive()
{
    StoreCurrentTag();
    m_sheet.m_nResult = m_nList;
    m_sheet.m_strResult = ProjectText(m_strCurrentName);
    return true;
}

void CTagFormat::OnCancel()
{
    // Only the page in front may hand over its selection; a hidden one would overwrite the result
    // with its own older tag.
    if (m_sheet.GetActivePage() == this)
        OnKillActive();
}

void CTagFormat::OnSheetClosed()
{
    StoreCurrentTag();
}

// The tag is looked up by name on each call and no pointer is kept between events, so a tag that
// has since been removed gives null instead of a dangling pointer.
COneTagInfo* CTagFormat::CurrentTag() const
{
    if (m_strCurrentName.empty())
        return nullptr;
    return m_context.project.FindTagByName(m_strCurrentName);
}

void CTagFormat::FillTagList(const std::string& name)
{
    FillTagRows(m_list, m_context.project.m_tagLists[static_cast<size_t>(m_nList)]);
    SelectTag(name);
}

// Makes the named tag current, or the first tag of the list when the name is not found. Signals
// stay blocked throughout, since the selection changes made here would otherwise run
// OnSelectionChanged again.
void CTagFormat::SelectTag(const std::string& name)
{
    const ::TagList& tags = m_context.project.m_tagLists[static_cast<size_t>(m_nList)];
    const QSignalBlocker blocker(m_list);
    m_list->clearSelection();
    if (tags.empty()) {
        m_strCurrentName.clear();
        SetNameField("");
        TagSettings presets = DefaultSettingsOfList(m_nList);
        // The format already chosen in the combo is kept, so it still applies to the first tag
        // added to an empty list; a combo without a choice (-1) counts as 0.
        presets.format = m_format->currentIndex() < 0 ? 0 : m_format->currentIndex();
        ShowSettings(presets);
        m_name->setFocus();
        UpdateControls();
        return;
    }
    int index = 0;
    if (m_context.project.FindSortedTag(name, index, -1, m_nList, true) == 0)
        index = 0;
    const COneTagInfo& tag = *tags[static_cast<size_t>(index)];
    m_strCurrentName = tag.m_name;
    // These are the values as stored, not as shown; StoreTagSettings gets them next to the shown
    // ones.
    m_atSelection = {tag.m_dataType, tag.m_format, tag.m_class};
    SetNameField(tag.m_name);
    ShowSettings(m_atSelection);
    SelectOnlyRow(m_list, index);
    UpdateControls();
    // Taken last, because UpdateControls may still move the class radio. A stored format of 9, for
    // example, is shown as 5 and remembered as 5, so the next store finds no change and the 9
    // stays.
    m_shownAtSelection = ShownSettings();
}

void CTagFormat::StoreCurrentTag()
{
    const TagSettings shown = ShownSettings();
    if (shown == m_shownAtSelection)
        return;
    if (COneTagInfo* tag = CurrentTag()) {
        StoreTagSettings(*tag, m_nList, shown, m_atSelection);
        m_shownAtSelection = shown;
    }
}

void CTagFormat::ShowSettings(const TagSettings& settings)
{
    // A data type above DoubleWord has no radio of its own, so the radios are left as they are.
    if (settings.dataType <= TagDataType::DoubleWord)
        CheckRadio(m_typeGroup, settings.dataType);
    CheckRadio(m_classGroup, settings.tagClass);
    const QSignalBlocker blocker(m_format);
    // The combo has six entries, 0 to 5.
    m_format->setCurrentIndex(std::clamp(settings.format, 0, 5));
}

// Reads the controls back as settings. Qt reports -1 for a group or combo without a choice, which
// is taken as 0.
TagSettings CTagFormat::ShownSettings() const
{
    TagSettings settings;
    settings.dataType = EffectiveDataType(m_nList, std::max(m_typeGroup->checkedId(), 0));
    settings.format = std::max(m_format->currentIndex(), 0);
    settings.tagClass = std::max(m_classGroup->checkedId(), 0);
    return settings;
}

// Walks the rows from top to bottom, so the names come in list order and not in the order they
// were selected.
std::vector<std::string> CTagFormat::SelectedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            names.push_back(FromProjectText(m_list->topLevelItem(i)->text(0)));
    return names;
}

void CTagFormat::SetNameField(const std::string& name)
{
    const QSignalBlocker blocker(m_name);
    m_name->setText(ProjectText(name));
}

// Runs the usage search at most once per page, before the first rename or delete. Without a scope
// function the flag stays false, so a later call tries again.
void CTagFormat::BuildCrossReference()
{
    if (m_bCrossReferenceBuilt || !m_context.scope)
        return;
    ReferenceScope scope = m_context.scope();
    std::vector<std::string> removed;
    scope.masks.SearchTagUsage(nullptr, nullptr, nullptr, &removed);
    m_bCrossReferenceBuilt = true;
}

void CTagFormat::OnAdd()
{
    const std::string name = FromProjectText(m_name->text());
    if (!AddProjectTag(m_context.project, name, m_nList, ShownSettings())) {
        SetNameField(m_strCurrentName);
        return;
    }
    // The rows are rebuilt and the new tag becomes current; selecting the name text lets the next
    // name be typed straight over it.
    FillTagList(name);
    m_name->setFocus();
    m_name->selectAll();
}

void CTagFormat::OnDuplicate()
{
    if (SelectedNames().empty()) {
        MessageBoxById(33020, "", kExclamation);
        return;
    }
    if (m_strCurrentName.empty()) {
        MessageBoxById(33022, "", kExclamation);
        return;
    }
    COneTagInfo* tag = CurrentTag();
    if (!tag) {
        MessageBoxById(33019, m_strCurrentName, kExclamation);
        return;
    }
    // Pending settings go into the source tag first, so the copy is made from what the page shows.
    StoreCurrentTag();
    if (const COneTagInfo* copy = DuplicateProjectTag(m_context.project, *tag))
        FillTagList(copy->m_name);
    else
        SetNameField(m_strCurrentName);
    m_name->setFocus();
}

void CTagFormat::OnRename()
{
    const std::string newName = FromProjectText(m_name->text());
    const std::vector<std::string> selected = SelectedNames();
    // The one selected row names the tag to rename; with none or several selected, the current tag
    // is used.
    const std::string oldName = selected.size() == 1 ? selected.front() : m_strCurrentName;
    StoreCurrentTag();
    BuildCrossReference();
    if (!m_context.scope) {
        SetNameField(m_strCurrentName);
        return;
    }
    ReferenceScope scope = m_context.scope();
    if (RenameListedTag(scope, oldName, newName))
        FillTagList(newName);
    else
        SelectTag(m_strCurrentName);
}

void CTagFormat::OnDelete()
{
    BuildCrossReference();
    const std::vector<std::string> names = SelectedNames();
    if (names.empty()) {
        MessageBoxById(33020, "", kExclamation);
        return;
    }
    StoreCurrentTag();
    // The row is read before the removal, since the list is rebuilt afterwards.
    int position = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (!m_context.scope)
        return;
    ReferenceScope scope = m_context.scope();
    if (!RemoveListedTags(scope, names)) {
        SelectTag(m_strCurrentName);
        return;
    }
    const ::TagList& tags = m_context.project.m_tagLists[static_cast<size_t>(m_nList)];
    m_strCurrentName.clear();
    // Keeps the selection near the deleted row. With three tags and row 2 deleted, two remain and
    // min(2, 1) selects row 1. No current row (-1) becomes 0, and an emptied list gives -1, which
    // leads to the empty name. The size is cast before subtracting, as an unsigned 0 - 1 would
    // wrap.
    position = std::min(std::max(position, 0), static_cast<int>(tags.size()) - 1);
    FillTagList(position >= 0 ? tags[static_cast<size_t>(position)]->m_name : std::string());
    m_name->setFocus();
}

void CTagFormat::OnListKindChanged(int list)
{
    // Must come before m_nList changes: both reading the controls and storing the tag depend on
    // the old list number.
    StoreCurrentTag();
    m_nList = std::clamp(list, 0, 2);
    m_sheet.m_nResult = m_nList;
    FillTagList("");
}

// Offers to add a name that was typed but not yet added when the user moves on to a setting. True
// means the new tag exists and is current; OnAdd has then already given it the shown settings, so
// the caller has nothing left to do. After a no, or a refused add, the caller applies the setting
// to the current tag.
bool CTagFormat::ConfirmTypedName()
{
    const std::string typed = FromProjectText(m_name->text());
    if (typed.empty() || typed == m_strCurrentName)
        return false;
    if (MessageBoxById(1628, typed, platform::MessageStyle::YesNo) == platform::MessageResult::Yes) {
        OnAdd();
        return CurrentTag() && m_strCurrentName == typed;
    }
    SetNameField(m_strCurrentName);
    m_name->selectAll();
    return false;
}

void CTagFormat::OnTypeOrClassChanged()
{
    if (ConfirmTypedName())
        return;
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return;
    TagSettings shown = ShownSettings();
    // The corrected values go back into the controls because StoreCurrentTag reads the controls
    // and not this local copy.
    if (CorrectDoubleWordFormat(shown))
        ShowSettings(shown);
    if (IsNameInDataBlocks(m_context.project, tag->m_name)) {
        if (MessageBoxById(1625, tag->m_name, platform::MessageStyle::YesNo | platform::MessageStyle::IconWarning) !=
            platform::MessageResult::Yes) {
            // When the user declines, the tag is still unchanged, so its own values put the
            // controls back.
            ShowSettings({tag->m_dataType, tag->m_format, tag->m_class});
            return;
        }
        ClearNameFromDataBlocks(m_context.project, tag->m_name);
    }
    StoreCurrentTag();
    // Follows the store, so both calls work on the tag's new settings.
    tag->CalcDisplayDigits(1, false);
    tag->CalcDisplayDigits(2, false);
    SelectTag(m_strCurrentName);
}

void CTagFormat::OnFormatChanged()
{
    if (ConfirmTypedName())
        return;
    TagSettings shown = ShownSettings();
    if (CorrectDoubleWordFormat(shown)) {
        MessageBoxById(184, "", platform::MessageStyle::Ok);
        ShowSettings(shown);
    }
    if (COneTagInfo* tag = CurrentTag()) {
        StoreCurrentTag();
        tag->CalcDisplayDigits(1, false);
        tag->CalcDisplayDigits(2, false);
    }
}

void CTagFormat::OnSelectionChanged()
{
    // The rows have already changed, but m_strCurrentName still names the previous tag, so its
    // edits are stored there.
    StoreCurrentTag();
    const std::vector<std::string> names = SelectedNames();
    if (names.size() > 1) {
        SetNameField("");
        UpdateControls();
        return;
    }
    if (names.empty()) {
        UpdateControls();
        return;
    }
    SelectTag(names.front());
    m_sheet.m_strResult = ProjectText(m_strCurrentName);
}

void CTagFormat::OnNameChanged()
{
    const bool typed = !m_name->text().isEmpty();
    const size_t selected = SelectedNames().size();
    m_add->setEnabled(typed);
    m_rename->setEnabled(typed && selected == 1);
}

void CTagFormat::UpdateControls()
{
    const size_t selected = SelectedNames().size();
    // No selection counts as single, so that type, class and format can be chosen for the first
    // tag of an empty list.
    const bool single = selected <= 1;
    // List 1 allows only class 2, the other lists only classes 0 and 1. The checks further down
    // move the radio off a class that the list does not allow.
    for (int id = 0; id < 3; ++id)
        m_classGroup->button(id)->setEnabled(single && (m_nList == 1 ? id == 2 : id != 2));
    for (QAbstractButton* button : m_typeGroup->buttons())
        button->setEnabled(single && m_nList == 0);
    m_format->setEnabled(single && m_nList == 0);
    if (m_nList == 1)
        CheckRadio(m_classGroup, 2);
    else if (m_classGroup->checkedId() == 2)
        CheckRadio(m_classGroup, 0);
    m_delete->setEnabled(selected >= 1);
    m_duplicate->setEnabled(selected == 1);
    m_rename->setEnabled(selected == 1 && !m_name->text().isEmpty());
    // The field now shows the current name or nothing; typing enables the button again through
    // OnNameChanged.
    m_add->setEnabled(false);
}
