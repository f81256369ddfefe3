// The level screen: the panel and unlock key of the stored mode, the lock images of the
// unlocked levels, the two pages, and the choice of a level.
#include <gtest/gtest.h>

#include "frontend/FrontendWorld.h"
#include "frontend/LevelSelection.h"
#include "platform/Tweens.h"
#include "platform/audio/AudioSource.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

using fetest::FrontendWorld;
using Strings = std::vector<std::string>;

namespace {

// Paths of the ten buttons (or, with "/Lock", their locks) of one mode's panel.
std::string refs(const std::string& panel, const std::string& suffix) {
    // Gives the inside of a JSON array: refs("One", "/Lock") begins "One/L1/Lock", "One/L2/Lock".
    // The comma goes before each entry but the first, as JSON allows no trailing one.
    std::string s;
    for (int n = 1; n <= 10; ++n) s += (n > 1 ? ", " : "") + ("\"" + panel + "/L" + std::to_string(n) + suffix + "\"");
    return s;
}

std::string buttons() {
    std::string s;
    // The nodes L1 to L10, each with a Lock child, have to match the paths refs() writes, or the
    // screen's references would name no object.
    for (int n = 1; n <= 10; ++n) s += (n > 1 ? ", " : "") + ("{\"name\": \"L" + std::to_string(n) + "\", \"children\": [{\"name\": \"Lock\"}]}");
    return s;
}

std::string levelScreen() {
    // The raw string is closed and reopened wherever a generated list goes in. Both mode panels
    // start hidden, so one seen active was shown by the screen itself; Page1 and Nxt start shown,
    // Page2 and Pre hidden.
    return R"({"objects": [
  {"name": "Levels", "components": [
    {"type": "LevelSelection", "LockImages": [)" + refs("One", "/Lock") + R"(],
     "Level": ["Page1", "Page2"], "LevelBtns": [)" + refs("One", "") + R"(],
     "ModetwoLevelBtns": [)" + refs("Two", "") + R"(], "ModetwoLockImages": [)" + refs("Two", "/Lock") + R"(],
     "buttonSound": "door", "audioButton": "Levels/Button", "Loading": "Loading", "btnPre": "Pre", "btnNxt": "Nxt",
     "modeone_level": "One", "modetwo_level": "Two", "audioClick": "Levels/Click"}
  ], "children": [
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "click"}]},
    {"name": "Button", "components": [{"type": "AudioSource"}]}
  ]},
  {"name": "One", "active": false, "children": [)" + buttons() + R"(]},
  {"name": "Two", "active": false, "children": [)" + buttons() + R"(]},
  {"name": "Page1"}, {"name": "Page2", "active": false},
  {"name": "Pre", "active": false}, {"name": "Nxt"},
  {"name": "Loading", "active": false}
]})";
}

// One level screen; a fresh one per case of a table.
struct LevelWorld {
    FrontendWorld w;
    // The mode is stored before the scene is built so the screen finds it, and the mark is set
    // before the first frame so what the start requests and logs is counted. Passing nullopt
    // leaves the mode unstored.
    void open(std::optional<int> mode = 1) {
        if (mode) w.prefs().setInt(hw::keys::mode, *mode);
        w.scene(levelScreen());
        w.mark();
        w.rt().step(0.01f);
    }
    hw::frontend::LevelSelection& screen() { return *w.object("Levels").get<hw::frontend::LevelSelection>(); }
    void call(const char* op, int arg = 0) { w.rt().callOperation(screen(), op, arg); }
    // Which of a panel's ten locks are still up, as '1' (up) and '0' (hidden).
    std::string locks(const std::string& panel) {
        std::string s;
        // Reads each lock's own flag, not its state in the hierarchy: under a hidden panel every
        // lock would otherwise read as down.
        for (int n = 1; n <= 10; ++n) s += w.object(panel + "/L" + std::to_string(n) + "/Lock").activeSelf() ? '1' : '0';
        return s;
    }
    std::string pages() {
        std::string s;
        // The order is Page1, Page2, Pre, Nxt, so the authored first page reads "1001".
        for (const char* n : {"Page1", "Page2", "Pre", "Nxt"}) s += w.object(n).activeSelf() ? '1' : '0';
        return s;
    }
};

// Joins the fixture with LevelWorld so tests can use w and open() directly. Table tests create a
// LevelWorld for each case instead, which gives every case a fresh runtime and preferences.
struct LevelScreen : ::testing::Test, LevelWorld {};

}  // namespace

