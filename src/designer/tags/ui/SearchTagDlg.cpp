/*
 * Lists where a tag is used, limited to the places ticked in the scope boxes. The constructor
 * loads the text, the whole-name choice and the scope bits from RunSearchSettings, and OnCancel
 * writes them back when the sheet finishes, so a later find sheet can start from them. Changing
 * the text or a box updates the Search button; OnSearch asks SearchTagUsageLines for the lines to
 * show.
 */
#include "designer/tags/ui/SearchTagDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/TagSearch.h"
#include "designer/tags/ui/SearchObjPage.h"

namespace {

// The captions of the scope boxes by bit.
constexpr std::array<unsigned, 6> kScopeCaptions = {TextId(44436), TextId(44437), TextId(44438),
                                                    TextId(44439), TextId(44440), TextId(44441)};

}  // namespace

// The order matters: Qt calls the slots of finished in the order they were connected, and both
// pages write wholeName, so the object page's box is the one that stays.
void AddFindSheetPages(CMyPropSheet& sheet, const TagSheetContext& context)
{
    sheet.AddPage(new CSearchTagDlg(sheet, context), ResText(44442));
    sheet.AddPage(new CSearchObjPage(sheet, context), ResText(44443));
}

CSearchTagDlg::CSearchTagDlg(CMyPropSheet& sheet, TagSheetContext context)
    : m_sheet(sheet), m_context(std::move(context))
{
    auto* layout = new QGridLayout(this);
    m_text = new QComboBox(this);
    m_text->setEditable(true);
    m_text->setInsertPolicy(QComboBox::NoInsert);
    for (const int list : {2, 0, 1})
        for (const auto& tag : m_context.project.m_tagLists[static_cast<size_t>(list)])
            m_text->addItem(ProjectText(tag->m_name));
    const TagSearchSettings& settings = RunSearchSettings();
    // Comes after the fill, since adding the first item to an empty combo box makes it current and
    // puts its name in the edit field.
    m_text->setEditText(ProjectText(settings.text));
    layout->addWidget(m_text, 0, 0, 1, 2);
    m_whole = new QCheckBox(ResText(44444), this);
    m_whole->setChecked(settings.wholeName);
    layout->addWidget(m_whole, 1, 0);
    for (size_t bit = 0; bit < m_scope.size(); ++bit) {
        m_scope[bit] = new QCheckBox(ResText(kScopeCaptions[bit]), this);  // text numbers: passed in
        m_scope[bit]->setChecked((settings.scope & (1 << bit)) != 0);
        // Two boxes a row: bit 3 lands in row 3, column 1, and bit 5 ends in row 4, just above the
        // results.
        layout->addWidget(m_scope[bit], 2 + static_cast<int>(bit / 2), static_cast<int>(bit % 2));
        connect(m_scope[bit], &QCheckBox::clicked, this, &CSearchTagDlg::OnScopeChanged);
    }
    connect(m_whole, &QCheckBox::clicked, this, &CSearchTagDlg::OnScopeChanged);
    m_search = new QPushButton(ResText(44445), this);
    m_search->setAutoDefault(false);
    layout->addWidget(m_search, 0, 2);
    m_results = new QListWidget(this);
    layout->addWidget(m_results, 5, 0, 1, 3);
    connect(m_search, &QPushButton::clicked, this, &CSearchTagDlg::OnSearch);
    connect(m_text, &QComboBox::editTextChanged, this, &CSearchTagDlg::UpdateSearchButton);
    // Enter anywhere on the page searches, also while Search is disabled.
    HandleReturnKeyIn(this, [this] { OnSearch(); });
    UpdateSearchButton();
    // However the sheet closes, this page keeps its settings first, then the object page.
    connect(&m_sheet, &QDialog::finished, this, &CSearchTagDlg::OnCancel);
}

// Box i gives bit i: boxes 0 and 3 ticked make 1 + 8 = 9, the form in which settings.scope is
// kept.
int CSearchTagDlg::ScopeBits() const
{
    int bits = 0;
    for (size_t bit = 0; bit < m_scope.size(); ++bit)
        if (m_scope[bit]->isChecked())
            bits |= 1 << bit;
    return bits;
}

void CSearchTagDlg::UpdateSearchButton()
{
    m_search->setEnabled(ScopeBits() != 0 && !m_text->currentText().isEmpty());
}

void CSearchTagDlg::OnScopeChanged()
{
    m_results->clear();
    UpdateSearchButton();
}

void CSearchTagDlg::OnSearch()
{
    if (!m_context.scope)
        return;
    // Qt stacks override cursors, so this needs the matching restore at the end; the return for an
    // unset scope stays ahead of it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ReferenceScope scope = m_context.scope();
    // Only the first search of this page makes this extra pass; what it puts into removed is not
    // used.
    if (!m_bCrossReferenceBuilt) {
        std::vector<std::string> removed;
        scope.masks.SearchTagUsage(nullptr, nullptr, nullptr, &removed);
        m_bCrossReferenceBuilt = true;
    }
    m_results->clear();
    const std::vector<std::string> lines =
        SearchTagUsageLines(scope, FromProjectText(m_text->currentText()), m_whole->isChecked(), ScopeBits());
    for (const std::string& line : lines)
        m_results->addItem(QString::fromStdString(line));
    QGuiApplication::restoreOverrideCursor();
}

void CSearchTagDlg::OnCancel()
{
    TagSearchSettings& settings = RunSearchSettings();
    settings.text = FromProjectText(m_text->currentText());
    settings.wholeName = m_whole->isChecked();
    settings.scope = ScopeBits();
}
