// The `get` queries of the console and the UI button presses: what a REF's object or
// component reads, written as console answers.
#include <functional>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleArgs.h"
#include "platform/console/Ref.h"
#include "platform/console/ValueFormat.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hw {

using namespace console;

namespace {

using Words = std::vector<std::string>;

// The component of type T that `t` names: the REF's own when it is one, else the first
// on the object; nullptr (and `error` set) when there is none.
template <class T> T* typed(const Target& t, const std::string& ref, std::string& error) {
    // A REF without a component part leaves t.component null, and dynamic_cast on null gives null,
    // so the search moves on to the object. The same happens when the REF names a component of
    // another class: `get text` on a REF that names an Image still finds a Text on the same
    // object. t.object is used unchecked, so it must be set.
    if (auto* own = dynamic_cast<T*>(t.component)) return own;
    if (auto* c = t.object->get<T>()) return c;
    // The ref parameter serves only this message, which repeats the words the user typed. Callers
    // may therefore return nullopt straight after a null result, without setting error themselves.
    error = "REF " + ref + " has no " + Registry::instance().nameOf(typeid(T)) + " component";
    return nullptr;
}

// A registered field of `c` by name, formatted; nullopt when the class has no such field.
std::optional<std::string> readField(const Component& c, std::string_view name) {
    // There is no error text here because only the caller knows whether one component or a whole
    // object was searched. The `field` query words its message differently for the two cases.
    const FieldInfo* f = c.classInfo().field(name);
    if (!f) return std::nullopt;
    return formatValues(f->read(c), f->isArray);
}

// One row of the table of REF queries. args counts the REF itself, so 1 means the REF alone and 2
// means the REF and one more word. Console::query checks the word count against it before calling
// onRef, and that is why the rows index w[1] and w[2] without a test. In those words w[0] is the
// query name and w[1] is the REF as typed.
struct Query {
    std::string_view name;
    std::size_t args;  // words after the query name
    std::function<std::optional<std::string>(Runtime&, const Target&, const Words&, std::string&)> onRef;
};

// Queries whose first argument is a REF.
const std::vector<Query>& refQueries() {
    // Built on the first call and then shared by all Console objects. The rows capture nothing and
    // get the Runtime and target on each call, so no row may keep state that belongs to one
    // console.
    static const std::vector<Query> table{
        {"active", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             return std::optional(formatBool(t.object->activeInHierarchy()));
         }},
        {"self", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             return std::optional(formatBool(t.object->activeSelf()));
         }},
        {"tag", 1, [](Runtime&, const Target& t, const Words&, std::string&) { return std::optional(t.object->tag()); }},
        {"name", 1, [](Runtime&, const Target& t, const Words&, std::string&) { return std::optional(t.object->name()); }},
        {"path", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             // The slash in front gives the answer the form of a REF such as /Canvas/Play.
             return std::optional("/" + t.object->path());
         }},
        {"position", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             return std::optional(formatVec3(t.object->position()));
         }},
        {"localposition", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             return std::optional(formatVec3(t.object->localPosition()));
         }},
        {"rotation", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             return std::optional(formatVec3(t.object->eulerAngles()));
         }},
        {"scale", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             return std::optional(formatVec3(t.object->localScale()));
         }},
        {"alpha", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             // The rect is looked up on the object, so a component named in the REF makes no
             // difference here.
             auto* rect = t.object->get<UiRect>();
             if (!rect) {
                 error = "REF " + w[1] + " has no UiRect component";
                 return std::nullopt;
             }
             return formatFloat(rect->alpha);
         }},
        {"text", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<Text>(t, w[1], error);
             if (!c) return std::nullopt;
             return c->text;
         }},
        {"fill", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<Image>(t, w[1], error);
             if (!c) return std::nullopt;
             return formatFloat(c->fillAmount);
         }},
        {"enabled", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             // An object can carry several components, each with its own enabled flag. The query
             // therefore asks for one by name instead of picking the first.
             if (!t.component) {
                 error = "REF " + w[1] + " names an object; name a component with :Class";
                 return std::nullopt;
             }
             return formatBool(t.component->enabled());
         }},
        {"kinematic", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* body = t.object->get<RigidBody>();
             if (!body) {
                 error = "REF " + w[1] + " has no RigidBody component";
                 return std::nullopt;
             }
             return formatBool(body->isKinematic);
         }},
        {"constraints", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* body = t.object->get<RigidBody>();
             if (!body) {
                 error = "REF " + w[1] + " has no RigidBody component";
                 return std::nullopt;
             }
             // Two answers only: exactly FreezeAll reads "all", and any other value reads "none".
             return std::string(body->constraints() == Constraints::FreezeAll ? "all" : "none");
         }},
        {"velocity", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* body = t.object->get<RigidBody>();
             if (!body) {
                 error = "REF " + w[1] + " has no RigidBody component";
                 return std::nullopt;
             }
             return formatVec3(body->velocity);
         }},
        {"playing", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<AudioSource>(t, w[1], error);
             if (!c) return std::nullopt;
             return formatBool(c->isPlaying());
         }},
        {"pitch", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<AudioSource>(t, w[1], error);
             if (!c) return std::nullopt;
             return formatFloat(c->pitch());
         }},
        {"gain", 1, [](Runtime& rt, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<AudioSource>(t, w[1], error);
             if (!c) return std::nullopt;
             // The product of the listener's gain and this source's own audible gain: 0.5 and 0.8
             // answer 0.4. It is the one row that needs the Runtime argument.
             return formatFloat(rt.audio().listenerGain() * rt.audio().audibleGain(*c));
         }},
        {"oneshots", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<AudioSource>(t, w[1], error);
             if (!c) return std::nullopt;
             // A query answers with a single string, so the list is folded into one line here.
             return join(c->oneShotsPlayed(), "; ");
         }},
        {"clip", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<ClipAnimation>(t, w[1], error);
             if (!c) return std::nullopt;
             return c->currentClip();
         }},
        {"param", 2, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<Animator>(t, w[1], error);
             if (!c) return std::nullopt;
             // The parameter is read as a bool, whatever name is given, so the answer is always in
             // formatBool's form.
             return formatBool(c->getBool(w[2]));
         }},
        {"state", 1, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             auto* c = typed<Animator>(t, w[1], error);
             if (!c) return std::nullopt;
             return c->currentState();
         }},
        {"field", 2, [](Runtime&, const Target& t, const Words& w, std::string& error) -> std::optional<std::string> {
             const std::string& field = w[2];
             // A REF that names a component limits the search to it, even if another component on
             // the object has the field. The loop below runs only for a plain object REF. It goes
             // through the components in their order and the first one with the field answers, so
             // when two share a field name, the later one is reached only by naming its class in
             // the REF.
             if (t.component) {
                 auto v = readField(*t.component, field);
                 if (!v) error = t.component->className() + " has no field '" + field + "'";
                 return v;
             }
             for (auto& c : t.object->components())
                 if (auto v = readField(*c, field)) return v;
             error = "no component of " + w[1] + " has a field '" + field + "'";
             return std::nullopt;
         }},
        {"components", 1, [](Runtime&, const Target& t, const Words&, std::string&) {
             // The names come in the order in which the `field` query searches the components.
             std::vector<std::string> names;
             for (auto& c : t.object->components()) names.push_back(c->className());
             return std::optional(join(names, "; "));
         }},
    };
    return table;
}

