/*
 * Edits one form line: its text, picked from the text list, and its tag, picked from a combo box.
 * All changes go to m_copy, and only accept writes them back to the caller's line, so Cancel
 * leaves it untouched. ShowTag and SelectTextRow bring the controls in step with the copy. While
 * the code itself fills or selects rows, m_ignoreRows keeps OnTextRowChanged from taking that for
 * a user's choice.
 */
#include "designer/settings/ui/FormEntryDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "designer/tags/ui/TextRichEdit.h"

namespace {

constexpr int kTemplateId = 1575;
// Tag lists 0 (value tags) and 2 (bit tags).
constexpr int kValueTags = 0;
constexpr int kBitTags = 2;

// A context without functions gets an empty set. It is static because a reference is returned,
// which must stay valid after the call.
const CFuncs& FuncsOf(const TextEditContext& context)
{
    static const CFuncs kNoFuncs;
    return context.funcs ? *context.funcs : kNoFuncs;
}

}  // namespace

// The dialog keeps references to the line and the project, so both must outlive it. The context is
// moved into m_context, and the body must use that member and not the parameter.
CFormEntryDlg::CFormEntryDlg(COneFormEntry& line, const QString& lineNumber, CProjectData& project,
                             TextEditContext context, QWidget* parent)
    : CResizableDlg(kTemplateId, parent), m_line(line), m_copy(line), m_project(project), m_context(std::move(context))
{
    setObjectName(QStringLiteral("formEntryDlg"));
    setWindowTitle(ResText(46618));
    SetDefaultSize(480, 420);
    auto* number = new QLabel(lineNumber, this);
    number->setObjectName(QStringLiteral("control1562"));
    m_texts = new CTextListCtrl(FuncsOf(m_context), this);
    m_texts->setObjectName(QStringLiteral("control1095"));
    m_edit = new CTextRichEdit(FuncsOf(m_context), this);
    m_edit->setObjectName(QStringLiteral("control1814"));
    m_edit->setReadOnly(true);
    m_tags = new QComboBox(this);
    m_tags->setObjectName(QStringLiteral("control1526"));
    auto* noTag = new QPushButton(ResText(46617), this);
    noTag->setObjectName(QStringLiteral("control1529"));
    auto* noText = new QPushButton(ResText(44310), this);
    noText->setObjectName(QStringLiteral("control1530"));
    auto* define = new QPushButton(ResText(44311), this);
    define->setObjectName(QStringLiteral("control1012"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole);
    // Push buttons in a dialog are auto-default in Qt, so Enter could otherwise trigger one of
    // these three instead of the accept button.
    for (QPushButton* button : {noTag, noText, define})
        button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(46619), this), 0, 0);
    layout->addWidget(number, 0, 1);
    layout->addWidget(m_texts, 1, 0, 1, 3);
    layout->addWidget(m_edit, 2, 0, 1, 3);
    layout->addWidget(noText, 3, 1);
    layout->addWidget(define, 3, 2);
    layout->addWidget(new QLabel(ResText(46620), this), 4, 0);
    layout->addWidget(m_tags, 4, 1);
    layout->addWidget(noTag, 4, 2);
    layout->addWidget(buttons, 5, 0, 1, 3);
    layout->setRowStretch(1, 3);
    layout->setRowStretch(2, 1);
    AddAnchor(m_texts, 12);
    AddAnchor(buttons, 3);

    connect(buttons, &QDialogButtonBox::accepted, this, &CFormEntryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(noTag, &QPushButton::clicked, this, &CFormEntryDlg::OnNoTag);
    connect(noText, &QPushButton::clicked, this, &CFormEntryDlg::OnNoText);
    connect(define, &QPushButton::clicked, this, &CFormEntryDlg::OnDefineTexts);
    // activated is sent only when the user picks an entry, so setCurrentIndex in ShowTag and
    // OnNoTag does not lead back here.
    connect(m_tags, &QComboBox::activated, this, &CFormEntryDlg::OnTagChosen);
    connect(m_texts, &CTextListCtrl::rowChanged, this, &CFormEntryDlg::OnTextRowChanged);

    QtComboChoiceBox combo(*m_tags);
    // Both calls fill the same combo box, value tags first and bit tags second. This has to come
    // before ShowTag, which looks for the tag's entry in the filled list.
    FillTagCombo(m_project, &combo, kValueTags, true, false, true, true, nullptr);
    FillTagCombo(m_project, &combo, kBitTags, true, false, true, true, nullptr);
    ShowTag();
    // Filling the list may change its current row, which would overwrite the copy's text number
    // before SelectTextRow has used it.
    m_ignoreRows = true;
    m_texts->FillTexts(true, true, m_context.lists ? &(*m_context.lists)[0] : nullptr, ResText(121), -1, -1, -1,
                       false, true);
    m_texts->FitTextColumn();
    m_ignoreRows = false;
    SelectTextRow();
}

