/*
 * Takes recipe data or a password file from a carrier folder into a project. CollectCarrierFiles
 * picks one of two paths by kind; each lists the candidates, checks them, asks before replacing
 * and copies through CopyWithRetry. The result codes pass up unchanged from the single file to the
 * caller, except that a recipe file that was skipped reports 0 and leaves the overall result as it
 * was.
 */
#include "designer/app/CarrierFiles.h"

#include <vector>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/DirFile.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjectData.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

namespace MessageResult = platform::MessageResult;
namespace Style = platform::MessageStyle;

constexpr int kDone = 1;
constexpr int kStoppedBeforeCopying = 2;
constexpr int kStopped = 3;

std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    ListFiles(&names, folder + pattern, nullptr, true, true, true, false, false);
    return names;
}

bool ReplaceConfirmed(const std::string& path)
{
    // The question is asked only when the file exists; a new file counts as confirmed.
    return !platform::FileExists(path) ||
           MessageBoxById(112, platform::ResolvePathOrKeep(path), Style::YesNo | Style::IconQuestion) ==
               MessageResult::Yes;
}

// Runs the copy until it succeeds or the user gives up: the result of the file.
template <class Copy>
int CopyWithRetry(const std::string& source, const std::string& target, Copy copy)
{
    for (;;) {
        if (copy())
            return kDone;
        const int answer = MessageBoxById(1596, {source, target}, Style::AbortRetryIgnore | Style::IconError);
        if (answer == MessageResult::Abort)
            return kStopped;
        // Ignore gives up on this file but still counts as done, so the caller can't tell it from
        // a successful copy.
        if (answer != MessageResult::Retry)
            return kDone;
    }
}

bool CopyInto(const std::string& source, const std::string& folder, const std::string& name)
{
    return CopyFileChecked(platform::ResolvePathOrKeep(source + name),
                           platform::ResolvePathForWriting(folder + name), false, false, nullptr, false);
}

int TakeRecipeData(const std::string& source, const std::string& target, const std::string& dataFile)
{
    // For "mix.act" the reference is "mix.ref" in the target's "appl/" and the table is "mix.tab"
    // on the carrier. Both must exist before anything is copied.
    const std::string name = platform::WithoutExtension(dataFile);
    const std::string reference = name + ".ref";
    if (!platform::FileExists(target + "appl/" + reference)) {
        MessageBoxById(461, {target + "appl/", name, reference}, Style::Ok | Style::IconError);
        return 0;
    }
    // The file name is taken from the resolved path, and the check, the message and the copy all
    // use that one name.
    const std::string table = platform::BareFileName(platform::ResolvePathOrKeep(source + name + ".tab"));
    if (!platform::FileExists(source + table)) {
        MessageBoxById(462, {source, table}, Style::Ok | Style::IconError);
        return 0;
    }
    const std::string data = target + "data/";
    // Only the data file is asked about; its table is replaced along with it, without a question
    // of its own.
    if (!ReplaceConfirmed(data + dataFile))
        return kDone;
    // The three steps are one unit for the retry: if the table fails, Retry copies the data file
    // again as well.
    return CopyWithRetry(source, data, [&] {
        return platform::EnsureFolder(data) && CopyInto(source, data, dataFile) && CopyInto(source, data, table);
    });
}

int TakeRecipeDataFiles(const std::string& source, const std::string& target, platform::Progress* progress)
{
    const std::vector<std::string> files = FilesMatching(source, "*.act");
    if (files.empty()) {
        MessageBoxById(459, {"*.act", source}, Style::Ok | Style::IconError);
        return kStopped;
    }
    int result = kDone;
    for (const std::string& file : files) {
        if (progress)
            progress->SetStatusText(file, 0);
        const int handled = TakeRecipeData(source, target, file);
        // The last file that was not skipped decides. Results of 1, 3, 0 give 3, while 3, 1 gives
        // 1, because an Abort ends only its own file and the loop goes on.
        if (handled != 0)
            result = handled;
    }
    return result;
}

