/*
 * Searches all masks for objects of a chosen kind by value and shows the hits in three columns.
 * The kind drives the page: it fills the value choices, sets the caption and one column heading,
 * and goes with the value into SearchMaskObjects. m_hits holds the last result and FillResultList
 * redraws from it, so a column click needs no new search. m_columns says which role each column
 * shows.
 */
#include "designer/tags/ui/SearchObjPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "designer/app/ui/ResText.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"

namespace {

constexpr int kRoleValue = 0;
constexpr int kRoleMask = 1;
constexpr int kMinimumPositionWidth = 120;

}  // namespace

CSearchObjPage::CSearchObjPage(CMyPropSheet& sheet, TagSheetContext context)
    : m_sheet(sheet), m_context(std::move(context))
{
    auto* layout = new QGridLayout(this);
    m_kind = new QComboBox(this);
    // The kind travels as item data, so equal translated names cannot mix kinds up.
    for (int kind = ObjectKind::Text; kind <= ObjectKind::HelpWindow; ++kind)
        m_kind->addItem(ResText(static_cast<unsigned>(33067 + kind)), kind);  // text numbers: 33069-33090
    m_caption = new QLabel(this);
    m_value = new QComboBox(this);
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_whole = new QCheckBox(ResText(44446), this);
    m_search = new QPushButton(ResText(44445), this);
    m_search->setAutoDefault(false);
    m_results = new QTreeWidget(this);
    m_results->setRootIsDecorated(false);
    m_results->setSortingEnabled(false);
    layout->addWidget(m_kind, 0, 0, 1, 2);
    layout->addWidget(m_search, 0, 2);
    layout->addWidget(m_caption, 1, 0);
    layout->addWidget(m_value, 1, 1);
    layout->addWidget(m_whole, 2, 0, 1, 2);
    layout->addWidget(m_results, 3, 0, 1, 3);
    // The activated signal comes only from the user, so the constructor calls FillValueCombo
    // itself for the first kind.
    connect(m_kind, &QComboBox::activated, this, &CSearchObjPage::FillValueCombo);
    connect(m_search, &QPushButton::clicked, this, &CSearchObjPage::OnSearch);
    connect(m_results->header(), &QHeaderView::sectionClicked, this, &CSearchObjPage::OnColumnClick);
    m_results->header()->setSectionsClickable(true);
    HandleReturnKeyIn(this, [this] { OnSearch(); });
    connect(&m_sheet, &QDialog::finished, this, &CSearchObjPage::OnCancel);
    FillValueCombo();
    FillResultList(true);
}

// 0 stands for no kind chosen; the kinds in the combo box start above it, and OnSearch and
// FillValueCombo stop on it.
int CSearchObjPage::ChosenKind() const
{
    return m_kind->currentIndex() < 0 ? 0 : m_kind->currentData().toInt();
}

void CSearchObjPage::FillValueCombo()
{
    const int kind = ChosenKind();
    if (kind == 0)
        return;
    m_value->clear();
    const std::string projectDir = m_context.scope ? m_context.scope().projectDir : std::string();
    for (const std::string& value : SearchValueChoices(m_context.project, kind, projectDir))
        m_value->addItem(ProjectText(value));
    const int criterion = SearchCriterionOf(kind);
    m_caption->setText(ResText(CriterionTitleId(criterion)) + QStringLiteral(":"));  // text numbers: passed in
    m_value->setEnabled(criterion >= 0);
    FillResultList(true);
}

void CSearchObjPage::OnSearch()
{
    // Clearing first means that a search which stops early or finds nothing leaves an empty list,
    // not the hits of the search before.
    m_hits.clear();
    m_results->clear();
    const int kind = ChosenKind();
    if (!m_context.scope || kind == 0)
        return;
    ReferenceScope scope = m_context.scope();
    const std::string value = SearchValueOfEntry(kind, FromProjectText(m_value->currentText()));
    m_hits = SearchMaskObjects(scope, kind, value, m_whole->isChecked());
    if (m_hits.empty()) {
        MessageBoxById(872, "", platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
        return;
    }
    FillResultList(true);
}

void CSearchObjPage::OnColumnClick(int column)
{
    if (column == 0)
        return;
    // Click may reassign the roles, so the headings and widths are rebuilt along with the rows.
    m_columns.Click(column);
    FillResultList(true);
}

void CSearchObjPage::FillResultList(bool rebuildColumns)
{
    m_results->clear();
    if (rebuildColumns) {
        QStringList titles;
        for (int column = 0; column < 3; ++column) {
            // The role, not the column, decides the heading, its length limit and the width. Role
            // 2 carries the heading of the chosen kind's criterion, up to 50 characters; the other
            // two have fixed headings cut at 19.
            const int role = m_columns.roleAt[static_cast<size_t>(column)];
            const unsigned title = role == kRoleValue  ? TextId(871)
                                   : role == kRoleMask ? TextId(442)
                                                       : CriterionTitleId(SearchCriterionOf(ChosenKind()));
            titles << ResText(title).left(role == 2 ? 50 : 19);  // text numbers: passed in
        }
        m_results->setColumnCount(3);
        m_results->setHeaderLabels(titles);
        for (int column = 0; column < 3; ++column) {
            const bool position = m_columns.roleAt[static_cast<size_t>(column)] == 2;
            // The other two columns take 150 pixels each, hence the 300: a viewport of 500 leaves
            // 200 here, while one of 350 would leave 50 and the column gets 120 instead.
            m_results->setColumnWidth(
                column, position ? std::max(m_results->viewport()->width() - 300, kMinimumPositionWidth) : 150);
        }
    }
    for (const COneSearchHit& hit : m_hits) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << ProjectText(m_columns.TextOf(hit, column));
        m_results->addTopLevelItem(new QTreeWidgetItem(cells));
    }
}

// Connected to the sheet's finished signal, so it runs however the sheet closes. Of the shared
// search settings it writes only wholeName.
void CSearchObjPage::OnCancel()
{
    m_hits.clear();
    RunSearchSettings().wholeName = m_whole->isChecked();
}
