#pragma once
// The console: a line protocol over one Runtime, for tests and for people. Each line is
// one command ("press /Canvas/Play", "advance 2", "expect active #Player == true"); the
// commands are listed in docs/console.md. Running a line never throws: a bad command, a
// REF that names nothing or a failed expectation comes back as a result with a message.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/UiLayout.h"

namespace hw {

class Runtime;
class Component;
class SceneObject;

/// How the console reaches the game's shared static fields ("LevelSelection.LevelNo").
/// The engine does not know the game's fields; the program hands them in.
struct StaticFieldAccess {
    /// The value as text, or nullopt when there is no such field.
    std::function<std::optional<std::string>(std::string_view name)> get;
    /// Sets the field; returns "" on success, else what was wrong.
    std::function<std::string(std::string_view name, std::string_view value)> set;
};

struct ConsoleResult {
    enum class Status { Ok, Error, ExpectFailed };
    Status status = Status::Ok;
    /// The answer: one line for a `get`, one per item for `ads`, `urls`, `log`.
    std::vector<std::string> lines;
    /// What went wrong (error or failed expectation).
    std::string message;
    /// The line printed something the caller should show (get, ads, urls, log).
    bool answers = false;
    bool ok() const { return status == Status::Ok; }
};

/// A command the program adds to the console (the engine does not know the game's
/// drivers, such as the autopilot). It gets the words after its name.
using ExtraCommand = std::function<void(const std::vector<std::string>& args, ConsoleResult&)>;
/// A query the program adds under `get NAME ...`: the words after NAME; nullopt and
/// `error` when it cannot be answered.
using ExtraQuery =
    std::function<std::optional<std::string>(const std::vector<std::string>& args, std::string& error)>;

class Console {
public:
    explicit Console(Runtime& runtime, StaticFieldAccess statics = {});

    /// Adds a command; a built-in command of the same name stays in force.
    void addCommand(std::string name, ExtraCommand command);
    /// Adds a query for `get NAME` and `expect NAME ...` (looked up before the built-in ones).
    void addQuery(std::string name, ExtraQuery query);

    /// Runs one line. Comments and blank lines do nothing.
    ConsoleResult run(std::string_view line);
    /// Runs one line and writes the outcome as one line: the answer (items joined by
    /// "; "), "ok", "error: ..." or "expect failed: ...". Empty for a comment.
    std::string execute(std::string_view line);
    /// The outcome of a line as execute() writes it.
    static std::string oneLine(const ConsoleResult& result);

    float frameTime() const { return frameTime_; }
    Runtime& runtime() { return rt_; }

    struct Args;

private:
    using Handler = void (Console::*)(const Args&, ConsoleResult&);
    struct Command {
        std::string_view name;
        Handler handler;
    };
    static const std::vector<Command>& commands();

    // Commands (Console.cpp).
    void cmdLoad(const Args&, ConsoleResult&);
    void cmdFrameTime(const Args&, ConsoleResult&);
    void cmdAdvance(const Args&, ConsoleResult&);
    void cmdFrames(const Args&, ConsoleResult&);
    void cmdPress(const Args&, ConsoleResult&);
    void cmdDown(const Args&, ConsoleResult&);
    void cmdUp(const Args&, ConsoleResult&);
    void cmdCall(const Args&, ConsoleResult&);
    void cmdKey(const Args&, ConsoleResult&);
    void cmdPointer(const Args&, ConsoleResult&);
    void cmdFocus(const Args&, ConsoleResult&);
    void cmdPause(const Args&, ConsoleResult&);
    void cmdContact(const Args&, ConsoleResult&);
    void cmdGet(const Args&, ConsoleResult&);
    void cmdSet(const Args&, ConsoleResult&);
    void cmdSetStr(const Args&, ConsoleResult&);
    void cmdClear(const Args&, ConsoleResult&);
    void cmdAds(const Args&, ConsoleResult&);
    void cmdUrls(const Args&, ConsoleResult&);
    void cmdLog(const Args&, ConsoleResult&);
    void cmdMark(const Args&, ConsoleResult&);
    void cmdExpect(const Args&, ConsoleResult&);
    void cmdHelp(const Args&, ConsoleResult&);

    // Queries (ConsoleQueries.cpp): the words after `get`; nullopt and `error` on failure.
    std::optional<std::string> query(const std::vector<std::string>& words, std::string& error);
    void pressButton(const Args&, ConsoleResult&, std::string_view how);
    void runFrames(std::size_t count);

    std::vector<std::string> sinceMark(const std::vector<std::string>& all, std::size_t mark) const;
    std::vector<std::string> adsSinceMark() const;
    std::vector<std::string> urlsSinceMark() const;
    std::vector<std::string> logSinceMark() const;

    Runtime& rt_;
    StaticFieldAccess statics_;
    std::vector<std::pair<std::string, ExtraCommand>> extraCommands_;
    std::vector<std::pair<std::string, ExtraQuery>> extraQueries_;
    float frameTime_ = 1.0f / 60.0f;
    std::size_t adsMark_ = 0, urlsMark_ = 0, logMark_ = 0;
    // The console's touch pointer (ConsolePointer.cpp): buttons, and the runtime's
    // pointer state that drag controls read.
    UiPointer pointer_;
    float pointerX_ = 0, pointerY_ = 0;
};

}  // namespace hw
