/*
 * Builds the world the console tests run in. Two components are registered by name so that the
 * scene file and console lines can reach them, then a runtime is made over the fixture assets, a
 * console over the runtime, and the scene is loaded through the console itself. The probes are
 * looked up last, since they exist only after that load.
 */
#include "ConsoleFixture.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneLibrary.h"
#include "state/ConsoleStatics.h"

using namespace hw;

HW_REGISTER(ConsoleHelper, "ConsoleHelper") { c.op("open", &ConsoleHelper::open); }

// heard is not registered here, so tests read it from C++ and not through a console field query.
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
    services.scenes = std::make_unique<SceneLibrary>(HAULWAY_TEST_FIXTURES "/console/assets");
    rt = std::make_unique<Runtime>(std::move(services));
    // The console is built on *rt, so the runtime must come first; the member order in
    // ConsoleWorld also destroys it last.
    console = std::make_unique<Console>(*rt, state::consoleStatics());
    ConsoleResult loaded = console->run("load ConsoleFixture");
    // A constructor cannot use ASSERT, so a failed load is recorded and the null checks below keep
    // construction going.
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    SceneObject* bus = rt->scene().findByPath("Bus");
    SceneObject* hiddenObj = rt->scene().findByPath("Hidden");
    EXPECT_TRUE(bus && hiddenObj) << "the console fixture scene did not load";
    if (bus) probe = bus->get<ConsoleProbe>();
    if (hiddenObj) hidden = hiddenObj->get<ConsoleProbe>();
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
