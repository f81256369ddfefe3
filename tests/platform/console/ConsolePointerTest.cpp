// The console's touch pointer: buttons take its press and release at once, the runtime's
// pointer state follows from the next frame, and bad lines are errors.
#include <gtest/gtest.h>

#include "../ui/UiTestScene.h"
#include "platform/console/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace hw;
using namespace uitest;

namespace {

class ConsolePointer : public ::testing::Test {
protected:
    Runtime rt{quiet()};
    Scene& s = rt.newScene("t");
    SceneObject& hud = canvas(s, "Hud");
    SceneObject& go = boxAt(s, hud, "Go", 200, 100, 100, 60);  // x 150..250, y 70..130
    SceneObject& hidden = boxAt(s, hud, "Hidden", 600, 100);
    Button& button = go.add<Button>();
    // Go's clicks press this one down: it records that a click happened.
    SceneObject& tallyObject = boxAt(s, hud, "Tally", 1000, 600);
    Button& tally = tallyObject.add<Button>();
    Console con{rt};

    void SetUp() override {
        go.add<Image>();
        hidden.add<Image>();
        button.onClick = {Binding{&tally, "down", std::nullopt}};
        s.activateAll();
        hidden.setActive(false);
    }
    void ok(const std::string& line) {
        ConsoleResult r = con.run(line);
        EXPECT_TRUE(r.ok()) << line << ": " << r.message;
    }
    std::string error(const std::string& line) {
        ConsoleResult r = con.run(line);
        EXPECT_EQ(r.status, ConsoleResult::Status::Error) << line;
        return r.message;
    }
};

}  // namespace

TEST_F(ConsolePointer, PressesDragsAndReleasesReachButtonsAndTheNextFrame) {
    ok("pointer down /Hud/Go -30 10");
    EXPECT_TRUE(button.held());
    EXPECT_FALSE(rt.input().pointer().held) << "the pointer state waits for the next frame";
    ok("frames 1");
    const PointerState& p = rt.input().pointer();
    EXPECT_TRUE(p.held && p.pressed);
    EXPECT_EQ(p.pressX, 170);
    EXPECT_EQ(p.pressY, 110);

    ok("pointer move 400 300");
    ok("frames 1");
    EXPECT_TRUE(p.held);
    EXPECT_FALSE(p.pressed);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 300);
    ok("frames 3");  // held still: the position stays
    EXPECT_TRUE(p.held);
    EXPECT_EQ(p.x, 400);

    ok("pointer up");  // where it is, off the button: no click
    EXPECT_FALSE(button.held());
    EXPECT_FALSE(tally.held());
    ok("frames 1");
    EXPECT_FALSE(p.held);
    EXPECT_TRUE(p.released);
    EXPECT_EQ(p.x, 400);
    ok("frames 1");
    EXPECT_FALSE(p.released);

    ok("pointer down 200 100");
    ok("pointer up 210 110");  // over the button: a click
    EXPECT_FALSE(button.held());
    EXPECT_TRUE(tally.held());
}

TEST_F(ConsolePointer, BadLinesAreErrors) {
    error("pointer");
    error("pointer push 1 2");
    error("pointer down");
    error("pointer move 5 x y");
    error("pointer down /Hud/Go 5");
    EXPECT_NE(error("pointer down /Nowhere").find("/Nowhere"), std::string::npos);
    EXPECT_NE(error("pointer down /Hud/Hidden").find("not on screen"), std::string::npos);
    ok("frames 1");
    EXPECT_FALSE(rt.input().pointer().held) << "a failed line queues nothing";
}
