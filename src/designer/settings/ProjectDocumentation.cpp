/*
 * Prints the chosen parts of a project into one document. Print turns the choice into steps and
 * hands each to a Run, which picks the drawing routine by section, begins a page and reports
 * whether the part was drawn. Masks are borrowed for a single step, while language texts are kept
 * for following steps of the same row. The row in a step is a position in maskRows or
 * languageRows, so the sources must be filled by SourcesOf and then FillRows before names are
 * asked for or mask and text parts are printed.
 */
#include "designer/settings/ProjectDocumentation.h"

#include <array>
#include <optional>

#include <QPainter>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/Version.h"
#include "designer/model/TextListPrinting.h"
#include "designer/settings/InfoReports.h"
#include "designer/settings/MaskPrintout.h"
#include "designer/settings/PaletteReport.h"
#include "designer/settings/PanelSettingsReport.h"
#include "designer/settings/PasswordReport.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace Documentation {

namespace {

// The three text lists of one language as its file holds them: standard, help, error.
struct LanguageTexts {
    std::array<TextList, 3> lists;
};

int Orientation(Section section)
{
    return IsPortrait(section) ? platform::PaperOrientation::Portrait : platform::PaperOrientation::Landscape;
}

// Gives an empty name for a row outside the list or without a language table. The table's names
// are in code page 1252 and are converted, because the callers work with UTF-8.
std::string LanguageName(const Sources& sources, int row)
{
    if (!sources.languages || row < 0 || static_cast<size_t>(row) >= sources.languageRows.size())
        return std::string();
    return platform::CodePageToUtf8(sources.languages->GetLanguageName(sources.languageRows[static_cast<size_t>(row)]),
                                    1252);
}

// The row leads through maskRows to an index in the project's masks, and both are range-checked:
// with maskRows {0, 1, 2}, row 1 gives mask 1 and row 3 gives nullptr. The project must be set
// when maskRows has entries.
const CMaskData* MaskOfRow(const Sources& sources, int row)
{
    if (row < 0 || static_cast<size_t>(row) >= sources.maskRows.size())
        return nullptr;
    const size_t index = sources.maskRows[static_cast<size_t>(row)];
    return index < sources.project->m_masks.size() ? sources.project->m_masks[index].get() : nullptr;
}

// A mask document taken for a part, closed again when it was opened for it. A mask that
// cannot be had is named to the user; the run goes on without it, and says at its end that
// it is incomplete.
class TakenMask {
public:
    // The flag behind leftOut is set on failure but not cleared on success, so one flag can
    // collect the failures of a whole run.
    TakenMask(const Sources& sources, int row, bool* leftOut)
    {
        const CMaskData* entry = MaskOfRow(sources, row);
        if (entry && sources.maskDocuments)
            m_document = sources.maskDocuments->GetMaskDocument(*entry, sources.projectDir, &m_openedHere);
        if (!m_document) {
            *leftOut = true;
            // When the row leads to no mask, the message appears with an empty name.
            MessageBoxById(47530, entry ? entry->m_fileName : std::string(),
                           platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        }
    }
    ~TakenMask()
    {
        if (m_document && m_openedHere)
            m_document->Close();
    }
    // Not copyable, because two holders of one document would both close it.
    TakenMask(const TakenMask&) = delete;
    TakenMask& operator=(const TakenMask&) = delete;

    MaskDocument* Get() const { return m_document; }
    const CVantrelDoc* Drawing() const
    {
        // The cast gives nullptr both when there is no document and when it is not an editor
        // document, so callers need a single check.
        auto* editor = dynamic_cast<CEditorMaskDocument*>(m_document);
        return editor ? &editor->Document() : nullptr;
    }

private:
    MaskDocument* m_document = nullptr;
    bool m_openedHere = false;
};

// Carries what must last from one step to the next: the left-out flag and the texts of the last
// language. It keeps references to the job and the sources, so both must outlive it.
class Run {
public:
    Run(platform::ReportPrinter& job, const Sources& sources) : m_job(job), m_sources(sources) {}

