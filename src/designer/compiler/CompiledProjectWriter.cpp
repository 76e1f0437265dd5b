/*
 * Builds the compiled project file in memory and saves it in one write at the end. A header is
 * filled from the project and serialized first, then a fixed list of steps runs in order,
 * appending to the same archive and noting in the header where their data landed. The header is
 * then serialized again over the first copy, now with those places, the maxima and the file size.
 * Some steps write separate files instead and leave the archive alone. The compile context carries
 * the log and the cancel flag through the whole pass.
 */
#include "designer/compiler/CompiledProjectWriter.h"

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CurveBlockSection.h"
#include "designer/compiler/FontSections.h"
#include "designer/compiler/MessageLists.h"
#include "designer/compiler/PrintFormFile.h"
#include "designer/compiler/ProjHeader.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/compiler/RecipeSection.h"
#include "designer/compiler/TagTables.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/FileHeader.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Progress.h"

namespace {

constexpr char kSignature[] = "PRJVF1";


// Used directly as a step in the list below, so its parameters must keep matching what a step is
// called with. The user count is narrowed to int because the format arguments are given as a
// braced list.
void WritePasswordSection(CCompileContext& context, platform::Archive& archive, CProjHeader& header)
{
    header.m_levelSignalRefs = WriteTagRefSection(context, archive);
    const auto users = static_cast<int>(context.Project().m_projInfo.m_users.size());
    context.CompileLogText(LoadResString(1619), false);
    context.CompileLogText(FormatResString(193, {users, LoadResString(199)}), false);
    CheckPasswordSettings(context);
}

// The extension is lowercased before the comparison, so "PCX" and "pcx" both select the pcx panel
// handling.
FontFileFolders FontFolders(const CompiledProjectTarget& target)
{
    FontFileFolders folders;
    folders.m_programFontsDir = GetModelContext().GetProgramDir() + "fonts/";
    folders.m_outputApplDir = target.applFolder;
    folders.m_pcxPanel = LowerCaseName(GetModelContext().GetPictureExtension()) == "pcx";
    return folders;
}

// A failed write is logged as error 115 with the path, so the caller only has to pass the false
// on.
bool SaveProjectFile(CCompileContext& context, const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (platform::WriteFileBytes(path, bytes).ok)
        return true;
    context.CompileLogLine(FormatResString(115, {path}), CCompileContext::kError);
    return false;
}

}  // namespace

