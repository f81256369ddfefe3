#include "platform/scene/SceneParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/Component.h"
#include "platform/scene/FieldChecks.h"
#include "platform/scene/JsonText.h"

namespace hw {
namespace {

using json = nlohmann::json;

// Deeper nesting than this is a broken or hostile file, not a level. A template placed
// inside another counts as one level more, so a chain of placements meets the limit too.
constexpr int kMaxDepth = 64;
// The game's largest scene builds a few thousand objects; templates that place each
// other twice over could ask for millions from a handful of tiny files.
constexpr int kMaxObjects = 100000;

struct Fault {
    std::string message;
};

std::string joinPath(const std::string& parent, const std::string& name) {
    if (parent.empty()) return name;
    if (name.empty()) return parent;
    return parent + "/" + name;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// "<file>: <object path>: <member>: <what>", leaving out the parts that are empty.
[[noreturn]] void fail(const std::string& file, const std::string& objectPath, const std::string& member,
                       const std::string& what) {
    std::string m = file;
    if (!objectPath.empty()) m += ": " + objectPath;
    if (!member.empty()) m += ": " + member;
    m += ": " + what;
    throw Fault{std::move(m)};
}

struct Draft;

// Where the paths written in one file resolve: within one template copy (root set), or
// from the top of the scene (roots set).
struct Scope {
    const Draft* root = nullptr;
    const std::vector<std::unique_ptr<Draft>>* roots = nullptr;
};

// Where a field value was written, for its messages and its paths (the texts are kept
// by the parser: most fields share them with the one before).
struct Origin {
    const std::string* file;
    const std::string* objectPath;
    Scope scope;
};

struct DraftField {
    const FieldInfo* field;
    const json* value;
    Origin origin;
};

struct DraftComponent {
    const ClassInfo* cls;
    bool enabled = true;
    std::vector<DraftField> fields;
};

// An object read from the file, with templates already copied in; its field values are
// still JSON until every object exists and paths can be resolved.
struct Draft {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<DraftComponent> components;
    std::vector<std::unique_ptr<Draft>> children;
    int index = -1;
};

// The file being read and the scope of its paths. A template's scope root is its copy's
// root, which exists only once the copy's first object has been made (rootPending).
struct FileCtx {
    std::string file;
    Scope scope;
    bool rootPending = false;
};

void onlyKeys(const json& j, std::initializer_list<std::string_view> allowed, const std::string& file,
              const std::string& path, const std::string& kind) {
    for (auto& el : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), el.key()) != allowed.end()) continue;
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        fail(file, path, "", "unknown key " + inQuotes(el.key()) + " (" + kind + " has " + list + ")");
    }
}

bool readBool(const json& v, const std::string& file, const std::string& path, const std::string& member) {
    if (!v.is_boolean()) fail(file, path, member, "expected true or false, found " + describeJson(v));
    return v.get<bool>();
}

std::string readString(const json& v, const std::string& file, const std::string& path, const std::string& member) {
    if (!v.is_string()) fail(file, path, member, "expected a string, found " + describeJson(v));
    return v.get<std::string>();
}

bool numbers(const json& v, std::size_t lo, std::size_t hi) {
    if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
    return std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
}

// No position, size, force or time in the game comes near this; past it a float loses
// its fraction and physics its footing (a value that is not even a float is past it too).
constexpr double kMaxMagnitude = 1e7;
const std::string kMagnitudeText = "from -10000000 to 10000000";

bool usable(double x) { return std::isfinite(x) && std::fabs(x) <= kMaxMagnitude; }

