/*
 * Loads the standard, error and help texts of one language from their three compiled files and
 * writes edited lists back. A successful load must come first, as it records the stamp and size of
 * each file. Storing compares these with the files on disk and refuses if one was compiled anew in
 * between. It then writes all three new files beside the old ones and swaps them in together,
 * putting the old ones back when a swap fails.
 */
#include "workshop/CompiledTextSet.h"

#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "designer/model/CompiledTextFiles.h"
#include "designer/model/FileHeader.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

// Indexed by kind: 0 is standard, 1 help and 2 error texts.
constexpr std::array<char, kTextListKinds> kKindLetters = {'t', 'h', 'e'};
// The order the files of a set are read in: standard, error, then help texts.
constexpr std::array<int, kTextListKinds> kLoadOrder = {0, 2, 1};

// Title "abc", kind 2 and language 7 give "abc.e07". The language must lie in 0 to 99 to come out
// as two digits.
std::string SetFileName(const std::string& title, int kind, int language)
{
    std::string name = title + '.' + kKindLetters[static_cast<size_t>(kind)];
    name += static_cast<char>('0' + language / 10);
    name += static_cast<char>('0' + language % 10);
    return name;
}

// The file in its real spelling when it exists, else as named.
std::string ExistingOrNamed(const std::string& folder, const std::string& name)
{
    return platform::ResolvePathOrKeep(platform::WithTrailingSlash(folder) + name);
}

bool RegularFileExists(const std::string& folder, const std::string& name)
{
    const std::string path = platform::ResolvePath(platform::WithTrailingSlash(folder) + name);
    return !path.empty() && platform::IsRegularFileAt(path);
}

int MessageOf(CompiledTextStatus status)
{
    switch (status) {
    case CompiledTextStatus::Ok: return CompiledTextMessage::None;
    case CompiledTextStatus::Unreadable: return CompiledTextMessage::NotFound;
    case CompiledTextStatus::WrongSignature: return CompiledTextMessage::WrongSignature;
    case CompiledTextStatus::WrongSize: return CompiledTextMessage::SizeChanged;
    case CompiledTextStatus::OldVersion: return CompiledTextMessage::OlderVersion;
    case CompiledTextStatus::BadLayout: return CompiledTextMessage::Damaged;
    }
    // Reached only by a value outside the enumeration; it counts as damage.
    return CompiledTextMessage::Damaged;
}

// Each text gets its position in the file as its number.
TextList ToTextList(const std::vector<CompiledText>& texts)
{
    TextList list;
    list.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        list.push_back(std::make_unique<COneText>(texts[i].bytes, static_cast<int32_t>(i), texts[i].charset));
    return list;
}

std::vector<CompiledText> ToCompiledTexts(const TextList& list)
{
    std::vector<CompiledText> texts;
    texts.reserve(list.size());
    for (const auto& text : list) {
        CompiledText entry;
        // A null entry is written as an empty text, not skipped, so the texts after it keep their
        // positions.
        if (text) {
            entry.bytes = text->m_text;
            entry.charset = static_cast<uint16_t>(text->m_charset & 0xFFFF);
        }
        texts.push_back(std::move(entry));
    }
    return texts;
}

// One file on its way to being replaced: the target, the new content waiting beside it, and the
// old content kept for going back. The flag tells which targets must be restored.
struct StagedFile {
    std::filesystem::path target;
    std::filesystem::path staged;
    std::filesystem::path kept;
    bool replaced = false;
};

void RemoveQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Puts every staged file in place of its target, or none: each target is first kept
// under a second name (a hard link, so the target never goes missing), and when one
// rename fails the targets already replaced get their old files back. The path of the
// file that failed, empty on success.
std::string ReplaceTogether(std::vector<StagedFile>& files)
{
    std::string failed;
    for (auto& file : files) {
        std::error_code error;
        std::filesystem::create_hard_link(file.target, file.kept, error);
        // A file system without links keeps a copy instead.
        if (error)
            std::filesystem::copy_file(file.target, file.kept, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            failed = file.target.string();
            break;
        }
    }
    // Starts only when every old file has been kept; a failure above skips all renames.
    for (auto& file : files) {
        if (!failed.empty())
            break;
        std::error_code error;
        std::filesystem::rename(file.staged, file.target, error);
        if (error)
            failed = file.target.string();
        else
            file.replaced = true;
    }
    // Runs on success and failure alike. Only targets already replaced are restored, then the
    // leftovers go; a file that was renamed away is simply no longer there to remove.
    for (auto& file : files) {
        if (!failed.empty() && file.replaced) {
            std::error_code restoreError;
            std::filesystem::rename(file.kept, file.target, restoreError);
        }
        RemoveQuietly(file.kept);
        RemoveQuietly(file.staged);
    }
    return failed;
}

}  // namespace

// Counts up from language 0 and stops at the first one lacking any of its three files: with 00, 01
// and 03 complete the answer is 2. Two digits allow at most 100.
int CountCompiledTextLanguages(const std::string& folder, const std::string& title)
{
    int count = 0;
    while (count < 100) {
        for (int kind = 0; kind < static_cast<int>(kTextListKinds); ++kind)
            if (!RegularFileExists(folder, SetFileName(title, kind, count)))
                return count;
        ++count;
    }
    return count;
}

