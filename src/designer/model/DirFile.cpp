/*
 * Writes and reads the directory file that lists a compiled project's output tree, and decides
 * which entries a transfer takes. Writing turns full paths into folder codes plus bare names, then
 * serializes the object twice, since the size, positions and name offsets are known only after the
 * first pass. Reading checks the head, loads the tables, and rebuilds relative paths from code and
 * name through the same prefix table. The type and offset tables run parallel, and both must hold
 * m_count entries. Names are not part of Serialize; the write and read methods handle them
 * themselves.
 */
#include "designer/model/DirFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectUtilities.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(CDirFile)

namespace {

constexpr std::string_view kSignature = "DIRVF1";
constexpr std::string_view kExtension = ".dir";
constexpr unsigned kErrorStyle = platform::MessageStyle::Ok | platform::MessageStyle::IconError;

// One table serves both directions: a path is matched against the prefix to get its code, and the
// code gives the prefix back. Prefixes are written in lower case with the closing slash, because
// the lookup lowers the path but not the prefix.
struct FolderPrefix {
    std::string_view prefix;
    uint8_t type;
};

// Tested in this order: the subfolders of appl/ before appl/ itself.
constexpr std::array<FolderPrefix, 8> kFolderPrefixes = {{
    {"appl/bmp/", CDirFile::kApplBmp},
    {"appl/fonts/", CDirFile::kApplFonts},
    {"appl/mvf/", CDirFile::kApplMvf},
    {"appl/txt/", CDirFile::kApplTxt},
    {"appl/", CDirFile::kAppl},
    {"data/", CDirFile::kData},
    {"runtime/", CDirFile::kRuntime},
    {"backup/", CDirFile::kBackup},
}};

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && LowerCaseName(text.substr(0, prefix.size())) == LowerCaseName(prefix);
}

// The path below the root; a path outside it stays whole and so fits no folder.
std::string RelativeToRoot(const std::string& path, const std::string& root)
{
    // The root is cut off by length, so it has to end with a slash: for root out/ the path
    // out/data/a.pwm becomes data/a.pwm. Without it the rest would start with a slash and fit no
    // prefix.
    const std::string local = platform::FromStoredName(path);
    if (!root.empty() && StartsWithIgnoringCase(local, root))
        return local.substr(root.size());
    return local;
}

// The first fitting prefix wins, so Appl/Bmp/x.bmp gives 1 although appl/ fits it too; -1 means no
// folder fits.
int TypeOfRelativePath(const std::string& relative)
{
    const std::string lower = LowerCaseName(relative);
    for (const auto& folder : kFolderPrefixes) {
        if (lower.starts_with(folder.prefix))
            return folder.type;
    }
    return -1;
}

std::string FolderOfType(uint8_t type)
{
    for (const auto& folder : kFolderPrefixes) {
        if (folder.type == type)
            return std::string(folder.prefix);
    }
    return {};
}

// The output tree's root: the folder that holds the appl folder.
std::string RootOfApplFolder(const std::string& applFolder)
{
    return GetDirectoryPart(StripTrailingBackslash(platform::FromStoredName(applFolder)));
}

void ReportIf(bool report, platform::CompileLog* log, unsigned id, const std::string& path)
{
    // text numbers: passed in
    if (report)
        ReportMessage(log, FormatResString(id, {path}), kErrorStyle);
}

}  // namespace

void CDirFile::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring())
        StoreFields(archive);
    else
        LoadFields(archive);
}

void CDirFile::StoreFields(platform::Archive& archive)
{
    // The loader finds n types and n offsets by m_count alone, so a table of another length would
    // shift whatever follows. WriteDirFile meets this by sizing the offsets to m_count after the
    // classification.
    if (m_types.size() != m_count || m_nameOffsets.size() != m_count)
        throw platform::ArchiveError("directory file tables do not hold the count of entries");
    m_head.Serialize(archive);
    archive.WriteU8(m_firmwareKind);
    archive.WriteU8(m_reservedByte);
    // The field has no terminator of its own: a name of 11 characters is followed by one zero, one
    // of 12 fills it, and the rest of a longer one is dropped.
    std::array<uint8_t, kRuntimeNameSize> name{};
    std::memcpy(name.data(), m_runtimeName.data(), std::min(m_runtimeName.size(), kRuntimeNameSize));
    archive.WriteBytes(name);
    archive.WriteU16(m_width);
    archive.WriteU16(m_height);
    archive.WriteU32(m_reserved);
    archive.WriteU32(m_count);
    // On the first pass these three are still zero, because the tables they point to come later.
    // The values taken below reach the file only when the object is stored again: with 3 entries
    // 70, 73 and 85.
    archive.WriteU32(m_typesPosition);
    archive.WriteU32(m_offsetsPosition);
    archive.WriteU32(m_namesPosition);
    archive.Flush();
    m_typesPosition = static_cast<uint32_t>(archive.Position());
    archive.WriteBytes(m_types);
    archive.Flush();
    m_offsetsPosition = static_cast<uint32_t>(archive.Position());
    for (uint32_t offset : m_nameOffsets)
        archive.WriteU32(offset);
    archive.Flush();
    m_namesPosition = static_cast<uint32_t>(archive.Position());
}

