/*
 * Edits the mode settings of a recipe object: the mode, the table columns, and for each listed
 * function whether it is used and which mask it has. The work is done on m_enh, a copy that
 * SetExtension takes and OnOK writes back. RecipeRules makes the changes, and the page then
 * rebuilds the affected list rows. After a change of selection or mode, ShowSelectedFunction must
 * run before Enable, because the mask combo is enabled by the state of the used box.
 */
#include "designer/objects/ui/RcpModePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/RecipeSheetRules.h"

namespace {

// Fetched anew on each call, so the page holds no reference to a project.
CProjectData& Project()
{
    return GetTagChoiceProject();
}

}  // namespace

CRcpModePage::CRcpModePage(QWidget* parent)
    : QWidget(parent),
      m_functions(new QTreeWidget(this)),
      m_used(new QCheckBox(ResText(45190), this)),
      m_masks(new QComboBox(this)),
      m_name(new QLineEdit(this))
{
    setWindowTitle(ResText(45183));
    auto* layout = new QVBoxLayout(this);
    for (int choice = 0; choice < 2; ++choice) {
        // text numbers: 45184, 45185
        m_mode[static_cast<size_t>(choice)] = new QRadioButton(ResText(45184 + static_cast<unsigned>(choice)), this);
        layout->addWidget(m_mode[static_cast<size_t>(choice)]);
        // choice is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(m_mode[static_cast<size_t>(choice)], &QRadioButton::clicked, this, [this, choice] { OnMode(choice); });
    }
    for (int bit = 0; bit < 3; ++bit) {
        // text numbers: 45186-45188
        m_columns[static_cast<size_t>(bit)] = new QCheckBox(ResText(45186 + static_cast<unsigned>(bit)), this);
        layout->addWidget(m_columns[static_cast<size_t>(bit)]);
        connect(m_columns[static_cast<size_t>(bit)], &QCheckBox::clicked, this, [this, bit] { OnColumn(bit); });
    }
    layout->addWidget(new QLabel(ResText(45189), this));
    m_functions->setColumnCount(3);
    m_functions->setRootIsDecorated(false);
    m_functions->header()->hide();
    m_functions->setColumnWidth(0, 24);
    m_functions->setColumnWidth(1, 220);
    layout->addWidget(m_functions, 1);
    auto* details = new QGridLayout;
    details->addWidget(new QLabel(ResText(45152), this), 0, 0);
    details->addWidget(m_name, 0, 1);
    details->addWidget(m_used, 1, 0, 1, 2);
    details->addWidget(new QLabel(ResText(45191), this), 2, 0);
    details->addWidget(m_masks, 2, 1);
    layout->addLayout(details);
    // The name only shows which function is selected; nothing is read back from it.
    m_name->setReadOnly(true);
    connect(m_functions, &QTreeWidget::currentItemChanged, this, [this] { OnFunctionSelected(); });
    // clicked and activated come from the user alone, so setting these controls in code does not
    // call the handlers.
    connect(m_used, &QCheckBox::clicked, this, &CRcpModePage::OnFunctionUsed);
    connect(m_masks, &QComboBox::activated, this, &CRcpModePage::OnTargetMask);
}

// With null the page keeps its present m_enh, and OnOK then writes nothing.
void CRcpModePage::SetExtension(CVfRcpEnh* extension)
{
    m_record = extension;
    if (extension)
        m_enh.Assign(*extension);
    m_modeOne = m_enh.IsModeOne();
}

void CRcpModePage::OnSetActive()
{
    // Set up only once: coming back to the page must not undo what was chosen on it.
    if (m_initialised)
        return;
    m_initialised = true;
    {
        const QSignalBlocker blocker(m_masks);
        m_masks->clear();
        // Only masks whose m_mode is 1 are offered as targets, and null entries are skipped.
        for (const auto& mask : Project().m_masks)
            if (mask && mask->m_mode == 1)
                m_masks->addItem(FromArchiveText(mask->m_fileName));
    }
    if (!m_enh.IsModeOne())
        m_enh.m_option = 0;
    m_mode[m_enh.IsModeOne() ? 1 : 0]->setChecked(true);
    // Each bit stands for one column: a value of 5, binary 101, checks the first and third boxes
    // and clears the second.
    for (int bit = 0; bit < 3; ++bit)
        m_columns[static_cast<size_t>(bit)]->setChecked((m_enh.m_functionSwitches >> bit) & 1);
    BuildLines();
    {
        // The first row is selected silently, as ShowSelectedFunction follows anyway; outside mode
        // one it takes the selection away again.
        const QSignalBlocker blocker(m_functions);
        m_functions->setCurrentItem(m_functions->topLevelItem(0));
    }
    ShowSelectedFunction();
    Enable();
}

void CRcpModePage::OnOK()
{
    if (m_record)
        m_record->Assign(m_enh);
}

