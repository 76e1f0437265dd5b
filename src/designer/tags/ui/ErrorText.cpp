/*
 * Edits the alarm text, help text and error number of one error tag at a time. The two text
 * numbers go into the tag as soon as a row is picked, while the error number waits for StoreTag,
 * which runs before another tag is shown or the page is left. The current tag is kept as a name in
 * m_strCurrentName and looked up for each use. m_bFilling tells selections made by the page from
 * those made by the user, so that showing a tag never changes it.
 */
#include "designer/tags/ui/ErrorText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/TagUnitRules.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"

namespace {

// Indexes into the project's m_textLists, also handed to the text dialog to say which list it
// edits.
constexpr int kHelpList = 1;
constexpr int kErrorList = 2;

}  // namespace

// Fills the gaps in the text context first, because OnEditTexts passes it on to the dialog:
// without lists of its own it gets those of the project.
CErrorText::CErrorText(CMyPropSheet& sheet, TagSheetContext context, const CFuncs& funcs)
    : m_sheet(sheet), m_context(std::move(context))
{
    if (!m_context.texts.lists)
        m_context.texts.lists = &m_context.project.m_textLists;
    if (!m_context.texts.funcs)
        m_context.texts.funcs = &funcs;
    auto* layout = new QGridLayout(this);
    m_tags = new QComboBox(this);
    m_number = new CFilterEdit(this);
    m_number->SetInputClass(InputClass::Digits);
    // Five digits allow at most 99999; whether a number is accepted is decided in
    // SetErrorNumberText.
    m_number->setMaxLength(5);
    HandleReturnKey(m_number, [this] { m_tags->setFocus(); });
    layout->addWidget(new QLabel(ResText(44432), this), 0, 0);
    layout->addWidget(m_tags, 0, 1);
    layout->addWidget(new QLabel(ResText(44433), this), 0, 2);
    layout->addWidget(m_number, 0, 3);
    m_errorTexts = new CTextListCtrl(funcs, this);
    m_helpTexts = new CTextListCtrl(funcs, this);
    m_noError = new QPushButton(ResText(44434), this);
    m_noHelp = new QPushButton(ResText(44435), this);
    m_editErrors = new QPushButton(ResText(44700), this);
    m_editHelp = new QPushButton(ResText(44701), this);
    for (QPushButton* button : {m_noError, m_noHelp, m_editErrors, m_editHelp})
        button->setAutoDefault(false);
    layout->addWidget(new QLabel(ResText(123), this), 1, 0, 1, 2);
    layout->addWidget(m_errorTexts, 2, 0, 1, 4);
    layout->addWidget(m_noError, 3, 0);
    layout->addWidget(m_editErrors, 3, 3);
    layout->addWidget(new QLabel(ResText(122), this), 4, 0, 1, 2);
    layout->addWidget(m_helpTexts, 5, 0, 1, 4);
    layout->addWidget(m_noHelp, 6, 0);
    layout->addWidget(m_editHelp, 6, 3);

    connect(m_tags, &QComboBox::activated, this, &CErrorText::OnTagChosen);
    // This signal also comes when the page itself fills the list or selects in it; OnTextChosen
    // sorts those out by m_bFilling.
    connect(m_errorTexts, &QTreeWidget::itemSelectionChanged, this, [this] { OnTextChosen(m_errorTexts, false); });
    connect(m_helpTexts, &QTreeWidget::itemSelectionChanged, this, [this] { OnTextChosen(m_helpTexts, true); });
    connect(m_editErrors, &QPushButton::clicked, this, [this] { OnEditTexts(false); });
    connect(m_editHelp, &QPushButton::clicked, this, [this] { OnEditTexts(true); });
    // The number 0 stands for no text. These buttons are the way to remove one, since OnTextChosen
    // ignores an empty selection.
    connect(m_noError, &QPushButton::clicked, this, [this] {
        if (COneTagInfo* tag = CurrentTag()) {
            SetErrorTextNumber(*tag, 0);
            ShowTextRow(m_errorTexts, 0);
        }
    });
    connect(m_noHelp, &QPushButton::clicked, this, [this] {
        if (COneTagInfo* tag = CurrentTag()) {
            SetHelpTextNumber(*tag, 0);
            ShowTextRow(m_helpTexts, 0);
        }
    });
}

// Looking the tag up by name avoids holding a pointer across changes to the tag list. Null means
// that no tag is current or that the name is no longer found.
COneTagInfo* CErrorText::CurrentTag() const
{
    return m_strCurrentName.empty() ? nullptr : m_context.project.FindTagByName(m_strCurrentName);
}

void CErrorText::OnSetActive()
{
    // The page shows error tags only.
    if (m_sheet.m_nResult != 1) {
        m_sheet.m_nResult = 1;
        m_sheet.m_strResult.clear();
    }
    FillTexts();
    FillErrorTagCombo(FromProjectText(m_sheet.m_strResult));
}

// A refused number keeps the page open; otherwise the tag name goes to the sheet, where
// OnSetActive picks it up again.
bool CErrorText::OnKillActive()
{
    if (!StoreTag())
        return false;
    m_sheet.m_strResult = ProjectText(m_strCurrentName);
    return true;
}

