/*
 * Helpers shared by the tag pages: text conversion between the project's code page and Qt, Return
 * key handling, radio groups and the tag list. The list helpers build on each other: FillTagRows
 * writes the rows in the order of the tag list, so SelectOnlyRow can take an index of that list as
 * its row number. CheckRadio and these two block the widget's signals, so that changes made from
 * code do not reach a page's slots.
 */
#include "designer/tags/ui/TagSheetContext.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QTreeWidget>
#include <QWidget>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/ResText.h"

#include "platform/Charset.h"

namespace {

class ReturnKeyFilter : public QObject {
public:
    ReturnKeyFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        // One key stroke can arrive as ShortcutOverride and then as KeyPress. Both are consumed,
        // but only KeyPress runs the action, so it does not run twice.
        if (event->type() == QEvent::KeyPress && m_action)
            m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

}  // namespace

QString ProjectText(const std::string& text)
{
    return QString::fromStdString(platform::CodePageToUtf8(text, platform::CodePage::Ansi));
}

std::string FromProjectText(const QString& text)
{
    return platform::Utf8ToCodePage(text.toStdString(), platform::CodePage::Ansi);
}

void HandleReturnKey(QLineEdit* edit, std::function<void()> action)
{
    // The edit is the filter's parent, so the filter is deleted along with it.
    edit->installEventFilter(new ReturnKeyFilter(edit, std::move(action)));
}

void HandleReturnKeyIn(QWidget* widget, std::function<void()> action)
{
    auto* filter = new ReturnKeyFilter(widget, std::move(action));
    widget->installEventFilter(filter);
    // Only children present now, at whatever depth, get the filter; widgets added later need a
    // call of their own.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

void KeepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QButtonGroup* AddRadioGroup(QWidget* parent, QLayout* layout, const std::vector<unsigned>& captions)
{
    auto* group = new QButtonGroup(parent);
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(ResText(captions[i]), parent);  // text numbers: passed in
        // Explicit ids, because addButton without one hands out negative numbers, while callers
        // compare checkedId with 0, 1 and so on.
        group->addButton(radio, static_cast<int>(i));
        layout->addWidget(radio);
    }
    return group;
}

void CheckRadio(QButtonGroup* group, int id)
{
    const QSignalBlocker blocker(group);
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

QTreeWidget* NewTagList(QWidget* parent, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    // The rows mirror the project list: the widget never sorts them.
    list->setSortingEnabled(false);
    list->setSelectionMode(mode);
    // The name takes the room the data type, shown whole, leaves.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return list;
}

void FillTagRows(QTreeWidget* list, const TagList& tags)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& tag : tags) {
        const std::string entry = FormatTagListEntry(tag->m_name, tag->m_dataType, false);
        const size_t tab = entry.find('\t');
        // Only the part after the tab goes into the second column: "Level", tab, "W" gives W, and
        // an entry without a tab leaves the column empty.
        list->addTopLevelItem(new QTreeWidgetItem(
            {ProjectText(tag->m_name), QString::fromStdString(tab == std::string::npos ? "" : entry.substr(tab + 1))}));
    }
}

void SelectOnlyRow(QTreeWidget* list, int row)
{
    const QSignalBlocker blocker(list);
    list->clearSelection();
    QTreeWidgetItem* item = list->topLevelItem(row);
    // A row outside the list has no item; the list is then left without a selection.
    if (!item)
        return;
    item->setSelected(true);
    // NoUpdate moves the current row without touching the selection just made.
    list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    list->scrollToItem(item);
}
