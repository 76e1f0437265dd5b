#pragma once

#include <initializer_list>
#include <string>

#include "platform/CompileLog.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"

namespace platform {
class StringTable;
}

// The table every text number is looked up in: the program's own texts until the
// language library is loaded, the library from then on.
void SetResourceTable(const platform::StringTable* table);
const platform::StringTable& GetResourceTable();
// The texts compiled into the designer itself, shown before any library is loaded.
const platform::StringTable& GetBuiltInTexts();

// The text of that number, empty when the current table lacks it. With a size and a
// buffer the text is cut to size - 1 characters, copied with its zero and its length
// written back.
std::string LoadResString(unsigned id, int* size = nullptr, char* buffer = nullptr);

// The text of that number with its conversions filled from the arguments.
std::string FormatResString(unsigned id, std::initializer_list<platform::FormatArg> args);

// Shows the text of that number, formatted with one text argument (or several).
int MessageBoxById(unsigned id, const std::string& argument, unsigned style);
int MessageBoxById(unsigned id, std::initializer_list<platform::FormatArg> args, unsigned style);

// With a log, the text becomes an error line of the log; without, a message box.
void ReportMessage(platform::CompileLog* log, const std::string& text, unsigned style);

// Every carriage return becomes a vertical bar, every line feed is dropped.
void ReplaceLineBreaks(std::string& text);
