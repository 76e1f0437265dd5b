/*
 * Turns a four-button question into one run of the question box and hands back the button id as
 * the answer. Nothing is remembered here between calls: a to-all answer goes back as a plain 3 or
 * 4.
 */
#include "designer/app/ui/MessageDlgSink.h"

#include <QApplication>

#include "designer/app/ui/MessageDlg.h"

int MessageDlgMaskOf(unsigned questionButtons)
{
    using platform::QuestionButtons::NoToAll;
    using platform::QuestionButtons::No;
    using platform::QuestionButtons::Yes;
    using platform::QuestionButtons::YesToAll;
    // The bits are matched by name, not copied: Yes with No gives 1 | 4 = 5, and all four give 15.
    int mask = 0;
    if (questionButtons & Yes)
        mask |= CMessageDlg::MaskOk;
    if (questionButtons & No)
        mask |= CMessageDlg::MaskCancel;
    if (questionButtons & YesToAll)
        mask |= CMessageDlg::MaskButton4;
    if (questionButtons & NoToAll)
        mask |= CMessageDlg::MaskButton3;
    return mask;
}

// The box's results are the question's answers: 1 yes, 2 no, 3 no to all, 4 yes to all.
int CMessageDlgSink::Ask(const platform::Question& question)
{
    // With no active window the parent is null and the box stands alone.
    CMessageDlg dialog(QApplication::activeWindow());
    dialog.m_strCaption = QString::fromStdString(question.caption);
    dialog.m_strText = QString::fromStdString(question.text);
    dialog.m_nMask = MessageDlgMaskOf(question.buttons);
    dialog.m_strOkCaption = QString::fromStdString(question.yesLabel);
    dialog.m_strCancelCaption = QString::fromStdString(question.noLabel);
    dialog.m_strButton4Caption = QString::fromStdString(question.yesToAllLabel);
    dialog.m_strButton3Caption = QString::fromStdString(question.noToAllLabel);
    return dialog.exec();
}
