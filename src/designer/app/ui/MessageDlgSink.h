#pragma once

#include "platform/ui/QtMessageSink.h"

// The message sink of the designer: messages are the desktop's message boxes, and the
// four-button questions of core code are asked in the designer's own question box.
class CMessageDlgSink : public platform::QtMessageSink {
public:
    explicit CMessageDlgSink(QString title) : QtMessageSink(std::move(title)) {}

    int Ask(const platform::Question& question) override;
};

// The question box's button mask for the buttons of a question.
int MessageDlgMaskOf(unsigned questionButtons);
