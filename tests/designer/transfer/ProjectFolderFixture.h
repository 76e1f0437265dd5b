/*
 * Builds a project folder on disk together with the matching project model, in the state right
 * after a compile: the compiled file is newer than its sources. SetUp fills the model first, then
 * writes the files through WriteAt, which gives each one an explicit time, so no result depends on
 * when the test runs. The names in the model and the names in Sources() belong together: a mask,
 * bitmap or palette added to one needs its file in the other. Files() then hands the model and the
 * folder to the code under test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "designer/app/ProjectArchiveFiles.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBmp.h"
#include "designer/model/ProjectData.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace transfertest {

// The compiled project's time; the sources are older unless a case says otherwise.
constexpr time_t kCompiledTime = 1700000000;
// Works out to 1699999900. The gap of whole seconds keeps the order clear even on a file system
// that stores coarse times.
constexpr time_t kSourceTime = kCompiledTime - 100;

// Sets access and modification time alike. A failed ASSERT leaves just this function, so the
// caller still runs on with the test marked as failed.
inline void SetTime(const std::filesystem::path& file, time_t seconds, long nanoseconds = 0)
{
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

// A project "Press" with every kind of source the build-state check and the archives look
// at, compiled after its last change, in English texts.
class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_texts.Loaded());
        m_project.m_paletteFile = "Press.pvf";
        m_project.m_projInfo.m_printerDefinition = "";
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "m1.msk";
        m_project.m_masks.push_back(std::move(mask));
        auto bitmap = std::make_unique<COneBmp>();
        bitmap->m_fileName = "Logo.bmp";
        m_project.m_bitmaps.push_back(std::move(bitmap));
        // The content repeats the name, so no two sources hold the same bytes and a mix-up shows
        // in a comparison.
        for (const std::string& name : Sources())
            WriteAt(name, "bytes of " + name, kSourceTime);
        WriteAt("Press/appl/r1.ref", "reference", kSourceTime);
        WriteAt("Press/appl/Press.vfx", "compiled", kCompiledTime);
        m_sink.Clear();
    }

    // Every file the check compares, in its order.
    static std::vector<std::string> Sources()
    {
        return {"Press.prj",  "Press.pwm",           "Press.lng",         "Press.g00",         "Press.pvf",
                "m1.msk",     "Press/data/Press.pwm", "Press/data/r1.act", "Press/data/r1.tab", "image/Logo.bmp"};
    }

    // The time is set after the write, because writing would move the modification time to now
    // again.
    std::filesystem::path WriteAt(const std::string& name, const std::string& content, time_t time)
    {
        const std::filesystem::path file = m_dir.Write("project/" + name, content);
        SetTime(file, time);
        return file;
    }
    // With the default empty name the joined path ends in a slash, so ProjectDir() yields
    // ".../project/".
    std::filesystem::path ProjectPath(const std::string& name = {}) const { return m_dir.Path() / "project" / name; }
    std::string ProjectDir() const { return ProjectPath().string(); }
    ProjectFiles Files() const
    {
        return ProjectFiles{m_project, ProjectDir(), "Press.prj", (m_dir.Path() / "program").string() + "/", nullptr};
    }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    test::EnglishTexts m_texts;
    CProjectData m_project;
};

}  // namespace transfertest