// Feeds the message for an unknown query. It is built from the table, so a new row shows up there
// without a second list to edit.
std::string refQueryNames() {
    std::vector<std::string> names;
    for (auto& q : refQueries()) names.emplace_back(q.name);
    return join(names, " ");
}

}  // namespace

// Tries the program's extra queries, then the built-in names that take no REF along with `prefs`
// and `static`, then the REF table. The first match answers, so the order decides which one wins
// when names clash. Each built-in failure returns nullopt with error set.
std::optional<std::string> Console::query(const std::vector<std::string>& w, std::string& error) {
    if (w.empty()) {
        error = "usage: get WHAT [REF]";
        return std::nullopt;
    }
    const std::string& what = w[0];
    // The first query added under a name wins, and its result is final: a nullopt from it is not
    // followed by a try at the built-in query of that name. It gets the words after its own name,
    // so its args[0] is w[1] here.
    for (const auto& [name, extra] : extraQueries_)
        if (name == what) return extra(std::vector<std::string>(w.begin() + 1, w.end()), error);
    // Sets error as it returns false, so the lines below can return nullopt at once. `get volume
    // now` has two words and gives "usage: get volume".
    auto noArgs = [&]() {
        if (w.size() == 1) return true;
        error = "usage: get " + what;
        return false;
    };
    if (what == "timescale") return noArgs() ? std::optional(formatFloat(rt_.timeScale())) : std::nullopt;
    if (what == "volume") return noArgs() ? std::optional(formatFloat(rt_.volume())) : std::nullopt;
    if (what == "audiolevels") {
        if (!noArgs()) return std::nullopt;
        const VolumeLevels& l = rt_.audio().levels();
        return std::to_string(l.master) + " " + std::to_string(l.music) + " " + std::to_string(l.effects);
    }
    if (what == "scene") return noArgs() ? std::optional(rt_.sceneName()) : std::nullopt;
    if (what == "frame") return noArgs() ? std::optional(std::to_string(rt_.frameCount())) : std::nullopt;
    // The answer passes through float, so its steps grow with the value: from 4096 on,
    // neighbouring values are about 0.0005 apart.
    if (what == "time") return noArgs() ? std::optional(formatFloat(static_cast<float>(rt_.time()))) : std::nullopt;
    if (what == "realtime")
        return noArgs() ? std::optional(formatFloat(static_cast<float>(rt_.realTime()))) : std::nullopt;
    // This is the console's own frame time, not a value read from the Runtime. It is 1/60 until
    // something changes it.
    if (what == "frametime") return noArgs() ? std::optional(formatFloat(frameTime_)) : std::nullopt;
    // Whether values of this run are held unsaved, and whether the player's notice shows.
    if (what == "saving")
        return noArgs() ? std::optional(std::string(rt_.prefs().unsaved() ? "failing" : "ok")) : std::nullopt;
    if (what == "savenotice")
        return noArgs() ? std::optional(std::string(rt_.saveNotice().visible() ? "visible" : "hidden")) : std::nullopt;
    if (what == "prefs") {
        if (w.size() != 2) {
            error = "usage: get prefs KEY";
            return std::nullopt;
        }
        // The store does not say which type a key holds: a text value shows as text,
        // anything else as its int (a missing key reads 0).
        int i = rt_.prefs().getInt(w[1]);
        // Zero leaves open whether the key holds 0, holds text or is missing, so the key is asked
        // for again as text. Empty text falls through to "0", which makes a missing key and an
        // empty text value look the same.
        if (i == 0) {
            std::string s = rt_.prefs().getString(w[1]);
            if (!s.empty()) return s;
        }
        return std::to_string(i);
    }
    if (what == "static") {
        if (w.size() != 2) {
            error = "usage: get static CLASS.FIELD";
            return std::nullopt;
        }
        // A Console built without the second constructor argument has empty functions here, and
        // calling an empty std::function throws.
        if (!statics_.get) {
            error = "static fields are not available in this program";
            return std::nullopt;
        }
        auto v = statics_.get(w[1]);
        if (!v) error = "no static field '" + w[1] + "'";
        return v;
    }
    for (const auto& q : refQueries()) {
        if (q.name != what) continue;
        // The check comes before the REF is resolved, so a wrong word count gives the usage line
        // even when the REF is bad too. `param` has args 2 and needs exactly three words: the
        // name, the REF and the parameter.
        if (w.size() != q.args + 1) {
            // Only `param` and `field` take a second argument, which is why one test on the name
            // is enough to choose the word shown.
            error = "usage: get " + what + " REF" + (q.args == 2 ? (what == "field" ? " FIELD" : " NAME") : "");
            return std::nullopt;
        }
        auto t = resolveRef(rt_.scene(), w[1], error);
        if (!t) return std::nullopt;
        return q.onRef(rt_, *t, w, error);
    }
    error = "cannot get '" + what + "' (timescale volume audiolevels scene frame time saving savenotice prefs static " + refQueryNames() + ")";
    return std::nullopt;
}

