/*
 * Moves numbered texts between a text list and a file, as Rich Text or as plain records. Export
 * indexes the list by number, walks the number range upwards and builds the whole content in
 * memory before one write. Import reads the whole file, flattens Rich Text into one buffer, and
 * RecordParser cuts the buffer at record headers into a separate list that ImportTexts then
 * appends to the caller's. For Rich Text, SourcePositions leads from a buffer offset back to its
 * run, which gives the character set and the line for messages.
 */
#include "designer/model/TextExchange.h"

#include <algorithm>
#include <span>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneExpText.h"
#include "platform/Archive.h"
#include "platform/Charset.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/Progress.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace {

constexpr int kHighestImportNumber = 0xFFFE;
// Six digits keep the number at 999999 at most, so building it cannot overflow an int.
constexpr size_t kMaxHeaderDigits = 6;
constexpr size_t kProgressStep = 100;
constexpr int kTabStopTwips = 1200;
constexpr int kStatusLine = 0;

bool IsRichTextExtension(const std::string& extension)
{
    return platform::NamesEqualIgnoringCase(extension, "rtf");
}

// The first text of each number, so a range is walked once however many texts there are.
class TextsByNumber {
public:
    // One slot per number from 0 to kNoNumber, filled only while still null, so the earliest of
    // several texts with one number stays. The pointers borrow from the list, which must not
    // change while this object is in use.
    explicit TextsByNumber(const TextList& list) : m_texts(COneText::kNoNumber + 1, nullptr)
    {
        for (const auto& text : list) {
            if (text && text->m_number >= 0 && text->m_number <= COneText::kNoNumber && !m_texts[text->m_number])
                m_texts[text->m_number] = text.get();
        }
    }

    const COneText* Find(int number) const
    {
        return number >= 0 && number <= COneText::kNoNumber ? m_texts[number] : nullptr;
    }

private:
    std::vector<const COneText*> m_texts;
};

struct RangeBounds {
    int first;
    int last;
    int Count() const { return last >= first ? last - first + 1 : 0; }
};

// Keeps the range within the slots of TextsByNumber. A range wholly below 0 comes out reversed,
// such as 0 to -1, and loops over it do not run.
RangeBounds ClampRange(int first, int last)
{
    return {std::max(first, 0), std::min(last, static_cast<int>(COneText::kNoNumber))};
}

void StartProgress(platform::Progress* progress, unsigned statusText, int range)
{
    if (!progress)
        return;
    // text numbers: passed in
    progress->SetStatusText(LoadResString(statusText), kStatusLine);
    progress->SetRange(0, range);
    progress->SetPosition(0);
}

bool StepAndCheckCancel(platform::Progress* progress)
{
    if (!progress)
        return false;
    progress->Step();
    return progress->CheckCancel();
}

const CFuncs* Catalogue()
{
    return GetModelContext().GetFuncs();
}

std::string CharsetName(int charset)
{
    const CFuncs* funcs = Catalogue();
    return funcs ? funcs->GetCharsetName(charset, false) : std::string();
}

bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes)
{
    if (platform::WriteFileBytes(path, bytes).ok)
        return true;
    MessageBoxById(120, path, platform::MessageStyle::IconError);
    return false;
}

int ExportExchangeFile(const std::string& path, RangeBounds range, const TextList& list,
                       platform::Progress* progress)
{
    const TextsByNumber texts(list);
    platform::Archive archive;
    COneExpText record;
    int result = ExportResult::Exported;
    bool asked = false;
    for (int number = range.first; number <= range.last; ++number) {
        if (StepAndCheckCancel(progress)) {
            result = ExportResult::Failed;
            // Leaves only the loop: the records made so far are still written below.
            break;
        }
        const COneText* text = texts.Find(number);
        if (!text)
            continue;
        record.m_text = text->m_text;
        record.m_number = text->m_number;
        record.m_charset = text->m_charset;
        if (record.m_charset != 0 && !asked) {
            asked = true;
            const int answer = MessageBoxById(879, {CharsetName(0), record.m_number, CharsetName(record.m_charset)},
                                              platform::MessageStyle::YesNo | platform::MessageStyle::IconWarning);
            if (answer != platform::MessageResult::Yes)
                return ExportResult::Failed;
            result = ExportResult::ExportedWithCharsetWarning;
        }
        record.Serialize(archive);
    }
    if (!WriteBytes(path, archive.Bytes()))
        return ExportResult::Failed;
    return result;
}

