/*
 * Writes field values as console text, reads numbers and booleans back, and compares an answer
 * with an expected text. Floats pass through one formatter whether they stand alone or in a vector
 * or colour, so they look the same everywhere. answersMatch splits both sides with the console's
 * own word rules and tries them as numbers before it falls back to comparing text.
 */
#include "platform/console/ValueFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/SceneObject.h"
#include "platform/console/Tokens.h"

namespace hw::console {

std::string formatFloat(float value) {
    if (value == 0) value = 0;  // no "-0"
    char buf[64];
    // Without a format or precision, to_chars picks the shortest text that reads back as the same
    // float, which can be exponent form: 1e10 gives "1e+10".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return "nan";
    return std::string(buf, end);
}

std::string formatVec3(const Vec3& v) {
    return formatFloat(v.x) + " " + formatFloat(v.y) + " " + formatFloat(v.z);
}

std::string formatValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatFloat(f); }
        std::string operator()(bool b) const { return formatBool(b); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vec3& v) const { return formatVec3(v); }
        std::string operator()(const Color& c) const {
            return formatFloat(c.r) + " " + formatFloat(c.g) + " " + formatFloat(c.b) + " " + formatFloat(c.a);
        }
        std::string operator()(SceneObject* o) const { return o ? "/" + o->path() : "none"; }
        std::string operator()(Component* c) const {
            return c ? "/" + c->object().path() + ":" + c->className() : "none";
        }
        std::string operator()(const TemplateRef& t) const { return t.empty() ? "none" : t.name; }
        std::string operator()(const Binding& b) const {
            if (!b.target) return "none";
            std::string s = "/" + b.target->object().path() + ":" + b.target->className() + " " + b.operation;
            // Tests whether an argument is present, not its value, so a present 0 is still
            // written.
            if (b.argument) s += " " + std::to_string(*b.argument);
            return s;
        }
    };
    return std::visit(Visitor{}, value);
}

std::string formatValues(const std::vector<Value>& values, bool isArray) {
    // An empty single field gives "none", whereas an empty array gives an empty string.
    if (!isArray) return values.empty() ? "none" : formatValue(values.front());
    std::vector<std::string> items;
    for (auto& v : values) items.push_back(formatValue(v));
    return join(items, "; ");
}

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    // from_chars accepts '-' but not '+', so a leading plus is removed first; a lone "+" is then
    // empty and rejected.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // 2147483648 sets ec as out of range, and "12x" leaves ptr before the end; both are refused.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> parseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

namespace {
std::optional<std::vector<float>> numbers(std::string_view text) {
    std::string error;
    auto words = splitWords(text, error);
    if (!words || words->empty()) return std::nullopt;
    std::vector<float> out;
    for (auto& w : *words) {
        auto f = parseFloat(w);
        // One word that is not a number rules out the numeric reading of the whole text. The array
        // answer "1; 2" is therefore compared as text, since its first word is "1;".
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}
}  // namespace

bool answersMatch(std::string_view actual, std::string_view expected, float tolerance) {
    actual = trim(actual);
    expected = trim(expected);
    auto a = numbers(actual);
    auto e = numbers(expected);
    if (a && e && a->size() == e->size()) {
        // With the default tolerance, 1.5 matches 1.50005 but not 1.501. The added 1e-6 still
        // allows a tiny difference when the tolerance is 0.
        for (std::size_t i = 0; i < a->size(); ++i)
            if (std::fabs((*a)[i] - (*e)[i]) > tolerance + 1e-6f) return false;
        return true;
    }
    return actual == expected;
}

}  // namespace hw::console
