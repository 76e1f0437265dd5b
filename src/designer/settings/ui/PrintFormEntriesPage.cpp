/*
 * Shows the lines of one print form in a list and writes each confirmed edit straight into the
 * working copy, not into the project. ShowForm() loads a form; after that the handlers find their
 * target through CurrentForm() and CurrentLine(), which look it up afresh from the form number and
 * m_row. So the list rows, m_row and the order of the form's lines have to stay in step, and the
 * handlers that change a line update its row too. The editor for a line comes from outside as
 * m_editLine; without it, append, insert and edit do nothing.
 */
#include "designer/settings/ui/PrintFormEntriesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "designer/app/ui/ReportListCtrl.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ValueTexts.h"

namespace {

constexpr int kListColumns = 4;

QPushButton* NewButton(unsigned labelId, int control, QWidget* parent)
{
    auto* button = new QPushButton(ResText(labelId), parent);  // text numbers: passed in
    button->setObjectName(QStringLiteral("control%1").arg(control));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CPrintFormEntriesPage::CPrintFormEntriesPage(PrintFormRules::WorkingCopy& copy, CProjectData& project,
                                             QWidget* parent)
    : QWidget(parent), m_copy(copy), m_project(project)
{
    setObjectName(QStringLiteral("printFormEntriesPage"));
    m_list = new CReportListCtrl(this);
    m_list->setObjectName(QStringLiteral("control1522"));
    m_list->SetProject(&m_project);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("control1038"));
    for (int type = 0; type < PrintFormRules::kTypeCount; ++type)
        m_type->addItem(QString::fromStdString(PrintFormRules::FormTypeName(type)));
    m_leadingZeros = new QCheckBox(ResText(46608), this);
    m_leadingZeros->setObjectName(QStringLiteral("control1032"));
    m_units = new QCheckBox(ResText(46609), this);
    m_units->setObjectName(QStringLiteral("control1280"));
    m_append = NewButton(TextId(46613), 1531, this);
    m_insert = NewButton(TextId(46614), 1109, this);
    m_edit = NewButton(TextId(46615), 1542, this);
    m_delete = NewButton(TextId(46616), 1108, this);
    m_noTag = NewButton(TextId(46617), 1529, this);
    m_noText = NewButton(TextId(44310), 1530, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(426), this), 0, 0);
    layout->addWidget(m_type, 0, 1);
    layout->addWidget(m_leadingZeros, 0, 2);
    layout->addWidget(m_units, 0, 3);
    layout->addWidget(m_list, 1, 0, 6, 4);
    int row = 1;
    for (QPushButton* button : {m_append, m_insert, m_edit, m_delete, m_noTag, m_noText})
        layout->addWidget(button, row++, 4);
    layout->setRowStretch(6, 1);

    connect(m_append, &QPushButton::clicked, this, &CPrintFormEntriesPage::OnAppend);
    connect(m_insert, &QPushButton::clicked, this, &CPrintFormEntriesPage::OnInsert);
    connect(m_edit, &QPushButton::clicked, this, &CPrintFormEntriesPage::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CPrintFormEntriesPage::OnDelete);
    connect(m_noTag, &QPushButton::clicked, this, &CPrintFormEntriesPage::OnNoTag);
    connect(m_noText, &QPushButton::clicked, this, &CPrintFormEntriesPage::OnNoText);
    // activated and clicked come from the user alone, so the values ShowForm() sets do not write
    // themselves back into the form.
    connect(m_type, &QComboBox::activated, this, &CPrintFormEntriesPage::OnType);
    connect(m_leadingZeros, &QCheckBox::clicked, this, &CPrintFormEntriesPage::OnFlags);
    connect(m_units, &QCheckBox::clicked, this, &CPrintFormEntriesPage::OnFlags);
    connect(m_list, &CReportListCtrl::SelectionMoved, this, [this](int line) {
        // While rows are being rebuilt or removed, m_row need not match the list, so the move is
        // not passed on.
        if (!m_filling)
            m_list->OnItemChanged(line, m_row);
        EnableControls();
    });
}

CFormList* CPrintFormEntriesPage::CurrentForm() const
{
    return FindEntryByNumber(m_copy.current, m_copy.forms);
}

// Null for no form or a row outside it: with three lines, rows 0 to 2 are valid and -1 or 3 is
// not.
COneFormEntry* CPrintFormEntriesPage::CurrentLine() const
{
    CFormList* form = CurrentForm();
    if (!form || m_row < 0 || m_row >= static_cast<int>(form->m_entries.size()))
        return nullptr;
    return form->m_entries[static_cast<size_t>(m_row)].get();
}

