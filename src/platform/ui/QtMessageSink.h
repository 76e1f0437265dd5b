/*
 * Declares the message sink that answers core code through Qt boxes, holding only the texts they
 * need.
 */
#pragma once

#include <QString>

#include "platform/MessageSink.h"

class QWidget;

namespace platform {

// Message boxes of the desktop for core code's messages and questions.
class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QString title) : m_title(std::move(title)) {}
    void SetTitle(QString title) { m_title = std::move(title); }
    void SetYesToAllTexts(QString yesToAll, QString noToAll);

    int Show(const std::string& text, unsigned style) override;
    int ShowCaptioned(const std::string& caption, const std::string& text, unsigned style) override;
    int Ask(const Question& question) override;

private:
    // Static, as it reads no member: the caption comes in from either Show or ShowCaptioned.
    static int Exec(const QString& title, const std::string& text, unsigned style);

    // Caption for Show alone; ShowCaptioned and Ask bring their own.
    QString m_title;
    // In force until SetYesToAllTexts replaces both.
    QString m_yesToAll = QStringLiteral("Yes to all");
    QString m_noToAll = QStringLiteral("No to all");
};

}  // namespace platform
