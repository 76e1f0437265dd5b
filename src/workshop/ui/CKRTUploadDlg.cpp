/*
 * Lets the user pick a target folder, a serial line and one kind of data, and uploads that data
 * from the panel. The controls feed m_path, m_port and m_baudRate, from which OnUpload builds one
 * request for RunWorkshopUpload. The run happens inside the button's slot, while the dialog
 * supplies the progress window and keeps the log that OnDetails shows later. The port and the baud
 * rate come from the settings and go back to them in done.
 */
#include "workshop/ui/CKRTUploadDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/SerialPortsSetting.h"
#include "designer/transfer/ui/ComPortCombo.h"
#include "workshop/KRTApp.h"
#include "workshop/KrtTexts.h"

namespace {

constexpr int kLogTabStops[] = {70, 190, 220};
constexpr unsigned kUploadHelpTopic = 902;
constexpr int kDoubleWord = 2;
constexpr int kSignedDecimal = 0;

QString Text(unsigned id)
{
    return QString::fromStdString(KrtText(id));
}

}  // namespace

// The path is brought to one trailing separator at once, so the label and the request use the same
// form.
CKRTUploadDlg::CKRTUploadDlg(CKRTApp& app, std::string path, QWidget* parent)
    : QDialog(parent),
      portLookup(SerialPortsSetting(app.UserProfile())),
      m_app(app),
      m_path(UploadPathWithSeparator(std::move(path))),
      m_port(static_cast<int>(app.Settings().port)),
      m_baudRate(static_cast<int>(app.Settings().baudRate))
{
    setWindowTitle(Text(46815));
    m_pathLabel = new QLabel(this);
    auto* change = new QPushButton(Text(46817), this);
    m_portCombo = new QComboBox(this);
    m_baudCombo = new QComboBox(this);
    for (const char* rate : {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"})
        m_baudCombo->addItem(QString::fromLatin1(rate));
    // In the order the run tests them.
    // text numbers: 46820-46823
    for (auto [id, text] : {std::pair{WorkshopUploadChoice::CompiledAndRuntime, 46820u},
                            std::pair{WorkshopUploadChoice::CompiledProject, 46821u},
                            std::pair{WorkshopUploadChoice::RecipeData, 46822u},
                            std::pair{WorkshopUploadChoice::PasswordData, 46823u}})
        m_choices.emplace_back(id, new QRadioButton(Text(text), this));
    m_reboot = new QCheckBox(Text(46824), this);
    m_details = new QPushButton(Text(46825), this);
    m_upload = new QPushButton(Text(46826), this);
    m_close = new QPushButton(Text(46813), this);
    m_close->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Text(46816), this), 0, 0);
    layout->addWidget(m_pathLabel, 0, 1, 1, 2);
    layout->addWidget(change, 0, 3);
    layout->addWidget(new QLabel(Text(46818), this), 1, 0);
    layout->addWidget(m_portCombo, 1, 1);
    layout->addWidget(new QLabel(Text(46819), this), 2, 0);
    layout->addWidget(m_baudCombo, 2, 1);
    // The choices start beside the port row: four of them fill rows 1 to 4, the reboot box takes
    // row 5, and the buttons share row 6.
    int row = 1;
    for (const auto& choice : m_choices)
        layout->addWidget(choice.second, row++, 2, 1, 2);
    layout->addWidget(m_reboot, row++, 2, 1, 2);
    layout->addWidget(m_details, row, 1);
    layout->addWidget(m_upload, row, 2);
    layout->addWidget(m_close, row, 3);
    connect(change, &QPushButton::clicked, this, &CKRTUploadDlg::OnChangePath);
    connect(m_upload, &QPushButton::clicked, this, &CKRTUploadDlg::OnUpload);
    connect(m_details, &QPushButton::clicked, this, &CKRTUploadDlg::OnDetails);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_portCombo, &QComboBox::activated, this, &CKRTUploadDlg::OnPortChanged);
    connect(m_baudCombo, &QComboBox::activated, this, &CKRTUploadDlg::OnBaudChanged);
    // Switching from one choice to another emits toggled twice, once for each button. That does no
    // harm, since UpdateControls works everything out from the current states.
    for (const auto& choice : m_choices)
        connect(choice.second, &QRadioButton::toggled, this, &CKRTUploadDlg::UpdateControls);
}

// Defined where CWorkProgressDlg is complete, as the unique_ptr to it requires.
CKRTUploadDlg::~CKRTUploadDlg() = default;

// Null if the id belongs to none of the choices.
QRadioButton* CKRTUploadDlg::Choice(int id) const
{
    for (const auto& choice : m_choices) {
        if (choice.first == id)
            return choice.second;
    }
    return nullptr;
}

void CKRTUploadDlg::OnInitDialog()
{
    FillComPortCombo(m_portCombo, m_port, portLookup);
    // Setting the combo from code emits no activated signal, so m_port is brought in line with it
    // by this call.
    OnPortChanged();
    const int baud = m_baudCombo->findText(QString::number(m_baudRate));
    if (baud >= 0)
        m_baudCombo->setCurrentIndex(baud);
    m_pathLabel->setText(QString::fromStdString(m_path));
    m_details->setEnabled(false);
    // No choice is checked in the constructor, so this first update leaves Upload disabled until
    // the user picks one.
    UpdateControls();
}

