/*
 * Parses Rich Text in one forward pass and turns it into runs of bytes, each in one Windows
 * character set. Braces push and pop copies of the formatting state, and control words change the
 * state on top or add text. Text gathers in one pending segment until the font, the weight or the
 * paragraph changes; Flush then picks a character set for it and appends the runs. Damaged input
 * ends the pass through an exception that stays inside the parser, and the caller gets an error
 * text and a line instead of runs.
 */
#include "platform/RtfReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/Charset.h"

namespace platform {

namespace {

constexpr size_t kMaxGroupDepth = 512;
constexpr size_t kMaxControlWordLength = 32;
constexpr size_t kMaxParameterDigits = 10;
constexpr int kMaxUnicodeSkip = 16;

// The sets a character outside its font's set is bound to, in the order they are tried.
constexpr std::array<int, 14> kBindingCharsets{0, 238, 204, 161, 162, 186, 177, 178, 163, 222, 128, 134, 129, 136};

// The Windows character set whose code page that is; none for code pages no set names.
std::optional<int> CharsetOfCodePage(int codePage)
{
    static constexpr std::array<std::pair<int, int>, 16> kSets{{
        {1252, 0},   {1250, 238}, {1251, 204}, {1253, 161}, {1254, 162}, {1255, 177},
        {1256, 178}, {1257, 186}, {1258, 163}, {874, 222},  {932, 128},  {936, 134},
        {949, 129},  {950, 136},  {437, 255},  {CodePage::MacRoman, 77},
    }};
    for (const auto& [page, charset] : kSets)
        if (page == codePage)
            return charset;
    return std::nullopt;
}

// Does not check for surrogates, which TakeUnicode never passes on. U+2014 takes the three-byte
// branch and gives E2 80 94.
std::string EncodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The UTF-8 sequences of a text, one per character (a stray byte stands alone).
std::vector<std::string> SplitUtf8(const std::string& text)
{
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, so substr never returns
        // less than the length the index advances by.
        if (i + length > text.size())
            length = 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// The optionals tell "not stated" from 0, which is a real character set number. When both are
// stated, EncodingOf prefers the character set.
struct FontEntry {
    std::string face;
    std::optional<int> charset;
    std::optional<int> codePage;
};

// How the bytes of a font are taken: kept in its character set, or decoded from a code
// page no set names.
struct FontEncoding {
    int charset = 0;
    bool keepBytes = true;
    int codePage = CodePage::Ansi;
};

// Where characters go: into the pending segment, nowhere, or into the face name of the current
// font table entry.
enum class Destination { Text, Skip, FontTable };

struct CharacterState {
    int font = -1;  // -1: the default font
    bool bold = false;
    int unicodeSkip = 1;
};

// OpenGroup copies the enclosing group, so a change made inside braces ends with them and the
// popped-to state needs no restoring.
struct Group {
    CharacterState state;
    Destination destination = Destination::Text;
};

// A piece of a stretch of text: bytes in the font's set, or characters as UTF-8. Bytes
// of a code page no set names are kept as bytes too, marked so the stretch is decoded,
// and decoded together: a double-byte character needs its two bytes in one conversion.
struct Piece {
    std::string text;
    bool unicode = false;
    bool decoded = false;
};

// Consecutive characters of one font and weight that are not yet runs. No pieces means that no
// stretch has begun, and the other fields are then left over from the last one.
struct Segment {
    int font = -1;
    bool bold = false;
    int line = 0;
    std::vector<Piece> pieces;
};

// Serves one input only, as Parse moves the result out and never resets the position. It holds a
// view, so the caller's text must outlive it.
class RtfParser {
public:
    explicit RtfParser(std::string_view input) : m_input(input) {}

    RtfReadResult Parse()
    {
        // The last stretch is still pending when ParseDocument returns, hence the Flush before the
        // result counts as good. On damage the runs found so far are dropped, so a failed read
        // never carries half a document.
        try {
            ParseDocument();
            Flush();
            m_result.ok = true;
        } catch (const Damage&) {
            m_result.ok = false;
            m_result.document.runs.clear();
        }
        return std::move(m_result);
    }

private:
    struct Damage {};

    // Records the reason and the current line before throwing, because Damage itself carries
    // nothing.
    [[noreturn]] void Fail(const std::string& why)
    {
        m_result.error = why;
        m_result.errorLine = m_line;
        throw Damage{};
    }

    bool AtEnd() const { return m_position >= m_input.size(); }
    char Peek() const { return m_input[m_position]; }

    // Moves over one character and counts a line at LF or at a CR without LF after it, so CR LF
    // counts once. The blanks before the document pass through here as well and count nothing.
    void SkipLineEnd()
    {
        const char c = m_input[m_position++];
        if (c == '\n' || (c == '\r' && (AtEnd() || Peek() != '\n')))
            ++m_line;
    }

    void ParseDocument()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
            SkipLineEnd();
        // This also ensures that the loop below opens a group first, so Top has a group to return
        // for everything that follows.
        if (m_input.substr(m_position, 5) != "{\\rtf")
            Fail("the input does not start as Rich Text");
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '{') {
                ++m_position;
                OpenGroup();
            } else if (c == '}') {
                ++m_position;
                // A fallback does not reach beyond its group: characters still to be left out are
                // forgotten at either brace.
                m_skipLeft = 0;
                m_groups.pop_back();
                // Closing the outermost group ends the document, and whatever follows it is
                // ignored.
                if (m_groups.empty())
                    return;
            } else if (c == '\\') {
                ParseControl();
            } else if (c == '\r' || c == '\n') {
                SkipLineEnd();
            } else {
                ++m_position;
                TakeCharacter(c);
            }
        }
        Fail("the input ends inside a group");
    }

