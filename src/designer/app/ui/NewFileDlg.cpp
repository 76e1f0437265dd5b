/*
 * Configures Qt's file dialog from a flag word and a bar-separated filter text, and hands the
 * chosen path back as a std::string. All the setup happens in the constructor, which relabels the
 * buttons as its last step. Once the dialog has run, GetPathName gives a path only if it was
 * accepted.
 */
#include "designer/app/ui/NewFileDlg.h"

#include "designer/app/ui/ResText.h"

namespace {

// The parenthesised pattern part of a Qt name filter.
QString PatternPart(const QString& patterns)
{
    QString spaced = patterns;
    spaced.replace(QLatin1Char(';'), QLatin1Char(' '));
    return QStringLiteral("(") + spaced.simplified() + QStringLiteral(")");
}

}  // namespace

QStringList NameFiltersFromFilterText(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns alternate, so the loop steps by two and ignores a last piece without a
    // partner. "Masks|*.a;*.b||" splits into four pieces: the first pair gives "Masks (*.a *.b)",
    // the empty second pair ends the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        if (name.isEmpty() && parts[i + 1].isEmpty())
            break;
        const QString patterns = PatternPart(parts[i + 1]);
        filters << (name.endsWith(patterns) ? name : name + QLatin1Char(' ') + patterns);
    }
    return filters;
}

CNewFileDlg::CNewFileDlg(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName,
                         unsigned flags, const std::string& filter, QWidget* parent)
    : QFileDialog(parent)
{
    // Only Qt's own dialog lets its buttons be relabelled.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode((flags & FileDialogFlags::FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, openFileDialog || !(flags & FileDialogFlags::OverwritePrompt));
    setDefaultSuffix(QString::fromStdString(defaultExtension));
    const QStringList filters = NameFiltersFromFilterText(filter);
    if (!filters.isEmpty())
        setNameFilters(filters);
    if (!fileName.empty())
        selectFile(QString::fromStdString(fileName));
    OnInitDialog();
}

bool CNewFileDlg::OnInitDialog()
{
    setLabelText(QFileDialog::Accept, ResText(33152));
    setLabelText(QFileDialog::Reject, ResText(1594));
    return true;
}

std::string CNewFileDlg::GetPathName() const
{
    const QStringList files = selectedFiles();
    // selectedFiles can hold a name before the dialog is accepted, such as the one preselected in
    // the constructor, so the result is checked too.
    if (result() != QDialog::Accepted || files.isEmpty())
        return {};
    return files.first().toStdString();
}
