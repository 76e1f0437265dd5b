#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneratedBenchProject.h"
#include "designer/app/VantrelApp.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/settings/ProjectDocumentation.h"
#include "support/PdfReportDialogs.h"

// The whole project documentation of a generated project of 200 masks (every part, every
// mask, every language with a text file) printed to PDF as the designer's print command
// does. "ms_per_page" is the run's time over the pages of the PDF files it wrote, counted
// from the files.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr GeneratedProjectSize kSize{200, 22, 400};

Documentation::Choice WholeDocumentation(const Documentation::Sources& sources)
{
    Documentation::Choice choice;
    choice.panelSettings = choice.tagList = choice.blockList = choice.passwords = true;
    choice.maskInfo = choice.maskGraphics = choice.palette = true;
    choice.standardTexts = choice.errorTexts = choice.helpTexts = true;
    choice.masks.assign(sources.maskRows.size(), true);
    choice.languages.assign(sources.languageRows.size(), true);
    return choice;
}

int PagesOf(const std::vector<fs::path>& files)
{
    int pages = 0;
    for (const fs::path& file : files)
        pages += test::PdfPageCount(file);
    return pages;
}

void ProjectDocumentationPrint(benchmark::State& state)
{
    BenchFolder folder("documentation-bench");
    DesignerSession session(VANTREL_PROGRAM_DIR);
    std::string error;
    if (!MakeGeneratedProject(session, folder, kSize, &error)) {
        state.SkipWithError(("the project cannot be made: " + error).c_str());
        return;
    }
    // The mask graphics are drawn by the mask editor's views, as in the designer: without
    // them the run would print no mask page.
    auto* masks = dynamic_cast<CMaskDocumentManager*>(&session.App().GetMaskDocuments());
    if (!masks) {
        state.SkipWithError("the session has no mask editor");
        return;
    }
    CMaskWindows windows(*masks);
    masks->InstallWindows(&windows);
    struct Uninstall {
        CMaskDocumentManager& masks;
        ~Uninstall() { masks.InstallWindows(nullptr); }
    } uninstall{*masks};
    Documentation::Sources sources = Documentation::SourcesOf(session.App());
    Documentation::FillRows(sources);
    const Documentation::Choice choice = WholeDocumentation(sources);
    double seconds = 0;
    int pages = 0;
    for (auto _ : state) {
        const fs::path out = folder.Path() / ("out-" + std::to_string(state.iterations()));
        fs::create_directories(out);
        test::PdfReportDialogs dialogs(out);
        const Clock::time_point start = Clock::now();
        const Documentation::Result result =
            Documentation::Print(session.App().GetReportPrinter(), sources, choice, nullptr);
        const Clock::time_point end = Clock::now();
        if (result != Documentation::Result::Printed) {
            state.SkipWithError("the documentation was not printed");
            return;
        }
        const double run = std::chrono::duration<double>(end - start).count();
        seconds += run;
        pages += PagesOf(dialogs.Files());
        state.SetIterationTime(run);
        fs::remove_all(out);
    }
    state.counters["masks"] = static_cast<double>(sources.maskRows.size());
    state.counters["languages"] = static_cast<double>(sources.languageRows.size());
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    state.counters["ms_per_page"] = pages > 0 ? seconds * 1000 / pages : 0;
}

}  // namespace

BENCHMARK(ProjectDocumentationPrint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