template <class Name>
Vec3 readVec3(const json& v, const std::string& file, const std::string& path, const Name& member) {
    if (!numbers(v, 3, 3)) fail(file, path, member, "expected an array of 3 numbers, found " + describeJson(v));
    for (std::size_t i = 0; i < 3; ++i)
        if (!usable(v[i].get<double>()))
            fail(file, path, member,
                 "expected finite numbers " + kMagnitudeText + ", found " + v[i].dump() + " at " + std::to_string(i));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A scale below 0 mirrors the object and everything under it, and 0 collapses it: only a
// UI object may start at 0 (dialogs grow in from nothing by a tween), checked once its
// components are known (requireSize).
const std::string kScaleExpected = "expected numbers above 0 (0 only on a UI object with a UiRect)";

Vec3 readScale(const json& v, const std::string& file, const std::string& path) {
    Vec3 s = readVec3(v, file, path, "scale");
    for (std::size_t i = 0; i < 3; ++i)
        if (v[i].get<double>() < 0)
            fail(file, path, "scale", kScaleExpected + ", found " + v[i].dump() + " at " + std::to_string(i));
    return s;
}

template <class Name>
Color readColor(const json& v, const std::string& file, const std::string& path, const Name& member) {
    static const std::string expected = "expected an array of 3 or 4 numbers from 0 to 1 ([r, g, b] or [r, g, b, a])";
    if (!numbers(v, 3, 4)) fail(file, path, member, expected + ", found " + describeJson(v));
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        double x = v[i].get<double>();
        if (x < 0 || x > 1) fail(file, path, member, expected + ", found " + v[i].dump() + " at " + std::to_string(i));
        c[i] = static_cast<float>(x);
    }
    return {c[0], c[1], c[2], c[3]};
}

std::string readName(const json& j, const std::string& file, const std::string& path) {
    auto it = j.find("name");
    if (it == j.end()) fail(file, path, "", "missing \"name\"");
    std::string name = readString(*it, file, path, "name");
    if (name.empty() || name.find('/') != std::string::npos)
        fail(file, path, "name", "expected a non-empty name without '/', found " + describeJson(*it));
    return name;
}

// The tag, active flag and transform, where the file gives them.
void readPose(const json& j, Draft& d, const std::string& file, const std::string& path) {
    if (auto it = j.find("tag"); it != j.end()) d.tag = readString(*it, file, path, "tag");
    if (auto it = j.find("active"); it != j.end()) d.active = readBool(*it, file, path, "active");
    if (auto it = j.find("position"); it != j.end()) d.position = readVec3(*it, file, path, "position");
    if (auto it = j.find("rotation"); it != j.end()) d.rotation = Quat::euler(readVec3(*it, file, path, "rotation"));
    if (auto it = j.find("scale"); it != j.end()) d.scale = readScale(*it, file, path);
}

void requireSize(const Draft& d, const std::string& file, const std::string& path) {
    const float axes[3] = {d.scale.x, d.scale.y, d.scale.z};
    for (int i = 0; i < 3; ++i) {
        if (axes[i] != 0) continue;
        for (const DraftComponent& c : d.components)
            if (c.cls->name == "UiRect") return;
        fail(file, path, "scale", kScaleExpected + ", found 0 at " + std::to_string(i));
    }
}

/// Follows `path` within `scope`; nullptr with `why` set when it does not lead to exactly
/// one object. In a template, "" and "." name the root itself.
const Draft* resolvePath(const Scope& scope, std::string_view path, std::string& why) {
    const std::string whole(path);
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const bool inTemplate = scope.root != nullptr;
    if (inTemplate) {
        if (path == "." || path.empty()) return scope.root;
        if (path.starts_with("./")) path.remove_prefix(2);
    } else if (path == "." ) {
        why = "\".\" names a template's own root; a scene path starts at a top-level object";
        return nullptr;
    } else if (path.empty()) {
        why = "empty path";
        return nullptr;
    }
    const Draft* at = scope.root;
    const std::vector<std::unique_ptr<Draft>>* list = inTemplate ? &scope.root->children : scope.roots;
    std::string soFar;
    while (true) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            why = "path " + inQuotes(whole) + " has an empty, \".\" or \"..\" part";
            return nullptr;
        }
        const Draft* found = nullptr;
        int count = 0;
        for (auto& c : *list)
            if (c->name == part) {
                if (!found) found = c.get();
                ++count;
            }
        auto where = [&] {
            return soFar.empty() ? std::string(inTemplate ? "under the template root" : "at the top of the scene")
                                 : "under " + inQuotes(soFar);
        };
        if (count == 0) {
            why = "no object at path " + inQuotes(whole) + " (no " + inQuotes(part) + " " + where() + ")";
            return nullptr;
        }
        if (count > 1) {
            why = "path " + inQuotes(whole) + " is ambiguous: " + std::to_string(count) + " objects named " +
                  inQuotes(part) + " " + where();
            return nullptr;
        }
        soFar = joinPath(soFar, std::string(part));
        at = found;
        if (slash == std::string_view::npos) return at;
        path.remove_prefix(slash + 1);
        list = &at->children;
    }
}

