/*
 * Builds a question box with all four buttons up front and, at each run, shows those its mask asks
 * for. A click ends the dialog with the button's id, and exec() turns whatever else ends it into
 * 2, so its callers get 1 to 4. Ask() wraps this for a series of questions: it fills the members,
 * answers from the remembered choice when there is one, and otherwise runs the box and records the
 * answer. The members must be set before exec(), which reads them through OnInitDialog().
 */
#include "designer/app/ui/MessageDlg.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"

CMessageDlg::CMessageDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ResText(41504));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(320);
    // The buttons are created in the order they stand in the row, which is also the order Tab
    // visits them.
    m_button4 = AddButton(IdYesToAll, QStringLiteral("button4"), TextId(41502));
    m_button3 = AddButton(IdNoToAll, QStringLiteral("button3"), TextId(41503));
    m_ok = AddButton(IdOk, QStringLiteral("buttonOk"), TextId(41500));
    m_cancel = AddButton(IdCancel, QStringLiteral("buttonCancel"), TextId(41501));

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : {m_button4, m_button3, m_ok, m_cancel})
        row->addWidget(button);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(row);
}

QPushButton* CMessageDlg::AddButton(int id, const QString& objectName, unsigned captionId)
{
    // text numbers: passed in
    auto* button = new QPushButton(ResText(captionId), this);
    button->setObjectName(objectName);
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    return button;
}

QPushButton* CMessageDlg::GetButton(int id) const
{
    switch (id) {
    case IdOk: return m_ok;
    case IdCancel: return m_cancel;
    case IdNoToAll: return m_button3;
    case IdYesToAll: return m_button4;
    default: return nullptr;
    }
}

void CMessageDlg::OnInitDialog()
{
    m_button4->setVisible(m_nMask & MaskButton4);
    m_button3->setVisible(m_nMask & MaskButton3);
    m_ok->setVisible(m_nMask & MaskOk);
    m_cancel->setVisible(m_nMask & MaskCancel);
    const std::pair<QPushButton*, const QString*> captions[] = {
        {m_ok, &m_strOkCaption},
        {m_cancel, &m_strCancelCaption},
        {m_button4, &m_strButton4Caption},
        {m_button3, &m_strButton3Caption},
    };
    for (const auto& [button, caption] : captions)
        if (!caption->isEmpty())
            button->setText(*caption);
    // The buttons of the row share one width, wide enough for the longest caption.
    int width = 0;
    // Hidden buttons count too, so a long caption the mask leaves out still widens the others.
    for (QPushButton* button : {m_button4, m_button3, m_ok, m_cancel})
        width = std::max(width, button->sizeHint().width());
    for (QPushButton* button : {m_button4, m_button3, m_ok, m_cancel})
        button->setMinimumWidth(width);
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    m_text->setText(m_strText);
    // Indexed by button id, because ids and mask bits differ: id 3 has bit 8 and id 4 has bit 2.
    // With mask 7, a default id of 3 gives 7 & 8 = 0 and no button is chosen here. GetButton()
    // returns null outside 1 to 4, so the null test must come before the lookup.
    const int shownBit[] = {0, MaskOk, MaskCancel, MaskButton3, MaskButton4};
    QPushButton* chosen = GetButton(m_nDefaultId);
    if (chosen && (m_nMask & shownBit[m_nDefaultId])) {
        chosen->setDefault(true);
        chosen->setFocus();
    }
}

int CMessageDlg::exec()
{
    OnInitDialog();
    const int result = QDialog::exec();
    // Whatever ends the dialog otherwise counts as No.
    return result >= IdOk && result <= IdYesToAll ? result : IdCancel;
}

void CMessageDlg::reject()
{
    // The base class would end with 0, which is no button id.
    done(IdCancel);
}

int CMessageDlg::Ask(const QString& caption, int mask, const QString& text, int& remembered, int& yes,
                     const QString& okCaption, const QString& cancelCaption, const QString& button4Caption,
                     const QString& button3Caption)
{
    m_strCaption = caption;
    m_nMask = mask;
    m_strText = text;
    m_strOkCaption = okCaption;
    m_strCancelCaption = cancelCaption;
    m_strButton4Caption = button4Caption;
    m_strButton3Caption = button3Caption;
    // yes can stay as it is, since the call that stored the remembered answer also set it: 1 with
    // 4, 0 with 3.
    if (remembered == IdYesToAll || remembered == IdNoToAll)
        return remembered;
    const int result = exec();
    switch (result) {
    case IdOk: yes = 1; break;
    case IdYesToAll: remembered = IdYesToAll; yes = 1; break;
    case IdNoToAll: remembered = IdNoToAll; yes = 0; break;
    default: yes = 0; break;
    }
    return result;
}
