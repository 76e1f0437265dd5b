#pragma once

#include "platform/MessageSink.h"

// The four-button question of a series (one question per mask, per file): a remembered
// "yes to all" or "no to all" answers at once without asking and leaves the yes flag as
// it is; otherwise the question is asked, a to-all answer is remembered, and the yes flag
// (when given) says whether the answer was a yes. Returns the QuestionAnswer. The caller
// keeps the remembered answer across the series; start it at anything but 3 and 4.
int AskRemembered(const platform::Question& question, int& remembered, int* yesFlag = nullptr);
