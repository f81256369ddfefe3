// Menus with the keyboard and a controller on the real main menu: the first menu key
// shows the focus on the main button, the arrows move it to the neighbour that way, Enter
// and the controller's A press it, a dialog takes the focus, Escape stays the back key,
// the pointer hides the focus, and the help key shows the help over everything.
#include "MainMenuFixture.h"
#include "platform/ui/MenuFocus.h"

using namespace hw;

namespace {

using menutest::kFrame;

class MenuKeys : public menutest::MainMenuScene {
protected:
    std::string focused() {
        SceneObject* o = rt.menuFocus().shown(rt.scene());
        return o ? o->path() : std::string("(none)");
    }
};

}  // namespace

TEST_F(MenuKeys, ArrowsMoveTheFocusAndEnterPressesIt) {
    EXPECT_EQ(focused(), "(none)") << "no focus until a menu key is used";
    tap(Key::Down);
    EXPECT_EQ(focused(), "Canvas/Play") << "the first key shows the focus on the main button";
    struct Step { Key key; const char* to; };
    const Step steps[] = {
        {Key::Right, "Canvas/Privacy"},  {Key::Up, "Canvas/Rate"}, {Key::Up, "Canvas/Settings"}, {Key::Up, "Canvas/Exit"},
        {Key::Up, "Canvas/Exit"},       // nothing further up: the focus stays
        {Key::PadDown, "Canvas/Settings"}, {Key::Left, "Canvas/Play"}, {Key::PadLeft, "Canvas/Featured/MiniBus"},
    };
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(focused(), s.to) << "after " << keyName(s.key);
    }
    for (Key k : {Key::Right, Key::Right, Key::Up, Key::Up}) tap(k);
    ASSERT_EQ(focused(), "Canvas/Settings");
    tap(Key::Enter);
    EXPECT_TRUE(active("Canvas/SettingsDialog"));
    // The dialog now covers the menu: the next key brings the focus into it.
    tap(Key::Down);
    const std::string inDialog = focused();
    EXPECT_EQ(inDialog.rfind("Canvas/SettingsDialog/", 0), 0u) << inDialog;
    tap(Key::Escape);  // the back key still opens the exit dialog, as the menu always did
    EXPECT_TRUE(active("Canvas/ExitDialog"));
}

TEST_F(MenuKeys, ControllerAPressesAndSpaceOnlyOnceAMenuIsInUse) {
    tap(Key::Space);
    EXPECT_EQ(focused(), "(none)") << "Space alone is no menu key";
    EXPECT_EQ(rt.sceneName(), "Mainmenu");
    tap(Key::PadA);  // shows the focus on Play
    EXPECT_EQ(focused(), "Canvas/Play");
    rt.step(kFrame);
    EXPECT_EQ(rt.sceneName(), "Mainmenu") << "the key that shows the focus presses nothing";
    tap(Key::PadA);
    EXPECT_EQ(rt.sceneName(), "ModeScene") << "A did not press Play";
}

TEST_F(MenuKeys, ThePointerHidesTheFocusAndTheHelpKeyShowsTheHelp) {
    tap(Key::Down);
    ASSERT_EQ(focused(), "Canvas/Play");
    rt.input().queuePointer(PointerPhase::Press, 5, 5);
    rt.input().queuePointer(PointerPhase::Release, 5, 5);
    rt.step(kFrame);
    EXPECT_EQ(focused(), "(none)");

    tap(Key::F1);
    EXPECT_TRUE(rt.helpShown());
    tap(Key::Down);
    EXPECT_EQ(focused(), "(none)") << "the help takes the menu keys while it shows";
    tap(Key::Escape);
    EXPECT_FALSE(rt.helpShown());
    EXPECT_FALSE(active("Canvas/ExitDialog")) << "Escape closed the help, nothing else";
    tap(Key::PadBack);
    EXPECT_TRUE(rt.helpShown());
    tap(Key::F1);
    EXPECT_FALSE(rt.helpShown());
}
