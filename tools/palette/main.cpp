// Writes a palette file from its text source through the designer's own palette writer,
// then reads it back the way the designer does. Any fault in the source stops the build.
//
// Source: one entry a line, "index red green blue", decimal, 0 to 255; "#" starts a
// comment. The indexes run from 0 without gaps; at most 256 entries.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designer/app/PaletteFile.h"
#include "designer/base/Palette.h"

namespace {

int Refuse(const std::string& why)
{
    std::fprintf(stderr, "palette: %s\n", why.c_str());
    return 1;
}

bool ReadByte(std::istringstream& fields, int& value)
{
    return static_cast<bool>(fields >> value) && value >= 0 && value <= 255;
}

// The entries of the source; an empty error text when every line was good.
std::vector<PaletteEntry> ReadSource(const std::string& path, std::string& error)
{
    std::vector<PaletteEntry> entries;
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return {};
    }
    std::string line;
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        int index = 0;
        if (!(fields >> index))
            continue;
        int red = 0;
        int green = 0;
        int blue = 0;
        std::string rest;
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        if (index != static_cast<int>(entries.size())) {
            error = where + "index " + std::to_string(index) + " where " + std::to_string(entries.size()) +
                    " is expected";
            return {};
        }
        if (!ReadByte(fields, red) || !ReadByte(fields, green) || !ReadByte(fields, blue) || (fields >> rest)) {
            error = where + "expected \"index red green blue\" with values 0 to 255";
            return {};
        }
        if (entries.size() == static_cast<size_t>(CPalette::kMaxEntries)) {
            error = where + "more than 256 entries";
            return {};
        }
        entries.push_back(PaletteEntry{static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                       static_cast<uint8_t>(blue), 0});
    }
    if (entries.empty())
        error = path + ": no entries";
    return entries;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Refuse("usage: palette <output.PVF> <source.txt>");
    const std::string output = argv[1];
    std::string error;
    std::vector<PaletteEntry> entries = ReadSource(argv[2], error);
    if (!error.empty())
        return Refuse(error);
    CPalette palette;
    palette.CreatePalette(entries);
    if (!WriteRiffPalette(output, palette))
        return Refuse(output + ": cannot be written");
    CPalette check;
    if (!LoadPaletteFile(output, check) || check.GetEntryCount() != CPalette::kMaxEntries)
        return Refuse(output + ": the written palette does not read back");
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!(check.GetEntry(static_cast<int>(i)) == entries[i]))
            return Refuse(output + ": entry " + std::to_string(i) + " reads back differently");
    }
    return 0;
}
