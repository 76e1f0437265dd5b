/*
 * Asks for a range of text numbers and writes those texts to a file whose path the caller has set.
 * Setup has to run before the dialog is used, since it supplies path, extension and list; without
 * a list OnExport refuses to write. The result appears inside the dialog, which stays open for
 * another range.
 */
#include "designer/tags/ui/ExportRangeDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/base/TextResources.h"
#include "designer/model/TextExchange.h"
#include "designer/tags/TextDefineRules.h"
#include "platform/Charset.h"
#include "platform/Progress.h"

namespace {
// The fields take more than the export does, so a range above it is refused, not clamped.
constexpr int kFieldMaximum = 999999;
// Width of the path field, counted in average characters of its font.
constexpr int kFileFieldCharacters = 60;
}

CExportRangeDlg::CExportRangeDlg(QWidget* parent) : QDialog(parent)
{
    m_first = new QSpinBox(this);
    m_last = new QSpinBox(this);
    for (QSpinBox* field : {m_first, m_last})
        field->setRange(0, kFieldMaximum);
    m_file = new QLineEdit(this);
    m_file->setReadOnly(true);
    // The whole path of the export file shows without scrolling the field.
    m_file->setMinimumWidth(m_file->fontMetrics().averageCharWidth() * kFileFieldCharacters);
    m_result = new QLabel(this);
    m_result->hide();
    // One button writes; the dialog stays open to show the result until it is closed.
    m_exportButton = new QPushButton(ResText(44315), this);
    m_exportButton->setDefault(true);
    m_closeButton = new QPushButton(ResText(21511), this);
    auto* form = new QFormLayout;
    form->addRow(ResText(44314), m_file);
    form->addRow(ResText(44312), m_first);
    form->addRow(ResText(44313), m_last);
    auto* buttons = new QDialogButtonBox(this);
    // The action role leaves the dialog open after a click, while the reject role closes it.
    buttons->addButton(m_exportButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_closeButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_exportButton, &QPushButton::clicked, this, &CExportRangeDlg::OnExport);
}

// Path and extension are copied, but of the list only the address is kept, so the list has to
// outlive every export made from this dialog.
void CExportRangeDlg::Setup(const std::string& languageName, const std::string& path, const std::string& extension,
                            const TextList& list)
{
    m_path = path;
    m_extension = extension;
    m_list = &list;
    // The language name arrives in code page 1252 and is converted, because the title is built
    // from UTF-8.
    setWindowTitle(QString::fromStdString(FormatResString(415, {platform::CodePageToUtf8(languageName, 1252)})));
    m_file->setText(QString::fromStdString(path));
    int first = 0;
    int last = 0;
    // Suggests a range that suits the list; the user can still change both ends.
    TextDefineRules::ExportRangeStart(list, &first, &last);
    m_first->setValue(first);
    m_last->setValue(last);
    // A result from an earlier use would not belong to the new list.
    m_result->hide();
}

void CExportRangeDlg::OnExport()
{
    const int first = m_first->value();
    const int last = m_last->value();
    if (!m_list || !TextDefineRules::IsExportRange(first, last)) {
        m_result->show();
        Play(Sound::Error);
        return;
    }
    std::unique_ptr<platform::Progress> progress = MakeTextExchangeProgress(this, windowTitle());
    const int result = ExportTextRange(m_path, m_extension, first, last, *m_list, progress.get());
    // The progress object is destroyed before the result is shown.
    progress.reset();
    // text numbers: 422, 880, 881
    m_result->setText(ResText(TextDefineRules::ExportResultText(result)));
    m_result->show();
    // A file written with character-set warnings is no failure.
    if (result == ExportResult::Failed)
        Play(Sound::Warning);
}

// A handler in m_play replaces the sound output; without one, both kinds of sound are the same
// beep.
void CExportRangeDlg::Play(Sound sound)
{
    if (m_play)
        m_play(sound);
    else
        QApplication::beep();
}
