/*
 * Copies one attribute of the current state into the states of an object from a small modeless
 * window. The owner sets the mask, the two state pointers and the callback, then calls Create,
 * which builds the widgets and fills the list from the mask. The state pointers are read at each
 * Apply and not owned, so what they point to has to live as long as the window can be clicked.
 * Closing runs through reject or closeEvent, and both report to the owner by way of NotifyOwner.
 */
#include "designer/app/ui/CategorySelDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"

// The attribute is compared as one whole value, not tested bit by bit: 0x1 copies the font, but a
// combination such as 0x3 matches no case and copies nothing.
void CopyStateAttribute(unsigned attribute, const CStateVfObject& source, CStateVfObject& target)
{
    switch (attribute) {
    case StateAttribute::Font:
    case StateAttribute::Transparency:
        target.m_font = source.m_font;
        break;
    case StateAttribute::FontSize:
        target.m_fontSize = source.m_fontSize;
        break;
    case StateAttribute::Alignment:
        target.m_align = source.m_align;
        break;
    case StateAttribute::ForeColor:
        target.m_foreColor = source.m_foreColor;
        break;
    case StateAttribute::Option1:
        target.m_blinkText = source.m_blinkText;
        break;
    case StateAttribute::BackColor:
        target.m_backColor = source.m_backColor;
        break;
    case StateAttribute::Option2:
        target.m_blinkBack = source.m_blinkBack;
        break;
    case StateAttribute::Transparent:
        target.m_transparent = source.m_transparent;
        break;
    case StateAttribute::Value:
        target.m_value = source.m_value;
        break;
    case StateAttribute::Picture:
        target.m_name = source.m_name;
        target.m_fontSize = source.m_fontSize;
        target.m_align = source.m_align;
        break;
    default:
        break;
    }
}

CCategorySelDlg::CCategorySelDlg(QWidget* owner) : QDialog(owner) {}

bool CCategorySelDlg::Create()
{
    // The window deletes itself on closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setObjectName(QStringLiteral("1589"));
    setWindowTitle(ResText(41600));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ResText(41601), this));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("1755"));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(m_combo, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_apply = new QPushButton(ResText(41602), this);
    m_apply->setObjectName(QStringLiteral("1753"));
    // Push buttons in a QDialog are auto-default; without this, Enter in the dialog could press
    // Apply or Close.
    m_apply->setAutoDefault(false);
    buttons->addWidget(m_apply);
    auto* close = new QPushButton(ResText(21511), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_apply, &QPushButton::clicked, this, &CCategorySelDlg::OnApply);
    connect(close, &QPushButton::clicked, this, &CCategorySelDlg::reject);
    // Connected only once m_apply exists, as UpdateApplyButton uses it unchecked.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { UpdateApplyButton(); });
    FillAttributes();
    show();
    return true;
}

void CCategorySelDlg::FillAttributes()
{
    m_combo->clear();
    for (int bit = 0; bit < StateAttribute::kCount; ++bit) {
        // Bit and text number run in step: a mask of 0x5 gives bit 0 with text 702 and data 1,
        // then bit 2 with text 704 and data 4.
        const unsigned attribute = 1u << bit;
        // text numbers: 702-712
        if (m_nMask & attribute)
            m_combo->addItem(ResText(702 + bit), attribute);
    }
    // The list starts without a choice, as the user picks the attribute.
    m_combo->setCurrentIndex(-1);
    // With a mask of 0 the index stays at -1 and no change signal comes, so the button is disabled
    // here.
    UpdateApplyButton();
}

void CCategorySelDlg::UpdateApplyButton()
{
    m_apply->setEnabled(m_combo->currentIndex() >= 0);
}

void CCategorySelDlg::OnApply()
{
    const int selected = m_combo ? m_combo->currentIndex() : -1;
    if (selected < 0 || !m_pStates || !m_pCurrentState)
        return;
    // The attribute is kept with its entry, so labels that read alike cannot be mixed up.
    const unsigned attribute = m_combo->itemData(selected).toUInt();
    // A copy: the current state may be one of the list.
    CStateVfObject source;
    source.Assign(*m_pCurrentState);
    for (const auto& state : *m_pStates)
        if (state)
            CopyStateAttribute(attribute, source, *state);
}

void CCategorySelDlg::NotifyOwner()
{
    // Closing by the window frame comes here twice, as QDialog::closeEvent calls reject on a
    // visible dialog; the flag lets the owner hear of it once.
    if (m_bOwnerTold)
        return;
    // Set before the call, so a callback that closes the dialog again does not start a second one.
    m_bOwnerTold = true;
    if (m_onClose)
        m_onClose(m_nOwnerKind);
}

void CCategorySelDlg::reject()
{
    NotifyOwner();
    QDialog::reject();
}

void CCategorySelDlg::closeEvent(QCloseEvent* event)
{
    NotifyOwner();
    QDialog::closeEvent(event);
}
