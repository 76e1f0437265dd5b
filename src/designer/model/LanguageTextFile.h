#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/OneText.h"

namespace platform {
class Archive;
}

// The language text files of a project: one per language, "<title>.gNN" in the project
// folder (NN the two-digit language number), holding the language's standard, help and
// error texts. All languages carry the same text numbers; only the strings differ.

// The version the files are written with.
inline constexpr uint16_t kTextFileMajor = 1;
inline constexpr uint16_t kTextFileMinor = 20;
// Projects older than 1.10 (version code below 65545) have no language text files.
inline constexpr int kFirstTextFileProjectCode = 65545;

// The version record (1.20 when storing), then lists 0, 1 and 2 as object arrays in one
// archive. A file newer than 1.20 shows message 786 with its version and gives 0 with
// the lists untouched; an older one sets a project load state of 0 to 4 (converted) and
// is read with charset 0 for files before 1.11. The lists are replaced only when all
// three were read; truncated or malformed input, a missing text among them, throws
// platform::ArchiveError. 1 when the lists were transferred.
int SerializeTextLists(platform::Archive& archive, TextList& list0, TextList& list1, TextList& list2);

// "<title without extension>.gNN" in the folder (ending with "/"); with language -1 the
// title is the file name itself.
std::string LanguageTextFilePath(const std::string& projectDir, const std::string& projectTitle, int language);

// The project version code is CompareVersion of the project against its current version
// as it stands (0 current; a project converted in memory and saved is current). A code of
// 1 to 65544 (older than 1.10) shows message 785 with the path and gives 0.

// Reads the language's file (found whatever its case) into the three lists: 1 read.
// 0 after message 107 (cannot be read), 785, 786, or 16101 (damaged; the lists stay as
// they were).
int LoadLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                      int language, TextList& list0, TextList& list1, TextList& list2);
// Writes the three lists as version 1.20 through a temporary file: 1 written. 0 after
// message 785 (no file touched) or 120 (cannot be written; the old file stays whole).
int SaveLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                      int language, TextList& list0, TextList& list1, TextList& list2);

// The synchronisation state of the project's lists: the list sizes when the language
// files were last brought in line. Lists not read completely from their file are marked
// by counts of kTextListsIncomplete; such lists never reach the other languages.
using TextListCounts = std::array<int, kTextListKinds>;
inline constexpr int kTextListsIncomplete = -1;

void MarkTextListsIncomplete(TextListCounts& counts);
bool AreTextListsIncomplete(const TextListCounts& counts);
// The counts become the sizes of the lists.
void MarkTextListsInLine(TextListCounts& counts, const TextList& list0, const TextList& list1, const TextList& list2);

// Reads the edited language into the project's lists (LoadLanguageTexts). Read, the lists
// and the files are in line; not read, the lists are marked incomplete.
int LoadEditedLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                            int language, TextList& list0, TextList& list1, TextList& list2, TextListCounts& counts);

// Saves the edited language's file and, when a list's size differs from its count, the
// renumbering flag is set or standard texts were changed, brings the file of every other
// language 0 to 99 that exists to the edited language's numbers: missing numbers get an
// empty text (charset 0), surplus texts are deleted, and the string of each changed
// standard text is copied where both have it. A language whose file cannot be read is
// skipped. Then the changed numbers are emptied and the counts become the list sizes.
// Lists marked incomplete ask message 16100 (Yes/No) first: Yes saves the edited
// language's file alone, No saves nothing; the other languages are left as they are and
// the state is kept. 1 when the edited language's file was written, else 0.
int SyncLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                      int editedLanguage, TextList& list0, TextList& list1, TextList& list2, TextListCounts& counts,
                      int renumberFlag, std::vector<uint16_t>* changedNumbers);