    // Draws the part from a new page; false when it had nothing to print.
    bool Draw(QPainter& dc, const Step& step, bool firstPage)
    {
        // Mask and text parts get their data before they begin a page, so a part that cannot be
        // had leaves no blank page behind. The palette is checked here for the same reason; the
        // other parts go straight to Begin.
        switch (step.section) {
        case Section::MaskInfo:
            return DrawMaskInfo(dc, step, firstPage);
        case Section::StandardTexts:
        case Section::ErrorTexts:
        case Section::HelpTexts:
            return DrawTexts(dc, step, firstPage);
        case Section::MaskGraphics:
            return DrawMaskGraphic(dc, step, firstPage);
        case Section::Palette:
            if (!m_sources.palette)
                return false;
            break;
        default:
            break;
        }
        if (!Begin(dc, step, firstPage))
            return false;
        DrawProjectPart(dc, step.section);
        return true;
    }

    // A mask of a mask part could not be had.
    bool LeftOut() const { return m_leftOut; }

private:
    bool Begin(QPainter& dc, const Step& step, bool firstPage)
    {
        return m_job.BeginReport(dc, Orientation(step.section), firstPage);
    }

    // A part of the project record: panel settings, tag and block lists, passwords, palette.
    void DrawProjectPart(QPainter& dc, Section section)
    {
        // Print returns early without a project, and Draw has already turned away a missing
        // palette, so both pointers can be dereferenced here.
        const CProjectData& project = *m_sources.project;
        if (section == Section::PanelSettings) {
            PanelSettingsReport::Sources sources{&project, m_sources.languages, m_sources.funcs,
                                                 m_sources.editLanguage};
            PanelSettingsReport::Draw(m_job, dc, sources);
        } else if (section == Section::TagList) {
            DrawTagReport(m_job, dc, {&project, m_sources.plcSetup, FullTagChoice()});
        } else if (section == Section::BlockList) {
            DrawBlockReport(m_job, dc, {&project, m_sources.plcSetup, FullBlockChoice()});
        } else if (section == Section::Passwords) {
            PasswordReport::Draw(m_job, dc, project);
        } else if (section == Section::Palette) {
            PaletteReport::Draw(m_job, dc, project.m_paletteFile, *m_sources.palette);
        }
    }

    bool DrawMaskInfo(QPainter& dc, const Step& step, bool firstPage)
    {
        // The mask must live until the printout is done: the drawing belongs to its document,
        // which the destructor may close.
        TakenMask mask(m_sources, step.row, &m_leftOut);
        const CVantrelDoc* drawing = mask.Drawing();
        if (!drawing || !Begin(dc, step, firstPage))
            return false;
        MaskInfoSources sources{m_sources.project, m_sources.funcs, m_sources.languages, m_sources.editLanguage};
        MaskPrint::MaskPrintout printout(m_job, sources);
        printout.PrintMask(dc, *drawing, drawing->GetMaskFileName(), MaskPrint::MaskTitleOf(*drawing, sources));
        return true;
    }

    // The mask as the mask editor prints it, with its footer, on a page of its own.
    bool DrawMaskGraphic(QPainter& dc, const Step& step, bool firstPage)
    {
        TakenMask mask(m_sources, step.row, &m_leftOut);
        if (!mask.Get() || !Begin(dc, step, firstPage))
            return false;
        // The page has already been begun, so the step counts as drawn even when the mask fails to
        // print on it; the failure only marks the run as incomplete.
        if (!mask.Get()->PrintOnPage(dc, m_job.m_rcReportPage))
            m_leftOut = true;
        return true;
    }

