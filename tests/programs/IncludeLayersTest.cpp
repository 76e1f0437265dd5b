/*
 * Checks the layering of the real source tree and, on small trees written to temporary folders,
 * the checker itself. The first group of tests reads the CMakeLists.txt of the source folder and
 * compares its graph with the two tables below, SourceLayers for folders and DesignerSpine for
 * library names. The second group writes a tiny build file and a few sources, then expects exact
 * messages or graph contents. A new core folder in the build needs an entry in SourceLayers, or
 * the tests fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/IncludeLayers.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = fs::path(VANTREL_SOURCE_DIR) / "src";

// The layers of the core folders, from the bottom up (docs/ARCHITECTURE.md).
const test::LayerOrder SourceLayers = {
    {"platform"},
    {"designer/base"},
    {"designer/model", "inspector/core"},
    {"designer/app"},
    {"designer/editor", "designer/compiler", "designer/objects", "designer/tags", "designer/transfer",
     "designer/settings", "inspector/plc", "inspector/screen", "workshop"},
};

// The designer's spine from the bottom up; each layer builds on the one before.
const std::vector<std::string> DesignerSpine = {"platform", "designer_base", "designer_model", "designer_app"};

// Ends every entry with a line break and gives "" for an empty list, so one string comparison
// covers the whole report and a failure prints all violations.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(IncludeLayers, SourcesIncludeOnlyHeadersOfTheLayersTheyBuildOn)
{
    const test::LayerGraph graph = test::ReadLayerGraph(SourceDir / "CMakeLists.txt");
    // Stops here when the build file was not read as expected, instead of listing every source
    // file as belonging to no library.
    ASSERT_TRUE(graph.contains("designer_app"));
    EXPECT_EQ(Lines(test::FindIncludesAgainstLayers(SourceDir, graph, SourceLayers)), "");
}

TEST(IncludeLayers, LibraryGraphHasNoCycle)
{
    EXPECT_EQ(test::FindLinkCycle(test::ReadLayerGraph(SourceDir / "CMakeLists.txt")), "");
}

// BuildsOn follows links through other libraries, so a core library that reaches a ui library
// indirectly fails as well.
TEST(IncludeLayers, NoCoreLibraryLinksAUiLibrary)
{
    const test::LayerGraph graph = test::ReadLayerGraph(SourceDir / "CMakeLists.txt");
    for (const auto& [name, target] : graph) {
        if (target.program || test::IsUiTarget(graph, name))
            continue;
        for (const auto& [other, otherTarget] : graph)
            EXPECT_FALSE(test::IsUiTarget(graph, other) && test::BuildsOn(graph, name, other))
                << name << " builds on " << other;
    }
}

// Comparing neighbours is enough for the whole spine: if platform built on designer_app, it would
// also build on everything below that, designer_base included, and the first downward check would
// fail.
TEST(IncludeLayers, DesignerLayersBuildOnTheOnesBelowOnly)
{
    const test::LayerGraph graph = test::ReadLayerGraph(SourceDir / "CMakeLists.txt");
    for (size_t upper = 1; upper < DesignerSpine.size(); ++upper) {
        EXPECT_TRUE(test::BuildsOn(graph, DesignerSpine[upper], DesignerSpine[upper - 1])) << DesignerSpine[upper];
        EXPECT_FALSE(test::BuildsOn(graph, DesignerSpine[upper - 1], DesignerSpine[upper]))
            << DesignerSpine[upper - 1];
    }
}

TEST(IncludeLayers, EverySubsystemOfTheDesignerBuildsOnTheApplication)
{
    const test::LayerGraph graph = test::ReadLayerGraph(SourceDir / "CMakeLists.txt");
    for (const auto& [name, target] : graph) {
        const bool spine = std::find(DesignerSpine.begin(), DesignerSpine.end(), name) != DesignerSpine.end();
        // Leaves the core libraries in folders under designer/ that are not part of the spine; the
        // spine has its own test.
        if (target.program || spine || !target.source.starts_with("designer/") || test::IsUiTarget(graph, name))
            continue;
        EXPECT_TRUE(test::BuildsOn(graph, name, "designer_app")) << name;
        EXPECT_FALSE(test::BuildsOn(graph, "designer_app", name)) << name;
    }
}

// The include check says nothing about the layer of an unranked folder, so a folder missing from
// SourceLayers would escape it unnoticed. This test closes that gap for every core library of the
// build.
TEST(IncludeLayers, EveryCoreFolderOfTheBuildHasALayer)
{
    const test::LayerGraph graph = test::ReadLayerGraph(SourceDir / "CMakeLists.txt");
    for (const auto& [name, target] : graph) {
        if (target.program || test::IsUiTarget(graph, name))
            continue;
        const bool ranked = std::any_of(SourceLayers.begin(), SourceLayers.end(), [&](const auto& layer) {
            return std::find(layer.begin(), layer.end(), target.source) != layer.end();
        });
        EXPECT_TRUE(ranked) << target.source;
    }
}

// A small tree: base <- model <- app <- app/ui <- the program of app/main.cpp, and other
// beside model on base.
constexpr const char* SmallTree = R"(# Libraries
vt_library(base base LIBS Qt6::Core)
vt_library(model model LIBS base)
vt_library(other other LIBS base)
vt_library(app app LIBS model)
vt_library(base_ui base/ui LIBS base)
vt_library(loose loose)
vt_library(app_ui app/ui LIBS app base_ui
  Qt6::Widgets)
vt_program(prog app/main.cpp ${OUT} LIBS
  app_ui)
)";

// Gives base rank 0, model and other 1, app 2, base/ui 3 and app/ui 5. The folder loose is left
// out, so that a case can cover an unranked folder.
const test::LayerOrder SmallLayers = {{"base"}, {"model", "other"}, {"app"}};

// One source file added to the small tree, and the full report expected for it, with a line break
// after each message.
struct IncludeCase {
    const char* name;
    const char* file;
    const char* content;
    // The violation found; "" for none.
    const char* expected;
};
using test::PrintTo;

class IncludeLayersCase : public testing::TestWithParam<IncludeCase> {};

// The two headers written for every case have owners and no includes, so they add nothing to the
// report. Headers named by a case need not exist, because the checker only reads the include
// lines.
TEST_P(IncludeLayersCase, FindsExactlyTheIncludesAgainstTheLayers)
{
    const IncludeCase& c = GetParam();
    test::TempDir dir;
    dir.Write("CMakeLists.txt", SmallTree);
    dir.Write("base/B.h", "#pragma once\n");
    dir.Write("app/ui/W.h", "#pragma once\n");
    dir.Write(c.file, c.content);
    const test::LayerGraph graph = test::ReadLayerGraph(dir.Path() / "CMakeLists.txt");
    EXPECT_EQ(Lines(test::FindIncludesAgainstLayers(dir.Path(), graph, SmallLayers)), c.expected);
}

const IncludeCase IncludeCases[] = {
    {"DownTwoLayers", "app/A.cpp", "#include \"base/B.h\"\n", ""},
    {"SameFolder", "model/M.cpp", "#include \"model/M.h\"\n", ""},
    {"SystemAndQtHeaders", "model/M.cpp", "#include <QString>\n#include <string>\n", ""},
    {"ProgramMainUsesUi", "app/main.cpp", "#include \"app/ui/W.h\"\n#include \"base/B.h\"\n", ""},
    {"UiUsesCoreBelow", "app/ui/W.cpp", "#include \"model/M.h\"\n", ""},
    {"UpOneLayer", "model/M.cpp", "#include \"model/M.h\"\n\n#include \"app/A.h\"\n",
     "model/M.cpp:3: includes app/A.h of a layer above model\n"},
    {"UpFromAHeader", "base/C.h", "  #  include \"model/M.h\"\n",
     "base/C.h:1: includes model/M.h of a layer above base\n"},
    {"CoreIntoUi", "app/A.cpp", "#include \"app/ui/W.h\"\n", "app/A.cpp:1: includes app/ui/W.h of a layer above app\n"},
    {"CoreIntoALowerUi", "app/A.cpp", "#include \"base/ui/V.h\"\n",
     "app/A.cpp:1: includes base/ui/V.h of a layer above app\n"},
    {"SiblingWithoutLink", "model/M.cpp", "#include \"other/O.h\"\n",
     "model/M.cpp:1: includes other/O.h, but model does not build on other\n"},
    {"UnrankedFolderWithoutLink", "model/M.cpp", "#include \"loose/L.h\"\n",
     "model/M.cpp:1: includes loose/L.h, but model does not build on loose\n"},
    {"FolderWithoutLibrary", "model/M.cpp", "#include \"nowhere/X.h\"\n",
     "model/M.cpp:1: includes nowhere/X.h, but no library is built from nowhere\n"},
    {"FileOfNoLibrary", "extra/E.cpp", "#include \"base/B.h\"\n",
     "extra/E.cpp:1: no library or program is built from this file\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IncludeLayersCase, testing::ValuesIn(IncludeCases),
                         test::CaseName);

TEST(IncludeLayers, ReadsTargetsLinksAndProgramsAcrossLines)
{
    test::TempDir dir;
    dir.Write("CMakeLists.txt", SmallTree);
    const test::LayerGraph graph = test::ReadLayerGraph(dir.Path() / "CMakeLists.txt");
    ASSERT_EQ(graph.size(), 8u);
    // Qt6::Core is no target of the file, so its link is dropped and the list is empty.
    EXPECT_EQ(graph.at("base").links, std::vector<std::string>{});
    EXPECT_EQ(graph.at("app_ui").source, "app/ui");
    // The call runs over two lines; Qt6::Widgets on the second is read and then dropped as
    // foreign.
    EXPECT_EQ(graph.at("app_ui").links, (std::vector<std::string>{"app", "base_ui"}));
    EXPECT_EQ(graph.at("loose").links, std::vector<std::string>{});
    EXPECT_TRUE(graph.at("prog").program);
    EXPECT_EQ(graph.at("prog").source, "app/main.cpp");
    EXPECT_TRUE(test::IsUiTarget(graph, "app_ui"));
    EXPECT_FALSE(test::IsUiTarget(graph, "app"));
    // Reached only through other targets, for example prog, app_ui, base_ui, base.
    EXPECT_TRUE(test::BuildsOn(graph, "prog", "base"));
    EXPECT_FALSE(test::BuildsOn(graph, "base", "model"));
}

TEST(IncludeLayers, AnIncludeUpTheLayersIsFoundEvenWhereTheLibrariesLinkThatWay)
{
    test::TempDir dir;
    // Here base links model, so the link check alone would accept the include; only the order in
    // SmallLayers, with model above base, makes it a violation.
    dir.Write("CMakeLists.txt", "vt_library(base base LIBS model)\nvt_library(model model)\n");
    dir.Write("base/B.cpp", "#include \"model/M.h\"\n");
    const test::LayerGraph graph = test::ReadLayerGraph(dir.Path() / "CMakeLists.txt");
    EXPECT_EQ(Lines(test::FindIncludesAgainstLayers(dir.Path(), graph, SmallLayers)),
              "base/B.cpp:1: includes model/M.h of a layer above base\n");
}

TEST(IncludeLayers, FindsACycleOfLinks)
{
    test::TempDir dir;
    dir.Write("CMakeLists.txt", "vt_library(a a LIBS b)\nvt_library(b b LIBS c)\nvt_library(c c LIBS a)\n"
                                "vt_library(d d LIBS a)\n");
    // The search takes targets in name order and starts at a, so the cycle is written from a. It
    // ends there, and d, which only leads into the cycle, does not appear.
    EXPECT_EQ(test::FindLinkCycle(test::ReadLayerGraph(dir.Path() / "CMakeLists.txt")), "a -> b -> c -> a");
}

TEST(IncludeLayers, CommentsDoNotCount)
{
    test::TempDir dir;
    dir.Write("CMakeLists.txt", "vt_library(a a LIBS b) # vt_library(b b LIBS a)\nvt_library(b b)\n");
    // With the comment cut away, a links b and b links nothing, so no chain returns to its start.
    EXPECT_EQ(test::FindLinkCycle(test::ReadLayerGraph(dir.Path() / "CMakeLists.txt")), "");
}

}  // namespace
