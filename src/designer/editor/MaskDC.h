#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QColor>
#include <QFont>

#include "designer/editor/MaskRect.h"
#include "designer/model/OneText.h"

class QPainter;
class QString;
class CFuncs;
class CLanguageData;
class CProjInfo;
class CProjectData;

// Project colours the drawing takes from the project information, as palette indexes:
// the first set of frame colours and the error display's text and background colours.
struct RenderColors {
    int frame = 0xFFFF;
    int lightBevel = 0xFFFF;
    int darkBevel = 0xFFFF;
    int errorText = 0xFFFF;
    int errorBack = 0xFFFF;
};
RenderColors RenderColorsOf(const CProjInfo& info);

// Editor options the drawing of a mask reads: the type label (command 32866), the name
// label (0 off, 1 or 2: commands 32936 and 32970) and the help-window background (32906).
struct RenderOptions {
    bool typeLabel = false;
    int nameLabel = 0;
    bool helpWindowBackground = false;
};

// A picture a face could not show. Painting never converts a file or shows a message:
// the receiver queues it and, outside the paint, converts a picture that needs it
// (result 8) or reports the file (message 104) and clears the state's name.
struct PictureProblem {
    std::string path;  // as looked for; empty when the name would leave the image folder
    std::string name;  // the state's picture name
    int result = 0;    // the picture's load result; 0 when it loaded nothing
};

// What the drawing functions draw on, in place of a device context: a painter whose
// transform only scales and maps panel coordinates (see PanelCoordinates.h), whether it
// is a printer, the project colours, and what texts and pictures are looked up in.
// Colours are palette indexes of the project palette (SetProjectPalette).
struct MaskDC {
    QPainter* painter = nullptr;
    bool printing = false;
    RenderColors colors;
    // Fonts and date/time formats; without a catalogue texts use a sans face of the size.
    const CFuncs* funcs = nullptr;
    // The language table, the edit language and its standard texts; without a table
    // the font slot is taken as the font number, without texts a text number shows nothing.
    const CLanguageData* languages = nullptr;
    int language = 0;
    const TextList* standardTexts = nullptr;
    // The project folder, ending with "/": pictures lie in its image/ folder.
    std::string projectDir;
    // The project whose PLC addresses the name labels show; nullptr: the application's.
    const CProjectData* project = nullptr;
    // Told of each picture a face could not show (may be empty).
    std::function<void(const PictureProblem&)> onPictureProblem;

    // The colour of pens, brushes and texts: on a printer the palette entry's RGB, on
    // the screen that of the palette-relative colour.
    QColor PenColor(int index) const;
    // The colour of a face fill: the default (0x00BBGGRR) unless the index is 0 to 255.
    QColor FaceColor(int index, uint32_t defaultColorRef) const;

    // A 1-unit-wide fill of the rectangle in mask coordinates.
    void Fill(const MaskRect& rect, const QColor& color) const;
    // Lines of one unit: x from x1 up to (not including) x2 at y, and y from y1 to y2 at x.
    void HorizontalLine(int x1, int x2, int y, const QColor& color) const;
    void VerticalLine(int x, int y1, int y2, const QColor& color) const;

    // The font of a catalogue font slot of the edit language and a size; made once per
    // catalogue size entry and kept there.
    QFont TextFont(int fontSlot, int fontSize) const;
    // The 8-bit text in the character set of that font slot's catalogue font.
    QString DecodeText(const std::string& text, int fontSlot) const;
    // Text of the standard list by number; empty when there is none.
    std::string StandardText(int number) const;
};
