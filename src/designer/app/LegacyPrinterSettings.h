#pragma once

#include <array>
#include <string>

// Readers of the printer settings of older releases: per printer a settings file
// ("ini") of nine numbered values and two control-text files ("pre", "pst"). Both only
// read, show nothing, and give 1 when the file was read, 0 when it was not.

namespace platform {

// What the settings reader fills: the nine values of a printer values page.
class PrinterIniTarget {
public:
    virtual ~PrinterIniTarget() = default;
    // Every value to its default.
    virtual void SetDefaults() = 0;
    // One value by its entry number; the target refuses numbers outside 0 to 8.
    virtual void SetValue(int entry, int value) = 0;
};

// The nine printer values with the rules of the values page: defaults 0, 9600, 40, 18,
// 21, 79, 1, 1, 750; entries 0, 6 and 7 are switches (any non-zero value is 1); an entry
// number outside 0 to 8 sounds the warning beep (model context) and stores nothing.
class PrinterIniValues : public PrinterIniTarget {
public:
    static constexpr int kCount = 9;

    PrinterIniValues() { SetDefaults(); }
    void SetDefaults() override;
    void SetValue(int entry, int value) override;

    std::array<int, kCount> values{};
};

}  // namespace platform

// Sets the target to its defaults and then, for every line of the settings file that
// begins with "#" followed by an entry number, one separator character and a value (a
// comment may follow), sets that entry; later lines win, other lines are skipped. The
// file is found whatever its case. 0 when it is missing or unreadable (the target is
// then unchanged), else 1.
int RenumberIniEntries(platform::PrinterIniTarget& page, const std::string& path);

// The control text of a "pre" or "pst" file: the rest of the first line that begins with
// "#", or an empty text when an empty line comes first; at the end of the file without
// either the text stays as it was. A trailing CR of a line is not part of it. A missing
// or unreadable file gives 0, copies nothing and leaves the text unchanged; else 1.
int NormalizeIniFile(const std::string& path, std::string& controlText);
