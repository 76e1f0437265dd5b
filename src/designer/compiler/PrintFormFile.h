#pragma once

#include <cstdint>
#include <string>

#include "designer/model/ProjectData.h"

class CCompileContext;
class CFuncs;

// The panel's print form file "<name>.fpr": a compiled file head, the form count, the
// offset of the first form record and one offset per form, then per form a 16-byte record
// and its 6-byte entries. Writes it into the folder (through a temporary file) and gives
// the number of forms written; 0, with error 120, when the file cannot be written. Raises
// the context's largest entry count. The date/time patterns come from the function
// catalogue (the model context's when none is given).
int WritePrintFormFile(CCompileContext& context, const std::string& folder, const std::string& name,
                       uint32_t compileCounter, const FormListArray& forms, const CFuncs* funcs = nullptr);
