// Each console command on the small fixture scene.
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "state/SharedState.h"

using namespace hw;

namespace {
// Runs console lines against a small scene and checks both the text answered and the effect on the
// objects behind it. Every test gets its own ConsoleWorld: ok() runs a line that must succeed and
// returns its answer, error() runs one that must be refused and returns the message. The probe
// components record calls and events, which shows whether a command arrived, and in what order.
// Frames run only when a line asks for them, so checks between lines see what took effect at once.
class ConsoleCommands : public ::testing::Test {
protected:
    // The static fields belong to the process, not to w, so a level number set in one test would
    // otherwise reach the next.
    void TearDown() override { state::resetStatics(); }
    ConsoleWorld w;
};
}  // namespace

TEST_F(ConsoleCommands, GetReadsObjectsAndComponents) {
    struct Case { const char* line; const char* answer; };
    // The targets show the ways to name a thing: a path from /, a tag after #, a component class
    // after @, and path:Class for one component of an object.
    const Case cases[] = {
        {"get active /Canvas/PauseDialog/Label", "false"},  // own flag on, parent off
        {"get self /Canvas/PauseDialog/Label", "true"},
        {"get active /Canvas", "true"},
        {"get tag /Bus", "Player"},
        {"get tag /Doors", "Untagged"},
        {"get name #Player", "Bus"},
        {"get position #Player", "1 2 3"},
        {"get rotation #Player", "0 90 0"},
        {"get scale #Player", "2 2 2"},
        {"get alpha /Canvas", "0.5"},
        {"get kinematic #Player", "true"},
        {"get constraints #Player", "all"},
        {"get field #Player speed", "1.5"},
        {"get field @ConsoleProbe doors", "/Doors/Door0:ConsoleHelper; /Doors/Door1:ConsoleHelper"},
        {"get field @ConsoleProbe target", "/Canvas/PauseDialog"},
        {"get field /Bus:RigidBody isKinematic", "true"},
        {"get components /Bus", "RigidBody; ConsoleProbe"},
        {"get enabled /Doors/Door1:ConsoleHelper", "false"},
        {"get scene", "ConsoleFixture"},
        {"get timescale", "1"},
        {"get volume", "1"},
        {"get frame", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(w.ok(c.line), c.answer) << c.line;

    // A world position is the parent's transform applied.
    w.ok("set active /Canvas/PauseDialog true");
    // The dialog was switched on first because a tag finds only active objects. Its own (0, 0, 1)
    // under a parent at (5, 0, 0) gives 5 0 1.
    w.rt->scene().findByPath("Canvas/PauseDialog")->setLocalPosition({0, 0, 1});
    w.rt->scene().findByPath("Canvas")->setLocalPosition({5, 0, 0});
    EXPECT_EQ(w.ok("get position #dialog"), "5 0 1");
    EXPECT_EQ(w.ok("get active /Canvas/PauseDialog/Label"), "true");

    // Wrong queries explain themselves.
    EXPECT_NE(w.error("get alpha /Bus").find("UiRect"), std::string::npos);
    EXPECT_NE(w.error("get kinematic /Canvas").find("RigidBody"), std::string::npos);
    EXPECT_NE(w.error("get enabled /Bus").find(":Class"), std::string::npos);
    EXPECT_NE(w.error("get field /Bus nothing").find("nothing"), std::string::npos);
    EXPECT_NE(w.error("get colour /Bus").find("colour"), std::string::npos);
    // Too few words and too many are both refused.
    w.error("get active");
    w.error("get timescale now");
}

TEST_F(ConsoleCommands, TimeRunsWholeFramesOfTheFrameTime) {
    w.ok("frametime 0.1");
    w.ok("advance 1");
    EXPECT_EQ(w.ok("get frame"), "10");
    w.ok("advance 0.25");  // at least that much: three frames
    EXPECT_EQ(w.ok("get frame"), "13");
    w.ok("frames 2");
    EXPECT_EQ(w.ok("get frame"), "15");
    EXPECT_EQ(w.ok("get time"), "1.5");
    // Time scale 0 stops game time, not frames.
    w.ok("set timescale 0");
    // Advance counts unscaled frame time, so 1 s at 0.1 s is still ten frames, 15 to 25, while the
    // game clock stays at 1.5.
    w.ok("advance 1");
    EXPECT_EQ(w.ok("get frame"), "25");
    EXPECT_EQ(w.ok("get time"), "1.5");
    EXPECT_EQ(w.ok("get timescale"), "0");
    w.ok("advance 0");
    EXPECT_EQ(w.ok("get frame"), "25");

    // The default is 1/60 s: a second is sixty frames, not fifty-nine or sixty-one.
    ConsoleWorld fresh;
    // A new world, since w now has a frame time of 0.1 and a time scale of 0.
    fresh.ok("advance 1");
    EXPECT_EQ(fresh.ok("get frame"), "60");

    for (const char* bad : {"frametime 0", "frametime -1", "frametime x", "advance -1", "advance nan",
                            "advance 1e12", "frames -3", "frames 1.5", "frames", "advance 1 2"})
        w.error(bad);
    // Still 25: a refused line runs no frames at all, not even the valid first part of "advance 1
    // 2".
    EXPECT_EQ(w.ok("get frame"), "25");
}

TEST_F(ConsoleCommands, ClockValuesPastTheirBoundsAreRefused) {
    struct Case { const char* line; const char* says; };
    const Case cases[] = {
        {"frametime 1e30", "at most 5"},      {"frametime 6", "at most 5"},
        {"frametime inf", "frametime"},       {"set timescale 3e38", "at most 100"},
        {"set timescale 101", "at most 100"}, {"set timescale inf", "timescale"},
    };
    for (const auto& c : cases) EXPECT_NE(w.error(c.line).find(c.says), std::string::npos) << c.line;
    // The refused values left the defaults alone; this is 1/60 as a float prints it.
    EXPECT_EQ(w.ok("get frametime"), "0.016666668");
    EXPECT_EQ(w.ok("get timescale"), "1");
    // The bounds themselves are fine, and a frame at both returns.
    w.ok("frametime 5");
    w.ok("set timescale 100");
    // This one frame asks for 5 x 100 = 500 s of game time.
    w.ok("frames 1");
    EXPECT_EQ(w.ok("get frame"), "1");
}

TEST_F(ConsoleCommands, CallRunsRegisteredOperations) {
    w.ok("call @ConsoleProbe bump");
    w.ok("call #Player add 5");  // an object REF: its component with that operation
    w.ok("call @ConsoleProbe.doors[0] open");
    // One from bump and five from add. Each operation ran once, on this probe and not on the
    // hidden one.
    EXPECT_EQ(w.probe->counter, 6);
    EXPECT_EQ(w.probe->doors[0]->opened, 1);
    EXPECT_EQ(w.hidden->counter, 0);

    EXPECT_NE(w.error("call @ConsoleProbe add").find("needs an int"), std::string::npos);
    EXPECT_NE(w.error("call @ConsoleProbe bump 3").find("takes no argument"), std::string::npos);
    EXPECT_NE(w.error("call @ConsoleProbe add three").find("three"), std::string::npos);
    EXPECT_NE(w.error("call @ConsoleProbe fly").find("fly"), std::string::npos);
    EXPECT_NE(w.error("call /Canvas bump").find("bump"), std::string::npos);
    // Bad arguments are caught before the operation runs, so the counter has not moved.
    EXPECT_EQ(w.probe->counter, 6);
}

TEST_F(ConsoleCommands, KeysAndApplicationEventsReachTheNextFrame) {
    w.ok("key tap Escape");
    // A key line only queues its input; the probe hears it when a frame runs. A tap puts down and
    // up into the same frame.
    EXPECT_TRUE(w.probe->heard.empty());
    w.ok("frames 1");
    EXPECT_EQ(w.probe->heard, (std::vector<std::string>{"escape down", "escape up"}));
    // The list keeps growing, so it is emptied before the next sequence.
    w.probe->heard.clear();
    w.ok("key down Escape");
    w.ok("frames 2");  // held: down only in the first frame
    w.ok("key up Escape");
    w.ok("frames 1");
    EXPECT_EQ(w.probe->heard, (std::vector<std::string>{"escape down", "escape up"}));
    w.probe->heard.clear();

    w.ok("focus false");
    w.ok("pause true");
    w.ok("frames 1");
    EXPECT_EQ(w.probe->heard, (std::vector<std::string>{"unfocus", "pause"}));

    // In turn: an unknown key, an unknown action, a word that is not a boolean, and a missing
    // argument.
    w.error("key tap Hyper");
    w.error("key press Escape");
    w.error("focus maybe");
    w.error("pause");
}

TEST_F(ConsoleCommands, ContactsReachBothObjects) {
    // A second probe on the door, so both sides of a contact can be heard. Each is told the name
    // of the other object, and no frame is needed.
    auto& doorProbe = w.rt->scene().findByPath("Doors/Door0")->add<ConsoleProbe>();
    w.ok("contact enter #Player /Doors/Door0");
    w.ok("contact collide /Doors/Door0 #Player");
    EXPECT_EQ(w.probe->heard, (std::vector<std::string>{"enter Door0", "collide Door0"}));
    EXPECT_EQ(doorProbe.heard, (std::vector<std::string>{"enter Bus", "collide Bus"}));
    w.error("contact touch #Player /Doors/Door0");
    w.error("contact enter #Player /Doors/Nope");
}

TEST_F(ConsoleCommands, PreferencesAndStaticFields) {
    EXPECT_EQ(w.ok("get prefs LevelOpens"), "0");  // missing reads 0
    w.ok("set prefs LevelOpens 7");
    // The value is the rest of the line, so it may hold spaces without quotes.
    w.ok("setstr prefs Control Steering wheel");
    EXPECT_EQ(w.ok("get prefs LevelOpens"), "7");
    EXPECT_EQ(w.ok("get prefs Control"), "Steering wheel");
    EXPECT_EQ(w.rt->prefs().getString("Control"), "Steering wheel");
    w.ok("set prefs LevelOpens -2");
    EXPECT_EQ(w.rt->prefs().getInt("LevelOpens"), -2);
    w.error("set prefs LevelOpens seven");
    // Too big for a 32-bit int: refused rather than cut down, and the stored -2 stays.
    w.error("set prefs LevelOpens 99999999999");
    EXPECT_EQ(w.rt->prefs().getInt("LevelOpens"), -2);
    w.ok("clear prefs");
    EXPECT_EQ(w.ok("get prefs LevelOpens"), "0");
    // Once cleared, a key that held text reads 0 as well, like any missing one.
    EXPECT_EQ(w.ok("get prefs Control"), "0");

    w.ok("set static LevelSelection.LevelNo 4");
    // The console writes the same variable the game code reads.
    EXPECT_EQ(state::LevelSelection::LevelNo, 4);
    EXPECT_EQ(w.ok("get static LevelSelection.LevelNo"), "4");
    w.ok("set static Controller_Script.comflag true");
    EXPECT_EQ(w.ok("get static Controller_Script.comflag"), "true");
    EXPECT_NE(w.error("set static LevelSelection.LevelNo four").find("four"), std::string::npos);
    EXPECT_NE(w.error("get static LevelSelection.Level").find("LevelSelection.Level"), std::string::npos);
    EXPECT_EQ(state::LevelSelection::LevelNo, 4);
}

TEST_F(ConsoleCommands, SettersForEngineState) {
    w.ok("set volume 0");
    EXPECT_EQ(w.rt->volume(), 0.0f);
    w.ok("set timescale 0.5");
    EXPECT_EQ(w.ok("get timescale"), "0.5");
    w.ok("set active #Player false");
    // A path still finds an object that is switched off; the tag search below does not.
    EXPECT_EQ(w.ok("get self /Bus"), "false");
    w.error("get tag #Player");  // no active Player now
    w.ok("set enabled /Doors/Door1:ConsoleHelper true");
    EXPECT_TRUE(w.probe->doors[1]->enabled());
    w.error("set timescale -1");
    w.error("set active /Bus maybe");
    w.error("set gravity 3");
}

TEST_F(ConsoleCommands, AdsUrlsAndLogSinceTheLastMark) {
    w.ok("call @ConsoleProbe advertise");
    // ok() gives the answer as one text, with its lines joined by "; ". The result of run() keeps
    // them apart, and expect compares with the joined form.
    EXPECT_EQ(w.ok("ads"), "interstitial; banner top-left");
    ConsoleResult ads = w.console->run("ads");
    EXPECT_EQ(ads.lines, (std::vector<std::string>{"interstitial", "banner top-left"}));
    EXPECT_EQ(w.ok("urls"), "https://example.org/store");
    EXPECT_EQ(w.ok("log"), "probe advertised");
    w.ok("expect ads == interstitial; banner top-left");
    w.ok("expect log contains advertised");

    // Moves the starting point for ads, urls and log, so earlier entries no longer count.
    w.ok("mark");
    EXPECT_EQ(w.ok("ads"), "");
    EXPECT_TRUE(w.console->run("ads").lines.empty());
    // Nothing after == means the answer must be empty.
    w.ok("expect ads ==");
    w.ok("expect log lacks advertised");
    // A failed expectation has a status of its own, so the result is checked directly here.
    EXPECT_EQ(w.console->run("expect log contains advertised").status, ConsoleResult::Status::ExpectFailed);

    w.ok("call @ConsoleProbe advertise");
    w.ok("expect ads == interstitial; banner top-left");  // only what came after the mark
    w.ok("expect urls == https://example.org/store");
}

TEST_F(ConsoleCommands, LoadReportsAMissingScene) {
    std::string message = w.error("load NoSuchScene");
    EXPECT_NE(message.find("NoSuchScene"), std::string::npos);
    EXPECT_EQ(w.ok("get scene"), "ConsoleFixture");  // the current scene stays
    w.error("load");
}

TEST_F(ConsoleCommands, LinesThatAreNotCommands) {
    // Comments and blank lines give no reply at all, while a command without an answer gives "ok".
    EXPECT_EQ(w.console->execute("# a comment"), "");
    EXPECT_EQ(w.console->execute("   "), "");
    EXPECT_EQ(w.console->execute("fly away"), "error: unknown command 'fly' (try: help)");
    EXPECT_NE(w.console->execute("get name \"/Bus").find("unclosed quote"), std::string::npos);
    // The refused lines before this one leave the console usable.
    EXPECT_EQ(w.console->execute("frames 1"), "ok");
}

TEST_F(ConsoleCommands, ButtonsPressAndReleaseAsAPlayerWould) {
    w.ok("down /Canvas/Play");
    EXPECT_EQ(w.probe->counter, 10);
    w.ok("up /Canvas/Play");
    // Each handler adds its own amount: down gives 10, then release and click together 101, so
    // 111. A full press adds another 111 and makes 222.
    EXPECT_EQ(w.probe->counter, 111);  // release, then click
    w.ok("press /Canvas/Play");
    EXPECT_EQ(w.probe->counter, 222);
    w.ok("up /Canvas/Play");  // not held: no release, no click
    EXPECT_EQ(w.probe->counter, 222);

    // A locked button is on screen and does nothing; a hidden one cannot be touched.
    w.ok("press /Canvas/Locked");
    // The press is accepted without an error, yet no handler runs. The hidden button below is
    // refused instead.
    EXPECT_EQ(w.probe->counter, 222);
    EXPECT_NE(w.error("press /Canvas/PauseDialog/Close").find("not active"), std::string::npos);
    EXPECT_NE(w.error("press /Canvas/Bar").find("no Button"), std::string::npos);
    w.ok("set active /Canvas/PauseDialog true");
    w.ok("press /Canvas/PauseDialog/Close");
    // The same press works once the dialog is active; this button adds 1.
    EXPECT_EQ(w.probe->counter, 223);
}

TEST_F(ConsoleCommands, LabelsImagesSoundAndAnimation) {
    EXPECT_EQ(w.ok("get text /Canvas/PauseDialog/Label"), "Paused");
    EXPECT_EQ(w.ok("get fill /Canvas/Bar"), "0.25");
    EXPECT_NE(w.error("get text /Canvas/Bar").find("no Text"), std::string::npos);
    EXPECT_NE(w.error("get fill /Canvas/Bar/Nope").find("/Canvas/Bar/Nope"), std::string::npos);

    EXPECT_EQ(w.ok("get playing /Walker"), "false");
    w.ok("call /Walker:AudioSource play");
    EXPECT_EQ(w.ok("get playing /Walker"), "true");
    auto* source = w.rt->scene().findByPath("Walker")->get<AudioSource>();
    // The pitch survives the stop and play below: half a second at 1.5 lasts about 0.33 s, well
    // inside the second advanced.
    source->setPitch(1.5f);
    source->playOneShot("brake");
    EXPECT_EQ(w.ok("get pitch /Walker"), "1.5");
    EXPECT_EQ(w.ok("get oneshots /Walker:AudioSource"), "brake");
    w.ok("call /Walker:AudioSource stop");
    EXPECT_EQ(w.ok("get playing /Walker"), "false");
    w.ok("call /Walker:AudioSource play");
    w.ok("advance 1");  // the half-second click at pitch 1.5 has ended
    EXPECT_EQ(w.ok("get playing /Walker"), "false");

    EXPECT_EQ(w.ok("get clip /Walker"), "Idle");  // played automatically on activation
    // With a fade time of 0 the new clip is current at once, without a frame.
    w.rt->scene().findByPath("Walker")->get<ClipAnimation>()->crossFade("Walk", 0);
    // The console knows ClipAnimation by the class name Animation.
    EXPECT_EQ(w.ok("get clip @Animation"), "Walk");

    auto* animator = w.rt->scene().findByPath("Walker")->get<Animator>();
    EXPECT_EQ(w.ok("get param /Walker walking"), "false");
    animator->setBool("walking", true);
    EXPECT_EQ(w.ok("get param @Animator walking"), "true");
    // Without a parameter name there is nothing to look up, so the line is refused.
    w.error("get param /Walker");
    EXPECT_NE(w.error("get playing /Bus").find("no AudioSource"), std::string::npos);
}
