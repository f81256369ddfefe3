// Scripts: answers on standard output, failed expectations with their line numbers,
// errors that stop the script; the haulway program running a script and the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "ConsoleFixture.h"
#include "platform/console/ConsoleScript.h"
#include "support/TempFolder.h"

using namespace hw;

namespace {
// What one script run leaves behind: the exit code and the two output streams, kept apart so a
// test can tell answers from failures.
struct ScriptRun {
    int code;
    std::string out, err;
};

// Runs the script in memory. "t.hws" is just the name put before line numbers in failure messages,
// so no such file is needed.
ScriptRun runText(ConsoleWorld& w, const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    int code = runScript(*w.console, in, "t.hws", out, err);
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(ConsoleScript, PassingScriptPrintsItsAnswers) {
    ConsoleWorld w;
    ScriptRun r = runText(w,
                          "# start\n"
                          "call @ConsoleProbe advertise\n"
                          "get name #Player\n"
                          "ads\n"
                          "\n"
                          "expect ads == interstitial; banner top-left\n"
                          "advance 0.5\n"
                          "expect frame == 30\n");
    // The last line expects frame 30 after advancing 0.5 seconds, which holds at 60 frames a
    // second.
    EXPECT_EQ(r.code, 0) << r.err;
    // Only the two queries print: calls, held expectations and advances are silent. The ads answer
    // takes two lines here, while expect compares it joined with "; ".
    EXPECT_EQ(r.out, "Bus\ninterstitial\nbanner top-left\n");
    EXPECT_EQ(r.err, "");
}

TEST(ConsoleScript, FailedExpectationsNameTheirLinesAndTheScriptGoesOn) {
    ConsoleWorld w;
    ScriptRun r = runText(w,
                          "expect tag #Player == Player\n"
                          "expect position #Player == 0 0 0\n"
                          "call @ConsoleProbe bump\n"
                          "expect field #Player counter == 2\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("t.hws:2: expect failed: position #Player is '1 2 3', expected '0 0 0'"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("t.hws:4: expect failed: field #Player counter is '1', expected '2'"),
              std::string::npos) << r.err;
    EXPECT_EQ(w.probe->counter, 1);  // line 3 ran
}

TEST(ConsoleScript, AnErrorStopsTheScript) {
    ConsoleWorld w;
    ScriptRun r = runText(w,
                          "call @ConsoleProbe bump\n"
                          "press /Canvas/Nope\n"
                          "call @ConsoleProbe bump\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("t.hws:2: error: REF /Canvas/Nope names nothing"), std::string::npos) << r.err;
    EXPECT_EQ(w.probe->counter, 1);
}

TEST(ConsoleScript, InteractiveAnswersOneLineEach) {
    ConsoleWorld w;
    // Unlike a script, a session carries on after an error: the bad path in the fifth line does
    // not keep the expectation after it from running. quit ends the session, so the final query
    // gives no answer.
    std::istringstream in("get tag #Player\n# note\ncall @ConsoleProbe advertise\nads\nget tag /x\nexpect frame == 3\n"
                          "quit\nget frame\n");
    std::ostringstream out;
    // The result is 1 although the session ended by quit, because lines in it failed.
    EXPECT_EQ(runInteractive(*w.console, in, out), 1);
    // The call answers "ok" here, where a script would print nothing, and the comment line gets no
    // answer at all. The two-line ads answer is folded into one.
    EXPECT_EQ(out.str(),
              "Player\nok\ninterstitial; banner top-left\nerror: REF /x names nothing: no object at that path\n"
              "expect failed: frame is '0', expected '3'\n");
}

// The haulway program itself, run as players and CI run it.
namespace {
// Null when the variable is unset; SetUp skips the test in that case, so runProgram can use the
// path unchecked.
const char* programPath() { return std::getenv("HAULWAY_TEST_BIN"); }

struct Program {
    int code;
    std::string out;
};

// Runs the program through the shell and waits for it to end. args goes into the command line as
// it stands, so the shell splits it at spaces. Standard error is merged into out, which lets tests
// search one text for answers and messages alike.
Program runProgram(const std::string& args, const std::string& stdinText = {}, bool noDisplay = false) {
    const testsupport::TempFolder dir("haulway-console");
    std::string input = (dir / "stdin.txt").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // shell opens the file as standard input.
    std::ofstream(input) << stdinText;
    std::string cmd = std::string(noDisplay ? "env -u DISPLAY -u WAYLAND_DISPLAY " : "") + programPath() + " " +
                      args + " < " + input + " 2>&1";
    // The code stays -1 if the command cannot be started, a value no normal exit gives.
    Program p{-1, {}};
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return p;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) p.out.append(buf, n);
    // Output is read to its end before this wait; waiting first could hang on a program blocked by
    // a full pipe.
    int status = ::pclose(pipe);
    // The wait status is not the exit code itself: the code must be unpacked, and it has meaning
    // only after a normal exit.
    p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return p;
}

// Each test gets its own fixture object and so its own folder, while several runs inside one test
// share dataDir() and can see what earlier runs stored.
class HaulwayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (!programPath()) GTEST_SKIP() << "HAULWAY_TEST_BIN not set (run through ctest)";
    }
    // Writes a script into the test's folder and returns its path, ready for --script.
    std::string script(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    std::string dataDir() const { return (dir / "data").string(); }
    testsupport::TempFolder folder{"haulway-prog"};
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path dir = folder.path();
};
}  // namespace

TEST_F(HaulwayProgram, ScriptExitCodesAndPreferencesInTheDataFolder) {
    std::string first = script("first.hws",
                               "set prefs LevelOpens 6\n"
                               "setstr prefs Control Tilt\n"
                               "get prefs LevelOpens\n"
                               "expect static LevelSelection.LevelNo == 3\n");
    // --level 3 shows up in two places: the static that this script's last line expects, and the
    // stored CurrentLevels that the second run reads.
    Program p = runProgram("--headless --data-dir " + dataDir() + " --level 3 --script " + first);
    EXPECT_EQ(p.code, 0) << p.out;
    EXPECT_NE(p.out.find("6\n"), std::string::npos) << p.out;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir()) / "prefs.sqlite3"));

    // A second run reads what the first stored; --level wrote "CurrentLevels".
    std::string second = script("second.hws",
                                "expect prefs LevelOpens == 6\n"
                                "expect prefs Control == Tilt\n"
                                "expect prefs CurrentLevels == 3\n"
                                "expect prefs LevelOpens == 7\n");
    // No --level this time, so the CurrentLevels value of 3 can come only from the data folder.
    p = runProgram("--headless --data-dir " + dataDir() + " --script " + second);
    // The fourth line is wrong on purpose. Its message shows that the stored value was really read
    // and compared.
    EXPECT_EQ(p.code, 1) << p.out;
    EXPECT_NE(p.out.find("second.hws:4: expect failed: prefs LevelOpens is '6', expected '7'"), std::string::npos)
        << p.out;
    EXPECT_EQ(p.out.find("second.hws:1:"), std::string::npos) << p.out;
}

