#pragma once

#include <functional>
#include <string>

namespace platform {
class Archive;
}
class CCompileContext;
struct CMskHeader;
class CVantrelDoc;

// The dynamic pass of a mask compile: writes the dynamic section, the data-block table
// and the mask name after the static section, and fills the head's fields for them.
using DynamicObjectPass = std::function<void(CVantrelDoc&, platform::Archive&, CMskHeader&, CCompileContext&)>;

// The compiled mask file's path: the output tree's "mvf/" folder and "<file number>.mvf".
std::string CompiledMaskPath(const std::string& outputDir, unsigned fileNumber);

// Compiles the open mask document into its file in the output tree's "mvf/" folder,
// named by the mask's file number: the head (written first as a placeholder), the static
// objects, then the dynamic pass, and the head again with counts, offsets, used area and
// size. The document changes: objects outside the mask and static objects that cover
// nothing are removed, changed pictures are measured again. 1 when the file was written;
// 0 when the mask is not in the project's mask list (437) or the file cannot be written
// (116). The dynamic pass must be given: without it the head would count dynamic
// objects that are not written.
int CompileMask(CVantrelDoc& document, CCompileContext& context, const DynamicObjectPass& dynamicPass);
