/*
 * Builds a document run by run, merging neighbours of the same font, and gives the joined bytes
 * with the offset of each run in them.
 */
#include "platform/RtfDocument.h"

namespace platform {

void RtfDocument::Append(const std::string& text, const std::string& fontFace, int charset, bool bold)
{
    if (!runs.empty()) {
        RtfRun& last = runs.back();
        // The source line is not compared; a merged run keeps its own.
        if (last.fontFace == fontFace && last.charset == charset && last.bold == bold) {
            last.text += text;
            return;
        }
    }
    runs.push_back({text, fontFace, charset, bold, 0});
}

std::string RtfDocument::Text() const
{
    std::string text;
    for (const RtfRun& run : runs)
        text += run.text;
    return text;
}

// Runs "ab" and "c" start at 0 and 2.
std::vector<size_t> RtfDocument::RunStarts() const
{
    std::vector<size_t> starts;
    starts.reserve(runs.size());
    size_t offset = 0;
    for (const RtfRun& run : runs) {
        starts.push_back(offset);
        offset += run.text.size();
    }
    return starts;
}

}  // namespace platform