// The controls are filled on each call, before the modal loop starts; nothing in the preparation
// can refuse the dialog.
int CKRTUploadDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CKRTUploadDlg::UpdateControls()
{
    bool chosen = false;
    for (const auto& choice : m_choices)
        chosen = chosen || choice.second->isChecked();
    m_upload->setEnabled(chosen);
    // The rate can be changed only while at least one port is listed.
    m_baudCombo->setEnabled(m_portCombo->count() > 0);
}

void CKRTUploadDlg::OnPortChanged()
{
    bool isNumber = false;
    const int number = m_portCombo->currentData().toInt(&isNumber);
    // Only a numeric entry from 1 to 7 replaces m_port; with no current entry or another value the
    // last valid port stays in force.
    if (m_portCombo->currentIndex() >= 0 && isNumber && number >= 1 && number <= 7)
        m_port = number;
}

void CKRTUploadDlg::OnBaudChanged()
{
    std::string text = m_baudCombo->currentText().trimmed().toStdString();
    int64_t rate = 0;
    // Three conditions guard the rate: some text, a parser result of 1 and a value above zero.
    // "9600" passes and becomes 9600; a rejected text leaves m_baudRate alone, and the combo
    // returns to that rate if it is listed.
    if (!text.empty() && ParseTagValue(kDoubleWord, kSignedDecimal, text, rate, false, true, false) == 1 &&
        rate > 0) {
        m_baudRate = static_cast<int>(rate);
        return;
    }
    const int previous = m_baudCombo->findText(QString::number(m_baudRate));
    if (previous >= 0)
        m_baudCombo->setCurrentIndex(previous);
}

void CKRTUploadDlg::OnChangePath()
{
    // A chooseFolder function, when set, takes the place of Qt's folder dialog. It receives the
    // current path and answers by the same rule: an empty string means that nothing was chosen.
    const std::string chosen =
        chooseFolder ? chooseFolder(m_path)
                     : QFileDialog::getExistingDirectory(this, Text(1623), QString::fromStdString(m_path),
                                                         QFileDialog::ShowDirsOnly)
                           .toStdString();
    // A cancelled choice keeps the old path and label.
    if (chosen.empty())
        return;
    // The separator is added again because a folder dialog returns names without one: "/home/x"
    // becomes "/home/x/".
    m_path = UploadPathWithSeparator(chosen);
    m_pathLabel->setText(QString::fromStdString(m_path));
}

void CKRTUploadDlg::OnUpload()
{
    // Takes over the rate the combo shows before it is copied into the request.
    OnBaudChanged();
    WorkshopUploadRequest request;
    request.port = m_port;
    request.baudRate = m_baudRate;
    request.path = m_path;
    request.reboot = m_reboot->isChecked();
    // The request starts out with CompiledAndRuntime, so it is cleared to 0 here; otherwise a
    // missing choice could not be told from that one.
    request.choice = 0;
    for (const auto& choice : m_choices) {
        if (choice.second->isChecked() && request.choice == 0)
            request.choice = choice.first;
    }
    // Leaves before the log is cleared, so the details of an earlier run remain available.
    if (request.choice == 0)
        return;
    m_log.clear();
    // The window and its log are set up ahead of the run, which reaches them through this dialog
    // as its transfer owner.
    m_progress = std::make_unique<CWorkProgressDlg>(0, Text(1604));
    m_progress->m_pStatusLog = &m_log;
    m_progress->Create(this);
    // Upload and Close are disabled for the length of the run, as the slot does not return until
    // the transfer is over. UpdateControls turns Upload on again at the end.
    m_upload->setEnabled(false);
    m_close->setEnabled(false);
    UploadScope scope;
    scope.transfer = &m_transfer;
    // This folder becomes the connection's temporary folder; the received files themselves go to a
    // separate one that the run creates.
    scope.tempDir = m_app.GetTempDir();
    CPanelConnection conn;
    conn.portLookup = portLookup;
    conn.uploadDialog = this;
    std::string fileName;
    m_lastResult = RunWorkshopUpload(scope, conn, request, &fileName);
    // The progress window is taken down and released first, so the final report appears without
    // it.
    m_progress->DestroyWindow();
    m_progress.reset();
    m_transfer.ReportResult(conn, m_lastResult, &fileName);
    m_close->setEnabled(true);
    m_details->setEnabled(true);
    UpdateControls();
}

void CKRTUploadDlg::OnDetails()
{
    CListViewerDlg viewer(this);
    // The viewer gets a pointer to m_log and is closed before this function returns, so the log
    // outlives it.
    viewer.m_pLines = &m_log;
    viewer.m_strCaption = LoadResString(643);
    viewer.m_nTabStops = {kLogTabStops[0], kLogTabStops[1], kLogTabStops[2]};
    viewer.m_nHelpTopic = kUploadHelpTopic;
    viewer.exec();
}

// Null outside a run, so callers have to test it.
platform::Progress* CKRTUploadDlg::GetProgress()
{
    return m_progress.get();
}

// Every way of closing the dialog leads here, so the line is remembered after a plain Close too,
// and even if no upload was started. The values reach only the settings object, not the registry.
void CKRTUploadDlg::done(int result)
{
    // The chosen line is the workshop's for the next transfer.
    m_app.Settings().port = static_cast<uint32_t>(m_port);
    m_app.Settings().baudRate = static_cast<uint32_t>(m_baudRate);
    m_log.clear();
    QDialog::done(result);
}