// "a" CR LF "b" becomes "a" CR LF TAB "b", which RemoveContinuationTabs undoes on import.
std::string WithContinuationTabs(const std::string& text)
{
    std::string expanded;
    expanded.reserve(text.size() + 8);
    for (char c : text) {
        expanded += c;
        if (c == '\n')
            expanded += '\t';
    }
    return expanded;
}

struct CharsetFont {
    std::string face;
    int windowsCharset;
};

CharsetFont FontOfCharset(int charset)
{
    const CFuncs* funcs = Catalogue();
    // Without a catalogue, set 0 is marked ANSI and any other set only as the default one, which
    // TakeCharacter reads back as set 0.
    if (!funcs)
        return {"Arial", charset == 0 ? platform::CharsetNumber::Ansi : platform::CharsetNumber::Default};
    std::string face = funcs->GetCharsetFont(charset);
    if (face.size() > kMaxFontFaceBytes)
        face.resize(kMaxFontFaceBytes);
    return {face, funcs->GetCharsetNumber(charset)};
}

// The catalogue set of a Windows character set as the import takes it: by number, and
// when that gives the standard set or none, by face when that names a later set; -1 for
// a set the catalogue does not know.
int CatalogueCharsetOf(int windowsCharset, const std::string& face)
{
    const CFuncs* funcs = Catalogue();
    if (!funcs)
        return 0;
    int charset = funcs->FindCharsetIndex(windowsCharset);
    if (charset <= 0) {
        const int byFont = funcs->FindCharsetByFont(face);
        // Only a later set is taken from the face, so a number the catalogue does not know stays
        // negative when its face belongs to set 0.
        if (byFont > 0)
            charset = byFont;
    }
    return charset;
}

// Where each byte of the import buffer comes from: the Rich Text run (its font and its
// line in the file), or for plain input the line counted in the buffer.
class SourcePositions {
public:
    // Keeps only a view and a pointer: both must outlive it, and the buffer must be the document's
    // own text for offsets to fit the runs.
    SourcePositions(std::string_view buffer, const platform::RtfDocument* richText)
        : m_buffer(buffer), m_richText(richText)
    {
        if (richText)
            m_runStarts = richText->RunStarts();
    }

    const platform::RtfRun* RunAt(size_t offset) const
    {
        if (!m_richText || m_runStarts.empty())
            return nullptr;
        // The first run that starts behind the offset follows the one wanted. With starts 0, 10
        // and 25, offset 10 finds 25 and steps back to the run at 10.
        const auto after = std::upper_bound(m_runStarts.begin(), m_runStarts.end(), offset);
        if (after == m_runStarts.begin())
            return nullptr;
        const size_t index = static_cast<size_t>(after - m_runStarts.begin()) - 1;
        return &m_richText->runs[index];
    }

    // The offset behind the run that holds the byte.
    size_t RunEnd(size_t offset) const
    {
        // Lies behind the offset for every offset in the buffer, which is what lets the loop in
        // InCharsetOfText move on.
        const auto after = std::upper_bound(m_runStarts.begin(), m_runStarts.end(), offset);
        return after == m_runStarts.end() ? m_buffer.size() : *after;
    }

    // The line of the file the byte stands in (1 the first); offsets are asked in order.
    int LineAt(size_t offset)
    {
        if (const platform::RtfRun* run = RunAt(offset))
            return run->sourceLine;
        // Counts on from the last offset asked, so an import passes the buffer at most once; a
        // smaller offset asked later would get the later line. A line feed at the offset itself is
        // not yet counted.
        for (; m_countedTo < offset && m_countedTo < m_buffer.size(); ++m_countedTo)
            if (m_buffer[m_countedTo] == '\n')
                ++m_line;
        return m_line;
    }

private:
    std::string_view m_buffer;
    const platform::RtfDocument* m_richText;
    std::vector<size_t> m_runStarts;
    size_t m_countedTo = 0;
    int m_line = 1;
};