// True when a reference to `candidate` may be stored in `field` of `owner`. The same
// class is the common case; otherwise a trial assignment lets the field's own cast decide
// (a field of a base class accepts a derived one).
bool fits(const ClassInfo& owner, const FieldInfo& field, const ClassInfo& candidate) {
    if (candidate.type == field.componentType) return true;
    auto holder = owner.create();
    auto probe = candidate.create();
    field.assign(*holder, {Value{probe.get()}});
    auto back = field.read(*holder);
    field.assign(*holder, {Value{static_cast<Component*>(nullptr)}});
    if (back.empty()) return false;
    auto* c = std::get_if<Component*>(&back.front());
    return c && *c;
}

std::string expectedOf(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::Bool: return "true or false";
        case FieldKind::String: return "a string";
        case FieldKind::Vec3: return "an array of 3 numbers";
        case FieldKind::Color: return "a colour [r, g, b] or [r, g, b, a]";
        case FieldKind::Object: return "an object path or null";
        case FieldKind::Component:
            return "the path of an object with a " + Registry::instance().nameOf(f.componentType) +
                   " component, or null";
        case FieldKind::Template: return "a template name or null";
        case FieldKind::Binding: return "a binding {\"target\", \"op\"} or null";
    }
    return "a value";
}

class Parser {
public:
    explicit Parser(const TemplateLibrary& templates) : templates_(templates) {}

    std::vector<std::unique_ptr<Draft>> sceneRoots;
    std::vector<std::string> placing;  // templates being copied, outermost first

    std::unique_ptr<Draft> object(const json& j, FileCtx ctx, const std::string& parentPath,
                                  const std::string& slot, int depth) {
        const std::string slotPath = joinPath(parentPath, slot);
        if (depth > kMaxDepth)
            fail(ctx.file, slotPath, "", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        deepest_ = std::max(deepest_, depth);
        if (!j.is_object()) fail(ctx.file, slotPath, "", "expected an object, found " + describeJson(j));
        if (j.contains("template")) return placement(j, ctx, parentPath, slot, depth);
        if (++objects_ > kMaxObjects)
            fail(ctx.file, slotPath, "",
                 "the scene would build more than " + std::to_string(kMaxObjects) +
                     " objects (templates placing each other many times over)");

        auto d = std::make_unique<Draft>();
        d->name = readName(j, ctx.file, slotPath);
        const std::string path = joinPath(parentPath, d->name);
        onlyKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
                 ctx.file, path, "an object");
        if (ctx.rootPending) {
            ctx.scope.root = d.get();
            ctx.rootPending = false;
        }
        readPose(j, *d, ctx.file, path);
        if (auto it = j.find("components"); it != j.end()) components(*it, *d, ctx, path);
        if (auto it = j.find("children"); it != j.end()) children(*it, *d, ctx, path, depth);
        requireSize(*d, ctx.file, path);
        return d;
    }

private:
    void components(const json& list, Draft& d, const FileCtx& ctx, const std::string& path) {
        if (!list.is_array())
            fail(ctx.file, path, "components", "expected an array of components, found " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            const std::string slot = "components[" + std::to_string(i) + "]";
            if (!c.is_object())
                fail(ctx.file, path, slot, "expected an object with \"type\", found " + describeJson(c));
            auto t = c.find("type");
            if (t == c.end()) fail(ctx.file, path, slot, "missing \"type\" (the component class)");
            std::string type = readString(*t, ctx.file, path, slot + ".type");
            const ClassInfo* cls = Registry::instance().find(type);
            if (!cls) fail(ctx.file, path, type, "unknown component class");
            DraftComponent dc{cls, true, {}};
            for (auto& el : c.items()) {
                if (el.key() == "type") continue;
                setField(dc, el.key(), el.value(), ctx, path);
            }
            d.components.push_back(std::move(dc));
        }
    }

