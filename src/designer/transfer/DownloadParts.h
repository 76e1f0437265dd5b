#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "designer/transfer/DownloadProject.h"

// The parts and options of a download, by the numbers of their check boxes.
namespace DownloadPart {
inline constexpr int ProjectFilesPart = 1683;
inline constexpr int Masks = 1460;
inline constexpr int StandardTexts = 1548;
inline constexpr int ErrorTexts = 1549;
inline constexpr int HelpTexts = 1550;
inline constexpr int Bitmaps = 1461;
inline constexpr int Fonts = 1552;
inline constexpr int PrintForms = 1551;
inline constexpr int PrinterFile = 1342;
inline constexpr int SystemFiles = 1554;
inline constexpr int PlcDrivers = 1555;
inline constexpr int Runtime = 1553;
inline constexpr int DataFiles = 1684;
inline constexpr int PasswordFile = 1686;
inline constexpr int ClearProject = 1722;
inline constexpr int ClearRecipes = 1723;
inline constexpr int ClearPasswords = 1724;
inline constexpr int Reboot = 1728;
// The backup archive, counted while the complete project is sent.
inline constexpr int BackupArchive = 1725;
// The lists and the combo that belong to parts.
inline constexpr int MaskList = 1298;
inline constexpr int BitmapList = 1377;
inline constexpr int PrinterCombo = 1583;
}  // namespace DownloadPart

// The files and bytes of one part.
struct PartCount {
    std::int64_t bytes = 0;
    int files = 0;
};

// What the download dialog lets the user choose, and the bytes and files it comes to:
// each part counts its files when it is checked and takes exactly that count out again
// when it is unchecked, so the selected total never drifts below zero.
class CDownloadParts {
public:
    explicit CDownloadParts(const DownloadProject& project);

    bool IsChecked(int id) const;
    // A part's check handler: counts the part in or out. The data files and the password
    // file take their clear option along.
    void SetCheck(int id, bool checked);
    // The clear options and the reboot; checking "clear the project" selects the whole project.
    void SetOption(int id, bool on);
    // Send mode 0 chosen parts, 1 the complete project with its backup archive.
    void SetSendMode(int mode);
    int SendMode() const { return m_sendMode; }
    // Flags 1 (every project part and both lists), 2 (data files), 4 (password file).
    void SetAllParts(int flags, bool value);

    // A new list or combo selection: the part is counted anew with it.
    void SelectMasks(const std::vector<bool>& selected);
    void SelectBitmaps(const std::vector<bool>& selected);
    void SelectPrinter(const std::string& name);
    const std::vector<bool>& SelectedMasks() const { return m_masks; }
    const std::vector<bool>& SelectedBitmaps() const { return m_bitmaps; }
    const std::string& Printer() const { return m_printer; }

    std::int64_t SelectedBytes() const;
    int SelectedFiles() const;
    // Bytes that travel with a part without being one (the project files of masks).
    void AddTravelling(const PartCount& count);

    // What the window's controls allow now (the control numbers above).
    bool IsEnabled(int id) const;
    bool IsStartEnabled(bool havePorts) const;

    // The files of a part as they are now.
    PartCount CountPart(int id) const;
    // The files matching a pattern below the output tree.
    PartCount CountOutputFiles(const std::string& relative) const { return CountPattern(relative); }
    // The sizes of the runtime program and of the password file.
    std::int64_t RuntimeSize() const;
    std::int64_t PasswordFileSize() const;

    const DownloadProject& Project() const { return m_project; }

private:
    void Recount(int id);
    void SetListSelection(std::vector<bool>& list, bool value);
    PartCount CountPattern(const std::string& relative) const;
    PartCount CountFile(const std::string& path) const;
    PartCount CountTexts(const char* letter) const;
    PartCount CountMasks() const;
    PartCount CountBitmaps() const;
    PartCount CountSystemFiles() const;
    PartCount CountDrivers() const;

    const DownloadProject& m_project;
    std::map<int, bool> m_checked;
    std::map<int, PartCount> m_counted;
    PartCount m_travelling;
    std::vector<bool> m_masks;
    std::vector<bool> m_bitmaps;
    std::string m_printer;
    int m_sendMode = 0;
};

// The paths of the five system pictures that always go with the system files, and of the
// two recipe pictures that go when they exist, relative to the output tree.
std::vector<std::string> SystemPicturePaths(const std::string& extension);
std::vector<std::string> RecipePicturePaths(const std::string& extension);
