#pragma once

#include <unistd.h>

namespace test {

// Permissions do not stop root: a write meant to fail in a read-only folder runs as
// nobody while this lives, when the tests run as root.
class WithoutRootRights {
public:
    WithoutRootRights()
    {
        if (geteuid() == 0)
            m_dropped = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~WithoutRootRights()
    {
        if (m_dropped) {
            [[maybe_unused]] int user = seteuid(0);
            [[maybe_unused]] int group = setegid(0);
        }
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

    // False where the rights could not be given up, so that a read-only folder does not stop a write.
    bool Applies() const { return geteuid() != 0; }

private:
    bool m_dropped = false;
};

}  // namespace test
