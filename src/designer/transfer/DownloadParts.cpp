/*
 * Keeps which parts of a download are selected and what they come to in bytes and files. Check
 * boxes, options, send mode and list selections change the state, and Recount then stores a fresh
 * PartCount for the part in m_counted or erases it. SelectedBytes and SelectedFiles add up that
 * map and the travelling count, so they are as current as the last recount. CountPart measures the
 * files on disk, mostly by patterns below the output tree. The project is held by reference and
 * must outlive the object.
 */
#include "designer/transfer/DownloadParts.h"

#include <algorithm>

#include "designer/app/ProjectArchiveFiles.h"
#include "designer/base/FileFunctions.h"
#include "designer/model/OnePlc.h"
#include "designer/model/ProjectUtilities.h"
#include "platform/Files.h"

namespace {

using namespace DownloadPart;

// The text files have no list to go by, so CountTexts tries each language number from 0 to 99.
constexpr int kTextLanguages = 100;

// The parts the complete project consists of (flag 1 of SetAllParts).
constexpr int kProjectParts[] = {ProjectFilesPart, Masks,      StandardTexts, ErrorTexts,  HelpTexts, Bitmaps,
                                 Fonts,        PrintForms, PrinterFile,   SystemFiles, PlcDrivers};
// The parts sent mode 0 lets the user choose, and the option that goes with them.
constexpr int kChosenParts[] = {ProjectFilesPart, Masks,      StandardTexts, ErrorTexts,  HelpTexts,
                                Bitmaps,      Fonts,      PrintForms,    PrinterFile, SystemFiles, ClearProject};
// Every part that is counted, in the order a recount walks them.
constexpr int kCountedParts[] = {ProjectFilesPart, StandardTexts, ErrorTexts, HelpTexts,   Fonts,
                                 PrintForms,   PrinterFile,   Bitmaps,    Masks,       SystemFiles,
                                 Runtime,      PlcDrivers,    BackupArchive, DataFiles, PasswordFile};

bool Contains(const int* begin, const int* end, int id)
{
    return std::find(begin, end, id) != end;
}

PartCount& operator+=(PartCount& total, const PartCount& more)
{
    total.bytes += more.bytes;
    total.files += more.files;
    return total;
}

}  // namespace

// The dot is added here, so the extension comes without one: "bmp" gives "appl/bmp/wait.bmp" and
// four more.
std::vector<std::string> SystemPicturePaths(const std::string& extension)
{
    std::vector<std::string> paths;
    for (const char* name : {"wait", "warning", "no_touch", "touch_ok", "question"})
        paths.push_back(std::string("appl/bmp/") + name + "." + extension);
    return paths;
}

std::vector<std::string> RecipePicturePaths(const std::string& extension)
{
    return {"appl/bmp/r_load." + extension, "appl/bmp/r_change." + extension};
}

// Both lists start with nothing selected and one entry for each mask or picture, because the count
// methods use the same index for list and project. The reboot is set directly in the map: it has
// no files to count.
CDownloadParts::CDownloadParts(const DownloadProject& project)
    : m_project(project), m_masks(project.masks.size(), false), m_bitmaps(project.bitmaps.size(), false)
{
    m_checked[Reboot] = true;
}

// An id that was never set counts as unchecked. The lookup goes through find because operator[]
// would add an entry and could not be used in a const method.
bool CDownloadParts::IsChecked(int id) const
{
    const auto found = m_checked.find(id);
    return found != m_checked.end() && found->second;
}

void CDownloadParts::SetCheck(int id, bool checked)
{
    // A repeated call must stop here, otherwise it would overwrite a clear option the user has
    // since set separately.
    if (IsChecked(id) == checked)
        return;
    m_checked[id] = checked;
    // Unchecking forgets the selection, so checking the part again counts nothing until
    // SelectMasks or SelectBitmaps brings a new one.
    if (!checked && id == Masks)
        SetListSelection(m_masks, false);
    if (!checked && id == Bitmaps)
        SetListSelection(m_bitmaps, false);
    // The clear option follows in both directions: unchecking the data files also switches their
    // clearing off. While the part is checked, IsEnabled keeps the option locked.
    if (id == DataFiles)
        m_checked[ClearRecipes] = checked;
    if (id == PasswordFile)
        m_checked[ClearPasswords] = checked;
    Recount(id);
}

void CDownloadParts::SetOption(int id, bool on)
{
    // Only the change from off to on selects the whole project. A repeated on keeps a selection
    // narrowed since then, and off leaves the parts checked.
    const bool was = IsChecked(id);
    m_checked[id] = on;
    // A cleared panel gets the whole project.
    if (id == ClearProject && on && !was)
        SetAllParts(1, true);
}