// The carrier's password file of the project: the short name, else the title, else the
// only password file there is (which must then match the project file name).
struct PasswordChoice {
    std::vector<std::string> files;
    bool mustMatch = false;
};

PasswordChoice ChoosePasswordFiles(const std::string& source, const std::string& projectFile)
{
    const std::string shortName = platform::WithoutExtension(platform::ShortName83(projectFile)) + ".pwm";
    const std::string titleName = platform::WithoutExtension(projectFile) + ".pwm";
    // The first name found wins. A file found this way already bears the project's name, so it
    // needs no further match; only the wildcard list below does.
    for (const std::string& name : {shortName, titleName}) {
        const std::string real = platform::ResolvePath(source + name);
        if (!real.empty())
            return {{platform::BareFileName(real)}, false};
    }
    return {FilesMatching(source, "*.pwm"), true};
}

int TakePasswordFile(const std::string& source, const std::string& target, const std::string& file, bool mustMatch,
                     const CarrierProject& destination)
{
    // The user gets no message here; the result code alone reports the mismatch.
    if (mustMatch && FileNamesMatch(destination.projectFile, file) == 0)
        return kStoppedBeforeCopying;
    const platform::FileReadResult read = platform::ReadFileBytes(source + file);
    if (!read.ok) {
        MessageBoxById(107, source + file, Style::Ok | Style::IconError);
        return kStoppedBeforeCopying;
    }
    // Checked on a copy, so the project's users and levels stay as they are.
    CProjInfo check = destination.project.m_projInfo;
    // Any code other than 0 refuses the file, and the code is shown in the message. Nothing has
    // been written up to this point.
    const int code = ReadPasswordFile(read.bytes, check);
    if (code != 0) {
        MessageBoxById(665, {source + file, code}, Style::Ok | Style::IconError);
        return kStoppedBeforeCopying;
    }
    // The copy takes the project's own password file name, whatever the file was called on the
    // carrier.
    const std::string own = PasswordFilePath(destination.projectDir, destination.projectFile);
    if (!ReplaceConfirmed(own))
        return kDone;
    // The steps after the copy run only when it succeeded. A copy given up with Abort or Ignore
    // therefore leaves the project's loaded password data and the output tree's "*.pwm" files
    // alone.
    return CopyWithRetry(source, destination.projectDir, [&] {
        if (!CopyFileChecked(source + file, platform::ResolvePathForWriting(own), false, false, nullptr, false))
            return false;
        WritePasswordFile(false, destination.projectDir, destination.projectFile, destination.project.m_projInfo,
                          false, 0);
        DeleteFolderFiles(target + "data/", false, "*.pwm");
        return true;
    });
}

int TakePasswordFiles(const std::string& source, const std::string& target, const CarrierProject& destination)
{
    const PasswordChoice choice = ChoosePasswordFiles(source, destination.projectFile);
    if (choice.files.empty()) {
        MessageBoxById(460, {"*.pwm", source}, Style::Ok | Style::IconError);
        return kStopped;
    }
    // Several files without a direct name match are ambiguous, so none is tried. Past this check
    // the list holds exactly one file, and the loop below runs once.
    if (choice.mustMatch && choice.files.size() > 1) {
        MessageBoxById(364, source, Style::Ok | Style::IconError);
        return kStoppedBeforeCopying;
    }
    int result = kDone;
    for (const std::string& file : choice.files)
        result = TakePasswordFile(source, target, file, choice.mustMatch, destination);
    return result;
}

}  // namespace

int CollectCarrierFiles(const std::string& source, const std::string& target, int kind, platform::Progress* progress,
                        const CarrierProject& destination)
{
    // The helpers join folder and file name by plain concatenation, so both folders need their
    // trailing slash from here on.
    const std::string from = platform::WithTrailingSlash(source);
    const std::string into = platform::WithTrailingSlash(target);
    // Each other kind value takes the password path, which does not use the progress window.
    if (kind == kCarrierRecipeData)
        return TakeRecipeDataFiles(from, into, progress);
    return TakePasswordFiles(from, into, destination);
}
