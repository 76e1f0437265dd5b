#pragma once

#include <string>

#include "designer/model/ModelContext.h"

namespace test {

// A model context with the application services the utilities ask for; installs itself
// for its lifetime.
class UtilitiesContext : public ModelContext {
public:
    UtilitiesContext() { SetModelContext(this); }
    ~UtilitiesContext() override { SetModelContext(nullptr); }

    std::string GetTempDir() const override { return tempDir; }
    std::string GetUiLibraryName() const override { return uiLibrary; }
    void WarningBeep() override { ++beeps; }

    std::string tempDir;
    std::string uiLibrary;
    int beeps = 0;
};

}  // namespace test
