/*
 * Splits a text into rows and shows them in a scrolling list with OK and Cancel. exec() refills
 * the list from m_strText each time, so the text has to be set before it and a later change shows
 * only at the next run.
 */
#include "designer/transfer/ui/TransferDetailsDlg.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/BackColorListBox.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TabbedLineDelegate.h"
#include "designer/transfer/ui/TransferHelpKey.h"

namespace {

constexpr int kHorizontalExtent = 1000;
constexpr int kTabDialogUnits = 10;
constexpr int kGrey = 0;

}  // namespace

std::vector<std::string> TransferDetailsRows(const std::string& text)
{
    // Cuts at line feeds and leaves the loop with the piece after the last one. "a\r\nb\n" gives
    // "a", "b" and an empty row; an empty text gives one empty row.
    std::vector<std::string> rows;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string row = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        rows.push_back(std::move(row));
        if (end == std::string::npos)
            return rows;
        start = end + 1;
    }
}

CTransferDetailsDlg::CTransferDetailsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("306"));
    setWindowTitle(ResText(45403));
    resize(480, 300);
    auto* layout = new QVBoxLayout(this);
    m_list = new CBackColorListBox(this);
    m_list->setObjectName(QStringLiteral("1495"));
    m_list->m_nColorMode = kGrey;
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setItemDelegate(new TabbedLineDelegate(
        [](const QFontMetrics& metrics) {
            // A horizontal dialog unit is a quarter of the base unit: with a base unit of 8
            // pixels, 10 units make 10 * 8 / 4 = 20 pixels.
            return TabLayout{{}, kTabDialogUnits * DialogBaseUnitX(metrics) / 4};
        },
        m_list));
    layout->addWidget(m_list);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
}

void CTransferDetailsDlg::OnInitDialog()
{
    // Without this a second run would append its rows to the first one's.
    m_list->clear();
    for (const std::string& row : TransferDetailsRows(m_strText)) {
        auto* item = new QListWidgetItem(QString::fromStdString(row), m_list);
        // Rows are at least as wide as the list's scroll extent, so the bar appears.
        item->setSizeHint(QSize(kHorizontalExtent, m_list->fontMetrics().height() + 2));
    }
}

int CTransferDetailsDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CTransferDetailsDlg::keyPressEvent(QKeyEvent* event)
{
    // Other keys must reach QDialog, which handles Enter and Escape.
    if (!OpenHelpOnF1(event, kHelpContext))
        QDialog::keyPressEvent(event);
}
