#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "designer/transfer/PanelUploads.h"
#include "designer/transfer/SerialUploadRun.h"
#include "designer/transfer/TransferOwner.h"
#include "platform/SerialDevices.h"

class CVantrelApp;
class CWorkProgressDlg;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The serial upload dialog: the panel's project sources (mode 1) or data (mode 2) come
// back over the line into a folder, or a runtime or firmware file (mode 3) goes to the
// panel. Start runs the transfer; Details shows the last run's log. Several runs may
// follow one another.
class CSerialUploadDlg : public QDialog, public CTransferOwner {
    Q_OBJECT

public:
    CSerialUploadDlg(UploadScope scope, int port, int baudRate, int mode, std::string path,
                     QWidget* parent = nullptr);
    ~CSerialUploadDlg() override;

    // The "Serial Ports" section the port list and the run look devices up in.
    platform::SerialSettingLookup portLookup;
    // The current panel's figures that data uploads and file writes expect.
    int panelWidth = -1;
    int panelHeight = -1;
    int panelType = -1;
    // Reads the project's users and levels back after a password upload.
    std::function<void()> readPasswords;
    // Closes the project a source upload opened, without saving.
    std::function<void()> closeProject;
    // Confirms a text in the transfer details dialog (the update file's note).
    std::function<bool(const std::string& text)> confirmDetails;
    // Starts the update tools detached (program, arguments, working folder); false when
    // they could not be started.
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder)>
        startUpdate;
    // The folder chooser of the destination button; empty when cancelled.
    std::function<std::string(const std::string& start)> chooseFolder;
    // The program folder whose Tools/Update holds the update tools.
    std::string programDir;

    // Fills the controls; false when the update file's note was not confirmed.
    bool OnInitDialog();
    int exec() override;
    void OnStart();
    void OnSelectPort();
    void OnSelectBaudRate();
    void OnChooseFolder();
    void OnShowLog();

    platform::Progress* GetProgress() override;
    std::vector<std::string>* GetDetailsLog() override { return &m_log; }

    int Port() const { return m_port; }
    int BaudRate() const { return m_baudRate; }
    int Mode() const { return m_mode; }
    const std::string& Path() const { return m_path; }
    bool IsUpdateFileMode() const { return m_updateFile; }
    // The result of the last run (-1 before one).
    int LastResult() const { return m_lastResult; }
    const std::vector<std::string>& Log() const { return m_log; }

    QComboBox* PortCombo() const { return m_portCombo; }
    QComboBox* BaudCombo() const { return m_baudCombo; }
    QLineEdit* PathEdit() const { return m_pathEdit; }
    QRadioButton* PasswordRadio() const { return m_password; }
    QRadioButton* RecipeRadio() const { return m_recipes; }
    QCheckBox* RebootCheck() const { return m_reboot; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* LogButton() const { return m_logButton; }
    QPushButton* FolderButton() const { return m_folderButton; }

    // The help topic of the mode (F1).
    unsigned HelpContext() const;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ShowModeControls();
    void StartUpdateTools();
    SerialUploadRequest Request() const;

    UploadScope m_scope;
    int m_port;
    int m_baudRate;
    int m_mode;
    std::string m_path;
    bool m_updateFile = false;
    int m_lastResult = -1;
    std::vector<std::string> m_log;
    std::unique_ptr<CWorkProgressDlg> m_progress;

    QComboBox* m_baudCombo = nullptr;
    QComboBox* m_portCombo = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLabel* m_baudLabel = nullptr;
    QLineEdit* m_pathEdit = nullptr;
    QRadioButton* m_password = nullptr;
    QRadioButton* m_recipes = nullptr;
    QCheckBox* m_reboot = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_folderButton = nullptr;
    QPushButton* m_logButton = nullptr;
    QPushButton* m_close = nullptr;
};

// Runs the serial upload dialog modally on the application's project and settings, with
// the port, the baud rate, the mode and the path; the chosen port and rate are stored.
// The dialog's result.
int RunSerialUploadDlg(CVantrelApp& app, QWidget* parent, int port, int baudRate, int mode, const std::string& path);
