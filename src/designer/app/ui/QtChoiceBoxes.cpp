/*
 * Puts a combo box and a list widget behind the same ChoiceBox interface, so calling code can
 * fill, search and select without knowing which one it has. Names are converted in both
 * directions: ToDisplay makes Unicode from the 8-bit form, FromDisplay turns it back, and searches
 * compare the converted form. The adapters hold plain references, so a widget must outlive its
 * adapter. The free functions at the end fill a list or combo directly.
 */
#include "designer/app/ui/QtChoiceBoxes.h"

#include <vector>

#include <QComboBox>
#include <QSignalBlocker>
#include <QListWidget>
#include <QString>

#include "platform/Charset.h"

namespace {

// Tag names are stored in the project's 8-bit code page.
QString ToDisplay(const std::string& entry)
{
    return QString::fromStdString(platform::CodePageToUtf8(entry, platform::CodePage::Ansi));
}

std::string FromDisplay(const QString& text)
{
    return platform::Utf8ToCodePage(text.toStdString(), platform::CodePage::Ansi);
}

// Names that differ just in case are different entries: "Pump" does not find "PUMP".
constexpr Qt::MatchFlags kExactMatch = Qt::MatchExactly | Qt::MatchCaseSensitive;

}  // namespace

int QtComboChoiceBox::GetCount() const
{
    return m_combo.count();
}

std::string QtComboChoiceBox::GetEntryText(int index) const
{
    if (index < 0 || index >= m_combo.count())
        return {};
    return FromDisplay(m_combo.itemText(index));
}

int QtComboChoiceBox::FindExact(const std::string& text) const
{
    return m_combo.findText(ToDisplay(text), kExactMatch);
}

// An index outside the combo clears the selection, so the -1 of a failed FindExact can be passed
// straight in. Signals are not blocked here, so a changed index reaches the combo's listeners.
int QtComboChoiceBox::Select(int index)
{
    if (index < 0 || index >= m_combo.count()) {
        m_combo.setCurrentIndex(-1);
        return -1;
    }
    m_combo.setCurrentIndex(index);
    return index;
}

void QtComboChoiceBox::ClearSelection()
{
    m_combo.setCurrentIndex(-1);
}

int QtComboChoiceBox::AddEntry(const std::string& text)
{
    m_combo.addItem(ToDisplay(text));
    return m_combo.count() - 1;
}

void QtComboChoiceBox::Reserve(int count)
{
    // Qt's item models grow as needed; there is no storage to set aside.
    (void)count;
}

int QtListChoiceBox::GetCount() const
{
    return m_list.count();
}

std::string QtListChoiceBox::GetEntryText(int index) const
{
    // QListWidget gives null for a row that does not exist, so a bad index yields an empty name.
    const QListWidgetItem* item = m_list.item(index);
    return item ? FromDisplay(item->text()) : std::string();
}

int QtListChoiceBox::FindExact(const std::string& text) const
{
    const QString wanted = ToDisplay(text);
    for (int row = 0; row < m_list.count(); ++row)
        if (m_list.item(row)->text() == wanted)
            return row;
    return -1;
}

int QtListChoiceBox::Select(int index)
{
    if (index < 0 || index >= m_list.count()) {
        ClearSelection();
        return -1;
    }
    m_list.setCurrentRow(index);
    return index;
}

void QtListChoiceBox::ClearSelection()
{
    // clearSelection() removes the highlight but leaves the current row in place; the next call
    // removes that too.
    m_list.clearSelection();
    m_list.setCurrentRow(-1);
}

int QtListChoiceBox::AddEntry(const std::string& text)
{
    m_list.addItem(ToDisplay(text));
    return m_list.count() - 1;
}

void QtListChoiceBox::Reserve(int count)
{
    // Qt's item models grow as needed; there is no storage to set aside.
    (void)count;
}

void FillValueTextList(const CProjectData& project, QListWidget& list, const std::string& name, bool isDataBlock,
                       bool isListEntry)
{
    std::vector<std::string> lines;
    BuildValueTextList(project, lines, name, isDataBlock, isListEntry);
    list.clear();
    for (const std::string& line : lines)
        list.addItem(QString::fromStdString(line));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void FillValueTextList(QListWidget& list, const std::string& name, bool isDataBlock, bool isListEntry)
{
    FillValueTextList(GetTagChoiceProject(), list, name, isDataBlock, isListEntry);
}

void FillItemCombo(QComboBox& combo, const std::vector<std::string>& items, int selected)
{
    // Holds until the function returns, so clearing, filling and selecting all stay silent. A
    // caller that depends on the new selection must act on it itself.
    const QSignalBlocker blocker(&combo);
    combo.clear();
    for (const std::string& item : items)
        combo.addItem(QString::fromStdString(platform::CodePageToUtf8(item, 1252)));
    // Comes last because Qt may make the first entry current while the combo fills; -1 leaves
    // nothing selected.
    combo.setCurrentIndex(selected);
}
