#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "designer/base/Profile.h"
#include "platform/RegistryRoot.h"

class CRegistryKey;

namespace platform {

// The names the designer's settings are stored under, exactly as other programs and
// older installations spell them.
namespace SettingNames {
inline constexpr const char* Company = "Drovane AG";
inline constexpr const char* Application = "Vantrel - Panel Design Tool - Rev. 3.0";
inline constexpr const char* ProductWithoutRevision = "Vantrel - Panel Design Tool";
inline constexpr const char* SettingsKey = "Settings";

inline constexpr const char* DefaultColors = "Default_Colors_RGB";
inline constexpr const char* PrintMargins = "Print_Margins";
inline constexpr const char* PaperSize = "Print_PaperSize";
inline constexpr const char* LastProject = "Last_Project";
inline constexpr const char* DestinationPath = "Destination_Path";
inline constexpr const char* LanguageDll = "Language_DLL";
inline constexpr const char* DefaultProjectDir = "Default Directory of the Projects";
inline constexpr const char* DefaultFontStyle = "Default Font Style";
inline constexpr const char* DefaultFontSize = "Default Font Size";
inline constexpr const char* DestinationCom = "Destination_Com";
inline constexpr const char* DestinationBaudRate = "Destination_BaudRate";
inline constexpr const char* BitmapTool = "Bitmap_Tool";
inline constexpr const char* GraphMinSpaceX = "Graph: MinSpaceX";
inline constexpr const char* StartRelnotes = "Start_Relnotes";

inline constexpr const char* TextListSection = "TextListCtrl";
inline constexpr const char* TextListFontSize = "font Size";
}  // namespace SettingNames

// The print margins; stored as top, bottom, left, right.
struct MarginRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const MarginRect&) const = default;
};

struct PaperSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const PaperSize&) const = default;
};

// The designer's user settings (the "Settings" key of its application key) and the
// first-start flag of its machine key. Read fills the members at start, writing back
// a default for every value that is missing; Write stores them at exit. A value that
// cannot be written shows message 33091 with its name, and the others still follow.
class VantrelSettings {
public:
    // The settings in the user's config folder ($XDG_CONFIG_HOME).
    VantrelSettings();
    // The settings in an explicit config folder.
    explicit VantrelSettings(const std::filesystem::path& configFolder);
    VantrelSettings(RegistryRoot userRoot, RegistryRoot machineRoot);

    // Reads every value in its stored order; then selects the machine key: the one with
    // the revision, or the product's key without it when the first cannot be opened or
    // created. With no "Settings" key to open the members keep their values.
    void Read();
    // Writes every value but "Graph: MinSpaceX", which is only ever written when missing.
    void Write();
    // True on the first start, which it records ("Start_Relnotes" = 1 in the machine
    // key); true at every start when the machine key cannot be opened.
    bool IsFirstStart();

    // The application key's profile, for the sections of the windows and the start-up.
    Profile UserProfile() const;
    // "Software\Drovane AG\Vantrel - Panel Design Tool - Rev. 3.0" (the settings are its
    // sub key "Settings").
    static std::string ApplicationKey();

    // 0x00BBGGRR: foreground and background of the states 0, 1 and 2.
    std::uint32_t m_defaultStateColors[6] = {};
    MarginRect m_rcPrintMargins;
    PaperSize m_sizePaper;
    std::string m_strLastProject;
    std::string m_strDestinationPath;
    std::string m_strLanguageDll;
    std::string m_strDefaultProjectDir;
    int m_nDefaultFontStyle = 0;
    int m_nDefaultFontSize = 12;
    int m_nDestinationCom = 0;
    int m_nDestinationBaudRate = 115200;
    std::string m_strBitmapTool;
    int m_nGraphMinSpaceX = 0;
    std::string m_strMachineKey;

private:
    void ReadValues(CRegistryKey& key);
    void WriteValues(CRegistryKey& key) const;
    void SelectMachineKey();

    RegistryRoot m_userRoot;
    RegistryRoot m_machineRoot;
};

}  // namespace platform
