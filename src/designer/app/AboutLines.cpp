/*
 * Builds the version texts of the About box from constants, the two catalogues passed in and the
 * number of the compiled file format. GetAboutLines returns them in display order and gets the
 * name in its last line from GetRuntimeDisplayName, the one place where the panel is used, so a
 * null panel changes only that line.
 */
#include "designer/app/AboutLines.h"

#include <algorithm>
#include <cctype>

#include "designer/base/TextResources.h"
#include "designer/model/FileHeader.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/Files.h"
#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"

namespace {

// The mask file version this program writes.
constexpr int kMaskFileMajor = 1;
constexpr int kMaskFileMinor = 66;

}  // namespace

std::string GetRuntimeDisplayName(const COnePanel* panel)
{
    if (!panel)
        return "NVKW";
    std::string name = platform::WithoutExtension(panel->m_runtimeFile);
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::vector<std::string> GetAboutLines(const CFuncs& funcs, const CPlcSetup& plcSetup, const COnePanel* panel)
{
    const CVersion& funcsVersion = funcs.GetVersion();
    const CVersion& plcVersion = plcSetup.GetVersion();
    // One number holds both parts of the format version: 312, for example, would be shown with the
    // parts 3 and 12.
    const auto compiled = static_cast<int>(GetCompiledFormatVersion());
    return {
        FormatResString(33151, {platform::VersionText(platform::kDesignerVersion)}),
        FormatResString(33190, {CProjectData::kCurrentMajor, CProjectData::kCurrentMinor}),
        FormatResString(407, {kTextFileMajor, kTextFileMinor}),
        FormatResString(33191, {kMaskFileMajor, kMaskFileMinor}),
        FormatResString(33192, {funcsVersion.m_major, funcsVersion.m_minor}),
        FormatResString(33193, {plcVersion.m_major, plcVersion.m_minor}),
        FormatResString(33194, {CLanguageData::kMajor, CLanguageData::kMinor}),
        FormatResString(33195, {GetRuntimeDisplayName(panel), compiled / 100, compiled % 100}),
    };
}
