// Writes the default language table LANGUAGE.CFG from its text source, through the class
// the designer reads it with.
//
//   vantrel_languagecfg <LANGUAGE.CFG> <FUNCS.CFG> <languages.txt>
//
// A source line that breaks a rule is reported with its file and line, and nothing is
// written.

#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "platform/Archive.h"
#include "platform/Charset.h"
#include "platform/FileBytes.h"

namespace {

using Fields = std::vector<std::string>;

// Strips the carriage return along with blanks and tabs, because the source is opened in binary
// mode and a CRLF line still carries its \r. A text made of nothing else gives an empty string.
std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

Fields SplitFields(const std::string& line)
{
    Fields fields;
    std::stringstream stream(line);
    std::string field;
    // Nothing behind a final "|" yields no field, so "language|3|Name|" splits into three fields
    // and is refused by ReadLine. An empty field between two bars is kept.
    while (std::getline(stream, field, '|'))
        fields.push_back(Trim(field));
    return fields;
}

bool ParseNumber(const std::string& text, long long minimum, long long maximum, long long& value)
{
    // Digits only, so a sign is refused, and at most nine of them with leading zeros counted,
    // which leaves std::stoll nothing too large to throw for.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return false;
    // Stored even when the range check below fails, so callers must go by the result and not by
    // the value.
    value = std::stoll(text);
    return value >= minimum && value <= maximum;
}

// Gathers the language table from the source text. Faults are collected instead of ending the
// reading, so one run can report several, and the table is fit for saving only when Read returned
// true. The catalogue is held by reference and must outlive this object.
class LanguageSource {
public:
    explicit LanguageSource(const CFuncs& funcs) : m_funcs(funcs)
    {
        // The slots exist from the start but hold no language, so ReadLanguage can index by number
        // and a slot still empty at the end shows a missing language.
        m_table.m_languages.resize(CLanguageData::kLanguageCount);
    }

    bool Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            return false;
        }
        m_file = path;
        std::string line;
        while (std::getline(in, line)) {
            // Counted before blank and comment lines are passed over, so the numbers in messages
            // match the source.
            ++m_line;
            const std::string text = Trim(line);
            if (!text.empty() && text[0] != '#')
                ReadLine(SplitFields(text));
        }
        // A line refused for its name, fonts or settings leaves its slot empty too, so that
        // language is reported here as well.
        for (size_t i = 0; i < m_table.m_languages.size(); ++i)
            if (!m_table.m_languages[i])
                m_errors.push_back(m_file + ": language " + std::to_string(i) + " is missing");
        return m_errors.empty();
    }

    const std::vector<std::string>& Errors() const { return m_errors; }
    CLanguageData& Table() { return m_table; }

