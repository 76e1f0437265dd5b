#include "designer/app/ui/MyPropSheet.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WindowTitleFit.h"

namespace {

constexpr int kPlaceCount = 4;
// The help calls that open the help document at a topic and at its contents.
constexpr unsigned kHelpContext = 1;
constexpr unsigned kHelpContents = 3;
// Where the help contexts of dialogs start.
constexpr unsigned kHelpContextBase = 0x20000;

int IndexOf(CMyPropSheet::Place place)
{
    return static_cast<int>(place);
}

}  // namespace

// A sheet's own topic carries the number of its caption, the one thing that tells the
// sheets apart; pages of their own topic override it.
CMyPropSheet::CMyPropSheet(int captionId, QWidget* parent, int firstPage)
    : QDialog(parent), m_nHelpContext(captionId > 0 ? kHelpContextBase + static_cast<unsigned>(captionId) : 0)
{
    // text numbers: passed in
    setWindowTitle(ResText(static_cast<unsigned>(captionId)));
    Build(firstPage);
}

CMyPropSheet::CMyPropSheet(const QString& caption, QWidget* parent, int firstPage) : QDialog(parent)
{
    setWindowTitle(caption);
    Build(firstPage);
}

void CMyPropSheet::Build(int firstPage)
{
    m_nFirstPage = firstPage;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pages"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &CMyPropSheet::OnCurrentChanged);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    const char* names[kPlaceCount] = {"okButton", "cancelButton", "applyButton", "helpButton"};
    for (int i = 0; i < kPlaceCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(names[i]));
        // No button is the default one: Return must not end or print anything.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->hide();
        const Place place = static_cast<Place>(i);
        connect(button, &QPushButton::clicked, this, [this, place] { PressButton(place); });
        m_buttons[i] = button;
        m_buttonRow->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(m_buttonRow);
}

void CMyPropSheet::AddPage(QWidget* page, const QString& title, unsigned helpContext)
{
    if (helpContext != 0)
        m_pageHelpContexts[page] = helpContext;
    m_tabs->addTab(page, title);
}

void CMyPropSheet::RemovePage(QWidget* page)
{
    const int index = m_tabs->indexOf(page);
    if (index < 0 || index == m_tabs->currentIndex())
        return;
    // The shown marks of the pages after it move down with them.
    std::set<int> shown;
    for (int shownIndex : m_shownPages)
        if (shownIndex != index)
            shown.insert(shownIndex > index ? shownIndex - 1 : shownIndex);
    m_shownPages = shown;
    m_bRestoring = true;
    m_tabs->removeTab(index);
    m_bRestoring = false;
    m_pageHelpContexts.erase(page);
    if (m_nCurrent > index)
        --m_nCurrent;
    page->setParent(nullptr);
}

void CMyPropSheet::ShowWholeTabTitles()
{
    // Without scroll arrows the tab bar asks for the width of all its tabs, and the sheet's
    // layout makes that its minimum.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
}

int CMyPropSheet::GetPageCount() const
{
    return m_tabs->count();
}

QWidget* CMyPropSheet::GetPage(int index) const
{
    return m_tabs->widget(index);
}

QWidget* CMyPropSheet::GetActivePage() const
{
    return m_tabs->currentWidget();
}

int CMyPropSheet::GetActiveIndex() const
{
    return m_tabs->currentIndex();
}

void CMyPropSheet::SetActivePage(int index)
{
    m_tabs->setCurrentIndex(index);
}

CMyPropSheet::Page* CMyPropSheet::PageAt(int index) const
{
    return dynamic_cast<Page*>(m_tabs->widget(index));
}

CMyPropSheet::Page* CMyPropSheet::ActivePage() const
{
    return PageAt(m_tabs->currentIndex());
}

bool CMyPropSheet::HasHelp() const
{
    return m_help || CVantrelApp::Get();
}

unsigned CMyPropSheet::HelpContext() const
{
    const auto page = m_pageHelpContexts.find(m_tabs->currentWidget());
    return page != m_pageHelpContexts.end() ? page->second : m_nHelpContext;
}

QPushButton* CMyPropSheet::GetButton(Place place) const
{
    return m_buttons[IndexOf(place)];
}

void CMyPropSheet::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

int CMyPropSheet::CaptionIdOf(Place place) const
{
    switch (place) {
    case Place::Ok: return m_nOkCaptionId;
    case Place::Cancel: return m_nCancelCaptionId;
    case Place::Apply: return m_nApplyCaptionId;
    case Place::Help: return m_nHelpCaptionId;
    }
    return -1;
}

