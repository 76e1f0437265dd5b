/*
 * Asks for a port, a rate and a path, and runs a serial transfer with them as one request; m_mode
 * decides which controls are shown and what the request carries. exec fills the controls through
 * OnInitDialog before it opens the dialog, so the callbacks and portLookup must be set first.
 * OnStart reads the controls, runs the transfer under a progress window and reports the result,
 * with the log kept for viewing until the dialog closes. An update file takes another way: a
 * separate program is started for it and the dialog closes.
 */
#include "designer/transfer/ui/SerialUploadDlg.h"

#include <charconv>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/SerialPortsSetting.h"
#include "designer/transfer/ui/ComPortCombo.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "designer/transfer/ui/TransferHelpKey.h"

namespace {

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr int kLogTabStops[] = {70, 190, 220};

QPushButton* Button(unsigned textId, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(ResText(textId), parent);  // text numbers: passed in
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A positive decimal rate of at most 32 bits, else 0.
int ParseBaudRate(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "9600x" gives 0. A number too large for int gives 0
    // through the error code. Leading blanks are not skipped here, which is why the caller trims
    // the text.
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    // True means that the program was started, not that it succeeded: it runs on by itself after
    // the dialog has closed.
    return QProcess::startDetached(QString::fromStdString(program), list, QString::fromStdString(folder));
}

}  // namespace

CSerialUploadDlg::CSerialUploadDlg(UploadScope scope, int port, int baudRate, int mode, std::string path,
                                   QWidget* parent)
    : QDialog(parent),
      m_scope(std::move(scope)),
      m_port(port),
      m_baudRate(baudRate),
      m_mode(mode),
      m_path(std::move(path))
{
    setObjectName(QStringLiteral("289"));
    BuildControls();
    // The default way to start the update program. An owner can put another function in its place
    // after construction.
    startUpdate = StartDetached;
}

CSerialUploadDlg::~CSerialUploadDlg() = default;

void CSerialUploadDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    m_baudLabel = new QLabel(ResText(45702), this);
    m_baudLabel->setObjectName(QStringLiteral("1847"));
    m_baudCombo = new QComboBox(this);
    m_baudCombo->setObjectName(QStringLiteral("1593"));
    // Editable, so a rate outside the list can be typed. OnSelectBaudRate checks the text before
    // it is used.
    m_baudCombo->setEditable(true);
    for (int rate : kBaudRates)
        m_baudCombo->addItem(QString::number(rate));
    m_portCombo = new QComboBox(this);
    m_portCombo->setObjectName(QStringLiteral("1679"));
    grid->addWidget(new QLabel(ResText(45703), this), 0, 0);
    grid->addWidget(m_portCombo, 0, 1);
    grid->addWidget(m_baudLabel, 1, 0);
    grid->addWidget(m_baudCombo, 1, 1);
    m_pathLabel = new QLabel(ResText(45704), this);
    m_pathLabel->setObjectName(QStringLiteral("1500"));
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName(QStringLiteral("1290"));
    m_folderButton = Button(45706, "1494", this);
    grid->addWidget(m_pathLabel, 2, 0);
    grid->addWidget(m_pathEdit, 2, 1);
    grid->addWidget(m_folderButton, 2, 2);
    layout->addLayout(grid);
    m_password = new QRadioButton(this);
    m_password->setObjectName(QStringLiteral("1340"));
    m_recipes = new QRadioButton(this);
    m_recipes->setObjectName(QStringLiteral("1725"));
    m_reboot = new QCheckBox(ResText(45705), this);
    m_reboot->setObjectName(QStringLiteral("1728"));
    layout->addWidget(m_password);
    layout->addWidget(m_recipes);
    layout->addWidget(m_reboot);
    auto* buttons = new QHBoxLayout();
    m_start = Button(45701, "1490", this);
    m_start->setDefault(true);
    m_logButton = Button(45707, "1491", this);
    m_close = Button(45708, "2", this);
    buttons->addWidget(m_start);
    buttons->addWidget(m_logButton);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_start, &QPushButton::clicked, this, &CSerialUploadDlg::OnStart);
    connect(m_logButton, &QPushButton::clicked, this, &CSerialUploadDlg::OnShowLog);
    connect(m_folderButton, &QPushButton::clicked, this, &CSerialUploadDlg::OnChooseFolder);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_portCombo, &QComboBox::activated, this, &CSerialUploadDlg::OnSelectPort);
    connect(m_baudCombo, &QComboBox::activated, this, &CSerialUploadDlg::OnSelectBaudRate);
}

