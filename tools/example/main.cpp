// Writes the example project into a folder: example_tool <program folder> <project folder>.
// Any message the designer's code would show stops the build.

#include <cstdio>
#include <string>

#include <QGuiApplication>

#include "ExamplePlant.h"

int main(int argc, char** argv)
{
    // Texts are measured with the designer's fonts, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: example_tool <program folder> <project folder>\n");
        return 2;
    }
    std::string error;
    if (!BuildExamplePlant(argv[1], argv[2], &error)) {
        std::fprintf(stderr, "example_tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
