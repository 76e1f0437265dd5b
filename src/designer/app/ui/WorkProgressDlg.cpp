/*
 * Shows how far a long operation has come while that operation keeps the one thread busy. Create
 * disables the owner window, shows this one and raises a shared count of open windows;
 * DestroyWindow undoes all three, and the destructor calls it if nobody did. In between, the
 * position calls and CheckCancel run the event queue first, which is the only time that clicks and
 * repaints get through. Cancel, Escape and the close box merely set a flag, and the operation has
 * to poll CheckCancel and stop by itself.
 */
#include "designer/app/ui/WorkProgressDlg.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ProgressPercent.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"

// A count and not a flag, because an inner progress window may open and close while an outer one
// is still up.
int CWorkProgressDlg::s_nActive = 0;

namespace {

// The help call that opens the help document's contents.
constexpr unsigned kHelpContents = 3;

}  // namespace

CWorkProgressDlg::CWorkProgressDlg(int captionId, const QString& captionText)
    : m_nCaptionId(captionId == 0 ? static_cast<int>(TextId(362)) : captionId), m_strCaption(captionText)
{
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setTextVisible(false);
    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("percentText"));
    // Room for the text "-100%" is reserved from the start, so the bar beside it does not change
    // its width as the digits grow.
    m_percent->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-100%")));
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setMinimumWidth(320);
    m_cancel = new QPushButton(ResText(1594), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Enter must not press Cancel while the user is merely waiting.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &CWorkProgressDlg::reject);

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(m_bar, 1);
    barRow->addWidget(m_percent);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_cancel);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barRow);
    layout->addWidget(m_status);
    layout->addLayout(buttonRow);

    m_bar->setRange(m_nLow, m_nHigh);
    m_bar->setValue(m_nLow);
    // text numbers: passed in
    setWindowTitle(m_strCaption.isEmpty() ? ResText(static_cast<unsigned>(m_nCaptionId)) : m_strCaption);
}

CWorkProgressDlg::~CWorkProgressDlg()
{
    // Without this the owner would stay disabled and the count would stay raised after the window
    // is gone.
    if (m_bCreated)
        DestroyWindow();
}

bool CWorkProgressDlg::IsAnyActive()
{
    return s_nActive > 0;
}

