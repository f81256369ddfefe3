/*
 * Splits console lines into words under one shared quoting rule. splitWords and restAfterWords
 * both skip blanks and let readWord advance their index, so they agree on where each word ends.
 * trim and isCommentOrBlank work on views and copy no text.
 */
#include "platform/console/Tokens.h"

namespace hw::console {

namespace {
// Counting '\r' as blank keeps lines with CRLF endings working where getline leaves it in place.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads one word starting at `i` (not a blank); returns false on an unclosed quote.
bool readWord(std::string_view line, std::size_t& i, std::string& word) {
    word.clear();
    while (i < line.size() && !isBlank(line[i])) {
        // Quotes may open in the middle of a word and are dropped: a"b c"d becomes the single word
        // ab cd.
        if (line[i] != '"') {
            word += line[i++];
            continue;
        }
        ++i;  // opening quote
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            // A backslash before any other character stays in the word.
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
            word += c;
        }
        if (!closed) return false;
    }
    return true;
}
}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isCommentOrBlank(std::string_view line) {
    line = trim(line);
    return line.empty() || line.front() == '#';
}

std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    std::string word;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        if (!readWord(line, i, word)) {
            error = "unclosed quote";
            return std::nullopt;
        }
        words.push_back(word);
    }
    return words;
}

std::string restAfterWords(std::string_view line, std::size_t words) {
    std::size_t i = 0;
    std::string scratch;
    for (std::size_t n = 0; n < words; ++n) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size() || !readWord(line, i, scratch)) return {};
    }
    std::string_view rest = trim(line.substr(i));
    if (rest.size() >= 2 && rest.front() == '"') {
        std::size_t j = 0;
        std::string word;
        // The quotes come off only if this first word reaches the end: "a" b keeps its quotes, and
        // so does text with an unclosed quote.
        if (readWord(rest, j, word) && j == rest.size()) return word;
    }
    return std::string(rest);
}

}  // namespace hw::console
