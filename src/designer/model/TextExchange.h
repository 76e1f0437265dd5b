#pragma once

#include <string>
#include <string_view>

#include "designer/model/OneText.h"

namespace platform {
class Progress;
struct RtfDocument;
}  // namespace platform

// Export and import of the texts of one list of the edited language for translation:
// Rich Text (".rtf"), which keeps each text's character set through its font; the text
// exchange format (".qvt"), plain 8-bit records that carry no character set; and plain
// text (".txt"), read like the exchange format. A record is "#number#", a TAB, the text
// with a TAB after every line feed, and CR LF. A progress window is optional everywhere.

namespace ExportResult {
inline constexpr int Exported = 0;
// Written, after the user accepted that the exchange format loses character sets.
inline constexpr int ExportedWithCharsetWarning = 1;
inline constexpr int Failed = 2;
}  // namespace ExportResult

namespace ImportResult {
inline constexpr int Cancelled = 0;
inline constexpr int Done = 1;
// A record number above 0xFFFE: the message names the line and nothing is imported.
inline constexpr int Refused = -1;
}  // namespace ImportResult

// The longest text, with its continuation TABs, a Rich Text export takes.
inline constexpr size_t kMaxExportTextBytes = 8192;
// The longest font face a Rich Text export names.
inline constexpr size_t kMaxFontFaceBytes = 31;

// Writes the texts numbered first to last that exist (extension "rtf", ignoring case:
// Rich Text, else the exchange format) under the progress window with status message
// 884. Results: ExportResult. The exchange format asks once, at the first text of a
// character set other than 0, with message 879 whether to go on; anything but Yes writes
// nothing. A cancel keeps what the exchange format wrote so far (Failed). Every file is
// written whole or not at all: an existing file stays as it was when nothing is written.
int ExportTextRange(const std::string& path, const std::string& extension, int first, int last,
                    const TextList& list, platform::Progress* progress);

// The Rich Text export: 1 written, 0 not. Each text is one run in its character set's
// font (face of at most 31 bytes, Windows character set, not bold), every paragraph with
// one tab stop at 1200 twips; a text longer than 8192 bytes with its continuation TABs
// shows message 21501 and no file is written (the other texts are still looked at).
int ExportTextList(const std::string& path, int first, int last, const TextList& list,
                   platform::Progress* progress);

// The Rich Text content ExportTextList writes; false (and messages 21501) when a text is
// too long.
bool BuildExportDocument(int first, int last, const TextList& list, platform::Progress* progress,
                         platform::RtfDocument& document, bool* cancelled);

// Removes one CR LF from the end of a text of at least two characters.
void TrimTrailingCrLf(std::string& text);
// Removes every TAB that directly follows CR LF.
void RemoveContinuationTabs(std::string& text);

// Whether a record header ("#", one to six digits, "#", TAB) starts at the offset; its
// number and the offset behind the TAB.
bool ParseRecordHeader(std::string_view buffer, size_t offset, int* number, size_t* end);

// Parses a buffer into new texts appended to the list, in file order. Text before the
// first header is dropped; a buffer without headers becomes one text numbered 0. With the
// Rich Text document the buffer is its Text(), and the first character after each header
// gives the text's character set through the function catalogue (message 827 names an
// unknown one, its text and line; the text gets 0); runs of the text in other sets are
// converted into it, and the first line where a character had to become "?" goes to
// replacedLine (0 when none). Without the document every text gets 0 and keeps its bytes.
// Results: ImportResult; a cancel keeps the texts read so far, a refusal adds none.
int ImportTexts(std::string_view buffer, TextList& list, const platform::RtfDocument* richText,
                platform::Progress* progress, int* replacedLine = nullptr);

// Reads a file (extension "rtf", ignoring case: Rich Text; otherwise plain bytes) and
// parses it into the list: 1 read, 0 not (message 107 for a plain file that cannot be
// read).
int ImportTextFile(const std::string& path, const std::string& extension, TextList& list,
                   platform::Progress* progress);

// 1 read, 0 not: message 354 when the file cannot be read, 21502 with the line when it is
// no readable Rich Text; 21503 warns once, with the first line, of characters that no set
// of their text holds and that became "?".
int ImportRichTextFile(const std::string& path, TextList& list, platform::Progress* progress);
