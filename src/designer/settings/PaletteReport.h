#pragma once

#include <string>

class CPalette;
class QPainter;

namespace platform {
class ReportPrinter;
}

// The palette report: every entry of a palette with its index, red, green and blue, in
// groups of columns across a portrait page, headed by text 33114 with the file name.
namespace PaletteReport {

// Draws the report on the page the job has started, going on to new pages as needed.
void Draw(platform::ReportPrinter& job, QPainter& dc, const std::string& paletteFile, const CPalette& palette);

// The print command: the print dialog, then the report as one document; false when
// nothing was printed.
bool Print(platform::ReportPrinter& job, const std::string& paletteFile, const CPalette& palette);

}  // namespace PaletteReport