bool CDirFile::CheckLoadedHead(size_t fileLength)
{
    // The first failed test decides the status, so a foreign file is reported as such and not as
    // one of a wrong size. The version is a lower bound; newer ones pass.
    if (m_head.Signature() != kSignature)
        m_loadStatus = LoadStatus::WrongSignature;
    else if (m_head.m_size != fileLength)
        m_loadStatus = LoadStatus::WrongSize;
    else if (m_head.m_formatVersion < m_lowestAcceptedVersion)
        m_loadStatus = LoadStatus::OldVersion;
    else
        m_loadStatus = LoadStatus::Loaded;
    return m_loadStatus == LoadStatus::Loaded;
}

void CDirFile::LoadFields(platform::Archive& archive)
{
    m_runtimeName.clear();
    m_types.clear();
    m_nameOffsets.clear();
    m_count = 0;
    m_loadStatus = LoadStatus::Damaged;
    m_head.Serialize(archive);
    if (!CheckLoadedHead(archive.Size()))
        return;
    // The head check has just set Loaded, which must not stand while the tables can still fail.
    m_loadStatus = LoadStatus::Damaged;
    m_firmwareKind = archive.ReadU8();
    m_reservedByte = archive.ReadU8();
    std::array<uint8_t, kRuntimeNameSize> name{};
    archive.ReadBytes(name);
    const auto end = std::find(name.begin(), name.end(), uint8_t(0));
    std::string runtimeName(name.begin(), end);
    m_width = archive.ReadU16();
    m_height = archive.ReadU16();
    m_reserved = archive.ReadU32();
    const uint32_t count = archive.ReadU32();
    m_typesPosition = archive.ReadU32();
    m_offsetsPosition = archive.ReadU32();
    m_namesPosition = archive.ReadU32();
    if (m_namesPosition > archive.Size())
        throw platform::ArchiveError("directory file names position beyond the file");
    archive.Seek(m_typesPosition);
    archive.RequireRemaining(count, "directory file types");
    std::vector<uint8_t> types = archive.ReadBytes(count);
    archive.Seek(m_offsetsPosition);
    // The product is formed in 64 bits: a count of 0x40000000 would wrap to 0 in 32 bits and pass.
    // The check comes before the vector is sized, so a count the file cannot back gets no memory.
    archive.RequireRemaining(uint64_t(count) * 4, "directory file name offsets");
    std::vector<uint32_t> offsets(count);
    for (uint32_t& offset : offsets)
        offset = archive.ReadU32();
    m_runtimeName = std::move(runtimeName);
    m_count = count;
    m_types = std::move(types);
    m_nameOffsets = std::move(offsets);
    m_loadStatus = LoadStatus::Loaded;
}

int CDirFile::Build(uint32_t compileCounter, platform::CompileLog* log, const std::string& treeRoot)
{
    const ModelContext& context = GetModelContext();
    const std::string root =
        treeRoot.empty() ? context.GetProjectDir() + StripExtension(context.GetProjectFile()) + "/" : treeRoot;
    const std::string applFolder = root + "appl/";
    std::vector<std::string> files;
    ListFiles(&files, root + "*.*", nullptr, true, true, false, true, true);

    const std::string ownPath = applFolder + StripExtension(GetProjectShortName()) + std::string(kExtension);
    // The panel refuses a directory file without a runtime name, so none is written.
    const COnePanel* panel = context.GetCurrentPanel();
    const std::string runtimeName = panel ? panel->m_runtimeFile : std::string();
    if (runtimeName.empty()) {
        ReportMessage(log, FormatResString(42000, {ownPath}), kErrorStyle);
        return 0;
    }
    int width = 0;
    int height = 0;
    GetMaskSize(&width, &height, true);

    // The file lists itself, but on a first build it is not there yet for the listing to find.
    // When it exists it came with the listing, and adding it again would give two entries.
    if (!platform::FileExists(ownPath))
        files.push_back(ownPath);
    return WriteDirFile(applFolder, files, runtimeName, GetPanelFirmwareKind(), width, height, false, compileCounter,
                        log);
}

