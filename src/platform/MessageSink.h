#pragma once

#include <string>

namespace platform {

// Button sets, icons and default buttons of a message box; the values are those the
// stored code numbers of the original message boxes use, so styles can be combined.
namespace MessageStyle {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned AbortRetryIgnore = 0x2;
inline constexpr unsigned YesNoCancel = 0x3;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned RetryCancel = 0x5;
inline constexpr unsigned ButtonMask = 0xF;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;
inline constexpr unsigned IconMask = 0xF0;
inline constexpr unsigned DefaultButton2 = 0x100;
inline constexpr unsigned DefaultButton3 = 0x200;
}  // namespace MessageStyle

// The button that closed a message box.
namespace MessageResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MessageResult

// The four-button question with remembered answers ("yes to all", "no to all").
namespace QuestionAnswer {
inline constexpr int Yes = 1;
inline constexpr int No = 2;
inline constexpr int NoToAll = 3;
inline constexpr int YesToAll = 4;
}  // namespace QuestionAnswer

namespace QuestionButtons {
inline constexpr unsigned Yes = 0x1;
inline constexpr unsigned No = 0x2;
inline constexpr unsigned NoToAll = 0x4;
inline constexpr unsigned YesToAll = 0x8;
inline constexpr unsigned All = 0xF;
}  // namespace QuestionButtons

struct Question {
    std::string caption;
    std::string text;
    unsigned buttons = QuestionButtons::All;
    // Labels of the buttons; an empty one keeps the box's own.
    std::string yesLabel = {};
    std::string noLabel = {};
    std::string yesToAllLabel = {};
    std::string noToAllLabel = {};
};

// Where core code shows a message and asks a question. The ui library installs a sink
// of message boxes; tests install a scripted one that records and answers.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the text with the given style and returns the button pressed.
    virtual int Show(const std::string& text, unsigned style) = 0;
    // The same under a caption of its own instead of the program's; a sink without
    // captions shows the text alone.
    virtual int ShowCaptioned(const std::string& caption, const std::string& text, unsigned style);
    // Asks the four-button question and returns a QuestionAnswer. A sink without such a
    // window asks Yes or No.
    virtual int Ask(const Question& question);
};

// Installs the sink used by ShowMessage; nullptr restores the default sink, which
// prints to the standard error stream and answers with the first button.
void InstallMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();
int ShowMessage(const std::string& text, unsigned style);
int ShowCaptionedMessage(const std::string& caption, const std::string& text, unsigned style);
int AskQuestion(const Question& question);

// The answer a box of the given style gives when nobody can be asked.
int FirstButtonOf(unsigned style);

}  // namespace platform
