/*
 * Asks how a missing language is to be created and has the application make its files on Yes. The
 * two radio buttons decide through GetKind whether the source list can be used, and SourceLanguage
 * turns the chosen entry back into a language number. The files are made while the dialog is still
 * open, so its result tells the caller whether they were created.
 */
#include "workshop/ui/CCreateLanguageDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Format.h"
#include "workshop/KRTApp.h"
#include "workshop/KrtTexts.h"
#include "workshop/LanguageFiles.h"

namespace {

QString Text(unsigned id)
{
    return QString::fromStdString(KrtText(id));
}

}  // namespace

CCreateLanguageDlg::CCreateLanguageDlg(CKRTApp& app, int newLanguage, QWidget* parent)
    : QDialog(parent), m_app(app), m_newLanguage(newLanguage)
{
    setWindowTitle(Text(46814));
    m_question = new QLabel(QString::fromStdString(KrtFormat(144, {app.LanguageName(newLanguage)})), this);
    m_question->setAlignment(Qt::AlignCenter);
    auto* group = new QGroupBox(this);
    m_new = new QRadioButton(Text(46804), group);
    m_copy = new QRadioButton(Text(46805), group);
    m_new->setChecked(true);
    m_source = new QComboBox(group);
    // The sources offered are the languages whose file of the shown kind exists.
    const int kind = app.CompiledMode() ? app.GetTextKind() : 0;
    // Each entry starts with the language number in two digits, as in "03:   " before the name of
    // language 3. SourceLanguage parses the number back out of this text, so a change of the
    // format must suit LanguageFiles::NumberOfEntry too.
    for (int language : app.Files().Sources(app.LanguageCount(), kind))
        m_source->addItem(
            QString::fromStdString(platform::FormatText("%02d:   %s", {language, app.LanguageName(language)})));
    // A drop-down list starts without a selection.
    m_source->setCurrentIndex(-1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_new);
    groupLayout->addWidget(m_copy);
    groupLayout->addWidget(m_source);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(Text(46806), QDialogButtonBox::AcceptRole);
    yes->setDefault(true);
    buttons->addButton(Text(46807), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCreateLanguageDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCreateLanguageDlg::reject);
    connect(m_new, &QRadioButton::clicked, this, &CCreateLanguageDlg::OnKindClicked);
    connect(m_copy, &QRadioButton::clicked, this, &CCreateLanguageDlg::OnKindClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_question);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // The first button was checked without a click, so the slot has not run yet; this call
    // disables the source list for the initial choice.
    OnKindClicked();
}

int CCreateLanguageDlg::GetKind() const
{
    return m_copy->isChecked() ? CopyOfLanguage : NewLanguage;
}

void CCreateLanguageDlg::OnKindClicked()
{
    m_source->setEnabled(GetKind() == CopyOfLanguage);
}

// Gives 0, language 00, for a new language and also for a copy while no entry is selected, where
// the current index is -1.
int CCreateLanguageDlg::SourceLanguage() const
{
    if (GetKind() != CopyOfLanguage || m_source->currentIndex() < 0)
        return 0;
    return LanguageFiles::NumberOfEntry(m_source->currentText().toStdString());
}

void CCreateLanguageDlg::accept()
{
    if (!m_app.CreateLanguageFiles(SourceLanguage(), m_newLanguage)) {
        // A failed creation closes the dialog as rejected, and the return keeps accept from
        // following, so Accepted always means that CreateLanguageFiles reported success.
        reject();
        return;
    }
    QDialog::accept();
}