// Types and names are collected aside and put in place together, so one path outside the known
// folders leaves both the caller's list and m_types as they were. Afterwards index i means the
// same file in both.
int CDirFile::ClassifyEntries(const std::string& root, platform::CompileLog* log)
{
    if (!m_fileList)
        return 0;
    std::vector<uint8_t> types;
    std::vector<std::string> names;
    for (const std::string& path : *m_fileList) {
        const int type = TypeOfRelativePath(RelativeToRoot(path, root));
        if (type < 0) {
            ReportMessage(log, FormatResString(947, {path}), platform::MessageStyle::Ok);
            return 0;
        }
        types.push_back(static_cast<uint8_t>(type));
        names.push_back(platform::BareFileName(path));
    }
    m_types = std::move(types);
    *m_fileList = std::move(names);
    m_count = static_cast<uint32_t>(m_types.size());
    return 1;
}

int CDirFile::WriteDirFile(const std::string& applFolder, std::vector<std::string>& files,
                           const std::string& runtimeName, int firmwareKind, int width, int height, bool report,
                           uint32_t compileCounter, platform::CompileLog* log)
{
    const std::string folder = platform::WithTrailingSlash(platform::FromStoredName(applFolder));
    const std::string path =
        platform::ResolvePathForWriting(folder + StripExtension(GetProjectShortName()) + std::string(kExtension));
    m_fileList = &files;
    const int classified = ClassifyEntries(RootOfApplFolder(folder), log);
    // The list is the caller's; no pointer to it is kept beyond this call.
    m_fileList = nullptr;
    if (!classified)
        return 0;

    SetFileHeaderFields(m_head, kSignature, 0, GetCompiledFormatVersion(), compileCounter, 0);
    m_runtimeName = runtimeName;
    // A kind of -1 becomes 0xFF here, and ReadDirFile turns 0xFF back into -1.
    m_firmwareKind = static_cast<uint8_t>(firmwareKind);
    m_width = static_cast<uint16_t>(width);
    // The height is kept whole: the field is a 16-bit word like the width.
    m_height = static_cast<uint16_t>(height);
    m_nameOffsets.assign(m_count, 0);
    m_typesPosition = m_offsetsPosition = m_namesPosition = 0;

    platform::Archive archive;
    Serialize(archive);
    for (size_t i = 0; i < files.size(); ++i) {
        archive.Flush();
        // Offsets count from the names position, each name with its zero: a.dir and b.pwm get 0
        // and 6. The list holds bare names by now, reduced by ClassifyEntries, and stays that way
        // for the caller.
        m_nameOffsets[i] = static_cast<uint32_t>(archive.Position() - m_namesPosition);
        archive.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(files[i].data()), files[i].size()));
        archive.WriteU8(0);
    }
    archive.Flush();
    m_head.m_size = static_cast<uint32_t>(archive.Position());
    // The second pass overwrites head, fixed fields and tables with their final values. It has the
    // same length as the first, so the names behind stay as written.
    archive.Seek(0);
    Serialize(archive);

    if (!platform::WriteFileBytes(path, archive.Bytes()).ok) {
        ReportIf(report, log, TextId(120), path);
        return 0;
    }
    return 1;
}

