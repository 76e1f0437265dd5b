#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "designer/model/OneText.h"

class CTextRangeDlg;
class QWidget;

namespace platform {
class Progress;
}

// The import and export commands of the text definition dialog and the help text page.

// The progress window (CWorkProgressDlg) of an export or an import, with that title; it
// disables the parent's window while it exists.
std::unique_ptr<platform::Progress> MakeTextExchangeProgress(QWidget* parent, const QString& title);

// The imported Rich Text file in the list viewer (caption 903); a file that cannot be
// read (message 354) or is no Rich Text (message 21502 with the line) is reported.
void ViewImportedRichText(QWidget* parent, const std::string& path);

// The file to import texts of a kind (0 standard, 1 help, 2 error texts) from: an open
// dialog of Rich Text, exchange and plain text files (message 21518) in the project
// folder, titled with message 410; empty when cancelled.
std::string AskTextImportFile(QWidget* parent, int kind);

// Reads the file into the emptied temporary list under a progress window and hands it to
// the import range dialog (a new modeless one when none is given), which is filled with
// the lists, the language name and the kind and shown. The dialog, or nullptr when the
// file could not be read: the dialog is then closed, and deletes itself.
CTextRangeDlg* RunTextFileImport(CTextRangeDlg* dialog, QWidget* parent, int kind, const std::string& path,
                                 TextList& temporaryList, TextList& targetList, const std::string& languageName);

// Both steps: the import command.
CTextRangeDlg* ImportTextFileCommand(CTextRangeDlg* dialog, QWidget* parent, int kind, TextList& temporaryList,
                                     TextList& targetList, const std::string& languageName);

// The export range dialog of the text editors, run on the chosen file and extension.
using ExportRangeRunner = std::function<void(QWidget* owner, const std::string& languageName,
                                             const std::string& path, const std::string& extension,
                                             const TextList& list)>;

// The file to export texts of a kind to: a save dialog of Rich Text and exchange files
// (message 21519) in the project folder that asks before an overwrite, titled with
// message 414; the path and its extension, or an empty path when cancelled.
std::string AskTextExportFile(QWidget* owner, int kind, std::string* extension);

// The export command: the file, then the export range dialog on it.
void ExportTextFileCommand(QWidget* owner, int kind, const TextList& list, const std::string& languageName,
                           const ExportRangeRunner& runExportRange);
