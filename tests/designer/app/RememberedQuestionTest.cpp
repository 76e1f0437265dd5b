/*
 * Checks that AskRemembered puts each question to the message sink until a to-all answer is stored
 * in the caller's variable, and from then on returns that answer without asking.
 */
#include <gtest/gtest.h>

#include "designer/app/RememberedQuestion.h"
#include "support/ScriptedMessageSink.h"

namespace {

using namespace platform::QuestionAnswer;

TEST(RememberedQuestion, ToAllAnswersAreRememberedAndShortCutTheNextQuestions)
{
    struct Case {
        int firstAnswer;
        int expectedSecond;
        int expectedYes;
        int asked;
    };
    const Case cases[] = {
        {YesToAll, YesToAll, 1, 1},
        {NoToAll, NoToAll, 0, 1},
        {Yes, No, 0, 2},
        {No, Yes, 1, 2},
    };
    for (const Case& c : cases) {
        test::ScriptedMessageSink sink;
        sink.Answer(c.firstAnswer);
        // After a plain first answer the second is its opposite, so Yes then No must end with yes
        // at 0. After a to-all answer this one stays unused.
        sink.Answer(c.firstAnswer == No ? Yes : No);
        int remembered = No;
        int yes = -1;
        EXPECT_EQ(AskRemembered({"caption", "first", platform::QuestionButtons::All}, remembered, &yes), c.firstAnswer);
        const int yesAfterFirst = yes;
        EXPECT_EQ(AskRemembered({"caption", "second", platform::QuestionButtons::All}, remembered, &yes),
                  c.expectedSecond);
        EXPECT_EQ(static_cast<int>(sink.Messages().size()), c.asked) << c.firstAnswer;
        // A short-cut leaves the yes flag of the first answer.
        EXPECT_EQ(yes, c.asked == 1 ? yesAfterFirst : c.expectedYes) << c.firstAnswer;
    }
}

}  // namespace
