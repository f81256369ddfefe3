#include "platform/scene/JsonText.h"

#include <fstream>
#include <sstream>

namespace hw {

bool readTextFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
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

}  // namespace

bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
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
