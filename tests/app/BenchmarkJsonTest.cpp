// The benchmark's JSON file: what a comparison between commits reads back, with names
// that carry quotes and other characters JSON must escape.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Benchmark.h"

TEST(BenchmarkJson, ReadsBackAsWrittenWithTextEscaped) {
    const std::string text = app::figuresJson({{"cpu", "A \"quoted\" CPU\\1"}, {"gl renderer", "line\nbreak"}},
                                              {{"level 1 headless in the loop", 1523.25, "x real time",
                                                app::Target{app::Target::Kind::AtLeast, 1500}},
                                               {"busiest frame", 0.5, "us", app::Target{app::Target::Kind::AtMost, 0.3}},
                                               {"scene load", 11, "ms"}});
    const auto j = nlohmann::json::parse(text);
    EXPECT_EQ(j["machine"]["cpu"], "A \"quoted\" CPU\\1");
    EXPECT_EQ(j["machine"]["gl renderer"], "line\nbreak");
    ASSERT_EQ(j["figures"].size(), 3u);
    EXPECT_EQ(j["figures"][0]["name"], "level 1 headless in the loop");
    EXPECT_DOUBLE_EQ(j["figures"][0]["value"].get<double>(), 1523.25);
    EXPECT_EQ(j["figures"][1]["unit"], "us");
    // A target says whether the figure reached it, whichever way it points.
    EXPECT_EQ(j["figures"][0]["target"], ">= 1500");
    EXPECT_EQ(j["figures"][0]["met"], true);
    EXPECT_EQ(j["figures"][1]["target"], "<= 0.3");
    EXPECT_EQ(j["figures"][1]["met"], false);
    EXPECT_FALSE(j["figures"][2].contains("target"));
}
