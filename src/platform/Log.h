#pragma once
// The game's log: plain text lines kept in memory (the console and tests read them)
// and, unless silenced, written to stderr as they come.
#include <string>
#include <vector>

namespace hw {

class Log {
public:
    explicit Log(bool echoToStderr = true) : echo_(echoToStderr) {}

    /// Appends one line.
    void line(std::string text);
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(bool echo) { echo_ = echo; }
    bool contains(std::string_view text) const;

private:
    std::vector<std::string> lines_;
    bool echo_;
};

}  // namespace hw
