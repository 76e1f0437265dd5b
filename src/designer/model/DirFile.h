#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/FileHeader.h"
#include "platform/Serializable.h"

namespace platform {
class CompileLog;
}

// The directory file of a compiled project (appl/<short name>.dir): every file of the
// output tree with the code of its folder, and the panel's runtime name, firmware
// variant and resolution. Little-endian and packed: the 32-byte head ("DIRVF1"), the
// firmware kind (byte), a reserved byte, the runtime name in 12 zero-padded bytes, width
// and height (u16), four reserved bytes, the count n, the positions of the type table
// (70), the name-offset table (70 + n) and the names (70 + 5n) (u32), n type bytes, n
// name offsets from the names position (u32), then each name and one zero byte.
class CDirFile : public platform::Serializable {
    VANTREL_SERIALIZABLE(CDirFile)

    static constexpr size_t kRuntimeNameSize = 12;
    static constexpr uint32_t kFixedSize = 70;

    // The folder codes of the entries.
    enum EntryType : uint8_t {
        kAppl = 0,
        kApplBmp = 1,
        kApplFonts = 2,
        kApplMvf = 3,
        kApplTxt = 4,
        kData = 5,
        kRuntime = 6,
        kBackup = 7,
    };

    // The transfer modes by which a read selects the entries.
    enum TransferMode { kDownload = 0, kSourceUpload = 1, kDataUpload = 2, kRuntimeAndFirmware = 3 };

    // How the last load ended.
    enum class LoadStatus { Loaded, WrongSignature, WrongSize, OldVersion, Damaged };

    CDirFile() = default;
    ~CDirFile() override = default;

    // Storing writes the head and the fixed fields, then the type and offset tables; the
    // positions are taken from the archive on the way and the archive is left at the
    // names position. Loading reads the head and goes on only when it is valid (see
    // GetLoadStatus); tables that do not fit the file throw platform::ArchiveError.
    void Serialize(platform::Archive& archive) override;

    // Lists every file of the open project's output tree (project folder, project file
    // name without extension) and writes its directory file, which lists itself. The
    // compile counter is the project's. Without a current panel that names a runtime
    // program nothing is written (message 42000). Failures are reported into the log, or
    // in message boxes without one. 1 written, 0 not. A root (ending with "/") lists and
    // writes that tree instead, as the compile does with the tree it builds.
    int Build(uint32_t compileCounter, platform::CompileLog* log, const std::string& root = {});

    // Writes <applFolder><short project name>.dir from the files (full paths below the
    // output tree, whose root is the folder holding applFolder): each is typed by its
    // path relative to that root and stored by its file name (message 947 and 0 for one
    // outside the known folders; nothing is written). A write failure gives message 120
    // only with the report flag. The file is replaced only when it is complete.
    int WriteDirFile(const std::string& applFolder, std::vector<std::string>& files, const std::string& runtimeName,
                     int firmwareKind, int width, int height, bool report, uint32_t compileCounter,
                     platform::CompileLog* log);

    // Reads <applFolder><name>.dir and appends the entries the transfer mode takes, as
    // paths relative to the output tree ("/" separated). With the report flag a missing
    // file gives message 107, an unreadable one 354, a wrong signature 944, a wrong size
    // or damaged tables 945, an older format 946. On failure nothing is handed out.
    int ReadDirFile(const std::string& applFolder, const std::string& name, std::vector<std::string>& files,
                    std::string& runtimeName, int& firmwareKind, int& width, int& height, bool report, int mode,
                    platform::CompileLog* log);

    // Types every entry of the file list by its path relative to the root (prefixes
    // appl/bmp/, appl/fonts/, appl/mvf/, appl/txt/, appl/, data/, runtime/, backup/,
    // compared ignoring case, "\" or "/") and reduces it to its file name. An entry that
    // fits none gives message 947 with its path and 0; the list is then left as it was.
    int ClassifyEntries(const std::string& root, platform::CompileLog* log);

    // 1 when the entry at that index belongs to a transfer of that mode; the name is then
    // prefixed with the folder of its type (some runtime entries keep their bare name).
    int MapEntryPath(std::string& name, size_t index, int mode) const;

    // The lowest compiled format version a load accepts: 221 by default.
    void SetLowestAcceptedVersion(uint32_t version) { m_lowestAcceptedVersion = version; }
    LoadStatus GetLoadStatus() const { return m_loadStatus; }

    CFileHeader m_head;
    std::string m_runtimeName;
    uint8_t m_firmwareKind = 0;
    uint8_t m_reservedByte = 0;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint32_t m_reserved = 0;
    uint32_t m_count = 0;
    uint32_t m_typesPosition = 0;
    uint32_t m_offsetsPosition = 0;
    uint32_t m_namesPosition = 0;
    std::vector<uint8_t> m_types;
    std::vector<uint32_t> m_nameOffsets;
    // The listed files; not stored by Serialize, not owned.
    std::vector<std::string>* m_fileList = nullptr;

private:
    void StoreFields(platform::Archive& archive);
    void LoadFields(platform::Archive& archive);
    bool CheckLoadedHead(size_t fileLength);

    uint32_t m_lowestAcceptedVersion = GetCompiledFormatVersion();
    LoadStatus m_loadStatus = LoadStatus::Loaded;
};

// Non-zero when a panel file name matches the candidate: with a "~" in the candidate, the
// count of its characters before the first "~" when the name starts with them (ignoring
// case); otherwise the candidate's length when both agree without their extensions
// (ignoring case). 0 on any mismatch.
int FileNamesMatch(const std::string& name, const std::string& candidate);
