#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "inspector/core/ProjectHeaderFields.h"

class CRuntimeFile;

// The fonts of the panel graphics, as the loader defines the project's fonts in them.
class CProjectFontTarget {
public:
    virtual ~CProjectFontTarget() = default;
    virtual void DeleteFont(int font) = 0;
    virtual void DefineFont(int font, const std::string& face, int height, int charset) = 0;
    // The graphics' error code after the last definition: 6 font not found, 4 no font memory.
    virtual int ErrorCode() const = 0;
    virtual void SelectFont(int font) = 0;
};

// What a language change asks of the runtime objects that keep language-bound data.
struct SLanguageChangeHooks {
    std::function<void(int)> storeLanguage;    // retentive parameter 770
    std::function<void(int)> setUserLanguage;  // the logged-in user's language
    std::function<void()> reloadMask;          // the current mask again, for the new texts
};

// The compiled project: its header and the sections the runtime keeps, the texts and fonts
// of the current project language, and small questions about the project file.
class CProject {
public:
    enum TextKind { kProjectTexts, kErrorTexts, kHelpTexts };

    // The head check of every compiled file: false with code 17 (cannot open), 19 (shorter
    // than 20 bytes, or stored size differs), 18 (head unreadable, signature differs) or 41
    // (compiler version differs, when checked).
    static bool CheckFileHeader(const std::string& path, const char* signature, int& code, bool checkVersion);

    bool Load(const std::string& projectName, bool headerOnly);
    bool OpenProjectFile(CRuntimeFile& file, std::array<uint8_t, header::kSize>& buffer,
                         const std::string& projectName) const;
    void Unload();

    std::string GetProjectTitle() const;
    bool GetPlcMessageText(int messageType, int messageNumber, std::string& text) const;
    std::string ReadProjectString(uint32_t offset) const;

    bool LoadProjectTexts(const std::string& projectName, int language);
    bool LoadErrorTexts(const std::string& projectName, int language);
    bool LoadHelpTexts(const std::string& projectName, int language);
    bool GetProjectText(int n, const char*& text) const;
    bool GetErrorText(int n, const char*& text) const;
    std::string GetProjectTextLine(int n) const;
    // The help text goes into the runtime's shared text.
    bool ReadHelpText(const std::string& projectName, int n, int language) const;
    void FreeTexts();
    uint16_t TextCount(TextKind kind) const { return m_texts[kind].count; }

    bool LoadLanguageInfo(int language);
    int GetFontIndex(int slot) const;
    int DefineProjectFonts();
    void ChangeLanguage(int newLanguage, int currentLanguage);

    static void FormatNumber(int32_t value, int format, bool leadingZeros, int size, int width, int8_t decimals,
                             std::string& text);

    void SetFontTarget(CProjectFontTarget* target) { m_fontTarget = target; }
    void SetLanguageChangeHooks(SLanguageChangeHooks hooks) { m_hooks = std::move(hooks); }

    // Project data the runtime objects read.
    const std::array<uint8_t, header::kSize>& Header() const { return m_header; }
    uint16_t HeaderWord(size_t offset) const;
    uint32_t HeaderDword(size_t offset) const;
    const std::vector<uint8_t>& FontList() const { return m_fontList; }
    const std::vector<uint8_t>& SignalRecord() const { return m_signalRecord; }
    const std::vector<uint8_t>& DateTimeFormats() const { return m_dateTimeFormats; }
    std::string DateTimeFormat(int index) const;
    const std::vector<uint8_t>& LevelTagList() const { return m_levelTags; }
    const std::array<uint8_t, 2>& LanguageInfo() const { return m_languageInfo; }
    const std::vector<uint8_t>& FontTable() const { return m_fontTable; }

    std::string ProjectFilePath(const std::string& projectName) const;
    static std::string TextFilePath(const std::string& projectName, TextKind kind, int language);

private:
    struct STextList {
        uint16_t count = 0;
        uint32_t dataOffset = 0;
        std::vector<uint32_t> offsets;
        std::vector<uint8_t> block;
    };

    bool LoadSections(CRuntimeFile& file, const std::string& path);
    bool LoadTexts(const std::string& projectName, int language, TextKind kind);
    bool ReadTextList(const std::string& path, TextKind kind, STextList& list) const;
    bool GetText(const STextList& list, int n, const char* name, const char*& text) const;
    bool DefineFontOfSlot(int slot);
    const uint8_t* FontRecord(int font) const;
    void SignalLanguage(int oldLanguage);

    std::array<uint8_t, header::kSize> m_header{};
    std::vector<uint8_t> m_fontList;
    std::vector<uint8_t> m_signalRecord;
    std::vector<uint8_t> m_dateTimeFormats;
    std::vector<uint8_t> m_levelTags;
    std::array<uint8_t, 2> m_languageInfo{};
    std::vector<uint8_t> m_fontTable;
    std::array<STextList, 3> m_texts;
    std::string m_projectName;
    CProjectFontTarget* m_fontTarget = nullptr;
    SLanguageChangeHooks m_hooks;
};
