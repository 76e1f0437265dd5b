#pragma once

#include <string>

#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "platform/MessageSink.h"

namespace fuzz {

// The application the loaders see while fuzzing: a function catalogue with the usual
// character sets (the Rich Text import maps fonts through it), the fuzz folder as
// program and project folder, and a message sink that answers every box with its first
// button and every question with Yes, showing nothing.
class FuzzContext : public ModelContext, public platform::MessageSink {
public:
    FuzzContext();

    const CFuncs* GetFuncs() const override { return &m_funcs; }
    std::string GetProgramDir() const override { return m_folder; }
    std::string GetProjectDir() const override { return m_folder; }
    std::string GetTempDir() const override { return m_folder; }

    int Show(const std::string& text, unsigned style) override;

private:
    CFuncs m_funcs;
    std::string m_folder;
};

}  // namespace fuzz
