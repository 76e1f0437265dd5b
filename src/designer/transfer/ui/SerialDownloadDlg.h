#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QDialog>

#include "designer/transfer/DownloadParts.h"
#include "designer/transfer/DownloadProject.h"
#include "designer/transfer/DownloadSequence.h"
#include "platform/SerialDevices.h"

class CPanelTransfer;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The serial download dialog: the port, the rate and the parts to send, the bytes they
// come to, and Start, which runs the download sequence; Details shows the last run's log.
class CSerialDownloadDlg : public QDialog {
    Q_OBJECT

public:
    CSerialDownloadDlg(CPanelTransfer& transfer, int port, int baudRate, DownloadProject project,
                       QWidget* parent = nullptr);
    ~CSerialDownloadDlg() override;

    // The "Serial Ports" section the port list and the run look devices up in.
    platform::SerialSettingLookup portLookup;
    // Builds the backup archive when the complete project is chosen and it is missing;
    // false when it could not be made.
    std::function<bool(const std::string& archivePath)> makeBackupArchive;
    // Writes the compiled project's directory file again after a change of send mode.
    std::function<void()> rebuildDirectory;

    // Fills the controls; false after message 178 when the project is not compiled.
    bool OnInitDialog();
    // Runs the dialog when it could be filled, else Rejected.
    int exec() override;
    void OnStart();
    void OnDetails();
    void OnSelectPort();
    void OnSelectBaudRate();
    void OnPartChecked(int id);
    void OnSendMode(int mode);
    void UpdateControls();
    void ShowSelectedSize();

    int Port() const { return m_port; }
    int BaudRate() const { return m_baudRate; }
    CDownloadParts& Parts() { return *m_parts; }
    CDownloadSequence& Sequence() { return *m_sequence; }
    QCheckBox* Check(int id) const;
    QComboBox* PortCombo() const { return m_portCombo; }
    QComboBox* BaudCombo() const { return m_baudCombo; }
    QListWidget* MaskList() const { return m_maskList; }
    QListWidget* BitmapList() const { return m_bitmapList; }
    QComboBox* PrinterCombo() const { return m_printerCombo; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* DetailsButton() const { return m_details; }
    QLabel* SelectedLabel() const { return m_selected; }
    QLabel* TotalLabel() const { return m_total; }

private:
    void BuildControls();
    QCheckBox* AddCheck(int id, unsigned textId);
    void FillLists();
    void TakeListSelection(QListWidget* list);
    void ShowParts();
    std::vector<bool> ListSelection(const QListWidget* list) const;

    CPanelTransfer& m_transfer;
    int m_port;
    int m_baudRate;
    DownloadProject m_project;
    std::unique_ptr<CDownloadParts> m_parts;
    std::unique_ptr<CDownloadSequence> m_sequence;
    std::map<int, QCheckBox*> m_checks;
    QComboBox* m_portCombo = nullptr;
    QComboBox* m_baudCombo = nullptr;
    QListWidget* m_maskList = nullptr;
    QListWidget* m_bitmapList = nullptr;
    QComboBox* m_printerCombo = nullptr;
    QRadioButton* m_chosenParts = nullptr;
    QRadioButton* m_completeProject = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_selected = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_details = nullptr;
    bool m_filling = false;
};

class CVantrelApp;
struct ArchiveScope;

// The download dialog on the application's compiled project, run modally with that port
// and rate; on close the port and rate chosen go into "Destination_Com" and
// "Destination_BaudRate". The backup archive is packed within the archive scope.
void RunSerialDownloadDlg(CPanelTransfer& transfer, int port, int baudRate, CVantrelApp& app,
                          const ArchiveScope& archives, QWidget* parent);
