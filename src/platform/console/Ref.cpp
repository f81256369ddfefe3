/*
 * Turns the text of a REF into a live scene object, with a component where one is meant. parseRef
 * looks at the text alone and checks its form; resolveRef then looks the pieces up in the scene
 * and follows a field if asked. Both report failure as nullopt plus a message in the caller's
 * error string, so malformed text is rejected before the scene is searched. The Target holds plain
 * pointers and owns nothing.
 */
#include "platform/console/Ref.h"

#include <charconv>

#include "platform/Registry.h"
#include "platform/Scene.h"

namespace hw::console {

namespace {

// Rejects the characters that REF syntax uses as separators, so leftover punctuation is reported
// instead of becoming part of a name. For example, the field in "@A.b.c" comes out as "b.c" and
// fails here.
bool validName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == '.' || c == '[' || c == ']' || c == ':' || c == '@' || c == '#') return false;
    return true;
}

}  // namespace

std::optional<RefSpec> parseRef(std::string_view text, std::string& error) {
    RefSpec spec;
    std::string_view body = text;
    if (body.empty()) {
        error = "empty REF";
        return std::nullopt;
    }
    // A trailing ":Class" selects a component; paths hold no ':' of their own.
    if (auto colon = body.rfind(':'); colon != std::string_view::npos) {
        // The suffix comes off before the base is examined, so it works with each base form:
        // "#Player:BezierMover" leaves "#Player" as the body.
        spec.component = std::string(body.substr(colon + 1));
        body = body.substr(0, colon);
        if (!validName(spec.component)) {
            error = "REF " + std::string(text) + ": expected a class name after ':'";
            return std::nullopt;
        }
    }
    if (body.empty()) {
        error = "REF " + std::string(text) + ": nothing before ':'";
        return std::nullopt;
    }
    if (body.front() == '#') {
        spec.base = RefSpec::Base::Tag;
        spec.name = std::string(body.substr(1));
        if (spec.name.empty()) {
            error = "REF " + std::string(text) + ": expected a tag after '#'";
            return std::nullopt;
        }
        return spec;
    }
    // Text without a leading '#' or '@' is taken as a path, with no further check of its form.
    if (body.front() != '@') {
        spec.base = RefSpec::Base::Path;
        spec.name = std::string(body);
        return spec;
    }
    spec.base = RefSpec::Base::Class;
    body.remove_prefix(1);
    auto dot = body.find('.');
    spec.name = std::string(body.substr(0, dot));
    if (!validName(spec.name)) {
        error = "REF " + std::string(text) + ": expected a class name after '@'";
        return std::nullopt;
    }
    if (dot == std::string_view::npos) return spec;
    std::string_view field = body.substr(dot + 1);
    if (auto open = field.find('['); open != std::string_view::npos) {
        // At least one character must stand between the brackets. In "a[0]" open is 1 and the size
        // is 4, so 3 > 3 is false and it passes; in "a[]" the size is 3, and 3 > 2 rejects it.
        if (field.back() != ']' || open + 2 > field.size() - 1) {
            error = "REF " + std::string(text) + ": expected field[index]";
            return std::nullopt;
        }
        std::string_view digits = field.substr(open + 1, field.size() - open - 2);
        std::size_t index = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text must be consumed, so "1x" is refused. "-1" fails because the target type
        // is unsigned, and a number too large for size_t sets ec.
        if (ec != std::errc{} || ptr != digits.data() + digits.size()) {
            error = "REF " + std::string(text) + ": index '" + std::string(digits) + "' is not a whole number";
            return std::nullopt;
        }
        spec.index = index;
        field = field.substr(0, open);
    }
    if (!validName(field)) {
        error = "REF " + std::string(text) + ": expected a field name after '.'";
        return std::nullopt;
    }
    spec.field = std::string(field);
    return spec;
}

std::optional<Target> resolveRef(const Scene& scene, std::string_view text, std::string& error) {
    auto spec = parseRef(text, error);
    if (!spec) return std::nullopt;
    const std::string ref(text);
    Target t;
    switch (spec->base) {
        case RefSpec::Base::Path:
            t.object = scene.findByPath(spec->name);
            if (!t.object) {
                error = "REF " + ref + " names nothing: no object at that path";
                return std::nullopt;
            }
            break;
        case RefSpec::Base::Tag:
            t.object = scene.findWithTag(spec->name);
            if (!t.object) {
                error = "REF " + ref + " names nothing: no active object tagged '" + spec->name + "'";
                return std::nullopt;
            }
            break;
        case RefSpec::Base::Class: {
            Component* c = scene.firstComponentOfClass(spec->name);
            if (!c) {
                error = "REF " + ref + " names nothing: no " + spec->name + " component in the scene";
                // Tells a mistyped class name from a real class that merely has no instance in
                // this scene.
                if (!Registry::instance().find(spec->name)) error += " (no class of that name exists)";
                return std::nullopt;
            }
            t = {&c->object(), c};
            if (spec->field.empty()) break;
            const FieldInfo* f = c->classInfo().field(spec->field);
            if (!f) {
                error = "REF " + ref + " names nothing: " + spec->name + " has no field '" + spec->field + "'";
                return std::nullopt;
            }
            if (f->kind != FieldKind::Object && f->kind != FieldKind::Component) {
                error = "REF " + ref + ": field " + spec->field + " holds no reference";
                return std::nullopt;
            }
            std::vector<Value> values = f->read(*c);
            std::size_t i = spec->index.value_or(0);
            // An index must be given exactly when the field is an array; the default of 0 above
            // lets a plain field use its first entry.
            if (spec->index && !f->isArray) {
                error = "REF " + ref + ": field " + spec->field + " is not an array";
                return std::nullopt;
            }
            if (!spec->index && f->isArray) {
                error = "REF " + ref + ": field " + spec->field + " is an array; add [index]";
                return std::nullopt;
            }
            if (i >= values.size()) {
                error = "REF " + ref + " names nothing: " + spec->field + " has " + std::to_string(values.size()) +
                        " entries";
                return std::nullopt;
            }
            // Drops the component that owns the field, so a null reference leaves object null and
            // is reported below instead of the owner being returned.
            t = {};
            if (auto* o = std::get_if<SceneObject*>(&values[i]); o && *o) t.object = *o;
            if (auto* rc = std::get_if<Component*>(&values[i]); rc && *rc) t = {&(*rc)->object(), *rc};
            if (!t.object) {
                error = "REF " + ref + " names nothing: the field is empty";
                return std::nullopt;
            }
            break;
        }
    }
    // Each case above returned on a null object, so t.object can be used here. The suffix also
    // replaces a component chosen by the base: "@A:B" gives the B on A's object.
    if (!spec->component.empty()) {
        Component* c = t.object->getByClass(spec->component);
        if (!c) {
            error = "REF " + ref + " names nothing: " + t.object->path() + " has no " + spec->component + " component";
            return std::nullopt;
        }
        t.component = c;
    }
    return t;
}

}  // namespace hw::console
