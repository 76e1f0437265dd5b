/*
 * Brings a mask loaded from an older file up to the current layout, in place. ConvertOldMask takes
 * the file's version code and runs the steps whose limit it falls under; each step walks the
 * object list and alters the objects or their property records. The steps are tied together by
 * m_nKind: until RaiseKinds has run, objects of old files carry kinds one lower than ObjectKind,
 * and code that runs earlier has to allow for that. The order of the steps is therefore part of
 * the conversion.
 */
#include <cstdlib>

#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "platform/Files.h"

namespace {

// Version codes (major x 65535 + minor) up to which each step applies, or below which.
constexpr int kUpTo0_1 = 1;
constexpr int kUpTo0_3 = 3;
constexpr int kUpTo0_4 = 4;
constexpr int kUpTo1_1 = 65536;
constexpr int kBelow1_11 = 65546;
constexpr int kBelow1_12 = 65547;
constexpr int kBelow1_13 = 65548;
constexpr int kBelow1_14 = 65549;

constexpr int kOldCoordinateDivisor = 20;
constexpr int kOldBackgroundNone = 255;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kDarkGreen = 0x008000;
constexpr int kErrorWindowDefaultSize = 12;

// Rounds to the nearest integer, halves away from zero, by adding half the denominator in the
// direction of the sign: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3. The 64-bit product
// keeps the multiplication from overflowing; the denominator must be positive.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

void ScaleRect(MaskRect& rect, int (*scale)(int))
{
    rect.left = scale(rect.left);
    rect.top = scale(rect.top);
    rect.right = scale(rect.right);
    rect.bottom = scale(rect.bottom);
}

int Doubled(int value) { return MulDiv(value, 100, 50); }
// Integer division drops the remainder toward zero: 39 becomes 1 and -39 becomes -1.
int DividedOld(int value) { return value / kOldCoordinateDivisor; }

// Lower case as the files' code page has it (Windows-1252), byte by byte.
void LowerCase1252(std::string& text)
{
    for (char& c : text) {
        // Plain char may be signed, so the comparisons with 0x8A and above need the unsigned
        // value.
        const auto byte = static_cast<unsigned char>(c);
        // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
            c = static_cast<char>(byte + 0x20);
        else if (byte == 0x8A || byte == 0x8C || byte == 0x8E)
            c = static_cast<char>(byte + 0x10);
        else if (byte == 0x9F)
            c = static_cast<char>(0xFF);
    }
}

// Gives the next lower size, so 12 becomes 10 and 48 becomes 40; 8 has none below it and stays,
// and 54 joins 48 at 40. An unlisted size becomes 12.
int ErrorWindowSize(int size)
{
    switch (size) {
    case 8:
    case 10: return 8;
    case 12: return 10;
    case 16: return 12;
    case 20: return 16;
    case 24: return 20;
    case 32: return 24;
    case 40: return 32;
    case 48:
    case 54: return 40;
    default: return kErrorWindowDefaultSize;
    }
}

void MapStateSizes(StateList& states)
{
    for (auto& state : states)
        MapOldFontSize(&state->m_fontSize);
}



bool StatesShowText(int kind, int displayMode)
{
    if (ShowsTextByMode(kind))
        return displayMode == DisplayMode::Texts;
    return kind != ObjectKind::Bitmap;
}

// The states whose names were stored as short names: bitmap objects always, the
// state-carrying kinds in bitmap mode, help buttons in text mode.
bool StatesNamePictures(int kind, int displayMode)
{
    if (kind == ObjectKind::Bitmap)
        return true;
    // Has to come before the general rule, since for help buttons text mode is the one that names
    // pictures.
    if (kind == ObjectKind::HelpButton)
        return displayMode == DisplayMode::Texts;
    return ShowsTextByMode(kind) && displayMode == DisplayMode::Bitmaps;
}

// The real name of a short "~" name among the files of the folder; the name itself when
// none has that short form.
std::string LongPictureName(const std::string& name, const std::vector<platform::FolderEntry>& files)
{
    if (name.find('~') == std::string::npos)
        return name;
    for (const auto& file : files)
        if (file.kind == platform::EntryKind::File && platform::NamesEqualIgnoringCase(platform::ShortName83(file.name), name))
            return file.name;
    return name;
}

// The shape kinds in the numbering of the oldest files, which counted one lower.
bool IsOldShape(int storedKind)
{
    const int kind = storedKind + 1;
    return kind >= ObjectKind::Line && kind <= ObjectKind::Polygon;
}

}  // namespace

