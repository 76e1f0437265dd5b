/*
 * Gives a test its own config folder and, for as long as the object lives, a resource table that
 * holds the one message settings code shows on a failed write. The path methods only compute names
 * and create nothing. Files are put in place with WriteText and read back with Text, and
 * MakeReadOnly and MakeWritableAgain bracket the part of a test in which writing has to fail.
 */
#pragma once

#include <filesystem>
#include <string>

#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

namespace test {

// A config folder of its own for one test (INI files are cached by name inside the
// process, so tests never share one), and the English text of message 33091.
class SettingsFolder {
public:
    SettingsFolder()
    {
        // Message33091 repeats this text with the name filled in, so the two must change together.
        m_texts.Set(33091, "Couldn't create the registry entry.\n\nKey: 'Application Key'\\%s.");
        SetResourceTable(&m_texts);
    }
    // The resource table is a process-wide setting that refers to m_texts, so it is reset before
    // that member is destroyed.
    ~SettingsFolder() { SetResourceTable(nullptr); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    std::filesystem::path Config() const { return m_dir.Path() / "config"; }
    std::filesystem::path UserFile() const
    {
        return Config() / "Drovane AG" / "Vantrel - Panel Design Tool - Rev. 3.0.conf";
    }
    std::filesystem::path MachineFolder() const { return Config() / "Drovane AG" / "Machine"; }
    std::filesystem::path MachineFile() const
    {
        return MachineFolder() / "Vantrel - Panel Design Tool - Rev. 3.0.conf";
    }
    std::filesystem::path OldMachineFile() const { return MachineFolder() / "Vantrel - Panel Design Tool.conf"; }

    void WriteText(const std::filesystem::path& file, const std::string& content) const
    {
        // The temporary folder takes names relative to itself, so the file must lie below it.
        m_dir.Write(std::filesystem::relative(file, m_dir.Path()).string(), content);
    }
    static std::string Text(const std::filesystem::path& file) { return ReadFile(file); }

    static std::string Message33091(const std::string& name)
    {
        return "Couldn't create the registry entry.\n\nKey: 'Application Key'\\" + name + ".";
    }

    // The folder (and the folders above it up to the test's own) readable to everyone
    // and writable to nobody but root; its files too.
    void MakeReadOnly(const std::filesystem::path& folder) const
    {
        namespace fs = std::filesystem;
        const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const fs::perms enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        // The folder may not exist yet, and the iterator below would throw on a missing one.
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                fs::permissions(entry.path(), readable);
        // Climbs up to and including the temporary folder itself; the given folder must lie inside
        // it, or the loop never meets its end.
        for (fs::path above = folder; above != m_dir.Path().parent_path(); above = above.parent_path())
            fs::permissions(above, readable | enterable);
    }
    void MakeWritableAgain(const std::filesystem::path& folder) const
    {
        namespace fs = std::filesystem;
        // Adds the owner's rights back on the same chain of folders before the files inside are
        // handled.
        for (fs::path above = folder; above != m_dir.Path().parent_path(); above = above.parent_path())
            fs::permissions(above, fs::perms::owner_all, fs::perm_options::add);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }

private:
    TempDir m_dir;
    platform::StringTable m_texts;
};

}  // namespace test