TEST(LevelScreenLocks, UnlockedLevelsLoseTheirLocksInTheShownModeOnly) {
    struct Case {
        int mode;
        std::optional<int> opens;  // the shown mode's unlock key before
        int opensAfter;
        const char* locksUp;
        int check;
    };
    // A missing unlock key is written as 1 and frees the first level. A stored 4 hides locks 1 to
    // 4. A stored 11 goes past the ten buttons: all locks go, check stops at 10 and the key keeps
    // its 11.
    for (Case c : {Case{1, std::nullopt, 1, "0111111111", 1}, Case{1, 4, 4, "0000111111", 4},
                   Case{1, 11, 11, "0000000000", 10}, Case{2, std::nullopt, 1, "0111111111", 1},
                   Case{2, 4, 4, "0000111111", 4}, Case{2, 11, 11, "0000000000", 10}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", opens " + std::to_string(c.opens.value_or(-1)));
        LevelWorld t;
        const std::string_view key = c.mode == 1 ? hw::keys::LevelOpens : hw::keys::LevelOpensmodetwo;
        const std::string_view other = c.mode == 1 ? hw::keys::LevelOpensmodetwo : hw::keys::LevelOpens;
        // Stored before open(), as the start reads the key; skipping it when empty keeps "missing"
        // distinct from a stored value.
        if (c.opens) t.w.prefs().setInt(key, *c.opens);
        t.open(c.mode);
        const std::string shown = c.mode == 1 ? "One" : "Two", hidden = c.mode == 1 ? "Two" : "One";
        EXPECT_TRUE(t.w.active(shown));
        EXPECT_FALSE(t.w.active(hidden));
        EXPECT_EQ(t.w.prefs().getInt(key), c.opensAfter);
        // Tests for presence, not value, so even a default written to the other mode's key would
        // fail.
        EXPECT_FALSE(t.w.prefs().has(other));
        EXPECT_EQ(t.locks(shown), c.locksUp);
        EXPECT_EQ(t.locks(hidden), "1111111111");
        EXPECT_EQ(t.screen().check, c.check);
    }
}

TEST_F(LevelScreen, AnotherModeShowsNoPanelAndWritesNoKey) {
    open(std::nullopt);
    EXPECT_FALSE(w.active("One"));
    EXPECT_FALSE(w.active("Two"));
    EXPECT_FALSE(w.prefs().has(hw::keys::LevelOpens));
    EXPECT_FALSE(w.prefs().has(hw::keys::LevelOpensmodetwo));
    // No tween means that the shrinking of the buttons is not started either when no panel is
    // shown.
    EXPECT_EQ(w.rt().tweens().count(), 0u);
    call("NextButtonClick");  // the page buttons still work
    EXPECT_EQ(pages(), "0111");
}

TEST_F(LevelScreen, StartHidesTheBannerRestoresTimeAppliesSoundAndShrinksTheButtons) {
    w.prefs().setInt(hw::keys::Sound, 0);
    w.rt().setTimeScale(0);
    open(1);
    EXPECT_EQ(w.ads(), Strings{"hide bottom-left"});
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_EQ(w.rt().volume(), 0.0f);
    EXPECT_EQ(w.log(), Strings{"star NAV: 0"});
    // By 3.1 s the shrinking must have ended, since the float comparison below leaves room for
    // rounding only. The first and last buttons stand for the row, and z goes to 0 while x and y
    // stop at 0.8.
    w.advance(3.1f);
    for (int n : {1, 10}) {
        const hw::Vec3 s = w.object("One/L" + std::to_string(n)).localScale();
        EXPECT_FLOAT_EQ(s.x, 0.8f);
        EXPECT_FLOAT_EQ(s.y, 0.8f);
        EXPECT_FLOAT_EQ(s.z, 0.0f);
    }
    // The hidden mode's buttons keep their full size.
    EXPECT_EQ(w.object("Two/L1").localScale().x, 1.0f);
}

