// REF forms: paths, tags, first instance of a class, fields followed, ":Class", and
// REFs that name nothing.
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "platform/console/Ref.h"

using namespace hw;

TEST(ConsoleRef, EveryFormNamesTheRightObjectOrComponent) {
    ConsoleWorld w;
    struct Case { const char* ref; const char* path; };
    const Case cases[] = {
        {"/Canvas/PauseDialog", "/Canvas/PauseDialog"},
        {"Canvas/PauseDialog/Label", "/Canvas/PauseDialog/Label"},
        {"#Player", "/Bus"},
        {"@ConsoleProbe", "/Bus"},  // the active one, though Hidden's comes first
        {"@ConsoleProbe.target", "/Canvas/PauseDialog"},
        {"@ConsoleProbe.doors[1]", "/Doors/Door1"},
        {"@ConsoleProbe.doors[0]:ConsoleHelper", "/Doors/Door0"},
        {"/Bus:RigidBody", "/Bus"},
        {"\"/Doors/Door0\"", "/Doors/Door0"},
    };
    for (const auto& c : cases) EXPECT_EQ(w.ok(std::string("get path ") + c.ref), c.path) << c.ref;

    // Components named by a REF are the ones the command acts on.
    EXPECT_EQ(w.ok("get enabled @ConsoleProbe.doors[1]:ConsoleHelper"), "false");
    EXPECT_EQ(w.ok("get enabled @ConsoleProbe.doors[0]"), "true");  // a component field names the component
    EXPECT_EQ(w.ok("get field @ConsoleProbe counter"), "0");

    // With no active probe left, @Class falls back to the first one in scene order.
    w.rt->scene().findByPath("Bus")->setActive(false);
    EXPECT_EQ(w.ok("get path @ConsoleProbe"), "/Hidden");
}

TEST(ConsoleRef, ARefThatNamesNothingIsAnErrorNamingIt) {
    ConsoleWorld w;
    const char* refs[] = {
        "/Canvas/Missing",                    // no such path
        "#dialog",                            // tagged, but inactive
        "#",                                  // no tag
        "@NoSuchClass",                       // no such component
        "@ConsoleProbe.nothing",              // no such field
        "@ConsoleProbe.counter",              // not a reference
        "@ConsoleProbe.doors",                // array without an index
        "@ConsoleProbe.target[0]",            // index on a single reference
        "@ConsoleProbe.doors[2]",             // past the end
        "@ConsoleProbe.doors[x]",             // not an index
        "@ConsoleProbe.doors[0]:RigidBody",   // no such component there
        "/Bus:",                              // empty class
    };
    for (const char* ref : refs) {
        std::string message = w.error(std::string("get active ") + ref);
        EXPECT_NE(message.find(ref), std::string::npos) << ref << ": " << message;
        // Every command that takes a REF reports it the same way, and nothing happens.
        EXPECT_NE(w.error(std::string("call ") + ref + " bump").find(ref), std::string::npos) << ref;
    }
    EXPECT_EQ(w.probe->counter, 0);

    // An empty field is named as such, not followed into nothing.
    w.probe->target = nullptr;
    EXPECT_NE(w.error("get active @ConsoleProbe.target").find("empty"), std::string::npos);
}

TEST(ConsoleRef, ParseKeepsTheParts) {
    std::string error;
    auto spec = console::parseRef("@doorOpen.lvl5menEnter[12]:BezierMover", error);
    ASSERT_TRUE(spec) << error;
    EXPECT_EQ(spec->base, console::RefSpec::Base::Class);
    EXPECT_EQ(spec->name, "doorOpen");
    EXPECT_EQ(spec->field, "lvl5menEnter");
    EXPECT_EQ(spec->index, 12u);
    EXPECT_EQ(spec->component, "BezierMover");
    EXPECT_FALSE(console::parseRef("@doorOpen.x[1", error));
    EXPECT_FALSE(console::parseRef("@.x", error));
    EXPECT_FALSE(console::parseRef("", error));
}