// Cuts the buffer at record headers. Parse moves through it and collects characters in m_current;
// a header closes the text before it and opens the next, and the end of the buffer closes the
// last. Good for one Parse only, since its state is not reset.
class RecordParser {
public:
    RecordParser(std::string_view buffer, const platform::RtfDocument* richText, platform::Progress* progress)
        : m_buffer(buffer), m_richText(richText), m_progress(progress), m_positions(buffer, richText)
    {
    }

    int Parse(TextList& read)
    {
        if (m_progress)
            m_progress->SetRange(0, static_cast<int>(std::min<size_t>(m_buffer.size(), 0x7FFFFFFF)));
        size_t nextProgress = kProgressStep;
        int result = ImportResult::Done;
        size_t offset = 0;
        while (offset < m_buffer.size()) {
            if (offset >= nextProgress) {
                nextProgress = offset + kProgressStep;
                if (m_progress) {
                    m_progress->SetPosition(static_cast<int>(std::min<size_t>(offset, 0x7FFFFFFF)));
                    if (m_progress->CheckCancel()) {
                        result = ImportResult::Cancelled;
                        // Goes on to the last AppendCurrent, so the text in progress is kept as
                        // far as it was read.
                        break;
                    }
                }
            }
            int number = 0;
            size_t end = 0;
            if (ParseRecordHeader(m_buffer, offset, &number, &end)) {
                // 65534 is still accepted; 65535 refuses the whole import, and ImportTexts then
                // discards what was read.
                if (number > kHighestImportNumber) {
                    MessageBoxById(21500, {m_positions.LineAt(offset), number}, platform::MessageStyle::IconError);
                    return ImportResult::Refused;
                }
                StartRecord(read, number, offset, end);
                offset = end;
                continue;
            }
            TakeCharacter(offset);
            ++offset;
        }
        // No header follows the last text to close it. Without any header this adds the whole
        // buffer as text 0, and an empty buffer gives one empty text.
        AppendCurrent(read, offset);
        return result;
    }

    // The first line in which a character became "?"; 0 when none did.
    int ReplacedLine() const { return m_replacedLine; }

private:
    void StartRecord(TextList& read, int number, size_t headerOffset, size_t textOffset)
    {
        // The first header appends nothing, which drops the characters that stood before it.
        if (m_firstHeader)
            m_firstHeader = false;
        else
            AppendCurrent(read, headerOffset);
        m_current.m_text.clear();
        m_current.m_number = number;
        m_textStart = textOffset;
        m_checkArmed = true;
    }

    void AppendCurrent(TextList& read, size_t textEnd)
    {
        // For Rich Text the collected characters are replaced by the same stretch of the buffer,
        // converted run by run; this needs m_charset to be settled, so it waits until the text
        // ends.
        if (m_richText)
            m_current.m_text = InCharsetOfText(m_textStart, textEnd);
        // The trim comes first: a last text "x" CR LF TAB without a closing break ends as "x" CR
        // LF, while with the TAB already gone the trim would take that break.
        TrimTrailingCrLf(m_current.m_text);
        RemoveContinuationTabs(m_current.m_text);
        read.push_back(std::make_unique<COneText>(m_current.m_text, m_current.m_number, m_current.m_charset));
    }

    // A text takes one set, that of its first character; its runs in other sets of the
    // catalogue (a second line an editor bound elsewhere) are converted into it. Runs in
    // its set, and runs of sets the catalogue does not know (already reported), keep
    // their bytes.
    std::string InCharsetOfText(size_t start, size_t end)
    {
        const CFuncs* funcs = Catalogue();
        std::string text;
        const int codePage = platform::CodePageOfCharset(funcs ? funcs->GetCharsetNumber(m_current.m_charset) : 0);
        for (size_t offset = start; offset < end;) {
            const platform::RtfRun* run = m_positions.RunAt(offset);
            // A run can reach past the text, into the next header, so the piece is cut at the
            // text's end.
            const size_t runEnd = run ? std::min(end, m_positions.RunEnd(offset)) : end;
            const std::string_view piece = m_buffer.substr(offset, runEnd - offset);
            // Code pages are compared, not set numbers: two sets that share a code page need no
            // conversion.
            if (!run || !funcs || platform::CodePageOfCharset(run->charset) == codePage ||
                CatalogueCharsetOf(run->charset, run->fontFace) < 0) {
                text += piece;
            } else {
                bool replaced = false;
                text += platform::Utf8ToCodePage(platform::CharsetToUtf8(piece, run->charset), codePage, &replaced);
                if (replaced && m_replacedLine == 0)
                    m_replacedLine = run->sourceLine;
            }
            offset = runEnd;
        }
        return text;
    }

