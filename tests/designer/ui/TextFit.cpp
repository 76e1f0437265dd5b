#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

namespace textfit {

namespace {

// A title bar gives its text the window's width less its icon and its three buttons.
constexpr int kTitleBarControls = 100;

QString WithoutMnemonics(const QString& text)
{
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('&') && at + 1 < text.size())
            ++at;
        plain += text[at];
    }
    return plain;
}

// The widget's class and object name, then its text, for the report.
std::string Describe(const QWidget& widget, const QString& text, int need, int room)
{
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QLatin1Char(' ') + widget.objectName();
    return QStringLiteral("%1 \"%2\" needs %3 pixels, has %4").arg(name, text).arg(need).arg(room).toStdString();
}

void Check(std::vector<std::string>& cut, const QWidget& widget, const QString& text, int need, int room)
{
    if (need > room)
        cut.push_back(Describe(widget, text, need, room));
}

int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void CheckLabel(std::vector<std::string>& cut, QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap()) {
        // A wrapped text is cut when its lines need more height than the label has.
        const int need = label.heightForWidth(label.width());
        if (need > label.height())
            cut.push_back(Describe(label, label.text(), need, label.height()) + " (height)");
        return;
    }
    QString text = label.text();
    if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setHtml(text);
        text = document.toPlainText();
    }
    const QString shown = label.buddy() ? WithoutMnemonics(text) : text;
    Check(cut, label, label.text(), WidestLine(label.fontMetrics(), shown), room.width() - std::max(0, label.indent()));
}

QStyleOptionButton ButtonOption(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
    }
    return option;
}

void CheckButton(std::vector<std::string>& cut, QAbstractButton& button)
{
    if (button.text().isEmpty())
        return;
    QStyle* style = button.style();
    const QStyleOptionButton option = ButtonOption(button);
    int room = button.width();
    if (qobject_cast<QPushButton*>(&button)) {
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
        if (!button.icon().isNull())
            room -= button.iconSize().width() + 4;
        if (option.features & QStyleOptionButton::HasMenu)
            room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    } else if (qobject_cast<QCheckBox*>(&button)) {
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width();
    } else if (qobject_cast<QRadioButton*>(&button)) {
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button).width();
    } else if (auto* tool = qobject_cast<QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        room = tool->contentsRect().width() - 6;
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            room -= tool->iconSize().width() + 4;
    } else {
        // A button drawn by our own code shows its text inside its frame.
        room = button.contentsRect().width();
    }
    Check(cut, button, button.text(), TextWidth(button, button.text()), room);
}

void CheckGroupBox(std::vector<std::string>& cut, QGroupBox& box)
{
    if (box.title().isEmpty())
        return;
    int need = TextWidth(box, box.title());
    if (box.isCheckable())
        need += box.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    // The title starts inset from the frame's left edge and must end inside its right one.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int start = box.isCheckable()
                          ? box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box).left()
                          : label.left();
    Check(cut, box, box.title(), need, box.width() - std::max(0, start) * 2);
}

void CheckHeader(std::vector<std::string>& cut, QAbstractItemView& view, QHeaderView& header)
{
    if (!header.isVisibleTo(view.window()) || !view.model())
        return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int count = header.count();
    int end = 0;
    for (int logical = 0; logical < count; ++logical) {
        if (header.isSectionHidden(logical))
            continue;
        const QString text = view.model()->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
        end = std::max(end, header.sectionViewportPosition(logical) + header.sectionSize(logical));
        if (text.isEmpty())
            continue;
        int need = header.fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == logical)
            need += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
        Check(cut, header, QStringLiteral("column %1: %2").arg(logical).arg(text), need, header.sectionSize(logical));
    }
    // Rows take clicks only where a column is: the columns must reach the list's right edge.
    if (header.orientation() == Qt::Horizontal && count > 0 && end < view.viewport()->width())
        cut.push_back(Describe(view, QStringLiteral("columns end at %1").arg(end), view.viewport()->width(), end) +
                      " (columns do not span the list)");
}

