#pragma once

#include <string>

class CProjectData;
class QPainter;

// Cell texts shared by the settings subsystem's lists and printouts. Texts handed out are
// UTF-8; names of tags, blocks and PLCs are archive strings of code page 1252.

// An archive string (a tag, block or PLC name) as UTF-8.
std::string ArchiveNameText(const std::string& bytes);

// The standard text of that number in the edited language, in its character set; empty
// when the number has no text.
std::string StandardTextOf(const CProjectData& project, int number);
// The same from the help (1) or error (2) text list.
std::string ListTextOf(const CProjectData& project, int list, int number);

// The text cut to the width in the painter's font, a cut text ending with "..."; a text
// that fits stays as it is, and where not even the mark fits the text is empty.
std::string CutTextToWidth(const QPainter& dc, const std::string& text, int width);

// The library text first + value when the value lies in 0 to count - 1, else empty: a
// stored value out of its range never picks an unrelated text.
// text numbers: passed in
std::string RangedText(unsigned first, int value, int count);
