#pragma once

// Every visible text of the designer is a numbered text of the user-interface language
// library (data/lang/Van*.str). A test reads all of src/ and fails when a number the
// code uses is missing in any library, so each number must be written where it can be
// found:
//  1. As a numeric literal, the first argument of LoadResString(, FormatResString(,
//     MessageBoxById(, TextId( or ResText(: MessageBoxById(107, path, style).
//  2. A number kept in a table or passed on to a helper is wrapped in TextId(...):
//     constexpr unsigned kCaption = TextId(661);  ShowCopyError(TextId(1596), ...).
//  3. Numbers that are computed are declared in a comment of the form
//     "// text numbers: 1298-1315" (a range) or "// text numbers: 121, 122, 170-172"
//     (a list), on the line of the call or within the three lines above it.
//     A helper that only passes on its caller's number writes
//     "// text numbers: passed in", and its callers follow rule 1 or 2.
// A call of those functions whose first argument is not a literal and that carries no
// such comment also fails the test. Numbers are decimal, 0 to 65535.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/CompileLog.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"

namespace platform {
class StringTable;
}

// Marks a text number kept in a table or handed to a helper, so the library test finds it.
constexpr unsigned TextId(unsigned id)
{
    return id;
}

// The table every text number is looked up in: the program's own texts until the
// language library is loaded, the library from then on. The table must outlive its use;
// nullptr returns to the program's own texts.
void SetResourceTable(const platform::StringTable* table);
const platform::StringTable& GetResourceTable();
// The texts compiled into the designer itself: the start-up failures (101, 387, 432,
// 826, 33156) and the bilingual welcome dialog (15970 to 15976), shown before any
// library is loaded.
const platform::StringTable& GetBuiltInTexts();

// The text of that number; a number the current table lacks is looked up in the
// program's own texts, and is empty when neither holds it. With a size and a buffer the
// text is cut to fewer than size bytes (never inside a UTF-8 character), copied with
// its terminating zero, and its length written back; the cut text is returned. A size
// of 0 or less copies nothing and gives an empty text and size 0.
std::string LoadResString(unsigned id, int* size = nullptr, char* buffer = nullptr);

// The text of that number with its conversions filled from the arguments
// (platform::FormatText: a conversion without an argument stays as written).
std::string FormatResString(unsigned id, std::initializer_list<platform::FormatArg> args);
std::string FormatResString(unsigned id, const std::vector<platform::FormatArg>& args);

// Shows the text of that number, formatted with one text argument (or several), in a
// message box of the given style (platform::MessageStyle); returns the button pressed
// (platform::MessageResult). A number no table holds shows the number and the
// arguments rather than an empty box.
int MessageBoxById(unsigned id, const std::string& argument, unsigned style);
int MessageBoxById(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style);

// With a log, the text becomes an error line of the log and the style is unused;
// without, it is shown in a message box of that style.
void ReportMessage(platform::CompileLog* log, const std::string& text, unsigned style);

// Every carriage return becomes a vertical bar, then every line feed is dropped, so a
// multi-line text prints on one line.
void ReplaceLineBreaks(std::string& text);

// The caption (170, 171, 172) and the kind name (121, 122, 123) of the text lists of
// kind 0 standard, 1 help and 2 error texts; any other kind reads as 0. A null
// out-string is skipped; the caption is loaded first, so one string for both ends with
// the kind name.
void LoadTextKindTexts(int kind, std::string* caption, std::string* kindName);
// The kind name alone, as LoadTextKindTexts gives it.
std::string LoadTextKindName(int kind);