    // Records one "field": value of a component (a later value replaces an earlier one).
    void setField(DraftComponent& dc, const std::string& key, const json& value, const FileCtx& ctx,
                  const std::string& path) {
        // The member's name is only spelled out for a message.
        auto member = [&] { return dc.cls->name + "." + key; };
        if (key == "enabled") {
            dc.enabled = value.is_boolean() ? value.get<bool>() : readBool(value, ctx.file, path, member());
            return;
        }
        const FieldInfo* field = dc.cls->field(key);
        if (!field) fail(ctx.file, path, member(), "unknown field of " + dc.cls->name);
        DraftField df{field, &value, Origin{kept(files_, ctx.file), kept(paths_, path), ctx.scope}};
        for (auto& existing : dc.fields)
            if (existing.field == field) {
                existing = std::move(df);
                return;
            }
        dc.fields.push_back(std::move(df));
    }

    void children(const json& list, Draft& d, const FileCtx& ctx, const std::string& path, int depth) {
        if (!list.is_array())
            fail(ctx.file, path, "children", "expected an array of objects, found " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            d.children.push_back(object(list[i], ctx, path, "children[" + std::to_string(i) + "]", depth + 1));
    }

    std::unique_ptr<Draft> placement(const json& j, const FileCtx& ctx, const std::string& parentPath,
                                     const std::string& slot, int depth) {
        std::string shown = joinPath(parentPath, slot);
        if (auto n = j.find("name"); n != j.end() && n->is_string()) shown = joinPath(parentPath, n->get<std::string>());
        onlyKeys(j, {"template", "name", "tag", "active", "position", "rotation", "scale", "components", "set",
                     "children"},
                 ctx.file, shown, "a template placement");
        const std::string name = readString(j["template"], ctx.file, shown, "template");
        if (std::find(placing.begin(), placing.end(), name) != placing.end()) {
            std::string chain;
            for (auto& p : placing) chain += p + " -> ";
            fail(ctx.file, shown, "template", "template cycle: " + chain + name);
        }
        auto copy = templateCopy(name, ctx, shown, depth + 1);

        // What follows is written in the placing file, in its terms.
        FileCtx here = ctx;
        if (here.rootPending) {
            here.scope.root = copy.get();
            here.rootPending = false;
        }
        if (j.contains("name")) copy->name = readName(j, ctx.file, shown);
        const std::string path = joinPath(parentPath, copy->name);
        readPose(j, *copy, ctx.file, path);
        // Extra components go on the copy's root after the template's own, so a derived
        // kind (a bus that also carries game components) is the template plus a list.
        if (auto it = j.find("components"); it != j.end()) components(*it, *copy, here, path);
        if (auto it = j.find("children"); it != j.end()) children(*it, *copy, here, path, depth + 1);
        if (auto it = j.find("set"); it != j.end()) overrides(*it, *copy, here, path);
        requireSize(*copy, ctx.file, path);
        return copy;
    }

    // "set": {"Child/Path:ClassName": {"field": value}, ":ClassName": {...}} within one copy.
    void overrides(const json& set, Draft& copy, const FileCtx& ctx, const std::string& copyPath) {
        if (!set.is_object())
            fail(ctx.file, copyPath, "set",
                 "expected an object {\"Child/Path:ClassName\": {fields}}, found " + describeJson(set));
        for (auto& el : set.items()) {
            const std::string& key = el.key();
            auto colon = key.rfind(':');
            if (colon == std::string::npos)
                fail(ctx.file, copyPath, "set",
                     "key " + inQuotes(key) + " must be \"Child/Path:ClassName\" (\":ClassName\" for the root)");
            std::string rel = key.substr(0, colon);
            std::string className = key.substr(colon + 1);
            std::string why;
            auto* target = const_cast<Draft*>(resolvePath(Scope{&copy, nullptr}, rel, why));
            if (!target) fail(ctx.file, copyPath, "set " + inQuotes(key), why);
            std::string targetPath = copyPath;
            {
                std::string_view r = rel;
                if (r.starts_with("/")) r.remove_prefix(1);
                if (r.starts_with("./")) r.remove_prefix(2);
                if (!r.empty() && r != ".") targetPath = joinPath(copyPath, std::string(r));
            }
            const ClassInfo* cls = Registry::instance().find(className);
            if (!cls) fail(ctx.file, targetPath, className, "unknown component class");
            DraftComponent* dc = nullptr;
            for (auto& c : target->components)
                if (c.cls == cls) {
                    dc = &c;
                    break;
                }
            if (!dc) fail(ctx.file, targetPath, className, "the object has no " + className + " component to set");
            const json& values = el.value();
            if (!values.is_object())
                fail(ctx.file, targetPath, className, "expected an object of field values, found " + describeJson(values));
            for (auto& f : values.items()) setField(*dc, f.key(), f.value(), ctx, targetPath);
        }
    }

    // A template's drafts as read from its file, before a placement's own name, pose,
    // components and "set" are applied.
    struct ReadTemplate {
        std::unique_ptr<Draft> root;
        int objects = 0;  // objects it makes, for kMaxObjects
        int extent = 0;   // levels of nesting below its root, for kMaxDepth
    };

    // A fresh copy of template `name` placed at `depth`. The file is read and checked at
    // most twice per check; later placements copy the drafts of the second. A placement
    // that would pass a limit reads the file again, so the limit's message is the one it
    // always was.
    std::unique_ptr<Draft> templateCopy(const std::string& name, const FileCtx& ctx, const std::string& shown,
                                        int depth) {
        if (auto it = read_.find(name); it != read_.end()) {
            const ReadTemplate& t = it->second;
            if (depth + t.extent <= kMaxDepth && objects_ + t.objects <= kMaxObjects) {
                objects_ += t.objects;
                deepest_ = std::max(deepest_, depth + t.extent);
                return copyDrafts(*t.root);
            }
        }
        TemplateLibrary::Source src = templates_.source(name);
        if (src.missing) fail(ctx.file, shown, "template", src.error);
        if (!src.doc) throw Fault{src.error};  // the template file's own fault names that file
        keep_.push_back(src.doc);

        const int objectsBefore = objects_;
        const int deepestBefore = deepest_;
        deepest_ = depth;
        placing.push_back(name);
        auto copy = object(*src.doc, FileCtx{TemplateLibrary::label(name), Scope{}, true}, "", "", depth);
        placing.pop_back();
        // Most templates are placed once (a level) or many times (a building): keep the
        // drafts from the second placement on, so the ones placed once are not copied.
        if (!seenOnce_.insert(name).second)
            read_.insert_or_assign(name, ReadTemplate{copyDrafts(*copy), objects_ - objectsBefore, deepest_ - depth});
        deepest_ = std::max(deepest_, deepestBefore);
        return copy;
    }

    // A deep copy of a draft tree; the scopes its fields were written in move to the copy.
    static std::unique_ptr<Draft> copyDrafts(const Draft& from) {
        std::unordered_map<const Draft*, const Draft*> moved;
        auto copy = copyTree(from, moved);
        rescope(*copy, moved);
        return copy;
    }

    static std::unique_ptr<Draft> copyTree(const Draft& from, std::unordered_map<const Draft*, const Draft*>& moved) {
        auto d = std::make_unique<Draft>();
        d->name = from.name;
        d->tag = from.tag;
        d->active = from.active;
        d->position = from.position;
        d->rotation = from.rotation;
        d->scale = from.scale;
        d->components = from.components;
        d->index = from.index;
        d->children.reserve(from.children.size());
        for (auto& c : from.children) d->children.push_back(copyTree(*c, moved));
        moved.emplace(&from, d.get());
        return d;
    }

    static void rescope(Draft& d, const std::unordered_map<const Draft*, const Draft*>& moved) {
        for (auto& c : d.components)
            for (auto& f : c.fields)
                if (auto it = moved.find(f.origin.scope.root); it != moved.end()) f.origin.scope.root = it->second;
        for (auto& c : d.children) rescope(*c, moved);
    }

    static const std::string* kept(std::deque<std::string>& texts, const std::string& text) {
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        return &texts.back();
    }

    const TemplateLibrary& templates_;
    std::deque<std::string> files_, paths_;  // the texts of every Origin
    std::vector<std::shared_ptr<const json>> keep_;  // template documents the drafts point into
    int objects_ = 0;                                // drafts made so far, for kMaxObjects
    int deepest_ = 0;                                // deepest nesting reached so far, for kMaxDepth
    std::unordered_map<std::string, ReadTemplate> read_;
    std::unordered_set<std::string> seenOnce_;  // templates read at least once in this check
};

// --- from drafts to the checked description ------------------------------------------------

// "<Class>.<field>" or "<Class>.<field>[i]", spelled out only for a message.
struct Member {
    const std::string* owner;
    const std::string* field;
    long index = -1;
    operator std::string() const {
        std::string m = *owner + "." + *field;
        if (index >= 0) m += "[" + std::to_string(index) + "]";
        return m;
    }
};

class Resolver {
public:
    explicit Resolver(const TemplateLibrary& templates)
        : templates_(templates), checks_(templates.dir().parent_path()) {}

