// Writes PLCSETUP.CFG from its text sources through the catalogue's own store, then
// reads the file back the way the designer does. Any fault in a source stops the build.

#include <cstdio>
#include <string>

#include "PlcSetupSource.h"
#include "designer/model/PlcSetup.h"

namespace {

int Refuse(const std::string& why)
{
    std::fprintf(stderr, "plcsetup: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Refuse("usage: plcsetup <output PLCSETUP.CFG> <source.txt>...");
    const std::string output = argv[1];
    std::unique_ptr<CPlcSetup> catalogue;
    try {
        PlcSetupSource source;
        for (int i = 2; i < argc; ++i)
            source.ReadFile(argv[i]);
        catalogue = source.Finish();
    } catch (const PlcSetupSource::Error& error) {
        return Refuse(error.what());
    }
    if (!catalogue->Save(output))
        return Refuse(output + ": cannot be written");
    CPlcSetup check;
    if (check.LoadPlcSetup(output) != 0 || check.GetPlcs().size() != catalogue->GetPlcs().size() ||
        check.GetPanels().size() != catalogue->GetPanels().size())
        return Refuse(output + ": the written catalogue does not read back");
    return 0;
}
