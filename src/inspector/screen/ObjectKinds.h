#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "inspector/screen/ObjectStyles.h"

class CMaskManager;

// What a draw routine of an object kind is given: the object, its disabled display, whether
// its frame must be drawn again, and whether it belongs to a mask not on screen (printing).
struct SObjectDraw {
    CMaskManager& manager;
    const SObjectView& object;
    SDisplayOverride override;
    bool redrawFrame = false;
    bool otherMask = false;
};

// The tag an input routine changed, so that the mask manager sends it to the PLC.
struct STagWrite {
    bool named = false;
    int type = 0;
    uint16_t index = 0xFFFF;
    bool atOnce = false;
};

// The number format of a tag, as its value objects widen its raw values.
struct STagFormat {
    int format = 0;
    int size = 1;
    bool isSigned = false;

    int64_t Widen(int64_t raw) const;
};
STagFormat TagFormatOf(int type, uint16_t index);
// An invalid value (its status bit set) shows the question picture over the area and
// nothing else; true when it did.
bool ShowsInvalidValue(CMaskManager& manager, int type, uint16_t index, const PanelRect& rect);
// A numeric entry on the object's own tag by the key code at the offset; a touch on the
// object in entry only ends the entry, and key code 0 starts none.
void StartEntryInput(CMaskManager& manager, const SObjectView& object, size_t keyCodeOffset);

// Mask change, button, switch, flag display, help button and help window.
void DrawMaskChangeObject(const SObjectDraw& draw);
void DrawButtonObject(const SObjectDraw& draw);
void DrawSwitchObject(const SObjectDraw& draw);
void DrawFlagDisplayObject(const SObjectDraw& draw);
void DrawHelpWindowObject(const SObjectDraw& draw);
void MaskChangeInput(CMaskManager& manager, const SObjectView& object);
STagWrite ButtonInput(CMaskManager& manager, const SObjectView& object);
STagWrite SwitchInput(CMaskManager& manager, const SObjectView& object);
void HelpButtonInput(CMaskManager& manager, const SObjectView& object);
// Reads the help text and shows it in a popup over the mask's help window, the pressed
// object (when given) held while it is open; false (after the message when the mask has
// no usable help window) when it cannot be shown.
bool ShowHelpText(CMaskManager& manager, int helpText, const SObjectHead* pressed = nullptr);
// The lowest set bit of the value among the first count bits: 1 for the value 0, and
// 1 << count when none of them is set.
uint64_t GetLowestSetBit(int count, uint32_t value);

// Value display and value entry.
void DrawValueObject(const SObjectDraw& draw);
void ValueEntryInput(CMaskManager& manager, const SObjectView& object);

// PLC text and time/date.
void DrawPlcTextObject(const SObjectDraw& draw);
void DrawTimeDateObject(const SObjectDraw& draw);
// Opens the text keyboard on the object's text, when the object has a key code and a
// message; a touch on the object in entry only ends the entry.
void PlcTextInput(CMaskManager& manager, const SObjectView& object);
// The end of a text entry: the text is stored and queued for the PLC on every channel.
bool StorePlcTextEntry(const SObjectView& object, const std::string& text);
// The text variable of a PLC-TEXT message (with or without its leading length byte),
// bounded by the message's element count on reading and its byte count on writing; false
// when the message or its text variable is missing.
bool ReadPlcTextString(bool lengthByte, uint16_t n, std::string& out);
bool WritePlcTextString(bool lengthByte, uint16_t n, const std::string& text);
