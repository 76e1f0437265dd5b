/*
 * Shows one printer definition's values and keeps the record m_values in step with the controls.
 * The files page sets m_name and m_values and calls ShowValues; from then on each user edit is
 * copied back at once, so the files page can save the record without asking this page. Checking
 * belongs to the record itself: Validate takes the controls over, runs its Check and shows a
 * message for each number returned. Changed values are also checked when the page is left.
 */
#include "designer/transfer/ui/PrtIniPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"

namespace {

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// Taken when the combo yields no usable number.
constexpr int kStandardBaudRate = 9600;

CFilterEdit* DigitsEdit(const char* id, QWidget* parent)
{
    auto* edit = new CFilterEdit(parent);
    edit->SetInputClass(InputClass::Digits);
    edit->setObjectName(id);
    return edit;
}

// Digits only; a number beyond 32 bits is kept at the largest one, so checks still see it
// as too large.
int ReadWidth(const CFilterEdit* edit)
{
    int64_t value = 0;
    for (QChar c : edit->text()) {
        if (!c.isDigit())
            break;
        // The limit is applied after each digit, so the 64-bit product cannot overflow:
        // "99999999999" stops at 2147483647 and stays there. An empty field gives 0.
        value = std::min<int64_t>(value * 10 + c.digitValue(), std::numeric_limits<int32_t>::max());
    }
    return static_cast<int>(value);
}

}  // namespace

CPrtIniPage::CPrtIniPage(QWidget* parent)
    : QWidget(parent),
      m_noPrinter(new QCheckBox(ResText(45460), this)),
      m_baudRate(new QComboBox(this)),
      m_option0(new QRadioButton(ResText(45467), this)),
      m_option1(new QRadioButton(ResText(45468), this)),
      m_number(DigitsEdit("1590", this)),
      m_twoLine(new QCheckBox(ResText(45462), this)),
      m_lineWidth(DigitsEdit("1577", this)),
      m_textWidth(DigitsEdit("1594", this)),
      m_valueWidth(DigitsEdit("1576", this)),
      m_unitWidth(DigitsEdit("1575", this)),
      m_check(new QPushButton(ResText(45459), this)),
      m_nameLabel(new QLabel(this))
{
    m_noPrinter->setObjectName("1729");
    m_baudRate->setObjectName("1593");
    m_option0->setObjectName("1588");
    m_option1->setObjectName("1589");
    m_twoLine->setObjectName("1587");
    m_check->setObjectName("1574");
    m_nameLabel->setObjectName("1583");
    for (int rate : kBaudRates)
        m_baudRate->addItem(QString::number(rate));
    auto* form = new QFormLayout;
    form->addRow(ResText(45452), m_nameLabel);
    form->addRow(m_noPrinter);
    form->addRow(ResText(45461), m_baudRate);
    form->addRow(m_option0);
    form->addRow(m_option1, m_number);
    form->addRow(m_twoLine);
    form->addRow(ResText(45463), m_lineWidth);
    form->addRow(ResText(45464), m_textWidth);
    form->addRow(ResText(45465), m_valueWidth);
    form->addRow(ResText(45466), m_unitWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_check, 0, Qt::AlignLeft);
    layout->addStretch();
    // True is passed for the controls that decide which others are enabled; the remaining ones
    // need no refresh.
    connect(m_noPrinter, &QCheckBox::clicked, this, [this] { OnEdited(true); });
    connect(m_option0, &QRadioButton::clicked, this, [this] { OnEdited(true); });
    connect(m_option1, &QRadioButton::clicked, this, [this] { OnEdited(true); });
    connect(m_twoLine, &QCheckBox::clicked, this, [this] { OnEdited(false); });
    for (CFilterEdit* edit : {m_number, m_lineWidth, m_textWidth, m_valueWidth, m_unitWidth})
        connect(edit, &QLineEdit::textEdited, this, [this] { OnEdited(false); });
    // Sent only for a choice by the user, so ShowValues can set the index without marking the page
    // modified.
    connect(m_baudRate, &QComboBox::activated, this, [this] { OnBaudRateChosen(); });
    connect(m_check, &QPushButton::clicked, this, [this] { Validate(true); });
}

