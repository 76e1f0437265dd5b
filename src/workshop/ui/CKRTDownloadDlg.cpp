/*
 * Lets the user choose parts of a compiled tree and sends them to the panel over a serial port.
 * OnInitDialog reads the tree into m_sets and builds m_selection from it; from then on the
 * selection owns the state of the check boxes, and ShowSelection copies it to the controls after
 * each click and each run. OnDownload runs the transfer inside the button's slot, with the
 * progress window and the log offered to it through GetProgress and GetDetailsLog. The port and
 * the baud rate start from the settings and return there in done.
 */
#include "workshop/ui/CKRTDownloadDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/ValueTexts.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/SerialPortsSetting.h"
#include "designer/transfer/ui/ComPortCombo.h"
#include "workshop/KRTApp.h"
#include "workshop/KrtTexts.h"
#include "workshop/WorkshopDownloadRun.h"

namespace {

constexpr int kLogTabStops[] = {70, 190, 220};
constexpr unsigned kDownloadHelpTopic = 901;
constexpr int kDoubleWord = 2;
constexpr int kSignedDecimal = 0;

QString Text(unsigned id)
{
    return QString::fromStdString(KrtText(id));
}

}  // namespace

CKRTDownloadDlg::CKRTDownloadDlg(CKRTApp& app, std::string applFolder, std::string title, QWidget* parent)
    : QDialog(parent),
      portLookup(SerialPortsSetting(app.UserProfile())),
      m_app(app),
      m_applFolder(std::move(applFolder)),
      m_title(std::move(title)),
      m_port(static_cast<int>(app.Settings().port)),
      m_baudRate(static_cast<int>(app.Settings().baudRate))
{
    setWindowTitle(Text(46827));
    auto* data = new QGroupBox(Text(46828), this);
    auto* dataLayout = new QVBoxLayout(data);
    // text numbers: 46820-46823, 46830, 46831
    for (auto [id, text] : {std::pair{int(DownloadSelection::AllWithRuntime), 46820u},
                            std::pair{int(DownloadSelection::CompiledProject), 46821u},
                            std::pair{int(DownloadSelection::PasswordData), 46823u},
                            std::pair{int(DownloadSelection::RecipeData), 46822u}}) {
        m_boxes[id] = new QCheckBox(Text(text), data);
        dataLayout->addWidget(m_boxes[id]);
    }
    auto* settings = new QGroupBox(Text(46829), this);
    auto* settingsLayout = new QGridLayout(settings);
    m_portCombo = new QComboBox(settings);
    m_baudCombo = new QComboBox(settings);
    for (const char* rate : {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"})
        m_baudCombo->addItem(QString::fromLatin1(rate));
    // These two boxes stand in the settings group but share m_boxes with the data boxes, so clicks
    // and ShowSelection treat them alike.
    m_boxes[DownloadSelection::ClearProject] = new QCheckBox(Text(46830), settings);
    m_boxes[DownloadSelection::Reboot] = new QCheckBox(Text(46831), settings);
    m_size = new QLabel(settings);
    m_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    settingsLayout->addWidget(new QLabel(Text(46818), settings), 0, 0);
    settingsLayout->addWidget(m_portCombo, 0, 1);
    settingsLayout->addWidget(new QLabel(Text(46819), settings), 1, 0);
    settingsLayout->addWidget(m_baudCombo, 1, 1);
    settingsLayout->addWidget(m_boxes[DownloadSelection::ClearProject], 2, 0, 1, 2);
    settingsLayout->addWidget(m_boxes[DownloadSelection::Reboot], 3, 0, 1, 2);
    settingsLayout->addWidget(new QLabel(Text(46832), settings), 4, 0);
    settingsLayout->addWidget(m_size, 4, 1);
    m_details = new QPushButton(Text(46825), this);
    m_download = new QPushButton(Text(46833), this);
    m_close = new QPushButton(Text(46813), this);
    m_close->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(data, 0, 0, 1, 2);
    layout->addWidget(settings, 0, 2, 1, 3);
    layout->addWidget(m_details, 1, 2);
    layout->addWidget(m_download, 1, 3);
    layout->addWidget(m_close, 1, 4);
    // The signal is clicked and not toggled because ShowSelection calls setChecked, which emits
    // toggled; a redraw would otherwise come back as user input. The id is copied into a capture
    // of its own since it is a structured binding.
    for (const auto& [id, box] : m_boxes)
        connect(box, &QCheckBox::clicked, this, [this, id = id] { OnBoxClicked(id); });
    connect(m_download, &QPushButton::clicked, this, &CKRTDownloadDlg::OnDownload);
    connect(m_details, &QPushButton::clicked, this, &CKRTDownloadDlg::OnDetails);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_portCombo, &QComboBox::activated, this, &CKRTDownloadDlg::OnPortChanged);
    connect(m_baudCombo, &QComboBox::activated, this, &CKRTDownloadDlg::OnBaudChanged);
}

// Defined here because the header only declares CWorkProgressDlg, and the unique_ptr needs the
// complete type to delete it.
CKRTDownloadDlg::~CKRTDownloadDlg() = default;

// Null for an id without a check box; find is used so that a query adds no entry to the map.
QCheckBox* CKRTDownloadDlg::Box(int id) const
{
    auto found = m_boxes.find(id);
    return found == m_boxes.end() ? nullptr : found->second;
}

bool CKRTDownloadDlg::OnInitDialog()
{
    // The selection is built from the sets, so they have to be prepared first. On failure
    // m_selection stays null, which OnDownload tests.
    if (!m_sets.Prepare(m_applFolder, m_title))
        return false;
    m_selection = std::make_unique<DownloadSelection>(m_sets);
    FillComPortCombo(m_portCombo, m_port, portLookup);
    // Filling the combo from code does not emit activated, so the port it now shows is taken over
    // by hand.
    OnPortChanged();
    const int baud = m_baudCombo->findText(QString::number(m_baudRate));
    if (baud >= 0)
        m_baudCombo->setCurrentIndex(baud);
    // There is no log to show before the first run; OnDownload enables the button afterwards.
    m_details->setEnabled(false);
    ShowSelection();
    return true;
}

// A tree that cannot be read ends as Rejected without passing through done, so the settings stay
// untouched.
int CKRTDownloadDlg::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

void CKRTDownloadDlg::ShowSelection()
{
    // All boxes are refreshed, not just the clicked one, because a click may change the state of
    // others in the selection.
    for (const auto& [id, box] : m_boxes) {
        box->setChecked(m_selection->IsChecked(id));
        box->setEnabled(m_selection->IsEnabled(id));
    }
    m_size->setText(QString::fromStdString(GroupThousands(std::to_string(m_selection->SelectedBytes()))));
    // A download needs at least one selected file and one listed port.
    m_download->setEnabled(m_selection->SelectedFiles() > 0 && m_portCombo->count() > 0);
    m_baudCombo->setEnabled(m_portCombo->count() > 0);
}

// The box must be an id that the constructor put into m_boxes, as the entry is used without a null
// test. The new state goes to the selection first, and what the box finally shows is the
// selection's answer.
void CKRTDownloadDlg::OnBoxClicked(int box)
{
    m_selection->Click(box, m_boxes[box]->isChecked());
    ShowSelection();
}

void CKRTDownloadDlg::OnPortChanged()
{
    bool isNumber = false;
    const int number = m_portCombo->currentData().toInt(&isNumber);
    // An entry without a numeric value, or with one outside 1 to 7, leaves m_port as it was: with
    // port 3 in use, a value of 9 keeps 3.
    if (m_portCombo->currentIndex() >= 0 && isNumber && number >= 1 && number <= 7)
        m_port = number;
}

void CKRTDownloadDlg::OnBaudChanged()
{
    std::string text = m_baudCombo->currentText().trimmed().toStdString();
    int64_t rate = 0;
    // The rate is accepted only if the parser returns 1 and the value is above zero: "115200" sets
    // 115200. Otherwise m_baudRate stays and the combo is set back to it where the list has that
    // rate.
    if (!text.empty() && ParseTagValue(kDoubleWord, kSignedDecimal, text, rate, false, true, false) == 1 && rate > 0) {
        m_baudRate = static_cast<int>(rate);
        return;
    }
    const int previous = m_baudCombo->findText(QString::number(m_baudRate));
    if (previous >= 0)
        m_baudCombo->setCurrentIndex(previous);
}

void CKRTDownloadDlg::OnDownload()
{
    if (!m_selection)
        return;
    // Takes the rate from the combo once more, so the request matches what is shown.
    OnBaudChanged();
    m_log.clear();
    // The progress window and its link to the log must exist before the run starts, because
    // GetProgress and GetDetailsLog hand them out during it.
    m_progress = std::make_unique<CWorkProgressDlg>(0, Text(180));
    m_progress->m_pStatusLog = &m_log;
    m_progress->Create(this);
    // Both buttons are off while the run holds the port, so neither can be clicked for a second
    // run or to close the dialog. Close is enabled again by hand below, Download by ShowSelection
    // according to the selection.
    m_download->setEnabled(false);
    m_close->setEnabled(false);
    CPanelConnection conn;
    conn.portLookup = portLookup;
    // The connection is new for each run and carries this dialog, the transfer's owner.
    conn.downloadDialog = this;
    WorkshopDownloadRequest request;
    request.port = m_port;
    request.baudRate = m_baudRate;
    std::string fileName;
    m_lastResult = RunWorkshopDownload(m_transfer, conn, *m_selection, request, &fileName);
    // The progress window goes before the result is reported, and GetProgress returns null from
    // here on.
    m_progress->DestroyWindow();
    m_progress.reset();
    m_transfer.ReportResult(conn, m_lastResult, &fileName);
    m_close->setEnabled(true);
    m_details->setEnabled(true);
    // The run may have changed the selection, for example by adding the runtime program, so the
    // boxes and the size are read again.
    ShowSelection();
}

void CKRTDownloadDlg::OnDetails()
{
    CListViewerDlg viewer(this);
    // The viewer works on the log itself; exec is modal, so both the viewer and its pointer are
    // gone before the dialog ends.
    viewer.m_pLines = &m_log;
    viewer.m_strCaption = LoadResString(643);
    viewer.m_nTabStops = {kLogTabStops[0], kLogTabStops[1], kLogTabStops[2]};
    viewer.m_nHelpTopic = kDownloadHelpTopic;
    viewer.exec();
}

platform::Progress* CKRTDownloadDlg::GetProgress()
{
    return m_progress.get();
}

// Accept, reject and the window's close button all end in done, so the port and rate are kept
// however the dialog is left. Only the settings object changes here; nothing is written to the
// registry.
void CKRTDownloadDlg::done(int result)
{
    m_app.Settings().port = static_cast<uint32_t>(m_port);
    m_app.Settings().baudRate = static_cast<uint32_t>(m_baudRate);
    m_log.clear();
    QDialog::done(result);
}