private:
    void Error(const std::string& what)
    {
        m_errors.push_back(m_file + ":" + std::to_string(m_line) + ": " + what);
    }

    void ReadLine(const Fields& fields)
    {
        // The line was not empty, so there is a first field to look at. A language has four
        // fields, or seven when it brings flags, font slot and size; five or six are refused.
        if (fields[0] == "options" && fields.size() == 2)
            ReadOptions(fields[1]);
        else if (fields[0] == "language" && (fields.size() == 4 || fields.size() == 7))
            ReadLanguage(fields);
        else
            Error("not an options or language line of the expected fields");
    }

    void ReadOptions(const std::string& text)
    {
        long long options = 0;
        // A number out of range is still stored below, but the recorded error makes Read return
        // false and main then stops before saving.
        if (!ParseNumber(text, 0, 1, options))
            Error("options must be 0 or 1");
        m_table.m_options = static_cast<int32_t>(options);
    }

    void ReadLanguage(const Fields& fields)
    {
        long long number = 0;
        if (!ParseNumber(fields[1], 0, CLanguageData::kLanguageCount - 1, number))
            return Error("the language number must be 0 to 99");
        auto& slot = m_table.m_languages[static_cast<size_t>(number)];
        if (slot)
            return Error("language " + fields[1] + " is given twice");
        // Built apart and moved into its slot only when complete. The order of the calls matters:
        // ReadSettings checks the font slot against the numbers ReadFontNumbers has just stored.
        auto language = std::make_unique<COneLanguage>();
        if (!ReadName(fields[2], *language) || !ReadFontNumbers(fields[3], *language) ||
            (fields.size() == 7 && !ReadSettings(fields, *language)))
            return;
        slot = std::move(language);
    }

    bool ReadName(const std::string& text, COneLanguage& language)
    {
        bool replaced = false;
        language.m_name = platform::Utf8ToCodePage(text, platform::CodePage::Ansi, &replaced);
        // The length is taken after the conversion, so a letter of two bytes in UTF-8 counts as
        // one.
        if (replaced || text.empty() || language.m_name.size() > COneLanguage::kMaxNameLength) {
            Error("the name must be 1 to 20 characters of code page 1252");
            return false;
        }
        return true;
    }

    bool ReadFontNumbers(const std::string& text, COneLanguage& language)
    {
        std::stringstream stream(text);
        std::string word;
        while (stream >> word) {
            long long number = 0;
            if (!ParseNumber(word, 0, 0xFFFF, number) || !m_funcs.FindFontByNumber(static_cast<int>(number))) {
                Error("font " + word + " is not a font of FUNCS.CFG");
                return false;
            }
            // Order and repeats are kept, because a position in this list is what the font slot in
            // ReadSettings counts from 0.
            language.m_fontNumbers.push_back(static_cast<uint16_t>(number));
        }
        if (language.m_fontNumbers.empty()) {
            Error("a language needs at least one font slot");
            return false;
        }
        return true;
    }

    bool ReadSettings(const Fields& fields, COneLanguage& language)
    {
        long long flags = 0;
        long long slot = 0;
        long long size = 0;
        // With two fonts the slot may be 0 or 1. The list is not empty here, since ReadFontNumbers
        // refuses that. The language is changed only after all three numbers have passed.
        if (!ParseNumber(fields[4], 0, 1, flags) ||
            !ParseNumber(fields[5], 0, static_cast<long long>(language.m_fontNumbers.size()) - 1, slot) ||
            !ParseNumber(fields[6], 1, 999, size)) {
            Error("flags 0 or 1, a font slot of the language and a size of 1 to 999 expected");
            return false;
        }
        language.m_flags = static_cast<int32_t>(flags);
        language.m_fontSlot = static_cast<int32_t>(slot);
        language.m_fontSize = static_cast<int32_t>(size);
        return true;
    }

    const CFuncs& m_funcs;
    CLanguageData m_table;
    std::string m_file;
    int m_line = 0;
    std::vector<std::string> m_errors;
};

// The file as the designer reads it must give back what was written.
bool CheckWritten(const std::string& path, const CLanguageData& written)
{
    const platform::FileReadResult bytes = platform::ReadFileBytes(path);
    CLanguageData read;
    bool same = false;
    if (bytes.ok) {
        try {
            // The archive works on a view of bytes.bytes, so that buffer has to stay alive until
            // Serialize is done.
            platform::Archive archive{std::span<const uint8_t>(bytes.bytes)};
            read.Serialize(archive);
            // Bytes left over at the end count as a mismatch. The sizes are compared before the
            // loop, which uses one index for both tables.
            same = archive.AtEnd() && read.m_compareResult == 0 && read.m_options == written.m_options &&
                   read.m_languages.size() == written.m_languages.size();
            for (size_t i = 0; same && i < read.m_languages.size(); ++i)
                same = read.m_languages[i]->m_name == written.m_languages[i]->m_name &&
                       read.m_languages[i]->m_fontNumbers == written.m_languages[i]->m_fontNumbers;
        } catch (const platform::ArchiveError&) {
            // A file the archive cannot follow is treated like any other difference, so main sees
            // a plain false.
            same = false;
        }
    }
    if (!same)
        std::fprintf(stderr, "%s: the written table does not read back\n", path.c_str());
    return same;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <LANGUAGE.CFG> <FUNCS.CFG> <languages.txt>\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    // Declared before the source, which keeps a reference to it for the font lookups. Load reports
    // success with 0, while SaveLanguages further down does so with 1.
    CFuncs funcs;
    if (funcs.Load(argv[2], CFuncs::FontCheck::Skip) != 0) {
        std::fprintf(stderr, "%s: the function catalogue cannot be read\n", argv[2]);
        return 1;
    }
    LanguageSource source(funcs);
    const bool ok = source.Read(argv[3]);
    for (const std::string& error : source.Errors())
        std::fprintf(stderr, "%s\n", error.c_str());
    if (!ok)
        return 1;
    if (source.Table().SaveLanguages(output) != 1) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return CheckWritten(output, source.Table()) ? 0 : 1;
}