// Only a stopped clock is restored, and only "Sound" 0 or 1 moves the volume.
TEST(LevelScreenStart, TimeScaleAndVolumeFollowTheirRules) {
    struct Case {
        std::optional<int> sound;
        float scaleBefore, scaleAfter;
        float volumeAfter;  // the volume before is 0.5, so "unchanged" shows
    };
    // Missing and 0 both mute, 1 gives full volume, and 2 or -1 leave the 0.5 set beforehand. A
    // scale of 0 becomes 1, while 0.25 and 0.5 stay. These fractions are exact in binary, so plain
    // equality works.
    for (Case c : {Case{std::nullopt, 0, 1, 0}, Case{0, 1, 1, 0}, Case{1, 0, 1, 1}, Case{1, 0.5f, 0.5f, 1},
                   Case{2, 0.25f, 0.25f, 0.5f}, Case{-1, 0, 1, 0.5f}}) {
        SCOPED_TRACE("Sound " + (c.sound ? std::to_string(*c.sound) : std::string("missing")) + ", time scale " +
                     std::to_string(c.scaleBefore));
        LevelWorld t;
        if (c.sound) t.w.prefs().setInt(hw::keys::Sound, *c.sound);
        t.w.rt().setVolume(0.5f);
        t.w.rt().setTimeScale(c.scaleBefore);
        t.open(1);
        EXPECT_EQ(t.w.rt().timeScale(), c.scaleAfter);
        EXPECT_EQ(t.w.rt().volume(), c.volumeAfter);
    }
}

TEST_F(LevelScreen, PageButtonsTurnBetweenTheTwoPagesAndHideAtTheEnds) {
    open(1);
    auto clicks = [&] { return w.object("Levels/Click").get<hw::AudioSource>()->playCount(); };
    // Flags of Page1, Page2, Pre, Nxt after each press.
    const std::vector<std::pair<const char*, const char*>> presses{
        {"NextButtonClick", "0111"},      // to page 2, both page buttons shown
        {"NextButtonClick", "0110"},      // on the last page: only hides itself
        {"PreviousButtonClick", "1011"},  // back to page 1, both shown again
        {"PreviousButtonClick", "1001"},  // on the first page: only hides itself
    };
    for (const auto& [op, after] : presses) {
        // Counted around each press, so the click is also required of the presses at the ends that
        // turn no page.
        const int before = clicks();
        call(op);
        EXPECT_EQ(pages(), after) << op;
        EXPECT_EQ(clicks(), before + 1);
    }
    EXPECT_EQ(screen().navBtnCount, 0);
    Strings nav;
    for (const auto& line : w.log())
        if (line.find("NAV") != std::string::npos) nav.push_back(line);
    // The start's line is included because open() marks before the first frame. The numbers follow
    // navBtnCount from 0 to 1 and back to 0.
    EXPECT_EQ(nav, (Strings{"star NAV: 0", "next NAV: 0", "next >0 NAV: 1", "pre NAV: 1", "pre <1 NAV: 0"}));
}

TEST_F(LevelScreen, ChoosingALevelRecordsItAndShowsTheLoadingPanel) {
    // Gives the other mode's key a known value, so that choosing level 7 in mode two can be seen
    // to leave it at 2.
    w.prefs().setInt(hw::keys::CurrentLevels, 2);
    open(2);
    // Marks again to drop the banner request made at the start; the list below then holds only
    // what the choice asked for.
    w.mark();
    call("ModetwoLevels", 7);
    EXPECT_EQ(hw::state::LevelSelection::LevelNo, 7);
    EXPECT_EQ(w.prefs().getInt(hw::keys::ModetwoCurrentLevels), 7);
    EXPECT_EQ(w.prefs().getInt(hw::keys::CurrentLevels), 2);
    EXPECT_TRUE(w.active("Loading"));
    EXPECT_EQ(w.ads(), (Strings{"interstitial", "rect-banner bottom-left"}));
    EXPECT_EQ(w.object("Levels/Click").get<hw::AudioSource>()->playCount(), 1);
    EXPECT_EQ(w.object("Levels/Button").get<hw::AudioSource>()->oneShotsPlayed(), Strings{"door"});

    // Mode 2 is still the stored mode, so the operation called, not the stored mode, decides which
    // key is written.
    call("Levels", 3);
    EXPECT_EQ(hw::state::LevelSelection::LevelNo, 3);
    EXPECT_EQ(w.prefs().getInt(hw::keys::CurrentLevels), 3);
    EXPECT_EQ(w.prefs().getInt(hw::keys::ModetwoCurrentLevels), 7);
}

TEST_F(LevelScreen, BackGoesToTheModeScreenWithBothSounds) {
    open(1);
    call("Backbtn");
    // The sounds are checked before the next frame, because that frame brings in the other scene
    // and these objects belong to the level screen.
    EXPECT_EQ(w.object("Levels/Click").get<hw::AudioSource>()->playCount(), 1);
    EXPECT_EQ(w.object("Levels/Button").get<hw::AudioSource>()->oneShotsPlayed(), Strings{"door"});
    w.rt().step(0.01f);
    EXPECT_EQ(w.rt().sceneName(), "ModeScene");
}