void CMyPropSheet::OnInitDialog()
{
    // A sheet narrower than its title opens wide enough to show it; its pages still set the
    // least size it can be made.
    const QSize hint = sizeHint();
    if (hint.width() < TitleBarWidth(*this))
        resize(TitleBarWidth(*this), hint.height());
    for (Place place : {Place::Ok, Place::Cancel, Place::Apply, Place::Help}) {
        QPushButton* button = GetButton(place);
        const int captionId = CaptionIdOf(place);
        if (captionId < 0) {
            button->hide();
            continue;
        }
        // text numbers: passed in
        button->setText(ResText(static_cast<unsigned>(captionId)));
        button->show();
        if (GetAction(place) == Action::Help)
            button->setEnabled(HasHelp());
    }
    if (m_nFirstPage > 0 && m_nFirstPage < m_tabs->count() && m_nFirstPage != m_tabs->currentIndex())
        m_tabs->setCurrentIndex(m_nFirstPage);
    else
        OnCurrentChanged(m_tabs->currentIndex());
}

// The captions that say what they do: OK 419, Cancel 1594, Page Setup 200, Print 33150,
// Close 33045, Help 166. Any other caption says nothing.
CMyPropSheet::Action CMyPropSheet::ActionOfCaption(int captionId)
{
    switch (captionId) {
    case 419: return Action::Accept;
    case 1594: return Action::Discard;
    case 200: return Action::PageSetup;
    case 33150: return Action::Print;
    case 33045: return Action::Close;
    case 166: return Action::Help;
    default: return Action::None;
    }
}

CMyPropSheet::Action CMyPropSheet::ActionOfPlace(Place place) const
{
    switch (place) {
    case Place::Ok: return Action::Accept;
    case Place::Cancel: return Action::Discard;
    case Place::Apply: return Action::Apply;
    case Place::Help: return Action::Help;
    }
    return Action::None;
}

CMyPropSheet::Action CMyPropSheet::GetAction(Place place) const
{
    const Action byCaption = ActionOfCaption(CaptionIdOf(place));
    return byCaption != Action::None ? byCaption : ActionOfPlace(place);
}

void CMyPropSheet::PressButton(Place place)
{
    DoAction(GetAction(place));
}

void CMyPropSheet::DoAction(Action action)
{
    switch (action) {
    case Action::Accept: Accept(); break;
    case Action::Discard: EndDiscarding(); break;
    case Action::Close:
        if (!ActivePage() || ActivePage()->OnKillActive())
            QDialog::reject();
        break;
    case Action::Apply: ApplyPages(); break;
    case Action::PageSetup:
        if (Page* page = PrintingPage())
            page->PageSetup();
        break;
    case Action::Print:
        if (Page* page = PrintingPage())
            page->Print();
        break;
    case Action::Help:
        if (m_help)
            m_help();
        else if (CVantrelApp* app = CVantrelApp::Get())
            app->WinHelp(HelpContext(), HelpContext() != 0 ? kHelpContext : kHelpContents);
        break;
    case Action::None: break;
    }
}

bool CMyPropSheet::ShownPagesApply()
{
    for (int index : m_shownPages)
        if (Page* page = PageAt(index); page && !page->OnApply()) {
            SetActivePage(index);
            return false;
        }
    return true;
}

void CMyPropSheet::Accept()
{
    if (ActivePage() && !ActivePage()->OnKillActive())
        return;
    if (!ShownPagesApply())
        return;
    for (int index : m_shownPages)
        if (Page* page = PageAt(index))
            page->OnOK();
    accept();
}

void CMyPropSheet::ApplyPages()
{
    if (ActivePage() && !ActivePage()->OnKillActive())
        return;
    if (!ShownPagesApply())
        return;
    for (int index : m_shownPages)
        if (Page* page = PageAt(index))
            page->OnOK();
    emit applied();
}

void CMyPropSheet::EndDiscarding()
{
    for (int index : m_shownPages)
        if (Page* page = PageAt(index))
            page->OnCancel();
    QDialog::reject();
}

void CMyPropSheet::reject()
{
    EndDiscarding();
}

// F1 is the Help button's key, wherever the focus is in the sheet.
void CMyPropSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (HasHelp())
            DoAction(Action::Help);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMyPropSheet::closeEvent(QCloseEvent* event)
{
    // The close box goes the way of Escape; the dialog ends there.
    event->ignore();
    reject();
}

// The active page when it prints while active, else the first page when it prints for
// the whole sheet.
CMyPropSheet::Page* CMyPropSheet::PrintingPage() const
{
    if (Page* active = ActivePage(); active && active->GetPrintScope() == Page::PrintScope::WhileActive)
        return active;
    if (Page* first = PageAt(0); first && first->GetPrintScope() == Page::PrintScope::WholeSheet)
        return first;
    return nullptr;
}

// A page that refuses to be left keeps the sheet on it.
void CMyPropSheet::OnCurrentChanged(int index)
{
    // Pages become active from the first show on, not while they are added.
    if (m_bRestoring || !m_bInitialised)
        return;
    if (m_nCurrent >= 0 && m_nCurrent != index) {
        if (Page* leaving = PageAt(m_nCurrent); leaving && !leaving->OnKillActive()) {
            m_bRestoring = true;
            m_tabs->setCurrentIndex(m_nCurrent);
            m_bRestoring = false;
            return;
        }
    }
    m_nCurrent = index;
    if (index < 0)
        return;
    m_shownPages.insert(index);
    if (Page* page = PageAt(index))
        page->OnSetActive();
}
