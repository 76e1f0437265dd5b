#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}
class CCompileContext;
class CDrawObj;
class CVantrelDoc;
struct CMskHeader;

// The dynamic section of a compiled mask at the archive's position, then the mask's
// data-block table and its name (only for a mask of the project's mask list); the header
// gets their places. Objects without width or height and lines without length are logged
// and removed from the mask; objects of kinds that are not compiled (embedded items) are
// skipped and stay in the mask. The compiled objects enlarge the mask's used rectangle.
// It is the mask compile's dynamic pass.
void CompileDynamicObject(CVantrelDoc& doc, platform::Archive& archive, CMskHeader& header, CCompileContext& context);

// The compile steps of the kinds: each writes the object's record, and the captions of
// its states where it has them, at the archive's position. The previous length is the
// last record's length in words and becomes this record's.
void CompileMaskChangeObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileButtonObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                      const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileSwitchObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                      const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileFlagDisplayObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileValueDisplayObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                            uint16_t* previousLength, uint16_t objectIndex);
void CompileValueEntryObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          uint16_t* previousLength, uint16_t objectIndex);
void CompileBargraphObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                        uint16_t* previousLength, uint16_t objectIndex);
void CompileErrorWindowObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileTextDisplayObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileTimeDateObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                        const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileHelpButtonObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
void CompileHelpWindowObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          const std::string& position, uint16_t* previousLength, uint16_t objectIndex);
