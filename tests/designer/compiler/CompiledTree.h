#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DesignerSession.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"
#include "designer/compiler/CompiledProjectWriter.h"
#include "platform/FileBytes.h"
#include "support/TempDir.h"

namespace test {

// The 32-byte head of a compiled file, read by hand: signature, size, version, counter.
struct CompiledHead {
    std::string signature;
    uint32_t size = 0;
    uint32_t version = 0;
    uint32_t counter = 0;
};

inline uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

inline uint16_t ReadU16(const std::vector<uint8_t>& bytes, size_t at)
{
    if (at + 2 > bytes.size())
        return 0;
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& file)
{
    return platform::ReadFileBytes(file.string()).bytes;
}

// The signatures of the compiled files: six letters and two zero bytes.
inline bool IsCompiledSignature(const std::string& signature)
{
    static const char* const kSignatures[] = {"PRJVF1", "OBJVF1", "TXTVF1", "HLPVF1", "ERRVF1",
                                              "ILTVF1", "FPRVF1", "DIRVF1", "USRREF", "RCPREF"};
    for (const char* known : kSignatures)
        if (signature == known)
            return true;
    return false;
}

// The head of a file that starts like a compiled file; an empty signature otherwise.
inline CompiledHead ReadCompiledHead(const std::vector<uint8_t>& bytes)
{
    CompiledHead head;
    if (bytes.size() < 32 || bytes[6] != 0 || bytes[7] != 0)
        return head;
    const std::string signature(bytes.begin(), bytes.begin() + 6);
    if (!IsCompiledSignature(signature))
        return head;
    head.signature = signature;
    head.size = ReadU32(bytes, 8);
    head.version = ReadU32(bytes, 12);
    head.counter = ReadU32(bytes, 16);
    return head;
}

// Every regular file below the folder, by its path relative to it ("/" separated).
inline std::map<std::string, std::vector<uint8_t>> TreeSnapshot(const std::filesystem::path& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).generic_string()] = FileBytes(entry.path());
    return files;
}

inline std::string LogText(const CCompileContext& context)
{
    std::string text;
    for (const std::string& line : context.FullLines())
        text += line + "\n";
    return text;
}

// The steps of a run that the designer's compile does not do yet, by what they make.
inline std::vector<std::string> MissingCompileSteps()
{
    const CompileRunSteps steps = DefaultCompileRunSteps();
    std::vector<std::string> missing;
    const std::pair<bool, const char*> wired[] = {
        {static_cast<bool>(steps.enterSystemFont), "system font"},
        {static_cast<bool>(steps.buildTagTables), "tag tables"},
        {static_cast<bool>(steps.buildMessageLists), "message lists"},
        {static_cast<bool>(steps.compileMask), "mask compile"},
        {static_cast<bool>(steps.writeRecipeDataFiles), "recipe data files"},
        {static_cast<bool>(steps.removeStaleBitmapFiles), "stale bitmap removal"},
        {static_cast<bool>(steps.copySystemBitmaps), "system bitmaps"},
        {static_cast<bool>(steps.writeBitmapFiles), "bitmap files"},
        {static_cast<bool>(steps.computeTransferSize), "transfer size"},
    };
    for (const auto& [present, name] : wired)
        if (!present)
            missing.push_back(name);
    // The project file's sections in their order.
    const char* const kSections[] = {"compiled texts",      "print forms",        "language font map",
                                     "font section",        "signal record",      "project name",
                                     "tag tables",          "message lists",      "level signal tags",
                                     "recipe section",      "curve archive blocks", "message texts",
                                     "driver parameter texts", "driver file names", "name table"};
    const std::vector<ProjectSectionStep> sections = ProjectSectionSteps(CompiledProjectTarget{});
    for (size_t i = 0; i < sections.size() && i < std::size(kSections); ++i)
        if (!sections[i].write)
            missing.push_back(kSections[i]);
    return missing;
}

inline std::string JoinedNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// A windowless designer on the build's program folder with a project of its own folder
// open, compiled by the designer's compile run through the session's host.
class SessionCompile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Started()) << "the designer did not start on " << VANTREL_PROGRAM_DIR; }

    // One run of the compile; false when it ended at the save question.
    bool Compile(int cancelAtStep = 0)
    {
        host = std::make_unique<SessionCompileHost>(session);
        host->CancelAtStep(cancelAtStep);
        context = std::make_unique<CCompileContext>(session.Project());
        CCompileRun run(session.Project(), *context, *host);
        const bool ended = run.Run();
        folders = run.Folders();
        succeeded = run.Succeeded();
        return ended;
    }
    std::filesystem::path Output() const { return folders.output; }
    std::filesystem::path Appl() const { return folders.appl; }

    // Made first and removed last, after the designer has closed the project in it.
    TempDir folder;
    DesignerSession session{VANTREL_PROGRAM_DIR};
    std::unique_ptr<SessionCompileHost> host;
    std::unique_ptr<CCompileContext> context;
    CompileRunFolders folders;
    bool succeeded = false;
};

}  // namespace test