    // The texts of the step's language, read once for its three parts; nullptr when its
    // file could not be read (the reader said why).
    const LanguageTexts* Texts(int row)
    {
        // The row is noted before the file is read, so a failed read is remembered too and the
        // next text part of that language neither reads again nor repeats the reader's message.
        // Only one language is kept; asking for another row drops the former texts. Row -1 equals
        // the starting value and gives nullptr without a read.
        if (m_textsRow != row) {
            m_textsRow = row;
            m_texts.reset();
            if (static_cast<size_t>(row) < m_sources.languageRows.size()) {
                // Reading goes into a local object, so lists filled only in part by a failed read
                // never reach the kept texts. Only the result 1 counts as success.
                LanguageTexts read;
                if (LoadLanguageTexts(m_sources.projectVersionCode, m_sources.projectDir, m_sources.projectFile,
                                      m_sources.languageRows[static_cast<size_t>(row)], read.lists[0], read.lists[1],
                                      read.lists[2]) == 1)
                    m_texts = std::move(read);
            }
        }
        // The pointer stays valid until texts of another row are asked for.
        return m_texts ? &*m_texts : nullptr;
    }

    bool DrawTexts(QPainter& dc, const Step& step, bool firstPage)
    {
        const LanguageTexts* texts = Texts(step.row);
        if (!texts || !Begin(dc, step, firstPage))
            return false;
        // The index follows the order in which Texts reads the lists, with help before error:
        // standard 0, help 1, error 2.
        const size_t list = step.section == Section::StandardTexts ? 0 : step.section == Section::HelpTexts ? 1 : 2;
        // Row -1 makes StepName return the bare part name, since the language name is passed
        // separately.
        BeginReportPrint(m_job, dc, StepName(m_sources, {step.section, -1}), LanguageName(m_sources, step.row),
                         texts->lists[list]);
        return true;
    }

