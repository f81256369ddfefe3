/*
 * Runs one line of text as a command against the Runtime. run() splits the line into words and
 * looks the first one up in the built-in table, then among the added commands; the handler reports
 * through a ConsoleResult, which it fills with an error, a failed expectation or answer lines, or
 * leaves alone on plain success. execute() folds that result into one string. State carries over
 * between lines: the frame time set by cmdFrameTime() drives later frames, and the positions
 * stored by cmdMark() decide which recorded ads, URLs and log lines later commands see.
 */
#include "platform/console/Console.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/console/ConsoleArgs.h"
#include "platform/console/Ref.h"
#include "platform/console/Tokens.h"
#include "platform/console/ValueFormat.h"

namespace hw {

using namespace console;

namespace {
// A guard against a typo such as "advance 1e9" hanging a script.
constexpr std::size_t kMaxFrames = 10'000'000;
// The longest frame and the fastest clock a script may ask for: far past anything a test
// needs, and short of what would make a frame's game time meaningless.
constexpr float kMaxFrameTime = 5.0f;
constexpr float kMaxTimeScale = 100.0f;

// Returns void so that a handler, itself void, can report and leave in one statement: `return
// fail(...)`.
void fail(ConsoleResult& r, std::string message) {
    r.status = ConsoleResult::Status::Error;
    r.message = std::move(message);
}

// `n` leaves out the command word itself: "load SCENE" counts as 1. On a mismatch the usage error
// is already stored, so the caller just returns.
bool expectCount(const Console::Args& a, std::size_t n, std::string_view usage, ConsoleResult& r) {
    if (a.count() == n) return true;
    fail(r, "usage: " + std::string(usage));
    return false;
}
}  // namespace

Console::Console(Runtime& runtime, StaticFieldAccess statics) : rt_(runtime), statics_(std::move(statics)) {}

// A name that is also in the built-in table is not reached, because run() searches that table
// first. Of two commands added under one name, the earlier one runs.
void Console::addCommand(std::string name, ExtraCommand command) {
    extraCommands_.emplace_back(std::move(name), std::move(command));
}

void Console::addQuery(std::string name, ExtraQuery query) {
    extraQueries_.emplace_back(std::move(name), std::move(query));
}

// Built on the first call and shared by all consoles; the entries are member pointers, so run()
// supplies the instance. The order here is the order in which cmdHelp() lists the names.
const std::vector<Console::Command>& Console::commands() {
    static const std::vector<Command> table{
        {"load", &Console::cmdLoad},       {"frametime", &Console::cmdFrameTime},
        {"advance", &Console::cmdAdvance}, {"frames", &Console::cmdFrames},
        {"press", &Console::cmdPress},     {"down", &Console::cmdDown},
        {"up", &Console::cmdUp},           {"call", &Console::cmdCall},
        {"key", &Console::cmdKey},         {"pointer", &Console::cmdPointer},
        {"focus", &Console::cmdFocus},
        {"pause", &Console::cmdPause},     {"contact", &Console::cmdContact},
        {"get", &Console::cmdGet},         {"set", &Console::cmdSet},
        {"setstr", &Console::cmdSetStr},   {"clear", &Console::cmdClear},
        {"ads", &Console::cmdAds},         {"urls", &Console::cmdUrls},
        {"log", &Console::cmdLog},         {"mark", &Console::cmdMark},
        {"expect", &Console::cmdExpect},   {"help", &Console::cmdHelp},
    };
    return table;
}

ConsoleResult Console::run(std::string_view line) {
    ConsoleResult r;
    if (isCommentOrBlank(line)) return r;
    std::string error;
    auto words = splitWords(line, error);
    if (!words) {
        fail(r, error);
        return r;
    }
    // The raw line travels with the words because free text, as in setstr and expect, is cut from
    // the line and so does not depend on how it was split.
    Args args{line, std::move(*words)};
    for (const auto& c : commands()) {
        if (c.name != args.words[0]) continue;
        (this->*c.handler)(args, r);
        return r;
    }
    for (const auto& [name, command] : extraCommands_) {
        if (name != args.words[0]) continue;
        command(args.from(0), r);
        return r;
    }
    fail(r, "unknown command '" + args.words[0] + "' (try: help)");
    return r;
}

// A blank or comment line gives an empty string, whereas a command that succeeds without an answer
// gives "ok".
std::string Console::execute(std::string_view line) {
    if (isCommentOrBlank(line)) return {};
    return oneLine(run(line));
}

std::string Console::oneLine(const ConsoleResult& r) {
    switch (r.status) {
        case ConsoleResult::Status::Error: return "error: " + r.message;
        case ConsoleResult::Status::ExpectFailed: return "expect failed: " + r.message;
        case ConsoleResult::Status::Ok: break;
    }
    // `answers` decides this, not the number of lines, so a command such as "ads" with nothing to
    // list does not print "ok".
    if (r.answers) return join(r.lines, "; ");
    return "ok";
}

// --- scenes and time --------------------------------------------------------------------

void Console::cmdLoad(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "load SCENE", r)) return;
    // Failure is read from the log: a line added after this point that starts with "scene NAME not
    // loaded" becomes the error. If the runtime's wording changes, this prefix has to change with
    // it, or a failed load would pass as a success. The pending change is applied at once, without
    // waiting for a frame.
    const std::size_t before = rt_.log().lines().size();
    rt_.loadScene(a[0]);
    rt_.applyPendingSceneChange();
    const auto& lines = rt_.log().lines();
    const std::string failed = "scene " + a[0] + " not loaded";
    for (std::size_t i = before; i < lines.size(); ++i)
        if (lines[i].starts_with(failed)) return fail(r, lines[i]);
}

