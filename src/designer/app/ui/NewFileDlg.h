#pragma once

#include <string>

#include <QFileDialog>

// Flags of the file dialog, with the values the callers' flag words use.
namespace FileDialogFlags {
inline constexpr unsigned OverwritePrompt = 0x2;
inline constexpr unsigned HideReadOnly = 0x4;
inline constexpr unsigned NoChangeDir = 0x8;
inline constexpr unsigned FileMustExist = 0x1000;
inline constexpr unsigned Explorer = 0x80000;
}  // namespace FileDialogFlags

// The file dialog that asks for the file of a new project or mask, with its OK and
// Cancel buttons labelled from the language library. As an open dialog it takes a name
// that does not exist yet and never asks before an overwrite itself: the caller asks.
// As a save dialog it asks only with the overwrite-prompt flag. The folder of the
// process is never changed. The dialog is Qt's own, so the buttons can be relabelled.
class CNewFileDlg : public QFileDialog {
    Q_OBJECT

public:
    // The filter is "name|patterns|name|patterns||" with patterns separated by ';'.
    CNewFileDlg(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName,
                unsigned flags, const std::string& filter, QWidget* parent = nullptr);

    // Labels the buttons; called by the constructor. Always true.
    bool OnInitDialog();

    // The chosen file's full path; empty before a file is chosen.
    std::string GetPathName() const;
};

// The name filters of the dialog from a filter text "name|patterns|...||": each entry
// reads "name (patterns)", the patterns with blanks for ';'; a name that already ends in
// those patterns in parentheses stays as it is.
QStringList NameFiltersFromFilterText(const std::string& filter);
