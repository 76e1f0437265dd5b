#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/OneLevel.h"
#include "designer/model/OneLink.h"
#include "designer/model/OneUser.h"
#include "designer/model/PwdDef.h"
#include "platform/Serializable.h"

class CPalette;

// The panel-wide settings of the project: the PLC connections, the panel type with its
// memory and resolution, the error display, touch, keyboard and system colours, the
// start mask, the editor's grid, the printer definition, the compile and transfer
// figures, the system messages and the password system (settings, users and levels).
// Colours are indexes into the project palette.
class CProjInfo : public platform::Serializable {
    VANTREL_SERIALIZABLE(CProjInfo)

    static constexpr int32_t kMaxLinks = 4;
    static constexpr int32_t kDefaultPanelType = 8;
    static constexpr int kSystemMessageCount = 99;
    // Grid flags: the mask view shows the grid; it is drawn over the objects.
    static constexpr int32_t kGridVisible = 0x1;
    static constexpr int32_t kGridOverObjects = 0x2;
    // Error flags: the second of the error display's two choices.
    static constexpr int32_t kErrorSecondChoice = 0x1;

    // Empty lists, the password settings' defaults, then the defaults with the panel type.
    CProjInfo();
    ~CProjInfo() override;
    // Copies hold their own connections, users and levels.
    CProjInfo(const CProjInfo& other);
    CProjInfo& operator=(const CProjInfo& other);
    CProjInfo(CProjInfo&&) noexcept;
    CProjInfo& operator=(CProjInfo&&) noexcept;

    // The defaults of every setting; the panel type only with the flag. The lists and the
    // password settings stay.
    void SetDefaults(bool withPanelType);
    // Deletes every connection, user and level and resets the password settings; every
    // other field keeps its value.
    void Clear();

    // The project file's record, without a tag. Loading reads into a copy and takes it
    // over only when the whole record was read, so a damaged file leaves this as it was.
    // Fields an older file lacks keep their values unless a replacement is defined.
    // Files older than 1.54 number the connections' ports by list position. Files up to
    // 1.27 carry the users in clear: they are kept in memory, shaped as the password file
    // holds them, and reach that file with the next save. At the end the panel type is
    // checked against the panel catalogue, which may set the load state to 2 or 3.
    void Serialize(platform::Archive& archive) override;

    // The colour fields that follow a palette change: error colours 1 to 4 and the error
    // background, keyboard colours 1 to 5, system colours 1 to 6 and the grid colour.
    std::vector<int32_t*> PaletteColorFields();
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette);

    // "#LV%05d": the name of the user that carries the password of a level.
    static std::string LevelEntryName(int level);
    // The index of the user carrying that level's password (name compared without regard
    // to case) and its password; -1 and "" when there is none.
    int FindLevelEntry(int level, std::string* password = nullptr) const;
    // The names of the users of that level, joined by ", ". The level's own password
    // user is deleted together with the level and so does not count.
    std::string UsersOfLevel(int level) const;
    // Shows message 481 as an error when any user has that level (text 482 + variant
    // tells what was wanted) and returns 1; else 0.
    int ListUsersOfLevel(int level, int variant) const;
    // The first user of that name without regard to case and its index (0 when none);
    // nullptr for an empty name or no match.
    COneUser* FindUserByName(std::string_view name, int* index = nullptr);
    const COneUser* FindUserByName(std::string_view name, int* index = nullptr) const;

    // Numbers 0 to 98 of the system-message set; others are never set.
    bool HasSystemMessage(int number) const;
    void SetSystemMessage(int number, bool on);

    int32_t m_reserved1 = 0;
    std::vector<std::unique_ptr<COneLink>> m_links;
    std::string m_notes;
    // Choice 0 to 5 of the panel type dialog, and the memory in megabytes.
    int32_t m_memorySizeChoice = 2;
    int32_t m_memorySize = 8;
    int32_t m_reserved2 = 0;
    int32_t m_reserved3 = 0;
    // Not stored in the project file: the compile run sums the memory sizes and sample
    // counts of the curve archive blocks it compiles; the compile-state record keeps them.
    double m_archiveMemoryTotal = 0.0;
    double m_sampleTotal = 0.0;
    int32_t m_panelType = kDefaultPanelType;
    int32_t m_reserved4 = 0;
    int32_t m_errorColor1 = 0;
    int32_t m_errorValue1 = 0;
    int32_t m_errorColor2 = 0;
    int32_t m_errorValue2 = 0;
    int32_t m_errorColor3 = 0;
    int32_t m_errorValue3 = 0;
    int32_t m_errorBackColor = 0;
    int32_t m_errorColor4 = 0;
    int32_t m_errorFlags = 0;
    // -1: the panel's own resolution.
    int32_t m_resolutionWidth = -1;
    int32_t m_resolutionHeight = -1;
    // Read on load, always stored as zeros.
    std::array<int32_t, 5> m_reservedWords{};
    // Numbers 0 to 100, and a list index.
    int32_t m_touchValue1 = 5;
    int32_t m_touchValue2 = 5;
    int32_t m_touchChoice = 0;
    int32_t m_keyboardFont = 0;
    int32_t m_keyboardFontSize = 0;
    // Keyboard colours 1 to 5.
    std::array<int32_t, 5> m_keyboardColors{};
    // System colours 1 to 6.
    std::array<int32_t, 6> m_systemColors{};
    int32_t m_startMask = 0;
    int32_t m_gridFlags = 0;
    // 2 to 1000 pixels.
    int32_t m_gridSpacing = 20;
    int32_t m_gridColor = 0;
    // 0 to 2, the line style of the grid pen.
    int32_t m_gridStyle = 2;
    int32_t m_snapToGrid = 1;
    int32_t m_snapGridSize = 10;
    std::string m_printerDefinition = "default";
    uint32_t m_transferSize = 0;
    int32_t m_transferFileCount = 0;
    // 1: pictures of more than 10000 pixels are compiled at their displayed size.
    int32_t m_compileOption = 1;
    // A bit tag; empty switches the system messages off.
    std::string m_systemMessageTag;
    // Message n is bit n % 8 of byte n / 8.
    std::array<uint8_t, 16> m_systemMessageSet{};
    CPwdDef m_passwordSettings;
    std::vector<std::unique_ptr<COneUser>> m_users;
    std::vector<std::unique_ptr<COneLevel>> m_levels;

private:
    void ExchangeFields(platform::Archive& archive);
    void NumberPortsByPosition();
    void ShapeUsersForPasswordFile();
    void CheckPanelType();
};