void Console::cmdFrameTime(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "frametime SECONDS", r)) return;
    auto s = parseFloat(a[0]);
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // refused too.
    if (!s || !(*s > 0 && *s <= kMaxFrameTime))
        return fail(r, "frametime needs a number of seconds above 0 and at most " + formatFloat(kMaxFrameTime) +
                           ", not '" + a[0] + "'");
    frameTime_ = *s;
}

void Console::runFrames(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) rt_.step(frameTime_);
}

void Console::cmdAdvance(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "advance SECONDS", r)) return;
    auto s = parseFloat(a[0]);
    if (!s || *s < 0) return fail(r, "advance needs a number of seconds >= 0, not '" + a[0] + "'");
    // Whole frames until at least that much real time has passed.
    double n = std::ceil(static_cast<double>(*s) / frameTime_ - 1e-6);
    // At a frame time of 0.1, advance 0.25 makes n = ceil(2.5) = 3. The 1e-6 absorbs float error:
    // 0.3 / 0.1 comes out slightly above 3 in these types and would otherwise cost a fourth frame.
    // The limit is tested while n is still a double, since casting a value too large for the
    // integer type is undefined.
    if (n > static_cast<double>(kMaxFrames)) return fail(r, "advance " + a[0] + " needs too many frames");
    // For advance 0 the small subtraction makes ceil() return negative zero; max() turns that into
    // a plain 0.
    runFrames(static_cast<std::size_t>(std::max(0.0, n)));
}

void Console::cmdFrames(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "frames N", r)) return;
    auto n = parseInt(a[0]);
    if (!n || *n < 0) return fail(r, "frames needs a whole number >= 0, not '" + a[0] + "'");
    if (static_cast<std::size_t>(*n) > kMaxFrames) return fail(r, "frames " + a[0] + " is too many");
    runFrames(static_cast<std::size_t>(*n));
}

// --- input ------------------------------------------------------------------------------

void Console::cmdPress(const Args& a, ConsoleResult& r) { pressButton(a, r, "press"); }
void Console::cmdDown(const Args& a, ConsoleResult& r) { pressButton(a, r, "down"); }
void Console::cmdUp(const Args& a, ConsoleResult& r) { pressButton(a, r, "up"); }

