#pragma once

#include <string>
#include <vector>

#include "platform/CompileLog.h"

namespace test {

// Keeps the error and information lines a compile writes, in their order.
class RecordingCompileLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { errors.push_back(text); }
    void AddInfoLine(const std::string& text) override { infos.push_back(text); }
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

}  // namespace test
