#pragma once

#include <cstdint>

// Where a section of the compiled project file was written: its offset from the start
// of the file and its count (entries or bytes, as the header field wants it). The
// section writers return it; the project file writer puts it into the header.
struct SectionPlace {
    uint32_t m_offset = 0;
    uint32_t m_count = 0;
};
