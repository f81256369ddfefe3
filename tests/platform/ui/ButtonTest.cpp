// Button events: order, bindings with arguments, unusable buttons, and the pointer.
#include <gtest/gtest.h>

#include "UiProbe.h"
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

using namespace hw;
using namespace uitest;

namespace {

// A real scene with one button and a probe that writes down the calls it gets. The probe sits on
// an object of its own, so switching off the button or its parent does not silence the listener.
class ButtonEvents : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = rt.newScene("t");
        SceneObject& hud = canvas(s, "Hud");
        SceneObject& target = s.createObject("Target");
        probe = &target.add<UiProbe>();
        // The pointer test relies on this box covering (100, 100) and (110, 90) but not (400,
        // 400).
        buttonObject = &boxAt(s, hud, "Go", 100, 100);
        buttonObject->add<Image>();
        button = &buttonObject->add<Button>();
        // The arguments tell the events apart: 1 is press, 2 is release and 3 is click, so the
        // probe's list also shows their order. The probe must exist before these lines, because
        // the bindings store its pointer.
        button->onPress = {{probe, "record", 1}};
        button->onRelease = {{probe, "record", 2}};
        button->onClick = {{probe, "record", 3}};
        s.activateAll();
    }
    // Hands over the list and empties it, so each call returns what was heard since the last one.
    // It reads through probe and must not be called once the target object is destroyed.
    std::vector<std::string> heard() { return std::exchange(probe->heard, {}); }
    using Heard = std::vector<std::string>;

    Runtime rt{quiet()};
    // These three point into objects that belong to the scene; destroying an object leaves its
    // pointer here dangling.
    UiProbe* probe = nullptr;
    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;
};

}  // namespace

TEST_F(ButtonEvents, PressIsPressThenReleaseThenClick) {
    button->press();
    EXPECT_EQ(heard(), (Heard{"record 1", "record 2", "record 3"}));
    EXPECT_FALSE(button->held());

    button->down();
    EXPECT_TRUE(button->held());
    EXPECT_EQ(heard(), (Heard{"record 1"}));
    button->up();
    EXPECT_EQ(heard(), (Heard{"record 2", "record 3"}));

    button->up();  // no press before it: no click
    EXPECT_TRUE(heard().empty());

    button->down();
    // Cancel ends the hold with a release but no click, so a listener that reacted to the press
    // still hears its end.
    button->cancel();
    EXPECT_EQ(heard(), (Heard{"record 1", "record 2"}));
    EXPECT_FALSE(button->held());
}

TEST_F(ButtonEvents, UnusableButtonsDoNothing) {
    struct Case {
        const char* what;
        std::function<void()> makeUnusable, restore;
    };
    const Case cases[] = {
        {"object inactive", [&] { buttonObject->setActive(false); }, [&] { buttonObject->setActive(true); }},
        {"parent inactive", [&] { buttonObject->parent()->setActive(false); },
         [&] { buttonObject->parent()->setActive(true); }},
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"component disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.makeUnusable();
        // Both routes are tried, the one-call press and the separate down and up.
        button->press();
        button->down();
        button->up();
        EXPECT_TRUE(heard().empty());
        c.restore();
        button->press();
        // All three events return once the condition is lifted, which shows that the silence came
        // from that condition alone and that nothing stayed held.
        EXPECT_EQ(heard().size(), 3u);
    }
    // Deactivated while held: the press is dropped, reactivation does not click.
    button->down();
    // Discards "record 1" from the press. The empty list at the end then means that deactivation
    // sent neither a release nor a click, unlike cancel.
    heard();
    buttonObject->setActive(false);
    buttonObject->setActive(true);
    EXPECT_FALSE(button->held());
    button->up();
    EXPECT_TRUE(heard().empty());
}

