#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/TransferOwner.h"
#include "platform/SerialDevices.h"
#include "workshop/WorkshopUploadRun.h"

class CKRTApp;
class CWorkProgressDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The workshop's serial upload: the panel's compiled project with or without its
// runtime, its recipes or its passwords come back over the line into a folder. Upload
// runs the transfer; Details shows the last run's log. Closing stores the port and the
// baud rate in the workshop's settings.
class CKRTUploadDlg : public QDialog, public CTransferOwner {
    Q_OBJECT
public:
    CKRTUploadDlg(CKRTApp& app, std::string path, QWidget* parent = nullptr);
    ~CKRTUploadDlg() override;

    // The "Serial Ports" section the port list and the run look devices up in.
    platform::SerialSettingLookup portLookup;
    // The folder chooser of Change; empty when cancelled.
    std::function<std::string(const std::string& start)> chooseFolder;

    void OnInitDialog();
    int exec() override;
    void OnUpload();
    void OnChangePath();
    void OnPortChanged();
    void OnBaudChanged();
    void UpdateControls();

    platform::Progress* GetProgress() override;
    std::vector<std::string>* GetDetailsLog() override { return &m_log; }

    int Port() const { return m_port; }
    int BaudRate() const { return m_baudRate; }
    const std::string& Path() const { return m_path; }
    int LastResult() const { return m_lastResult; }
    QRadioButton* Choice(int id) const;
    QCheckBox* RebootCheck() const { return m_reboot; }
    QPushButton* UploadButton() const { return m_upload; }
    QPushButton* DetailsButton() const { return m_details; }
    QComboBox* BaudCombo() const { return m_baudCombo; }
    QLabel* PathLabel() const { return m_pathLabel; }

protected:
    void done(int result) override;

private:
    void OnDetails();

    CKRTApp& m_app;
    CPanelTransfer m_transfer;
    std::string m_path;
    int m_port;
    int m_baudRate;
    int m_lastResult = -1;
    std::vector<std::string> m_log;
    std::unique_ptr<CWorkProgressDlg> m_progress;
    QLabel* m_pathLabel = nullptr;
    QComboBox* m_portCombo = nullptr;
    QComboBox* m_baudCombo = nullptr;
    std::vector<std::pair<int, QRadioButton*>> m_choices;
    QCheckBox* m_reboot = nullptr;
    QPushButton* m_details = nullptr;
    QPushButton* m_upload = nullptr;
    QPushButton* m_close = nullptr;
};
