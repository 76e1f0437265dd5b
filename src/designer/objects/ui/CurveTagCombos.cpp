/*
 * Fills combo boxes and lists with tags from several sources, in the order given, and translates
 * between a tag name and its entry text. The fill, select and read functions must agree on the
 * entry format.
 */
#include "designer/objects/ui/CurveTagCombos.h"

#include <QComboBox>
#include <QListWidget>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"

void FillCurveTagCombo(QComboBox& combo, const std::vector<CurveTagSource>& sources)
{
    combo.clear();
    QtComboChoiceBox box(combo);
    for (const CurveTagSource& s : sources)
        FillTagCombo(&box, s.list, s.class0, s.class2, s.class1, true, nullptr);
    // QComboBox selects an entry by itself when filled from empty, so the selection is cleared and
    // the caller has to choose one.
    combo.setCurrentIndex(-1);
}

void FillCurveTagList(QListWidget& list, const std::vector<CurveTagSource>& sources)
{
    list.clear();
    QtListChoiceBox box(list);
    for (const CurveTagSource& s : sources)
        FillTagCombo(nullptr, s.list, s.class0, s.class2, s.class1, true, &box);
}

bool SelectCurveTag(QComboBox& combo, const std::string& name)
{
    QtComboChoiceBox box(combo);
    const COneTagInfo* tag = name.empty() ? nullptr : GetTagChoiceProject().FindTagByName(name);
    // The entry text includes the data type, so the tag is looked up first. An empty or unknown
    // name, or a tag that was not filled in, clears the selection and gives false.
    const int index = tag ? box.FindExact(FormatTagListEntry(tag->m_name, tag->m_dataType, true)) : -1;
    combo.setCurrentIndex(index);
    return index >= 0;
}

std::string SelectedCurveTag(const QComboBox& combo)
{
    if (combo.currentIndex() < 0)
        return std::string();
    QtComboChoiceBox box(const_cast<QComboBox&>(combo));
    return GetListEntryName(box.GetEntryText(combo.currentIndex()), true);
}

std::string CurveTagListEntry(const std::string& name)
{
    const COneTagInfo* tag = name.empty() ? nullptr : GetTagChoiceProject().FindTagByName(name);
    return tag ? FormatTagListEntry(tag->m_name, tag->m_dataType, false) : std::string("\t");
}