    void flatten(Draft& d, int parent, SceneDesc& out) {
        d.index = static_cast<int>(out.objects.size());
        ObjectDesc od;
        od.name = d.name;
        od.tag = d.tag;
        od.active = d.active;
        od.parent = parent;
        od.position = d.position;
        od.rotation = d.rotation;
        od.scale = d.scale;
        out.objects.push_back(std::move(od));
        order_.push_back(&d);
        for (auto& c : d.children) flatten(*c, d.index, out);
    }

    void resolveAll(SceneDesc& out) {
        for (Draft* d : order_) {
            ObjectDesc& od = out.objects[static_cast<std::size_t>(d->index)];
            for (auto& dc : d->components) {
                ComponentDesc cd{dc.cls, dc.enabled, {}};
                for (auto& df : dc.fields) cd.fields.push_back(field(*dc.cls, df));
                od.components.push_back(std::move(cd));
            }
        }
    }

private:
    FieldDesc field(const ClassInfo& owner, const DraftField& df) {
        const FieldInfo& f = *df.field;
        const Member member{&owner.name, &f.name};
        const json& v = *df.value;
        FieldDesc out{&f, {}};
        if (f.isArray) {
            if (!v.is_array())
                fail(*df.origin.file, *df.origin.objectPath, member,
                     "expected an array (each " + expectedOf(f) + "), found " + describeJson(v));
            for (std::size_t i = 0; i < v.size(); ++i)
                out.values.push_back(one(owner, f, v[i], df.origin, Member{&owner.name, &f.name, static_cast<long>(i)}));
        } else {
            out.values.push_back(one(owner, f, v, df.origin, member));
        }
        return out;
    }

