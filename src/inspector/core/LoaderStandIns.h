#pragma once

#include <functional>
#include <string>

class CProject;
class CTagImage;

// The process-wide objects and state the loader reads, until the runtime host provides them.
extern CProject* g_project;
extern CTagImage* g_tagImage;
extern std::string g_baseDirectory;
extern std::string g_sharedText;
extern int g_projectLanguage;

// Reports a numbered system message and returns its finished text.
std::string ReportSystemMessage(int number, const std::string& text = {}, long value = 0,
                                const std::string& text1 = {}, long value1 = 0);
// Shows a failure that ends the runtime; false, the result of the failing function.
bool ShowFatalError(const std::string& text);

// Where the stand-ins above send what they receive (tests record it).
struct SStandInMessageSink {
    std::function<void(int number, const std::string& text, long value)> report;
    std::function<void(const std::string& text)> fatal;
};
SStandInMessageSink& StandInMessageSink();