void CDownloadParts::SetSendMode(int mode)
{
    if (mode == m_sendMode)
        return;
    // The mode has to be stored first, since Recount decides by it whether the backup archive
    // counts.
    m_sendMode = mode;
    Recount(BackupArchive);
    // Going back to mode 0 takes out only the archive; the parts and the clear option stay
    // checked. The option is set directly here because SetOption would run SetAllParts a second
    // time.
    if (mode == 1) {
        SetAllParts(1, true);
        m_checked[ClearProject] = true;
    }
}

// The flags are bits that can be combined: 5 sets the project parts and the password file and
// leaves the data files as they are. The runtime program belongs to no flag and keeps its check.
// The travelling count is dropped too, so a caller that still needs it must add it again
// afterwards.
void CDownloadParts::SetAllParts(int flags, bool value)
{
    m_counted.clear();
    m_travelling = PartCount();
    if (flags & 1) {
        for (const int id : kProjectParts)
            m_checked[id] = value;
        SetListSelection(m_masks, value);
        SetListSelection(m_bitmaps, value);
    }
    if (flags & 2)
        SetCheck(DataFiles, value);
    if (flags & 4)
        SetCheck(PasswordFile, value);
    // The counts were emptied above, and SetCheck returns early for a part that already has the
    // value, so every counted part is measured again here, changed or not.
    for (const int id : kCountedParts)
        Recount(id);
}

void CDownloadParts::SelectMasks(const std::vector<bool>& selected)
{
    m_masks = selected;
    // Brings the list to the project's length: missing entries count as not selected and surplus
    // ones are dropped, so CountMasks can index it without a check.
    m_masks.resize(m_project.masks.size(), false);
    Recount(Masks);
}

void CDownloadParts::SelectBitmaps(const std::vector<bool>& selected)
{
    m_bitmaps = selected;
    m_bitmaps.resize(m_project.bitmaps.size(), false);
    Recount(Bitmaps);
}

void CDownloadParts::SelectPrinter(const std::string& name)
{
    m_printer = name;
    Recount(PrinterFile);
}

std::int64_t CDownloadParts::SelectedBytes() const
{
    std::int64_t total = m_travelling.bytes;
    for (const auto& [id, count] : m_counted)
        total += count.bytes;
    // AddTravelling takes negative counts as well, so the sum is held at zero or above.
    return std::max<std::int64_t>(total, 0);
}

int CDownloadParts::SelectedFiles() const
{
    int total = m_travelling.files;
    for (const auto& [id, count] : m_counted)
        total += count.files;
    return std::max(total, 0);
}

// Adds up over repeated calls; SetAllParts is what sets it back to zero.
void CDownloadParts::AddTravelling(const PartCount& count)
{
    m_travelling += count;
}

bool CDownloadParts::IsEnabled(int id) const
{
    const bool chosenParts = m_sendMode == 0;
    switch (id) {
    case MaskList: return chosenParts && IsChecked(Masks);
    case BitmapList: return chosenParts && IsChecked(Bitmaps);
    case PrinterCombo: return chosenParts && IsChecked(PrinterFile);
    case ClearPasswords: return !IsChecked(PasswordFile);
    case ClearRecipes: return !IsChecked(DataFiles);
    default: break;
    }
    // With the complete project these parts are fixed and their boxes locked. Ids outside the
    // list, such as the runtime, the data files or the reboot, stay enabled in both modes.
    if (Contains(std::begin(kChosenParts), std::end(kChosenParts), id))
        return chosenParts;
    return true;
}

bool CDownloadParts::IsStartEnabled(bool havePorts) const
{
    if (!havePorts)
        return false;
    // Clearing or rebooting is a job of its own, so either is enough to start with zero bytes
    // selected.
    return SelectedBytes() != 0 || IsChecked(ClearProject) || IsChecked(ClearRecipes) ||
           IsChecked(ClearPasswords) || IsChecked(Reboot);
}

void CDownloadParts::Recount(int id)
{
    // The backup archive has no check of its own and goes by the send mode. The entry is replaced,
    // not added to: if masks drop from 3 files to 2, the total falls by exactly 1.
    const bool counted = id == BackupArchive ? m_sendMode == 1 : IsChecked(id);
    if (counted)
        m_counted[id] = CountPart(id);
    else
        m_counted.erase(id);
}

void CDownloadParts::SetListSelection(std::vector<bool>& list, bool value)
{
    std::fill(list.begin(), list.end(), value);
}

