#pragma once

#include <functional>

class CProjectData;

namespace platform {
class ReportPrinter;
}

// What the three password pages work on: the open project, how a change marks it
// modified, and the application's printer for the password report.
struct PasswordPageContext {
    CProjectData* project = nullptr;
    std::function<void()> markModified;
    platform::ReportPrinter* printer = nullptr;
};
