#pragma once

#include <string>

#include "designer/model/StateVfObject.h"

class CDrawObj;
class CVfObject;

// The names of the up to three tags an object's record refers to: for kinds 10 to 15
// the record's tag, then the disable and the hide tag of its condition; for the other
// dynamic kinds the condition's two tags in the second and third text; "" elsewhere.
void GetObjectReferenceTexts(const CDrawObj& object, std::string* first, std::string* second, std::string* third);

// The record's own tag (kinds 10 to 15), nullptr for other records.
std::string* GetRecordTag(CVfObject& record);

// The states of the records that have states, and the display mode they show them in
// (text mode for the kinds without a mode choice, picture mode for bitmap objects);
// nullptr for the other records.
StateList* StatesOf(CVfObject& record, int* displayMode);
const StateList* StatesOf(const CVfObject& record, int* displayMode);

// Kinds whose states show text only in display mode 0 and pictures in mode 2.
bool ShowsTextByMode(int kind);
