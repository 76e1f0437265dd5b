#pragma once

// One numbering of mask object kinds for tools, drawing objects, property records and
// property sheets: 2 to 8 are static, 9 to 23 dynamic.
namespace ObjectKind {
inline constexpr int Select = 0;
inline constexpr int AreaSelect = 1;
inline constexpr int Text = 2;
inline constexpr int Line = 3;
inline constexpr int Rectangle = 4;
inline constexpr int RoundedRectangle = 5;
inline constexpr int Ellipse = 6;
inline constexpr int Polygon = 7;
inline constexpr int Bitmap = 8;
inline constexpr int MaskChange = 9;
inline constexpr int Button = 10;
inline constexpr int Switch = 11;
inline constexpr int FlagDisplay = 12;
inline constexpr int ValueDisplay = 13;
inline constexpr int ValueEntry = 14;
inline constexpr int Bargraph = 15;
inline constexpr int CurveDiagram = 16;
inline constexpr int Recipe = 17;
inline constexpr int FunctionKey = 18;
inline constexpr int ErrorWindow = 19;
inline constexpr int TextDisplay = 20;
inline constexpr int TimeDate = 21;
inline constexpr int HelpButton = 22;
inline constexpr int HelpWindow = 23;

inline constexpr bool IsStatic(int kind) { return kind >= Text && kind <= Bitmap; }
inline constexpr bool IsDynamic(int kind) { return kind >= MaskChange && kind <= HelpWindow; }
}  // namespace ObjectKind

// Display modes of the records that show states.
namespace DisplayMode {
inline constexpr int Texts = 0;
inline constexpr int Colors = 1;
inline constexpr int Bitmaps = 2;
}  // namespace DisplayMode
