#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Archive;
}
class CCompileContext;
class CDObjFctKey;
class CDrawObj;
class COneFunc;
class CVantrelDoc;

// The compile step of a function key: its record with the catalogue function's code and
// parameters, then the captions of its states. A key of the help function sets the help
// flag (the mask then needs a help window).
void CompileFunctionKeyObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex,
                           bool* helpFlag);

// The checks of the catalogue function (none: a warning and nothing more) and its
// parameters; the code is category x 256 + number.
void CompileFunctionKeyFunction(CVantrelDoc* document, const COneFunc* function, int code, const std::string& text1,
                                const std::string& text2, const std::string& position, CCompileContext& context,
                                CDObjFctKey* record, const CDrawObj& object);