// A tag the project lacks is dropped; one it has but the list does not offer keeps its name.
void CFormEntryDlg::ShowTag()
{
    // An empty name means no tag and is not looked up.
    const COneTagInfo* tag = m_copy.m_tagName.empty() ? nullptr : m_project.FindTagByName(m_copy.m_tagName);
    if (!tag) {
        m_copy.m_tagName.clear();
        m_tags->setCurrentIndex(-1);
        return;
    }
    QtComboChoiceBox combo(*m_tags);
    combo.Select(combo.FindExact(FormatTagListEntry(tag->m_name, tag->m_dataType, true)));
}

void CFormEntryDlg::SelectTextRow()
{
    m_ignoreRows = true;
    m_row = -1;
    std::string text;
    // If the number has no row, the selection and the preview are emptied, but the number in the
    // copy stays; OnDefineTexts is the one that resets it.
    if (!m_texts->SelectText(&m_row, &text, nullptr, m_copy.m_textNumber) || m_row < 0) {
        m_texts->DeselectRow(-1);
        m_edit->SetLanguageText(std::string(), 0, false);
    } else {
        // The preview needs the text's character set, which comes from the first text list;
        // without lists or a matching record it is 0.
        const COneText* record = m_context.lists ? FindTextByNumber(m_copy.m_textNumber, (*m_context.lists)[0]) : nullptr;
        m_edit->SetLanguageText(text, record ? record->m_charset : 0, false);
    }
    m_ignoreRows = false;
}

void CFormEntryDlg::OnTextRowChanged()
{
    if (m_ignoreRows)
        return;
    int number = 0;
    std::string text;
    int charset = 0;
    // The copy changes only when the control reports a valid new row; otherwise number and preview
    // stay as they were.
    if (m_texts->OnItemChanged(&m_row, &text, &number, &charset)) {
        m_copy.m_textNumber = number;
        m_edit->SetLanguageText(text, charset, false);
    }
}

void CFormEntryDlg::OnTagChosen()
{
    const QtComboChoiceBox combo(*m_tags);
    // The entry's text is reduced to the bare tag name. ShowTag then looks that name up in the
    // project, so a name the project does not have is cleared again at once.
    m_copy.m_tagName = GetListEntryName(combo.GetEntryText(m_tags->currentIndex()), true);
    ShowTag();
}

void CFormEntryDlg::OnNoTag()
{
    m_copy.m_tagName.clear();
    m_tags->setCurrentIndex(-1);
}

void CFormEntryDlg::OnNoText()
{
    // Text number 0 stands for a line without text. The remembered row is reset as well, so it
    // does not point to the row just deselected.
    m_copy.m_textNumber = 0;
    m_texts->DeselectRow(-1);
    m_row = -1;
    m_edit->SetLanguageText(std::string(), 0, false);
}

void CFormEntryDlg::OnDefineTexts()
{
    CTextDefineDlg dialog(this, m_context);
    // The text dialog gets local variables, so what it leaves in them does not change the line's
    // own choice.
    int number = m_copy.m_textNumber;
    int includeEmpty = 1;
    dialog.EditTexts(0, &number, &includeEmpty);
    m_ignoreRows = true;
    // Texts may have been added, changed or removed in the dialog, so the list is filled again,
    // with row signals ignored meanwhile.
    m_texts->FillTexts(false, true, nullptr, QString(), -1, -1, -1, false, true);
    m_ignoreRows = false;
    // If the line uses text 12 and that text was deleted in the dialog, the number goes back to 0.
    // SelectTextRow then shows the line according to the number that is left.
    const bool exists = m_context.lists && FindTextByNumber(m_copy.m_textNumber, (*m_context.lists)[0]);
    if (!exists)
        m_copy.m_textNumber = 0;
    SelectTextRow();
}

void CFormEntryDlg::accept()
{
    // The one place where the caller's line is written. It happens before the base class closes
    // the dialog, so the line is up to date when exec returns.
    m_line = m_copy;
    CResizableDlg::accept();
}