    const Draft* object(const json& v, const Origin& o, const Member& member) {
        std::string why;
        const Draft* d = resolvePath(o.scope, v.get<std::string>(), why);
        if (!d) fail(*o.file, *o.objectPath, member, why);
        return d;
    }

    // The value of its type, then whatever the field's class asks of it beyond the type
    // (a mesh it can draw, a clip name that stays in the sounds folder).
    ValueDesc one(const ClassInfo& owner, const FieldInfo& f, const json& v, const Origin& o,
                  const Member& member) {
        ValueDesc out = typed(owner, f, v, o, member);
        if (f.check) {
            const Value plain = plainValue(out);
            std::string why = checked(f, plain);
            if (!why.empty()) fail(*o.file, *o.objectPath, member, why);
        }
        return out;
    }

    ValueDesc typed(const ClassInfo& owner, const FieldInfo& f, const json& v, const Origin& o,
                    const Member& member) {
        auto wrong = [&]() -> ValueDesc {
            fail(*o.file, *o.objectPath, member, "expected " + expectedOf(f) + ", found " + describeJson(v));
        };
        switch (f.kind) {
            case FieldKind::Int: {
                if (!v.is_number_integer()) return wrong();
                if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                           : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX))
                    fail(*o.file, *o.objectPath, member, "expected an integer that fits 32 bits, found " + v.dump());
                return static_cast<int>(v.get<std::int64_t>());
            }
            case FieldKind::Float:
                if (!v.is_number()) return wrong();
                if (!usable(v.get<double>()))
                    fail(*o.file, *o.objectPath, member,
                         "expected a finite number " + kMagnitudeText + ", found " + v.dump());
                return v.get<float>();
            case FieldKind::Bool:
                if (!v.is_boolean()) return wrong();
                return v.get<bool>();
            case FieldKind::String:
                if (!v.is_string()) return wrong();
                return v.get<std::string>();
            case FieldKind::Vec3: return readVec3(v, *o.file, *o.objectPath, member);
            case FieldKind::Color: return readColor(v, *o.file, *o.objectPath, member);
            case FieldKind::Object:
                if (v.is_null()) return ObjectRefDesc{};
                if (!v.is_string()) return wrong();
                return ObjectRefDesc{object(v, o, member)->index};
            case FieldKind::Component: {
                if (v.is_null()) return ComponentRefDesc{};
                if (!v.is_string()) return wrong();
                const Draft* d = object(v, o, member);
                for (std::size_t i = 0; i < d->components.size(); ++i)
                    if (fits(owner, f, *d->components[i].cls)) return ComponentRefDesc{d->index, static_cast<int>(i)};
                fail(*o.file, *o.objectPath, member,
                     inQuotes(v.get<std::string>()) + " has no " + Registry::instance().nameOf(f.componentType) +
                         " component");
            }
            case FieldKind::Template: {
                if (v.is_null()) return TemplateRef{};
                if (!v.is_string()) return wrong();
                std::string name = v.get<std::string>();
                if (name.empty()) return TemplateRef{};
                TemplateLibrary::Source src = templates_.source(name);
                if (src.missing) fail(*o.file, *o.objectPath, member, src.error);
                return TemplateRef{name};
            }
            case FieldKind::Binding: return binding(f, v, o, member);
        }
        return wrong();
    }

    ValueDesc binding(const FieldInfo& f, const json& v, const Origin& o, const Member& member) {
        if (v.is_null()) return BindingDesc{};
        if (!v.is_object())
            fail(*o.file, *o.objectPath, member, "expected " + expectedOf(f) + ", found " + describeJson(v));
        for (auto& el : v.items())
            if (el.key() != "target" && el.key() != "component" && el.key() != "op" && el.key() != "arg")
                fail(*o.file, *o.objectPath, member,
                     "unknown key " + inQuotes(el.key()) + " in a binding (it has target, component, op, arg)");
        auto t = v.find("target");
        auto op = v.find("op");
        if (t == v.end() || !t->is_string())
            fail(*o.file, *o.objectPath, member, "a binding needs \"target\": the path of an object");
        if (op == v.end() || !op->is_string())
            fail(*o.file, *o.objectPath, member, "a binding needs \"op\": the name of an operation");
        const Draft* d = object(*t, o, member);
        const std::string opName = op->get<std::string>();
        const std::string target = inQuotes(t->get<std::string>());
        int index = -1;
        const OperationInfo* info = nullptr;
        if (auto c = v.find("component"); c != v.end()) {
            if (!c->is_string()) fail(*o.file, *o.objectPath, member, "\"component\": expected a class name, found " + describeJson(*c));
            const std::string cls = c->get<std::string>();
            const ClassInfo* ci = Registry::instance().find(cls);
            if (!ci) fail(*o.file, *o.objectPath, member, "unknown component class " + inQuotes(cls));
            for (std::size_t i = 0; i < d->components.size() && index < 0; ++i)
                if (d->components[i].cls == ci) index = static_cast<int>(i);
            if (index < 0) fail(*o.file, *o.objectPath, member, target + " has no " + cls + " component");
            info = ci->operation(opName);
            if (!info) fail(*o.file, *o.objectPath, member, cls + " has no operation " + inQuotes(opName));
        } else {
            for (std::size_t i = 0; i < d->components.size() && !info; ++i)
                if ((info = d->components[i].cls->operation(opName))) index = static_cast<int>(i);
            if (!info)
                fail(*o.file, *o.objectPath, member, "no component on " + target + " has an operation " + inQuotes(opName));
        }
        BindingDesc b{ComponentRefDesc{d->index, index}, opName, std::nullopt};
        auto arg = v.find("arg");
        if (info->takesInt) {
            if (arg == v.end())
                fail(*o.file, *o.objectPath, member, "operation " + inQuotes(opName) + " takes an int: give \"arg\"");
            if (!arg->is_number_integer() || arg->get<std::int64_t>() < INT_MIN || arg->get<std::int64_t>() > INT_MAX)
                fail(*o.file, *o.objectPath, member, "\"arg\": expected an integer, found " + describeJson(*arg));
            b.argument = static_cast<int>(arg->get<std::int64_t>());
        } else if (arg != v.end()) {
            fail(*o.file, *o.objectPath, member, "operation " + inQuotes(opName) + " takes no argument");
        }
        return b;
    }

    // A field's own check of a value; a name (a model, a picture) asks the file system,
    // so the answer for each name is kept for the rest of this file's check.
    std::string checked(const FieldInfo& f, const Value& plain) { return checks_(f, plain); }

    const TemplateLibrary& templates_;
    FieldChecks checks_;
    std::vector<Draft*> order_;
};

}  // namespace