    void OpenGroup()
    {
        if (m_groups.size() >= kMaxGroupDepth)
            Fail("groups nest too deeply");
        m_skipLeft = 0;
        m_groups.push_back(m_groups.empty() ? Group{} : m_groups.back());
    }

    Group& Top() { return m_groups.back(); }

    // One character of the fallback of a \uN is left out.
    bool SkippedAsFallback()
    {
        if (m_skipLeft == 0)
            return false;
        --m_skipLeft;
        return true;
    }

    // Control characters below 0x20 other than a tab are not text. The cast matters where char is
    // signed, as bytes from 0x80 up would otherwise compare as negative and be lost.
    void TakeCharacter(char c)
    {
        if (SkippedAsFallback())
            return;
        const Destination destination = Top().destination;
        if (destination == Destination::FontTable)
            TakeFontNameCharacter(c);
        else if (destination == Destination::Text && (static_cast<unsigned char>(c) >= 0x20 || c == '\t'))
            AddByte(c);
    }

    void TakeFontNameCharacter(char c)
    {
        // Between the ";" of one entry and the \f of the next there is no current entry, and
        // characters there belong to no name.
        if (m_fontEntry < 0)
            return;
        if (c == ';') {
            std::string& face = m_fonts[m_fontEntry].face;
            while (!face.empty() && face.back() == ' ')
                face.pop_back();
            m_fontEntry = -1;
            return;
        }
        std::string& face = m_fonts[m_fontEntry].face;
        // Leading spaces are refused here and trailing ones are cut at the ";", so only spaces
        // inside a face name remain.
        if (!(face.empty() && c == ' '))
            face += c;
    }

    void ParseControl()
    {
        ++m_position;
        if (AtEnd())
            Fail("the input ends inside a control word");
        const char c = Peek();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            ParseControlWord();
        else
            ParseControlSymbol();
    }

    void ParseControlSymbol()
    {
        const char c = m_input[m_position];
        // A backslash before a line end means the same as \par. Of a CR LF only the CR is taken
        // here; the main loop then passes over the LF as a plain line end, so there is one
        // paragraph and one counted line.
        if (c == '\r' || c == '\n') {
            SkipLineEnd();
            if (!SkippedAsFallback())
                Paragraph();
            return;
        }
        ++m_position;
        if (c == '\'') {
            // The digits are read before the fallback test, so a skipped escape such as \'97 goes
            // as one character and does not leave "97" behind as text.
            const unsigned char byte = ReadHexByte();
            if (SkippedAsFallback())
                return;
            if (Top().destination == Destination::Text)
                AddByte(static_cast<char>(byte));
            else if (Top().destination == Destination::FontTable)
                TakeFontNameCharacter(static_cast<char>(byte));
            return;
        }
        if (SkippedAsFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // TakeCharacter tests the fallback again, but the count is known to be 0 here, so no
            // character is counted twice.
            TakeCharacter(c);
            break;
        case '~':
            AddUnicode(0x00A0);
            break;
        case '_':
            AddUnicode(0x2011);
            break;
        case '*':
            // Groups opened inside this one start with the same destination, because OpenGroup
            // copies it.
            Top().destination = Destination::Skip;
            break;
        default:  // optional hyphens, index marks and unknown symbols hold no text
            break;
        }
    }