void CPrintFormEntriesPage::ShowForm(int number)
{
    m_filling = true;
    m_list->clear();
    m_list->SetupColumns(kListColumns);
    m_row = -1;
    CFormList* form = FindEntryByNumber(number, m_copy.forms);
    if (form) {
        m_copy.current = form->m_formNumber;
        // A type outside the known range shows as no choice; OnType() ignores index -1, so the
        // stored value survives until the user picks one.
        m_type->setCurrentIndex(form->m_formType >= 0 && form->m_formType < PrintFormRules::kTypeCount
                                    ? form->m_formType
                                    : -1);
        m_units->setChecked(form->m_option1 != 0);
        m_leadingZeros->setChecked(form->m_option3 != 0);
        for (auto& line : form->m_entries) {
            int index = 0;
            m_list->SetEntry(CReportListCtrl::Append, index, line.get());
        }
        // The first line starts out selected; an empty form keeps m_row at -1, which disables the
        // buttons that need a line.
        if (!form->m_entries.empty()) {
            m_row = 0;
            m_list->SelectLine(0);
        }
    }
    m_filling = false;
    EnableControls();
}

void CPrintFormEntriesPage::SelectRow(int row)
{
    m_row = row;
    m_list->SelectLine(row);
    EnableControls();
}

void CPrintFormEntriesPage::EnableControls()
{
    CFormList* form = CurrentForm();
    const bool selected = form && m_row >= 0;
    m_list->setEnabled(form && !form->m_entries.empty());
    // Appending needs just a form, since it is how an empty one gets its first line; the other
    // buttons need a selected row.
    m_append->setEnabled(form != nullptr);
    m_type->setEnabled(form != nullptr);
    m_units->setEnabled(form != nullptr);
    m_leadingZeros->setEnabled(form != nullptr);
    for (QPushButton* button : {m_insert, m_edit, m_delete, m_noTag, m_noText})
        button->setEnabled(selected);
}

void CPrintFormEntriesPage::OnAppend()
{
    CFormList* form = CurrentForm();
    if (!form || !m_editLine)
        return;
    COneFormEntry line;
    // The new line's index is the present size: with three lines it is 3, which is also the number
    // handed to the editor.
    int index = static_cast<int>(form->m_entries.size());
    if (!m_editLine(line, QString::number(index)))
        return;
    PrintFormRules::InsertLine(*form, index, line);
    m_list->SetEntry(CReportListCtrl::Append, index, form->m_entries.back().get());
    m_row = index;
    EnableControls();
}

void CPrintFormEntriesPage::OnInsert()
{
    CFormList* form = CurrentForm();
    if (!form || !m_editLine || m_row < 0 || m_row >= static_cast<int>(form->m_entries.size()))
        return;
    COneFormEntry line;
    // The new line takes the selected place and pushes that line down: with row 2 selected, it
    // becomes row 2 and the old one row 3.
    int index = m_row;
    if (!m_editLine(line, QString::number(index)))
        return;
    PrintFormRules::InsertLine(*form, index, line);
    m_list->SetEntry(CReportListCtrl::Insert, index, form->m_entries[static_cast<size_t>(index)].get());
    m_row = index;
    EnableControls();
}

void CPrintFormEntriesPage::OnEdit()
{
    COneFormEntry* current = CurrentLine();
    if (!current || !m_editLine)
        return;
    // The editor works on a copy, so a cancelled edit leaves the line in the form as it was.
    COneFormEntry line = *current;
    if (!m_editLine(line, QString::number(m_row)))
        return;
    *current = line;
    int index = m_row;
    m_list->SetEntry(CReportListCtrl::Update, index, current);
}

void CPrintFormEntriesPage::OnDelete()
{
    CFormList* form = CurrentForm();
    COneFormEntry* line = CurrentLine();
    if (!form || !line)
        return;
    // The row goes first, while its line still exists.
    int index = m_row;
    // Removing a row can move the selection, and m_row still holds the old row at that moment.
    m_filling = true;
    m_list->SetEntry(CReportListCtrl::Delete, index, line);
    m_filling = false;
    // Starts at -1 and receives the row to select next; if it is still negative afterwards, the
    // selection is cleared and the line buttons go off.
    int selected = -1;
    PrintFormRules::DeleteLine(*form, m_row, &selected);
    m_row = selected;
    if (selected >= 0)
        m_list->SelectLine(selected);
    else
        m_list->clearSelection();
    EnableControls();
}

void CPrintFormEntriesPage::OnNoTag()
{
    if (COneFormEntry* line = CurrentLine()) {
        line->m_tagName.clear();
        int index = m_row;
        m_list->SetEntry(CReportListCtrl::Update, index, line);
    }
}

void CPrintFormEntriesPage::OnNoText()
{
    if (COneFormEntry* line = CurrentLine()) {
        line->m_textNumber = 0;
        int index = m_row;
        m_list->SetEntry(CReportListCtrl::Update, index, line);
    }
}

void CPrintFormEntriesPage::OnType()
{
    if (CFormList* form = CurrentForm(); form && m_type->currentIndex() >= 0)
        form->m_formType = m_type->currentIndex();
}

void CPrintFormEntriesPage::OnFlags()
{
    if (CFormList* form = CurrentForm()) {
        // Both flags are written on either click, and any non-zero value becomes 1: a stored 2
        // shows as checked and turns into 1 when the other box is clicked.
        form->m_option3 = m_leadingZeros->isChecked() ? 1 : 0;
        form->m_option1 = m_units->isChecked() ? 1 : 0;
    }
}

void CPrintFormEntriesPage::OnSetActive()
{
    // The working copy is held by reference, and its current form may have changed since the page
    // was last shown.
    ShowForm(m_copy.current);
}
