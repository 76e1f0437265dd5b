/*
 * Builds the small fixed catalogue the loaders see and answers their message boxes from the style
 * alone, ignoring the text.
 */
#include "FuzzContext.h"

#include <memory>

#include "FuzzFolder.h"
#include "designer/model/OneCharset.h"

namespace fuzz {

// Asking for the folder here completes the FuzzFolder singleton before this object, so at exit a
// static context is destroyed first.
FuzzContext::FuzzContext() : m_folder(FuzzFolder::Instance().Path())
{
    const struct {
        int number;
        const char* face;
    } sets[] = {{0, "Arial"}, {238, "Arial"}, {204, "Arial"}, {161, "Arial"}, {162, "Arial"}, {2, "Symbol"}};
    for (const auto& set : sets) {
        auto charset = std::make_unique<COneCharset>();
        charset->m_number = set.number;
        charset->m_fontFace = set.face;
        charset->m_englishName = set.face;
        charset->m_englishShortName = set.face;
        m_funcs.m_charsets.push_back(std::move(charset));
    }
}

int FuzzContext::Show(const std::string&, unsigned style)
{
    return platform::FirstButtonOf(style);
}

}  // namespace fuzz
