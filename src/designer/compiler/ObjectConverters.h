#pragma once

#include <string>
#include <vector>

#include "designer/compiler/CoBmp.h"
#include "designer/compiler/CoPnt.h"
#include "designer/compiler/CoRect.h"
#include "designer/compiler/CoText.h"
#include "designer/compiler/CompFont.h"
#include "designer/compiler/DObjHeader.h"
#include "designer/editor/MaskRect.h"
#include "designer/model/StateVfObject.h"

namespace platform {
class Archive;
}
class CCompileContext;
class CDrawObj;
class CVantrelDoc;
class CVfDisableObj;

// The converters of the mask compile: designer objects, states and conditions into the
// records of the compiled mask file. Problems become log lines of the context and the
// record is filled all the same; nothing here stops a compile.

// The table index GetStateBlockSize takes when the caption count is not that of a tag type.
inline constexpr int kNoTagTypeTable = 0x7FFFFFFF;

// Bits of a value of that tag data type: 8, 16 and 32 for byte, word and double word, 1 for
// a bit, 0 for an error bit.
int BitCountOfTagType(int dataType);

// The position text of the object as the status bar shows it, and its size text.
std::string ObjectPositionText(const CDrawObj& object, std::string* sizeText = nullptr);

// (x1, |y1|) and (x2, |y2|), each cut to 16 bits.
void MakeCompiledPoints(int x1, int y1, int x2, int y2, CCoPnt& first, CCoPnt& second);
// Top and bottom made absolute, then normalised.
void MakeCompiledRect(const MaskRect& rect, CCoRect& out);

// Fills the text reference from a text-mode state. A text number the standard list lacks
// (806) leaves the record as it was, so a reused record keeps the previous state's values.
// An alignment outside 0 to 2 becomes 1 in the state itself.
void MakeCompiledText(CCompileContext& context, CStateVfObject& state, CCoText& out, std::vector<CCompFont>& fontTable,
                      const CDrawObj& object, const std::string& positionText, bool checkCharset = true);

// Fills the picture reference; the picture gets its number in the project's bitmap list
// (one more use). Large pictures that do not fill their object are registered at the
// object's inner size when the project's bitmap handling mode asks for it.
void MakeCompiledBitmap(CCompileContext& context, const std::string& fileName, int useBackColor, int width,
                        int height, int backColor, CCoBmp& out, const MaskRect& rect, int frameStyle,
                        int pictureFlag);

// Fills the head of a dynamic record: rectangle, type, frame and caption modes, the
// condition's tags, and the touch mode of the object's kind.
void BuildObjHeader(CCompileContext& context, CDObjHeader& header, int type, const CDrawObj& object, int frameStyle,
                    int displayMode, int delayedTouch, int doubleTouch, const CVfDisableObj& condition, int index,
                    int allowDisable, int optionBit7, int optionBit6);

// The size in words of the caption block of the states in that display mode; the number
// of captions goes to outCount.
int GetStateBlockSize(const CCompileContext& context, const StateList& states, int displayMode, int* outCount,
                      int tableIndex, int count, int kind);

// Writes the captions of states 0 to count - 1 right after the object's record.
void MakeObjCaption(CVantrelDoc* document, StateList& states, int displayMode, platform::Archive& archive, int count,
                    const MaskRect& rect, int frameStyle, CCompileContext& context, const CDrawObj& object,
                    const std::string& positionText);

// A bitmap-mode state whose picture changed or went missing is measured again from the
// image folder. The document is marked modified only when that changed what the mask
// stores of the picture beside its time (its size): a copied or touched file, or a
// missing one, leaves an unedited mask unmodified. True when it was reloaded.
bool ReloadChangedPicture(CStateVfObject& state, CVantrelDoc* document);
// The state names a picture that is not in the project's image folder.
bool IsPictureMissing(const CStateVfObject& state);
