/*
 * Runs a one-line name prompt whose text is Unicode on screen but is cut, checked and compared as
 * ANSI code page bytes. The first show prepares the dialog from the members, so they must be set
 * before it. While the user types, OnNameChanged() guards digits-only names; on OK, accept()
 * checks the whole entry against the existing names and either stores the result in m_strName or
 * keeps the dialog open. m_bRestoring marks the dialog's own writes to the edit, so that they are
 * not checked as typing.
 */
#include "designer/app/ui/NameEntryDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/NameEntryRules.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WindowTitleFit.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ValueTexts.h"
#include "platform/Charset.h"

namespace {

// The help call that opens the topic of a context number.
constexpr unsigned kHelpContext = 1;
// Context numbers of the dialog: its caption mode above this base.
constexpr unsigned kHelpContextBase = 0x20000;

// toStdString() gives UTF-8, so the conversion starts from that and not from the local encoding.
std::string ToCodePage(const QString& text)
{
    return platform::Utf8ToCodePage(text.toStdString(), platform::CodePage::Ansi);
}

QString FromCodePage(const std::string& bytes)
{
    return QString::fromStdString(platform::CodePageToUtf8(bytes, platform::CodePage::Ansi));
}

}  // namespace

CNameEntryDlg::CNameEntryDlg(QWidget* parent) : QDialog(parent)
{
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    m_edit = new CFilterEdit(this);
    m_edit->setObjectName(QStringLiteral("nameEdit"));
    m_prompt->setBuddy(m_edit);
    auto* ok = new QPushButton(ResText(419), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ResText(1594), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &CNameEntryDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNameEntryDlg::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &CNameEntryDlg::OnNameChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
}

void CNameEntryDlg::setVisible(bool visible)
{
    // Only the first show initialises; hiding the dialog and showing it again keeps what was
    // typed.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
    if (visible)
        m_edit->setFocus();
}

void CNameEntryDlg::OnInitDialog()
{
    // text numbers: 32858, 196, 478, 700, 701, 956
    const unsigned titleId = NameEntryTitleId(m_nCaptionMode);
    setWindowTitle(titleId ? ResText(titleId) : QString());
    // Needs the title set just before, since the width is fitted to it.
    FitWidthToTitle(*this);
    m_edit->SetInputClass(NameEntryInputClass(m_nKind));
    m_strName = FromCodePage(CutNameToMaximum(ToCodePage(m_strName), m_nMaxLength));
    m_prompt->setText(m_strPrompt);
    // A negative maximum leaves the edit's own limit in place.
    if (m_nMaxLength >= 0)
        m_edit->setMaxLength(m_nMaxLength);
    // The initial name goes in unchecked, even for a digits-only kind. As OnNameChanged() returns
    // early here, m_lastAccepted is set by hand below; otherwise the first refused change would
    // put back an empty text.
    m_bRestoring = true;
    m_edit->setText(m_strName);
    m_bRestoring = false;
    m_lastAccepted = m_strName;
}

// A digits-only name is checked as a number at every change; a refused change is taken
// back whole, wherever it was made.
void CNameEntryDlg::OnNameChanged(const QString& text)
{
    if (m_bRestoring)
        return;
    if (m_nKind == NameEntryKind::NumericUser && !CheckNumberInput(text.toStdString(), kInputDecimalDigits, true)) {
        m_bRestoring = true;
        // The caret is read before setText() moves it to the end, and is held within the shorter
        // text: if "12" becomes "12x" and is refused, the caret at 3 comes back as min(3, 2) = 2.
        const int caret = std::min(m_edit->cursorPosition(), static_cast<int>(m_lastAccepted.size()));
        m_edit->setText(m_lastAccepted);
        m_edit->setCursorPosition(caret);
        m_bRestoring = false;
        return;
    }
    m_lastAccepted = text;
}

void CNameEntryDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // The default caption mode 802 gives topic 131072 + 802 = 131874.
        if (CVantrelApp* app = CVantrelApp::Get())
            app->WinHelp(kHelpContextBase + static_cast<unsigned>(m_nCaptionMode), kHelpContext);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::string CNameEntryDlg::GetNameBytes() const
{
    return ToCodePage(m_strName);
}

std::vector<std::string> CNameEntryDlg::ExistingBlockNames() const
{
    std::vector<std::string> names;
    // Without an application the list is empty, so there is no block name to clash with; empty
    // slots in the project are skipped.
    if (CVantrelApp* app = CVantrelApp::Get())
        for (const auto& block : app->GetProjectData().m_blocks)
            if (block)
                names.push_back(block->m_name);
    return names;
}

std::vector<std::string> CNameEntryDlg::ExistingUserNames() const
{
    std::vector<std::string> names;
    if (CVantrelApp* app = CVantrelApp::Get())
        for (const auto& user : app->GetProjectData().m_projInfo.m_users)
            if (user)
                names.push_back(user->m_name);
    return names;
}

void CNameEntryDlg::accept()
{
    // Cut in bytes again, as the initial name was, so the check sees the name in the form the
    // model keeps.
    const std::string entered = CutNameToMaximum(ToCodePage(m_edit->text()), m_nMaxLength);
    const NameEntryVerdict verdict =
        CheckEnteredName(m_nKind, entered, ExistingBlockNames(), ExistingUserNames());
    // On refusal m_strName is left untouched and the typed text stays in the edit for correction.
    if (!verdict.accepted) {
        // text numbers: 33023, 1624
        MessageBoxById(verdict.messageId, platform::CodePageToUtf8(verdict.existingName, platform::CodePage::Ansi),
                       platform::MessageStyle::IconWarning | platform::MessageStyle::Ok);
        m_edit->setFocus();
        return;
    }
    // The name comes from the verdict and not from the edit, so the caller gets exactly what the
    // check accepted.
    m_strName = FromCodePage(verdict.name);
    QDialog::accept();
}
