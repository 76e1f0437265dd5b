#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "designer/transfer/CarrierTransfer.h"

class CVantrelApp;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The folder and data-carrier transfer: the compiled project written into a carrier
// folder (mode 0), a project taken back from one (mode 1), or the carrier's recipe data
// or password file taken into the output tree (mode 2). Start runs the mode; the dialog
// stays open for a further run.
class CCarrierTransferDlg : public QDialog {
    Q_OBJECT

public:
    CCarrierTransferDlg(CarrierScope scope, int mode, QWidget* parent = nullptr);

    // The printer definition names offered in mode 0.
    std::vector<std::string> printerNames;
    // The project's printer definition name.
    std::string projectPrinter;
    // The files and bytes of the compiled project's transfer, with the backup archive or
    // without; the backup archive is made first when it is missing.
    std::function<void(bool withBackup, std::uint64_t* bytes, int* files)> transferSize;
    // The folder chooser of the folder buttons (title text, start folder); empty when cancelled.
    std::function<std::string(unsigned titleId, const std::string& start)> chooseFolder;

    void OnInitDialog();
    int exec() override;
    void OnStart();
    void OnChooseCarrier();
    void OnChooseProjectFolder();
    void OnPartChoice();
    void OnProjectPrinter();
    void UpdateControls();

    const CarrierScope& Scope() const { return m_scope; }
    int Mode() const { return m_mode; }
    // The bytes a mode-0 run sends and the files it copies.
    const std::string& SizeText() const { return m_sizeText; }
    int FileCount() const { return m_fileCount; }

    QLineEdit* CarrierEdit() const { return m_carrierEdit; }
    QLineEdit* ProjectEdit() const { return m_projectEdit; }
    QPushButton* StartButton() const { return m_start; }
    QCheckBox* CompleteCheck() const { return m_complete; }
    QCheckBox* RecipeCheck() const { return m_recipes; }
    QCheckBox* PasswordCheck() const { return m_password; }
    QCheckBox* ProjectPrinterCheck() const { return m_projectPrinter; }
    QComboBox* PrinterCombo() const { return m_printers; }
    QRadioButton* FirstChoice() const { return m_first; }
    QRadioButton* SecondChoice() const { return m_second; }

    // The help topic of the mode (F1).
    unsigned HelpContext() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ReadControls();
    std::string ChooseFolder(unsigned titleId, const std::string& start);
    int PartChoice() const;

    CarrierScope m_scope;
    int m_mode;
    bool m_running = false;
    std::string m_sizeText;
    int m_fileCount = 0;

    QComboBox* m_printers = nullptr;
    QCheckBox* m_complete = nullptr;
    QCheckBox* m_recipes = nullptr;
    QCheckBox* m_password = nullptr;
    QCheckBox* m_projectPrinter = nullptr;
    QRadioButton* m_first = nullptr;
    QRadioButton* m_second = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_carrierEdit = nullptr;
    QLineEdit* m_projectEdit = nullptr;
    QPushButton* m_carrierButton = nullptr;
    QPushButton* m_projectButton = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<QWidget*> m_downloadOnly;
};

// Runs the folder and data-carrier dialog modally on the application's project, with the
// folder as carrier folder; the carrier folder is stored for the next time.
int RunCarrierTransferDlg(CVantrelApp& app, QWidget* parent, const std::string& folder, int mode);
