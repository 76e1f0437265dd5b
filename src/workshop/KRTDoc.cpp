/*
 * Holds the three text lists of one language and moves them to and from disk, through a compiled
 * text set or the language text file functions, as the mode given at construction decides. Load
 * has to succeed before Save, because it leaves the state that saving builds on: the compiled set
 * in one mode, the list counts in the other. A successful save clears the modified mark, and the
 * listener hears of that as of any other change of the mark.
 */
#include "workshop/KRTDoc.h"

#include "platform/MessageSink.h"
#include "workshop/KrtTexts.h"

namespace {

void ShowCompiledResult(const CompiledTextResult& result)
{
    // text numbers: 130, 174-176, 46880-46882
    KrtMessage(static_cast<unsigned>(result.message), {result.path},
               platform::MessageStyle::Ok | platform::MessageStyle::IconError);
}

}  // namespace

CKRTDoc::CKRTDoc(Mode mode, int language, std::string projectDir, std::string projectFile, std::string path)
    : m_mode(mode),
      m_language(language),
      m_projectDir(std::move(projectDir)),
      m_projectFile(std::move(projectFile)),
      m_path(std::move(path))
{
}

std::string CKRTDoc::GetFileName() const
{
    const size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

TextList& CKRTDoc::List(int kind)
{
    // A kind such as 5 or -1 gives index 0, so the index stays within the three lists.
    return m_lists[kind == 1 || kind == 2 ? static_cast<size_t>(kind) : 0];
}

bool CKRTDoc::Load()
{
    if (m_mode == Mode::CompiledText) {
        auto set = std::make_unique<CCompiledTextSet>(m_path);
        const CompiledTextResult result = set->Load(m_lists);
        if (!result.Ok()) {
            ShowCompiledResult(result);
            return false;
        }
        // Kept only after a good load, since Save stores through this same set and returns false
        // without one.
        m_compiled = std::move(set);
    } else {
        // Read into a local set first, so a failed read leaves m_lists untouched.
        TextListSet read;
        // The workshop reads no project file: the project counts as current.
        if (LoadLanguageTexts(0, m_projectDir, m_projectFile, m_language, read[0], read[1], read[2]) != 1)
            return false;
        m_lists = std::move(read);
    }
    // Save hands these counts to SyncLanguageTexts, so they must describe the lists as read,
    // before any edit.
    MarkTextListsInLine(m_counts, m_lists[0], m_lists[1], m_lists[2]);
    return true;
}

bool CKRTDoc::Save()
{
    bool written = false;
    if (m_mode == Mode::CompiledText) {
        const CompiledTextResult result = m_compiled ? m_compiled->Store(m_lists) : CompiledTextResult{};
        written = m_compiled && result.Ok();
        if (m_compiled && !result.Ok())
            ShowCompiledResult(result);
    } else {
        // Writes this language's file and, when a count changed, brings the other
        // languages' files to the same numbers.
        written = SyncLanguageTexts(0, m_projectDir, m_projectFile, m_language, m_lists[0], m_lists[1], m_lists[2],
                                    m_counts, 0, nullptr) == 1;
    }
    if (written)
        SetModifiedFlag(false);
    return written;
}

void CKRTDoc::UpdateModifiedMark()
{
    if (m_modified)
        return;
    SetModifiedFlag(true);
}

void CKRTDoc::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    // Stored before the call, so a listener that asks IsModified gets the new state.
    m_modified = modified;
    if (m_modifiedListener)
        m_modifiedListener();
}
