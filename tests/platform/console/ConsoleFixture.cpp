#include "ConsoleFixture.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "state/ConsoleStatics.h"

using namespace hw;

HW_REGISTER(ConsoleHelper, "ConsoleHelper") { c.op("open", &ConsoleHelper::open); }

HW_REGISTER(ConsoleProbe, "ConsoleProbe") {
    c.field("target", &ConsoleProbe::target)
        .field("doors", &ConsoleProbe::doors)
        .field("counter", &ConsoleProbe::counter)
        .field("speed", &ConsoleProbe::speed)
        .op("bump", &ConsoleProbe::bump)
        .op("add", &ConsoleProbe::add)
        .op("advertise", &ConsoleProbe::advertise);
}

void ConsoleProbe::advertise() {
    runtime().ads().showInterstitial();
    runtime().ads().showBanner(AdCorner::TopLeft);
    runtime().os().openUrl("https://example.org/store");
    runtime().log().line("probe advertised");
}

void ConsoleProbe::update() {
    if (runtime().input().keyDown(Key::Escape)) heard.push_back("escape down");
    if (runtime().input().keyUp(Key::Escape)) heard.push_back("escape up");
}

ConsoleWorld::ConsoleWorld() {
    RuntimeServices services;
    services.echoLog = false;
    rt = std::make_unique<Runtime>(std::move(services));
    Scene& s = rt->newScene("ConsoleFixture");
    SceneObject& hiddenObj = s.createObject("Hidden");
    hiddenObj.setActive(false);
    hidden = &hiddenObj.add<ConsoleProbe>();
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<UiRect>().alpha = 0.5f;
    SceneObject& dialog = s.createObject("PauseDialog", &canvas);
    dialog.setTag("dialog");
    dialog.setActive(false);
    s.createObject("Label", &dialog).add<Text>().text = "Paused";
    auto& close = s.createObject("Close", &dialog).add<Button>();
    s.createObject("Bar", &canvas).add<Image>().fillAmount = 0.25f;
    auto& play = s.createObject("Play", &canvas).add<Button>();
    auto& locked = s.createObject("Locked", &canvas).add<Button>();
    locked.interactable = false;
    SceneObject& bus = s.createObject("Bus");
    bus.setTag("Player");
    bus.setLocalPosition({1, 2, 3});
    bus.setEulerAngles({0, 90, 0});
    bus.setLocalScale({2, 2, 2});
    auto& body = bus.add<RigidBody>();
    body.isKinematic = true;
    body.freezeAll = true;
    probe = &bus.add<ConsoleProbe>();
    SceneObject& doors = s.createObject("Doors");
    SceneObject& d0 = s.createObject("Door0", &doors);
    SceneObject& d1 = s.createObject("Door1", &doors);
    probe->target = &dialog;
    probe->doors = {&d0.add<ConsoleHelper>(), &d1.add<ConsoleHelper>()};
    probe->doors[1]->setEnabled(false);
    play.onPress = {{probe, "add", 10}};
    play.onRelease = {{probe, "add", 100}};
    play.onClick = {{probe, "bump", {}}};
    close.onClick = {{probe, "bump", {}}};
    locked.onClick = {{probe, "bump", {}}};
    SceneObject& walker = s.createObject("Walker");
    walker.add<AudioSource>().clip = "click";
    auto& clips = walker.add<ClipAnimation>();
    clips.clips = {"Idle", "Walk"};
    clips.lengths = {1, 2};
    clips.defaultClip = "Idle";
    walker.add<Animator>();
    s.activateAll();
    console = std::make_unique<Console>(*rt, state::consoleStatics());
}

std::string ConsoleWorld::ok(const std::string& line) {
    ConsoleResult r = console->run(line);
    EXPECT_EQ(r.status, ConsoleResult::Status::Ok) << line << " -> " << r.message;
    return Console::oneLine(r);
}

std::string ConsoleWorld::error(const std::string& line) {
    ConsoleResult r = console->run(line);
    EXPECT_EQ(r.status, ConsoleResult::Status::Error) << line << " -> " << Console::oneLine(r);
    return r.message;
}