// Shared body for acting on a button by REF. The word in how picks the Button method and also
// appears in the usage line. On success the result is left as it came in, which is Ok by default.
void Console::pressButton(const Args& a, ConsoleResult& r, std::string_view how) {
    if (a.count() != 1) {
        r.status = ConsoleResult::Status::Error;
        r.message = "usage: " + std::string(how) + " REF";
        return;
    }
    std::string error;
    auto t = resolveRef(rt_.scene(), a[0], error);
    // It returns void, so `return failWith(...)` records the error and leaves the function in one
    // statement.
    auto failWith = [&](std::string m) {
        r.status = ConsoleResult::Status::Error;
        r.message = std::move(m);
    };
    if (!t) return failWith(error);
    // The REF may name the button itself or just the object that carries it.
    Button* button = typed<Button>(*t, a[0], error);
    if (!button) return failWith(error);
    // A player cannot touch what is not on screen. A disabled or locked button is on
    // screen and simply does nothing, as it would for the player.
    if (!button->object().activeInHierarchy()) return failWith("button " + a[0] + " is not active");
    // The button is called directly, without a position, so the console's pointer and its
    // coordinates stay as they were. Any word other than "press" or "down" ends in up(), so
    // callers must pass one of the three.
    if (how == "press")
        button->press();
    else if (how == "down")
        button->down();
    else
        button->up();
}

}  // namespace hw
