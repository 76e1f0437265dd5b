/*
 * Leads the user from a file dialog to the range dialog that imports or exports texts. An import
 * asks for a path, reads the file into a temporary list and then hands that list to a modeless
 * CTextRangeDlg; an export asks for a path and passes it to a runner supplied by the caller. Both
 * directions share the folder remembered from the last accepted file dialog. An empty path stands
 * for a cancelled dialog and ends either command.
 */
#include "designer/app/ui/TextExchangeCommands.h"

#include <filesystem>

#include "designer/app/EditStreams.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/NewFileDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextExchange.h"
#include "platform/Files.h"
#include "platform/Progress.h"
#include "platform/RtfReader.h"

void ViewImportedRichText(QWidget* parent, const std::string& path)
{
    std::string bytes;
    if (!StreamInFromFile(path, bytes)) {
        MessageBoxById(354, path, platform::MessageStyle::IconInformation);
        return;
    }
    // The parse only decides whether the viewer opens and supplies the error line for the message.
    // The viewer gets the path, not the parsed result.
    const platform::RtfReadResult read = platform::ReadRtf(bytes);
    if (!read.ok) {
        MessageBoxById(21502, {path, read.errorLine}, platform::MessageStyle::IconError);
        return;
    }
    CListViewerDlg viewer(parent);
    viewer.m_nMode = 1;
    viewer.m_strFilePath = path;
    viewer.m_strCaption = LoadResString(903);
    viewer.m_strOkCaption = LoadResString(21511);
    viewer.exec();
}

namespace {

// Gives the extension without its dot: "texts.rtf" gives "rtf", while "texts" and "texts." both
// give an empty string. The empty case is split off because substr(1) throws on an empty string.
std::string ExtensionOf(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.empty() ? std::string() : extension.substr(1);
}

// The folder of the last text file exported or imported in this session, so that an
// import finds the file an export has just written.
std::string& LastExchangeFolder()
{
    static std::string folder;
    return folder;
}

std::string RunFileDialog(QWidget* parent, bool open, unsigned flags, unsigned filterText, unsigned titleText, int kind)
{
    // text numbers: passed in
    CNewFileDlg dialog(open, "rtf", std::string(), flags, LoadResString(filterText), parent);
    // text numbers: passed in
    dialog.setWindowTitle(QString::fromStdString(FormatResString(titleText, {LoadTextKindName(kind)})));
    const std::string& last = LastExchangeFolder();
    // The remembered folder may have been removed since it was stored, so it is checked on each
    // use and the project folder takes its place. If that is empty too, the dialog keeps its own
    // starting folder.
    const std::string folder = !last.empty() && platform::FolderExists(last) ? last : GetModelContext().GetProjectDir();
    if (!folder.empty())
        dialog.setDirectory(QString::fromStdString(folder));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const std::string path = dialog.GetPathName();
    // Reached only after an accepted dialog, so cancelling leaves the remembered folder unchanged.
    if (!path.empty())
        LastExchangeFolder() = std::filesystem::path(path).parent_path().string();
    return path;
}

}  // namespace

std::unique_ptr<platform::Progress> MakeTextExchangeProgress(QWidget* parent, const QString& title)
{
    auto progress = std::make_unique<CWorkProgressDlg>(0, title);
    // A window that cannot be shown still counts the steps; the work goes on without it.
    progress->Create(parent);
    return progress;
}

std::string AskTextImportFile(QWidget* parent, int kind)
{
    return RunFileDialog(parent, true, FileDialogFlags::FileMustExist | FileDialogFlags::HideReadOnly, TextId(21518),
                         TextId(410), kind);
}

// Callers must replace their dialog pointer with the result, because a failed read closes the
// dialog even when it was passed in. Both lists are handed over by address and have to outlive the
// dialog's use of them.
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
    dialog->SetDetailsViewer([dialog](const std::string& file) { ViewImportedRichText(dialog, file); });
    int read = 0;
    {
        // The inner block destroys the progress window as soon as reading ends. It disables the
        // dialog while it exists, so it has to be gone before the dialog is closed or shown for
        // input.
        const auto progress = MakeTextExchangeProgress(dialog, dialog->windowTitle());
        read = ImportTextFile(path, extension, temporaryList, progress.get());
    }
    if (read != 1) {
        dialog->close();
        return nullptr;
    }
    dialog->SetLists(&temporaryList, &targetList);
    dialog->SetLanguageName(languageName);
    // Comes after the other setters because it builds the list, the bounds and the caption from
    // what they stored.
    dialog->SetTextKind(kind);
    dialog->show();
    dialog->raise();
    return dialog;
}

// Cancelling the file dialog returns the given dialog untouched, which may be null. A null result
// therefore means either a failed read or a cancel with no dialog open.
CTextRangeDlg* ImportTextFileCommand(CTextRangeDlg* dialog, QWidget* parent, int kind, TextList& temporaryList,
                                     TextList& targetList, const std::string& languageName)
{
    const std::string path = AskTextImportFile(parent, kind);
    if (path.empty())
        return dialog;
    return RunTextFileImport(dialog, parent, kind, path, temporaryList, targetList, languageName);
}

// The extension pointer must be valid, since it is written on a cancel too, then with an empty
// string.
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
    // The runner is tested because calling an empty std::function throws.
    if (!path.empty() && runExportRange)
        runExportRange(owner, languageName, path, extension, list);
}
