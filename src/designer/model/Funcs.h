#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneCharset.h"
#include "designer/model/OneColor.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneFunc.h"
#include "designer/model/Version.h"
#include "platform/Serializable.h"

class QDateTime;

// The function catalogue FUNCS.CFG: what the panel runtime offers. The panel functions,
// the panel fonts with their sizes, the date/time formats, a colour list, the character
// sets of texts, the picture filters of the bitmap import and the names of the function
// categories. One instance lives in the application; it is read once at start and then
// only looked up.
//
// Combo boxes are given as the list of their entry texts: fillers replace the list, and
// the lookups read it, so the windows show exactly what the catalogue decided.
class CFuncs : public platform::Serializable {
    VANTREL_SERIALIZABLE(CFuncs)

    // The only version read and written.
    static constexpr uint16_t kMajor = 1;
    static constexpr uint16_t kMinor = 40;
    // The bitmap-import filter when the catalogue names none.
    static constexpr const char* kDefaultPictureFilter = "Bitmap (*.bmp)|*.bmp||";

    enum class FontCheck { Run, Skip };

    CFuncs();
    ~CFuncs() override;
    CFuncs(const CFuncs&) = delete;
    CFuncs& operator=(const CFuncs&) = delete;

    // Reads the file: 0 read, -1 the file cannot be read or is damaged (the catalogue stays
    // as it was), -2 a version other than 1.40 (every list is then empty and GetVersion
    // holds the file's version). The designer then makes missing faces available; the
    // workshop skips that.
    int Load(const std::string& path, FontCheck fontCheck = FontCheck::Run);
    // Writes the catalogue as version 1.40: 1 written; 0 when the file cannot be written,
    // after message 120 with the path.
    int Save(const std::string& path);
    // The stored layout, both directions; loading a version other than 1.40 stops after
    // the version record.
    void Serialize(platform::Archive& archive) override;

    // Makes each face the fonts offered in a mode need available to this program: a face
    // neither installed nor given by an alias is added from its font file in the "fonts"
    // folder beside the catalogue; message 371 names a font that cannot be added. Returns
    // the number of fonts added.
    int InstallMissingFonts(int mode) const;
    // The mode of this program: 1 when its file version's first part is above 2, else 0.
    static int GetInstallMode();

    // The clock the example texts of the date/time formats are made with (the installed
    // wall clock by default).
    void SetClock(std::function<QDateTime()> clock);
    // The user-interface language of -1 in GetCharsetName: 0 English, 1 German, others
    // read as English.
    void SetUiLanguage(int language) { m_uiLanguage = language; }

    // Functions.
    const COneFunc* FindFunction(int category, int number) const;
    // The first function of exactly that name in the category (-1 any); stores its
    // category and number.
    const COneFunc* FindFunctionByName(const std::string& name, int* category, int* number) const;
    // The names of the category-1 functions offered in the mode (0 value entries, 1 text
    // entries), in catalogue order; returns the number of functions in the catalogue.
    int FillFunctionCombo(std::vector<std::string>& entries, int mode) const;
    // The index of the entry naming that function. When it is not listed the number becomes
    // that of the function entry 0 names (in the category) and the result is 0; -1 when
    // the list is empty.
    int FindFunctionInCombo(int category, uint16_t& number, const std::vector<std::string>& entries) const;
    // The catalogue index of the first function of the category (-1 any) named by the
    // entry (an index outside the list reads as an empty text); 0 when none.
    int FindFunctionByComboText(int category, int index, const std::vector<std::string>& entries) const;
    // That function's number; 0 when none.
    int GetFunctionByComboText(int category, int index, const std::vector<std::string>& entries) const;
    // The category name equal to the text ignoring case: its index and 1; else index 0 and 0.
    int FindStringListEntry(const std::string& text, int* index) const;

