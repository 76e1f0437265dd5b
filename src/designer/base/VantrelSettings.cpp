/*
 * Moves the designer's settings between the members of one object and a settings key, and keeps a
 * first-start flag under a separate machine key. Colours, margins and paper size travel as binary
 * blocks of 32-bit words, built and taken apart by the helpers at the top, while texts and numbers
 * use the key's own calls. Read comes first: it fills the members and also picks the machine key
 * path, which is empty until then and which IsFirstStart opens. Write later stores the members
 * under the same names and in the same block layouts.
 */
#include "designer/base/VantrelSettings.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <QDir>

#include "designer/base/BitmapToolDefault.h"
#include "designer/base/TextResources.h"
#include "platform/MessageSink.h"
#include "platform/RegistryKey.h"

namespace platform {

namespace {

using Bytes = std::vector<unsigned char>;

// Read as 0x00BBGGRR these are red, green and yellow, each followed by light grey as its
// background.
constexpr std::uint32_t kDefaultColors[6] = {0x0000FF, 0xC0C0C0, 0x008000, 0xC0C0C0, 0x00FFFF, 0xC0C0C0};
constexpr std::int32_t kDefaultMargin = 1500;
constexpr int kDefaultBaudRate = 115200;
constexpr int kDefaultGraphMinSpaceX = 20;

// Adds a slash only where none stands: "/home/x" becomes "/home/x/", while a bare "/" stays as it
// is.
std::string HomeFolder()
{
    std::string home = QDir::homePath().toStdString();
    if (home.empty() || home.back() != '/')
        home += '/';
    return home;
}

// Lowest byte first, whatever the byte order of the machine: 0x008000 is stored as 00 80 00 00.
void AppendWord(Bytes& bytes, std::uint32_t word)
{
    for (unsigned shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(word >> shift));
}

// The index counts words, not bytes, and the block must hold at least index * 4 + 4 bytes. The
// bytes 00 80 00 00 at index 0 give 0x8000 again.
std::uint32_t WordAt(const Bytes& bytes, std::size_t index)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(bytes[index * 4 + i]) << (8 * i);
    return word;
}

// Six words make 24 bytes. As a default this block also sets the length ReadBlock asks for, which
// keeps WordAt in range for the indexes 0 to 5.
Bytes ColorBlock(const std::uint32_t (&colors)[6])
{
    Bytes bytes;
    for (std::uint32_t color : colors)
        AppendWord(bytes, color);
    return bytes;
}

// The stored order differs from the member order of MarginRect, so the fields are picked by name
// and MarginsOf has to follow the same order. A negative margin keeps its bit pattern: -1 becomes
// FF FF FF FF and reads back as -1.
Bytes MarginBlock(const MarginRect& margins)
{
    Bytes bytes;
    for (std::int32_t margin : {margins.top, margins.bottom, margins.left, margins.right})
        AppendWord(bytes, static_cast<std::uint32_t>(margin));
    return bytes;
}

MarginRect MarginsOf(const Bytes& bytes)
{
    MarginRect margins;
    margins.top = static_cast<std::int32_t>(WordAt(bytes, 0));
    margins.bottom = static_cast<std::int32_t>(WordAt(bytes, 1));
    margins.left = static_cast<std::int32_t>(WordAt(bytes, 2));
    margins.right = static_cast<std::int32_t>(WordAt(bytes, 3));
    return margins;
}

Bytes PaperBlock(const PaperSize& size)
{
    Bytes bytes;
    AppendWord(bytes, static_cast<std::uint32_t>(size.cx));
    AppendWord(bytes, static_cast<std::uint32_t>(size.cy));
    return bytes;
}

// A result of 0 from a write call counts as a failure. The function returns normally after the
// message, so the caller goes on with its next value.
void ReportWrite(int written, const char* name)
{
    if (!written)
        MessageBoxById(33091, name, MessageStyle::Ok);
}

// A missing or longer value takes the default, written back at once; a shorter one
// counts as read and leaves all bytes 0, so it is not rewritten before the exit.
Bytes ReadBlock(CRegistryKey& key, const char* name, const Bytes& defaults)
{
    Bytes bytes(defaults.size(), 0);
    if (!key.ReadBinary(name, bytes.data(), bytes.size(), 0)) {
        bytes = defaults;
        ReportWrite(key.WriteBinary(name, bytes.data(), bytes.size()), name);
    }
    return bytes;
}

// On a false result the member is written back as ReadString left it, so the key and the member
// agree from then on.
void ReadText(CRegistryKey& key, const char* name, std::string& member, const std::string& defaultText)
{
    if (!key.ReadString(name, member, defaultText))
        ReportWrite(key.WriteString(name, member), name);
}

void ReadNumber(CRegistryKey& key, const char* name, int& member, int defaultValue)
{
    if (!key.ReadInt(name, member, defaultValue))
        ReportWrite(key.WriteInt(name, member), name);
}

void WriteBlock(CRegistryKey& key, const char* name, const Bytes& bytes)
{
    ReportWrite(key.WriteBinary(name, bytes.data(), bytes.size()), name);
}

// The application key and both candidates for the machine key are built here, so they differ in
// the product name alone.
std::string SoftwareKey(const char* product)
{
    return std::string("Software\\") + SettingNames::Company + "\\" + product;
}

std::string SettingsKeyPath()
{
    return VantrelSettings::ApplicationKey() + "\\" + SettingNames::SettingsKey;
}

}  // namespace