// REF may name a component or a whole object. Everything is checked before the call, so a mistyped
// operation or argument ends in an error and runs nothing.
void Console::cmdCall(const Args& a, ConsoleResult& r) {
    if (a.count() != 2 && a.count() != 3) return fail(r, "usage: call REF OPERATION [INT]");
    std::string error;
    auto t = resolveRef(rt_.scene(), a[0], error);
    if (!t) return fail(r, error);
    const std::string& opName = a[1];
    Component* target = t->component;
    if (!target) {
        // An object REF: the first of its components that has the operation.
        for (auto& c : t->object->components())
            if (c->classInfo().operation(opName)) {
                target = c.get();
                break;
            }
        if (!target) return fail(r, "no component of " + a[0] + " has an operation '" + opName + "'");
    }
    // Looked up again because a REF that names a component has skipped the search above.
    const OperationInfo* op = target->classInfo().operation(opName);
    if (!op) return fail(r, target->className() + " has no operation '" + opName + "'");
    int argument = 0;
    if (a.count() == 3) {
        auto v = parseInt(a[2]);
        if (!v) return fail(r, "the argument of " + opName + " must be a whole number, not '" + a[2] + "'");
        // An argument must be given exactly when the operation takes one. Where it takes none,
        // `argument` stays 0 in the call below.
        if (!op->takesInt) return fail(r, target->className() + "." + opName + " takes no argument");
        argument = *v;
    } else if (op->takesInt) {
        return fail(r, target->className() + "." + opName + " needs an int argument");
    }
    rt_.callOperation(*target, opName, argument);
}

// Hands the change to the input queue and steps no frame itself; a script follows it with "frames"
// or "advance" to let the game run.
void Console::cmdKey(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 2, "key down|up|tap KEY", r)) return;
    auto key = keyFromName(a[1]);
    if (!key) return fail(r, "unknown key '" + a[1] + "' (Escape, Tab, Space, Up, Down, Left, Right, W, A, S, D)");
    const std::string& how = a[0];
    if (how == "down") {
        rt_.input().queueKey(*key, true);
    } else if (how == "up") {
        rt_.input().queueKey(*key, false);
    } else if (how == "tap") {
        // Down and up in the same frame: the key reads "down" for exactly that frame.
        rt_.input().queueKey(*key, true);
        rt_.input().queueKey(*key, false);
    } else {
        fail(r, "usage: key down|up|tap KEY");
    }
}

void Console::cmdFocus(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "focus true|false", r)) return;
    auto b = parseBool(a[0]);
    if (!b) return fail(r, "usage: focus true|false");
    rt_.queueFocus(*b);
}

void Console::cmdPause(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "pause true|false", r)) return;
    auto b = parseBool(a[0]);
    if (!b) return fail(r, "usage: pause true|false");
    rt_.queuePause(*b);
}

void Console::cmdContact(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 3, "contact enter|exit|stay|collide REF OTHER", r)) return;
    ContactKind kind;
    if (a[0] == "enter") kind = ContactKind::Enter;
    else if (a[0] == "exit") kind = ContactKind::Exit;
    else if (a[0] == "stay") kind = ContactKind::Stay;
    else if (a[0] == "collide") kind = ContactKind::Collide;
    else return fail(r, "usage: contact enter|exit|stay|collide REF OTHER");
    std::string error;
    // A REF that names a component is accepted, but just its object takes part. The contact is
    // delivered in one call with REF first and OTHER second, so their order in the command
    // matters.
    auto self = resolveRef(rt_.scene(), a[1], error);
    if (!self) return fail(r, error);
    auto other = resolveRef(rt_.scene(), a[2], error);
    if (!other) return fail(r, error);
    rt_.deliverContact(kind, *self->object, *other->object);
}

// --- state --------------------------------------------------------------------------------

void Console::cmdGet(const Args& a, ConsoleResult& r) {
    std::string error;
    // The same query() serves cmdExpect(), so a value can be printed with "get" and then tested
    // under the same words.
    auto answer = query(a.from(0), error);
    if (!answer) return fail(r, error);
    r.answers = true;
    r.lines.push_back(*answer);
}

