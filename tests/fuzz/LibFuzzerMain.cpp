#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include <QGuiApplication>

#include "entries/FuzzEntries.h"

// One libFuzzer program: the entry function of the target this program is built for
// (VANTREL_FUZZ_TARGET). A fault the entry reports ends the run like a crash, so the
// input is kept.

namespace {

const fuzz::FuzzTarget* g_target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    fuzz::PrepareFuzzing();
    g_target = fuzz::FindFuzzTarget(VANTREL_FUZZ_TARGET);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target %s\n", VANTREL_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string fault = g_target->entry(std::span<const uint8_t>(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s: %s\n", g_target->name, fault.c_str());
        std::abort();
    }
    return 0;
}
