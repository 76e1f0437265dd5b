#pragma once

#include <memory>

#include "designer/app/ui/ResizableDlg.h"
#include "designer/compiler/CompileContext.h"

class QCheckBox;
class QListWidget;
class QPushButton;

// The modeless compile window: the summary log (section lines, errors and warnings) or
// the full log of the last run, chosen by the check box, over the context every compile
// step reports into. The stored lines keep their TABs; the lists show them expanded.
class CProjectCompileDlg : public CResizableDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 209;

    CProjectCompileDlg(CProjectData& project, QWidget* parent = nullptr);
    ~CProjectCompileDlg() override;

    CCompileContext& Context() { return *m_context; }
    // Shows the context's log lines, the last line of each list selected.
    void RefreshLog();
    // Shows the summary (checked) or the full log.
    void OnToggleDetails();

    bool m_showSummary = true;

private:
    static void FillList(QListWidget* list, const std::vector<std::string>& lines);

    std::unique_ptr<CCompileContext> m_context;
    QListWidget* m_summaryList = nullptr;
    QListWidget* m_fullList = nullptr;
    QCheckBox* m_summaryCheck = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_compileButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};
