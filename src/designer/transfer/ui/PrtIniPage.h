#pragma once

#include <QWidget>
#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/transfer/PrinterPageValues.h"

class CFilterEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The values page of the printer sheet: the printer settings S00 to S07 of the definition
// the files page has loaded. Controls carry their numbers as object names.
class CPrtIniPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPrtIniPage(QWidget* parent = nullptr);

    // Shows the values and the name after they were set from outside.
    void ShowValues();
    // Takes the control values and checks them: 490 and 399 as stop boxes; with announce
    // a valid result shows 477. True when valid.
    bool Validate(bool announce);

    void OnSetActive() override;
    bool OnKillActive() override;

    platform::PrinterPageValues m_values;
    std::string m_name;
    bool m_bModified = false;

private:
    void TakeValues();
    void EnableControls();
    void OnBaudRateChosen();
    void OnEdited(bool reenable);

    QCheckBox* m_noPrinter;
    QComboBox* m_baudRate;
    QRadioButton* m_option0;
    QRadioButton* m_option1;
    CFilterEdit* m_number;
    QCheckBox* m_twoLine;
    CFilterEdit* m_lineWidth;
    CFilterEdit* m_textWidth;
    CFilterEdit* m_valueWidth;
    CFilterEdit* m_unitWidth;
    QPushButton* m_check;
    QLabel* m_nameLabel;
    bool m_bShowing = false;
};
