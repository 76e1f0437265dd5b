#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "designer/model/OneText.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The export range dialog: the first and the last number of the texts to export into the
// chosen file. Export, its one writing button, writes them and shows the result; the
// dialog stays open until it is closed.
class CExportRangeDlg : public QDialog {
    Q_OBJECT
public:
    enum class Sound { Error, Warning };

    explicit CExportRangeDlg(QWidget* parent = nullptr);

    // The edited language's name (as the table holds it), the chosen file with its
    // extension, and the list; the fields start at its smallest and largest number.
    void Setup(const std::string& languageName, const std::string& path, const std::string& extension,
               const TextList& list);
    // The sounds played; the desktop's beep unless replaced.
    void SetSoundPlayer(std::function<void(Sound)> play) { m_play = std::move(play); }

    // Button 1541.
    void OnExport();

    QSpinBox* FirstField() const { return m_first; }
    QSpinBox* LastField() const { return m_last; }
    QLabel* ResultText() const { return m_result; }
    QPushButton* ExportButton() const { return m_exportButton; }
    QPushButton* CloseButton() const { return m_closeButton; }
    QLineEdit* FileField() const { return m_file; }

private:
    void Play(Sound sound);

    std::string m_path;
    std::string m_extension;
    const TextList* m_list = nullptr;
    std::function<void(Sound)> m_play;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
    QLineEdit* m_file = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
