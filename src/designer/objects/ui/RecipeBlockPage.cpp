/*
 * Lets the user pick a recipe's tags by moving entries between two list widgets. The working state
 * is m_lists, loaded from the project and the record on the first activation and written back in
 * OnOK. An add or remove copies the widgets' current rows into m_lists, changes it there and
 * refills both widgets from it, so the widgets never hold state of their own beyond the selection.
 * The recipe name and record count belong to another page and are read through pointers when
 * needed.
 */
#include "designer/objects/ui/RecipeBlockPage.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/VfRecipe.h"

namespace {

constexpr int kInformationHelpTopic = 902;

// Signals stay blocked because clear and setCurrentRow would otherwise run the currentRowChanged
// handlers on a half-filled list. The caller therefore has to update the buttons itself, as
// ShowLists does. A selected value of -1 leaves the list without a current row.
void FillList(QListWidget& list, const std::vector<std::string>& entries, int selected)
{
    const QSignalBlocker blocker(list);
    list.clear();
    for (const std::string& entry : entries)
        list.addItem(FromArchiveText(entry));
    list.setCurrentRow(selected);
}

}  // namespace

CRecipeBlockPage::CRecipeBlockPage(QWidget* parent)
    : QWidget(parent),
      m_recipeList(new QListWidget(this)),
      m_availableList(new QListWidget(this)),
      m_add(new QPushButton(ResText(45180), this)),
      m_remove(new QPushButton(ResText(45181), this)),
      m_information(new QPushButton(ResText(45182), this))
{
    setWindowTitle(ResText(45177));
    // A tag's type stands in one column behind the longest name of both lists.
    for (QListWidget* list : {m_recipeList, m_availableList})
        list->setItemDelegate(new TabbedLineDelegate([this](const QFontMetrics& metrics) { return TypeColumn(metrics); }, list));
    // Return in the sheet presses none of the page's buttons.
    for (QPushButton* button : {m_add, m_remove, m_information})
        button->setAutoDefault(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(45178), this), 0, 0);
    layout->addWidget(new QLabel(ResText(45179), this), 0, 2);
    layout->addWidget(m_recipeList, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_information);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_availableList, 1, 2);
    connect(m_add, &QPushButton::clicked, this, &CRecipeBlockPage::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CRecipeBlockPage::OnRemove);
    connect(m_information, &QPushButton::clicked, this, &CRecipeBlockPage::OnInformation);
    connect(m_availableList, &QListWidget::itemDoubleClicked, this, &CRecipeBlockPage::OnAdd);
    connect(m_recipeList, &QListWidget::itemDoubleClicked, this, &CRecipeBlockPage::OnRemove);
    connect(m_availableList, &QListWidget::currentRowChanged, this, [this] { EnableButtons(); });
    connect(m_recipeList, &QListWidget::currentRowChanged, this, [this] { EnableButtons(); });
}

// Only the pointers are kept, so the record, name and count must outlive the page's use. Reading
// them late lets the information show a name or count typed before OK.
void CRecipeBlockPage::SetRecord(CVfRecipe* record, const std::string* recipeName, const int* records)
{
    m_record = record;
    m_recipeName = recipeName;
    m_records = records;
}

void CRecipeBlockPage::OnSetActive()
{
    // Later activations keep the working lists; loading again would drop the tags moved since the
    // first show.
    if (m_initialised || !m_record)
        return;
    m_initialised = true;
    m_lists.Load(GetTagChoiceProject(), m_record->m_tagNames);
    ShowLists();
    m_lists.CheckCount(m_recipeName ? *m_recipeName : m_record->m_recipeName);
}

void CRecipeBlockPage::OnOK()
{
    // Replaces the record's whole tag list, so it relies on OnSetActive having loaded m_lists
    // before.
    if (m_record)
        m_record->m_tagNames = m_lists.Names();
}

// Add and Remove work on the selections inside m_lists, which know nothing of clicks in the
// widgets until the rows are copied here.
void CRecipeBlockPage::TakeSelections()
{
    m_lists.SelectAvailable(m_availableList->currentRow());
    m_lists.SelectRecipe(m_recipeList->currentRow());
}

void CRecipeBlockPage::OnAdd()
{
    TakeSelections();
    if (m_lists.AvailableSelection() < 0)
        return;
    m_lists.Add();
    ShowLists();
    // The count is checked after an addition, whereas OnRemove needs no check because it can't
    // raise the count.
    m_lists.CheckCount(m_recipeName ? *m_recipeName : std::string());
}

void CRecipeBlockPage::OnRemove()
{
    TakeSelections();
    if (m_lists.RecipeSelection() < 0)
        return;
    m_lists.Remove();
    ShowLists();
}

void CRecipeBlockPage::ShowLists()
{
    FillList(*m_recipeList, m_lists.Recipe(), m_lists.RecipeSelection());
    FillList(*m_availableList, m_lists.Available(), m_lists.AvailableSelection());
    EnableButtons();
}

void CRecipeBlockPage::EnableButtons()
{
    m_add->setEnabled(m_availableList->currentRow() >= 0);
    m_remove->setEnabled(m_recipeList->currentRow() >= 0);
}

// Built from the working lists, so tags added or removed but not yet stored are counted too.
std::vector<std::string> CRecipeBlockPage::InformationLines() const
{
    const std::vector<std::string> names = m_lists.Names();
    const std::string name = m_recipeName ? *m_recipeName : std::string();
    const int records = m_records ? *m_records : 0;
    return RecipeRules::InformationLines(name, records, static_cast<int>(names.size()),
                                         RecipeRules::CarryingBlockNames(GetTagChoiceProject(), names));
}

// Measures the text before the first tab in both lists, so that their type columns line up. With a
// widest name of 60 pixels and two spaces of 8, the stop is at 68. Empty lists give just the width
// of the spaces.
TabLayout CRecipeBlockPage::TypeColumn(const QFontMetrics& metrics) const
{
    int widest = 0;
    for (const QListWidget* list : {m_recipeList, m_availableList})
        for (int row = 0; row < list->count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text().section(QLatin1Char('\t'), 0, 0)));
    const int stop = widest + metrics.horizontalAdvance(QStringLiteral("  "));
    return {{stop}, stop};
}

void CRecipeBlockPage::OnInformation()
{
    const std::vector<std::string> lines = InformationLines();
    CListViewerDlg viewer(this);
    // The viewer gets the address of the local lines, which stay alive because exec returns only
    // after it closes.
    viewer.m_pLines = &lines;
    viewer.m_strCaption = LoadResString(863);
    viewer.m_nTabStops = {20, 140, 180};
    viewer.m_nHelpTopic = kInformationHelpTopic;
    viewer.exec();
}
