#pragma once
// Splitting a console line into words. Words are separated by blanks; a word in double
// quotes may hold blanks ("Truck Selection"), and \" or \\ inside quotes stand for
// themselves. A line whose first non-blank character is '#' is a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw::console {

std::string_view trim(std::string_view text);
bool isCommentOrBlank(std::string_view line);

/// The words of `line`; nullopt (and `error` set) for an unclosed quote.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& error);

/// The raw text after the first `words` words of `line`, trimmed (for free text such as
/// `setstr prefs KEY TEXT` or `expect log contains TEXT`). A text wholly in quotes is
/// unquoted.
std::string restAfterWords(std::string_view line, std::size_t words);

}  // namespace hw::console
