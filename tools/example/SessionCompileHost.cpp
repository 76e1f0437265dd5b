/*
 * Lets the compiler run against a designer session without showing a window. Saves, masks, texts
 * and languages are passed through to the session's application, so the compile works on its live
 * data. Messages are recorded and answered at once with the first button of their style. The
 * progress objects write their steps into the host's own counter.
 */
#include "SessionCompileHost.h"

#include <utility>

#include "DesignerSession.h"
#include "designer/app/VantrelApp.h"
#include "platform/MessageSink.h"

namespace {

class CountingProgress : public platform::Progress {
public:
    CountingProgress(int* steps, int cancelAtStep, std::function<void(int)> observer)
        : m_steps(steps), m_cancelAtStep(cancelAtStep), m_observer(std::move(observer))
    {
    }
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override
    {
        ++*m_steps;
        if (m_observer)
            m_observer(*m_steps);
    }
    void SetStatusText(const std::string&, int) override {}
    // With a cancel step of 3, steps 1 and 2 go on and Cancel holds from the third step.
    bool CheckCancel() override { return m_cancelAtStep > 0 && *m_steps >= m_cancelAtStep; }

private:
    // Points into the host, which must outlive the progress. The count runs on over several
    // progress objects of one host.
    int* m_steps;
    int m_cancelAtStep;
    std::function<void(int)> m_observer;
};

}  // namespace

bool SessionCompileHost::IsProjectModified() const
{
    return m_session.App().IsProjectModified();
}

bool SessionCompileHost::SaveProject()
{
    return m_session.App().OnProjectSave();
}

bool SessionCompileHost::SaveAllModified()
{
    return m_session.App().SaveAllModified();
}

int SessionCompileHost::ShowMessage(const std::string& text, unsigned style)
{
    m_messages.push_back(text);
    return platform::FirstButtonOf(style);
}

std::unique_ptr<platform::Progress> SessionCompileHost::CreateProgress()
{
    // The cancel step and observer are copied here, so later settings reach only the next
    // progress.
    return std::make_unique<CountingProgress>(&m_steps, m_cancelAtStep, m_stepObserver);
}

MaskDocuments* SessionCompileHost::GetMaskDocuments()
{
    return &m_session.App().GetMaskDocuments();
}

CompiledTextProject SessionCompileHost::GetTextProject()
{
    CVantrelApp& app = m_session.App();
    CompiledTextProject texts;
    texts.editedLists = &app.GetProjectData().m_textLists;
    texts.editedLanguage = app.m_nEditLanguage;
    texts.languages = &app.m_languages;
    texts.funcs = &app.Funcs();
    return texts;
}

int SessionCompileHost::GetEditLanguage() const
{
    return m_session.App().m_nEditLanguage;
}

void SessionCompileHost::SwitchEditLanguage(int language, int previous)
{
    CVantrelApp& app = m_session.App();
    app.m_nEditLanguage = language;
    app.ReloadLanguageTexts(previous);
}
