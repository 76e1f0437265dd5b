#pragma once

#include <memory>

#include "designer/app/ui/CompileWindow.h"
#include "designer/app/ui/ResizableDlg.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileHost.h"
#include "designer/compiler/CompileRun.h"
#include "designer/compiler/LogPrinting.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace platform {
class ReportPrinter;
}

// The modeless compile window: the summary log (section lines, errors and warnings) or
// the full log of the last run, chosen by the check box, over the context every compile
// step reports into. The stored lines keep their TABs; the lists show them expanded. It
// hosts the runs it starts, and deletes itself when it closes.
class CProjectCompileDlg : public CResizableDlg, public CompileWindow, public CompileHost {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 209;
    static constexpr unsigned kHelpContext = 0x200D1;

    CProjectCompileDlg(CProjectData& project, QWidget* parent = nullptr);
    ~CProjectCompileDlg() override;

    CCompileContext& Context() { return *m_context; }
    // Shows the context's log lines, the last line of each list selected.
    void RefreshLog();
    // Shows the summary (checked) or the full log.
    void OnToggleDetails();

    // Shows the window without taking the focus from the main frame.
    void Create();
    // CompileWindow: a run at once (the main frame's compile command).
    void StartCompile() override;
    bool IsCompiling() const override { return m_compiling; }
    // Ends the window: the context emptied, the window closed and deleted.
    void Close();
    // One run with the buttons disabled while it lasts.
    void OnCompile();
    // The shown log on the application's printer.
    bool OnPrintLog();
    // The summary or the full log, as shown; the rows printed.
    std::vector<PrintedLogRow> PrintLogLines(platform::ReportPrinter& printer, QPainter& dc);
    void OnHelp();

    // The steps the runs use; the wired compile parts unless a test gives others.
    void SetRunSteps(CompileRunSteps steps) { m_steps = std::move(steps); }

    // CompileHost, over the application.
    bool IsProjectModified() const override;
    bool SaveProject() override;
    bool SaveAllModified() override;
    int ShowMessage(const std::string& text, unsigned style) override;
    std::unique_ptr<platform::Progress> CreateProgress() override;
    void Beep(bool exclamation) override;
    void LogCleared() override;
    MaskDocuments* GetMaskDocuments() override;
    CompiledTextProject GetTextProject() override;
    int GetEditLanguage() const override;
    void SwitchEditLanguage(int language, int previous) override;

    bool m_showSummary = true;

protected:
    void reject() override;

private:
    static void FillList(QListWidget* list, const std::vector<std::string>& lines);
    void EnableButtons(bool enable);

    CProjectData& m_project;
    std::unique_ptr<CCompileContext> m_context;
    CompileRunSteps m_steps = DefaultCompileRunSteps();
    bool m_compiling = false;
    bool m_compiledOnce = false;
    QListWidget* m_summaryList = nullptr;
    QListWidget* m_fullList = nullptr;
    QCheckBox* m_summaryCheck = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_compileButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};
