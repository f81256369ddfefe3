/*
 * Exercises the game's process-wide static fields through their three routes: the storage itself,
 * a reference member in a class, and a lookup by "Class.field" name that yields a descriptor able
 * to read and set the field as text. A write by one route has to be visible by the others, since
 * they share one variable. The fields outlive a single test, so the fixture resets them on both
 * sides of each test, and expectations of 0 or false rest on that reset.
 */
#include "state/SharedState.h"

#include <gtest/gtest.h>

#include <string>

namespace st = hw::state;
using Kind = st::StaticField::Kind;

namespace {

class SharedStateTest : public ::testing::Test {
protected:
    // Resetting first frees a test from what earlier code left behind; resetting again in TearDown
    // keeps its own writes from reaching later tests in the same process.
    void SetUp() override { st::resetStatics(); }
    void TearDown() override { st::resetStatics(); }
};

// A component class makes a field its own with a reference member, as the game's
// classes do; both spellings then name one int.
struct LevelSelection {
    // constexpr fixes which int the reference names, not the int's value, so it stays writable.
    // The st:: prefix is required: inside this struct a plain LevelSelection means the struct
    // itself.
    static constexpr int& LevelNo = st::LevelSelection::LevelNo;
};
struct Controller_Script {
    static constexpr bool& failfalg = st::Controller_Script::failfalg;
    static constexpr int& controller = st::Controller_Script::controller;
};
struct uiButtons {
    static constexpr int& controller = st::uiButtons::controller;
};

TEST_F(SharedStateTest, ClassSpellingAndStorageAreTheSameField) {
    LevelSelection::LevelNo = 4;
    EXPECT_EQ(st::LevelSelection::LevelNo, 4);
    // Writes go in both directions: 4 enters through the class and is read from storage, then
    // storage moves to 5 and the class sees it.
    st::LevelSelection::LevelNo += 1;  // what "next" does
    EXPECT_EQ(LevelSelection::LevelNo, 5);

    Controller_Script::failfalg = true;
    EXPECT_TRUE(st::Controller_Script::failfalg);
    // The neighbouring flag must stay false, which shows that failfalg is bound to its own
    // variable.
    EXPECT_FALSE(st::Controller_Script::comflag);

    // The two "controller" fields are separate.
    uiButtons::controller = 2;
    EXPECT_EQ(Controller_Script::controller, 0);
}

// Addresses are compared instead of values, because fields that start out equal could not be told
// apart by value.
TEST_F(SharedStateTest, EveryFieldIsFoundByItsConsoleName) {
    struct Case {
        const char* name;
        Kind kind;
        const void* storage;
    } const cases[] = {
        {"LevelSelection.LevelNo", Kind::Int, &st::LevelSelection::LevelNo},
        {"Controller_Script.failfalg", Kind::Bool, &st::Controller_Script::failfalg},
        {"Controller_Script.comflag", Kind::Bool, &st::Controller_Script::comflag},
        {"Controller_Script.controller", Kind::Int, &st::Controller_Script::controller},
        {"indicators.isLeft", Kind::Bool, &st::indicators::isLeft},
        {"indicators.isRight", Kind::Bool, &st::indicators::isRight},
        {"indicators.isBrake", Kind::Bool, &st::indicators::isBrake},
        {"TruckSelection.vahical", Kind::Int, &st::TruckSelection::vahical},
        {"LoadPoint.detected", Kind::Bool, &st::LoadPoint::detected},
        {"DropPoint.detectedDrop", Kind::Bool, &st::DropPoint::detectedDrop},
        {"PickPointJeep.jeepPickPoint", Kind::Bool, &st::PickPointJeep::jeepPickPoint},
        {"VanPickPoint.vanPickPoint", Kind::Bool, &st::VanPickPoint::vanPickPoint},
        {"uiButtons.controller", Kind::Int, &st::uiButtons::controller},
        {"doorOpen.lvl5menEnterCounter", Kind::Int, &st::doorOpen::lvl5menEnterCounter},
        {"doorOpen.lvl9menEnterCounter", Kind::Int, &st::doorOpen::lvl9menEnterCounter},
    };
    for (const auto& c : cases) {
        const st::StaticField* f = st::findStatic(c.name);
        // ASSERT ends the test on a missing name, before the lines below dereference the null
        // pointer.
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->name, c.name);
        EXPECT_EQ(f->kind, c.kind) << c.name;
        // The kind decides which of the two pointers is read; the casts give both branches one
        // type to compare with the table.
        const void* storage = f->kind == Kind::Int ? static_cast<const void*>(f->intValue)
                                                   : static_cast<const void*>(f->boolValue);
        EXPECT_EQ(storage, c.storage) << c.name;
    }
    // Equal sizes tie the table to the registry: a field added there fails here until it gets a
    // row above.
    EXPECT_EQ(st::staticFields().size(), std::size(cases));

