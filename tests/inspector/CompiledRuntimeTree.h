#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/compiler/CompiledTree.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"

namespace test {

// A project compiled by the designer's compiler and read by the runtime's loader into this
// fixture's project and tag image; the system messages of the run are collected.
class CompiledRuntimeTree : public SessionCompile {
protected:
    void SetUp() override
    {
        SessionCompile::SetUp();
        ResetRuntimeState();
        InitSystemMessageTable();
        InstallSystemMessageLog([this](const std::string& line) { messages.push_back(line); });
        g_tagImage = &tagImage;
        g_project = &project;
    }
    void TearDown() override
    {
        InstallSystemMessageLog({});
        ResetRuntimeState();
        SessionCompile::TearDown();
    }

    void OpenExample()
    {
        std::filesystem::copy(VANTREL_EXAMPLE_DIR, folder.Path() / "Press", std::filesystem::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(session.OpenProject((folder.Path() / "Press").string() + "/", "Press.prj", &error)) << error;
    }

    // Compiles the open project, then reads the compiled project's header.
    void CompileAndLoadHeader()
    {
        ASSERT_TRUE(Compile());
        ASSERT_TRUE(succeeded) << LogText(*context);
        g_baseDirectory = folders.output + (folders.output.ends_with('/') ? "" : "/");
        name = folders.shortTitle;
        ASSERT_TRUE(project.Load(name, false)) << Joined();
    }

    std::string Joined() const
    {
        std::string joined;
        for (const std::string& message : messages)
            joined += message + "; ";
        return joined;
    }

    CTagImage tagImage;
    CProject project;
    std::string name;
    std::vector<std::string> messages;
};

}  // namespace test
