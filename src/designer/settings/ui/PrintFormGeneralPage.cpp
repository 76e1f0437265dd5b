/*
 * Chooses the current print form and edits its title, date flag and date format in the working
 * copy. ShowForm() is the centre: it sets m_copy.current and fills the controls from that form,
 * and creating, deleting and stepping go through it. The other handlers look the form up by
 * m_copy.current, so that number must be right before they run. A number typed in the field is
 * taken over in OnKillActive(), when the page is left. The value -1 stands for no form.
 */
#include "designer/settings/ui/PrintFormGeneralPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ValueTexts.h"
#include "designer/settings/PrintFormReport.h"
#include "designer/settings/ReportCells.h"

CPrintFormGeneralPage::CPrintFormGeneralPage(PrintFormRules::WorkingCopy& copy, const CProjectData& project,
                                             const CFuncs* funcs, platform::ReportPrinter* printer, QWidget* parent)
    : QWidget(parent), m_copy(copy), m_project(project), m_funcs(funcs), m_printer(printer)
{
    setObjectName(QStringLiteral("printFormGeneralPage"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("control1521"));
    // -1 has to be allowed, because ShowForm() puts it in the field when there is no form.
    m_number->setValidator(new QIntValidator(-1, PrintFormRules::kNumberCount - 1, m_number));
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("control1560up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("control1560down"));
    m_down->setArrowType(Qt::DownArrow);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("control1562"));
    m_title->setFrameShape(QFrame::StyledPanel);
    m_dateTime = new QCheckBox(ResText(46607), this);
    m_dateTime->setObjectName(QStringLiteral("control1033"));
    m_formats = new QComboBox(this);
    m_formats->setObjectName(QStringLiteral("control1540"));
    m_new = new QPushButton(ResText(46603), this);
    m_new->setObjectName(QStringLiteral("control1530"));
    m_delete = new QPushButton(ResText(46604), this);
    m_delete->setObjectName(QStringLiteral("control1531"));
    m_titleButton = new QPushButton(ResText(46605), this);
    m_titleButton->setObjectName(QStringLiteral("control1561"));
    for (QPushButton* button : {m_new, m_delete, m_titleButton})
        button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(423), this), 0, 0);
    layout->addWidget(m_number, 0, 1);
    layout->addWidget(m_up, 0, 2);
    layout->addWidget(m_down, 0, 3);
    layout->addWidget(m_new, 0, 4);
    layout->addWidget(m_delete, 0, 5);
    layout->addWidget(new QLabel(ResText(46606), this), 1, 0);
    layout->addWidget(m_title, 1, 1, 1, 4);
    layout->addWidget(m_titleButton, 1, 5);
    layout->addWidget(m_dateTime, 2, 0, 1, 2);
    layout->addWidget(new QLabel(ResText(425), this), 3, 0);
    layout->addWidget(m_formats, 3, 1, 1, 5);
    layout->setRowStretch(4, 1);

    connect(m_new, &QPushButton::clicked, this, &CPrintFormGeneralPage::OnNewForm);
    connect(m_delete, &QPushButton::clicked, this, &CPrintFormGeneralPage::OnDeleteForm);
    connect(m_titleButton, &QPushButton::clicked, this, &CPrintFormGeneralPage::OnTitleText);
    connect(m_up, &QToolButton::clicked, this, [this] { OnStep(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { OnStep(-1); });
    connect(m_dateTime, &QCheckBox::clicked, this, &CPrintFormGeneralPage::OnDateTimeFlag);
    connect(m_formats, &QComboBox::activated, this, &CPrintFormGeneralPage::OnDateTimeFormat);
}

CFormList* CPrintFormGeneralPage::CurrentForm() const
{
    return FindEntryByNumber(m_copy.current, m_copy.forms);
}

void CPrintFormGeneralPage::ShowForm(int number)
{
    m_filling = true;
    // The list is rebuilt on each call, so the format is looked up by its text below and no index
    // is kept.
    m_formats->clear();
    if (m_funcs) {
        std::vector<std::string> patterns;
        m_funcs->FillDateTimeCombo(patterns);
        for (const std::string& pattern : patterns)
            m_formats->addItem(QString::fromStdString(pattern));
    }
    CFormList* form = FindEntryByNumber(number, m_copy.forms);
    // A number that no form has ends as -1 here, with an empty title, an unchecked box and no
    // chosen format.
    m_copy.current = form ? form->m_formNumber : -1;
    m_number->setText(QString::number(m_copy.current));
    m_dateTime->setChecked(form && form->m_option2 != 0);
    m_title->setText(form ? QString::fromStdString(StandardTextOf(m_project, form->m_titleText)) : QString());
    // A pattern missing from the list gives -1, which shows an empty choice instead of a wrong
    // one.
    m_formats->setCurrentIndex(
        form && m_funcs
            ? m_formats->findText(QString::fromStdString(m_funcs->GetDateTimeText(form->m_dateTimeFormat, false)),
                                  Qt::MatchExactly)
            : -1);
    m_filling = false;
    EnableControls(form);
}

void CPrintFormGeneralPage::EnableControls(const CFormList* form)
{
    // Stepping needs a second form to go to.
    const bool several = m_copy.forms.size() > 1;
    const bool any = !m_copy.forms.empty();
    m_up->setEnabled(several);
    m_down->setEnabled(several);
    m_delete->setEnabled(any);
    m_titleButton->setEnabled(any);
    m_dateTime->setEnabled(any);
    // The format can be changed while the form's date flag is set, which is why OnDateTimeFlag()
    // calls this method again.
    m_formats->setEnabled(form && form->m_option2 != 0);
}

void CPrintFormGeneralPage::OnNewForm()
{
    CFormList* form = PrintFormRules::AddNewForm(m_copy.forms);
    if (!form) {
        MessageBoxById(404, {PrintFormRules::kNumberCount},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    // ShowForm() makes the new form current first, since OnTitleText() looks up the current form.
    // Cancelling the title chooser keeps the new form.
    ShowForm(form->m_formNumber);
    OnTitleText();
}

void CPrintFormGeneralPage::OnDeleteForm()
{
    // Stays -1 unless DeleteForm() names a form to go to, and ShowForm() shows -1 as an empty
    // page.
    int next = -1;
    if (!PrintFormRules::DeleteForm(m_copy.forms, m_copy.current, &next)) {
        MessageBoxById(405, {m_copy.current}, platform::MessageStyle::Ok);
        return;
    }
    ShowForm(next);
}

void CPrintFormGeneralPage::OnStep(int step)
{
    if (step == 0)
        return;
    ShowForm(PrintFormRules::StepForm(m_copy.forms, m_copy.current, step));
}

void CPrintFormGeneralPage::OnTitleText()
{
    CFormList* form = CurrentForm();
    if (!form || !m_chooseTitle)
        return;
    // The chooser gets a copy that starts at the present title, so a cancel changes nothing in the
    // form.
    int number = form->m_titleText;
    if (!m_chooseTitle(&number))
        return;
    form->m_titleText = number;
    m_title->setText(QString::fromStdString(StandardTextOf(m_project, number)));
}

void CPrintFormGeneralPage::OnDateTimeFlag()
{
    if (CFormList* form = CurrentForm())
        form->m_option2 = m_dateTime->isChecked() ? 1 : 0;
    EnableControls(CurrentForm());
}

void CPrintFormGeneralPage::OnDateTimeFormat()
{
    CFormList* form = CurrentForm();
    if (m_filling || !form || !m_funcs || m_formats->currentIndex() < 0)
        return;
    // The pattern text is turned back into the number the form stores, the reverse of
    // GetDateTimeText() in ShowForm().
    form->m_dateTimeFormat = m_funcs->FindDateTimeByPattern(m_formats->currentText().toStdString());
}

void CPrintFormGeneralPage::OnSetActive()
{
    ShowForm(m_copy.current);
}

bool CPrintFormGeneralPage::OnKillActive()
{
    bool ok = false;
    // An empty field or a lone minus sign does not parse, and the current number stays. A parsed
    // number is not looked up here; ShowForm() does that on the next activation.
    const int typed = m_number->text().toInt(&ok);
    if (ok)
        m_copy.current = typed;
    return true;
}

void CPrintFormGeneralPage::Print()
{
    // The report reads the working copy, so it includes edits not yet taken into the project.
    // Without a printer nothing happens.
    if (m_printer)
        PrintFormReport(*m_printer, {&m_copy.forms, &m_project, m_funcs});
}
