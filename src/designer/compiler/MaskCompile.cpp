/*
 * Turns an open mask document into a compiled mask file built in memory and saved in one step.
 * CompileMask finds the file number and folder, tidies the document, writes a provisional head,
 * then the static section and the caller's dynamic pass. Counts, offsets and the used area collect
 * in one CMskHeader along the way, and that head is written again over the first. Problems go to
 * the log of the shared compile context, which also carries the name lists that are reset for the
 * mask.
 */
#include "designer/compiler/MaskCompile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/MskHeader.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/StaticObjectCompile.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/QtPath.h"

namespace {

// Masks of this mode fill the panel: no size check, no object limit, the whole mask used.
constexpr int kFullPanelMode = 2;
constexpr int kMaxDynamicObjects = 256;
constexpr int kMaxOverlaps = 256;

// Embedded items are neither static nor dynamic: they are not compiled and not counted.
void CountCompiledObjects(const CVantrelDoc& document, CMskHeader& header)
{
    const auto& objects = document.Objects();
    header.m_staticCount = static_cast<uint16_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return ObjectKind::IsStatic(o->m_nKind); }));
    header.m_dynamicCount = static_cast<uint16_t>(std::count_if(
        objects.begin(), objects.end(), [](const auto& o) { return ObjectKind::IsDynamic(o->m_nKind); }));
}

uint16_t SaverMaskFileNumber(const CVantrelDoc& document, const CProjectData& project)
{
    // The document holds a mask number but the head needs a file number, so the mask is looked up
    // in the project; no saver mask and a failed lookup both give kNoMask.
    if (document.m_nSaverMask == CVantrelDoc::kNoMask)
        return CMskHeader::kNoMask;
    std::string name;
    int index = -1;
    if (!project.GetMaskNameByNumber(&name, document.m_nSaverMask, &index) || index < 0)
        return CMskHeader::kNoMask;
    return project.m_masks[static_cast<size_t>(index)]->m_maskId;
}

void FillMaskFields(const CVantrelDoc& document, const CProjectData& project, CMskHeader& header)
{
    SetCompiledFileHeader(header.m_fileHeader, "OBJVF1", 0, project.m_compileCounter, 0);
    if (document.GetBackgroundColor() == CVantrelDoc::kNoBackground) {
        // Colour 0 is also a possible background, so the flag is what tells "no background" from
        // it.
        header.m_backColor = 0;
        header.m_flags = CMskHeader::kNoBackground;
    } else {
        header.m_backColor = static_cast<uint8_t>(document.GetBackgroundColor());
        header.m_flags = 0;
    }
    header.m_saverMask = SaverMaskFileNumber(document, project);
    header.m_maskMode = static_cast<uint8_t>(document.m_nMaskMode);
    header.m_pageCount = static_cast<uint8_t>(document.m_nPages);
    header.m_maskValueA = static_cast<uint16_t>(document.m_nValueA);
    header.m_maskValueB = static_cast<uint16_t>(document.m_nValueB);
    // A saver that is switched off is stored as time 0, whatever time the document still holds.
    header.m_saverTime = static_cast<uint16_t>(document.m_bSaver ? document.m_nSaverTime : 0);
    header.m_saverTime2 = static_cast<uint16_t>(document.m_bSaver2 ? document.m_nSaverTime2 : 0);
}

void CheckMaskSize(const CVantrelDoc& document, const std::string& maskName, CCompileContext& context)
{
    int width = 0;
    int height = 0;
    GetMaskSize(&width, &height, true);
    if (document.m_nWidth != width || document.m_nHeight != height)
        context.CompileLogLine(FormatResString(614, {maskName, document.m_nWidth, document.m_nHeight}),
                               CCompileContext::kError);
}

void CheckDynamicObjectLimit(const CVantrelDoc& document, const CMskHeader& header, CCompileContext& context)
{
    // The maximum is raised before the early return, so masks within the limit count too.
    context.m_maxMaskDynObjects = std::max<uint32_t>(context.m_maxMaskDynObjects, header.m_dynamicCount);
    if (header.m_dynamicCount <= kMaxDynamicObjects)
        return;
    // More than 256 dynamic objects is no error by itself; it only makes the overlaps count. 300
    // objects with 256 overlaps pass, with 257 they log text 897.
    const int overlaps = document.CountOverlaps();
    if (overlaps > kMaxOverlaps)
        context.CompileLogLine(FormatResString(897, {overlaps, kMaxOverlaps}), CCompileContext::kError);
}

