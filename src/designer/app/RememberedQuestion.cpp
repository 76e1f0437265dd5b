/*
 * Asks one question of a series, unless a to-all answer kept in the caller's variable already
 * settles it.
 */
#include "designer/app/RememberedQuestion.h"

int AskRemembered(const platform::Question& question, int& remembered, int* yesFlag)
{
    using namespace platform::QuestionAnswer;
    if (remembered == YesToAll || remembered == NoToAll)
        return remembered;
    const int answer = platform::AskQuestion(question);
    // A plain yes or no is not kept, so the next call asks again.
    if (answer == YesToAll || answer == NoToAll)
        remembered = answer;
    if (yesFlag)
        *yesFlag = (answer == Yes || answer == YesToAll) ? 1 : 0;
    return answer;
}