TEST_F(HaulwayProgram, ConsoleFromStandardInputAndBadCommandLines) {
    Program p = runProgram("--headless --console --data-dir " + dataDir(), "set prefs mode 2\nget prefs mode\n");
    EXPECT_EQ(p.code, 0) << p.out;
    // One answer per line read: "ok" for the set, then 2 for the get.
    EXPECT_NE(p.out.find("ok\n2\n"), std::string::npos) << p.out;

    // A command line that cannot be understood exits with 2, whereas a well-formed one whose
    // script file is missing exits with 1.
    EXPECT_EQ(runProgram("--fly").code, 2);
    // --level comes last here and so has no value.
    EXPECT_EQ(runProgram("--headless --level").code, 2);
    EXPECT_EQ(runProgram("--headless --script " + (dir / "missing.hws").string() + " --data-dir " + dataDir()).code,
              1);
    Program help = runProgram("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    Program version = runProgram("--version");
    EXPECT_EQ(version.code, 0);
    // rfind with position 0 tests for a prefix: it looks nowhere but at the start.
    EXPECT_EQ(version.out.rfind("haulway ", 0), 0u) << version.out;
}

TEST_F(HaulwayProgram, WithoutADisplayTheWindowIsRefusedInOneLine) {
    // Neither --headless nor a display is given, so the program has to refuse, and the message
    // must name the ways to go on.
    Program p = runProgram("--data-dir " + dataDir(), {}, /*noDisplay=*/true);
    EXPECT_NE(p.code, 0);
    // Counting newlines over the merged output also catches stray log lines around the message.
    EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 1) << p.out;
    EXPECT_NE(p.out.find("no display"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("--headless --autopilot"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("--help"), std::string::npos) << p.out;
    // An explicit headless run still needs no display.
    EXPECT_EQ(runProgram("--headless --frames 2 --data-dir " + dataDir(), {}, true).code, 0);
}

TEST_F(HaulwayProgram, ScriptsOnAFixtureSceneFile) {
    const std::string fixtures = HAULWAY_TEST_FIXTURES;
    // Ends in a folder path with no space after it, so that adding a file name completes the
    // --script argument.
    const std::string common = "--headless --data-dir " + dataDir() + " --assets " + fixtures +
                               "/console/assets --scene ConsoleProgram --script " + fixtures + "/console/";
    Program tour = runProgram(common + "program_tour.hws");
    EXPECT_EQ(tour.code, 0) << tour.out;
    EXPECT_NE(tour.out.find("Bus\n"), std::string::npos) << tour.out;

    Program fails = runProgram(common + "program_fails.hws");
    EXPECT_EQ(fails.code, 1);
    EXPECT_NE(fails.out.find("program_fails.hws:3: expect failed: position #Player is '0 0 5', expected '0 0 6'"),
              std::string::npos) << fails.out;
    EXPECT_NE(fails.out.find("program_fails.hws:4: error: REF /Canvas/Missing names nothing"), std::string::npos)
        << fails.out;
    EXPECT_EQ(fails.out.find("program_fails.hws:5"), std::string::npos) << fails.out;

    // A start scene that cannot be loaded ends the program with a message.
    Program missing = runProgram("--headless --data-dir " + dataDir() + " --assets " + fixtures +
                                 "/console/assets --scene NoSuchScene --frames 1");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("NoSuchScene"), std::string::npos) << missing.out;
}
