#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class COneRcpTag;
class CRcpHeader;

namespace platform {
class CompileLog;
}

// Recipe reference files (.ref) and recipe data files (.act) begin with a CRcpHeader and
// its tag columns. Recipe text files hold one line per record in fixed columns of
// L = 37 + 19n bytes (n tag columns): the flag character, TAB, the name in 32 bytes
// (left-aligned), TAB, per column 18 bytes (right-aligned) and a TAB, then CR LF, which
// the last line leaves out. The first line names the recipe and its columns, the others
// hold one record each. The free form a user edits has the same fields separated by
// single TABs, of any width.

// The mark of a column whose tag does not exist; written as blanks, read as empty.
inline constexpr std::string_view kMissingTagMark = "> ??? <";

inline constexpr size_t kRecipeNameWidth = 32;
inline constexpr size_t kRecipeColumnWidth = 18;

// The length of a fixed-column line of that many columns, CR LF included.
size_t RecipeRecordLength(size_t columnCount);

// Reads the head and columns of <folder><name>.act (data-file flag) or .ref. Only the file
// name is lower-cased; the folder is kept and the file found whatever its case. A file
// that cannot be read gives message 107, a damaged one 16101, as error lines of the log
// (nothing without one); a head without the signature "RCPREF" gives 0 silently. Read
// files are noted with message 449 as an information line. The header changes only when
// the whole head was read. The head's size word, or 0.
uint32_t ReadRecipeDataFile(platform::CompileLog* log, const std::string& folder, const std::string& name,
                            CRcpHeader& header, bool dataFile);

// Rewrites a recipe text file of the header's layout in the fixed-column form. The
// record buffer is the work line, resized to the record length. 0 done; 1 content
// refused (too few lines, a line with another number of fields, first-line column names
// not those of the header in order, a name longer than 32 or a value or column name
// longer than 18 bytes (message 16136 naming the line), a value that is not a number
// (message 16137 naming the line; a blank value is none)); 2 a file could not be read (354) or written (120).
// Messages go into the log as errors, none without a log. A refused file stays as it was.
int WriteRecipeTextFile(platform::CompileLog* log, const std::string& path, std::string& recordBuffer,
                        size_t recordLength, const CRcpHeader& header);

// Fills the buffer with one fixed-column record line from a free-form line (which ends
// with a TAB; empty for none): the flag character when the line's first field begins with
// it, the record name, and for each column name of the first line the value of the
// header's column of that name. Fields are cut to their columns. A blank field is a blank
// value. 1 when a value present does not begin with a digit or "-", else 0.
int FormatRecipeHeaderLine(const std::vector<std::string>& columnNames, std::string& buffer, size_t recordLength,
                           std::string_view line, char flag, const CRcpHeader& header);

// Fills the buffer with the fixed-column first line: the flag character, the recipe name
// and the column names (the missing-tag mark as blanks). Always 0.
int FormatRecipeRecordLine(const std::string& recipeName, const std::vector<std::string>& columnNames,
                           std::string& buffer, size_t recordLength, char flag);

// The field between the index-th TAB and the next (field 0 from the start); the line
// must end with a TAB. With the trim flag blanks around the field are removed. 1 when
// the field exists, else 0 with the text unchanged.
int GetTabField(size_t index, std::string_view line, std::string& text, bool trim);

// The index of the first column with that name (ignoring case), -1 when none.
int FindRcpTagIndex(const std::string& name, const std::vector<std::unique_ptr<COneRcpTag>>& tags);
