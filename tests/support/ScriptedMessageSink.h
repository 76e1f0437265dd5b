#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/MessageSink.h"

namespace test {

// Records every message core code shows and answers with the scripted buttons in turn
// (the first button of the box once the script is used up). Installs itself for its
// lifetime.
class ScriptedMessageSink : public platform::MessageSink {
public:
    struct Shown {
        std::string text;
        unsigned style;
        // Empty for a box under the program's caption.
        std::string caption = {};
    };

    ScriptedMessageSink();
    ~ScriptedMessageSink() override;

    void Answer(int button) { m_answers.push_back(button); }
    int Show(const std::string& text, unsigned style) override;
    int ShowCaptioned(const std::string& caption, const std::string& text, unsigned style) override;
    // Questions are recorded with the style 0 and take their answer from the same script
    // (QuestionAnswer values); an exhausted script answers Yes.
    int Ask(const platform::Question& question) override;

    const std::vector<Shown>& Messages() const { return m_shown; }
    // Every question asked, whole (with its button labels).
    const std::vector<platform::Question>& Questions() const { return m_questions; }
    std::vector<std::string> Texts() const;
    void Clear()
    {
        m_shown.clear();
        m_questions.clear();
    }

private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
    std::vector<platform::Question> m_questions;
};

}  // namespace test
