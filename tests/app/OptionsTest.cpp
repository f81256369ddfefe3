// The haulway command line.
#include <gtest/gtest.h>

#include "app/Options.h"

using app::parseOptions;

// A value may be the next argument or follow an equals sign, as in --data-dir=/tmp/d, and both
// forms have to parse.
TEST(Options, ValuesAndFlags) {
    auto p = parseOptions({"--headless", "--script", "a.hws", "--scene", "GamePlay", "--level", "3",
                           "--data-dir=/tmp/d", "--assets", "/x/assets", "--frames", "0", "--screenshot", "s.jpg",
                           "--autopilot"});
    ASSERT_EQ(p.error, "");
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autopilot);
    EXPECT_FALSE(o.console);
    EXPECT_EQ(o.script, "a.hws");
    EXPECT_EQ(o.scene, "GamePlay");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/x/assets");
    // Zero is a valid frame count, while the fault cases below refuse 0 for --level and -1 for
    // --frames.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.screenshot, "s.jpg");

    auto bench = parseOptions({"--benchmark", "--json", "figures.json"});
    ASSERT_EQ(bench.error, "");
    EXPECT_TRUE(bench.options.benchmark);
    EXPECT_EQ(bench.options.json, "figures.json");

    auto none = parseOptions({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.level);
    EXPECT_EQ(none.options.scene, "");
}

// An option is not taken as another's value, so --script followed by --headless lacks one. 3x
// fails because the whole text must be a number, --scene= counts as no value, and a flag refuses
// one.
TEST(Options, FaultsNameTheOption) {
    struct Case { std::vector<std::string> args; const char* mentions; };
    const Case cases[] = {
        {{"--fly"}, "--fly"},
        {{"--json", "f.json"}, "--json"},  // only with --benchmark
        {{"--level"}, "--level"},
        {{"--level", "x"}, "--level"},
        {{"--level", "0"}, "--level"},
        {{"--level", "3x"}, "--level"},
        {{"--frames", "-1"}, "--frames"},
        {{"--script", "--headless"}, "--script"},
        {{"--scene="}, "--scene"},
        {{"--headless=yes"}, "--headless"},
        {{"--script", "a", "--console"}, "--console"},
        {{"game.hws"}, "game.hws"},
    };
    for (const auto& c : cases) {
        auto p = parseOptions(c.args);
        // An accepted line leaves the error empty, where find gives npos, so a fault that goes
        // unnoticed fails here too.
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.mentions << ": '" << p.error << "'";
    }
}
