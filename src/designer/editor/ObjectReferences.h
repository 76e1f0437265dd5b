#pragma once

#include <string>

class CDrawObj;
class CVfObject;

// The names of the up to three tags an object's record refers to: for kinds 10 to 15
// the record's tag, then the disable and the hide tag of its condition; for the other
// dynamic kinds the condition's two tags in the second and third text; "" elsewhere.
void GetObjectReferenceTexts(const CDrawObj& object, std::string* first, std::string* second, std::string* third);

// The record's own tag (kinds 10 to 15), nullptr for other records.
std::string* GetRecordTag(CVfObject& record);

// Whether a mask of that mode (0 to 2) may hold the object; when not, the text that says
// why (empty for a function key whose catalogue function is missing). Static objects and
// curve diagrams are allowed everywhere; mode 1 takes no other dynamic kind but function
// keys whose function allows it; mode 2 takes no error or help window.
bool CheckObjectReference(int maskMode, const CDrawObj& object, std::string* message);
