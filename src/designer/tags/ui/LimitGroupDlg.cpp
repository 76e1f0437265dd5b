/*
 * Edits the project's limit groups through a list with five fields below it, and hands one group's
 * values to the caller. m_nShownRow ties the fields to a group: it indexes both the list and
 * m_limitPresets, so rows and groups must stay in the same order. Stored and typed words alike
 * pass through SplitLimitGroupRow before they are shown or kept.
 */
#include "designer/tags/ui/LimitGroupDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/ui/TagSheetContext.h"

namespace {

// The labels of the fields: minimum, lower limit, preset, upper limit, maximum.
constexpr std::array<unsigned, 5> kLabels = {TextId(1278), TextId(1276), TextId(1274), TextId(1251), TextId(1249)};

// Gives pointers into the group, so callers can write through them. The order matches kLabels and
// m_fields, and one index serves label, field and word.
std::array<std::string*, 5> WordsOf(COneLimitGroup& group)
{
    return {&group.m_minimum, &group.m_lowerLimit, &group.m_preset, &group.m_upperLimit, &group.m_maximum};
}

QStringList RowCells(const std::array<std::string, 5>& words)
{
    QStringList cells;
    for (const std::string& word : words)
        cells << ProjectText(word);
    return cells;
}

std::array<std::string, 5> RowOf(COneLimitGroup& group)
{
    std::string row;
    for (const std::string* word : WordsOf(group))
        row += (row.empty() ? "" : "\t") + *word;
    return SplitLimitGroupRow(row);
}

// Text that does not start with a number, an empty field included, makes stoll throw and counts as
// 0, as does a number beyond 64 bits. What fits is cut to 32 bits: "4294967295" comes out as -1.
int64_t SignedValue(const std::string& text)
{
    try {
        return static_cast<int32_t>(std::stoll(text));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

CLimitGroupDlg::CLimitGroupDlg(CProjectData& project, QWidget* parent) : QDialog(parent), m_project(project)
{
    setWindowTitle(ResText(44424));
    auto* layout = new QGridLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(5);
    m_list->setRootIsDecorated(false);
    QStringList titles;
    for (size_t i = 0; i < 5; ++i) {
        titles << ResText(kLabels[i]);  // text numbers: passed in
        m_fields[i] = new CFilterEdit(this);
        m_fields[i]->SetInputClass(InputClass::SignedDecimal);
        m_fields[i]->setMaxLength(31);
        layout->addWidget(new QLabel(ResText(kLabels[i]), this), 1, static_cast<int>(i));  // text numbers: passed in
        layout->addWidget(m_fields[i], 2, static_cast<int>(i));
    }
    m_list->setHeaderLabels(titles);
    for (COneLimitGroup& group : m_project.m_limitPresets)
        m_list->addTopLevelItem(new QTreeWidgetItem(RowCells(RowOf(group))));
    layout->addWidget(m_list, 0, 0, 1, 5);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(ResText(419));
    buttons->button(QDialogButtonBox::Cancel)->setText(ResText(1594));
    layout->addWidget(buttons, 3, 0, 1, 5);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLimitGroupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLimitGroupDlg::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CLimitGroupDlg::OnRowChanged);
    // Comes last because it needs the list and the fields. It moves m_nShownRow from -1 to 0,
    // which accept relies on as an index, so the project must hold at least one group.
    LoadRow(0);
}

void CLimitGroupDlg::LoadRow(int row)
{
    COneLimitGroup& group = m_project.m_limitPresets[static_cast<size_t>(row)];
    const std::array<std::string, 5> words = RowOf(group);
    const std::array<std::string*, 5> stored = WordsOf(group);
    for (size_t i = 0; i < 5; ++i) {
        *stored[i] = words[i];
        m_fields[i]->setText(ProjectText(words[i]));
    }
    m_nShownRow = row;
    // Making the row current changes the selection; with the list's signals blocked, that does not
    // call OnRowChanged.
    const QSignalBlocker blocker(m_list);
    m_list->setCurrentItem(m_list->topLevelItem(row));
}

void CLimitGroupDlg::StoreShownRow()
{
    if (m_nShownRow < 0)
        return;
    std::array<std::string, 5> words;
    for (size_t i = 0; i < 5; ++i)
        words[i] = FromProjectText(m_fields[i]->text());
    words = SplitLimitGroupRow(JoinLimitGroupRow(words));
    COneLimitGroup& group = m_project.m_limitPresets[static_cast<size_t>(m_nShownRow)];
    const std::array<std::string*, 5> stored = WordsOf(group);
    for (size_t i = 0; i < 5; ++i)
        *stored[i] = words[i];
    const QStringList cells = RowCells(words);
    QTreeWidgetItem* item = m_list->topLevelItem(m_nShownRow);
    for (int column = 0; column < 5; ++column)
        item->setText(column, cells[column]);
}

void CLimitGroupDlg::OnRowChanged()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row == m_nShownRow)
        return;
    // Stores first: LoadRow overwrites the fields and m_nShownRow, and the edits of the row being
    // left would be lost.
    StoreShownRow();
    LoadRow(row);
}

void CLimitGroupDlg::accept()
{
    StoreShownRow();
    const std::array<std::string, 5> words = RowOf(m_project.m_limitPresets[static_cast<size_t>(m_nShownRow)]);
    // LimitValues is filled from the maximum down to the minimum, the reverse of the word order:
    // words 1, 2, 3, 4, 5 give {5, 4, 3, 2, 1}.
    m_chosen = {SignedValue(words[4]), SignedValue(words[3]), SignedValue(words[2]), SignedValue(words[1]),
                SignedValue(words[0])};
    QDialog::accept();
}