    void TakeCharacter(size_t offset)
    {
        const char c = m_buffer[offset];
        m_current.m_text += c;
        if (!m_richText || !m_checkArmed)
            return;
        const platform::RtfRun* run = m_positions.RunAt(offset);
        if (!run)
            return;
        // A "#" gives a set but leaves the check armed, so the next character decides again: in a
        // text "#5 x" the "5" has the last word.
        if (c != '#') {
            m_checkArmed = false;
            if (run->charset == platform::CharsetNumber::Default) {
                m_current.m_charset = 0;
                return;
            }
        }
        const int charset = CatalogueCharsetOf(run->charset, run->fontFace);
        if (charset >= 0) {
            m_current.m_charset = charset;
            return;
        }
        m_current.m_charset = 0;
        // Needed when the character is a "#": the check would otherwise stay armed and could
        // repeat the message at the next character.
        m_checkArmed = false;
        MessageBoxById(827, {run->charset, m_current.m_number, m_positions.LineAt(offset)},
                       platform::MessageStyle::IconError);
    }

    std::string_view m_buffer;
    const platform::RtfDocument* m_richText;
    platform::Progress* m_progress;
    SourcePositions m_positions;
    COneText m_current{"", 0, 0};
    bool m_firstHeader = true;
    bool m_checkArmed = false;
    size_t m_textStart = 0;
    int m_replacedLine = 0;
};

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

bool BuildExportDocument(int first, int last, const TextList& list, platform::Progress* progress,
                         platform::RtfDocument& document, bool* cancelled)
{
    const RangeBounds range = ClampRange(first, last);
    const TextsByNumber texts(list);
    document = platform::RtfDocument{};
    document.tabStops = {kTabStopTwips};
    bool complete = true;
    *cancelled = false;
    for (int number = range.first; number <= range.last; ++number) {
        if (StepAndCheckCancel(progress)) {
            *cancelled = true;
            return false;
        }
        const COneText* text = texts.Find(number);
        if (!text)
            continue;
        const std::string expanded = WithContinuationTabs(text->m_text);
        // Counts the added TABs but not the header; 8192 bytes pass, 8193 do not.
        if (expanded.size() > kMaxExportTextBytes) {
            MessageBoxById(21501, {text->m_number}, platform::MessageStyle::IconError);
            // The loop goes on so that each further text that is too long gets its message too.
            complete = false;
            continue;
        }
        const CharsetFont font = FontOfCharset(text->m_charset);
        // The paragraph break before a header stays in the previous text's font, so the
        // first character after an empty text's header still tells that text's set.
        if (number != range.first) {
            // No run yet means no earlier number was written: in a range 5 to 9 whose first text
            // is 7, the break stands before the first header, and the import drops it.
            if (document.runs.empty())
                document.Append("\r\n", font.face, font.windowsCharset);
            else
                document.runs.back().text += "\r\n";
        }
        document.Append("#" + std::to_string(text->m_number) + "#\t" + expanded, font.face, font.windowsCharset);
    }
    return complete;
}

int ExportTextList(const std::string& path, int first, int last, const TextList& list, platform::Progress* progress)
{
    platform::RtfDocument document;
    bool cancelled = false;
    if (!BuildExportDocument(first, last, list, progress, document, &cancelled))
        return 0;
    const std::string rtf = platform::WriteRtf(document);
    return WriteBytes(path, std::span(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size())) ? 1 : 0;
}

int ExportTextRange(const std::string& path, const std::string& extension, int first, int last,
                    const TextList& list, platform::Progress* progress)
{
    const RangeBounds range = ClampRange(first, last);
    // The export steps once per number, with or without a text, so the progress range is the count
    // of numbers after clamping.
    StartProgress(progress, TextId(884), range.Count());
    if (IsRichTextExtension(extension))
        return ExportTextList(path, range.first, range.last, list, progress) == 1 ? ExportResult::Exported
                                                                                 : ExportResult::Failed;
    return ExportExchangeFile(path, range, list, progress);
}

