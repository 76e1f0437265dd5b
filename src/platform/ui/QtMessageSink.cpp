/*
 * Shows core code's messages and questions as modal Qt message boxes and turns the button pressed
 * back into the core's own codes. Plain messages share one path: the style word is split into an
 * icon, a button set and a default button, and the box's result is mapped back. Questions build
 * their box button by button, since the "to all" choices are not standard buttons, and compare the
 * button clicked by its pointer.
 */
#include "platform/ui/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

// Only the icon bits are compared, so button and default flags in the same word do not matter; an
// unknown icon value shows none.
QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & MessageStyle::IconMask) {
    case MessageStyle::IconError: return QMessageBox::Critical;
    case MessageStyle::IconQuestion: return QMessageBox::Question;
    case MessageStyle::IconWarning: return QMessageBox::Warning;
    case MessageStyle::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The buttons of a box in the order the default-button flags count them, with NoButton where there
// are fewer than three. The escape button answers the Esc key and the closing of the box.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;
    QMessageBox::StandardButton third;
    QMessageBox::StandardButton escape;
};

ButtonSet ButtonsOf(unsigned style)
{
    using B = QMessageBox;
    switch (style & MessageStyle::ButtonMask) {
    case MessageStyle::OkCancel: return {B::Ok | B::Cancel, B::Ok, B::Cancel, B::NoButton, B::Cancel};
    case MessageStyle::AbortRetryIgnore:
        return {B::Abort | B::Retry | B::Ignore, B::Abort, B::Retry, B::Ignore, B::Abort};
    case MessageStyle::YesNoCancel: return {B::Yes | B::No | B::Cancel, B::Yes, B::No, B::Cancel, B::Cancel};
    case MessageStyle::YesNo: return {B::Yes | B::No, B::Yes, B::No, B::NoButton, B::No};
    case MessageStyle::RetryCancel: return {B::Retry | B::Cancel, B::Retry, B::Cancel, B::NoButton, B::Cancel};
    // OkCancel to RetryCancel are matched above; any other value gets a lone Ok, which also serves
    // as escape.
    default: return {B::Ok, B::Ok, B::NoButton, B::NoButton, B::Ok};
    }
}

int ResultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Cancel: return MessageResult::Cancel;
    case QMessageBox::Abort: return MessageResult::Abort;
    case QMessageBox::Retry: return MessageResult::Retry;
    case QMessageBox::Ignore: return MessageResult::Ignore;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    default: return MessageResult::Cancel;
    }
}

}  // namespace

void QtMessageSink::SetYesToAllTexts(QString yesToAll, QString noToAll)
{
    m_yesToAll = std::move(yesToAll);
    m_noToAll = std::move(noToAll);
}

int QtMessageSink::Show(const std::string& text, unsigned style)
{
    return Exec(m_title, text, style);
}

int QtMessageSink::ShowCaptioned(const std::string& caption, const std::string& text, unsigned style)
{
    return Exec(QString::fromStdString(caption), text, style);
}

int QtMessageSink::Exec(const QString& title, const std::string& text, unsigned style)
{
    ButtonSet set = ButtonsOf(style);
    QMessageBox box(IconOf(style), title, QString::fromStdString(text), set.buttons, QApplication::activeWindow());
    QMessageBox::StandardButton def = set.first;
    // The flag counts only if the box has such a button: YesNo with DefaultButton2 starts on No,
    // while DefaultButton3 finds no third button there and changes nothing. If both tests succeed,
    // the third button wins.
    if ((style & MessageStyle::DefaultButton2) && set.second != QMessageBox::NoButton)
        def = set.second;
    if ((style & MessageStyle::DefaultButton3) && set.third != QMessageBox::NoButton)
        def = set.third;
    box.setDefaultButton(def);
    box.setEscapeButton(set.escape);
    return ResultOf(box.exec());
}

int QtMessageSink::Ask(const Question& question)
{
    QMessageBox box(QMessageBox::Question, QString::fromStdString(question.caption),
                    QString::fromStdString(question.text), QMessageBox::NoButton, QApplication::activeWindow());
    // Buttons not offered stay null. The box owns the others, so the pointers hold only while it
    // exists.
    QAbstractButton* yes = (question.buttons & QuestionButtons::Yes) ? box.addButton(QMessageBox::Yes) : nullptr;
    QAbstractButton* no = (question.buttons & QuestionButtons::No) ? box.addButton(QMessageBox::No) : nullptr;
    QAbstractButton* yesAll =
        (question.buttons & QuestionButtons::YesToAll) ? box.addButton(m_yesToAll, QMessageBox::YesRole) : nullptr;
    QAbstractButton* noAll =
        (question.buttons & QuestionButtons::NoToAll) ? box.addButton(m_noToAll, QMessageBox::NoRole) : nullptr;
    // Esc or closing the box then answers No. Without a No button, Qt itself decides whether one
    // of the others serves as escape.
    if (no)
        box.setEscapeButton(no);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The test for null is needed: with no button clicked, a null pointer would equal that of a
    // button not offered and read as its answer.
    if (clicked && clicked == yes)
        return QuestionAnswer::Yes;
    if (clicked && clicked == yesAll)
        return QuestionAnswer::YesToAll;
    if (clicked && clicked == noAll)
        return QuestionAnswer::NoToAll;
    // Reached by the No button and by a box closed without a known button, so doubt never counts
    // as consent.
    return QuestionAnswer::No;
}

}  // namespace platform
