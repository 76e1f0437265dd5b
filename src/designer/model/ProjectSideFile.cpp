/*
 * Finds, reads and writes the small record file that stands beside the project file. A load goes
 * through a temporary record and hands its fields over only when the whole read succeeded, while a
 * store first settles the real target path and checks that it stays in the project folder.
 */
#include "designer/model/ProjectSideFile.h"

#include <utility>

#include "designer/model/PrjHelpFile.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

int LoadSideFile(const std::string& path, CPrjHelpFile& record)
{
    const std::string found = platform::ResolvePath(path);
    if (found.empty())
        return 0;
    // Read into a record of its own, so a damaged file changes nothing.
    CPrjHelpFile loaded;
    const int result = platform::LoadArchiveFile(found, [&](platform::Archive& archive) {
        loaded.Serialize(archive);
        return platform::LoaderResult::Ok;
    });
    // A file that reads without damage but whose valid mark is 0 also counts as not loaded.
    if (result != platform::LoaderResult::Ok || loaded.m_valid == 0)
        return 0;
    record.m_format = loaded.m_format;
    record.m_valid = loaded.m_valid;
    record.m_memoryTotal = loaded.m_memoryTotal;
    record.m_sampleTotal = loaded.m_sampleTotal;
    record.m_entries = std::move(loaded.m_entries);
    return 1;
}

}  // namespace

std::string ProjectSideFilePath(const std::string& projectDir, const std::string& projectFile)
{
    return platform::WithTrailingSlash(projectDir) + platform::WithoutExtension(projectFile) + ".prh";
}

int SerializeProjectSideFile(const std::string& projectDir, const std::string& projectFile, bool store,
                             CPrjHelpFile& record)
{
    const std::string path = ProjectSideFilePath(projectDir, projectFile);
    if (!store)
        return LoadSideFile(path, record);
    const std::string target = platform::ResolvePathForWriting(path);
    // Tested before the write, so a target outside the project folder is refused with nothing
    // stored.
    if (!platform::WriteStaysInside(projectDir, target))
        return 0;
    const platform::FileWriteResult written =
        platform::SaveArchiveFile(target, [&](platform::Archive& archive) { record.Serialize(archive); });
    // The mark is tested after the write: a record whose mark is 0 gives 0 even though its file
    // was written.
    return written.ok && record.m_valid != 0 ? 1 : 0;
}
