/*
 * Lists an archive's entries in tabbed columns and selects those whose file already exists in the
 * target folder. exec() fills the list and the note from m_listing and m_strTargetFolder, so both
 * must be set before it runs.
 */
#include "designer/transfer/ui/ZipContentsDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "designer/app/ui/BackColorListBox.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TabbedLineDelegate.h"
#include "designer/transfer/ArchiveCommands.h"

namespace {

// The columns of a listing line, in dialog units: size, date and time.
const std::vector<int> kTabStops = {160, 230, 295};
constexpr int kWhite = 1;

}  // namespace

CZipContentsDlg::CZipContentsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("1584"));
    setWindowTitle(ResText(45402));
    resize(560, 340);
    auto* layout = new QVBoxLayout(this);
    m_list = new CBackColorListBox(this);
    m_list->setObjectName(QStringLiteral("1676"));
    m_list->m_nColorMode = kWhite;
    // Several rows must be selectable at once, or marking one existing file would unmark the one
    // before.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setItemDelegate(new TabbedLineDelegate(
        [](const QFontMetrics& metrics) {
            const int unit = DialogBaseUnitX(metrics);
            std::vector<int> stops;
            // Turns dialog units into pixels for the font in use: with a base unit of 8, the stops
            // 160, 230 and 295 become 320, 460 and 590.
            for (int stop : kTabStops)
                stops.push_back(stop * unit / 4);
            return TabLayout{stops, 8 * metrics.averageCharWidth()};
        },
        m_list));
    layout->addWidget(m_list);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("1677"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
}

void CZipContentsDlg::OnInitDialog()
{
    m_list->clear();
    // The flags are matched to the lines by index, so there must be one for each listing line.
    const std::vector<bool> existing = ExistingListingEntries(m_listing, m_strTargetFolder);
    bool anyExisting = false;
    for (size_t i = 0; i < m_listing.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(m_listing[i]), m_list);
        item->setSelected(existing[i]);
        anyExisting = anyExisting || existing[i];
    }
    // The empty text also wipes a note left by an earlier run.
    m_note->setText(anyExisting ? ResText(523) : QString());
    if (anyExisting && m_warningBeep)
        m_warningBeep();
    // NoUpdate moves the current row without touching the selection, which would otherwise change
    // the mark of the first row.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

int CZipContentsDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