void CPrtIniPage::ShowValues()
{
    m_bShowing = true;
    m_nameLabel->setText(QString::fromStdString(m_name));
    m_noPrinter->setChecked(m_values.noPrinter != 0);
    // A rate that is not in the list gives index -1 and shows as no choice, while the record keeps
    // its number.
    m_baudRate->setCurrentIndex(m_baudRate->findText(QString::number(m_values.baudRate)));
    // The two buttons share a parent and exclude each other, so checking one clears the other. Any
    // option other than 0 shows as the second button.
    m_option0->setChecked(m_values.option == 0);
    m_option1->setChecked(m_values.option != 0);
    m_number->setText(QString::number(m_values.number));
    m_twoLine->setChecked(m_values.twoLine != 0);
    m_lineWidth->setText(QString::number(m_values.lineWidth));
    m_textWidth->setText(QString::number(m_values.textWidth));
    m_valueWidth->setText(QString::number(m_values.valueWidth));
    m_unitWidth->setText(QString::number(m_values.unitWidth));
    m_bShowing = false;
    EnableControls();
}

// The baud rate is left out: OnBaudRateChosen alone writes it, so an unlisted rate is not lost
// when another field is edited.
void CPrtIniPage::TakeValues()
{
    m_values.noPrinter = m_noPrinter->isChecked() ? 1 : 0;
    m_values.option = m_option1->isChecked() ? 1 : 0;
    m_values.number = ReadWidth(m_number);
    m_values.twoLine = m_twoLine->isChecked() ? 1 : 0;
    m_values.lineWidth = ReadWidth(m_lineWidth);
    m_values.textWidth = ReadWidth(m_textWidth);
    m_values.valueWidth = ReadWidth(m_valueWidth);
    m_values.unitWidth = ReadWidth(m_unitWidth);
}

// Works from the record, not the controls, so edits must be taken over first. The no-printer box
// is never disabled here, or it could not be unticked again.
void CPrtIniPage::EnableControls()
{
    const bool printer = m_values.noPrinter == 0;
    for (QWidget* control : std::initializer_list<QWidget*>{m_twoLine, m_option0, m_option1, m_unitWidth, m_lineWidth,
                                                            m_textWidth, m_valueWidth, m_nameLabel, m_baudRate,
                                                            m_check})
        control->setEnabled(printer);
    m_number->setEnabled(printer && m_values.option == 1);
}

void CPrtIniPage::OnEdited(bool reenable)
{
    if (m_bShowing)
        return;
    // Must come before EnableControls, which reads noPrinter and option from the record.
    TakeValues();
    m_bModified = true;
    if (reenable)
        EnableControls();
}

// Without a selected entry or a readable number, the rate becomes 9600 and the list is moved to
// match.
void CPrtIniPage::OnBaudRateChosen()
{
    bool ok = false;
    const int rate = m_baudRate->currentIndex() < 0 ? 0 : m_baudRate->currentText().toInt(&ok);
    m_values.baudRate = ok ? rate : kStandardBaudRate;
    if (!ok)
        m_baudRate->setCurrentIndex(m_baudRate->findText(QString::number(kStandardBaudRate)));
    m_bModified = true;
}

bool CPrtIniPage::Validate(bool announce)
{
    // Brings the record up to date before it is checked.
    TakeValues();
    const std::vector<unsigned> messages = m_values.Check();
    for (unsigned id : messages)
        // text numbers: 399, 490
        MessageBoxById(id, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    // Success is reported for the check button only; leaving the page passes false and stays
    // quiet.
    if (messages.empty() && announce)
        MessageBoxById(477, std::string(), platform::MessageStyle::Ok);
    return messages.empty();
}

// Refreshes the controls from the record each time the page is shown.
void CPrtIniPage::OnSetActive()
{
    ShowValues();
}

bool CPrtIniPage::OnKillActive()
{
    // Unmodified values are not checked, so a definition loaded with unusual values does not hold
    // the user on the page.
    return !m_bModified || Validate(false);
}