// Expects objects and attributes to be loaded and c to be above 0; a code of 0 would pass every
// test and rescale a current mask. A file of version 1.12 has c = 65535 + 12 = 65547: it runs
// RaiseKinds, skips the other steps through the picture names, and takes the last two.
bool CVantrelDoc::ConvertOldMask(int c)
{
    // A file this old also takes the division below, so its rectangles end at a tenth: 150 becomes
    // 300, then 15. Doubling first loses less to truncation: 15 becomes 30 and then 1, where 15 /
    // 20 would already be 0.
    if (c <= kUpTo0_1)
        DoubleCoordinates();
    if (c <= kUpTo0_3)
        DivideCoordinates();
    // Has to follow DivideCoordinates, which expects the file's own kinds, and precede
    // ConvertColorsAndConditions, which expects the current ones.
    if (c < kBelow1_13)
        RaiseKinds();
    if (c <= kUpTo0_4)
        LowerTagNames();
    if (c <= kUpTo1_1)
        ClearBargraphOptions();
    if (c < kBelow1_11)
        MapOldFontSizes();
    if (c < kBelow1_12)
        ResolveShortPictureNames();
    if (c < kBelow1_13)
        ConvertRecipesAndErrorWindows();
    if (c < kBelow1_14)
        ConvertColorsAndConditions();
    m_version = CVersion(kVersionMajor, kVersionMinor);
    return true;
}

void CVantrelDoc::DoubleCoordinates()
{
    for (auto& object : m_objectList)
        ScaleRect(object->m_rect, Doubled);
}

// These files stored twentieths; the kinds are still those of the file, one lower.
void CVantrelDoc::DivideCoordinates()
{
    for (auto& object : m_objectList) {
        ScaleRect(object->m_rect, DividedOld);
        // Line widths, corners and points are scaled for shapes only; for other objects the
        // rectangle is all that changes.
        if (!IsOldShape(object->m_nKind))
            continue;
        object->SetLineWidth(object->GetLineWidth() / kOldCoordinateDivisor);
        if (auto* rect = dynamic_cast<CDrawRect*>(object.get()); rect && object->m_nKind + 1 == ObjectKind::RoundedRectangle)
            rect->m_corner = {rect->m_corner.x / kOldCoordinateDivisor, rect->m_corner.y / kOldCoordinateDivisor};
        if (auto* poly = dynamic_cast<CDrawPoly*>(object.get())) {
            std::vector<MaskPoint> points = poly->Points();
            for (MaskPoint& point : points)
                point = {point.x / kOldCoordinateDivisor, point.y / kOldCoordinateDivisor};
            poly->SetPoints(std::move(points));
        }
    }
}

void CVantrelDoc::RaiseKinds()
{
    for (auto& object : m_objectList)
        ++object->m_nKind;
}

void CVantrelDoc::LowerTagNames()
{
    for (auto& object : m_objectList) {
        auto* record = dynamic_cast<CVfDynamicObject*>(object->Properties());
        if (!record)
            continue;
        if (std::string* tag = GetRecordTag(*record))
            LowerCase1252(*tag);
        LowerCase1252(record->m_disable.m_disableTag);
    }
}

void CVantrelDoc::ClearBargraphOptions()
{
    for (auto& object : m_objectList)
        if (auto* bar = object->PropertiesAs<CVfBargraph>())
            bar->m_barOption = 0;
}

