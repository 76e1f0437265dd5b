/*
 * Compiles a generated project and reads the result back as plain bytes, checking file heads, the
 * offsets in the project file's header and the mask file names. Further tests check what a
 * cancelled run and a run stopped by a read-only folder leave behind. SetUp creates the project,
 * fills it, compiles it and keeps the files in tree. A test that calls Compile again replaces
 * folders, context and succeeded, while tree still shows the first run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GeneratedProject.h"
#include "designer/base/TextResources.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"
#include "support/NobodyWhileAlive.h"
#include "designer/compiler/CompiledTree.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFormatVersion = 221;
// Offsets count from the start of the file, so a smaller value would point into the header itself.
constexpr size_t kProjectHeaderSize = 528;

// The name has to match the text in MissingCompileSteps letter for letter. A name that is not in
// that list reads as a step that is present.
bool StepMissing(const char* step)
{
    const std::vector<std::string> missing = test::MissingCompileSteps();
    return std::find(missing.begin(), missing.end(), step) != missing.end();
}

// A project with one mask that holds one object of every kind, compiled once.
class CompiledTree : public test::SessionCompile {
protected:
    void SetUp() override
    {
        test::SessionCompile::SetUp();
        // The trailing slash matters because file names are appended to this string directly.
        projectDir = (folder.Path() / "Kinds").string() + "/";
        fs::create_directories(projectDir);
        std::string error;
        ASSERT_TRUE(session.NewProject(projectDir, "Kinds.prj", &error)) << error;
        ASSERT_TRUE(BuildGeneratedProject(session, projectDir, GeneratedProjectSize{2, 22, 40}, &error)) << error;
        ASSERT_TRUE(Compile());
        ASSERT_TRUE(succeeded) << test::LogText(*context);
        tree = test::TreeSnapshot(Output());
    }

    // Reads the file from disk at each call, by the folders and short title of the latest run.
    std::vector<uint8_t> ProjectFile() const { return test::FileBytes(Appl() / (folders.shortTitle + ".vfx")); }

    std::string projectDir;
    std::map<std::string, std::vector<uint8_t>> tree;
};

TEST_F(CompiledTree, EachMaskHoldsOneObjectOfEveryKind)
{
    for (const auto& mask : session.Project().m_masks) {
        CVantrelDoc document;
        ASSERT_EQ(document.LoadMaskFile(projectDir + mask->m_fileName), CVantrelDoc::LoadResult::Ok);
        // A multiset keeps duplicates, so a kind that occurs twice fails just like one that is
        // absent.
        std::multiset<int> kinds;
        for (const auto& object : document.Objects())
            kinds.insert(object->m_nKind);
        for (int kind = ObjectKind::Text; kind <= ObjectKind::HelpWindow; ++kind)
            EXPECT_EQ(kinds.count(kind), 1u) << "kind " << kind << " in " << mask->m_fileName;
    }
}

TEST_F(CompiledTree, EveryCompiledFileHasItsHeadWithTheRunsOneCounter)
{
    // A second run shows that each run stamps its own counter into every file.
    ASSERT_TRUE(Compile());
    // The files are read anew below because tree still holds the first run. A file that the second
    // run failed to replace would carry counter 1 and be caught.
    ASSERT_TRUE(succeeded) << test::LogText(*context);
    const uint32_t counter = session.Project().m_compileCounter;
    std::set<std::string> signatures;
    for (const auto& [name, bytes] : test::TreeSnapshot(Output())) {
        const test::CompiledHead head = test::ReadCompiledHead(bytes);
        if (head.signature.empty())
            continue;
        // The password file is the project's own, copied with the counter of its last save.
        if (head.signature == "USRREF") {
            EXPECT_EQ(bytes, test::FileBytes(projectDir + "Kinds.pwm")) << name;
            continue;
        }
        signatures.insert(head.signature);
        // The size in the head covers the whole file, the head included.
        EXPECT_EQ(head.size, bytes.size()) << name;
        EXPECT_EQ(head.version, kFormatVersion) << name;
        EXPECT_EQ(head.counter, counter) << name;
    }
    // Without this check the loop above would also pass on a tree in which no file has a known
    // head.
    for (const char* signature : {"PRJVF1", "DIRVF1", "TXTVF1", "HLPVF1", "ERRVF1"}) {
        EXPECT_TRUE(signatures.contains(signature)) << signature;
    }
    if (!StepMissing("mask compile")) {
        EXPECT_TRUE(signatures.contains("OBJVF1"));
    }
    // A new project starts at 0 and each of the two runs adds one.
    EXPECT_EQ(counter, 2u);
}

// A section's place in the project file's header: where its count and offset are.
struct SectionField {
    const char* name;
    size_t countAt;
    size_t offsetAt;
};

// Each entry takes six bytes, a 16-bit count and then a 32-bit offset, so offsetAt is countAt + 2
// throughout. The runs of entries fill their ranges without gaps: message lists 0 to 8 start at
// 388 and end at 388 + 9 x 6 = 442, where list 15 begins, and lists 9 to 14 end at 454 + 6 x 6 =
// 490, where the TrueType fonts begin.
std::vector<SectionField> SectionFields()
{
    std::vector<SectionField> fields = {
        {"level signal tags", 150, 152}, {"recipes", 156, 158},    {"curve archive blocks", 162, 164},
        {"curve tags", 168, 170},        {"font files", 288, 290}, {"name table", 304, 306},
        {"project name", 310, 312},      {"message texts", 382, 384}, {"message list 15", 442, 444},
        {"TrueType fonts", 490, 492},
    };
    for (size_t i = 0; i < 9; ++i)
        fields.push_back({"tag table", 320 + 6 * i, 322 + 6 * i});
    for (size_t i = 0; i < 9; ++i)
        fields.push_back({"message list 0-8", 388 + 6 * i, 390 + 6 * i});
    for (size_t i = 0; i < 6; ++i)
        fields.push_back({"message list 9-14", 454 + 6 * i, 456 + 6 * i});
    return fields;
}

TEST_F(CompiledTree, TheProjectFilesOffsetsPointInsideIt)
{
    const std::vector<uint8_t> file = ProjectFile();
    ASSERT_GE(file.size(), kProjectHeaderSize);
    const size_t size = file.size();
    // An empty section may point just behind the last byte, but one with data may not. In a file
    // of 1000 bytes, offset 1000 passes with a count of 0 and fails with a count of 3.
    auto inside = [&](uint32_t offset, bool holdsData) {
        return offset >= kProjectHeaderSize && (holdsData ? offset < size : offset <= size);
    };
    for (const SectionField& field : SectionFields()) {
        const uint16_t count = test::ReadU16(file, field.countAt);
        const uint32_t offset = test::ReadU32(file, field.offsetAt);
        // Count and offset both 0 mean that there is nothing to check. A count with offset 0 is
        // still tested and fails, because 0 lies below the header's end.
        if (count != 0 || offset != 0) {
            EXPECT_TRUE(inside(offset, count != 0)) << field.name << " at " << field.offsetAt << ": " << offset;
        }
    }
    // No count is read for these three offsets, so the end of the file is accepted as well.
    for (size_t at : {500u, 504u, 508u}) {
        const uint32_t offset = test::ReadU32(file, at);
        if (offset != 0) {
            EXPECT_TRUE(inside(offset, false)) << "offset at " << at << ": " << offset;
        }
    }
    const uint8_t channels = file[190];
    EXPECT_EQ(channels, session.Project().m_projInfo.m_links.size());
    for (size_t n = 0; n < channels && n < 4; ++n) {
        // Channel entries are 22 bytes long. Channel 1 starts at 192 + 22 = 214, which puts its
        // driver name offset at 224 and the count of its parameter texts at 234.
        const size_t entry = 192 + 22 * n;
        const uint32_t driverName = test::ReadU32(file, entry + 10);
        if (driverName != 0) {
            EXPECT_TRUE(inside(driverName, true)) << "driver name of channel " << n;
        }
        if (test::ReadU16(file, entry + 20) != 0) {
            EXPECT_TRUE(inside(test::ReadU32(file, entry + 16), true)) << "parameter texts of channel " << n;
        }
    }
    // The loop above skips an offset of 0. Here 0 fails, since this record may not be left out.
    EXPECT_TRUE(inside(test::ReadU32(file, 508), true)) << "the signal record is always written";
}

TEST_F(CompiledTree, MasksLieInTheMaskFolderByTheirNumbers)
{
    if (StepMissing("mask compile"))
        GTEST_SKIP() << "not yet part of the designer's compile: mask compile";
    std::set<std::string> expected;
    for (const auto& mask : session.Project().m_masks)
        expected.insert("appl/mvf/" + std::to_string(mask->m_maskId) + ".mvf");
    // Comparing whole sets catches a mask without a file as well as a file without a mask.
    std::set<std::string> found;
    for (const auto& [name, bytes] : tree)
        if (name.starts_with("appl/mvf/")) {
            found.insert(name);
            EXPECT_EQ(test::ReadCompiledHead(bytes).signature, "OBJVF1") << name;
        }
    EXPECT_EQ(found, expected);
}

struct CancelCase {
    const char* name;
    int step;
};

void PrintTo(const CancelCase& value, std::ostream* out)
{
    *out << value.name;
}

class CompiledTreeCancel : public CompiledTree, public testing::WithParamInterface<CancelCase> {};

// The first compile has left a full tree, so an empty application folder afterwards is the work of
// the cancelled run. With two masks, step 1 follows the tables, steps 2 and 3 belong to the masks
// and the sections start at 4, which makes step 6 the third section.
TEST_P(CompiledTreeCancel, LeavesNoApplicationTree)
{
    ASSERT_FALSE(tree.empty());
    ASSERT_TRUE(Compile(GetParam().step));
    const std::vector<std::string>& lines = context->FullLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), test::CompileErrorLine(LoadResString(535))), lines.end())
        << test::LogText(*context);
    // The snapshot lists files, so an application folder that exists but is empty passes.
    const auto left = test::TreeSnapshot(Appl());
    // The message is built just when the check fails, so begin() is not dereferenced on an empty
    // map.
    EXPECT_TRUE(left.empty()) << left.begin()->first;
}

// Steps: 1 after the tables, one per mask (two here), then one per project file section.
INSTANTIATE_TEST_SUITE_P(Steps, CompiledTreeCancel,
                         testing::Values(CancelCase{"AfterTheTables", 1}, CancelCase{"BetweenTheMasks", 2},
                                         CancelCase{"InTheProjectFile", 6}),
                         test::CaseName);

// The folder is relative to the output folder, and an empty text stands for the output folder
// itself.
struct ReadOnlyCase {
    const char* name;
    const char* folder;
};

void PrintTo(const ReadOnlyCase& value, std::ostream* out)
{
    *out << value.name;
}

class CompiledTreeReadOnly : public CompiledTree, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(CompiledTreeReadOnly, StopsTheRunAndKeepsThePreviousTree)
{
    const fs::path readOnly = Output() / GetParam().folder;
    ASSERT_TRUE(test::RunWithReadOnlyFolder(folder.Path(), readOnly, [this] { return Compile(); }));
    EXPECT_FALSE(succeeded);
    const std::vector<std::string>& lines = context->FullLines();
    // Appending an empty path ends the name with a single separator, whether or not it had one
    // already. Both cases thus match the trailing slash in the logged folder.
    const std::string stopped = test::CompileErrorLine(FormatResString(113, {(readOnly / "").string()}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), stopped), lines.end()) << test::LogText(*context);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both trees.
    EXPECT_TRUE(test::TreeSnapshot(Output()) == tree) << "the previous tree changed";
}

INSTANTIATE_TEST_SUITE_P(Folders, CompiledTreeReadOnly,
                         testing::Values(ReadOnlyCase{"OutputFolder", ""}, ReadOnlyCase{"ApplicationFolder", "appl"}),
                         test::CaseName);

}  // namespace