bool CSerialUploadDlg::OnInitDialog()
{
    // Settled first, because an update file needs the user's consent before the dialog opens.
    // Without a confirmDetails callback that counts as refused.
    m_updateFile = m_mode == SerialUploadMode::RuntimeFile && IsUpdateFile(m_path);
    if (m_updateFile && !(confirmDetails && confirmDetails(LoadResString(45709))))
        return false;
    FillComPortCombo(m_portCombo, m_port, portLookup);
    // The current entry need not be the port asked for, so m_port is taken from the combo box once
    // it is filled.
    OnSelectPort();
    const int baud = m_baudCombo->findText(QString::number(m_baudRate));
    if (baud >= 0)
        m_baudCombo->setCurrentIndex(baud);
    else
        m_baudCombo->setEditText(QString::number(m_baudRate));
    if (m_mode == SerialUploadMode::Data) {
        // In this mode the path passed to the constructor is dropped in favour of the project
        // folder.
        m_path = m_scope.projectDir;
        setWindowTitle(ResText(714));
        m_password->setChecked(true);
        m_recipes->setText(ResText(456));
        m_password->setText(ResText(457));
    } else if (m_mode == SerialUploadMode::RuntimeFile) {
        setWindowTitle(ResText(876));
        m_start->setText(ResText(1605));
    } else {
        setWindowTitle(ResText(713));
    }
    m_pathEdit->setText(QString::fromStdString(m_path));
    ShowModeControls();
    // There is no log to show until OnStart has run a transfer.
    m_logButton->setEnabled(false);
    return true;
}

void CSerialUploadDlg::ShowModeControls()
{
    const bool data = m_mode == SerialUploadMode::Data;
    const bool file = m_mode == SerialUploadMode::RuntimeFile;
    m_password->setVisible(data);
    m_recipes->setVisible(data);
    m_folderButton->setVisible(!data && !file);
    m_pathLabel->setVisible(!file);
    m_reboot->setVisible(!file);
    // The update program is given a port but no rate, so the rate controls are hidden for an
    // update file.
    m_baudCombo->setVisible(!m_updateFile);
    m_baudLabel->setVisible(!m_updateFile);
}

int CSerialUploadDlg::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

void CSerialUploadDlg::OnSelectPort()
{
    // The entry shows the port with its device; its number is the entry's data.
    bool isNumber = false;
    const int number = m_portCombo->currentData().toInt(&isNumber);
    // Port numbers 1 to 7 are accepted. An empty combo box has no data to convert, so m_port keeps
    // its value then.
    if (m_portCombo->currentIndex() >= 0 && isNumber && number >= 1 && number <= 7)
        m_port = number;
}

void CSerialUploadDlg::OnSelectBaudRate()
{
    const int rate = ParseBaudRate(m_baudCombo->currentText().trimmed().toStdString());
    if (rate > 0) {
        m_baudRate = rate;
        return;
    }
    // Rejected text is replaced by the last accepted rate: "abc" typed after 9600 turns back into
    // 9600. That rate may itself have been typed and be missing from the list, in which case it is
    // set as text.
    const int previous = m_baudCombo->findText(QString::number(m_baudRate));
    if (previous >= 0)
        m_baudCombo->setCurrentIndex(previous);
    else
        m_baudCombo->setEditText(QString::number(m_baudRate));
}

void CSerialUploadDlg::OnChooseFolder()
{
    std::string chosen;
    // A chooseFolder callback takes the place of the Qt dialog when one is set.
    if (chooseFolder)
        chosen = chooseFolder(m_pathEdit->text().toStdString());
    else
        chosen = QFileDialog::getExistingDirectory(this, ResText(1602), m_pathEdit->text()).toStdString();
    // Cancelling gives an empty string and leaves the path as it was.
    if (!chosen.empty())
        m_pathEdit->setText(QString::fromStdString(platform::WithTrailingSlash(chosen)));
}

void CSerialUploadDlg::OnShowLog()
{
    CListViewerDlg viewer(this);
    // The viewer reads m_log in place. It is modal, so it has closed before done clears the log.
    viewer.m_pLines = &m_log;
    viewer.m_strCaption = LoadResString(643);
    viewer.m_nTabStops = {kLogTabStops[0], kLogTabStops[1], kLogTabStops[2]};
    viewer.m_nHelpTopic = m_mode == SerialUploadMode::RuntimeFile ? 904 : 901;
    viewer.exec();
}

platform::Progress* CSerialUploadDlg::GetProgress()
{
    // Null except between the creation of the progress window in OnStart and its reset after the
    // transfer, so callers must allow for null.
    return m_progress.get();
}

SerialUploadRequest CSerialUploadDlg::Request() const
{
    SerialUploadRequest request;
    request.mode = m_mode;
    request.port = m_port;
    request.baudRate = m_baudRate;
    // 1 stands for the recipes button and 0 for the other case, which includes the modes where
    // both buttons are hidden and unchecked.
    request.dataChoice = m_recipes->isChecked() ? 1 : 0;
    request.path = m_path;
    request.reboot = m_reboot->isChecked();
    request.panelWidth = panelWidth;
    request.panelHeight = panelHeight;
    request.panelType = panelType;
    request.readPasswords = readPasswords;
    return request;
}

