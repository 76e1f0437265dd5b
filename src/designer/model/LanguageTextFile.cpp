/*
 * Loads and saves the three text lists kept in one file per language, and spreads changes made in
 * one language to the files of the others. The file format lives in a single routine used for both
 * directions; the load and save functions around it add the path, the project version test and the
 * messages. The counts array links loading, editing and syncing: it holds the list sizes at the
 * last point where all was in line, or a mark that the lists are incomplete. An edit session
 * therefore starts with LoadEditedLanguageTexts and ends with SyncLanguageTexts on the same
 * counts.
 */
#include "designer/model/LanguageTextFile.h"

#include <new>
#include <span>
#include <utility>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/Version.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"

namespace {

constexpr int kLoadStateConverted = 4;
constexpr int kLanguageCount = 100;
// Must use the same formula as the code computed in SerializeTextLists. Version 1.2 gives 65537
// and 1.10 gives 65545, so the minor numbers rank as numbers.
constexpr long long kCurrentTextFileCode = static_cast<long long>(kTextFileMajor) * 65535 + kTextFileMinor;

bool IsProjectWithoutTextFiles(int projectVersionCode)
{
    // A code of 0 or below is not taken as too old; only codes from 1 up to the first one with
    // text files are refused.
    return projectVersionCode > 0 && projectVersionCode < kFirstTextFileProjectCode;
}

void ReportProjectTooOld(const std::string& path)
{
    MessageBoxById(785, path, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
}

// A null entry is refused here because the code using the lists dereferences their texts; the load
// functions turn the exception into a message.
TextList ReadTextList(platform::Archive& archive)
{
    TextList list = archive.ReadObjectArray<COneText>();
    for (const auto& text : list)
        if (!text)
            throw platform::ArchiveError("language text file: a text is missing");
    return list;
}

TextListCounts SizesOf(const TextList& list0, const TextList& list1, const TextList& list2)
{
    return {static_cast<int>(list0.size()), static_cast<int>(list1.size()), static_cast<int>(list2.size())};
}

// Compares sizes only. Replacing one text by another leaves them equal, so such a change has to
// come in through the renumber flag or the changed numbers.
bool SyncNeeded(const TextListCounts& counts, const TextList& list0, const TextList& list1, const TextList& list2,
                int renumberFlag, const std::vector<uint16_t>* changedNumbers)
{
    return SizesOf(list0, list1, list2) != counts || renumberFlag != 0 ||
           (changedNumbers && !changedNumbers->empty());
}

void CopyChangedStandardTexts(const TextList& edited, TextList& other, const std::vector<uint16_t>& changedNumbers)
{
    for (uint16_t number : changedNumbers) {
        const COneText* source = FindTextByNumber(number, edited);
        COneText* target = FindTextByNumber(number, other);
        // A number missing from either list is passed over; nothing is added to the other list.
        if (source && target)
            target->m_text = source->m_text;
    }
}

}  // namespace

int SerializeTextLists(platform::Archive& archive, TextList& list0, TextList& list1, TextList& list2)
{
    CVersion version;
    if (archive.IsStoring())
        version = CVersion(kTextFileMajor, kTextFileMinor);
    version.Serialize(archive);

    if (archive.IsStoring()) {
        archive.WriteObjectArray(list0);
        archive.WriteObjectArray(list1);
        archive.WriteObjectArray(list2);
        return 1;
    }

    // Set before the first list is read, so that the texts are read under the file's version.
    archive.SetFileVersion(version.m_major, version.m_minor);
    archive.SetVersionCode(CompareVersion(version, kTextFileMajor, kTextFileMinor));
    const long long code = static_cast<long long>(version.m_major) * 65535 + version.m_minor;
    // A newer file is refused before any list is touched.
    if (code > kCurrentTextFileCode) {
        MessageBoxById(786, {static_cast<int>(version.m_major), static_cast<int>(version.m_minor)},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return 0;
    }
    // The order is that of storing. All three are read before the first is moved, so an exception
    // in the third leaves the caller's lists unchanged.
    TextList read0 = ReadTextList(archive);
    TextList read1 = ReadTextList(archive);
    TextList read2 = ReadTextList(archive);
    list0 = std::move(read0);
    list1 = std::move(read1);
    list2 = std::move(read2);
    // Reached only after a complete read of an older file; a load state other than 0 is kept.
    if (!(version == CVersion(kTextFileMajor, kTextFileMinor)) && GetModelContext().GetLoadState() == 0)
        GetModelContext().SetLoadState(kLoadStateConverted);
    return 1;
}

std::string LanguageTextFilePath(const std::string& projectDir, const std::string& projectTitle, int language)
{
    // Language -1 addresses the file named by the title itself.
    if (language == -1)
        return projectDir + projectTitle;
    // The title "pump.prj" with language 7 gives "pump.g07" in the project folder.
    return projectDir + platform::FormatText("%s.%s%02u", {platform::WithoutExtension(projectTitle), "g", language});
}

int LoadLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                      int language, TextList& list0, TextList& list1, TextList& list2)
{
    const std::string path = LanguageTextFilePath(projectDir, projectTitle, language);
    const std::string found = platform::ResolvePath(path);
    platform::FileReadResult read;
    if (!found.empty())
        read = platform::ReadFileBytes(found);
    // Covers both a path that was not found, where read is still as constructed, and a failed
    // read. It comes before the version test, so a missing file is reported as such even for an
    // old project.
    if (!read.ok) {
        MessageBoxById(107, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return 0;
    }
    if (IsProjectWithoutTextFiles(projectVersionCode)) {
        ReportProjectTooOld(found);
        return 0;
    }
    try {
        platform::Archive archive{std::span<const uint8_t>(read.bytes)};
        // A newer file returns 0 from here; its message has been shown already.
        return SerializeTextLists(archive, list0, list1, list2);
    } catch (const platform::ArchiveError&) {
        MessageBoxById(16101, found, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return 0;
    } catch (const std::bad_alloc&) {
        // Counts that fit the file may still ask for more memory than there is: damage too.
        MessageBoxById(16101, found, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return 0;
    }
}

int SaveLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                      int language, TextList& list0, TextList& list1, TextList& list2)
{
    const std::string path = LanguageTextFilePath(projectDir, projectTitle, language);
    if (IsProjectWithoutTextFiles(projectVersionCode)) {
        ReportProjectTooOld(path);
        return 0;
    }
    // Stays not ok when the target would lie outside the project folder or serializing throws, so
    // these cases end in the same message as a failed write.
    platform::FileWriteResult written;
    try {
        platform::Archive archive;
        SerializeTextLists(archive, list0, list1, list2);
        const std::string target = platform::ResolvePathForWriting(path);
        if (platform::WriteStaysInside(projectDir, target))
            written = platform::WriteFileBytes(target, archive.Bytes());
    } catch (const platform::ArchiveError& error) {
        written.error = error.what();
    }
    if (!written.ok) {
        MessageBoxById(120, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return 0;
    }
    return 1;
}

void MarkTextListsIncomplete(TextListCounts& counts)
{
    counts.fill(kTextListsIncomplete);
}

bool AreTextListsIncomplete(const TextListCounts& counts)
{
    // One marked count is enough to treat the whole set as incomplete.
    for (int count : counts)
        if (count == kTextListsIncomplete)
            return true;
    return false;
}

void MarkTextListsInLine(TextListCounts& counts, const TextList& list0, const TextList& list1, const TextList& list2)
{
    counts = SizesOf(list0, list1, list2);
}

int LoadEditedLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                            int language, TextList& list0, TextList& list1, TextList& list2, TextListCounts& counts)
{
    const int result = LoadLanguageTexts(projectVersionCode, projectDir, projectTitle, language, list0, list1, list2);
    if (result == 1) {
        MarkTextListsInLine(counts, list0, list1, list2);
        return 1;
    }
    // What the lists held belongs to no file of this language.
    list0.clear();
    list1.clear();
    list2.clear();
    // Makes the next SyncLanguageTexts ask before it saves the now empty lists.
    MarkTextListsIncomplete(counts);
    return 0;
}

int SyncLanguageTexts(int projectVersionCode, const std::string& projectDir, const std::string& projectTitle,
                      int editedLanguage, TextList& list0, TextList& list1, TextList& list2, TextListCounts& counts,
                      int renumberFlag, std::vector<uint16_t>* changedNumbers)
{
    if (AreTextListsIncomplete(counts)) {
        // Spreading lists that miss texts would delete those texts in every language.
        const std::string path = LanguageTextFilePath(projectDir, projectTitle, editedLanguage);
        const int answer = MessageBoxById(16100, {editedLanguage, path},
                                          platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion);
        if (answer != platform::MessageResult::Yes)
            return 0;
        // Saves the edited language alone. The counts keep their mark and the changed numbers
        // stay, so the next call asks again.
        return SaveLanguageTexts(projectVersionCode, projectDir, projectTitle, editedLanguage, list0, list1, list2);
    }

    const int saved =
        SaveLanguageTexts(projectVersionCode, projectDir, projectTitle, editedLanguage, list0, list1, list2);
    // Must run before the counts are refreshed at the end, since they still hold the sizes from
    // before the edit.
    if (SyncNeeded(counts, list0, list1, list2, renumberFlag, changedNumbers)) {
        for (int language = 0; language < kLanguageCount; ++language) {
            // The edited language has just been saved. Languages without a file are skipped here,
            // as loading them would show a message for each. With -1 as the edited language, every
            // existing file of 0 to 99 is visited.
            if (language == editedLanguage ||
                platform::ResolvePath(LanguageTextFilePath(projectDir, projectTitle, language)).empty())
                continue;
            TextListSet other;
            // A file that cannot be loaded is left as it is and not overwritten with empty lists.
            if (LoadLanguageTexts(projectVersionCode, projectDir, projectTitle, language, other[0], other[1],
                                  other[2]) != 1)
                continue;
            AlignTextNumbers(list0, other[0]);
            AlignTextNumbers(list1, other[1]);
            AlignTextNumbers(list2, other[2]);
            // Works on the aligned list, and for the first list only; other texts keep their own
            // language's wording.
            if (changedNumbers)
                CopyChangedStandardTexts(list0, other[0], *changedNumbers);
            SaveLanguageTexts(projectVersionCode, projectDir, projectTitle, language, other[0], other[1], other[2]);
        }
    }
    // Keeps the next sync from copying the same texts again.
    if (changedNumbers)
        changedNumbers->clear();
    // The new baseline: a further call without changes finds equal sizes and saves only the edited
    // language.
    MarkTextListsInLine(counts, list0, list1, list2);
    // Reports the save of the edited language; results for the other languages do not enter it.
    return saved;
}
