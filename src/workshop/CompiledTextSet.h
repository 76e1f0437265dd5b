#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "designer/model/OneText.h"

// The numbers of the workshop's messages about compiled text files; each takes the full
// path of the file concerned as its one argument.
namespace CompiledTextMessage {
inline constexpr int None = 0;
inline constexpr int NotFound = 130;         // "File '%s' not found."
inline constexpr int WrongSignature = 174;   // "The file '%s' has a wrong file signature !"
inline constexpr int SizeChanged = 175;      // "The filesize of the file '%s' was changed !"
inline constexpr int OlderVersion = 176;     // "The file '%s' was compiled with a older version of vantrel !"
inline constexpr int CompiledMeanwhile = 46880;  // the file was compiled anew since it was loaded
inline constexpr int Damaged = 46881;        // its tables do not fit the file
inline constexpr int NotWritten = 46882;     // the file could not be written
}  // namespace CompiledTextMessage

// Why a load or a store of a compiled text set failed: a message number of
// CompiledTextMessage and the path it names. Shown with the error icon.
struct CompiledTextResult {
    int message = CompiledTextMessage::None;
    std::string path;

    bool Ok() const { return message == CompiledTextMessage::None; }
};

// The lowest format version the workshop reads; newer files are accepted.
inline constexpr uint32_t kLowestCompiledTextVersion = 220;

// The number of languages present as complete sets {title}.tNN, {title}.hNN and
// {title}.eNN in the folder, counted from 00 up to the first incomplete set (0 to 100).
// The names are found whatever their case, as a panel upload may spell them.
int CountCompiledTextLanguages(const std::string& folder, const std::string& title);

// One language of a compiled project: the standard, help and error text files of the
// same title and language number as its standard text file {title}.tNN. A text's number
// is its position in the file. The header values that tie the files to their compilation
// are kept from the load for the store.
class CCompiledTextSet {
public:
    // The set of that standard text file (a path with its folder).
    explicit CCompiledTextSet(std::string standardFile);

    // The language number: the last two characters of the file name; -1 when they are
    // not two digits.
    int Language() const { return m_language; }
    // The path of the file of that list kind (0 standard, 1 help, 2 error texts) in its
    // real spelling when it exists.
    std::string FilePath(int kind) const;

    // Reads the three files (standard, error, then help texts); the lists are replaced
    // only when all three were read. Every file is checked for its signature, its size
    // and its version before its tables are read.
    CompiledTextResult Load(TextListSet& lists);
    // Rewrites the three files under their names with the lists' texts and charsets and
    // the version and stamp read, the spare words 0. Refused, with nothing written, when
    // nothing was loaded or a file was compiled anew since the load; the three files are
    // replaced together or none of them.
    CompiledTextResult Store(const TextListSet& lists);

    uint32_t Stamp() const { return m_stamp; }
    uint32_t Version() const { return m_version; }
    uint32_t FirstSpare() const { return m_firstSpare; }

private:
    CompiledTextResult CheckUnchangedSinceLoad() const;

    std::string m_folder;
    std::string m_title;
    std::string m_standardName;
    int m_language = -1;
    bool m_loaded = false;
    uint32_t m_stamp = 0;
    uint32_t m_version = 0;
    uint32_t m_firstSpare = 0;
    // Per list kind, what the load found, to see a compilation in between.
    std::array<uint32_t, kTextListKinds> m_loadedStamps{};
    std::array<uint32_t, kTextListKinds> m_loadedSizes{};
};
