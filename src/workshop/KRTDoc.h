#pragma once

#include <functional>
#include <memory>
#include <string>

#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneText.h"
#include "workshop/CompiledTextSet.h"

// One language of the open project: its standard, help and error texts, read from and
// written to the language text file {title}.gNN (mode "g") or the three compiled text
// files {title}.tNN, .hNN, .eNN (mode "t"). The document keeps the mode it was opened
// in, whatever project is opened later.
class CKRTDoc {
public:
    enum class Mode { LanguageFile, CompiledText };

    // path: the folder and file of {title}.gNN or {title}.tNN; projectFile: the project's
    // file name ({title}.prj or {title}.tNN), whose title names the language files.
    CKRTDoc(Mode mode, int language, std::string projectDir, std::string projectFile, std::string path);

    // Reads the language; false after the reader's message, with no texts taken.
    bool Load();
    // Writes the language (mode "g": the other languages kept in step when a count
    // changed). True when written, the modified mark then cleared; false after the
    // writer's message, the document still modified and every file as it was.
    bool Save();

    Mode GetMode() const { return m_mode; }
    int Language() const { return m_language; }
    const std::string& Path() const { return m_path; }
    // The file-name part of the path.
    std::string GetFileName() const;

    TextListSet& Lists() { return m_lists; }
    const TextListSet& Lists() const { return m_lists; }
    // The list of that kind: 1 help, 2 error, any other standard texts.
    TextList& List(int kind);

    bool IsModified() const { return m_modified; }
    // Marks the document modified; the listener hears of the change from unmodified only.
    void UpdateModifiedMark();
    void SetModifiedFlag(bool modified);
    // Called when the modified mark changes (the windows' "*").
    void SetModifiedListener(std::function<void()> listener) { m_modifiedListener = std::move(listener); }

    // Compiled mode: the header values kept from the load.
    const CCompiledTextSet* CompiledSet() const { return m_compiled.get(); }

private:
    Mode m_mode;
    int m_language;
    std::string m_projectDir;
    std::string m_projectFile;
    std::string m_path;
    TextListSet m_lists;
    TextListCounts m_counts{};
    bool m_modified = false;
    std::unique_ptr<CCompiledTextSet> m_compiled;
    std::function<void()> m_modifiedListener;
};
