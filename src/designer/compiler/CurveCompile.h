#pragma once

#include <cstdint>
#include <string>

class CCompileContext;
class CDrawObj;
class CGraphBlock;
class CVfCurveDiagram;

// The parts of a curve diagram's compile that the diagram records and the curve archive
// blocks share.

// Registers the diagram number for the mask file; a number registered before is error
// 631 naming the object and the mask that took it first, and gives 0 (the object keeps
// its number). 1 when registered.
int AddCompiledGraphBlock(CCompileContext& context, uint16_t number, const std::string& objectText,
                          const std::string& maskFileName);

// The Y minimum (which 0) or maximum (1) of a compiled diagram and its bit of the compiled
// limit flags (bit 0 the minimum, bit 2 the maximum, each set when the limit comes from a
// tag). A diagram of an archive block takes the constant or the tag, encoded as
// (kind code << 16) | compiled number, 0xFFFF for a tag that names none; any other diagram
// shows the block's own range: set limits are error 976, and the limit becomes 0 or 100
// with its flag bit clear.
void CompileCurveAxisLimit(CCompileContext& context, int which, uint32_t& limit, uint8_t& limitFlags,
                           const CVfCurveDiagram& record, const CDrawObj* drawObject, const CGraphBlock* block,
                           const std::string& objectText);
