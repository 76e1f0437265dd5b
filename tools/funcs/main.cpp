// Writes the function catalogue FUNCS.CFG from its text sources, through the classes the
// designer reads it with, and the compiled font files its fonts name.
//
//   vantrel_funcs <FUNCS.CFG> <fonts folder> <source file>...
//
// A source line that breaks a rule is reported with its file and line, and nothing is
// written.

#include <cstdio>
#include <string>
#include <vector>

#include "FuncsSource.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

// The compiled font files stand for the panel's own; the inspector draws with the face
// itself, so each file only says which font and size it is.
std::string FontFileContent(const CompiledFontFile& file)
{
    return "Vantrel compiled panel font\r\n"
           "Face: " + file.faceName + "\r\n"
           "Size: " + std::to_string(file.size) + "\r\n"
           "Character set: " + std::to_string(file.charsetNumber) + "\r\n"
           "Font number: " + std::to_string(file.fontNumber) + "\r\n";
}

bool WriteFontFiles(const std::string& folder, const std::vector<CompiledFontFile>& files)
{
    if (!platform::EnsureFolder(folder)) {
        std::fprintf(stderr, "%s: the folder cannot be created\n", folder.c_str());
        return false;
    }
    for (const CompiledFontFile& file : files) {
        const std::string content = FontFileContent(file);
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
        const std::string stem = file.name.substr(0, file.name.find('.'));
        for (const std::string& name : {file.name, stem + ".fn0"}) {
            const platform::FileWriteResult written = platform::WriteFileBytes(folder + "/" + name, bytes);
            if (!written.ok) {
                std::fprintf(stderr, "%s/%s: %s\n", folder.c_str(), name.c_str(), written.error.c_str());
                return false;
            }
        }
    }
    return true;
}

// The file as the designer reads it must give back what was written.
bool CheckWritten(const std::string& path, const CFuncs& written)
{
    CFuncs read;
    if (read.Load(path, CFuncs::FontCheck::Skip) != 0 || read.GetFunctions().size() != written.GetFunctions().size() ||
        read.GetFonts().size() != written.GetFonts().size() || read.GetCharsets().size() != written.GetCharsets().size() ||
        read.GetDateTimes().size() != written.GetDateTimes().size()) {
        std::fprintf(stderr, "%s: the written catalogue does not read back\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <FUNCS.CFG> <fonts folder> <source file>...\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    const std::string fontsFolder = argv[2];
    FuncsSource source;
    bool ok = true;
    for (int i = 3; i < argc; ++i)
        ok = source.ReadFile(argv[i]) && ok;
    ok = ok && source.Finish();
    for (const std::string& error : source.Errors())
        std::fprintf(stderr, "%s\n", error.c_str());
    if (!ok)
        return 1;
    if (!WriteFontFiles(fontsFolder, source.FontFiles()) || source.Catalogue().Save(output) != 1 ||
        !CheckWritten(output, source.Catalogue()))
        return 1;
    return 0;
}