// The rows of a list are drawn with the focus frame's margin and a pixel on each side of a
// cell's text; every column but the last (which the list may scroll) shows its cells whole.
void CheckCells(std::vector<std::string>& cut, QTreeWidget& list)
{
    const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    for (int column = 0; column + 1 < list.columnCount(); ++column) {
        if (list.isColumnHidden(column))
            continue;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QString text = list.topLevelItem(row)->text(column);
            if (text.isEmpty())
                continue;
            const int need = list.fontMetrics().horizontalAdvance(text) + margin;
            if (need > list.columnWidth(column)) {
                Check(cut, list, QStringLiteral("row %1, column %2: %3").arg(row).arg(column).arg(text), need,
                      list.columnWidth(column));
                break;
            }
        }
    }
}

void CheckCombo(std::vector<std::string>& cut, QComboBox& combo)
{
    const QString text = combo.currentText();
    if (text.isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.currentText = text;
    option.currentIcon = combo.itemIcon(combo.currentIndex());
    option.iconSize = combo.iconSize();
    option.subControls = QStyle::SC_All;
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    int room = field.width();
    if (combo.isEditable() && combo.lineEdit())
        room = combo.lineEdit()->contentsRect().width() - 4;
    else if (!option.currentIcon.isNull())
        room -= combo.iconSize().width() + 4;
    if (combo.fontMetrics().horizontalAdvance(text) > room)
        cut.push_back(Describe(combo, text, combo.fontMetrics().horizontalAdvance(text), room) +
                      QStringLiteral(" (width %1 of %2 asked)").arg(combo.width()).arg(combo.sizeHint().width()).toStdString());
}

void CheckSpinBox(std::vector<std::string>& cut, QAbstractSpinBox& spin)
{
    auto* edit = spin.findChild<QLineEdit*>();
    // A spin box with no room for a text at all is the arrows of the edit beside it.
    if (!edit || edit->text().isEmpty() || edit->contentsRect().width() <= 4)
        return;
    // The line edit keeps two pixels each side of its text.
    Check(cut, spin, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width() - 4);
}

void CheckTitle(std::vector<std::string>& cut, QWidget& window)
{
    const QString title = window.windowTitle();
    if (title.isEmpty())
        return;
    Check(cut, window, QStringLiteral("title: ") + title, window.fontMetrics().horizontalAdvance(title),
          window.width() - kTitleBarControls);
}

bool Shown(const QWidget& widget, const QWidget& window)
{
    return widget.isVisibleTo(&window) && widget.width() > 0;
}

// A tab bar shows every tab title whole: its tabs, as wide as their titles need, fit its
// width, so that no title is elided and none hides behind the scroll arrows.
void CheckTabBar(std::vector<std::string>& cut, QTabBar& bar)
{
    if (bar.count() == 0)
        return;
    QStringList titles;
    for (int index = 0; index < bar.count(); ++index)
        titles << bar.tabText(index);
    // The bar asks for all its tabs at the width of their titles; the tab widget gives it
    // the width it has, at most that.
    Check(cut, bar, titles.join(QStringLiteral(" | ")), bar.sizeHint().width(), bar.width());
}

}  // namespace

int TextWidth(const QWidget& widget, const QString& text)
{
    return WidestLine(widget.fontMetrics(), WithoutMnemonics(text));
}

std::vector<std::string> CutTexts(QWidget& window)
{
    std::vector<std::string> cut;
    if (window.isWindow())
        CheckTitle(cut, window);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!Shown(*widget, window))
            continue;
        // A tab bar elides by its own rule and scrolls; its tabs are checked where they are pages.
        if (qobject_cast<QTabBar*>(widget->parentWidget()))
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(widget))
            CheckTabBar(cut, *bar);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(cut, *label);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(cut, *button);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            CheckGroupBox(cut, *box);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckCombo(cut, *combo);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            CheckSpinBox(cut, *spin);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            if (auto* tree = qobject_cast<QTreeView*>(view))
                CheckHeader(cut, *view, *tree->header());
            if (auto* list = qobject_cast<QTreeWidget*>(view))
                CheckCells(cut, *list);
            else if (auto* table = qobject_cast<QTableView*>(view))
                CheckHeader(cut, *view, *table->horizontalHeader());
        }
    }
    return cut;
}

}  // namespace textfit
