#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCompileContext;
class CFuncs;
class CProjHeader;

namespace platform {
class Archive;
}

// The small sections of the compiled project file that belong to the file itself. Each
// appends at the archive's position and puts its place into the header.

// The characters, a zero byte, and one more when that makes the length odd; the
// position before it goes to the offset field. Returns the bytes written (always even).
uint32_t WritePaddedString(platform::Archive& archive, const std::string& text, uint32_t* offset);

// The 20-byte system-message record: signal tag number and kind, 0, the message set.
void WriteSignalRecord(CCompileContext& context, platform::Archive& archive, CProjHeader& header);
// The open project's file name as a padded string.
void WriteProjectName(platform::Archive& archive, CProjHeader& header, const std::string& projectFile);
// The connections' driver parameter texts as the runtime reads them.
void WriteDriverParamTexts(CCompileContext& context, platform::Archive& archive, CProjHeader& header);
// The driver file names of the channel entries that have one.
void WriteSlotStrings(platform::Archive& archive, CProjHeader& header);
// The date/time format patterns of the context in 32-byte records.
void WriteNameTable(CCompileContext& context, platform::Archive& archive, CProjHeader& header);

// A parameter text as the runtime reads it: split at line feeds, each line's "//" comment
// cut, empty lines left out; over-long lines are logged and kept.
struct DriverParamText {
    std::string text;
    int lineCount = 0;
};
DriverParamText ConvertDriverParamText(CCompileContext& context, const std::string& script,
                                       const std::string& plcName);

// The index of the pattern of that date/time format (the catalogue's first format when it
// has none of that number) in the names, appended when it is not there yet; -1 without
// formats.
int AddNameToTable(const CFuncs* funcs, int number, std::vector<std::string>& names, bool* added = nullptr);

// The password settings' data block, login mask and tag must exist (743, 744, 745).
void CheckPasswordSettings(CCompileContext& context);
