#include "platform/scene/JsonText.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace hw {

bool readTextFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One read at the size the file has (a kept scene is half a megabyte: no growing
    // buffer copied several times), then whatever it grew by meanwhile.
    text.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0 && size < text.max_size()) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text += rest.view();
    }
    return !in.bad();
}

namespace {

// nlohmann reports the byte offset of the last character it read (1-based).
void lineAndColumn(const std::string& text, std::size_t byte, std::size_t& line, std::size_t& column) {
    std::size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The parser's own explanation, without its "[json.exception...] parse error at ...:" prefix.
std::string reason(const std::string& what) {
    std::size_t at = what.find("column ");
    if (at != std::string::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Watches the parse for a key given twice in one object (the parser would keep the last
// silently) and notes where the first one is: the keys and array indices leading to it.
class DuplicateKeys {
public:
    std::optional<std::vector<std::string>> found;

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                countElement();
                frames_.push_back(Frame{event == E::array_start, -1, {}, {}});
                break;
            case E::value: countElement(); break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second && !found) {
                    found.emplace();
                    for (const Frame& f : frames_) found->push_back(f.array ? std::to_string(f.index) : f.key);
                }
                break;
            }
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        long index;
        std::string key;
        std::unordered_set<std::string> keys;
    };
    void countElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// "<object path>: <member>" of a place in a scene or template document, for messages:
// the names of the objects on the way, then the component class and field.
std::string placeIn(const nlohmann::json& doc, const std::vector<std::string>& tokens) {
    std::string path, member;
    const nlohmann::json* at = &doc;
    auto name = [](const nlohmann::json& o, const std::string& slot) {
        for (const char* key : {"name", "template"})
            if (auto it = o.find(key); it != o.end() && it->is_string()) return it->get<std::string>();
        return slot;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        const bool list = (t == "objects" || t == "children" || t == "components") && i + 1 < tokens.size() &&
                          at->is_object() && at->contains(t) && (*at)[t].is_array();
        if (!list) {
            member += (member.empty() ? "" : ".") + t;
            if (at->is_object() && at->contains(t)) at = &(*at)[t];
            continue;
        }
        const std::size_t index = std::stoul(tokens[i + 1]);
        const nlohmann::json& items = (*at)[t];
        if (index >= items.size() || !items[index].is_object()) {
            member += (member.empty() ? "" : ".") + t + "[" + tokens[i + 1] + "]";
            break;
        }
        at = &items[index];
        ++i;
        if (t == "components") {
            auto type = at->find("type");
            member = type != at->end() && type->is_string() ? type->get<std::string>()
                                                             : "components[" + tokens[i] + "]";
        } else {
            path += (path.empty() ? "" : "/") + name(*at, t + "[" + tokens[i] + "]");
        }
    }
    if (path.empty()) return member;
    return member.empty() ? path : path + ": " + member;
}

// The document builder, counting the keys the text gives: a key given twice in one
// object leaves the document one key short, so a count that matches needs no slower look.
class CountingBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;
    std::size_t keys = 0;
    bool key(string_t& k) {
        ++keys;
        return json_sax_dom_parser::key(k);
    }
};

// Keys in the whole document; a stack, not recursion, as a hostile file may nest deep.
std::size_t keysIn(const nlohmann::json& doc) {
    std::size_t n = 0;
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) n += j->size();
        if (j->is_structured())
            for (const auto& el : *j)
                if (el.is_structured()) todo.push_back(&el);
    }
    return n;
}

}  // namespace

bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error) {
    try {
        {
            out = nlohmann::json();
            CountingBuilder builder(out);
            nlohmann::json::sax_parse(text, &builder);
            if (builder.keys == keysIn(out)) return true;
        }
        // A key is given twice somewhere: parse again watching each object to name where.
        DuplicateKeys duplicates;
        out = nlohmann::json::parse(text, std::ref(duplicates));
        if (!duplicates.found) return true;
        error = label + ": " + placeIn(out, *duplicates.found) + ": duplicate key \"" + duplicates.found->back() +
                "\" (each key may appear once in an object)";
        return false;
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t line = 0, column = 0;
        lineAndColumn(text, e.byte, line, column);
        error = label + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": malformed JSON: " + reason(e.what());
    } catch (const std::exception& e) {
        error = label + ": malformed JSON: " + reason(e.what());
    }
    return false;
}

std::string describeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string: return "the string \"" + value.get<std::string>() + "\"";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "the integer " + value.dump();
        case nlohmann::json::value_t::number_float: return "the number " + value.dump();
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
        default: return "a value of another kind";
    }
}

bool isPlainAssetName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.front() == ' ') return false;
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == 0x7f) return false;
        if (ch == '/' || ch == '\\' || ch == ':') return false;
    }
    return true;
}

bool isTemplateAssetName(const std::string& name) {
    if (name.empty() || name.size() > 256) return false;
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = name.find('/', from);
        const std::string segment = name.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!isPlainAssetName(segment)) return false;
        if (slash == std::string::npos) return true;
        from = slash + 1;
    }
}

}  // namespace hw