int CDirFile::ReadDirFile(const std::string& applFolder, const std::string& name, std::vector<std::string>& files,
                          std::string& runtimeName, int& firmwareKind, int& width, int& height, bool report,
                          int mode, platform::CompileLog* log)
{
    const std::string folder = platform::WithTrailingSlash(platform::FromStoredName(applFolder));
    const std::string wanted = folder + name + std::string(kExtension);
    // The writer names the file by the project's 8.3 name, which a long name maps to.
    std::string path = platform::ResolvePath(wanted);
    if (path.empty())
        path = platform::ResolvePath(folder + platform::ShortName83(name + std::string(kExtension)));
    if (path.empty()) {
        ReportIf(report, log, TextId(107), wanted);
        return 0;
    }
    const platform::FileReadResult read = platform::ReadFileBytes(path);
    if (!read.ok) {
        ReportIf(report, log, TextId(354), path);
        return 0;
    }

    std::vector<std::string> accepted;
    std::optional<std::string> refusedEntry;
    const std::string root = RootOfApplFolder(folder);
    const int loaded = platform::LoadArchive(read.bytes, [&](platform::Archive& archive) {
        Serialize(archive);
        if (m_loadStatus != LoadStatus::Loaded)
            return platform::LoaderResult::Damaged;
        for (size_t i = 0; i < m_count; ++i) {
            const uint64_t start = uint64_t(m_namesPosition) + m_nameOffsets[i];
            // A name ends where the next begins, the last one at the end of the file. The sums are
            // 64-bit, so large stored offsets do not wrap past the test below.
            const uint64_t end = i + 1 < m_count ? uint64_t(m_namesPosition) + m_nameOffsets[i + 1] : archive.Size();
            if (start > end || end > archive.Size())
                throw platform::ArchiveError("directory file name beyond its neighbour or the file");
            archive.Seek(static_cast<size_t>(start));
            const std::vector<uint8_t> bytes = archive.ReadBytes(static_cast<size_t>(end - start));
            std::string entry(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t(0)));
            // An entry names a file in the folder of its type; one leaving it is refused
            // like a missing file.
            const std::string entryFolder = i < m_types.size() ? FolderOfType(m_types[i]) : std::string();
            if (platform::StoredNamePath(root + entryFolder, entry).empty()) {
                refusedEntry = entry;
                return platform::LoaderResult::Damaged;
            }
            if (MapEntryPath(entry, i, mode))
                accepted.push_back(std::move(entry));
        }
        return platform::LoaderResult::Ok;
    });
    // Tested first, because a refused entry also ends the load as Damaged and would otherwise be
    // reported as 945.
    if (refusedEntry) {
        ReportIf(report, log, TextId(107), *refusedEntry);
        return 0;
    }
    if (loaded != platform::LoaderResult::Ok) {
        switch (m_loadStatus) {
        case LoadStatus::WrongSignature:
            ReportIf(report, log, TextId(944), path);
            break;
        case LoadStatus::OldVersion:
            ReportIf(report, log, TextId(946), path);
            break;
        default:
            // The tables may have loaded while a name behind them failed; the status then still
            // says Loaded and is corrected here.
            if (m_loadStatus == LoadStatus::Loaded)
                m_loadStatus = LoadStatus::Damaged;
            ReportIf(report, log, TextId(945), path);
            break;
        }
        return 0;
    }
    runtimeName = m_runtimeName;
    firmwareKind = m_firmwareKind == 0xFF ? -1 : m_firmwareKind;
    width = m_width;
    height = m_height;
    files.insert(files.end(), std::make_move_iterator(accepted.begin()), std::make_move_iterator(accepted.end()));
    return 1;
}

int CDirFile::MapEntryPath(std::string& name, size_t index, int mode) const
{
    if (index >= m_types.size())
        return 0;
    const uint8_t type = m_types[index];
    const std::string extension = LowerCaseName(GetExtension(name));
    const bool known = type <= kBackup;
    switch (mode) {
    case kDownload:
    case kSourceUpload: {
        bool accepted = false;
        // Both modes take the .dir file of appl/ but split data/ between them: .pwm goes with the
        // download, the rest with the source upload. Entries of other folders are refused.
        if (type == kAppl)
            accepted = extension == "dir";
        else if (type == kData)
            accepted = mode == kDownload ? extension == "pwm" : extension != "pwm";
        if (!accepted)
            return 0;
        break;
    }
    case kDataUpload:
        // A code above 7 has no folder to prefix, so the entry is taken under its bare name.
        if (!known)
            return 1;
        break;
    case kRuntimeAndFirmware:
        if (!known)
            return 1;
        if (type == kData)
            return 0;
        // A runtime .exe is taken under its bare name, while the other entries that get past these
        // tests receive their prefix below.
        if (type == kRuntime && extension == "exe")
            return 1;
        break;
    default:
        return 0;
    }
    name = FolderOfType(type) + name;
    return 1;
}

// For the candidate progra~1 the first 6 characters count, so Programs.exe gives 6; what follows
// the tilde is ignored. Without a tilde Main.pwm against main.dir gives 8, the candidate's length
// with its extension.
int FileNamesMatch(const std::string& name, const std::string& candidate)
{
    const size_t tilde = candidate.find('~');
    if (tilde != std::string::npos) {
        if (tilde == 0 || name.size() < tilde)
            return 0;
        return StartsWithIgnoringCase(name, candidate.substr(0, tilde)) ? static_cast<int>(tilde) : 0;
    }
    return platform::NamesEqualIgnoringCase(StripExtension(name), StripExtension(candidate))
               ? static_cast<int>(candidate.size())
               : 0;
}