void Console::cmdSet(const Args& a, ConsoleResult& r) {
    // This asks for just enough words to pick a branch; each branch then checks its own count,
    // because the forms differ in length.
    if (a.count() < 2) return fail(r, "usage: set prefs KEY VALUE | static CLASS.FIELD VALUE | timescale X | "
                                      "volume X | active REF true|false");
    const std::string& what = a[0];
    if (what == "prefs") {
        if (!expectCount(a, 3, "set prefs KEY INT (setstr prefs KEY TEXT for text)", r)) return;
        auto v = parseInt(a[2]);
        if (!v) return fail(r, "set prefs needs a whole number, not '" + a[2] + "' (setstr for text)");
        rt_.prefs().setInt(a[1], *v);
    } else if (what == "static") {
        if (!expectCount(a, 2 + 1, "set static CLASS.FIELD VALUE", r)) return;
        // The setter comes from the constructor's `statics` and may be empty, so it is tested
        // before use. It reports a problem as text, and an empty string means the field was set.
        if (!statics_.set) return fail(r, "static fields are not available in this program");
        std::string problem = statics_.set(a[1], a[2]);
        if (!problem.empty()) return fail(r, problem);
    } else if (what == "timescale" || what == "volume") {
        if (!expectCount(a, 2, "set " + what + " X", r)) return;
        auto v = parseFloat(a[1]);
        if (!v || *v < 0) return fail(r, what + " needs a number >= 0, not '" + a[1] + "'");
        // The upper limit holds for the time scale alone. Written as a negated `<=`, it also
        // refuses NaN, which the `< 0` test above lets through.
        if (what == "timescale" && !(*v <= kMaxTimeScale))
            return fail(r, "timescale needs a number from 0 to at most " + formatFloat(kMaxTimeScale) + ", not '" +
                               a[1] + "'");
        if (what == "timescale")
            rt_.setTimeScale(*v);
        else
            rt_.setVolume(*v);
    } else if (what == "active") {
        if (!expectCount(a, 3, "set active REF true|false", r)) return;
        auto b = parseBool(a[2]);
        if (!b) return fail(r, "usage: set active REF true|false");
        std::string error;
        auto t = resolveRef(rt_.scene(), a[1], error);
        if (!t) return fail(r, error);
        // A REF that names a component still switches the whole object; "set enabled" is the form
        // for a single component.
        t->object->setActive(*b);
    } else if (what == "enabled") {
        if (!expectCount(a, 3, "set enabled REF:Class true|false", r)) return;
        auto b = parseBool(a[2]);
        if (!b) return fail(r, "usage: set enabled REF:Class true|false");
        std::string error;
        auto t = resolveRef(rt_.scene(), a[1], error);
        if (!t) return fail(r, error);
        // An object has no single component to switch, so a REF without :Class is refused instead
        // of being applied to one of its components.
        if (!t->component) return fail(r, "REF " + a[1] + " names an object; name a component with :Class");
        t->component->setEnabled(*b);
    } else {
        fail(r, "cannot set '" + what + "'");
    }
}

void Console::cmdSetStr(const Args& a, ConsoleResult& r) {
    if (a.count() < 2 || a[0] != "prefs") return fail(r, "usage: setstr prefs KEY TEXT");
    // Skips the three words "setstr", "prefs" and KEY and stores the rest of the raw line: "setstr
    // prefs title two words" stores "two words". Two arguments pass the check above, so the text
    // may be left out.
    rt_.prefs().setString(a[1], restAfterWords(a.line, 3));
}

void Console::cmdClear(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 1, "clear prefs", r) ) return;
    if (a[0] != "prefs") return fail(r, "usage: clear prefs");
    rt_.prefs().clear();
}

// --- recorded output ------------------------------------------------------------------------