// The order here is the order of the data in the file. The list has 15 entries, which
// CCompileRun::kStepsBesideMasks counts as 1 + 15 + 1 = 17, so adding or removing an entry means
// changing that constant too. The lambdas copy the target, so the list does not depend on the
// caller's object staying alive.
std::vector<ProjectSectionStep> ProjectSectionSteps(const CompiledProjectTarget& target)
{
    using Context = CCompileContext;
    using Archive = platform::Archive;
    return {
        {TextId(1613),
         [target](Context& context, Archive&, CProjHeader& header) {
             // Texts and print forms take the compile counter from the header, so they carry the
             // same number as the project file.
             if (target.texts)
                 ExportTexts(&context, target.projectDir, target.projectTitle, target.shortTitle, target.applFolder,
                             header.m_fileHead.m_compileCounter, *target.texts);
         }},
        {TextId(1618),
         [target](Context& context, Archive&, CProjHeader& header) {
             WritePrintFormFile(context, target.applFolder, target.shortTitle, header.m_fileHead.m_compileCounter,
                                context.Project().m_printForms);
         }},
        {TextId(1634), [target](Context& context, Archive& archive, CProjHeader& header) {
             const LanguageFontMapPlace place =
                 WriteLanguageFontMap(context, archive, target.projectDir, target.projectTitle);
             header.m_languageCount = place.m_languageCount;
             header.m_fontCount = place.m_fontCount;
             header.m_languageFontMapOffset = place.m_mapOffset;
             header.m_languageFontTableOffset = place.m_tableOffset;
         }},
        {TextId(1615), [target](Context& context, Archive& archive, CProjHeader& header) {
             const FontSectionPlace place = WriteFontSection(context, archive, FontFolders(target));
             header.m_fontFiles = place.m_fileList;
             header.m_trueTypeFonts = place.m_trueTypeTable;
         }},
        {0, WriteSignalRecord},
        {0, [target](Context&, Archive& archive, CProjHeader& header) {
             WriteProjectName(archive, header, target.projectFile);
         }},
        {0, [](Context& context, Archive& archive, CProjHeader& header) {
             header.m_tagTables = WriteTagTables(archive, context);
         }},
        {0, [](Context& context, Archive& archive, CProjHeader& header) {
             header.m_messageLists = WriteMessageLists(archive, context);
         }},
        {TextId(1620), WritePasswordSection},
        {TextId(1631), [target](Context& context, Archive& archive, CProjHeader& header) {
             header.m_recipes = WriteRecipeSection(context, archive, target.dataFolder);
         }},
        {TextId(1632), [target](Context& context, Archive& archive, CProjHeader& header) {
             // Without totals nothing is appended and the header's curve places stay as they were,
             // though the step's log line has already appeared.
             if (!target.totals)
                 return;
             const CurveSectionPlaces places =
                 WriteCurveBlockSection(context, archive, *target.totals,
                                        MaxArchiveMemory(GetModelContext().GetCurrentPanel()));
             header.m_curveBlocks = places.m_blocks;
             header.m_curveTags = places.m_tags;
         }},
        {TextId(1667), [](Context& context, Archive& archive, CProjHeader& header) {
             header.m_messageTexts = WriteMessageTexts(context, archive);
         }},
        {TextId(1635), WriteDriverParamTexts},
        {TextId(1636), [](Context&, Archive& archive, CProjHeader& header) { WriteSlotStrings(archive, header); }},
        {TextId(1617), WriteNameTable},
    };
}

// Returns true when the file was saved, even if the run was cancelled partway; callers must check
// m_cancelled to tell the two apart. A run already cancelled on entry logs and writes nothing.
bool WriteCompiledProject(CCompileContext& context, const CompiledProjectTarget& target, platform::Progress* progress)
{
    if (context.m_cancelled)
        return false;
    context.CompileLogText(LoadResString(1626), false);
    // Joined without a separator, so the folder must end with "/": "out/appl/" and "line1" give
    // "out/appl/line1.vfx".
    const std::string path = target.applFolder + target.shortTitle + ".vfx";
    CProjHeader header;
    SetFileHeaderFields(header.m_fileHead, kSignature, 0, GetCompiledFormatVersion(),
                        context.Project().m_compileCounter, 0);
    header.FillFromProject(context);
    platform::Archive archive;
    // This first copy only reserves the space at the start. The header must serialize to the same
    // length both times, or the second copy would overwrite section data or leave a gap.
    header.Serialize(archive);
    for (const ProjectSectionStep& step : ProjectSectionSteps(target)) {
        // Cancelling ends the loop but not the function: the header is still completed and the
        // file saved with the sections written so far.
        if (context.m_cancelled)
            break;
        // text numbers: passed in
        if (step.logLine != 0)
            context.CompileLogText(LoadResString(step.logLine), false);
        if (step.write)
            step.write(context, archive, header);
        if (platform::CancelledAfterStep(progress))
            context.m_cancelled = true;
    }
    // Taken after the loop, so the header sees the context as the steps left it.
    header.TakeMaxima(context);
    archive.Flush();
    // Measured after the flush and before seeking back, so it covers header and sections: 200 and
    // 1800 bytes give 2000.
    header.m_fileHead.m_size = static_cast<uint32_t>(archive.Size());
    archive.Seek(0);
    header.Serialize(archive);
    return SaveProjectFile(context, path, archive.Bytes());
}
