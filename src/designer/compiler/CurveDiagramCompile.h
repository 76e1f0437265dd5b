#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}
class CCompileContext;
class CDrawObj;
class CVfCurveDiagram;

// The compile step of a curve diagram: its record with the block, the plot layout, the
// axes, the value count and the Y limits, followed by one curve record per curve
// definition whose tag the diagram's curve archive block records. Definitions of other
// tags are left out of the compile and keep their tag in the property record. The block
// shown gets its use mark. A diagram of an archive block with a ruler tag adds its plot
// height to the ruler height sum. The previous length is the last record's length in
// words and becomes this record's.
void CompileCurveDiagramObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                            const std::string& position, uint16_t* previousLength, uint16_t objectIndex,
                            uint32_t* rulerHeightSum);

// Grid and scale distances larger than the plot are warnings, X before Y.
void CheckCurveGridSpacing(CCompileContext& context, const CVfCurveDiagram& properties, const std::string& position,
                           int plotWidth, int plotHeight);