    // Fonts.
    // The first font of that face (ignoring case) offered in the mode (see COneFont).
    const COneFont* FindFontByName(const std::string& faceName, int mode) const;
    const COneFont* FindFontByNumber(int number) const;
    // Releases the font every size keeps; returns the number of fonts.
    int ReleaseSizeFonts() const;

    // Character sets, by their index in the catalogue.
    // The long or short name in the language (-1 the current one, 1 German, any other
    // English); empty for an index beyond the list.
    std::string GetCharsetName(int index, bool shortName, int language = -1) const;
    // The Windows character-set number; 1 (the default set) beyond the list.
    int GetCharsetNumber(int index) const;
    // The first set of that Windows number; -1 when none.
    int FindCharsetIndex(int charsetNumber) const;
    // The font face of the set; "Arial" beyond the list.
    std::string GetCharsetFont(int index) const;
    // The first set whose face is that one ignoring case; -1 when none.
    int FindCharsetByFont(const std::string& faceName) const;

    // Date/time formats.
    // Replaces the entries by the patterns of all formats; returns their count.
    int FillDateTimeCombo(std::vector<std::string>& entries) const;
    // The number of the first format with that pattern ignoring case, else the first
    // format's number; -1 without formats.
    int FindDateTimeByPattern(const std::string& pattern) const;
    // The index of the first format with that number (found set), else 0 (found clear).
    int FindDateTimeIndex(int number, bool* found = nullptr) const;
    // The pattern, or with the flag the example text, of the format with that number, else
    // of the first format; empty without formats.
    std::string GetDateTimeText(int number, bool example) const;

    // The bitmap-import filter: all entries and one "|", or the default without entries.
    std::string GetPictureFilter() const;

    const CVersion& GetVersion() const { return m_version; }
    bool IsVersionOk() const { return m_versionOk != 0; }
    int GetDateTimeCount() const { return m_dateTimeCount; }
    int GetFontCount() const { return m_fontCount; }
    int32_t GetReservedValue() const { return m_reserved; }
    int32_t GetTransferBaseSize() const { return m_transferBaseSize; }
    const std::vector<std::string>& GetCategoryNames() const { return m_categoryNames; }
    const std::vector<std::string>& GetPictureFilters() const { return m_pictureFilters; }
    const std::vector<std::unique_ptr<COneFunc>>& GetFunctions() const { return m_functions; }
    const std::vector<std::unique_ptr<COneFont>>& GetFonts() const { return m_fonts; }
    const std::vector<std::unique_ptr<COneDateTime>>& GetDateTimes() const { return m_dateTimes; }
    const std::vector<std::unique_ptr<COneColor>>& GetColors() const { return m_colors; }
    const std::vector<std::unique_ptr<COneCharset>>& GetCharsets() const { return m_charsets; }

    // The contents, for the catalogue's generator; Save writes them.
    CVersion m_version{kMajor, kMinor};
    std::vector<std::string> m_pictureFilters;
    std::vector<std::string> m_categoryNames;
    std::vector<std::unique_ptr<COneFunc>> m_functions;
    std::vector<std::unique_ptr<COneFont>> m_fonts;
    std::vector<std::unique_ptr<COneDateTime>> m_dateTimes;
    std::vector<std::unique_ptr<COneColor>> m_colors;
    std::vector<std::unique_ptr<COneCharset>> m_charsets;
    int32_t m_reserved = 0;
    int32_t m_transferBaseSize = 0;

private:
    // Takes the contents of a catalogue just read.
    void TakeContents(CFuncs& read);
    void CheckRecordsPresent() const;
    const COneCharset* Charset(int index) const;

    int m_versionOk = 0;
    // Only 1.40 is accepted; set here and never changed.
    int m_strictCheck = 1;
    int m_dateTimeCount = 0;
    int m_fontCount = 0;

    std::function<QDateTime()> m_clock;
    int m_uiLanguage = 0;
    // The folder the catalogue was read from; its "fonts" folder holds the font files.
    std::string m_folder;
};
