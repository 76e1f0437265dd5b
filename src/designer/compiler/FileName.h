#pragma once

#include <string>

namespace platform {
class Archive;
}

// One entry of the font file list of the compiled project file: a font file name in a
// field of 14 bytes, zero-filled, with no terminator when the name takes all 14.
class CFileName {
public:
    static constexpr size_t kFieldSize = 14;

    CFileName() = default;
    explicit CFileName(std::string name) : m_name(std::move(name)) {}

    // The 14 bytes; a longer name is cut to the field.
    void Write(platform::Archive& archive) const;

    std::string m_name;
};