    platform::ReportPrinter& m_job;
    const Sources& m_sources;
    bool m_leftOut = false;
    int m_textsRow = -1;
    std::optional<LanguageTexts> m_texts;
};

}  // namespace

// The result points into the application for its data and copies only the folder, file name and
// plain values, so it must not outlive the application's objects.
Sources SourcesOf(CVantrelApp& app)
{
    Sources sources;
    const CProjectData& project = app.GetProjectData();
    sources.project = &project;
    sources.plcSetup = app.GetPlcSetup();
    sources.languages = &app.m_languages;
    sources.funcs = app.GetFuncs();
    sources.editLanguage = app.GetEditLanguage();
    sources.maskDocuments = &app.GetMaskDocuments();
    sources.palette = &app.m_palette;
    sources.projectDir = app.GetProjectDir();
    sources.projectFile = app.GetProjectFile();
    sources.projectVersionCode =
        CompareVersion(project.m_version, CProjectData::kCurrentMajor, CProjectData::kCurrentMinor);
    return sources;
}

void FillRows(Sources& sources)
{
    // The old rows are dropped first, so a repeated call rebuilds the lists instead of appending
    // to them.
    sources.maskRows.clear();
    sources.languageRows.clear();
    if (sources.project)
        for (size_t index = 0; index < sources.project->m_masks.size(); ++index)
            sources.maskRows.push_back(index);
    if (!sources.languages)
        return;
    // Rows close up over languages without a text file: when only languages 0 and 2 have one,
    // languageRows becomes {0, 2} and row 1 stands for language 2.
    for (size_t language = 0; language < sources.languages->m_languages.size(); ++language) {
        const std::string path =
            LanguageTextFilePath(sources.projectDir, sources.projectFile, static_cast<int>(language));
        const std::string found = platform::ResolvePath(path);
        if (!found.empty() && platform::FileExists(found))
            sources.languageRows.push_back(static_cast<int>(language));
    }
}

std::vector<std::string> MaskRowNames(const Sources& sources)
{
    std::vector<std::string> names;
    for (size_t row = 0; row < sources.maskRows.size(); ++row) {
        const CMaskData* entry = MaskOfRow(sources, static_cast<int>(row));
        // A row without a mask still gets an entry, an empty one, so that positions in the names
        // match positions in maskRows.
        names.push_back(entry ? entry->m_fileName : std::string());
    }
    return names;
}

std::vector<std::string> LanguageRowNames(const Sources& sources)
{
    std::vector<std::string> names;
    for (size_t row = 0; row < sources.languageRows.size(); ++row)
        names.push_back(LanguageName(sources, static_cast<int>(row)));
    return names;
}

std::string StepName(const Sources& sources, const Step& step)
{
    // text numbers: 33159, 201, 211, 480, 214, 33114, 356, 388, 389, 46720
    switch (step.section) {
    case Section::PanelSettings:
        return LoadResString(33159);
    case Section::TagList:
        return LoadResString(201);
    case Section::BlockList:
        return LoadResString(211);
    case Section::Passwords:
        return LoadResString(480);
    case Section::MaskInfo:
    case Section::MaskGraphics: {
        const CMaskData* entry = MaskOfRow(sources, step.row);
        // text numbers: 214, 46720
        const std::string name = LoadResString(step.section == Section::MaskInfo ? 214 : 46720);
        // Without a mask for the row, the bare part name is shown.
        return entry ? name + ": " + entry->m_fileName : name;
    }
    case Section::Palette:
        return platform::FormatText(LoadResString(33114), {sources.project ? sources.project->m_paletteFile : ""});
    case Section::StandardTexts:
    case Section::ErrorTexts:
    case Section::HelpTexts: {
        // text numbers: 356, 388, 389
        const unsigned id = step.section == Section::StandardTexts ? 356 : step.section == Section::ErrorTexts ? 388 : 389;
        const std::string name = LoadResString(id);
        // A negative row asks for the part name alone; otherwise the language name follows after a
        // colon.
        return step.row < 0 ? name : name + ": " + LanguageName(sources, step.row);
    }
    }
    return std::string();
}

Result Print(platform::ReportPrinter& job, const Sources& sources, const Choice& choice, platform::Progress* progress)
{
    const std::vector<Step> steps = PrintSteps(choice);
    if (steps.empty() || !sources.project)
        return Result::NotPrinted;
    // A cancelled print dialog prints nothing, the mask graphics neither.
    if (!job.ChoosePrinter(platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome))
        return Result::NotPrinted;
    if (progress)
        progress->SetRange(0, static_cast<int>(steps.size()));

    bool stopped = false;
    // The orientation of the first part is set before the document begins; each part then passes
    // its own to BeginReport.
    job.SetPrinterPaper(Orientation(steps.front().section), 0);
    QPainter dc;
    if (!job.BeginDocument(dc, sources.projectFile)) {
        // The paper was already changed for the first part, so it has to be put back on this way
        // out too.
        job.SetPrinterPaper(platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome);
        return Result::NotPrinted;
    }
    Run run(job, sources);
    bool firstPage = true;
    for (const Step& step : steps) {
        // Cancel is asked for between parts only, so a part that has been started is drawn to its
        // end.
        if (progress && progress->CheckCancel()) {
            stopped = true;
            break;
        }
        if (progress)
            progress->SetStatusText(StepName(sources, step), 0);
        // The flag stays true while parts come back without a page. If the first mask cannot be
        // had, the second step still starts as the document's first page.
        if (run.Draw(dc, step, firstPage))
            firstPage = false;
        // A printer that gave up ends the document: nothing more can be drawn on it.
        if (!dc.isActive()) {
            stopped = true;
            break;
        }
        if (progress)
            progress->Step();
    }
    // The document is ended before the paper is put back. After a printer failure the painter is
    // already inactive and there is nothing left to end.
    if (dc.isActive())
        dc.end();
    const bool leftOut = run.LeftOut();
    job.SetPrinterPaper(platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome);
    // A stopped run is reported as Stopped even when a mask was left out before.
    if (stopped)
        return Result::Stopped;
    return leftOut ? Result::Incomplete : Result::Printed;
}

}  // namespace Documentation
