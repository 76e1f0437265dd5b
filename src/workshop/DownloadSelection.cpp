/*
 * Keeps the state of the download check boxes and derives from it which sets are sent, with their
 * files and bytes. Click applies the rules between the boxes, the setters change single flags
 * without them, and Selected turns the flags into sets for both totals. The runtime has no box of
 * its own: it follows the whole-project box but can also be set apart from it. The file sets are
 * held by reference and must outlive the selection.
 */
#include "workshop/DownloadSelection.h"

#include <filesystem>

#include "designer/model/CompiledTextFiles.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "workshop/CompiledTextSet.h"
#include "workshop/KrtTexts.h"

DownloadSelection::DownloadSelection(const DownloadFileSets& sets)
    : m_sets(sets)
{
}

bool DownloadSelection::IsChecked(int box) const
{
    switch (box) {
    case AllWithRuntime: return m_all;
    case PasswordData: return m_passwords;
    case CompiledProject: return m_compiled;
    case RecipeData: return m_recipes;
    case ClearProject: return m_clear;
    case Reboot: return m_reboot;
    default: return false;
    }
}

bool DownloadSelection::IsEnabled(int box) const
{
    const bool* usable = m_sets.usable;
    switch (box) {
    case AllWithRuntime:
        // Recipes may be absent but not unlisted: a tree without recipe files passes, one with a
        // recipe file the directory file lacks does not.
        return usable[DownloadFileSets::Compiled] && usable[DownloadFileSets::Passwords] &&
               usable[DownloadFileSets::Runtime] && (usable[DownloadFileSets::Recipes] || m_sets.noRecipeFiles);
    case PasswordData: return usable[DownloadFileSets::Passwords] && !m_all;
    case CompiledProject: return usable[DownloadFileSets::Compiled] && !m_all;
    case RecipeData: return usable[DownloadFileSets::Recipes] && !m_all;
    // The whole and the compiled project switch the clear on themselves, so its box is locked
    // while either is chosen.
    case ClearProject: return !m_all && !m_compiled;
    case Reboot: return true;
    default: return false;
    }
}

// Applies the click without asking IsEnabled, so the caller must not pass clicks on disabled
// boxes.
void DownloadSelection::Click(int box, bool on)
{
    switch (box) {
    case AllWithRuntime:
        m_all = on;
        if (on) {
            // Only usable sets are taken over, so a tree without recipes leaves the recipe box
            // off.
            m_passwords = m_sets.usable[DownloadFileSets::Passwords];
            m_recipes = m_sets.usable[DownloadFileSets::Recipes];
            m_compiled = true;
            m_clear = true;
        }
        // Switched off, the single boxes stay as they are.
        m_runtime = on;
        break;
    case PasswordData:
    case RecipeData:
        (box == PasswordData ? m_passwords : m_recipes) = on;
        if (on) {
            // The clear that came with the whole project goes with it, while one chosen otherwise
            // stays. The test must therefore come before m_all is reset.
            if (m_all)
                m_clear = false;
            m_all = false;
            m_runtime = false;
        }
        break;
    case CompiledProject:
        m_compiled = on;
        if (on) {
            m_all = false;
            m_runtime = false;
        }
        // The clear follows the compiled project both ways; switching the project off also drops a
        // clear chosen by hand before.
        m_clear = on;
        break;
    case ClearProject: m_clear = on; break;
    case Reboot: m_reboot = on; break;
    default: break;
    }
}

void DownloadSelection::MakeRuntimeOnly()
{
    // The reboot choice is left as it was.
    m_runtime = true;
    m_all = m_passwords = m_recipes = m_compiled = m_clear = false;
}

bool DownloadSelection::Selected(int set) const
{
    switch (set) {
    case DownloadFileSets::Runtime: return m_runtime;
    case DownloadFileSets::Passwords: return m_passwords;
    case DownloadFileSets::Recipes: return m_recipes;
    case DownloadFileSets::Compiled: return m_compiled;
    default: return false;
    }
}

int DownloadSelection::SelectedFiles() const
{
    int files = 0;
    for (int set = 0; set < DownloadFileSets::SetCount; ++set)
        files += Selected(set) ? static_cast<int>(m_sets.files[set].size()) : 0;
    return files;
}

std::int64_t DownloadSelection::SelectedBytes() const
{
    // An unusable set has 0 bytes, so if a setter selects one, its files are counted by
    // SelectedFiles but add nothing here.
    std::int64_t bytes = 0;
    for (int set = 0; set < DownloadFileSets::SetCount; ++set)
        bytes += Selected(set) ? m_sets.bytes[set] : 0;
    return bytes;
}

int DownloadSelection::ReadTextFileHeaderWord() const
{
    if (!m_compiled && !m_all)
        return 0;
    for (const std::string& file : m_sets.files[DownloadFileSets::Compiled]) {
        // The first file with the extension decides: "appl/txt/press.T00" is read and later
        // matches are not looked at.
        const std::string name = platform::BareFileName(file);
        const size_t dot = name.find_last_of('.');
        if (dot == std::string::npos || !platform::NamesEqualIgnoringCase(name.substr(dot + 1), "t00"))
            continue;
        const std::string path = m_sets.treeFolder + file;
        if (!platform::IsRegularFileAt(path)) {
            KrtMessage(130, {path}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
            return -1;
        }
        const CompiledTextFile read = ReadCompiledTextFile(std::filesystem::path(path), 0, kLowestCompiledTextVersion);
        if (read.status == CompiledTextStatus::Unreadable) {
            KrtMessage(130, {path}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
            return -1;
        }
        // A file that was read but is not valid gives 0 without a message, unlike an unreadable
        // one.
        return read.status == CompiledTextStatus::Ok ? static_cast<int>(read.head.m_contentVersion) : 0;
    }
    return -1;
}
