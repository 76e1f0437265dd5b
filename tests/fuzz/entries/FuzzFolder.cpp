/*
 * Creates the folder on first use, hands inputs to loaders as real files, and deletes the folder
 * when the singleton is destroyed.
 */
#include "FuzzFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace fuzz {

FuzzFolder& FuzzFolder::Instance()
{
    static FuzzFolder folder;
    return folder;
}

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// inputs.
FuzzFolder::FuzzFolder()
    : m_path(std::filesystem::temp_directory_path() / ("vantrel-fuzz-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(m_path);
}

FuzzFolder::~FuzzFolder()
{
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the process from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string FuzzFolder::Path() const
{
    return m_path.string() + "/";
}

std::string FuzzFolder::Put(const std::string& name, std::span<const uint8_t> bytes)
{
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write the fuzz input " + file.string());
    return file.string();
}

std::vector<uint8_t> FuzzFolder::Get(const std::string& name) const
{
    std::ifstream in(m_path / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FuzzFolder::Clear()
{
    // Only the contents go; the folder itself stays, so a path given out earlier still works.
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        std::filesystem::remove_all(entry.path());
}

}  // namespace fuzz