PartCount CDownloadParts::CountPattern(const std::string& relative) const
{
    return CountFile(m_project.OutputPath(relative));
}

PartCount CDownloadParts::CountFile(const std::string& path) const
{
    PartCount count;
    if (path.empty())
        return count;
    count.bytes = static_cast<std::int64_t>(GetFilesSize(path, &count.files));
    return count;
}

PartCount CDownloadParts::CountTexts(const char* letter) const
{
    PartCount count;
    for (unsigned language = 0; language < kTextLanguages; ++language)
        count += CountPattern("appl/txt/" + m_project.shortName + MakeTextFileExtension(letter, language, -1));
    return count;
}

PartCount CDownloadParts::CountMasks() const
{
    PartCount count;
    for (std::size_t i = 0; i < m_project.masks.size(); ++i) {
        // A mask without a compiled number has -1 here and adds nothing, even when it is selected.
        if (m_masks[i] && m_project.masks[i].number >= 0)
            count += CountPattern("appl/mvf/" + std::to_string(m_project.masks[i].number) + ".mvf");
    }
    return count;
}

PartCount CDownloadParts::CountBitmaps() const
{
    PartCount count;
    for (std::size_t i = 0; i < m_project.bitmaps.size(); ++i) {
        if (!m_bitmaps[i])
            continue;
        // One picture name can stand for several compiled files: with the numbers 4 and 9 and the
        // extension "bmp", both appl/bmp/4.bmp and appl/bmp/9.bmp are counted.
        for (const int number : m_project.bitmaps[i].numbers)
            count += CountPattern("appl/bmp/" + std::to_string(number) + "." + m_project.pictureExtension);
    }
    return count;
}

PartCount CDownloadParts::CountSystemFiles() const
{
    PartCount count;
    for (const std::string& pattern : m_project.runtimePatterns)
        count += CountPattern("runtime/" + pattern);
    for (const std::string& path : SystemPicturePaths(m_project.pictureExtension))
        count += CountPattern(path);
    for (const std::string& path : RecipePicturePaths(m_project.pictureExtension))
        count += CountPattern(path);
    return count;
}

PartCount CDownloadParts::CountDrivers() const
{
    PartCount count;
    for (const std::string& driver : m_project.driverFiles) {
        // An empty name would leave the bare folder "runtime/" as the pattern, and the no-driver
        // name stands for a link that has no file to send.
        if (!driver.empty() && !platform::NamesEqualIgnoringCase(driver, COnePlc::kNoDriverFile))
            count += CountPattern("runtime/" + driver);
    }
    return count;
}

// Measures a part whether it is checked or not, which is what lets RuntimeSize and
// PasswordFileSize use it. Masks, bitmaps and the printer file depend on the current selection. An
// id without files, such as a clear option, gives zero.
PartCount CDownloadParts::CountPart(int id) const
{
    const std::string& shortName = m_project.shortName;
    switch (id) {
    case ProjectFilesPart: {
        PartCount count;
        for (const char* pattern : {"appl/*.vfx", "appl/*.ilt", "appl/*.ref", "appl/*.pvf"})
            count += CountPattern(pattern);
        return count;
    }
    case Masks: return CountMasks();
    case StandardTexts: return CountTexts("t");
    case ErrorTexts: return CountTexts("e");
    case HelpTexts: return CountTexts("h");
    case Bitmaps: return CountBitmaps();
    case Fonts: return CountPattern("appl/fonts/*.*");
    case PrintForms: return CountPattern("appl/" + shortName + ".fpr");
    case PrinterFile: return m_printer.empty() ? PartCount() : CountFile(m_project.PrinterFilePath(m_printer));
    case SystemFiles: return CountSystemFiles();
    case PlcDrivers: return CountDrivers();
    case Runtime: return m_project.runtimeFile.empty() ? PartCount() : CountPattern("runtime/" + m_project.runtimeFile);
    case DataFiles: {
        PartCount count;
        // The data files are summed from the project folder and file, not by a pattern below the
        // output tree.
        count.bytes = static_cast<std::int64_t>(
            SumDataFileSizes(m_project.projectDir, m_project.projectFile, &count.files));
        return count;
    }
    case PasswordFile: return CountPattern("data/" + shortName + ".pwm");
    case BackupArchive: return CountPattern("backup/" + shortName + ".zip");
    default: return PartCount();
    }
}

std::int64_t CDownloadParts::RuntimeSize() const
{
    return CountPart(Runtime).bytes;
}

std::int64_t CDownloadParts::PasswordFileSize() const
{
    return CountPart(PasswordFile).bytes;
}