void CSerialUploadDlg::StartUpdateTools()
{
    const std::string folder = platform::WithTrailingSlash(programDir) + "Tools/Update";
    const std::string program = folder + "/update";
    // Port 3 gives the arguments "com3ld" and the device that portLookup yields for that port. The
    // tool's own folder becomes its working directory.
    const std::vector<std::string> arguments = {"com" + std::to_string(m_port) + "ld",
                                                platform::SerialDeviceForCom(m_port, portLookup)};
    if (!startUpdate || !startUpdate(program, arguments, folder))
        MessageBoxById(45722, program, platform::MessageStyle::IconError);
    // Closes the dialog whether or not the program started; a failure has been shown in message
    // 45722 by then.
    reject();
}

void CSerialUploadDlg::OnStart()
{
    m_path = m_pathEdit->text().toStdString();
    // A typed rate need not have sent the activated signal, so the text is read once more here. If
    // it is unusable, the run goes on with the last accepted rate.
    OnSelectBaudRate();
    if (m_updateFile)
        return StartUpdateTools();
    m_log.clear();
    // text numbers: 1604, 1605
    const QString caption = ResText(m_mode == SerialUploadMode::RuntimeFile ? 1605 : 1604);
    m_progress = std::make_unique<CWorkProgressDlg>(0, caption);
    // The progress window writes into the dialog's m_log, so the lines are still there for
    // OnShowLog after the window has been destroyed.
    m_progress->m_pStatusLog = &m_log;
    m_progress->Create(this);
    // Keeps a click from starting a second transfer, or from closing the dialog, while
    // RunSerialUpload is still using it.
    m_start->setEnabled(false);
    m_close->setEnabled(false);
    CPanelConnection conn;
    conn.portLookup = portLookup;
    // Links the connection to this dialog, whose GetProgress hands out the progress window, so the
    // window has to exist before the run begins.
    conn.uploadDialog = this;
    std::string fileName;
    m_lastResult = RunSerialUpload(m_scope, conn, Request(), &fileName);
    // The progress window goes before the result is reported. The connection is still needed for
    // the report and lives to the end of this method.
    m_progress->DestroyWindow();
    m_progress.reset();
    m_scope.transfer->ReportResult(conn, m_lastResult, &fileName);
    // Runs after the report and does not depend on m_lastResult.
    if (m_mode == SerialUploadMode::Sources && closeProject)
        closeProject();
    m_start->setEnabled(true);
    m_close->setEnabled(true);
    m_logButton->setEnabled(true);
    ShowModeControls();
}

unsigned CSerialUploadDlg::HelpContext() const
{
    if (m_mode == SerialUploadMode::Sources)
        return 131880;
    return m_mode == SerialUploadMode::RuntimeFile ? 131976 : 131881;
}

void CSerialUploadDlg::keyPressEvent(QKeyEvent* event)
{
    // Keys that the help call does not take go on to QDialog, which keeps Escape and Enter
    // working.
    if (!OpenHelpOnF1(event, HelpContext()))
        QDialog::keyPressEvent(event);
}

void CSerialUploadDlg::done(int result)
{
    // Accepting and rejecting both end here, so the log is emptied whichever way the dialog
    // closes.
    m_log.clear();
    QDialog::done(result);
}

int RunSerialUploadDlg(CVantrelApp& app, QWidget* parent, int port, int baudRate, int mode, const std::string& path)
{
    // Declared before the dialog, whose scope points to it, so that it is destroyed after the
    // dialog.
    CPanelTransfer transfer;
    CSerialUploadDlg dialog(UploadScopeOf(app, transfer), port, baudRate, mode, path, parent);
    dialog.portLookup = SerialPortsSetting(app.Settings().UserProfile());
    dialog.programDir = app.m_strProgramDir;
    // Without an open project the panel size and type keep the dialog's initial values.
    if (app.IsProjectOpen()) {
        const CProjInfo& info = app.GetProjectData().m_projInfo;
        if (const COnePanel* panel = app.GetCurrentPanel())
            panel->GetPanelResolution(&dialog.panelWidth, &dialog.panelHeight, info.m_resolutionWidth,
                                      info.m_resolutionHeight);
        dialog.panelType = GetPanelFirmwareKind();
    }
    dialog.readPasswords = [&app] {
        WritePasswordFile(false, app.m_strProjectDir, app.m_strProjectFile, app.GetProjectData().m_projInfo, true, 0);
    };
    dialog.closeProject = [&app] { app.SaveCloseProject(true, false, false); };
    // The application's own details prompt is used when it has one, otherwise a plain message box,
    // where OK alone counts as consent.
    dialog.confirmDetails = [&app](const std::string& text) {
        if (app.TransferDetails())
            return app.TransferDetails()(text);
        return platform::ShowMessage(text, platform::MessageStyle::OkCancel) == platform::MessageResult::Ok;
    };
    const int result = dialog.exec();
    app.Settings().m_nDestinationCom = dialog.Port();
    // For an update file the rate was hidden, so the stored one is left alone. The port was on
    // show and is stored in either case.
    if (!dialog.IsUpdateFileMode())
        app.Settings().m_nDestinationBaudRate = dialog.BaudRate();
    return result;
}
