#pragma once

#include <cstdint>
#include <string>

class CCompileContext;
class CDObjBar;
class CDObjBtn;
class CDObjErrorWnd;
class CDObjFDisplay;
class CDObjHelpBtn;
class CDObjMask;
class CDObjPlcText;
class CDObjSwitch;
class CDObjVDisplay;
class CDObjVEntry;
class CDrawObj;
class COneTagInfo;
class CVfBargraph;
class CVfBtn;
class CVfErrWindow;
class CVfFlagDisplay;
class CVfHelpBtn;
class CVfMaskChange;
class CVfSwitch;
class CVfTextDisplay;
class CVfValueDisplay;
class CVfValueEntry;

// The fields of the dynamic records that each kind fills from its property record, once
// the record's header is built. Problems are logged into the context with the object's
// position text, and the record keeps its "none" values where a reference is not found.

// The target's file number; the mask's own number, a mask not in the project's mask
// list and a target that is not a normal mask (mode 0) are logged and leave 65000.
void FillMaskChangeFields(CCompileContext& context, uint16_t ownMaskNumber, const CVfMaskChange& properties,
                          const std::string& position, CDObjMask* record);
void FillButtonFields(CCompileContext& context, const CDrawObj& object, const CVfBtn& properties, CDObjBtn* record);
// The captions the switch writes: its positions, two for the types that write mask values.
int SwitchCaptionCount(const CVfSwitch& properties);
void FillSwitchFields(CCompileContext& context, const CDrawObj& object, const CVfSwitch& properties,
                      const std::string& position, CDObjSwitch* record);
void FillFlagDisplayFields(CCompileContext& context, const CDrawObj& object, const CVfFlagDisplay& properties,
                           CDObjFDisplay* record);
// Tag, text position and the colours and blink flags of the three states; the font
// fields are the font compile's.
void FillValueDisplayFields(CCompileContext& context, const CDrawObj& object, const CVfValueDisplay& properties,
                            CDObjVDisplay* record);
// The same, and the input function the panel opens the entry with.
void FillValueEntryFields(CCompileContext& context, const CDrawObj& object, const CVfValueEntry& properties,
                          CDObjVEntry* record);
void FillBargraphFields(CCompileContext& context, const CDrawObj& object, const CVfBargraph& properties,
                        CDObjBar* record);
// One limit mark of a bargraph (0 lower, 1 middle, 2 upper) from its mode: the bar tag's
// limit, a constant, or a mark tag as (kind code << 16) | number (0xFFFF when unknown).
void CompileBarMark(CCompileContext& context, int mark, CDObjBar* record, const CVfBargraph& properties,
                    const COneTagInfo& tag, const CDrawObj& object);
// The message-list numbers of the named message blocks into the three lists by block
// type; an unknown block is logged.
void CompileErrorWindowLists(CCompileContext& context, const CVfErrWindow& properties, CDObjErrorWnd* record,
                             const std::string& position);
// Options and lists; an error window without blocks is logged. The date/time name and
// the font fields are the name table's and the font compile's.
void FillErrorWindowFields(CCompileContext& context, const CVfErrWindow& properties, const std::string& position,
                           CDObjErrorWnd* record);
// The text data block (found blocks join the mask's block names) and the input function;
// the text settings are the text converter's.
void FillTextDisplayFields(CCompileContext& context, const CVfTextDisplay& properties, const std::string& position,
                           CDObjPlcText* record);
// The index of the date/time format's pattern in the context's name table, entered there
// when new (an unknown format number takes the catalogue's first format); 0 without a
// catalogue of formats.
uint16_t DateTimeNameIndex(CCompileContext& context, int format);
void FillHelpButtonFields(CCompileContext& context, const CVfHelpBtn& properties, const std::string& position,
                          CDObjHelpBtn* record);
