#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

// A private folder of this process for the loaders that read a file by its path: each
// input is written there under the name the loader looks for. Removed at exit.
class FuzzFolder {
public:
    static FuzzFolder& Instance();

    // The folder, ending with "/".
    std::string Path() const;
    // Writes the bytes as the named file of the folder (replacing it), making the folders
    // of a relative name on its way; its path.
    std::string Put(const std::string& name, std::span<const uint8_t> bytes);
    // The bytes of the named file; empty when it is missing.
    std::vector<uint8_t> Get(const std::string& name) const;
    // Removes every file of the folder, so one input's files never meet the next.
    void Clear();

    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

private:
    FuzzFolder();
    ~FuzzFolder();

    std::filesystem::path m_path;
};

}  // namespace fuzz
