#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Serializable.h"

class CPalette;

// One visual state of a mask object: what it shows for one value of its tag. In text
// and colour mode the fields are a text with font, alignment and colours; in bitmap
// mode (display mode 2) the same slots carry a picture of the project's image folder.
class CStateVfObject : public platform::Serializable {
    VANTREL_SERIALIZABLE(CStateVfObject)

    // The defaults of a new state: the application's default font and size, centred,
    // black on the colour nearest to 0xC0C0C0.
    CStateVfObject();
    explicit CStateVfObject(int32_t value);

    // Copies every field.
    void Assign(const CStateVfObject& other);

    // The format word (absent in masks up to 1.14), then the value, the picture name and
    // nine 32-bit words.
    void Serialize(platform::Archive& archive) override;

    // Moves the colours to the nearest entries of the new palette. In bitmap mode the
    // foreground slot holds the picture's time stamp, so only the transparent colour moves.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette, int displayMode);

    // The picture's modification time into the time-stamp slot; a missing picture keeps
    // the time stored.
    void StoreBitmapTime();
    // 0 no picture or the same time, 1 the picture is missing or newer than stored, -1 older.
    int CompareBitmapTime() const;
    // The picture file in the project's image folder, found whatever its case; empty when
    // the state has no picture, its name leaves the image folder, or the file does not exist.
    std::string BitmapPath() const;

    // Bitmap-mode names of the shared slots.
    bool UsesTransparency() const { return m_font != 0; }
    int32_t BitmapTime() const { return m_foreColor; }

    int32_t m_format = 0;
    // Text mode: the text number in the standard text list; colour mode: the low byte is
    // the compiled state byte.
    int32_t m_value = 0;
    // Bitmap mode: the picture's file name in the image folder; curve diagrams: the curve's tag.
    std::string m_name;
    // Text mode: font number of the function catalogue; bitmap mode: 1 when the
    // transparent colour is used.
    int32_t m_font = 0;
    // Text mode: font size; bitmap mode: picture width in pixels.
    int32_t m_fontSize = 0;
    // Text mode: alignment 0 left, 1 centred, 2 right; bitmap mode: picture height.
    int32_t m_align = 1;
    // Text and colour mode: foreground colour; bitmap mode: the picture's time stamp
    // (seconds since 1970); curve diagrams: the curve's colour.
    int32_t m_foreColor = 0;
    // Text and colour mode: background colour; bitmap mode: the colour drawn transparent.
    int32_t m_backColor = 0;
    // Text mode: non-zero draws no background.
    int32_t m_transparent = 0;
    // Option 1 (state flag bit 0) and option 2 (state flag bit 1).
    int32_t m_blinkText = 0;
    int32_t m_blinkBack = 0;
};

// The state list of a record; the record owns its states.
using StateList = std::vector<std::unique_ptr<CStateVfObject>>;