void CVantrelDoc::MapOldFontSizes()
{
    for (auto& object : m_objectList) {
        CVfObject* record = object->Properties();
        if (!record)
            continue;
        // Error windows keep their font size in the record itself, not in states; with a font
        // number of -1 it stays unmapped.
        if (auto* errors = dynamic_cast<CVfErrWindow*>(record)) {
            if (errors->m_fontNumber != -1)
                MapOldFontSize(&errors->m_fontSize);
            continue;
        }
        int displayMode = DisplayMode::Texts;
        StateList* states = StatesOf(*record, &displayMode);
        if (states && StatesShowText(record->Kind(), displayMode))
            MapStateSizes(*states);
    }
}

void CVantrelDoc::ResolveShortPictureNames()
{
    // Without a project there is no picture folder to look in (never the working folder).
    const std::string projectDir = GetModelContext().GetProjectDir();
    // Read once for all objects. With an empty list LongPictureName finds no match, and the stored
    // names stay.
    const std::vector<platform::FolderEntry> files =
        projectDir.empty() ? std::vector<platform::FolderEntry>{} : platform::ListFolder(projectDir + "image/");
    for (auto& object : m_objectList) {
        CVfObject* record = object->Properties();
        if (!record)
            continue;
        int displayMode = DisplayMode::Texts;
        StateList* states = StatesOf(*record, &displayMode);
        if (!states || !StatesNamePictures(record->Kind(), displayMode))
            continue;
        for (auto& state : *states)
            state->m_name = LongPictureName(state->m_name, files);
        if (auto* button = dynamic_cast<CVfBtn*>(record))
            button->m_setOnly = 0;
    }
}

void CVantrelDoc::ConvertRecipesAndErrorWindows()
{
    const ModelContext& context = GetModelContext();
    // Left as it is, 255 would later be taken for a palette index instead of a missing background.
    if (m_nBackColor == kOldBackgroundNone)
        m_nBackColor = kNoBackground;
    for (auto& object : m_objectList) {
        if (auto* recipe = object->PropertiesAs<CVfRecipe>()) {
            recipe->m_optionC = 0;
            recipe->m_optionD = 0;
            // These are palette indexes already; the next step converts colours of shapes only, so
            // they are not mapped a second time.
            recipe->m_color1 = context.GetNearestPaletteColor(kDarkGreen);
            recipe->m_color2 = context.GetNearestPaletteColor(kBlack);
            recipe->m_recordTag.clear();
            recipe->m_dataBlockName.clear();
        }
        if (auto* errors = object->PropertiesAs<CVfErrWindow>())
            errors->m_fontSize = ErrorWindowSize(errors->m_fontSize);
    }
}

// Shapes of these files held RGB colours, not palette indexes.
void CVantrelDoc::ConvertColorsAndConditions()
{
    const ModelContext& context = GetModelContext();
    for (auto& object : m_objectList) {
        // The kinds are current here: files below 1.13 have been through RaiseKinds, and 1.13
        // files skip it but still take this step.
        const int kind = object->m_nKind;
        if (kind >= ObjectKind::Line && kind <= ObjectKind::Polygon) {
            // kNoColor is a marker, not an RGB value; matching it to the palette would give the
            // shape a colour.
            if (object->m_fill.color != CDrawObj::kNoColor)
                object->m_fill.color = static_cast<uint32_t>(context.GetNearestPaletteColor(object->m_fill.color));
            if (object->m_line.color != CDrawObj::kNoColor)
                object->m_line.color = static_cast<uint32_t>(context.GetNearestPaletteColor(object->m_line.color));
        }
        if (auto* record = dynamic_cast<CVfDynamicObject*>(object->Properties()))
            record->m_disable.m_values = 0;
        if (auto* recipe = object->PropertiesAs<CVfRecipe>())
            recipe->m_memorySlot = CVfRecipe::kNoMemorySlot;
    }
}