void SetUsedRect(const CVantrelDoc& document, CMskHeader& header)
{
    // Outside full-panel mode this reads the area gathered in the document, so it must run after
    // the sections are written.
    if (document.m_nMaskMode == kFullPanelMode)
        MakeCompiledRect(MaskRect{0, 0, document.m_nWidth, document.m_nHeight}, header.m_usedRect);
    else
        MakeCompiledRect(document.m_usedRect, header.m_usedRect);
}

// The folder is made when it is missing; false when it cannot be written into.
bool PrepareFolder(const std::string& path)
{
    const QString folder = QFileInfo(platform::ToQtPath(path)).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool SaveCompiledMask(const std::string& path, const platform::Archive& archive, CCompileContext& context)
{
    const platform::FileWriteResult written = platform::WriteFileBytes(path, archive.Bytes());
    if (written.ok)
        return true;
    context.CompileLogLine(FormatResString(116, {path}), CCompileContext::kError);
    return false;
}

void WriteMaskSections(CVantrelDoc& document, platform::Archive& archive, CMskHeader& header,
                       CCompileContext& context, const DynamicObjectPass& dynamicPass)
{
    archive.Flush();
    // The offset is taken before the section's first byte. Without static objects nothing is
    // written in between, so both offsets are equal.
    header.m_staticOffset = static_cast<uint32_t>(archive.Position());
    if (header.m_staticCount != 0)
        CompileStaticObjects(document, archive, context);
    archive.Flush();
    header.m_dynamicOffset = static_cast<uint32_t>(archive.Position());
    dynamicPass(document, archive, header, context);
}

}  // namespace

std::string CompiledMaskPath(const std::string& outputDir, unsigned fileNumber)
{
    // The directory must end with its separator: "out/" and 12 give "out/mvf/12.mvf".
    return outputDir + "mvf/" + std::to_string(fileNumber) + ".mvf";
}

int CompileMask(CVantrelDoc& document, CCompileContext& context, const DynamicObjectPass& dynamicPass)
{
    CProjectData& project = context.Project();
    const std::string maskName = document.GetMaskFileName();
    int fileNumber = CVantrelDoc::kNoMask;
    int maskNumber = CVantrelDoc::kNoMask;
    // Both early exits come before the document is changed, so a failed lookup or folder leaves
    // its objects as they were.
    if (!project.FindMaskNumberByName(maskName, &fileNumber, &maskNumber, false)) {
        context.CompileLogLine(FormatResString(437, {maskName}), CCompileContext::kError);
        return 0;
    }
    const std::string outputDir = GetModelContext().GetBuildOutputDir();
    const std::string path = CompiledMaskPath(outputDir, static_cast<unsigned>(fileNumber));
    // The empty check comes first; otherwise the path would be relative and a folder "mvf" would
    // be made in the working directory.
    if (outputDir.empty() || !PrepareFolder(path)) {
        context.CompileLogLine(FormatResString(116, {path}), CCompileContext::kError);
        return 0;
    }
    document.CheckObjectsForPanel(&context, -1, true);

    CMskHeader header;
    FillMaskFields(document, project, header);
    platform::Archive archive;
    // This reserves the head's bytes at the start. The second Serialize overwrites them, so the
    // head must take the same length whatever its values.
    header.Serialize(archive);
    if (document.m_nMaskMode != kFullPanelMode)
        CheckMaskSize(document, maskName, context);
    document.RemoveObjectsOutside(document.m_nWidth, document.m_nHeight, false, false, false);
    RemoveEmptyStaticObjects(document, context);
    // Counted after the removals, because WriteMaskSections decides by the static count whether to
    // write that section.
    CountCompiledObjects(document, header);
    // The used area and the name lists belong to one mask; without this reset those of the mask
    // compiled before would carry over.
    document.m_usedRect = MaskRect{};
    context.m_maskTagNames.clear();
    context.m_maskBlockNames.clear();
    context.m_ownMaskNumber = CCompileContext::kNoMaskNumber;

    WriteMaskSections(document, archive, header, context, dynamicPass);
    SetUsedRect(document, header);
    // Counted again because the passes receive a document they can change, and the final head, the
    // limit check and the log must match what is left.
    CountCompiledObjects(document, header);
    if (document.m_nMaskMode != kFullPanelMode)
        CheckDynamicObjectLimit(document, header, context);
    context.CompileLogMessage(192, header.m_staticCount);
    context.CompileLogMessage(191, header.m_dynamicCount);

    archive.Flush();
    // The size must be taken at the end of the data, before Seek moves the position back to the
    // head.
    header.m_fileHeader.m_size = static_cast<uint32_t>(archive.Position());
    archive.Seek(0);
    header.Serialize(archive);
    // The result tells only whether the file was written: a wrong mask size or too many overlaps
    // is logged as an error, yet still gives 1.
    return SaveCompiledMask(path, archive, context) ? 1 : 0;
}
