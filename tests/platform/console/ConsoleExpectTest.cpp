// Expectations: equality and inequality, number tolerance, vectors, failure messages.
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "platform/console/ValueFormat.h"

using namespace hw;

TEST(ConsoleExpect, HeldAndFailedExpectations) {
    ConsoleWorld w;
    // Half the 1e-4 tolerance away from both 1 and 1.0001, so both compare equal, while 1.0002 is
    // 0.00015 off and must fail.
    w.probe->speed = 1.00005f;
    struct Case { const char* line; bool holds; };
    const Case cases[] = {
        {"expect active #Player == true", true},
        {"expect get active #Player == true", true},
        {"expect active /Canvas/PauseDialog == true", false},
        {"expect active /Canvas/PauseDialog != true", true},
        {"expect tag /Bus == Player", true},
        {"expect tag /Bus == player", false},  // exact text
        {"expect field #Player speed == 1", true},       // within 1e-4
        {"expect field #Player speed == 1.0001", true},
        {"expect field #Player speed == 1.0002", false},
        {"expect field #Player speed != 1.001", true},
        {"expect position #Player == 1 2 3", true},
        {"expect position #Player == 1.00001 1.99999 3", true},
        {"expect position #Player == 1 2 3.01", false},
        {"expect position #Player == 1 2", false},        // not the same vector
        {"expect rotation #Player == 0 90 0", true},
        {"expect prefs LevelOpens == 0", true},
        {"expect scene == ConsoleFixture", true},
        {"expect ads ==", true},
    };
    for (const auto& c : cases) {
        // All the cases share one world, so their lines must leave it unchanged.
        ConsoleResult r = w.console->run(c.line);
        // The exact status is checked because a mistyped query gives Error, which is also not Ok
        // and would let a false case pass for the wrong reason.
        EXPECT_EQ(r.status, c.holds ? ConsoleResult::Status::Ok : ConsoleResult::Status::ExpectFailed)
            << c.line << ": " << r.message;
    }
}

TEST(ConsoleExpect, AFailureShowsBothValues) {
    ConsoleWorld w;
    ConsoleResult r = w.console->run("expect position #Player == 4 5 6");
    ASSERT_EQ(r.status, ConsoleResult::Status::ExpectFailed);
    // The message repeats the query text without the operator, then gives the answer found and the
    // value wanted.
    EXPECT_EQ(r.message, "position #Player is '1 2 3', expected '4 5 6'");
    r = w.console->run("expect tag /Bus != Player");
    EXPECT_EQ(r.message, "tag /Bus is 'Player', expected not 'Player'");

    // A query that cannot be answered is an error, not a failed (or held) expectation.
    EXPECT_EQ(w.console->run("expect active /Nope == false").status, ConsoleResult::Status::Error);
    // A missing operator, and below it a missing query, makes a malformed line, not a comparison
    // that came out false.
    EXPECT_EQ(w.console->run("expect active /Bus").status, ConsoleResult::Status::Error);
    EXPECT_EQ(w.console->run("expect == true").status, ConsoleResult::Status::Error);
}

// Calls the comparison directly, without a world. Texts made of numbers compare number by number,
// other texts exactly once outer spaces are off.
TEST(ConsoleExpect, AnswersMatchRules) {
    using console::answersMatch;
    EXPECT_TRUE(answersMatch("0.5", "0.50000"));
    EXPECT_TRUE(answersMatch("-0", "0"));
    EXPECT_TRUE(answersMatch("10", "10.0001"));
    // The tolerance is absolute: 0.00015 is too much at 10 just as it is at 1. One scaled by size
    // would allow 0.001 here.
    EXPECT_FALSE(answersMatch("10", "10.00015"));
    EXPECT_TRUE(answersMatch(" true ", "true"));
    EXPECT_FALSE(answersMatch("true", "1"));  // a flag is not a number
    EXPECT_FALSE(answersMatch("1 2 3", "1 2 3 4"));
    EXPECT_FALSE(answersMatch("abc", "abd"));
    EXPECT_EQ(console::formatFloat(-0.0f), "0");
    EXPECT_EQ(console::formatFloat(0.1f), "0.1");
    EXPECT_EQ(console::formatVec3({1.5f, -2, 1e-3f}), "1.5 -2 0.001");
}
