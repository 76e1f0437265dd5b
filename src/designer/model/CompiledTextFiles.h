#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/FileHeader.h"
#include "designer/model/OneText.h"
#include "platform/CompileLog.h"

class CFuncs;
class CLanguageData;

// The compiled text files of a project: per language one file of standard texts
// ("TXTVF1", extension tNN), one of help texts ("HLPVF1", hNN) and one of error texts
// ("ERRVF1", eNN). Little-endian and packed: the 32-byte file head, the text count (u16),
// the character-set table position 42 + 4n (u32), the text base 42 + 6n (u32), n offsets
// counted from the text base (u32), n character-set words (u16), then each text's bytes
// and one zero byte. Texts are addressed by their position; numbers are not stored.

// Fills a compiled file's head through SetFileHeaderFields with the compiled format
// version (221). Writers pass size 0 and put the real size in before the head's second
// write.
void SetCompiledFileHeader(CFileHeader& head, std::string_view signature, uint32_t size, uint32_t compileCounter,
                           uint32_t contentVersion);

// The signature of a list kind: 1 "HLPVF1", 2 "ERRVF1", any other "TXTVF1".
std::string_view CompiledTextSignature(int kind);
// The name of a language's compiled file of that list kind: the project title without its
// extension, ".", t, h or e, and the language number in two digits, in lower case.
std::string CompiledTextFileName(const std::string& projectTitle, int kind, int language);

// One entry of a compiled text file.
struct CompiledText {
    // The 8-bit characters in the text's own character set, without the terminating zero.
    std::string bytes;
    // The index of the text's character set in the function catalogue (low 16 bits).
    uint16_t charset = 0;

    bool operator==(const CompiledText&) const = default;
};

// The whole file of those texts in that order: the head as given with its size set to the
// file's length, the tables, then the texts. Throws platform::ArchiveError for more than
// 65535 texts or a file beyond 4 GiB, which the head's words cannot describe.
std::vector<uint8_t> BuildCompiledTextFile(const CFileHeader& head, const std::vector<CompiledText>& texts);

// Why a compiled text file was refused.
enum class CompiledTextStatus {
    Ok,
    Unreadable,      // the file cannot be read
    WrongSignature,  // not the signature of the expected kind
    WrongSize,       // the stored size is not the file's length, or too small for the head and tables
    OldVersion,      // compiled with a format version below the one asked for
    BadLayout,       // tables not where the layout puts them, or a text beyond the file
};

struct CompiledTextFile {
    CompiledTextStatus status = CompiledTextStatus::Unreadable;
    // The file head as read (once the file is at least 32 bytes long).
    CFileHeader head;
    // Every entry in file order, each read up to its first zero byte or the end of the
    // file; empty unless the status is Ok.
    std::vector<CompiledText> texts;
};

// Reads a compiled text file of that list kind. The signature, the size and the version
// are checked before the tables are read, and every text is bounded by the file. An offset
// at the very end of the file reads as an empty text; one beyond it refuses the file.
CompiledTextFile ReadCompiledTextFile(std::span<const uint8_t> bytes, int kind,
                                      uint32_t minimumVersion = GetCompiledFormatVersion());
CompiledTextFile ReadCompiledTextFile(const std::filesystem::path& file, int kind,
                                      uint32_t minimumVersion = GetCompiledFormatVersion());

// What the text writer checks a language's texts against. The edited language's lists
// are the project's, with the font slots the compiled masks show each text in; a missing
// table or catalogue skips the font check, missing lists skip it and the alignment.
struct CompiledTextProject {
    int editedLanguage = 0;
    const TextListSet* editedLists = nullptr;
    // False after a failed or partial load of the edited language: its lists are then
    // never spread into other languages.
    bool editedListsComplete = true;
    const CLanguageData* languages = nullptr;
    const CFuncs* funcs = nullptr;
};

// Change flags of a language during the export.
namespace TextExportChange {
inline constexpr int None = 0;
inline constexpr int Count = 1;      // the language's numbers differ from language 0's
inline constexpr int Reordered = 2;  // texts were put into language 0's order
}  // namespace TextExportChange

// Writes one compiled text file of a list kind (0 standard, 1 help, 2 error texts) into
// the "txt" folder of the output tree's appl folder, atomically, and returns the number of
// its entries; 0 when no file was written. Language 0 rebuilds the order list from its
// numbers; every other language is written in that order: each number is looked up in
// the whole list and its text swapped into place (change flag Reordered), a number it
// lacks gets an empty entry (change flag Count, so its text file is brought in line), and
// a list whose count differs writes no file (message 463, change flag Count). A list of
// more texts than the head's count word holds writes no file either (message 42300). Texts with a TAB (970) and, outside the edited
// language, texts whose fonts have another character set (808) are reported and written.
// A file that cannot be written is reported with 120 and its path. Reports go to the log,
// or without one into message boxes; the closing line 193 goes to the log only.
int WriteLanguageTextFiles(platform::CompileLog* log, const std::string& applFolder, const std::string& projectTitle,
                           int kind, int language, uint32_t compileCounter, TextList& texts,
                           std::vector<uint16_t>& order, int& changeFlag, const CompiledTextProject& project);

// The compile step: the three compiled text files of every language 0 to 99 that has a
// language text file in the project folder, in language 0's order; each language's name
// goes into the log first. A list whose count differs from that of the first language
// read is reported (1612). A language whose numbers differ is brought in line with the
// edited language and its text file saved; one that was only reordered is saved in the
// new order. A language text file that cannot be read (107) or is damaged (16101) skips
// its language; one that cannot be saved is reported with 120; all into the log. The
// language text files are found by the project title, the compiled ones are named by the
// short title, as the project file is, so the panel finds them under its 8.3 names.
void ExportTexts(platform::CompileLog* log, const std::string& projectDir, const std::string& projectTitle,
                 const std::string& shortTitle, const std::string& applFolder, uint32_t compileCounter,
                 const CompiledTextProject& project);
