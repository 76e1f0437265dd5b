/*
 * Turns text numbers into texts, formatted messages and message boxes. Nearly everything goes
 * through LoadResString, which asks the installed table first and then the built-in texts. The
 * installed table is shared by all callers and only pointed to, so it must stay alive until
 * SetResourceTable is given another one or nullptr.
 */
#include "designer/base/TextResources.h"

#include <algorithm>
#include <cstring>

#include "platform/StringTable.h"

namespace {

const platform::StringTable* g_table = nullptr;

// These texts must be there without an installed table: 432, for one, reports that a language
// library could not be loaded.
platform::StringTable MakeBuiltInTexts()
{
    platform::StringTable table;
    table.Set(101, "OLE 2.0 initialization failed.  Make sure that the OLE libraries are the correct version.");
    table.Set(387, "Program path not found.");
    table.Set(432, "The language library '%s' could not be loaded.");
    table.Set(826, "Could not load the RichEdit control DLL.  The file RICHED32.DLL may be missing or corrupt.");
    table.Set(33156,
              "The library '%s' (Version: %s) doesn't have the same version as Vantrel (Version: %s) has.\n"
              "The Environment will be set to the next Language.");
    // The welcome dialog comes before any library and speaks both languages at once.
    table.Set(15970, "Welcome to Vantrel / Willkommen bei Vantrel");
    table.Set(15971, "Welcome to Vantrel - Panel Design Tool");
    table.Set(15972, "Willkommen bei Vantrel - Panel Design Tool");
    table.Set(15973, "Please, select your preferred language of Vantrel.");
    // The umlauts are written as UTF-8 bytes. A hex escape swallows every hex digit after it, so a
    // letter from a to f directly behind one would need a split literal.
    table.Set(15974, "Bitte, w\xC3\xA4hlen Sie die gew\xC3\xBCnschte Sprache von Vantrel aus.");
    table.Set(15975, "English");
    table.Set(15976, "Deutsch");
    return table;
}

// Bytes of a text that fit below the limit without splitting a UTF-8 character.
size_t FittingLength(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t length = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that
    // character starts. A "w" followed by a two-byte umlaut, with limit 2, would be cut inside the
    // umlaut and gives 1.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

std::string ArgumentText(const platform::FormatArg& arg)
{
    return platform::FormatText("%s", {arg});
}

// What a box shows for a number no table holds: the number and the arguments, so the
// message is not lost.
std::string MissingText(unsigned id, std::initializer_list<platform::FormatArg> args)
{
    // Number 500 with the arguments "a" and "b" gives three lines: 500, a, b.
    std::string text = std::to_string(id);
    for (const auto& arg : args)
        text += "\n" + ArgumentText(arg);
    return text;
}

int ShowById(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style)
{
    // text numbers: passed in
    std::string format = LoadResString(id);
    // An empty text counts as missing, even when a table holds the number.
    std::string text = format.empty() ? MissingText(id, args) : platform::FormatText(format, args);
    return platform::ShowMessage(text, style);
}

}  // namespace

const platform::StringTable& GetBuiltInTexts()
{
    // Built at the first call, so it does not depend on the order in which static objects of other
    // files are set up; the reference stays valid afterwards.
    static const platform::StringTable table = MakeBuiltInTexts();
    return table;
}

void SetResourceTable(const platform::StringTable* table)
{
    g_table = table;
}

const platform::StringTable& GetResourceTable()
{
    return g_table ? *g_table : GetBuiltInTexts();
}

std::string LoadResString(unsigned id, int* size, char* buffer)
{
    const platform::StringTable& table = GetResourceTable();
    // The fallback works number by number, so an installed table may lack some of the built-in
    // ones. A number it does hold is taken from it even when the text is empty.
    std::string text = table.Has(id) ? table.Text(id) : GetBuiltInTexts().Text(id);
    // Without both pointers the whole text comes back and *size is not changed.
    if (!size || !buffer)
        return text;
    // Going in, *size is the room in the buffer with the closing zero; coming out, it is the
    // length without it. With no room at all the buffer is not touched.
    if (*size <= 0) {
        *size = 0;
        return {};
    }
    // One byte is kept for the closing zero. The returned text is shortened as well, so it equals
    // what the buffer holds.
    text.resize(FittingLength(text, static_cast<size_t>(*size - 1)));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = static_cast<int>(text.size());
    return text;
}

std::string FormatResString(unsigned id, std::initializer_list<platform::FormatArg> args)
{
    // text numbers: passed in
    return platform::FormatText(LoadResString(id), args);
}

std::string FormatResString(unsigned id, const std::vector<platform::FormatArg>& args)
{
    // text numbers: passed in
    return platform::FormatText(LoadResString(id), args);
}

int MessageBoxById(unsigned id, const std::string& argument, unsigned style)
{
    return ShowById(id, {argument}, style);
}

int MessageBoxById(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style)
{
    return ShowById(id, args, style);
}

void ReportMessage(platform::CompileLog* log, const std::string& text, unsigned style)
{
    // With a log no box appears, and the style has no effect.
    if (log)
        log->AddErrorLine(text);
    else
        platform::ShowMessage(text, style);
}

void ReplaceLineBreaks(std::string& text)
{
    // The order of the two steps does not matter, but their difference does: "a\r\nb" becomes
    // "a|b", while a "\n" on its own vanishes and "a\nb" becomes "ab".
    std::replace(text.begin(), text.end(), '\r', '|');
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
}

void LoadTextKindTexts(int kind, std::string* caption, std::string* kindName)
{
    struct KindTexts {
        unsigned caption;
        unsigned kindName;
    };
    static constexpr KindTexts kKinds[] = {
        {TextId(170), TextId(121)},
        {TextId(171), TextId(122)},
        {TextId(172), TextId(123)},
    };
    // The kind is used as an index, so every value other than 1 and 2 takes the first row.
    const KindTexts& texts = kKinds[kind == 1 || kind == 2 ? kind : 0];
    // text numbers: 121-123, 170-172
    std::string captionText = LoadResString(texts.caption);
    std::string kindNameText = LoadResString(texts.kindName);
    if (caption)
        *caption = captionText;
    if (kindName)
        *kindName = kindNameText;
}

std::string LoadTextKindName(int kind)
{
    std::string name;
    // The caption is not wanted here, and nullptr leaves it out.
    LoadTextKindTexts(kind, nullptr, &name);
    return name;
}
