/*
 * Decides whether a compiled project can be used as it is and whether it fits into a panel's
 * memory. CompareBuildState sets the compiled file's time against a list of source files and stops
 * at the first one that is newer or cannot be checked; CheckBuildState turns that outcome into a
 * question and a BuildStateResult. Separately, EstimatePanelMemory adds up sizes from the output
 * tree and the panel's data, and CheckPanelMemory sets the sum against the panel's megabytes.
 */
#include "designer/transfer/BuildState.h"

#include <algorithm>
#include <cmath>

#include "designer/base/FileFunctions.h"
#include "designer/base/FileTimes.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectUtilities.h"
#include "platform/Files.h"

namespace {

constexpr int kLanguageCount = 100;
constexpr std::uint64_t kMegabyte = std::uint64_t(1) << 20;

std::string Title(const std::string& projectFile)
{
    return platform::WithoutExtension(projectFile);
}

std::string ShortTitle(const std::string& projectFile)
{
    return platform::WithoutExtension(platform::ShortName83(projectFile));
}

// Every file the compiled project was built from, relative to the project folder.
std::vector<std::string> BuildSources(const ProjectFiles& files)
{
    // The order decides which file CompareBuildState names as the fault. SumDataFileSizes is
    // called for the names it appends; the count is not used.
    std::vector<std::string> list;
    CollectArchiveFiles(list, 2, files);
    list.push_back(Title(files.projectFile) + "/data/" + ShortTitle(files.projectFile) + ".pwm");
    int count = 0;
    SumDataFileSizes(files.projectDir, files.projectFile, &count, &list);
    ListProjectBitmapFiles(files.project, list);
    return list;
}

// Also false for a file that is missing or whose time cannot be read, so a lost source makes the
// build outdated. With a compiled time of 1000, a source at 1000 passes and one at 1001 does not.
bool IsNotNewer(const std::string& projectDir, const std::string& name, std::int64_t compiledTime)
{
    const std::string path = platform::StoredNamePath(projectDir, name);
    std::int64_t time = 0;
    return !path.empty() && GetFileModifyTime(path, &time) == 1 && time <= compiledTime;
}

platform::Question BuildQuestion(unsigned textId, unsigned buttons)
{
    platform::Question question;
    question.caption = "Vantrel";
    question.text = LoadResString(textId);  // text numbers: passed in
    question.buttons = buttons;
    return question;
}

// Whatever the window returns besides Yes counts as declined.
int AskToCompile()
{
    platform::Question question =
        BuildQuestion(TextId(178), platform::QuestionButtons::Yes | platform::QuestionButtons::No);
    question.yesLabel = LoadResString(772);
    question.noLabel = LoadResString(1594);
    return platform::AskQuestion(question) == platform::QuestionAnswer::Yes ? BuildStateResult::CompileFirst
                                                                             : BuildStateResult::NotCompiledDeclined;
}

// YesToAll carries the compile choice here: it bears label 772, which AskToCompile puts on Yes,
// while Yes means going on with the existing build. Other answers stop.
int AskAboutOutdatedBuild()
{
    using namespace platform::QuestionButtons;
    platform::Question question = BuildQuestion(TextId(764), Yes | No | YesToAll);
    question.yesLabel = LoadResString(773);
    question.noLabel = LoadResString(774);
    question.yesToAllLabel = LoadResString(772);
    switch (platform::AskQuestion(question)) {
    case platform::QuestionAnswer::Yes: return BuildStateResult::UseExisting;
    case platform::QuestionAnswer::YesToAll: return BuildStateResult::CompileFirst;
    default: return BuildStateResult::Stop;
    }
}

// A folder whose name happens to match the pattern counts as 0 bytes.
std::uint64_t FileSize(const platform::FolderEntry& entry)
{
    return entry.kind == platform::EntryKind::File ? entry.size : 0;
}

std::uint64_t LargestFile(const std::string& folder, const std::string& pattern)
{
    std::uint64_t largest = 0;
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, pattern))
        largest = std::max(largest, FileSize(entry));
    return largest;
}

std::uint64_t TotalOfFiles(const std::string& folder, const std::string& pattern)
{
    std::uint64_t total = 0;
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, pattern))
        total += FileSize(entry);
    return total;
}