    // Names must match exactly. Changed case, a missing class part, a trailing space, the tidied
    // spelling "failflag" and an empty name all find nothing.
    for (const char* unknown : {"levelselection.levelno", "LevelNo", "LevelSelection.LevelNo ",
                                "Controller_Script.failflag", ""})
        EXPECT_EQ(st::findStatic(unknown), nullptr) << unknown;
}

TEST_F(SharedStateTest, ValuesAreReadAndSetAsText) {
    const st::StaticField& level = *st::findStatic("LevelSelection.LevelNo");
    const st::StaticField& flag = *st::findStatic("indicators.isBrake");
    struct Case {
        const st::StaticField& field;
        const char* text;
        bool accepted;
        const char* after;  // the field's text afterwards
    } const cases[] = {
        {level, "7", true, "7"},
        {level, "-2147483648", true, "-2147483648"},
        {level, "2147483647", true, "2147483647"},
        {level, "2147483648", false, "0"},  // out of range: refused
        {level, "12abc", false, "0"},
        {level, " 5", false, "0"},
        {level, "", false, "0"},
        {level, "true", false, "0"},
        {flag, "true", true, "true"},
        {flag, "1", true, "true"},
        {flag, "false", true, "false"},
        {flag, "0", true, "false"},
        {flag, "TRUE", false, "false"},
        {flag, "2", false, "false"},
        {flag, "", false, "false"},
    };
    for (const auto& c : cases) {
        // Resetting for every row makes a refused text leave the start value. Without it, the row
        // "2147483648" would read back 2147483647 from the row before.
        st::resetStatics();
        EXPECT_EQ(c.field.setFromText(c.text), c.accepted) << c.field.name << " <- " << c.text;
        // Reading back gives one spelling per value, so a flag set with "1" reads as "true".
        EXPECT_EQ(c.field.text(), c.after) << c.field.name << " <- " << c.text;
    }
    // A refused text leaves a set value as it was.
    ASSERT_TRUE(level.setFromText("3"));
    EXPECT_FALSE(level.setFromText("x"));
    EXPECT_EQ(st::LevelSelection::LevelNo, 3);
}

TEST_F(SharedStateTest, ResetReturnsEveryFieldToItsStartValue) {
    // "1" is a text that both kinds accept, giving 1 for an int and true for a bool, so one loop
    // moves the fields off their start values.
    for (const auto& f : st::staticFields()) ASSERT_TRUE(f.setFromText("1")) << f.name;
    // Samples one int and one bool in storage, since the checks after the reset would also pass if
    // nothing had been written.
    EXPECT_EQ(st::doorOpen::lvl9menEnterCounter, 1);
    EXPECT_TRUE(st::indicators::isRight);

    st::resetStatics();
    EXPECT_EQ(st::LevelSelection::LevelNo, 0);
    EXPECT_FALSE(st::Controller_Script::failfalg);
    EXPECT_FALSE(st::Controller_Script::comflag);
    EXPECT_EQ(st::Controller_Script::controller, 0);
    EXPECT_FALSE(st::indicators::isLeft);
    EXPECT_FALSE(st::indicators::isRight);
    EXPECT_FALSE(st::indicators::isBrake);
    EXPECT_EQ(st::uiButtons::controller, 0);
    EXPECT_EQ(st::doorOpen::lvl5menEnterCounter, 0);
    EXPECT_EQ(st::doorOpen::lvl9menEnterCounter, 0);
}

}  // namespace