std::vector<std::string> Console::sinceMark(const std::vector<std::string>& all, std::size_t mark) const {
    // Covers a mark at the end, where nothing new was recorded, and one past the end, should the
    // list be shorter than when it was marked; the iterator below would otherwise run out of
    // range.
    if (mark >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
}
std::vector<std::string> Console::adsSinceMark() const { return sinceMark(rt_.ads().requests(), adsMark_); }
std::vector<std::string> Console::urlsSinceMark() const { return sinceMark(rt_.os().openedUrls(), urlsMark_); }
std::vector<std::string> Console::logSinceMark() const { return sinceMark(rt_.log().lines(), logMark_); }

void Console::cmdAds(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 0, "ads", r)) return;
    r.answers = true;
    r.lines = adsSinceMark();
}
void Console::cmdUrls(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 0, "urls", r)) return;
    r.answers = true;
    r.lines = urlsSinceMark();
}
void Console::cmdLog(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 0, "log", r)) return;
    r.answers = true;
    r.lines = logSinceMark();
}
void Console::cmdMark(const Args& a, ConsoleResult& r) {
    if (!expectCount(a, 0, "mark", r)) return;
    // Remembers the lengths and deletes nothing. With 5 log lines at the mark and 7 later, "log"
    // shows the last 2. All three marks move together.
    adsMark_ = rt_.ads().requests().size();
    urlsMark_ = rt_.os().openedUrls().size();
    logMark_ = rt_.log().lines().size();
}

// --- expectations ---------------------------------------------------------------------------

void Console::cmdExpect(const Args& a, ConsoleResult& r) {
    const auto& w = a.words;
    // `w` still includes the command word, so w[0] is "expect" and the query starts at w[1]. This
    // form is handled first because it has no == or != for the search below to find.
    if (w.size() >= 3 && w[1] == "log" && (w[2] == "contains" || w[2] == "lacks")) {
        std::string text = restAfterWords(a.line, 3);
        if (text.empty()) return fail(r, "usage: expect log contains|lacks TEXT");
        bool found = false;
        for (const auto& l : logSinceMark())
            if (l.find(text) != std::string::npos) found = true;
        // "contains" passes when a line was found and "lacks" when none was, so one comparison
        // serves both.
        if (found == (w[2] == "contains")) return;
        r.status = ConsoleResult::Status::ExpectFailed;
        r.message = found ? "the log holds a line with '" + text + "'" : "no log line holds '" + text + "'";
        return;
    }
    // The first == or != ends the query, and later ones belong to the expected text. An operator
    // directly after "expect" would leave the query empty and is refused as a usage error.
    auto op = std::find_if(w.begin() + 1, w.end(), [](const std::string& s) { return s == "==" || s == "!="; });
    if (op == w.end() || op == w.begin() + 1) return fail(r, "usage: expect QUERY == VALUE (or !=)");
    std::vector<std::string> q(w.begin() + 1, op);
    // Lets a "get" line be reused as it stands: "expect get X == 1" tests the same as "expect X ==
    // 1".
    if (!q.empty() && q.front() == "get") q.erase(q.begin());
    std::string actual;
    std::string error;
    if (q.size() == 1 && (q[0] == "ads" || q[0] == "urls" || q[0] == "log")) {
        // Joined with the same separator as oneLine(), so the expected text can be written just as
        // the console prints the list.
        actual = join(q[0] == "ads" ? adsSinceMark() : q[0] == "urls" ? urlsSinceMark() : logSinceMark(), "; ");
    } else {
        auto v = query(q, error);
        // A query that cannot be answered is an error, not a failed expectation, and that holds
        // for != too: a misspelt query does not pass as "different".
        if (!v) return fail(r, error);
        actual = *v;
    }
    const bool equal = *op == "==";
    // The operator's index plus one is the number of words to skip: in "expect ads == a; b" it
    // stands at index 2, so three words go and "a; b" remains.
    const std::string expected = restAfterWords(a.line, static_cast<std::size_t>(op - w.begin()) + 1);
    // With != `equal` is false, so the expectation passes when the two do not match.
    if (answersMatch(actual, expected) == equal) return;
    r.status = ConsoleResult::Status::ExpectFailed;
    r.message = join(q, " ") + " is '" + actual + "', expected " + (equal ? "" : "not ") + "'" + expected + "'";
}

void Console::cmdHelp(const Args&, ConsoleResult& r) {
    r.answers = true;
    std::vector<std::string> names;
    for (const auto& c : commands()) names.emplace_back(c.name);
    // Added commands follow the built-in ones in the order they were added, including one whose
    // name a built-in command already takes.
    for (const auto& c : extraCommands_) names.push_back(c.first);
    r.lines.push_back("commands: " + join(names, " ") + " (see docs/console.md)");
}

}  // namespace hw
