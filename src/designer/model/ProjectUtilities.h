#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small services of the project model that many subsystems call. What they need of the
// application (folders, temporary folder, language library, warning beep) comes through
// GetModelContext().

// Reads a tag value text of a data type (0 byte, 1 word, 2 double word) in a display
// format (0 signed decimal, 1 unsigned decimal, 2 hexadecimal, 3 binary, 4 octal,
// 5 BCD) with the 32-bit widths of the Windows compilers the stored files come from.
// 1 valid, 0 not; any other data type gives 0 at once, any other format leaves the
// value alone and gives 1.
// - checkRange: lengths (formats 2 to 5) and ranges (0 and 1) are checked; a text too
//   long or out of range is invalid and is shortened until it fits;
// - cut: the shortened text is written back (otherwise the text is never changed);
// - beep: an invalid entry sounds the warning beep.
// The value is read from the shortened text: hexadecimal, octal and BCD as unsigned
// 32 bits (high half 0), binary with bit 31 weighing negative, decimal as the whole
// number at its start (unsigned 32 bits for format 1 with bytes and words, signed
// otherwise). Decimal texts are one whole number ("010" is ten) with nothing behind it,
// never "inf", "nan" or a hexadecimal float; a number that the whole-number reading
// would take only in part ("1e3", "1.5") is invalid rather than read as 1. The other
// formats take only their digits (BCD 0 to 9), and an empty text there reads 0.
int ParseTagValue(int dataType, int format, std::string& text, int64_t& value, bool cut = false,
                  bool checkRange = true, bool beep = false);

// A value text that an older version stored (the old limit and preset texts, the scaling
// samples), read by the same parser without range check, cut or beep, except that a
// decimal number is taken by the whole number at its start, as that version read it
// ("1e3" is 1, "1.5" is 1), and an empty text is no value. 1 valid, 0 not.
int ParseStoredTagValue(int dataType, int format, std::string_view text, int64_t& value);

// The extension of a compiled or language text file: "." + letter + two-digit language.
// Kind -1 keeps the letter; kind 1 gives "h", 2 "e", any other "t".
std::string MakeTextFileExtension(const std::string& letter, unsigned language, int kind);

// The 8.3 name (without folder) of an existing file, found whatever its case: 1 when the
// file has an alias (the alias is given), 2 when its name is already short (the name is
// given), 0 when there is no such file (the name is left alone).
int GetShortFileName(std::string& name, const std::string& path);
// The 8.3 name of the open project file (project folder and file of the model context);
// kept once found, and empty while the file does not exist.
std::string GetProjectShortName();

// The index of the first entry equal to the text ignoring case; the text is appended
// when there is none. -1 for an empty text or no list.
int FindOrAddString(const std::string& text, std::vector<std::string>* list);

// Moves one file through the temporary folder (its "Van_Copy/" subfolder when the target
// lies in the temporary folder itself): the source is copied there under the target's
// name, deleted, and the copy is written to the target. The work copy is kept until the
// target is written; when that fails the source is restored from it. 1 moved, 0 not.
int CopyProject(const std::string& source, const std::string& target);

// 1 when both lists hold the same names ignoring case and separators ("\" or "/"), each
// entry of B used once; the difference receives the entries of A without a partner,
// then those of B left over.
int DiffNameLists(const std::vector<std::string>& listA, const std::vector<std::string>& listB,
                  std::vector<std::string>* difference);
// Appends every entry that contains the text ignoring case, in its own spelling (the
// entries are paths, which are never lower-cased).
void CollectContaining(const std::vector<std::string>& list, std::vector<std::string>& out, const std::string& text);
// Appends every entry whose file-name part equals the name ignoring case.
void CollectMatchingNames(const std::vector<std::string>& list, std::vector<std::string>& out, const std::string& name);

// The outcome of comparing the file lists of two sides by category.
struct RuntimeFileComparison {
    std::vector<std::string> applicationFiles;
    std::vector<std::string> passwordFiles;
    std::vector<std::string> recipeFiles;
    std::vector<std::string> programFiles;
    int sameProject = 0;
    int samePassword = 0;
    int sameRecipes = 0;
    int samePrograms = 0;
    int noRecipes = 0;
};
// Compares side A's files with side B's. Entries are paths relative to each side's tree
// ("\" or "/"): the application files lie in a folder "appl", the other categories are
// told by their file names (".pwm", ".act" and ".tab", ".exe", ".zip", ".bin" and
// "nvk_log"), so a folder name never decides a category. The out lists hold A's entries.
void ReadRuntimeLogFiles(const std::vector<std::string>& listA, const std::vector<std::string>& listB,
                         RuntimeFileComparison& result);

// The file version text of a program or library file ("%d.%d%d.%d", CVersionInfo), "???"
// when the file has no version block.
std::string GetModuleVersionText(const std::string& modulePath);

// 1 when the user-interface language library in use is the German one (the designer's
// or the workshop's, whatever the extension of the setting), else 0.
int IsGermanUi();
bool IsGermanUiLibrary(const std::string& libraryName);