// The top-level window of the parent; without one the main window of the program.
QWidget* CWorkProgressDlg::FindOwner(QWidget* parent) const
{
    if (parent)
        return parent->window();
    // With several visible main windows the first one listed is taken; with none there is no owner
    // and nothing gets disabled.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

bool CWorkProgressDlg::Create(QWidget* parent)
{
    if (m_bCreated)
        return true;
    m_owner = FindOwner(parent);
    // A window that is already disabled (by an outer progress window) stays the business
    // of whoever disabled it.
    if (m_owner && m_owner->isEnabled()) {
        m_owner->setEnabled(false);
        m_bOwnerDisabled = true;
    }
    // The flags are passed along because setParent without them would turn the dialog into a child
    // area inside the parent. It also hides the widget, so show has to come later.
    if (parent)
        setParent(parent, windowFlags() | Qt::Dialog);
    // A window is enabled on its own even when its parent is not.
    setEnabled(true);
    m_bar->setRange(m_nLow, m_nHigh);
    m_bar->setValue(m_nLow);
    m_nPos = m_nLow;
    show();
    if (!isVisible()) {
        if (m_bOwnerDisabled && m_owner)
            m_owner->setEnabled(true);
        m_bOwnerDisabled = false;
        return false;
    }
    // Counted only once the window is really visible, so that each raise is matched by one
    // DestroyWindow.
    m_bCreated = true;
    ++s_nActive;
    return true;
}

void CWorkProgressDlg::DestroyWindow()
{
    if (!m_bCreated)
        return;
    // The owner is enabled before this window hides, so it can take the activation back. The
    // guarded pointer is null if the owner was deleted meanwhile.
    if (m_bOwnerDisabled && m_owner)
        m_owner->setEnabled(true);
    m_bOwnerDisabled = false;
    m_bCreated = false;
    --s_nActive;
    hide();
}

void CWorkProgressDlg::PumpEvents()
{
    QCoreApplication::processEvents();
}

void CWorkProgressDlg::SetStatusText(const QString& text, int mode)
{
    if (mode != 1 && m_pStatusLog)
        m_pStatusLog->push_back(text.toStdString());
    if (mode != 0)
        m_status->setText(text);
}

// Translates the platform numbering to this window's own: 0 becomes 1 (line only), 1 becomes 0
// (log only), anything else becomes 2 (both).
void CWorkProgressDlg::SetStatusText(const std::string& text, int mode)
{
    const int ownMode = mode == 0 ? 1 : mode == 1 ? 0 : 2;
    SetStatusText(QString::fromStdString(text), ownMode);
}

void CWorkProgressDlg::SetRange(int low, int high)
{
    m_nLow = low;
    m_nHigh = high;
    // The bar keeps the range in the order it can show; the members keep what was given.
    m_bar->setRange(std::min(low, high), std::max(low, high));
}

// The bar's position stays inside the range; returns the previous one.
int CWorkProgressDlg::MoveBar(int position)
{
    const int previous = m_nPos;
    // std::clamp needs its bounds in ascending order, and the members may hold a reversed range.
    m_nPos = std::clamp(position, std::min(m_nLow, m_nHigh), std::max(m_nLow, m_nHigh));
    m_bar->setValue(m_nPos);
    return previous;
}

int CWorkProgressDlg::SetPos(int position)
{
    PumpEvents();
    const int previous = MoveBar(position);
    // The percentage is worked out from the position asked for, not from the clamped one the bar
    // shows.
    ShowPercent(position);
    return previous;
}

int CWorkProgressDlg::OffsetPos(int delta)
{
    PumpEvents();
    // m_nPos is read after the events have run, so a move made by one of their handlers is
    // included.
    const int previous = MoveBar(m_nPos + delta);
    ShowPercent(previous + delta);
    return previous;
}

void CWorkProgressDlg::SetStep(int step)
{
    m_nStep = step;
}

// Past the end of the range the bar starts again from its beginning.
int CWorkProgressDlg::StepIt()
{
    PumpEvents();
    const int previous = m_nPos;
    int next = previous + m_nStep;
    // With range 0 to 100 and step 10, position 95 leads to 105 and wraps to 5, while exactly 100
    // is still shown as the full bar. The first test also keeps the remainder from dividing by
    // zero when both ends are equal.
    if (m_nHigh > m_nLow && next > m_nHigh)
        next = m_nLow + (next - m_nLow) % (m_nHigh - m_nLow);
    MoveBar(next);
    ShowPercent(previous + m_nStep);
    return previous;
}

bool CWorkProgressDlg::CheckCancel()
{
    // Events run first so that a click still waiting in the queue counts now. Reading clears the
    // flag, so several presses between two calls give a single true.
    PumpEvents();
    const bool cancel = m_bCancel;
    m_bCancel = false;
    return cancel;
}

// The base version is left out on purpose of the flag: it would hide the dialog while the
// operation is still running.
void CWorkProgressDlg::reject()
{
    m_bCancel = true;
}

void CWorkProgressDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        if (CVantrelApp* app = CVantrelApp::Get())
            app->WinHelp(0, kHelpContents);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CWorkProgressDlg::closeEvent(QCloseEvent* event)
{
    m_bCancel = true;
    event->ignore();
}

void CWorkProgressDlg::ShowPercent(int position)
{
    const QString text = QString::fromStdString(ProgressPercentText(ProgressPercent(position, m_nLow, m_nHigh)));
    if (m_percent->text() != text)
        m_percent->setText(text);
}

QString CWorkProgressDlg::GetPercentText() const
{
    return m_percent->text();
}

QString CWorkProgressDlg::GetStatusLine() const
{
    return m_status->text();
}
