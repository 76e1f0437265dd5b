#pragma once

#include <array>

#include <QDialog>

#include "designer/settings/ProjectDocumentation.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace platform {
class ReportPrinter;
}

// The project documentation: the parts to print, the masks and languages they cover, the
// page setup and the print run. Every box starts clear; the dialog changes neither the
// project nor the printer until Page Setup or Print is pressed.
class CProjectPrintDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kCaptionText = 41013;
    static constexpr unsigned kHelpContext = 0x20000u + kCaptionText;

    // The sources' rows are filled here from the project (Documentation::FillRows).
    CProjectPrintDlg(Documentation::Sources sources, platform::ReportPrinter& printer, QWidget* parent = nullptr);

    // The choice the boxes and lists show now.
    Documentation::Choice GetChoice() const;

    QListWidget* MaskList() const { return m_masks; }
    QListWidget* LanguageList() const { return m_languages; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* PageSetupButton() const { return m_pageSetup; }
    // The boxes in the order of the parts: panel settings, tag list, data-block list,
    // passwords, mask information, mask graphics, palette, standard, error, help texts.
    QCheckBox* Box(size_t index) const { return m_boxes.at(index); }
    static constexpr size_t kBoxCount = 10;

    // The last run's result (NotPrinted before any).
    Documentation::Result LastResult() const { return m_lastResult; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnBoxClicked();
    void UpdateEnabled();
    void OnPrint();
    void OnPageSetup();

    Documentation::Sources m_sources;
    platform::ReportPrinter& m_printer;
    std::array<QCheckBox*, kBoxCount> m_boxes{};
    QListWidget* m_masks = nullptr;
    QListWidget* m_languages = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pageSetup = nullptr;
    Documentation::Result m_lastResult = Documentation::Result::NotPrinted;
};
