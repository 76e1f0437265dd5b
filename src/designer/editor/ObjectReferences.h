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
