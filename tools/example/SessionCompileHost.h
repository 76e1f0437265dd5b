#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/CompileHost.h"

class DesignerSession;

// The compile host of a windowless designer session: the save question answered with
// Yes, the saves, masks, texts and languages of the session's application, and a
// progress window that counts its steps and reports Cancel from a chosen step on.
class SessionCompileHost : public CompileHost {
public:
    explicit SessionCompileHost(DesignerSession& session) : m_session(session) {}

    // The progress reports Cancel once it has made that many steps (0: never).
    void CancelAtStep(int step) { m_cancelAtStep = step; }
    // Called with the step's number at each step, before Cancel is asked.
    void ObserveSteps(std::function<void(int step)> observer) { m_stepObserver = std::move(observer); }
    int Steps() const { return m_steps; }
    const std::vector<std::string>& Messages() const { return m_messages; }

    bool IsProjectModified() const override;
    bool SaveProject() override;
    bool SaveAllModified() override;
    int ShowMessage(const std::string& text, unsigned style) override;
    std::unique_ptr<platform::Progress> CreateProgress() override;
    MaskDocuments* GetMaskDocuments() override;
    CompiledTextProject GetTextProject() override;
    int GetEditLanguage() const override;
    void SwitchEditLanguage(int language, int previous) override;

private:
    DesignerSession& m_session;
    int m_cancelAtStep = 0;
    std::function<void(int)> m_stepObserver;
    int m_steps = 0;
    std::vector<std::string> m_messages;
};
