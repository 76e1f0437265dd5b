#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include <QByteArray>
#include <QtGlobal>

#include "support/TempDir.h"

namespace test {

// Makes a fresh folder holding only the named programs (empty executable files) the whole
// program search path while it lives, so that a test does not depend on what this machine
// has installed.
class SearchPath {
public:
    explicit SearchPath(std::initializer_list<const char*> programs) : m_saved(qgetenv("PATH"))
    {
        for (const char* program : programs) {
            const std::filesystem::path file = m_folder.Write(program, "#!/bin/sh\n");
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        qputenv("PATH", QByteArray::fromStdString(m_folder.Path().string()));
    }
    ~SearchPath() { qputenv("PATH", m_saved); }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    TempDir m_folder;
    QByteArray m_saved;
};

}  // namespace test