// Every language number counts whose files are there, whatever gaps the numbering has.
std::uint64_t LargestLanguage(const std::string& textFolder)
{
    std::uint64_t largest = 0;
    // Tries the numbers 0 to 99. If language 0 has 3000 and 500 bytes and language 1 has 2000 and
    // 1800, the sums are 3500 and 3800, and 3800 is returned.
    for (unsigned language = 0; language < kLanguageCount; ++language) {
        const std::uint64_t size = TotalOfFiles(textFolder, "*" + MakeTextFileExtension("t", language, -1)) +
                                   TotalOfFiles(textFolder, "*" + MakeTextFileExtension("e", language, -1));
        largest = std::max(largest, size);
    }
    return largest;
}

}  // namespace

// DownloadToCarrier builds this same path by itself, so a change of layout has to be made in both
// places.
std::string CompiledProjectFile(const std::string& projectDir, const std::string& projectFile)
{
    return projectDir + Title(projectFile) + "/appl/" + ShortTitle(projectFile) + ".vfx";
}

BuildComparison CompareBuildState(const ProjectFiles& files)
{
    const std::string compiled = CompiledProjectFile(files.projectDir, files.projectFile);
    // Here the fault holds the path with the project folder in front, unlike the names that come
    // from BuildSources.
    if (!platform::FileExists(compiled))
        return {BuildFreshness::NotCompiled, compiled};
    std::int64_t compiledTime = 0;
    if (GetFileModifyTime(compiled, &compiledTime) == 0)
        return {BuildFreshness::Outdated, compiled};
    for (const std::string& name : BuildSources(files)) {
        if (!IsNotNewer(files.projectDir, name, compiledTime))
            return {BuildFreshness::Outdated, name};
    }
    return {};
}

int CheckBuildState(const ProjectFiles& files)
{
    switch (CompareBuildState(files).freshness) {
    case BuildFreshness::UpToDate: return BuildStateResult::UpToDate;
    case BuildFreshness::NotCompiled: return AskToCompile();
    case BuildFreshness::Outdated: break;
    }
    return AskAboutOutdatedBuild();
}

void ListProjectBitmapFiles(const CProjectData& project, std::vector<std::string>& list)
{
    for (const auto& bitmap : project.m_bitmaps) {
        if (bitmap && !bitmap->m_fileName.empty())
            list.push_back("image/" + platform::BareFileName(bitmap->m_fileName));
    }
}

std::uint64_t EstimatePanelMemory(const PanelMemoryInputs& inputs)
{
    const std::string appl = inputs.outputTree + "appl/";
    // Each side is widened to 64 bits before multiplying, and a negative side counts as 0; 800 by
    // 480 gives 1152000 bytes.
    const std::uint64_t screen = std::uint64_t(std::max(inputs.screenWidth, 0)) *
                                 std::uint64_t(std::max(inputs.screenHeight, 0)) * 3;
    // Converting a negative double to an unsigned type is undefined, so values not above 0 become
    // 0 first; 1234.9 counts as 1234.
    const std::uint64_t curves =
        inputs.curveArchiveMemory > 0 ? static_cast<std::uint64_t>(std::floor(inputs.curveArchiveMemory)) : 0;
    return screen + LargestFile(appl + "mvf/", "*.mvf") + LargestLanguage(appl + "txt/") +
           TotalOfFiles(inputs.outputTree + "runtime/", "*.exe") + curves;
}

int CheckPanelMemory(const PanelMemoryInputs& inputs, int megabytes)
{
    const std::uint64_t estimate = EstimatePanelMemory(inputs);
    // An estimate that exactly fills the memory passes: 4 megabytes hold 4194304 bytes. A negative
    // size counts as 0.
    if (std::uint64_t(std::max(megabytes, 0)) * kMegabyte >= estimate)
        return 1;
    using namespace platform::MessageStyle;
    const int answer = MessageBoxById(964, {megabytes, static_cast<unsigned long long>(estimate)},
                                      RetryCancel | IconWarning);
    return answer == platform::MessageResult::Retry ? 1 : 0;
}
