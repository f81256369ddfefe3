// The player is told once, without play stopping, when progress cannot be saved; the
// console reads the same state headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// A store whose saving can be switched off, standing for a disk that fills up.
struct SwitchableStore : Preferences {
    std::unique_ptr<Preferences> inner = Preferences::inMemory();
    bool failing = false;
    int getInt(std::string_view k) const override { return inner->getInt(k); }
    void setInt(std::string_view k, int v) override { inner->setInt(k, v); }
    std::string getString(std::string_view k) const override { return inner->getString(k); }
    void setString(std::string_view k, std::string_view v) override { inner->setString(k, v); }
    bool has(std::string_view k) const override { return inner->has(k); }
    void clear() override { inner->clear(); }
    std::vector<std::string> keys() const override { return inner->keys(); }
    bool unsaved() const override { return failing; }
};

std::string answer(Console& c, const std::string& line) {
    ConsoleResult r = c.run(line);
    return r.lines.empty() ? std::string() : r.lines.front();
}

}  // namespace

TEST(SaveNotice, ShownOnceForAFewSecondsWhenSavingFails) {
    RuntimeServices services = testsupport::quietServices();
    auto store = std::make_unique<SwitchableStore>();
    SwitchableStore* prefs = store.get();
    services.prefs = std::move(store);
    Runtime rt(std::move(services));
    rt.newScene("t").activateAll();
    Console console(rt);

    auto notices = [&] {
        return std::count_if(rt.log().lines().begin(), rt.log().lines().end(),
                             [](const std::string& l) { return l.starts_with("notice: Progress cannot be saved"); });
    };
    rt.step(0.1f);
    EXPECT_EQ(answer(console, "get saving"), "ok");
    EXPECT_EQ(answer(console, "get savenotice"), "hidden");

    prefs->failing = true;
    rt.step(0.1f);
    EXPECT_EQ(answer(console, "get saving"), "failing");
    EXPECT_EQ(answer(console, "get savenotice"), "visible");
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(rt.timeScale(), 1.0f);  // play goes on

    for (int i = 0; i < 70; ++i) rt.step(0.1f);
    EXPECT_EQ(answer(console, "get savenotice"), "hidden");
    // Once per run: saving that recovers and fails again tells the player no more.
    prefs->failing = false;
    rt.step(0.1f);
    prefs->failing = true;
    rt.step(0.1f);
    EXPECT_EQ(answer(console, "get savenotice"), "hidden");
    EXPECT_EQ(notices(), 1);
}
