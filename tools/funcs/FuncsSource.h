#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "designer/model/Funcs.h"

// A compiled font file the program's fonts folder must hold: one per size of a font.
struct CompiledFontFile {
    std::string name;
    std::string faceName;
    int32_t size = 0;
    int32_t charsetNumber = 0;
    int32_t fontNumber = 0;
};

// Reads the text sources of the function catalogue into a CFuncs, refusing every line
// that breaks a rule of the catalogue's format or of what the programs expect of it.
// Each refusal names the file and the line.
class FuncsSource {
public:
    // Longest texts: what the lists and messages show, and the fixed fields that take
    // them (32-byte face and date/time fields with their terminator).
    static constexpr size_t kMaxFunctionName = 40;
    static constexpr size_t kMaxName = 31;
    static constexpr size_t kMaxShortName = 15;
    static constexpr size_t kMaxFaceName = 31;
    static constexpr size_t kMaxPattern = 31;

    // Adds the lines of one source file; false when it cannot be read or has errors.
    bool ReadFile(const std::string& path);
    // Adds the lines of a text as if read from a file of that name.
    bool ReadText(const std::string& fileName, const std::string& text);
    // The checks across files, once all are read; false on errors.
    bool Finish();

    CFuncs& Catalogue() { return m_catalogue; }
    const std::vector<CompiledFontFile>& FontFiles() const { return m_fontFiles; }
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    struct Place {
        std::string file;
        int line = 0;
    };
    using Fields = std::vector<std::string>;

    void ReadLine(const Fields& fields);
    void ReadCategory(const Fields& fields);
    void ReadFunctions(const Fields& fields);
    void ReadFont(const Fields& fields);
    void ReadCharset(const Fields& fields);
    void ReadFormat(const Fields& fields);
    void ReadColours(const Fields& fields);
    void ReadSingleValue(const Fields& fields, int32_t& value, bool& seen, int64_t minimum);
    void ReadFilter(const Fields& fields);

    bool ApplyOptions(COneFunc& function, const std::string& options);
    bool ApplyParameters(COneFunc& function, const Fields& fields);
    bool AddFontSizes(COneFont& font, const std::string& sizes, const std::string& fileTemplate);
    bool CheckPattern(const std::string& pattern);

    bool FieldCount(const Fields& fields, size_t minimum, size_t maximum);
    bool ParseInt(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value, const char* what);
    // The text in the ANSI code page, refused when too long or not representable.
    bool AnsiText(const std::string& utf8, size_t maximum, const char* what, std::string& ansi);
    void Error(const std::string& text);
    void ErrorAt(const Place& place, const std::string& text);

    CFuncs m_catalogue;
    std::vector<CompiledFontFile> m_fontFiles;
    std::vector<std::string> m_errors;
    Place m_place;

    std::vector<Place> m_categoryPlaces;
    std::set<std::pair<int, int>> m_functionCodes;
    std::vector<Place> m_functionPlaces;
    std::vector<Place> m_fontPlaces;
    std::vector<Place> m_charsetPlaces;
    std::set<std::u32string> m_sizeFileKeys;
    bool m_reservedSeen = false;
    bool m_transferSeen = false;
};
