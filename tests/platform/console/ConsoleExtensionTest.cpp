// Commands and queries a program adds to the console: reached by name with their words,
// answering and failing like built-in ones, never shadowing a built-in command.
#include <gtest/gtest.h>

#include "ConsoleFixture.h"

using namespace hw;

TEST(ConsoleExtension, AddedCommandsAndQueriesWorkLikeBuiltInOnes) {
    ConsoleWorld w;
    std::vector<std::string> heard;
    w.console->addCommand("robot", [&](const std::vector<std::string>& args, ConsoleResult& r) {
        if (args.empty()) {
            r.status = ConsoleResult::Status::Error;
            r.message = "usage: robot WORD...";
            return;
        }
        heard.insert(heard.end(), args.begin(), args.end());
    });
    w.console->addQuery("robot", [&](const std::vector<std::string>& args, std::string& error)
                                     -> std::optional<std::string> {
        if (args.empty()) return std::to_string(heard.size());
        error = "usage: get robot";
        return std::nullopt;
    });
    // A command of a built-in name does not replace the built-in one.
    w.console->addCommand("frames", [&](const std::vector<std::string>&, ConsoleResult&) { heard.push_back("!"); });

    EXPECT_EQ(w.ok("robot go \"two words\""), "ok");
    EXPECT_EQ(heard, (std::vector<std::string>{"go", "two words"}));
    EXPECT_EQ(w.error("robot"), "usage: robot WORD...");
    EXPECT_EQ(w.ok("get robot"), "2");
    EXPECT_EQ(w.error("get robot now"), "usage: get robot");
    EXPECT_EQ(w.console->oneLine(w.console->run("expect robot == 3")).rfind("expect failed: ", 0), 0u);
    EXPECT_EQ(w.ok("expect robot == 2"), "ok");
    EXPECT_EQ(w.ok("frames 2"), "ok");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_NE(w.ok("help").find(" robot"), std::string::npos);
}
