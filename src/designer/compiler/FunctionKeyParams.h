#pragma once

#include <cstdint>
#include <string>

class CCompileContext;
class CDObjFctKey;
class CDrawObj;
class COneFunc;
class COneTagInfo;
class CVantrelDoc;

// The parameters of a function key: each parameter text is compiled by the catalogue
// function's kind for that parameter into its 24-byte field of the record, with a log line
// where the text names nothing the function can take.

// How a text reads as a decimal number the way the panel's editor wrote it: leading blanks
// and a sign are taken, the digits up to the first other character; false when no digit
// follows. Values beyond 32 bits are cut to the low 32 bits.
bool ReadDecimalNumber(const std::string& text, int32_t* value);

// 2 without a tag, 1 when the function does not accept tags of the tag's class, else 0.
int CheckFunctionTag(const COneTagInfo* tag, const COneFunc& function);

// Parameter 1 or 2 of the record from its text; the document is the mask being compiled
// (for its recipes and curve diagrams), null when there is none. Returns 1.
int CompileFunctionParam(CVantrelDoc* document, const COneFunc& function, int code, int which,
                         const std::string& text, const std::string& position, CCompileContext& context,
                         CDObjFctKey* record, const CDrawObj& object);

// A password level parameter must name one of the project's levels.
void CheckPasswordLevelParam(const COneFunc& function, const std::string& text, const std::string& position,
                             CCompileContext& context);
