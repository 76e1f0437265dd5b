/*
 * Stands in for the program's message boxes: it records each box or question and returns the next
 * scripted answer. Boxes and questions draw on one queue, so a test must script its answers in the
 * order in which both will appear.
 */
#include "support/ScriptedMessageSink.h"

namespace test {

ScriptedMessageSink::ScriptedMessageSink()
{
    platform::InstallMessageSink(this);
}

ScriptedMessageSink::~ScriptedMessageSink()
{
    platform::InstallMessageSink(nullptr);
}

int ScriptedMessageSink::Show(const std::string& text, unsigned style)
{
    m_shown.push_back({text, style});
    if (m_answers.empty())
        return platform::FirstButtonOf(style);
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

int ScriptedMessageSink::ShowCaptioned(const std::string& caption, const std::string& text, unsigned style)
{
    // Show appends the record, so the last entry is the one that gets the caption.
    const int answer = Show(text, style);
    m_shown.back().caption = caption;
    return answer;
}

int ScriptedMessageSink::Ask(const platform::Question& question)
{
    // A question is recorded in both lists, so Texts() includes it in sequence with the boxes.
    m_shown.push_back({question.text, 0});
    m_questions.push_back(question);
    if (m_answers.empty())
        return platform::QuestionAnswer::Yes;
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedMessageSink::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& m : m_shown)
        texts.push_back(m.text);
    return texts;
}

}  // namespace test