VantrelSettings::VantrelSettings() : VantrelSettings(RegistryRoot::CurrentUser(), RegistryRoot::LocalMachine()) {}

VantrelSettings::VantrelSettings(const std::filesystem::path& configFolder)
    : VantrelSettings(RegistryRoot::CurrentUserIn(configFolder), RegistryRoot::LocalMachineIn(configFolder))
{
}

// The destination folder starts at the home folder, where a drive root would not exist, and
// the bitmap tool at an image editor of this system.
VantrelSettings::VantrelSettings(RegistryRoot userRoot, RegistryRoot machineRoot)
    : m_strDestinationPath(HomeFolder()),
      m_strBitmapTool(DefaultBitmapTool()),
      m_userRoot(std::move(userRoot)), m_machineRoot(std::move(machineRoot))
{
}

std::string VantrelSettings::ApplicationKey()
{
    return SoftwareKey(SettingNames::Application);
}

Profile VantrelSettings::UserProfile() const
{
    return Profile(m_userRoot, SettingNames::Company, SettingNames::Application);
}

void VantrelSettings::Read()
{
    CRegistryKey key(m_userRoot);
    if (key.Open(SettingsKeyPath())) {
        ReadValues(key);
        if (!key.Close())
            MessageBoxById(33091, SettingNames::SettingsKey, MessageStyle::Ok);
    }
    // Runs even when the settings key did not open, because IsFirstStart depends on the path
    // chosen here.
    SelectMachineKey();
}

