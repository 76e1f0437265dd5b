/*
 * Routes messages and questions to the installed sink, or to a fallback that prints to stderr. The
 * fallback waits for nobody and answers with FirstButtonOf, so a question asked without a sink is
 * answered Yes.
 */
#include "platform/MessageSink.h"

#include <cstdio>

namespace platform {
namespace {

class StderrMessageSink final : public MessageSink {
public:
    int Show(const std::string& text, unsigned style) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        return FirstButtonOf(style);
    }
};

StderrMessageSink g_stderrSink;
MessageSink* g_sink = nullptr;

}  // namespace

void InstallMessageSink(MessageSink* sink)
{
    // Only the pointer is kept, so the sink must outlive its use; nullptr brings the fallback
    // back.
    g_sink = sink;
}

MessageSink& CurrentMessageSink()
{
    return g_sink ? *g_sink : g_stderrSink;
}

int ShowMessage(const std::string& text, unsigned style)
{
    return CurrentMessageSink().Show(text, style);
}

int ShowCaptionedMessage(const std::string& caption, const std::string& text, unsigned style)
{
    return CurrentMessageSink().ShowCaptioned(caption, text, style);
}

// For sinks that have no place for a caption: it is dropped.
int MessageSink::ShowCaptioned(const std::string& caption, const std::string& text, unsigned style)
{
    (void)caption;
    return Show(text, style);
}

int MessageSink::Ask(const Question& question)
{
    int button = Show(question.text, MessageStyle::YesNo | MessageStyle::IconQuestion);
    // Each result other than Yes counts as No.
    return button == MessageResult::Yes ? QuestionAnswer::Yes : QuestionAnswer::No;
}

int AskQuestion(const Question& question)
{
    return CurrentMessageSink().Ask(question);
}

int FirstButtonOf(unsigned style)
{
    // The mask removes the icon bits, so YesNo with IconQuestion still matches YesNo.
    switch (style & MessageStyle::ButtonMask) {
    case MessageStyle::AbortRetryIgnore:
        return MessageResult::Abort;
    case MessageStyle::YesNoCancel:
    case MessageStyle::YesNo:
        return MessageResult::Yes;
    case MessageStyle::RetryCancel:
        return MessageResult::Retry;
    default:
        return MessageResult::Ok;
    }
}

}  // namespace platform
