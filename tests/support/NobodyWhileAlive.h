#pragma once

#include <unistd.h>

#include <filesystem>

namespace test {

// Every folder and file open to all, so that only the folder made read-only refuses
// writes when the run gives up root's rights.
inline void OpenToAll(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    fs::permissions(root, fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : kReadWrite);
}

// A folder that can be read and entered by all but written by nobody.
inline void MakeReadOnly(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// Root passes every permission; the run acts as nobody, for the permission checks too
// (they ask with the real user), and root's rights come back through the saved user.
class NobodyWhileAlive {
public:
    static constexpr uid_t kNobody = 65534;
    NobodyWhileAlive()
    {
        if (getuid() == 0)
            m_dropped = setresgid(kNobody, kNobody, 0) == 0 && setresuid(kNobody, kNobody, 0) == 0;
    }
    ~NobodyWhileAlive()
    {
        if (m_dropped) {
            [[maybe_unused]] int user = setresuid(0, 0, 0);
            [[maybe_unused]] int group = setresgid(0, 0, 0);
        }
    }
    NobodyWhileAlive(const NobodyWhileAlive&) = delete;
    NobodyWhileAlive& operator=(const NobodyWhileAlive&) = delete;
    bool Applies() const { return getuid() != 0 && geteuid() != 0; }

private:
    bool m_dropped = false;
};

// Runs the step as nobody, with everything below the root open to all but the folder, which
// stays read-only while the step runs; true when the rights were given up and the step
// succeeded.
template <class Step>
bool RunWithReadOnlyFolder(const std::filesystem::path& root, const std::filesystem::path& folder, Step step)
{
    OpenToAll(root);
    MakeReadOnly(folder);
    bool succeeded = false;
    {
        NobodyWhileAlive user;
        succeeded = user.Applies() && step();
    }
    std::filesystem::permissions(folder, std::filesystem::perms::all, std::filesystem::perm_options::add);
    return succeeded;
}

}  // namespace test
