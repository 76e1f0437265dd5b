#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {
class PrinterPageValues;
}

// The reader and writer of a printer definition file ("<name>.prv"): text lines ending in
// CR LF, of which the entry lines "#<section><two digits># <label>: <value>" carry the
// values of the sections S, I, G, R, P and U (16 entries each). A write never regenerates
// the file: it copies it line by line and rebuilds only the entry lines, so labels,
// comments and unknown lines stay as they were; a value without an entry line in the file
// is not written.
class CPrinterDefFile {
public:
    static constexpr int kEntries = 16;
    static constexpr int kSections = 6;

    // Line results of ProcessLine.
    enum LineResult { kLineOk = 0, kUnknownSection = 1, kNoIndex = 2, kIndexOutOfRange = 3, kNoColon = 4 };

    // Reads the file. A missing file is first made as a copy of the default definition
    // (never overwriting): a missing default gives message 107 with its path, a failed
    // copy message 120 with the path; both leave the tables empty.
    CPrinterDefFile(const std::string& path, const std::string& defaultFile);

    // One pass over the file at the path: read mode stores the values; write mode writes
    // the rebuilt lines, with CR LF, to the target (the path when empty) through a
    // temporary file and a rename. 1, or 0 when the file could not be read or the target
    // not written (then nothing changed).
    int ProcessFile(const std::string& path, bool write, const std::string& target = {});
    // One line without its line break: stores its value (read mode) or rebuilds it in
    // place (write mode). A LineResult; a line that is no entry at all is kLineOk.
    int ProcessLine(bool write, std::string& line);

    // Moves S00 to S07, I00 and I01 between the tables and the values page and the two
    // sequence texts, towards the file or towards the page. Always 0.
    int ExchangeValues(bool toFile, platform::PrinterPageValues& page, std::string& leading, std::string& trailing);

    // R01 up to the last R entry line's index, empty entries too; element k - 1 is print
    // format k. Always 0.
    int GetPrintFormats(std::vector<std::string>& formats) const;

    // The value of an entry ("S", 0 to 15); empty for anything else.
    const std::string& GetValue(char section, int index) const;
    void SetValue(char section, int index, const std::string& value);
    // The index of the last entry line of the section as read (0 when that line had an error).
    int GetLastIndex(char section) const;

private:
    static int SectionIndex(char letter);

    std::array<std::array<std::string, kEntries>, kSections> m_values;
    std::array<int, kSections> m_lastIndex{};
};

// Whether the text is a byte sequence: hexadecimal digits in pairs with one blank between
// them (the last byte may have one digit). 0 with the message text (475 or 476) and the
// position of the fault (-1 when there is no one place) otherwise.
int CheckHexSequence(const std::string& text, std::string* message, int* faultPosition);

// Whether the text is a print format: two decimal numbers from 0 to 32768 separated by
// white space, nothing after them. With a display text wanted, it receives text 831 with
// the format number and the two numbers (0 and 0 when the text is no print format).
int ParsePrintFormat(const std::string& text, int* resolution, int* width, int formatNumber, std::string* display);
