#pragma once

#include <cstdint>

#include "designer/compiler/SectionPlace.h"

class CCompileContext;
class CProjInfo;

namespace platform {
class Archive;
}

// Where the curve archive section went, for the project file header: the block records
// (offset and count), the tag records (offset and count) and the curve diagrams of the
// run.
struct CurveSectionPlaces {
    SectionPlace m_blocks;
    SectionPlace m_tags;
    uint16_t m_totalCurves = 0;
};

// Compiles every curve archive block that a curve diagram of this run shows: the tag
// records of all blocks, their 18-byte tag names, their archive paths and then the block
// records. Blocks no diagram shows get warning 639 and are left out. The archive memory
// and the value counts of the compiled blocks are summed into the project information
// (for the run's summary) and stored in the project's side file. A value count of 0 or
// above the panel's largest is error 363.
CurveSectionPlaces WriteCurveBlockSection(CCompileContext& context, platform::Archive& archive, CProjInfo& totals,
                                          uint32_t maxValueCount);
