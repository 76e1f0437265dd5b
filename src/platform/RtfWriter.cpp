/*
 * Turns a document's runs into one Rich Text group: header, font table, tab stops, then the text.
 * WriteRtf first gathers the distinct pairs of face and character set, and the position of a pair
 * in that list is the number its runs use with \f. All output passes through one RtfOutput, which
 * remembers whether the last thing written was a control word and so whether text needs a space
 * before it. Font and bold words are written only where a run differs from the one before.
 */
#include "platform/RtfWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

using FontKey = std::pair<std::string, int>;

std::vector<FontKey> FontTableOf(const RtfDocument& document)
{
    std::vector<FontKey> fonts;
    for (const RtfRun& run : document.runs) {
        FontKey key{run.fontFace, run.charset};
        if (std::find(fonts.begin(), fonts.end(), key) == fonts.end())
            fonts.push_back(key);
    }
    // The header names font 0 as the default, so the table needs an entry even when the document
    // has no runs.
    if (fonts.empty())
        fonts.push_back({"Arial", 0});
    return fonts;
}

// Relies on the list having been built from the same document: a run that is not in it would get
// an index one past the end.
int FontIndexOf(const std::vector<FontKey>& fonts, const RtfRun& run)
{
    const auto found = std::find(fonts.begin(), fonts.end(), FontKey{run.fontFace, run.charset});
    return static_cast<int>(found - fonts.begin());
}

// Writes control words back to back and puts the one delimiting space in only where text
// follows, so the output reads as the RTF of a plain editor.
class RtfOutput {
public:
    void Control(const std::string& word)
    {
        // No space is written yet, because a following backslash, brace or line end closes the
        // word by itself. Text is what needs one: "2" straight after \f1 would read as \f12.
        m_out += '\\';
        m_out += word;
        m_delimit = true;
    }
    void Control(const std::string& word, int parameter) { Control(word + std::to_string(parameter)); }

    void Hex(unsigned char byte)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        m_out += "\\'";
        m_out += kDigits[byte >> 4];
        m_out += kDigits[byte & 0x0F];
        // An escape is exactly two digits long, so text can follow it directly, and a space here
        // would show up as text.
        m_delimit = false;
    }

    void Text(char character)
    {
        if (m_delimit)
            m_out += ' ';
        m_out += character;
        m_delimit = false;
    }

    // Structure that needs no delimiter: braces and line ends of the file itself.
    void Raw(const std::string& text)
    {
        m_out += text;
        m_delimit = false;
    }

    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
    bool m_delimit = false;
};

void WriteFontTable(RtfOutput& out, const std::vector<FontKey>& fonts)
{
    out.Raw("{");
    out.Control("fonttbl");
    for (size_t i = 0; i < fonts.size(); ++i) {
        out.Raw("{");
        out.Control("f", static_cast<int>(i));
        out.Control("fnil");
        out.Control("fcharset", fonts[i].second);
        for (char c : fonts[i].first) {
            // These three characters would otherwise open an escape or a group and end the entry
            // early.
            if (c == '\\' || c == '{' || c == '}')
                out.Hex(static_cast<unsigned char>(c));
            else
                out.Text(c);
        }
        out.Raw(";}");
    }
    out.Raw("}\r\n");
}

void WriteRunText(RtfOutput& out, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Only the pair counts as a paragraph end; a CR without a LF after it falls through to the
        // hex branch as \'0d.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.Control("par");
            // The line end only makes the file readable, as readers skip it, but it also closes
            // \par, so no space is needed.
            out.Raw("\r\n");
            ++i;
        } else if (c == '\n') {
            out.Control("line");
        } else if (c == '\t') {
            out.Control("tab");
        } else if (c == '\\' || c == '{' || c == '}') {
            out.Raw(std::string("\\") + static_cast<char>(c));
        } else if (c < 0x20 || c >= 0x7F) {
            out.Hex(c);
        } else {
            out.Text(static_cast<char>(c));
        }
    }
}

}  // namespace

std::string WriteRtf(const RtfDocument& document)
{
    const std::vector<FontKey> fonts = FontTableOf(document);
    RtfOutput out;
    out.Raw("{");
    out.Control("rtf1");
    out.Control("ansi");
    out.Control("ansicpg1252");
    out.Control("deff0");
    WriteFontTable(out, fonts);
    out.Control("pard");
    for (int stop : document.tabStops)
        out.Control("tx", stop);
    out.Control("plain");
    // No index equals -1, so the first run always names its font; bold starts as false because
    // \plain has just switched it off.
    int font = -1;
    bool bold = false;
    for (const RtfRun& run : document.runs) {
        const int index = FontIndexOf(fonts, run);
        if (index != font) {
            out.Control("f", index);
            font = index;
        }
        if (run.bold != bold) {
            out.Control(run.bold ? "b" : "b0");
            bold = run.bold;
        }
        WriteRunText(out, run.text);
    }
    out.Raw("}\r\n");
    return out.Take();
}

}  // namespace platform
