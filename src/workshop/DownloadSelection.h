#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workshop/DownloadFileSets.h"

// What the workshop's download dialog lets the user choose, by the numbers of its check
// boxes, and the files and bytes that comes to. Boxes of sets that cannot be sent are
// disabled; the whole project (1150) takes every set with the runtime and a clear.
class DownloadSelection {
public:
    enum Box { AllWithRuntime = 1150, PasswordData = 1143, CompiledProject = 1145, RecipeData = 1144,
               ClearProject = 1722, Reboot = 1728 };

    explicit DownloadSelection(const DownloadFileSets& sets);

    bool IsChecked(int box) const;
    bool IsEnabled(int box) const;
    // A click that leaves the box on or off.
    void Click(int box, bool on);
    bool RuntimeSelected() const { return m_runtime; }
    const DownloadFileSets& Sets() const { return m_sets; }
    void SetRuntimeSelected(bool selected) { m_runtime = selected; }
    // A run's own choices: the password file the panel needs, the clear the user agreed to.
    void SetPasswordData(bool on) { m_passwords = on; }
    void SetClearProject(bool on) { m_clear = on; }
    // A panel in its application loader takes the runtime alone: every other set and
    // the clear are switched off.
    void MakeRuntimeOnly();

    // The selected sets (runtime when selected, passwords, recipes, compiled project).
    int SelectedFiles() const;
    std::int64_t SelectedBytes() const;

    // The compiled-set file of the standard texts of language 00 (extension "t00",
    // compared without regard to case), read for the first spare word of its head: 0
    // when no compiled project is selected or the file is not a valid compiled text file,
    // -1 when the set has none or it cannot be read (message 130).
    int ReadTextFileHeaderWord() const;

private:
    bool Selected(int set) const;

    const DownloadFileSets& m_sets;
    bool m_all = false;
    bool m_passwords = false;
    bool m_compiled = false;
    bool m_recipes = false;
    bool m_clear = false;
    bool m_reboot = true;
    bool m_runtime = false;
};
