/*
 * Checks how the program's parameters are sorted into a run, a request for usage or a refusal.
 * Each case gets a fresh folder with a project file and a subfolder, its short names are turned
 * into real paths there, and the parsed kind and argument are compared. The separate usage query
 * must agree with the parser for every case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inspector/core/TkvCommandLine.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using test::PrintTo;
using Kind = TkvCommandLine::Kind;

// Parameters in a folder that holds a project file "Press.prj" and a folder "Press": "@"
// stands for that folder.
struct CommandLineCase {
    const char* name;
    // In command line order, which matters: for a refusal the first parameter that can't be
    // accepted is reported, so "--x" before the project file is named, and "more" after it.
    std::vector<std::string> parameters;
    // Usage wins even when a valid project file stands before the help option.
    Kind kind;
    // The project file kept for a start, or the parameter refused ("@" for the folder).
    std::string argument;
};

class TkvCommandLineCases : public testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override
    {
        folder.Write("Press.prj", "project");
        // Shares the project's name without its extension, so the folder case tests a path that
        // exists but is no file.
        std::filesystem::create_directories(folder.Path() / "Press");
    }
    std::string InFolder(const std::string& text) const
    {
        // The upper-case spelling isn't mapped to the file's real name. The parser must find the
        // file in spite of the case and keep the spelling it was given.
        if (text == "Press.prj" || text == "PRESS.PRJ")
            return (folder.Path() / text).string();
        if (text == "Press")
            return (folder.Path() / "Press").string();
        // Options, the empty text and the missing file's name pass unchanged.
        return text;
    }

    test::TempDir folder;
};

TEST_P(TkvCommandLineCases, TakesTheProjectFileAloneAndRefusesEverythingElse)
{
    std::vector<std::string> parameters;
    for (const std::string& parameter : GetParam().parameters)
        parameters.push_back(InFolder(parameter));
    const TkvCommandLine line = TkvCommandLine::Parse(parameters);
    EXPECT_EQ(line.kind, GetParam().kind);
    // The expected argument goes through the same mapping as the parameters, so full paths are
    // compared with full paths.
    EXPECT_EQ(line.argument, InFolder(GetParam().argument));
    EXPECT_EQ(TkvCommandLine::AsksForUsage(parameters), GetParam().kind == Kind::Usage);
}

// An empty argument has three meanings here, told apart by the kind: a run without a project, a
// usage request, and a refused empty parameter.
INSTANTIATE_TEST_SUITE_P(
    Parameters, TkvCommandLineCases,
    testing::Values(CommandLineCase{"NoParameter", {}, Kind::Run, ""},
                    CommandLineCase{"TheProjectFile", {"Press.prj"}, Kind::Run, "Press.prj"},
                    CommandLineCase{"TheProjectFileInAnotherCase", {"PRESS.PRJ"}, Kind::Run, "PRESS.PRJ"},
                    CommandLineCase{"Help", {"--help"}, Kind::Usage, ""},
                    CommandLineCase{"ShortHelp", {"-h"}, Kind::Usage, ""},
                    CommandLineCase{"QuestionMark", {"-?"}, Kind::Usage, ""},
                    CommandLineCase{"HelpAfterTheProjectFile", {"Press.prj", "--help"}, Kind::Usage, ""},
                    CommandLineCase{"AnotherOption", {"--version"}, Kind::Refused, "--version"},
                    CommandLineCase{"AMissingFile", {"Line.prj"}, Kind::Refused, "Line.prj"},
                    CommandLineCase{"AFolder", {"Press"}, Kind::Refused, "Press"},
                    CommandLineCase{"AnEmptyParameter", {""}, Kind::Refused, ""},
                    CommandLineCase{"ASecondParameter", {"Press.prj", "more"}, Kind::Refused, "more"},
                    CommandLineCase{"AnOptionBeforeTheProjectFile", {"--x", "Press.prj"}, Kind::Refused, "--x"}),
    test::CaseName);

}  // namespace