void TrimTrailingCrLf(std::string& text)
{
    if (text.size() >= 2 && text.ends_with("\r\n"))
        text.resize(text.size() - 2);
}

void RemoveContinuationTabs(std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks at the input, not at what was kept, so only the first of several TABs goes: CR LF
        // TAB TAB "x" keeps one TAB, and a line that begins with a TAB survives export and import.
        if (text[i] == '\t' && i >= 2 && text[i - 2] == '\r' && text[i - 1] == '\n')
            continue;
        kept += text[i];
    }
    text = std::move(kept);
}

bool ParseRecordHeader(std::string_view buffer, size_t offset, int* number, size_t* end)
{
    if (offset >= buffer.size() || buffer[offset] != '#')
        return false;
    size_t position = offset + 1;
    int value = 0;
    while (position < buffer.size() && buffer[position] >= '0' && buffer[position] <= '9') {
        // Reached with a seventh digit: "#1234567#" is no header.
        if (position - offset > kMaxHeaderDigits)
            return false;
        value = value * 10 + (buffer[position] - '0');
        ++position;
    }
    const size_t digits = position - offset - 1;
    // The bounds test covers both characters read after it. For "#12#" TAB "abc" at offset 0,
    // position is 3, the number 12 and the end 5; on failure number and end are left unset.
    if (digits == 0 || position + 1 >= buffer.size() || buffer[position] != '#' || buffer[position + 1] != '\t')
        return false;
    *number = value;
    *end = position + 2;
    return true;
}

int ImportTexts(std::string_view buffer, TextList& list, const platform::RtfDocument* richText,
                platform::Progress* progress, int* replacedLine)
{
    // Collected apart, so that a refusal leaves the caller's list as it was.
    TextList read;
    RecordParser parser(buffer, richText, progress);
    const int result = parser.Parse(read);
    if (replacedLine)
        *replacedLine = parser.ReplacedLine();
    // A cancelled import goes on and adds what it has. Texts are only appended; one with a number
    // already in the list is put beside the present one.
    if (result == ImportResult::Refused)
        return result;
    for (auto& text : read)
        list.push_back(std::move(text));
    return result;
}

int ImportRichTextFile(const std::string& path, TextList& list, platform::Progress* progress)
{
    const platform::FileReadResult file = platform::ReadFileBytes(platform::ResolvePathOrKeep(path));
    if (!file.ok) {
        MessageBoxById(354, path, platform::MessageStyle::IconInformation);
        return 0;
    }
    const platform::RtfReadResult read = platform::ReadRtf(AsText(file.bytes));
    if (!read.ok) {
        MessageBoxById(21502, {path, read.errorLine}, platform::MessageStyle::IconError);
        return 0;
    }
    const std::string text = read.document.Text();
    int replacedLine = 0;
    const int result = ImportTexts(text, list, &read.document, progress, &replacedLine);
    // Characters can be lost in the reader or in the parser's conversion; the earlier line wins,
    // and 0 means no line, so it must not enter the minimum.
    if (read.replacedCharacters > 0)
        replacedLine = replacedLine == 0 ? read.firstReplacedLine : std::min(replacedLine, read.firstReplacedLine);
    if (replacedLine > 0 && result != ImportResult::Refused)
        MessageBoxById(21503, {path, replacedLine}, platform::MessageStyle::IconWarning);
    // A cancel gives 0 too, although the texts read up to then are in the list.
    return result == ImportResult::Done ? 1 : 0;
}

int ImportTextFile(const std::string& path, const std::string& extension, TextList& list,
                   platform::Progress* progress)
{
    if (IsRichTextExtension(extension))
        return ImportRichTextFile(path, list, progress);
    const platform::FileReadResult file = platform::ReadFileBytes(platform::ResolvePathOrKeep(path));
    if (!file.ok) {
        MessageBoxById(107, path, platform::MessageStyle::IconError);
        return 0;
    }
    const std::string text = AsText(file.bytes);
    return ImportTexts(text, list, nullptr, progress) == ImportResult::Done ? 1 : 0;
}