    unsigned char ReadHexByte()
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            if (AtEnd())
                Fail("the input ends inside a \\' escape");
            const char c = m_input[m_position++];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                Fail("a \\' escape without two hexadecimal digits");
            // The first digit ends up as the high half: "e9" gives 14 * 16 + 9 = 233.
            value = value * 16 + digit;
        }
        return static_cast<unsigned char>(value);
    }

    // Reads the letters, an optional signed number and one optional space, then acts on the word.
    // The main loop continues right behind all of it.
    void ParseControlWord()
    {
        const size_t start = m_position;
        while (!AtEnd() && ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z')))
            ++m_position;
        if (m_position - start > kMaxControlWordLength)
            Fail("a control word too long");
        const std::string word(m_input.substr(start, m_position - start));
        std::optional<long long> parameter;
        const bool negative = !AtEnd() && Peek() == '-';
        if (negative)
            ++m_position;
        const size_t digitsStart = m_position;
        long long value = 0;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (Peek() - '0');
            ++m_position;
            // The test runs after each digit, so value holds at most eleven digits when it fails,
            // far below the limit of long long.
            if (m_position - digitsStart > kMaxParameterDigits)
                Fail("a control word parameter too long");
        }
        if (m_position > digitsStart)
            parameter = negative ? -value : value;
        else if (negative)
            --m_position;  // a hyphen after a word is text
        // One space ends the word and is not text; a second one is. "\b  x" therefore gives " x".
        if (!AtEnd() && Peek() == ' ')
            ++m_position;
        // Raw data has to be jumped over even inside a fallback, since its bytes may look like
        // braces or backslashes and would upset the group nesting.
        if (word == "bin") {
            SkipBinary(parameter.value_or(0));
            return;
        }
        if (SkippedAsFallback())
            return;
        ApplyControlWord(word, parameter);
    }

    void SkipBinary(long long count)
    {
        // Compares with what is left rather than adding to the position, so a huge count cannot
        // overflow.
        if (count < 0 || static_cast<unsigned long long>(count) > m_input.size() - m_position)
            Fail("binary data beyond the end of the input");
        m_position += static_cast<size_t>(count);
    }

    // Words whose group holds no body text, such as tables, pictures, headers and field
    // instructions. Adding a word here drops the rest of its group.
    static const std::unordered_set<std::string>& SkippedDestinations()
    {
        static const std::unordered_set<std::string> kSkipped{
            "colortbl",   "stylesheet", "info",        "pict",          "object",       "header",
            "headerl",    "headerr",    "headerf",     "footer",        "footerl",      "footerr",
            "footerf",    "footnote",   "annotation",  "listtable",     "listoverridetable",
            "revtbl",     "rsidtbl",    "filetbl",     "xmlnstbl",      "themedata",    "colorschememapping",
            "latentstyles", "datastore", "pgdsctbl",   "userprops",     "generator",    "ftnsep",
            "ftnsepc",    "aftnsep",    "aftnsepc",    "fldinst",       "bkmkstart",    "bkmkend",
            "txe",        "xe",         "tc",          "private",       "pntext",       "pntxta",
            "pntxtb",     "listtext",   "shpinst",     "nonshppict",    "mmathPr",      "atnid",
            "atnauthor"};
        return kSkipped;
    }

    void ApplyControlWord(const std::string& word, const std::optional<long long>& parameter)
    {
        const int value = static_cast<int>(parameter.value_or(0));
        // The reference stays valid through the whole method because nothing called from here
        // pushes or pops a group.
        Group& group = Top();
        if (word == "fonttbl") {
            group.destination = Destination::FontTable;
            return;
        }
        if (SkippedDestinations().count(word)) {
            group.destination = Destination::Skip;
            return;
        }
        if (word == "bin")
            return;
        // Inside the font table \f declares an entry, whereas in the text it selects one, so the
        // table must be handled before the character words.
        if (group.destination == Destination::FontTable) {
            ApplyFontTableWord(word, parameter);
            return;
        }
        // The code page and the default font are kept in members and not in the group, so they
        // outlast the group that sets them.
        ApplyDocumentWord(word, parameter);
        if (group.destination != Destination::Text)
            return;
        // \plain resets font and weight but keeps the fallback count, which is not character
        // formatting. \b without a number turns bold on and \b0 turns it off; the test for a
        // missing parameter is needed because value is 0 in both cases. Cells end in a tab and
        // rows in a paragraph, so a table comes out as tab-separated lines.
        if (word == "f")
            group.state.font = value;
        else if (word == "plain")
            group.state = CharacterState{-1, false, group.state.unicodeSkip};
        else if (word == "b")
            group.state.bold = !parameter || value != 0;
        else if (word == "uc")
            group.state.unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip);
        else if (word == "u")
            TakeUnicode(value);
        else if (word == "par" || word == "sect" || word == "page" || word == "row")
            Paragraph();
        else if (word == "line")
            AddByte('\n');
        else if (word == "tab" || word == "cell")
            AddByte('\t');
        else if (auto special = SpecialCharacter(word))
            AddUnicode(*special);
    }

    void ApplyDocumentWord(const std::string& word, const std::optional<long long>& parameter)
    {
        if (word == "ansi")
            m_documentCodePage = CodePage::Ansi;
        else if (word == "mac")
            m_documentCodePage = CodePage::MacRoman;
        else if (word == "pc")
            m_documentCodePage = 437;
        else if (word == "pca")
            m_documentCodePage = 850;
        else if (word == "ansicpg" && parameter)
            m_documentCodePage = static_cast<int>(*parameter);
        else if (word == "deff" && parameter)
            m_defaultFont = static_cast<int>(*parameter);
    }

    void ApplyFontTableWord(const std::string& word, const std::optional<long long>& parameter)
    {
        if (word == "f" && parameter) {
            // A number declared again starts from an empty entry, so the new name is not appended
            // to the old one.
            m_fontEntry = static_cast<int>(*parameter);
            m_fonts[m_fontEntry] = FontEntry{};
        } else if (m_fontEntry >= 0 && word == "fcharset" && parameter) {
            m_fonts[m_fontEntry].charset = static_cast<int>(*parameter);
        } else if (m_fontEntry >= 0 && word == "cpg" && parameter) {
            m_fonts[m_fontEntry].codePage = static_cast<int>(*parameter);
        }
    }

    static std::optional<char32_t> SpecialCharacter(const std::string& word)
    {
        static const std::map<std::string, char32_t> kCharacters{
            {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},
            {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002},   {"qmspace", 0x2005},
        };
        const auto found = kCharacters.find(word);
        if (found == kCharacters.end())
            return std::nullopt;
        return found->second;
    }

    void TakeUnicode(int value)
    {
        const char32_t unit = static_cast<char32_t>(value < 0 ? value + 0x10000 : value) & 0xFFFF;
        // Set before the surrogate branches return, since each half of a pair is followed by its
        // own fallback.
        m_skipLeft = Top().state.unicodeSkip;
        if (unit >= 0xD800 && unit < 0xDC00) {
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A low half
            // with no high half stored adds nothing.
            if (m_highSurrogate)
                AddUnicode(0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
            m_highSurrogate = 0;
            return;
        }
        m_highSurrogate = 0;
        AddUnicode(unit);
    }

    void Paragraph()
    {
        if (Top().destination != Destination::Text)
            return;
        AddByte('\r');
        AddByte('\n');
        // Ends the run with its paragraph and has each paragraph bound to a character set by
        // itself, so one foreign character does not change the set of its neighbours.
        Flush();
    }

    int CurrentFont() const
    {
        const int font = m_groups.back().state.font;
        return font < 0 ? m_defaultFont : font;
    }

    // The font's character set wins, then the font's code page, then the document's. With \pca and
    // a font that states neither, code page 850 has no set, so its bytes are to be decoded and
    // Ansi becomes the first set tried for the result.
    FontEncoding EncodingOf(int font) const
    {
        const auto found = m_fonts.find(font);
        if (found != m_fonts.end() && found->second.charset)
            return {*found->second.charset, true, CodePageOfCharset(*found->second.charset)};
        int codePage = m_documentCodePage;
        if (found != m_fonts.end() && found->second.codePage)
            codePage = *found->second.codePage;
        if (const auto charset = CharsetOfCodePage(codePage))
            return {*charset, true, codePage};
        return {CharsetNumber::Ansi, false, codePage};
    }

    std::string FaceOf(int font) const
    {
        const auto found = m_fonts.find(font);
        return found == m_fonts.end() ? std::string() : found->second.face;
    }

    // Returns the segment that the next character belongs to, flushing the pending one first when
    // the font or weight differs. Formatting words themselves flush nothing, so a change that is
    // undone before the next character does not split a run.
    Segment& SegmentForNow()
    {
        const int font = CurrentFont();
        const bool bold = Top().state.bold;
        if (!m_segment.pieces.empty() && (m_segment.font != font || m_segment.bold != bold))
            Flush();
        if (m_segment.pieces.empty()) {
            m_segment.font = font;
            m_segment.bold = bold;
            // Later characters may stand on other lines; only the first one's line is kept.
            m_segment.line = m_line;
        }
        return m_segment;
    }

    void AddByte(char byte)
    {
        Segment& segment = SegmentForNow();
        const FontEncoding encoding = EncodingOf(segment.font);
        // Bytes below 0x80 do not by themselves force a decoding, so plain ASCII in an unnamed
        // code page stays a simple byte run. The second byte of a double-byte character may thus
        // land in a piece of its own, which SegmentAsUtf8 joins again.
        const bool decoded = !encoding.keepBytes && static_cast<unsigned char>(byte) >= 0x80;
        if (segment.pieces.empty() || segment.pieces.back().unicode || segment.pieces.back().decoded != decoded)
            segment.pieces.push_back({std::string(), false, decoded});
        segment.pieces.back().text += byte;
    }

    void AddUnicode(char32_t character)
    {
        // Each character gets its own piece; SymbolBytes relies on this, as it decodes exactly one
        // character per Unicode piece.
        SegmentForNow().pieces.push_back({EncodeUtf8(character), true});
    }

    // Bytes alone are copied unchanged, which avoids a round trip through UTF-8 that could alter
    // them. As soon as a Unicode or decoded piece is present, the whole stretch is converted,
    // except for the symbol set, whose bytes are glyph numbers and not letters.
    void Flush()
    {
        if (m_segment.pieces.empty())
            return;
        const FontEncoding encoding = EncodingOf(m_segment.font);
        const std::string face = FaceOf(m_segment.font);
        bool hasUnicode = false;
        for (const Piece& piece : m_segment.pieces)
            hasUnicode = hasUnicode || piece.unicode || piece.decoded;
        if (!hasUnicode) {
            std::string bytes;
            for (const Piece& piece : m_segment.pieces)
                bytes += piece.text;
            AppendRun(bytes, face, encoding.charset);
        } else if (encoding.charset == CharsetNumber::Symbol) {
            AppendRun(SymbolBytes(), face, encoding.charset);
        } else {
            BindAndAppend(SegmentAsUtf8(encoding), face, encoding.charset);
        }
        m_segment.pieces.clear();
    }

    // Collects neighbouring byte pieces and converts them in one call when a Unicode piece or the
    // end is reached, so a double-byte character split over two pieces stays whole.
    std::string SegmentAsUtf8(const FontEncoding& encoding) const
    {
        std::string utf8;
        std::string pendingBytes;
        for (const Piece& piece : m_segment.pieces) {
            if (!piece.unicode) {
                pendingBytes += piece.text;
                continue;
            }
            utf8 += CodePageToUtf8(pendingBytes, encoding.codePage);
            pendingBytes.clear();
            utf8 += piece.text;
        }
        return utf8 + CodePageToUtf8(pendingBytes, encoding.codePage);
    }

    // The symbol face's glyphs are bytes; editors write them as U+F0xx or U+00xx.
    std::string SymbolBytes()
    {
        std::string bytes;
        for (const Piece& piece : m_segment.pieces) {
            if (!piece.unicode) {
                bytes += piece.text;
                continue;
            }
            const std::string latin = Utf8ToCodePage(piece.text, CodePage::Symbol);
            const char32_t code = DecodeUtf8(piece.text);
            // U+F0B7 becomes the byte B7. A character outside both ranges has no glyph number and
            // is counted as replaced.
            if (code >= 0xF000 && code <= 0xF0FF)
                bytes += static_cast<char>(code - 0xF000);
            else if (code < 0x100)
                bytes += latin;
            else
                bytes += Replaced();
        }
        return bytes;
    }

    // Expects exactly one non-empty sequence, as EncodeUtf8 makes them. The mask strips the length
    // bits of the lead byte, and each further byte adds six bits: E2 80 94 gives 0x2014.
    static char32_t DecodeUtf8(const std::string& text)
    {
        const unsigned char lead = static_cast<unsigned char>(text[0]);
        if (lead < 0x80 || text.size() < 2)
            return lead;
        char32_t code = lead & (text.size() == 2 ? 0x1F : text.size() == 3 ? 0x0F : 0x07);
        for (size_t i = 1; i < text.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        return code;
    }

    char Replaced()
    {
        // The old count is compared, so only the first replacement sets the line. That is the line
        // on which the segment starts, which may lie before the character's own.
        if (m_result.replacedCharacters++ == 0)
            m_result.firstReplacedLine = m_segment.line;
        return '?';
    }

    // The declared set comes first and is not repeated: 238 gives 238, 0, 204 and so on.
    static std::vector<int> CandidatesFor(int declared)
    {
        std::vector<int> candidates{declared};
        for (int charset : kBindingCharsets)
            if (charset != declared)
                candidates.push_back(charset);
        return candidates;
    }

    // Looks for one set that holds the whole stretch, so that it stays a single run. Cyrillic text
    // in a font declared as 0 fails in 0 and 238 and becomes one run in 204.
    void BindAndAppend(const std::string& utf8, const std::string& face, int declared)
    {
        const std::vector<int> candidates = CandidatesFor(declared);
        for (int charset : candidates) {
            bool replaced = false;
            std::string bytes = Utf8ToCharset(utf8, charset, &replaced);
            if (!replaced) {
                AppendRun(bytes, face, charset);
                return;
            }
        }
        BindEachCharacter(utf8, face, candidates);
    }

    // No one set holds the stretch: each character stays in the set of the one before when
    // that holds it, else goes to the first set that does.
    void BindEachCharacter(const std::string& utf8, const std::string& face, const std::vector<int>& candidates)
    {
        std::string bytes;
        int current = candidates.front();
        for (const std::string& character : SplitUtf8(utf8)) {
            int chosen = -1;
            std::string encoded;
            // The current set is tried first to keep runs long; its second appearance among the
            // candidates only repeats a failed try.
            std::vector<int> order{current};
            order.insert(order.end(), candidates.begin(), candidates.end());
            for (int charset : order) {
                bool replaced = false;
                encoded = Utf8ToCharset(character, charset, &replaced);
                if (!replaced) {
                    chosen = charset;
                    break;
                }
            }
            if (chosen < 0) {
                // The question mark stays in the current set, so a character that no set holds
                // does not split the run.
                chosen = current;
                encoded = std::string(1, Replaced());
            }
            // The collected bytes belong to the old set and must go out before current changes.
            if (chosen != current && !bytes.empty()) {
                AppendRun(bytes, face, current);
                bytes.clear();
            }
            current = chosen;
            bytes += encoded;
        }
        AppendRun(bytes, face, current);
    }

    void AppendRun(const std::string& bytes, const std::string& face, int charset)
    {
        // Lets callers pass what they have collected without testing it; no empty run enters the
        // document.
        if (bytes.empty())
            return;
        // Weight and line come from the pending segment, so this must run before another segment
        // begins. All runs split from one stretch share its line.
        m_result.document.runs.push_back({bytes, face, charset, m_segment.bold, m_segment.line});
    }

    std::string_view m_input;
    size_t m_position = 0;
    int m_line = 1;
    std::vector<Group> m_groups;
    std::map<int, FontEntry> m_fonts;
    // The font table entry being read, or -1 between entries.
    int m_fontEntry = -1;
    int m_defaultFont = 0;
    int m_documentCodePage = CodePage::Ansi;
    int m_skipLeft = 0;
    // The first half of a surrogate pair waiting for its second, or 0.
    char32_t m_highSurrogate = 0;
    Segment m_segment;
    RtfReadResult m_result;
};

}  // namespace

// Every call has a parser of its own, so calls share no parsing state.
RtfReadResult ReadRtf(std::string_view input)
{
    return RtfParser(input).Parse();
}

}  // namespace platform
