#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder of one benchmark run below the system's temporary folder, with the folder of a
// generated project in it; removed with everything in it at the end of the run.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : m_folder(std::filesystem::temp_directory_path() / ("vantrel-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder / "Generated");
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder; }
    // The generated project's folder, ending with "/".
    std::string ProjectDir() const { return (m_folder / "Generated").string() + "/"; }

private:
    std::filesystem::path m_folder;
};
