#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDrawObj;
class CVantrelDoc;

// The object formats of the clipboard: an archive of the copied objects as an object
// list, as a mask file holds them. The windows put the bytes under these MIME types.
namespace ObjectClipboard {

// Written and read.
inline constexpr const char* kCurrentFormat = "application/x-vantrel-panel-design-tool-3.00";
// Read only: objects copied by the earlier program, read as a mask of version 1.40.
inline constexpr const char* kOldFormat = "application/x-vantrel-panel-design-tool-1.40";

// The objects in list order.
std::vector<uint8_t> WriteObjects(const std::vector<const CDrawObj*>& objects);

// The objects of clipboard bytes of that format, read for the pasting mask (which does
// not take them). False for another format and for damaged bytes, and then nothing is
// handed out.
bool ReadObjects(const std::string& format, const std::vector<uint8_t>& bytes, CVantrelDoc& pastingDoc,
                 std::vector<std::unique_ptr<CDrawObj>>* objects);

}  // namespace ObjectClipboard