std::shared_ptr<const SceneDesc> checkSceneJson(const json& doc, const std::string& label, const std::string& sceneName,
                                                const TemplateLibrary& templates, std::string& error) {
    try {
        Parser parser(templates);
        if (!doc.is_object()) fail(label, "", "", "expected {\"objects\": [...]}, found " + describeJson(doc));
        onlyKeys(doc, {"objects"}, label, "", "a scene file");
        auto objects = doc.find("objects");
        if (objects == doc.end()) fail(label, "", "", "missing \"objects\"");
        if (!objects->is_array()) fail(label, "", "objects", "expected an array of objects, found " + describeJson(*objects));
        FileCtx ctx{label, Scope{nullptr, &parser.sceneRoots}, false};
        for (std::size_t i = 0; i < objects->size(); ++i)
            parser.sceneRoots.push_back(parser.object((*objects)[i], ctx, "", "objects[" + std::to_string(i) + "]", 0));
        auto desc = std::make_shared<SceneDesc>();
        desc->name = sceneName;
        Resolver resolver(templates);
        for (auto& r : parser.sceneRoots) resolver.flatten(*r, -1, *desc);
        resolver.resolveAll(*desc);
        return desc;
    } catch (const Fault& f) {
        error = f.message;
    } catch (const std::exception& e) {
        error = label + ": " + e.what();
    }
    return nullptr;
}

std::shared_ptr<const SceneDesc> checkTemplate(const std::string& name, const TemplateLibrary& templates,
                                               std::string& error) {
    if (auto known = templates.checked(name)) return known;
    TemplateLibrary::Source src = templates.source(name);
    if (!src.doc) {
        error = src.error;
        return nullptr;
    }
    try {
        Parser parser(templates);
        parser.placing.push_back(name);
        auto root = parser.object(*src.doc, FileCtx{TemplateLibrary::label(name), Scope{}, true}, "", "", 0);
        auto desc = std::make_shared<SceneDesc>();
        desc->name = name;
        Resolver resolver(templates);
        resolver.flatten(*root, -1, *desc);
        resolver.resolveAll(*desc);
        templates.remember(name, desc);
        return desc;
    } catch (const Fault& f) {
        error = f.message;
    } catch (const std::exception& e) {
        error = TemplateLibrary::label(name) + ": " + e.what();
    }
    return nullptr;
}

}  // namespace hw
