#include "designer/app/ui/TextExchangeCommands.h"

#include <filesystem>

#include <QCoreApplication>
#include <QProgressDialog>

#include "designer/app/TextResources.h"
#include "designer/app/ui/NewFileDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextExchange.h"
#include "platform/Files.h"
#include "platform/Progress.h"

namespace {

class DesktopProgress : public platform::Progress {
public:
    DesktopProgress(QWidget* parent, const QString& title) : m_dialog(parent)
    {
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setCancelButtonText(ResText(1594));
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
    }

    void SetRange(int lower, int upper) override { m_dialog.setRange(lower, upper); }
    void SetPosition(int position) override { m_dialog.setValue(position); }
    void Step() override { m_dialog.setValue(m_dialog.value() + 1); }
    void SetStatusText(const std::string& text, int mode) override
    {
        (void)mode;
        m_dialog.setLabelText(QString::fromStdString(text));
    }
    bool CheckCancel() override
    {
        QCoreApplication::processEvents();
        return m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

std::string ExtensionOf(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.empty() ? std::string() : extension.substr(1);
}

std::string RunFileDialog(QWidget* parent, bool open, unsigned flags, unsigned filterText, unsigned titleText, int kind)
{
    // text numbers: passed in
    CNewFileDlg dialog(open, "rtf", std::string(), flags, LoadResString(filterText), parent);
    // text numbers: passed in
    dialog.setWindowTitle(QString::fromStdString(FormatResString(titleText, {LoadTextKindName(kind)})));
    const std::string folder = GetModelContext().GetProjectDir();
    if (!folder.empty())
        dialog.setDirectory(QString::fromStdString(folder));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.GetPathName();
}

}  // namespace

std::unique_ptr<platform::Progress> MakeTextExchangeProgress(QWidget* parent, const QString& title)
{
    return std::make_unique<DesktopProgress>(parent, title);
}

std::string AskTextImportFile(QWidget* parent, int kind)
{
    return RunFileDialog(parent, true, FileDialogFlags::FileMustExist | FileDialogFlags::HideReadOnly, TextId(21518),
                         TextId(410), kind);
}

CTextRangeDlg* RunTextFileImport(CTextRangeDlg* dialog, QWidget* parent, int kind, const std::string& path,
                                 TextList& temporaryList, TextList& targetList, const std::string& languageName)
{
    const bool created = dialog == nullptr;
    if (created) {
        dialog = new CTextRangeDlg(parent);
        dialog->Create();
    }
    temporaryList.clear();
    const std::string extension = ExtensionOf(path);
    dialog->SetFile(path, platform::NamesEqualIgnoringCase(extension, "rtf"));
    int read = 0;
    {
        const auto progress = MakeTextExchangeProgress(dialog, dialog->windowTitle());
        read = ImportTextFile(path, extension, temporaryList, progress.get());
    }
    if (read != 1) {
        dialog->close();
        return nullptr;
    }
    dialog->SetLists(&temporaryList, &targetList);
    dialog->SetLanguageName(languageName);
    dialog->SetTextKind(kind);
    dialog->show();
    dialog->raise();
    return dialog;
}

CTextRangeDlg* ImportTextFileCommand(CTextRangeDlg* dialog, QWidget* parent, int kind, TextList& temporaryList,
                                     TextList& targetList, const std::string& languageName)
{
    const std::string path = AskTextImportFile(parent, kind);
    if (path.empty())
        return dialog;
    return RunTextFileImport(dialog, parent, kind, path, temporaryList, targetList, languageName);
}

std::string AskTextExportFile(QWidget* owner, int kind, std::string* extension)
{
    const std::string path = RunFileDialog(owner, false, FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly,
                                           TextId(21519), TextId(414), kind);
    *extension = path.empty() ? std::string() : ExtensionOf(path);
    return path;
}

void ExportTextFileCommand(QWidget* owner, int kind, const TextList& list, const std::string& languageName,
                           const ExportRangeRunner& runExportRange)
{
    std::string extension;
    const std::string path = AskTextExportFile(owner, kind, &extension);
    if (!path.empty() && runExportRange)
        runExportRange(owner, languageName, path, extension, list);
}
