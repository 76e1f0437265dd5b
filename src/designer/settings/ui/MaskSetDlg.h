/*
 * Declares a dialog that works on a copy of one mask's settings and touches the record only in
 * accept. The private handlers pass values between the controls and that copy, and the change bits
 * record what the user touched.
 */
#pragma once

#include <vector>

#include <QDialog>

#include "designer/settings/MaskSetEnvironment.h"
#include "designer/settings/MaskSetRules.h"

class CPaletteColorButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The settings of one mask (the first record whose settings selection flag is set):
// background colour, kind, size, and for print masks print format, print factor and form
// feed. OK refuses a size the mask's objects, the panel or the printer cannot take.
class CMaskSetDlg : public QDialog {
    Q_OBJECT
public:
    // The record pointers and the environment are borrowed, and both must outlive the dialog.
    CMaskSetDlg(std::vector<CMaskSettingsEntry*> records, const MaskSetEnvironment& environment,
                QWidget* parent = nullptr);

    // Closes the dialog only if the values pass; otherwise it stays open with the entries kept.
    void accept() override;

    QListWidget* Resolutions() const { return m_resolutions; }
    QComboBox* PrintFormats() const { return m_formats; }
    QCheckBox* FormFeedBox() const { return m_formFeed; }
    QCheckBox* NoColorBox() const { return m_noColor; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QLineEdit* FactorEdit() const { return m_factor; }
    QLabel* PrintedHeight() const { return m_printedHeight; }
    QLabel* PrintedWidth() const { return m_printedWidth; }
    // kind must be 0 to 2; it is not checked.
    QRadioButton* KindButton(int kind) const { return m_kinds[kind]; }
    CPaletteColorButton* ColorButton() const { return m_color; }
    int ChangeBits() const { return m_changeBits; }

private:
    void Build();
    void Load();
    void UpdateControls();
    void ShowValues();
    void TakeValues();
    void UpdatePrintedTexts();
    void SelectSizeText();
    void OnKindClicked(int kind);
    void OnResolutionChosen();
    void OnFormatChosen(int index);
    void Refuse(QWidget* focus);

    std::vector<CMaskSettingsEntry*> m_records;
    const MaskSetEnvironment& m_environment;
    // One of m_records, or null if none was flagged.
    CMaskSettingsEntry* m_record = nullptr;
    MaskSetRules::MaskSetValues m_values;
    // Bits are only added: a value changed and then typed back still counts as changed.
    int m_changeBits = 0;
    // Starting value, used for the printed lengths until a print format has been read.
    int m_resolution = 150;
    int m_printableWidth = 0;
    bool m_filling = false;
    QListWidget* m_resolutions = nullptr;
    CPaletteColorButton* m_color = nullptr;
    QComboBox* m_formats = nullptr;
    QCheckBox* m_formFeed = nullptr;
    QLineEdit* m_factor = nullptr;
    QLabel* m_printedHeight = nullptr;
    QLabel* m_printedWidth = nullptr;
    QRadioButton* m_kinds[3] = {};
    QCheckBox* m_noColor = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    // Fields and labels shown for print masks only; their Qt parent owns them, not this list.
    std::vector<QWidget*> m_printControls;
};