CCompiledTextSet::CCompiledTextSet(std::string standardFile)
{
    const std::filesystem::path path(standardFile);
    m_folder = path.parent_path().string();
    m_standardName = path.filename().string();
    m_title = path.stem().string();
    const std::string extension = path.extension().string();
    // The last two characters of the extension give the language: ".t07" gives 7. Without two
    // digits there, m_language keeps its initial value.
    if (extension.size() >= 2) {
        const char tens = extension[extension.size() - 2];
        const char ones = extension[extension.size() - 1];
        if (tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9')
            m_language = (tens - '0') * 10 + (ones - '0');
    }
}

std::string CCompiledTextSet::FilePath(int kind) const
{
    // The standard file keeps the name it was given. The other two are named after it, which needs
    // a language.
    if (kind == 0 || m_language < 0)
        return ExistingOrNamed(m_folder, m_standardName);
    return ExistingOrNamed(m_folder, SetFileName(m_title, kind, m_language));
}

CompiledTextResult CCompiledTextSet::Load(TextListSet& lists)
{
    if (m_language < 0)
        return {CompiledTextMessage::NotFound, FilePath(0)};
    // Everything is read into locals first, so a failure in any file leaves the caller's lists and
    // the recorded values as they were.
    TextListSet read;
    std::array<CFileHeader, kTextListKinds> heads;
    for (const int kind : kLoadOrder) {
        const std::string path = FilePath(kind);
        const CompiledTextFile file = ReadCompiledTextFile(path, kind, kLowestCompiledTextVersion);
        if (file.status != CompiledTextStatus::Ok)
            return {MessageOf(file.status), path};
        read[static_cast<size_t>(kind)] = ToTextList(file.texts);
        heads[static_cast<size_t>(kind)] = file.head;
    }
    // The values of the file read last; one compilation writes the same into all three.
    const CFileHeader& last = heads[static_cast<size_t>(kLoadOrder.back())];
    m_stamp = last.m_compileCounter;
    m_version = last.m_formatVersion;
    m_firstSpare = last.m_contentVersion;
    // Kept for each file on its own, since the later check compares file by file.
    for (size_t kind = 0; kind < kTextListKinds; ++kind) {
        m_loadedStamps[kind] = heads[kind].m_compileCounter;
        m_loadedSizes[kind] = heads[kind].m_size;
    }
    lists = std::move(read);
    m_loaded = true;
    return {};
}

CompiledTextResult CCompiledTextSet::CheckUnchangedSinceLoad() const
{
    for (size_t kind = 0; kind < kTextListKinds; ++kind) {
        const std::string path = FilePath(static_cast<int>(kind));
        const platform::FileReadResult read = platform::ReadFileBytes(path);
        if (!read.ok)
            return {CompiledTextMessage::NotFound, path};
        // A file shorter than the header cannot be the one loaded, and the span below needs that
        // many bytes.
        if (read.bytes.size() < CFileHeader::kSize)
            return {CompiledTextMessage::CompiledMeanwhile, path};
        CFileHeader head;
        platform::Archive archive(std::span<const uint8_t>(read.bytes.data(), CFileHeader::kSize));
        head.Serialize(archive);
        // The size is checked twice, as the header states it and as the file has it, so a cut or
        // grown file is noticed even when its header is unchanged.
        if (head.m_compileCounter != m_loadedStamps[kind] || head.m_size != m_loadedSizes[kind] ||
            read.bytes.size() != m_loadedSizes[kind])
            return {CompiledTextMessage::CompiledMeanwhile, path};
    }
    return {};
}

CompiledTextResult CCompiledTextSet::Store(const TextListSet& lists)
{
    if (!m_loaded)
        return {CompiledTextMessage::NotFound, FilePath(0)};
    // Checked before anything is written, so a set compiled since loading is not overwritten with
    // older texts.
    if (CompiledTextResult unchanged = CheckUnchangedSinceLoad(); !unchanged.Ok())
        return unchanged;

    std::vector<StagedFile> files;
    std::array<uint32_t, kTextListKinds> sizes{};
    for (size_t kind = 0; kind < kTextListKinds; ++kind) {
        StagedFile file;
        file.target = FilePath(static_cast<int>(kind));
        // Both names lie in the target's own folder, which keeps the renames within one file
        // system.
        file.staged = file.target.string() + ".krt-new";
        file.kept = file.target.string() + ".krt-old";
        CFileHeader head;
        // The spare words go out as 0, the first one too.
        SetFileHeaderFields(head, CompiledTextSignature(static_cast<int>(kind)), 0, m_version, m_stamp, 0);
        std::vector<uint8_t> bytes;
        try {
            bytes = BuildCompiledTextFile(head, ToCompiledTexts(lists[kind]));
        } catch (const platform::ArchiveError&) {
            // The current file is not in the list yet, as nothing of it has been written; only the
            // earlier staged files need removing.
            for (const auto& done : files)
                RemoveQuietly(done.staged);
            return {CompiledTextMessage::NotWritten, file.target.string()};
        }
        sizes[kind] = static_cast<uint32_t>(bytes.size());
        // Added before the write, so that a half-written staged file is removed with the others.
        files.push_back(file);
        if (!platform::WriteFileBytes(file.staged, bytes).ok) {
            for (const auto& done : files)
                RemoveQuietly(done.staged);
            return {CompiledTextMessage::NotWritten, file.target.string()};
        }
    }
    if (const std::string failed = ReplaceTogether(files); !failed.empty())
        return {CompiledTextMessage::NotWritten, failed};
    // All three files now carry the same stamp, even where the loaded ones differed. Stamps and
    // sizes are updated only after the swap succeeded, so the next Store compares with what was
    // just written.
    for (size_t kind = 0; kind < kTextListKinds; ++kind) {
        m_loadedStamps[kind] = m_stamp;
    }
    m_loadedSizes = sizes;
    m_firstSpare = 0;
    return {};
}
