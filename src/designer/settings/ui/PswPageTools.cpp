/*
 * Lays out the number field of the password pages and fills, selects and reads their combo boxes.
 * Both functions that change a combo block its signals meanwhile, so a slot connected to it does
 * not take the change for the user's. Selecting with withType and reading the selection cut the
 * name out of an entry with the same call, so a name read here matches its entry again.
 */
#include "designer/settings/ui/PswPageTools.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/base/TextResources.h"
#include "designer/settings/ui/PswNumberField.h"
#include "platform/MessageSink.h"

QHBoxLayout* NumberRow(CPswNumberField& field)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(field.Edit());
    row->addWidget(field.Spin());
    row->addStretch(1);
    return row;
}

void SelectEntryByName(QComboBox& combo, const std::string& name, bool withType)
{
    const QSignalBlocker blocker(&combo);
    QtComboChoiceBox box(combo);
    // An empty name skips the loop and ends with no selection and no message.
    for (int index = 0; index < box.GetCount() && !name.empty(); ++index) {
        const std::string entry = box.GetEntryText(index);
        if ((withType ? GetListEntryName(entry, true) : entry) == name) {
            combo.setCurrentIndex(index);
            return;
        }
    }
    combo.setCurrentIndex(-1);
    if (withType && !name.empty())
        MessageBoxById(33018, name, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
}

std::string SelectedEntryName(const QComboBox& combo)
{
    if (combo.currentIndex() < 0)
        return {};
    // The box takes a non-const combo; it only reads here.
    QtComboChoiceBox box(const_cast<QComboBox&>(combo));
    return GetListEntryName(box.GetEntryText(combo.currentIndex()), true);
}

void FillLevelCombo(QComboBox& combo, int levels)
{
    const QSignalBlocker blocker(&combo);
    combo.clear();
    for (int level = 0; level < levels; ++level)
        combo.addItem(QString::fromStdString(FormatResString(194, {level})));
}