TEST_F(ButtonEvents, BindingsCallOperationsWithTheirArgumentsAndUnknownNamesOnlyLog) {
    // A binding that cannot be called does not stop those after it. "explode" and the null target
    // are logged and skipped, and the last entry still runs; without an argument, record receives
    // 0.
    button->onClick = {{probe, "record", 7}, {probe, "ping", std::nullopt}, {probe, "explode", 1},
                       {nullptr, "ping", std::nullopt}, {probe, "record", std::nullopt}};
    button->onPress.clear();
    button->onRelease.clear();
    button->press();
    EXPECT_EQ(heard(), (Heard{"record 7", "ping", "record 0"}));
    EXPECT_TRUE(rt.log().contains("UiProbe has no operation 'explode'"));
    EXPECT_TRUE(rt.log().contains("Button Hud/Go: onClick binding to 'ping' has no target"));

    // Bindings set through the registry, as the scene loader does.
    const ClassInfo* info = Registry::instance().find("Button");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->field("onClick"), nullptr);
    EXPECT_EQ(info->field("onClick")->kind, FieldKind::Binding);
    // Assigning replaces the whole list: the five earlier bindings are gone and one press gives
    // just "record 42".
    info->field("onClick")->assign(*button, {Value{Binding{probe, "record", 42}}});
    EXPECT_TRUE(rt.callOperation(*button, "press"));
    EXPECT_EQ(heard(), (Heard{"record 42"}));
}

TEST_F(ButtonEvents, BindingToADestroyedComponentIsLoggedNotCalled) {
    SceneObject* target = &probe->object();
    rt.destroy(*target);
    // The step completes the destruction. From here probe dangles, as do the pointers in the
    // button's bindings, so this test checks the log and never calls heard().
    rt.step(0.01f);
    ASSERT_EQ(rt.scene().findByPath("Target"), nullptr);
    button->press();  // must not touch the freed component
    EXPECT_TRUE(rt.log().contains("onClick binding to 'record' has no target"));
}

// An inactive object takes no calls: of two targets, only the one in play hears the press.
TEST_F(ButtonEvents, BindingsReachOnlyTargetsOnActiveObjects) {
    SceneObject& parked = rt.scene().createObject("Parked");
    auto* idle = &parked.add<UiProbe>();
    parked.setActive(false);
    button->onPress.clear();
    button->onRelease.clear();
    button->onClick = {{idle, "record", 1}, {probe, "record", 2}};
    button->press();
    EXPECT_TRUE(idle->heard.empty());
    EXPECT_EQ(heard(), (Heard{"record 2"}));

    parked.setActive(true);
    button->press();
    // Read directly, since heard() empties the other probe's list. A single entry shows that the
    // press made while parked was inactive was not saved up for later.
    EXPECT_EQ(idle->heard, (Heard{"record 1"}));
}

TEST_F(ButtonEvents, PointerClicksOnlyWhenReleasedOverThePressedButton) {
    // The pointer remembers the pressed button between press and release. Press returns the button
    // that was hit, or null, and release tells whether a click came of it.
    UiPointer pointer;
    EXPECT_EQ(pointer.press(rt.scene(), 100, 100), button);
    EXPECT_TRUE(pointer.isDown());
    EXPECT_EQ(heard(), (Heard{"record 1"}));
    // The release point differs from the press point but is over the same button, which is enough
    // for a click.
    EXPECT_TRUE(pointer.release(rt.scene(), 110, 90));
    EXPECT_EQ(heard(), (Heard{"record 2", "record 3"}));

    // Dragged off before letting go: release without a click.
    pointer.press(rt.scene(), 100, 100);
    EXPECT_FALSE(pointer.release(rt.scene(), 400, 400));
    EXPECT_EQ(heard(), (Heard{"record 1", "record 2"}));
    EXPECT_FALSE(button->held());

    // Pressed elsewhere and released over the button: nothing.
    EXPECT_EQ(pointer.press(rt.scene(), 400, 400), nullptr);
    EXPECT_FALSE(pointer.release(rt.scene(), 100, 100));
    EXPECT_TRUE(heard().empty());

    // Buttons still work while game time is frozen (pause dialogs).
    rt.setTimeScale(0);
    EXPECT_TRUE(pointer.click(rt.scene(), 100, 100));
    EXPECT_EQ(heard().size(), 3u);

    // The button's object destroyed while held: the release finds nothing.
    pointer.press(rt.scene(), 100, 100);
    heard();
    rt.destroy(*buttonObject);
    // The time scale is still 0 here, yet the step removes the object. The button pointer must not
    // be used after this, while heard() still works because the probe's object was not destroyed.
    rt.step(0.01f);
    EXPECT_EQ(pointer.heldButton(rt.scene()), nullptr);
    EXPECT_FALSE(pointer.release(rt.scene(), 100, 100));
    EXPECT_TRUE(heard().empty());
}
