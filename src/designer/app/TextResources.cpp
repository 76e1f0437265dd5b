/*
 * Looks up the program's texts by number in one current table and turns them into strings,
 * formatted messages and message boxes. While no table is set, lookups fall back to a small
 * built-in one. Formatting and message boxes go through LoadResString, so changing the table
 * affects them all at once.
 */
#include "designer/app/TextResources.h"

#include <algorithm>
#include <cstring>

#include "platform/StringTable.h"

namespace {

// Not owned: whoever sets a table must keep it alive and set nullptr before clearing it.
const platform::StringTable* g_table = nullptr;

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
    return table;
}

}  // namespace

const platform::StringTable& GetBuiltInTexts()
{
    // Built on the first call and kept from then on, so references to it stay valid.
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
    std::string text = GetResourceTable().Text(id);
    if (size && buffer && *size > 0) {
        // With size 5, a text of 5 characters is cut to 4 to leave room for the zero. The returned
        // string is cut as well.
        if (static_cast<int>(text.size()) >= *size)
            text.resize(static_cast<size_t>(*size - 1));
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        *size = static_cast<int>(text.size());
    }
    return text;
}

std::string FormatResString(unsigned id, std::initializer_list<platform::FormatArg> args)
{
    return platform::FormatText(LoadResString(id), args);
}

int MessageBoxById(unsigned id, const std::string& argument, unsigned style)
{
    return platform::ShowMessage(FormatResString(id, {argument}), style);
}

int MessageBoxById(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style)
{
    return platform::ShowMessage(FormatResString(id, args), style);
}

void ReportMessage(platform::CompileLog* log, const std::string& text, unsigned style)
{
    if (log)
        log->AddErrorLine(text);
    else
        platform::ShowMessage(text, style);
}

void ReplaceLineBreaks(std::string& text)
{
    // A carriage return and line feed pair leaves one bar: "a\r\nb" becomes "a|b".
    std::replace(text.begin(), text.end(), '\r', '|');
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
}
