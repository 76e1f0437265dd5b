/*
 * Fills a tag combo, selects a tag in it and hands the selected name to a record, while the
 * address list follows the selection. The list number, class flags and type flag set by Setup are
 * read by Fill and Select, so Setup has to come before Load. Load keeps a name that could not be
 * selected, and StoreTag consults it so that an untouched page leaves the record as it was.
 * Choosing an entry or using the browse button ends that protection through m_bChosen.
 */
#include "designer/objects/ui/GeneralTagField.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/TagProperties.h"

namespace {
// Data types that choose the lists of ResolveTagSelection: list 0, 1 and 2.
constexpr int kDataTypeOfList[3] = {0, 3, 4};
}  // namespace

CGeneralTagField::CGeneralTagField(QWidget* page)
    : QObject(page), m_combo(new QComboBox(page)), m_browse(new QPushButton(page)), m_addresses(new QListWidget(page))
{
    m_browse->setObjectName(QStringLiteral("tagBrowse"));
    m_browse->setIcon(page->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_addresses->setSelectionMode(QAbstractItemView::NoSelection);
    // Qt emits activated only for a choice by the user, so the index changes made by Fill and
    // Select do not set m_bChosen.
    connect(m_combo, &QComboBox::activated, this, [this] {
        m_bChosen = true;
        OnSelectionChanged();
        emit tagChanged();
    });
    connect(m_browse, &QPushButton::clicked, this, &CGeneralTagField::OnBrowse);
}

void CGeneralTagField::Setup(int list, bool class0, bool class2, bool class1, bool withType)
{
    m_nList = list;
    m_bClass0 = class0;
    m_bClass2 = class2;
    m_bClass1 = class1;
    m_bWithType = withType;
}

int CGeneralTagField::DataTypeOfList() const
{
    // A list number outside 0 to 2 falls back to data type 0; list 1 gives 3 and list 7 gives 0.
    return m_nList >= 0 && m_nList < 3 ? kDataTypeOfList[m_nList] : 0;
}

void CGeneralTagField::Fill()
{
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    QtComboChoiceBox box(*m_combo);
    FillTagCombo(&box, m_nList, m_bClass0, m_bClass2, m_bClass1, m_bWithType, nullptr);
}

void CGeneralTagField::Select(std::string name)
{
    const QSignalBlocker blocker(m_combo);
    QtComboChoiceBox box(*m_combo);
    ResolveTagSelection(&box, name, DataTypeOfList(), m_bWithType, nullptr, nullptr, true);
}

void CGeneralTagField::Load(const std::string& name)
{
    Fill();
    Select(name);
    m_strShown = SelectedName();
    // If the record holds "Pump9" and the combo ends up on "Level1", m_strUnlisted becomes "Pump9"
    // and m_strShown "Level1". An empty name, or one that was found, leaves m_strUnlisted empty.
    m_strUnlisted = !name.empty() && m_strShown != name ? name : std::string();
    m_bChosen = false;
    OnSelectionChanged();
}

std::string CGeneralTagField::SelectedName() const
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return {};
    QtComboChoiceBox box(*m_combo);
    const std::string entry = box.GetEntryText(index);
    return m_bWithType ? GetListEntryName(entry, true) : entry;
}

bool CGeneralTagField::StoreTag(std::string& recordTag, uint16_t mask) const
{
    // The record is left alone only if its tag is still the unlisted name, the combo still shows
    // the substitute and nobody has chosen since. Without this test the substitute entry would
    // replace the stored tag on OK.
    if (!m_strUnlisted.empty() && !m_bChosen && SelectedName() == m_strShown && recordTag == m_strUnlisted)
        return true;
    return UpdateTagUsage(recordTag, SelectedName(), mask, true, true, true, false) == 1;
}

void CGeneralTagField::OnSelectionChanged()
{
    FillValueTextList(*m_addresses, SelectedName(), false, false);
}

void CGeneralTagField::OnBrowse()
{
    const std::string name = EditTagProperties(SelectedName(), m_nNewTagClass, m_browse->window());
    // The tag sheet may have changed the tags, so the list is rebuilt before the name is selected.
    Fill();
    Select(name);
    m_bChosen = true;
    OnSelectionChanged();
    emit tagChanged();
}