void CRcpModePage::OnMode(int choice)
{
    RecipeRules::SetMode(m_enh, choice);
    // Updated before the callback, so that a listener already finds the new mode.
    m_modeOne = m_enh.IsModeOne();
    if (m_modeChanged)
        m_modeChanged();
    // Read before BuildLines, which deletes the rows and ends with none selected.
    const int selected = SelectedFunction();
    BuildLines();
    if (selected >= 0 && m_enh.IsModeOne()) {
        const QSignalBlocker blocker(m_functions);
        m_functions->setCurrentItem(m_functions->topLevelItem(selected));
    }
    ShowSelectedFunction();
    Enable();
}

void CRcpModePage::OnColumn(int bit)
{
    QCheckBox* box = m_columns[static_cast<size_t>(bit)];
    // When the rule refuses the change, the box is checked again so that it agrees with the
    // switches; setChecked does not emit clicked, so this handler is not entered again.
    if (!RecipeRules::SetTableColumn(m_enh.m_functionSwitches, bit, box->isChecked()))
        box->setChecked(true);
}

void CRcpModePage::OnFunctionUsed()
{
    const int index = SelectedFunction();
    if (index < 0)
        return;
    RecipeRules::SetFunctionUsed(m_enh, index, m_used->isChecked());
    // Only this row's text depends on the change here, and Enable then lets the mask combo follow
    // the used box.
    BuildLine(index);
    Enable();
}

void CRcpModePage::OnFunctionSelected()
{
    ShowSelectedFunction();
    Enable();
}

void CRcpModePage::OnTargetMask()
{
    const int index = SelectedFunction();
    // The index test comes first, so the rule is not called without a selected function; the row
    // is rebuilt only when the rule returns true.
    if (index >= 0 && RecipeRules::SetFunctionMask(m_enh, index, ToArchiveText(m_masks->currentText()), Project()))
        BuildLine(index);
}

// Creates all rows before filling them, because BuildLine finds its row by index. It leaves no row
// selected, so the caller has to restore a selection.
void CRcpModePage::BuildLines()
{
    const QSignalBlocker blocker(m_functions);
    m_functions->clear();
    for (size_t i = 0; i < RecipeRules::kModeFunctions.size(); ++i)
        m_functions->addTopLevelItem(new QTreeWidgetItem(m_functions));
    for (int i = 0; i < static_cast<int>(RecipeRules::kModeFunctions.size()); ++i)
        BuildLine(i);
    m_functions->setCurrentItem(nullptr);
}

// Also makes the row current, with signals held back, so a caller that wants another selection
// must set it afterwards.
void CRcpModePage::BuildLine(int index)
{
    QTreeWidgetItem* item = m_functions->topLevelItem(index);
    if (!item)
        return;
    const QString line = FromArchiveText(
        RecipeRules::ModeFunctionLine(m_enh, index, GetModelContext().GetFuncs(), Project()));
    // The line holds its columns separated by tabs: a line with two tabs fills all three, while a
    // shorter one leaves the remaining cells as they are.
    const QStringList columns = line.split(QLatin1Char('\t'));
    for (int column = 0; column < 3 && column < columns.size(); ++column)
        item->setText(column, columns[column]);
    const QSignalBlocker blocker(m_functions);
    m_functions->setCurrentItem(item);
}

void CRcpModePage::ShowSelectedFunction()
{
    // Both controls are set from the data here, so their signals are held back.
    const QSignalBlocker usedBlocker(m_used);
    const QSignalBlocker maskBlocker(m_masks);
    // Outside mode one no function can be selected, so the details are emptied and the used box is
    // cleared.
    if (!m_enh.IsModeOne()) {
        m_used->setChecked(false);
        const QSignalBlocker listBlocker(m_functions);
        m_functions->setCurrentItem(nullptr);
        m_masks->setCurrentIndex(-1);
        m_name->clear();
        return;
    }
    const int index = SelectedFunction();
    m_used->setChecked(RecipeRules::IsFunctionUsed(m_enh, index));
    m_name->setText(index >= 0 ? FromArchiveText(RecipeRules::ModeFunctionName(GetModelContext().GetFuncs(), index))
                               : QString());
    std::string mask;
    if (index >= 0)
        GetMaskNameByNumber(Project().m_masks, &mask, m_enh.m_masks[static_cast<size_t>(index)]);
    // An empty name gives no selection, and so does a mask that is not in the combo, since
    // findText then returns -1.
    m_masks->setCurrentIndex(mask.empty() ? -1 : m_masks->findText(FromArchiveText(mask)));
}

void CRcpModePage::Enable()
{
    const bool modeOne = m_enh.IsModeOne() != 0;
    m_functions->setEnabled(modeOne);
    m_used->setEnabled(modeOne);
    m_masks->setEnabled(modeOne && m_used->isChecked());
}

// The rows stand in the order of kModeFunctions, so the row number is also the index of the
// function and of its entry in m_enh.m_masks; -1 means no row is selected.
int CRcpModePage::SelectedFunction() const
{
    QTreeWidgetItem* item = m_functions->currentItem();
    return item ? m_functions->indexOfTopLevelItem(item) : -1;
}
