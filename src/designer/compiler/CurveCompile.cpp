/*
 * Holds two steps of compiling a curve diagram: one keeps diagram numbers unique within a run, the
 * other turns a Y limit into a record value and a flag bit. Both report problems to the context's
 * log and let the compile go on.
 */
#include "designer/compiler/CurveCompile.h"

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/VfCurveDiagram.h"

namespace {

// One Y limit of the record: the constant, the tag, the record's "from a tag" bit and the
// bit the compiled flags carry it in, with the value a diagram of a trend block shows.
struct AxisLimitSource {
    int32_t constant;
    const std::string& tagName;
    bool fromTag;
    uint8_t compiledBit;
    int32_t trendValue;
};

// The two bits move differently: the minimum keeps bit 0, while the maximum's bit 0x2 in the
// record becomes 0x4 in the compiled flags. A value of 0 for which selects the minimum, and
// anything else the maximum.
AxisLimitSource LimitSource(const CVfCurveDiagram& record, int which)
{
    if (which == 0)
        return {record.m_optionWord2, record.m_text1, (record.m_optionByte & 1) != 0, 0x1, 0};
    return {record.m_optionWord4, record.m_text3, (record.m_optionByte & 2) != 0, 0x4, 100};
}

}  // namespace

int AddCompiledGraphBlock(CCompileContext& context, uint16_t number, const std::string& objectText,
                          const std::string& maskFileName)
{
    for (const CCompGraphBlock& entry : context.m_diagramNumbers) {
        if (entry.m_number == number) {
            context.CompileLogLine(FormatResString(631, {number, objectText, entry.m_maskFile}),
                                   CCompileContext::kError);
            return 0;
        }
    }
    context.m_diagramNumbers.push_back(CCompGraphBlock{number, maskFileName});
    return 1;
}

void CompileCurveAxisLimit(CCompileContext& context, int which, uint32_t& limit, uint8_t& limitFlags,
                           const CVfCurveDiagram& record, const CDrawObj* drawObject, const CGraphBlock* block,
                           const std::string& objectText)
{
    const AxisLimitSource source = LimitSource(record, which);
    // Written both ways because the caller hands in flags already filled from the option byte.
    limitFlags = source.fromTag ? limitFlags | source.compiledBit : limitFlags & ~source.compiledBit;
    if (block && block->GetOptionBit1()) {
        if (!source.fromTag) {
            limit = static_cast<uint32_t>(source.constant);
            return;
        }
        // Stands if the lookup fails. Otherwise kind 3 with compiled number 20 gives 0x30014.
        limit = CCompileContext::kNoTag;
        uint8_t kind = 0;
        const uint16_t index = context.CheckTagReference(0, CCompileContext::kUsageArchiveBlock, source.tagName,
                                                         nullptr, drawObject, &kind);
        if (index != CCompileContext::kNoTag)
            limit = static_cast<uint32_t>(kind) << 16 | index;
        return;
    }
    // Also reached without a block. A minimum of 0 or a maximum of 100 that comes from no tag
    // passes without an error.
    if (source.constant != source.trendValue || source.fromTag)
        context.CompileLogLine(FormatResString(976, {objectText}), CCompileContext::kError);
    limit = static_cast<uint32_t>(source.trendValue);
    limitFlags &= ~source.compiledBit;
}
