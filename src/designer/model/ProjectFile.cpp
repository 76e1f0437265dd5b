#include "designer/model/ProjectFile.h"

#include <exception>
#include <span>

#include "designer/base/FileFunctions.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OwnedCopies.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// What the project file does not hold but a load reads or changes: the texts of the
// edited language (unit texts of files older than 1.10 join them), the synchronisation
// state, and the project information as emptying the project leaves it, whose fields an
// older file lacks keep their values. Connections, users, levels and password settings
// belong to the open project alone, so they are not taken.
void TakeUnstoredState(CProjectData& target, const CProjectData& open)
{
    for (size_t list = 0; list < open.m_textLists.size(); ++list)
        target.m_textLists[list] = CopiesOf(open.m_textLists[list]);
    target.m_textListCounts = open.m_textListCounts;
    target.m_renumberFlag = open.m_renumberFlag;
    target.m_changedTextNumbers = open.m_changedTextNumbers;
    target.m_projInfo = open.m_projInfo;
    target.m_projInfo.Clear();
}

bool GoesOnAfterLoad(int loadState)
{
    return loadState == 0 || loadState == 3 || loadState == 4;
}

}  // namespace

int LoadProjectFile(CProjectData& project, const std::string& path, std::string* error)
{
    const std::string real = platform::ResolvePathOrKeep(path);
    const platform::FileReadResult file = platform::ReadFileBytes(real);
    if (!file.ok) {
        SetError(error, file.error);
        return platform::LoaderResult::Damaged;
    }
    return LoadProjectBytes(project, file.bytes, GetDirectoryPart(real), GetFileNamePart(real), error);
}

int LoadProjectBytes(CProjectData& project, std::span<const uint8_t> bytes, const std::string& projectDir,
                     const std::string& projectFile, std::string* error)
{
    ModelContext& context = GetModelContext();
    const int stateBefore = context.GetLoadState();
    CProjectData loaded;
    TakeUnstoredState(loaded, project);
    try {
        platform::Archive archive{bytes};
        loaded.Serialize(archive, projectDir, projectFile);
    } catch (const std::exception& failure) {
        context.SetLoadState(stateBefore);
        SetError(error, failure.what());
        return platform::LoaderResult::Damaged;
    }
    if (context.GetLoadState() == CProjectData::kLoadStateRefused) {
        SetError(error, "the project file is newer than this program");
        return platform::LoaderResult::VersionMismatch;
    }

    project = std::move(loaded);
    if (GoesOnAfterLoad(context.GetLoadState()))
        project.SortTagListsAfterLoad();
    return platform::LoaderResult::Ok;
}

int SaveProjectFile(CProjectData& project, const std::string& requested, std::string* error)
{
    const std::string path = platform::ResolvePathForWriting(requested);
    const std::string folder = GetDirectoryPart(path);
    const std::string fileName = GetFileNamePart(path);
    // Refused before anything is stored, the password file beside it included.
    if (!platform::WriteStaysInside(folder, path)) {
        SetError(error, path + ": leads out of its folder through a link");
        return platform::LoaderResult::Damaged;
    }
    const platform::FileWriteResult written = platform::SaveArchiveFile(
        path, [&](platform::Archive& archive) { project.Serialize(archive, folder, fileName); });
    if (!written.ok) {
        SetError(error, written.error);
        return platform::LoaderResult::Damaged;
    }
    return platform::LoaderResult::Ok;
}
