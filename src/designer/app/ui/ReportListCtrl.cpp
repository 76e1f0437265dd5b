/*
 * Shows form entries as numbered lines with text, tag name and tag type, and keeps the numbers
 * equal to the row positions. Changes by the program come in through SetEntry, which fills,
 * inserts or removes a line, renumbers where rows have shifted and selects a line. Moves by the
 * user come in through Qt's current-item signal, pass OnItemChanged and go out as SelectionMoved.
 * Both ways select through SelectLine, which sets m_bSelecting so that its own change of the
 * current item is not taken for a move by the user.
 */
#include "designer/app/ui/ReportListCtrl.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFormEntry.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectTags.h"
#include "designer/model/TextListOperations.h"
#include "platform/Charset.h"

namespace {

// The item data role that holds the line's character-set index.
constexpr int kCharsetRole = Qt::UserRole;

int WindowsCharsetOf(int charsetIndex)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    return funcs ? funcs->GetCharsetNumber(charsetIndex) : 0;
}

const QFont* ApplicationCharsetFont(int charsetIndex)
{
    const CVantrelApp* app = CVantrelApp::Get();
    return app ? app->GetCharsetFont(WindowsCharsetOf(charsetIndex)) : nullptr;
}

}  // namespace

CReportListCtrl::CReportListCtrl(QWidget* parent) : QTreeWidget(parent), m_fontLookup(ApplicationCharsetFont)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (m_bSelecting)
            return;
        // OnItemChanged writes the new row into this copy, while m_nSelected is updated by
        // SelectLine. The signal goes out just when the row differs from the selected one.
        int selected = m_nSelected;
        if (OnItemChanged(current ? indexOfTopLevelItem(current) : -1, selected) == 1)
            emit SelectionMoved(selected);
    });
}

CProjectData* CReportListCtrl::Project() const
{
    if (m_project)
        return m_project;
    CVantrelApp* app = CVantrelApp::Get();
    return app ? &app->GetProjectData() : nullptr;
}

void CReportListCtrl::SetupColumns(int count)
{
    clear();
    setColumnCount(0);
    // Made permanent before the width is read, so the columns still fit once the lines need
    // scrolling.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    count = std::clamp(count, 0, 4);
    const QStringList headings = {ResText(792), ResText(793), ResText(794), ResText(795)};
    // The client width with the scroll bar shown.
    const int clientWidth = viewport()->width();
    // The text column takes what the fixed ones leave: 35 + 87 + 40 = 162, so a client width of
    // 500 gives it 338. Below 162 the result is negative and is raised to 0 when the width is set.
    const int widths[4] = {35, clientWidth - 162, 87, 40};
    setColumnCount(count);
    setHeaderLabels(headings.mid(0, count));
    for (int column = 0; column < count; ++column) {
        headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
        setColumnWidth(column, std::max(0, widths[column]));
    }
}

QString CReportListCtrl::TypeAbbreviation(int dataType)
{
    static const char* const kNames[] = {"B", "W", "DW", "Err", "Bit", "??"};
    if (dataType < 0 || dataType > 5)
        return {};
    return QString::fromLatin1(kNames[dataType]);
}

void CReportListCtrl::FillLine(QTreeWidgetItem* line, int index, COneFormEntry& entry)
{
    CProjectData* project = Project();
    const COneTagInfo* tag = nullptr;
    if (project && !entry.m_tagName.empty()) {
        // A name the project does not know is cleared in the caller's entry, not just left off the
        // line. Without a project the name stays as it is.
        tag = FindTagByName(project->m_tagLists, entry.m_tagName);
        if (!tag)
            entry.m_tagName.clear();
    }
    const COneText* text = project ? FindTextByNumber(entry.m_textNumber, project->m_textLists[0]) : nullptr;
    const int charsetIndex = text ? text->m_charset : 0;

    line->setText(0, QString::number(index));
    line->setData(0, kCharsetRole, charsetIndex);
    if (text) {
        QString shown = QString::fromStdString(platform::CharsetToUtf8(text->m_text, WindowsCharsetOf(charsetIndex)));
        // One line: the list shows no line breaks.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        line->setText(1, shown);
        const QFont* font = m_fontLookup ? m_fontLookup(charsetIndex) : nullptr;
        line->setFont(1, font ? *font : this->font());
    } else {
        line->setText(1, QString());
        // Set explicitly because SetEntry also refills existing lines, which may still carry the
        // font of another character set.
        line->setFont(1, font());
    }
    line->setText(2, tag ? QString::fromStdString(platform::CharsetToUtf8(tag->m_name, 0)) : QString());
    line->setText(3, tag ? TypeAbbreviation(tag->m_dataType) : QString());
}

void CReportListCtrl::Renumber(int from)
{
    // A start of -1, as left by a delete that found no row, renumbers the whole list.
    for (int i = std::max(0, from); i < topLevelItemCount(); ++i)
        topLevelItem(i)->setText(0, QString::number(i));
}

// The index is written back, so the caller learns where an appended or clamped line went. An
// operation other than Append, Insert or Delete refills an existing line and returns 0 if there is
// none. A null entry returns 0 for every operation, even Delete, which does not read it.
int CReportListCtrl::SetEntry(int operation, int& index, COneFormEntry* entry)
{
    if (!entry)
        return 0;
    const int count = topLevelItemCount();
    if (operation == Delete) {
        // takeTopLevelItem hands the line over to the caller, hence the delete. With rows 0 to 4,
        // removing row 2 keeps index 2, now the former row 3, and selects it; removing row 4
        // leaves index 4 past the end, so no line is selected.
        if (index >= 0 && index < count)
            delete takeTopLevelItem(index);
        else
            index = -1;
        Renumber(index);
        SelectLine(index);
        return 1;
    }
    if (operation == Append)
        index = count;
    if (operation == Append || operation == Insert) {
        // Inserting at 9 in a list of three lines becomes 3, the same as appending.
        index = std::clamp(index, 0, count);
        auto* line = new QTreeWidgetItem;
        FillLine(line, index, *entry);
        insertTopLevelItem(index, line);
        Renumber(index);
    } else {
        QTreeWidgetItem* line = index >= 0 && index < count ? topLevelItem(index) : nullptr;
        if (!line)
            return 0;
        FillLine(line, index, *entry);
    }
    SelectLine(index);
    return 1;
}

void CReportListCtrl::SelectLine(int index)
{
    // -1 stands for the first line; another index without a line clears the selection and leaves
    // m_nSelected at its last value.
    if (index == -1)
        index = 0;
    m_bSelecting = true;
    QTreeWidgetItem* line = index >= 0 && index < topLevelItemCount() ? topLevelItem(index) : nullptr;
    clearSelection();
    if (line) {
        setCurrentItem(line);
        line->setSelected(true);
        scrollToItem(line);
        m_nSelected = index;
    } else {
        setCurrentItem(nullptr);
    }
    m_bSelecting = false;
}

int CReportListCtrl::OnItemChanged(int line, int& selected)
{
    if (line >= 0) {
        if (line == selected)
            return 0;
        selected = line;
        SelectLine(line);
        return 1;
    }
    // Cleared here rather than through SelectLine, which would turn -1 into the first line.
    m_bSelecting = true;
    clearSelection();
    setCurrentItem(nullptr);
    m_bSelecting = false;
    return 0;
}