void VantrelSettings::ReadValues(CRegistryKey& key)
{
    const Bytes colors = ReadBlock(key, SettingNames::DefaultColors, ColorBlock(kDefaultColors));
    for (std::size_t i = 0; i < 6; ++i)
        m_defaultStateColors[i] = WordAt(colors, i);

    const MarginRect defaultMargins{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    m_rcPrintMargins = MarginsOf(ReadBlock(key, SettingNames::PrintMargins, MarginBlock(defaultMargins)));

    const Bytes paper = ReadBlock(key, SettingNames::PaperSize, PaperBlock(PaperSize{}));
    m_sizePaper = PaperSize{static_cast<std::int32_t>(WordAt(paper, 0)), static_cast<std::int32_t>(WordAt(paper, 1))};

    ReadText(key, SettingNames::LastProject, m_strLastProject, std::string());
    ReadText(key, SettingNames::DestinationPath, m_strDestinationPath, std::string());
    ReadText(key, SettingNames::LanguageDll, m_strLanguageDll, std::string());
    ReadText(key, SettingNames::DefaultProjectDir, m_strDefaultProjectDir, std::string());
    ReadNumber(key, SettingNames::DefaultFontStyle, m_nDefaultFontStyle, 0);
    ReadNumber(key, SettingNames::DefaultFontSize, m_nDefaultFontSize, 0);
    ReadNumber(key, SettingNames::DestinationCom, m_nDestinationCom, 0);
    ReadNumber(key, SettingNames::DestinationBaudRate, m_nDestinationBaudRate, kDefaultBaudRate);
    ReadText(key, SettingNames::BitmapTool, m_strBitmapTool, DefaultBitmapTool());
    // A default was written back before this step, so the key holds the unresolved text at first;
    // the resolved one reaches it with the next Write.
    m_strBitmapTool = ResolvedBitmapTool(m_strBitmapTool);
    ReadNumber(key, SettingNames::GraphMinSpaceX, m_nGraphMinSpaceX, kDefaultGraphMinSpaceX);
}

void VantrelSettings::SelectMachineKey()
{
    CRegistryKey machine(m_machineRoot);
    m_strMachineKey = SoftwareKey(SettingNames::Application);
    if (!machine.Exists(m_strMachineKey)) {
        // This name stays selected whatever the second call returns; IsFirstStart answers true if
        // the key then does not open.
        m_strMachineKey = SoftwareKey(SettingNames::ProductWithoutRevision);
        machine.Exists(m_strMachineKey);
    }
}

void VantrelSettings::Write()
{
    CRegistryKey key(m_userRoot);
    if (!key.Open(SettingsKeyPath()))
        return;
    WriteValues(key);
    // A failure on closing belongs to no single value, so the message carries the name of the sub
    // key instead.
    if (!key.Close())
        MessageBoxById(33091, SettingNames::SettingsKey, MessageStyle::Ok);
}

// Shares its names and block builders with ReadValues. A layout changed on one side only would
// make the stored settings read back wrongly at the next start.
void VantrelSettings::WriteValues(CRegistryKey& key) const
{
    WriteBlock(key, SettingNames::DefaultColors, ColorBlock(m_defaultStateColors));
    WriteBlock(key, SettingNames::PrintMargins, MarginBlock(m_rcPrintMargins));
    WriteBlock(key, SettingNames::PaperSize, PaperBlock(m_sizePaper));
    ReportWrite(key.WriteString(SettingNames::LastProject, m_strLastProject), SettingNames::LastProject);
    ReportWrite(key.WriteString(SettingNames::DestinationPath, m_strDestinationPath), SettingNames::DestinationPath);
    ReportWrite(key.WriteString(SettingNames::LanguageDll, m_strLanguageDll), SettingNames::LanguageDll);
    ReportWrite(key.WriteString(SettingNames::DefaultProjectDir, m_strDefaultProjectDir),
                SettingNames::DefaultProjectDir);
    ReportWrite(key.WriteInt(SettingNames::DefaultFontStyle, m_nDefaultFontStyle), SettingNames::DefaultFontStyle);
    ReportWrite(key.WriteInt(SettingNames::DefaultFontSize, m_nDefaultFontSize), SettingNames::DefaultFontSize);
    ReportWrite(key.WriteInt(SettingNames::DestinationCom, m_nDestinationCom), SettingNames::DestinationCom);
    ReportWrite(key.WriteInt(SettingNames::DestinationBaudRate, m_nDestinationBaudRate),
                SettingNames::DestinationBaudRate);
    ReportWrite(key.WriteString(SettingNames::BitmapTool, m_strBitmapTool), SettingNames::BitmapTool);
}

// A missing flag and a stored 0 both count as a first start; any other number does not. On the
// first run nothing is stored, so 1 is written and true returned; on the second run 1 is read,
// nothing is written and false is returned.
bool VantrelSettings::IsFirstStart()
{
    bool firstStart = true;
    CRegistryKey machine(m_machineRoot);
    if (!machine.Open(m_strMachineKey))
        return firstStart;
    std::uint32_t shown = 0;
    if (machine.ReadDword(SettingNames::StartRelnotes, shown, 0))
        firstStart = shown == 0;
    // A flag that cannot be stored leaves every start a first start, as without the key.
    if (firstStart)
        machine.WriteDword(SettingNames::StartRelnotes, 1);
    machine.Close();
    return firstStart;
}

}  // namespace platform
