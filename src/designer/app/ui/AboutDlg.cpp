/*
 * Builds a dialog with a silver version list, a text from the resources and an OK button. Each
 * incoming line is split at its tabs into the columns of one row, and ShownLines joins the columns
 * again from the widget itself, so it reports what the list holds and not a saved copy.
 */
#include "designer/app/ui/AboutDlg.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"

namespace {
const QColor kSilver(0xC0, 0xC0, 0xC0);
constexpr int kColumns = 4;
constexpr int kStaticFontPixels = 12;
}  // namespace

CAboutDlg::CAboutDlg(const std::vector<std::string>& lines, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("100"));
    setWindowTitle(ResText(57344));
    auto* layout = new QVBoxLayout(this);

    // A list with tab stops: each tab starts the next column.
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("1495"));
    m_list->setColumnCount(kColumns);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    // Rows can be neither selected nor focused, so the list acts as plain text.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    QPalette silver = m_list->palette();
    silver.setColor(QPalette::Base, kSilver);
    silver.setColor(QPalette::Window, kSilver);
    m_list->setPalette(silver);
    // Giving the list as parent appends the row and hands over its ownership. Empty fields keep
    // their place: "A\t\tB" puts B in the third column.
    for (const std::string& line : lines)
        new QTreeWidgetItem(m_list, QString::fromStdString(line).split(QLatin1Char('\t')));
    // Widths are measured from the contents, so this has to follow the filling of the rows.
    for (int column = 0; column < kColumns; ++column)
        m_list->resizeColumnToContents(column);
    m_list->setMinimumWidth(420);
    layout->addWidget(m_list);

    m_static = new QLabel(ResText(973), this);
    m_static->setObjectName(QStringLiteral("1920"));
    QFont font(QStringLiteral("Arial"));
    // A size in pixels, unlike one in points, does not vary with the screen's font resolution.
    font.setPixelSize(kStaticFontPixels);
    font.setWeight(QFont::Normal);
    m_static->setFont(font);
    layout->addWidget(m_static);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

std::vector<std::string> CAboutDlg::ShownLines() const
{
    std::vector<std::string> lines;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        QStringList columns;
        // Counts the row's own columns, not kColumns, so a line of two fields comes back with one
        // tab and no padding.
        for (int column = 0; column < item->columnCount(); ++column)
            columns << item->text(column);
        lines.push_back(columns.join(QLatin1Char('\t')).toStdString());
    }
    return lines;
}
