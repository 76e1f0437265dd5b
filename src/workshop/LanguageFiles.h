#pragma once

#include <string>
#include <vector>

// The files of the project's languages in the project folder: in mode "g" one language
// file {title}.gNN, in mode "t" the three compiled text files {title}.tNN, .hNN and .eNN.
// Creating a language copies the files of a source language; deleting removes them.
class LanguageFiles {
public:
    enum class DeleteResult { Deleted, Skipped, Failed };

    LanguageFiles(std::string projectDir, std::string title, bool compiled);

    // {title} with the extension of the language and text kind (0 standard, 1 help,
    // 2 error); in mode "g" the kind does not count.
    std::string FileName(int language, int kind) const;
    // The file in the project folder, in its real spelling when it exists.
    std::string Path(int language, int kind) const;
    bool Exists(int language, int kind) const;
    // The languages below count whose file of the kind exists, in order: the sources a
    // new language can be copied from.
    std::vector<int> Sources(int count, int kind) const;

    // Copies the file or files of the source language to those of the target language,
    // overwriting a target. All files arrive or none: a copy that fails leaves no part
    // of the set behind. Empty on success, else the file that could not be made.
    std::string Copy(int source, int target) const;
    // Removes the file or files of the language. In mode "t" the set is removed only
    // when its help and error files are both there (Skipped otherwise); failed names the
    // file that stayed.
    DeleteResult Delete(int language, std::string* failed) const;

    // The language table of a project opened in that folder: {title}.lng there. A
    // compiled tree's appl/txt/ folder holds none; when the tree is a project's output
    // tree (its folder named after the title), the table is the project's own beside the
    // tree, {tree's folder}.lng, so the languages keep their names. Without either the
    // name in the folder is given (the default table follows).
    static std::string TablePath(const std::string& projectDir, const std::string& title, bool compiled);

    // The language numbers of the rows picked in a list of every language (ascending
    // rows), in the order they are worked on: the last row first.
    static std::vector<int> ChosenFromRows(const std::vector<int>& ascendingRows);
    // The language number at the start of a source entry ("%02d:"), 0 when there is none.
    static int NumberOfEntry(const std::string& entry);

private:
    std::vector<int> Kinds() const;

    std::string m_projectDir;
    std::string m_title;
    bool m_compiled;
};
