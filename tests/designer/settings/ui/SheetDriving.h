#pragma once

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

// How the sheet tests drive a window as the user does.
namespace settingstest {

// Runs the action on the modal window once it is shown.
inline void WhenModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

// Replaces the field's text by typing.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Picks the entry as a click in the list would.
inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace settingstest