void CErrorText::OnCancel()
{
    if (m_sheet.GetActivePage() == this)
        OnKillActive();
}

void CErrorText::FillTexts()
{
    // The flag is a plain bool and not a counter: calling ShowTextRow before the end of this
    // method would clear it too early.
    m_bFilling = true;
    m_errorTexts->FillTexts(true, true, &m_context.project.m_textLists[kErrorList], ResText(123), -1, -1, -1, false,
                            true);
    m_helpTexts->FillTexts(true, true, &m_context.project.m_textLists[kHelpList], ResText(122), -1, -1, -1, false,
                           true);
    m_bFilling = false;
}

void CErrorText::FillErrorTagCombo(const std::string& name)
{
    {
        const QSignalBlocker blocker(m_tags);
        m_tags->clear();
        // Entries follow the order of the tag list, so SelectTag can use one index for both.
        for (const auto& tag : m_context.project.m_tagLists[1])
            m_tags->addItem(ProjectText(tag->m_name));
    }
    SelectTag(name);
}

// Makes the tag current and loads its fields without storing the previous one; OnTagChosen does
// that beforehand.
void CErrorText::SelectTag(const std::string& name)
{
    const ::TagList& tags = m_context.project.m_tagLists[1];
    if (tags.empty()) {
        // With no error tags the name is emptied, so CurrentTag gives null and later input changes
        // nothing.
        m_strCurrentName.clear();
        ShowTextRow(m_errorTexts, 0);
        ShowTextRow(m_helpTexts, 0);
        m_number->setText(QStringLiteral("0"));
        return;
    }
    int index = 0;
    // A result of 0 means the name was not found, and the first tag is taken instead.
    if (m_context.project.FindSortedTag(name, index, -1, 1, true) == 0)
        index = 0;
    const COneTagInfo& tag = *tags[static_cast<size_t>(index)];
    m_strCurrentName = tag.m_name;
    ShowTextRow(m_errorTexts, tag.m_errorTextNumber);
    ShowTextRow(m_helpTexts, tag.m_helpTextNumber);
    m_number->setText(QString::number(tag.m_errorNumber));
    const QSignalBlocker blocker(m_tags);
    m_tags->setCurrentIndex(index);
}

// Selects the row of a text number, or nothing when the number is 0 or has no row.
void CErrorText::ShowTextRow(CTextListCtrl* list, int number)
{
    // Showing a tag never writes a text number: a number without a row stays in the tag.
    m_bFilling = true;
    list->clearSelection();
    int row = -1;
    if (number > 0 && list->FindTextRow(number, nullptr, &row) && row >= 0)
        list->SelectRow(row);
    m_bFilling = false;
}

// Only the error number is stored here. No current tag counts as success, so an empty page can
// always be left.
bool CErrorText::StoreTag()
{
    COneTagInfo* tag = CurrentTag();
    if (!tag)
        return true;
    if (!SetErrorNumberText(*tag, m_number->text().toStdString())) {
        m_number->setFocus();
        m_number->selectAll();
        return false;
    }
    return true;
}

void CErrorText::OnTagChosen(int index)
{
    if (!StoreTag()) {
        // The combo already shows the new choice, so after a refusal it is set back to the tag
        // whose number is still in the field.
        const QSignalBlocker blocker(m_tags);
        m_tags->setCurrentIndex(m_tags->findText(ProjectText(m_strCurrentName)));
        return;
    }
    if (index >= 0)
        SelectTag(FromProjectText(m_tags->itemText(index)));
}

void CErrorText::OnTextChosen(CTextListCtrl* list, bool help)
{
    COneTagInfo* tag = CurrentTag();
    if (m_bFilling || !tag)
        return;
    const int number = list->GetSelectedText();
    // Without a selected text there is no number of 1 or more, and the tag keeps the one it has.
    if (number < 1)
        return;
    if (help)
        SetHelpTextNumber(*tag, number);
    else
        SetErrorTextNumber(*tag, number);
}

void CErrorText::OnEditTexts(bool help)
{
    COneTagInfo* tag = CurrentTag();
    // The dialog starts from the tag's present number; without a tag it still opens, to edit the
    // list alone.
    int number = tag ? (help ? tag->m_helpTextNumber : tag->m_errorTextNumber) : 0;
    CTextDefineDlg dialog(this, m_context.texts);
    dialog.EditTexts(help ? kHelpList : kErrorList, &number, nullptr);
    // The dialog changed the list whether it was closed with OK or not (and marked the
    // project modified when it did); Cancel leaves the number as it was, and OK without a
    // current text hands back 0.
    FillTexts();
    // The tag is looked up again instead of reusing the pointer from before the dialog.
    tag = CurrentTag();
    if (tag) {
        if (help)
            SetHelpTextNumber(*tag, number);
        else
            SetErrorTextNumber(*tag, number);
    }
    // FillTexts rebuilt both lists, so both selections have to be restored, not only that of the
    // edited list.
    ShowTextRow(m_errorTexts, tag ? tag->m_errorTextNumber : 0);
    ShowTextRow(m_helpTexts, tag ? tag->m_helpTextNumber : 0);
}
