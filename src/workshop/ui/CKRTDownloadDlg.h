#pragma once

#include <QDialog>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/TransferOwner.h"
#include "platform/SerialDevices.h"
#include "workshop/DownloadFileSets.h"
#include "workshop/DownloadSelection.h"

class CKRTApp;
class CWorkProgressDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The workshop's serial download of a compiled tree: the sets the tree's directory file
// lists completely can be chosen, and Download sends them to the panel. Closing stores
// the port and the baud rate in the workshop's settings.
class CKRTDownloadDlg : public QDialog, public CTransferOwner {
    Q_OBJECT
public:
    // applFolder: the tree's appl/ folder; title: the directory file's name without ".dir".
    CKRTDownloadDlg(CKRTApp& app, std::string applFolder, std::string title, QWidget* parent = nullptr);
    ~CKRTDownloadDlg() override;

    platform::SerialSettingLookup portLookup;

    // Reads the tree; false after the directory file's message, and the dialog is not shown.
    bool OnInitDialog();
    int exec() override;
    void OnDownload();
    void OnBoxClicked(int box);
    void OnPortChanged();
    void OnBaudChanged();

    platform::Progress* GetProgress() override;
    std::vector<std::string>* GetDetailsLog() override { return &m_log; }

    QCheckBox* Box(int id) const;
    QLabel* SizeLabel() const { return m_size; }
    QPushButton* DownloadButton() const { return m_download; }
    QPushButton* DetailsButton() const { return m_details; }
    int LastResult() const { return m_lastResult; }
    const DownloadSelection* Selection() const { return m_selection.get(); }

protected:
    void done(int result) override;

private:
    void ShowSelection();
    void OnDetails();

    CKRTApp& m_app;
    CPanelTransfer m_transfer;
    std::string m_applFolder;
    std::string m_title;
    int m_port;
    int m_baudRate;
    int m_lastResult = -1;
    DownloadFileSets m_sets;
    std::unique_ptr<DownloadSelection> m_selection;
    std::vector<std::string> m_log;
    std::unique_ptr<CWorkProgressDlg> m_progress;
    std::map<int, QCheckBox*> m_boxes;
    QComboBox* m_portCombo = nullptr;
    QComboBox* m_baudCombo = nullptr;
    QLabel* m_size = nullptr;
    QPushButton* m_details = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_close = nullptr;
};
