#pragma once
// The console tests' scene, tests/fixtures/console/assets/scenes/ConsoleFixture.json, and
// two components that record what reaches them.
//
//   Hidden        inactive, ConsoleProbe (the first probe in scene order)
//   Canvas        UiRect alpha 0.5
//     PauseDialog inactive, tag "dialog"
//       Label     Text "Paused"
//       Close     Button (click -> probe bump)
//     Bar         Image fill 0.25
//     Play        Button (press -> probe add 10, release -> add 100, click -> bump)
//     Locked      Button, not interactable (click -> probe bump)
//   Bus           tag "Player", at 1 2 3, heading 90, scale 2; RigidBody kinematic,
//                 frozen; ConsoleProbe (target -> PauseDialog, doors -> Door0, Door1)
//   Doors
//     Door0       ConsoleHelper
//     Door1       ConsoleHelper (disabled)
//   Walker        AudioSource "click", Animation (Idle, Walk), Animator
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/console/Console.h"

struct ConsoleHelper : hw::Behaviour {
    int opened = 0;
    void open() { ++opened; }
};

struct ConsoleProbe : hw::Behaviour {
    hw::SceneObject* target = nullptr;
    std::vector<ConsoleHelper*> doors;
    int counter = 0;
    float speed = 1.5f;
    std::vector<std::string> heard;  // contacts, keys and application events

    void bump() { ++counter; }
    void add(int n) { counter += n; }
    void advertise();  // an interstitial and a top-left banner, a URL and a log line
    void update() override;
    void onTriggerEnter(hw::SceneObject& other) override { heard.push_back("enter " + other.name()); }
    void onCollisionEnter(hw::SceneObject& other) override { heard.push_back("collide " + other.name()); }
    void onApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "unfocus"); }
    void onApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
};

/// A runtime with the fixture scene loaded (by the console's `load`) and a console over it.
struct ConsoleWorld {
    ConsoleWorld();
    std::unique_ptr<hw::Runtime> rt;
    std::unique_ptr<hw::Console> console;
    ConsoleProbe* probe = nullptr;   // the one on Bus
    ConsoleProbe* hidden = nullptr;  // the one on Hidden

    /// Runs a line that must succeed and returns its one-line answer.
    std::string ok(const std::string& line);
    /// Runs a line that must fail with an error and returns the message.
    std::string error(const std::string& line);
};
