/*
 * Builds the compile window, starts compile runs from it and answers what a run asks of its host.
 * OnCompile hands the run the window's context, this dialog as host and the stored steps; the host
 * methods pass the run's requests on to the application object, with a fixed answer where there is
 * none. While m_compiling is set, a second start, closing and printing return at once. RefreshLog
 * copies the context's lines into both lists, and the check box only decides which list is
 * visible.
 */
#include "designer/compiler/ui/ProjectCompileDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "designer/app/AppFrame.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/LogPrinting.h"
#include "designer/model/ReportPrinting.h"
#include "platform/MessageSink.h"

namespace {

constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;
constexpr int kListWidth = 520;
constexpr int kListHeight = 300;
// A TAB of the log shows as this many blanks.
constexpr int kTabBlanks = 4;
// The help call that shows the page of one context.
constexpr unsigned kHelpContextCommand = 1;

// Every TAB becomes four blanks wherever it stands, not a jump to the next tab stop, so columns
// after texts of different length do not line up.
QString ShownText(const std::string& line)
{
    QString text = QString::fromStdString(line);
    text.replace(QLatin1Char('\t'), QString(kTabBlanks, QLatin1Char(' ')));
    return text;
}

QPushButton* MakeButton(QWidget* parent, unsigned textId, const char* id, int x, int y)
{
    // text numbers: passed in
    auto* button = new QPushButton(QString::fromStdString(LoadResString(textId)), parent);
    button->setObjectName(QLatin1String(id));
    button->setGeometry(x, y, kButtonWidth, kButtonHeight);
    // Qt makes dialog buttons automatic defaults, which would let the Enter key press one of them,
    // such as Compile.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CProjectCompileDlg::CProjectCompileDlg(CProjectData& project, QWidget* parent)
    : CResizableDlg(kTemplateId, parent), m_project(project), m_context(std::make_unique<CCompileContext>(project))
{
    setObjectName(QStringLiteral("209"));
    setModal(false);
    setWindowTitle(QString::fromStdString(LoadResString(43850)));

    m_summaryList = new QListWidget(this);
    m_summaryList->setObjectName(QStringLiteral("1269"));
    m_fullList = new QListWidget(this);
    m_fullList->setObjectName(QStringLiteral("1267"));
    for (QListWidget* list : {m_summaryList, m_fullList}) {
        list->setGeometry(kMargin, kMargin, kListWidth, kListHeight);
        // A long line (a path, a message with its object) is read whole by scrolling.
        list->setTextElideMode(Qt::ElideNone);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    // Both lists lie on the same rectangle, so one must be hidden; this agrees with m_showSummary
    // starting as true.
    m_fullList->hide();

    const int buttonX = kMargin + kListWidth + kMargin;
    const int bottom = kMargin + kListHeight;
    m_summaryCheck = new QCheckBox(QString::fromStdString(LoadResString(43851)), this);
    m_summaryCheck->setObjectName(QStringLiteral("1482"));
    m_summaryCheck->setGeometry(kMargin, bottom + kMargin, kListWidth, kButtonHeight);
    // Set before the toggled signal is connected, so OnToggleDetails does not run during
    // construction.
    m_summaryCheck->setChecked(m_showSummary);

    // The column is measured upwards from the lower edge of the lists. With that edge at 308 and a
    // step of 32 the tops are 180, 212 and 244; Help ends on the edge itself with its top at 284,
    // which leaves a wider gap above it.
    m_printButton = MakeButton(this, TextId(43852), "1265", buttonX, bottom - 4 * (kButtonHeight + kMargin));
    m_compileButton = MakeButton(this, TextId(43853), "1262", buttonX, bottom - 3 * (kButtonHeight + kMargin));
    m_closeButton = MakeButton(this, TextId(43854), "2", buttonX, bottom - 2 * (kButtonHeight + kMargin));
    m_helpButton = MakeButton(this, TextId(166), "9", buttonX, bottom - kButtonHeight);
    // The column of buttons is as wide as the language's longest caption needs.
    int buttonWidth = kButtonWidth;
    for (QPushButton* button : {m_printButton, m_compileButton, m_closeButton, m_helpButton})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    for (QPushButton* button : {m_printButton, m_compileButton, m_closeButton, m_helpButton})
        button->resize(buttonWidth, kButtonHeight);
    // The log is printed once a run has written one.
    m_printButton->setEnabled(false);
    // With buttons 90 wide this gives 536 + 90 + 8 = 634 by 308 + 24 + 16 = 348.
    SetDefaultSize(buttonX + buttonWidth + kMargin, bottom + kButtonHeight + 2 * kMargin);

    AddAnchor(m_summaryList, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(m_fullList, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(m_summaryCheck, AnchorFlag::MoveDown);
    for (QPushButton* button : {m_printButton, m_compileButton, m_closeButton, m_helpButton})
        AddAnchor(button, AnchorFlag::MoveRight | AnchorFlag::MoveDown);

    connect(m_summaryCheck, &QCheckBox::toggled, this, &CProjectCompileDlg::OnToggleDetails);
    connect(m_closeButton, &QPushButton::clicked, this, &CProjectCompileDlg::Close);
    connect(m_compileButton, &QPushButton::clicked, this, &CProjectCompileDlg::OnCompile);
    connect(m_printButton, &QPushButton::clicked, this, &CProjectCompileDlg::OnPrintLog);
    connect(m_helpButton, &QPushButton::clicked, this, &CProjectCompileDlg::OnHelp);
}

CProjectCompileDlg::~CProjectCompileDlg() = default;

void CProjectCompileDlg::Create()
{
    // The frame's window goes when it is closed; the frame's guarded pointer forgets it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    // Subtracting the middle of the window from the middle of the screen gives the upper left
    // corner that move expects.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void CProjectCompileDlg::StartCompile()
{
    // A minimized or hidden window comes back before the run starts writing its log.
    showNormal();
    OnCompile();
}

void CProjectCompileDlg::Close()
{
    // Closing deletes a window made with Create, while the run still holds references to this
    // dialog and its context.
    if (m_compiling)
        return;
    m_context->ClearContext();
    // The dialog's own ending, which also deletes a window made with Create.
    CResizableDlg::reject();
}

void CProjectCompileDlg::reject()
{
    // Escape ends a dialog through reject, so it has to pass the same check for a running compile
    // as the Close button.
    Close();
}

void CProjectCompileDlg::OnCompile()
{
    // StartCompile arrives here without using the disabled button, so this flag is what keeps a
    // second run off the same context.
    if (m_compiling)
        return;
    m_compiling = true;
    EnableButtons(false);
    CCompileRun run(m_project, *m_context, *this, m_steps);
    // Run returns only when the run is over, so the flag and the buttons can be set back right
    // after it. When it returns false the lists keep what they last showed.
    const bool logged = run.Run();
    m_compiling = false;
    EnableButtons(true);
    if (logged) {
        m_compiledOnce = true;
        RefreshLog();
    }
    // EnableButtons has just enabled Print as well; this disables it again until a first run has
    // returned true. m_compiledOnce is not reset afterwards, so a later run returning false leaves
    // printing possible.
    m_printButton->setEnabled(m_compiledOnce);
    activateWindow();
}

void CProjectCompileDlg::EnableButtons(bool enable)
{
    // Help is left out and stays usable during a run.
    for (QPushButton* button : {m_printButton, m_compileButton, m_closeButton})
        button->setEnabled(enable);
}

bool CProjectCompileDlg::OnPrintLog()
{
    CVantrelApp* app = CVantrelApp::Get();
    if (!app || m_compiling)
        return false;
    platform::ReportPrinter& printer = app->GetReportPrinter();
    // The page setup is shown first only while the printer has no paper size yet.
    if (!printer.HasPaperSize())
        PageSetupDialog(printer, platform::PaperOrientation::Portrait, platform::PrintColorMode::Monochrome,
                        printer.Margins(), printer.Paper(), true);
    return printer.RunPrintJob(LoadResString(33107), platform::PaperOrientation::Portrait,
                               platform::PrintColorMode::Monochrome,
                               [this, &printer](QPainter& dc) { PrintLogLines(printer, dc); });
}

std::vector<PrintedLogRow> CProjectCompileDlg::PrintLogLines(platform::ReportPrinter& printer, QPainter& dc)
{
    // The leading :: is needed because this method hides the free function of the same name. The
    // lines come from the context and not from the lists, so their TABs are still in place.
    return ::PrintLogLines(printer, dc, m_showSummary ? m_context->SummaryLines() : m_context->FullLines());
}

void CProjectCompileDlg::OnHelp()
{
    if (CVantrelApp* app = CVantrelApp::Get())
        app->WinHelp(kHelpContext, kHelpContextCommand);
}

void CProjectCompileDlg::RefreshLog()
{
    // The hidden list is filled too, so switching the check box needs no refill.
    FillList(m_summaryList, m_context->SummaryLines());
    FillList(m_fullList, m_context->FullLines());
}

void CProjectCompileDlg::OnToggleDetails()
{
    m_showSummary = m_summaryCheck->isChecked();
    m_summaryList->setVisible(m_showSummary);
    m_fullList->setVisible(!m_showSummary);
}

void CProjectCompileDlg::FillList(QListWidget* list, const std::vector<std::string>& lines)
{
    // Each fill starts from an empty list, otherwise a second refresh would repeat the earlier
    // lines.
    list->clear();
    for (const std::string& line : lines) {
        // An item constructed with its list adds itself and is owned by the list, so clear deletes
        // it.
        auto* item = new QListWidgetItem(ShownText(line), list);
        // The unchanged line is kept beside the shown text, whose TABs are already lost.
        item->setData(Qt::UserRole, QString::fromStdString(line));
    }
    if (list->count() > 0)
        list->setCurrentRow(list->count() - 1);
}

bool CProjectCompileDlg::IsProjectModified() const
{
    const CVantrelApp* app = CVantrelApp::Get();
    return app && app->IsProjectModified();
}

bool CProjectCompileDlg::SaveProject()
{
    CVantrelApp* app = CVantrelApp::Get();
    return app && app->OnProjectSave();
}

bool CProjectCompileDlg::SaveAllModified()
{
    CVantrelApp* app = CVantrelApp::Get();
    // Without an application there is nothing to save, which counts as success; SaveProject
    // answers false in the same case.
    return !app || app->SaveAllModified();
}

int CProjectCompileDlg::ShowMessage(const std::string& text, unsigned style)
{
    return platform::ShowMessage(text, style);
}

std::unique_ptr<platform::Progress> CProjectCompileDlg::CreateProgress()
{
    CVantrelApp* app = CVantrelApp::Get();
    AppFrame* frame = app ? app->GetFrame() : nullptr;
    // The result is null without an application or a frame, so a run can be without a progress
    // display.
    return frame ? frame->CreateProgress(TextId(1611)) : nullptr;
}

void CProjectCompileDlg::Beep(bool /*exclamation*/)
{
    // Both kinds of beep sound the same here.
    QApplication::beep();
}

void CProjectCompileDlg::LogCleared()
{
    // The previous run's log must not stand beside the new run's questions.
    RefreshLog();
}

MaskDocuments* CProjectCompileDlg::GetMaskDocuments()
{
    CVantrelApp* app = CVantrelApp::Get();
    return app ? &app->GetMaskDocuments() : nullptr;
}

CompiledTextProject CProjectCompileDlg::GetTextProject()
{
    CompiledTextProject texts;
    // The structure only points at the project's lists and the application's data, so it is valid
    // no longer than they are. Without an application only the edited lists are set.
    texts.editedLists = &m_project.m_textLists;
    if (CVantrelApp* app = CVantrelApp::Get()) {
        texts.editedLanguage = app->m_nEditLanguage;
        texts.languages = &app->m_languages;
        texts.funcs = &app->Funcs();
    }
    return texts;
}

int CProjectCompileDlg::GetEditLanguage() const
{
    const CVantrelApp* app = CVantrelApp::Get();
    return app ? app->m_nEditLanguage : 0;
}

void CProjectCompileDlg::SwitchEditLanguage(int language, int previous)
{
    if (CVantrelApp* app = CVantrelApp::Get()) {
        // The new language is stored first, because the reload is told only the previous one.
        app->m_nEditLanguage = language;
        app->ReloadLanguageTexts(previous);
    }
}
