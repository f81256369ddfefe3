#pragma once
// The preferences store: persistent int (32-bit signed) and string values under
// case-sensitive keys. A missing key reads 0 or "". Every write is durable before it
// returns, or, when the disk refuses it, kept for the run and retried with the next
// write (unsaved() says so). Backed by SQLite: a file in the user's data folder, or in
// memory for tests.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

class Log;

class Preferences {
public:
    /// Opens (or creates) the store at `file`. A file that is not a readable store is
    /// moved aside (kept, renamed) and an empty store is started; `log` gets one line.
    static std::unique_ptr<Preferences> open(const std::filesystem::path& file, Log& log);
    /// A store that lives only as long as the object.
    static std::unique_ptr<Preferences> inMemory();
    /// The default folder: $XDG_DATA_HOME/haulway, else ~/.local/share/haulway.
    static std::filesystem::path defaultFolder();

    virtual ~Preferences() = default;
    virtual int getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool has(std::string_view key) const = 0;
    /// Removes every key (console and tests only; the game never deletes keys).
    virtual void clear() = 0;
    /// Every key, sorted (console and tests only).
    virtual std::vector<std::string> keys() const = 0;
    /// True while some value of this run is held in memory only: a write to the file
    /// failed (it is retried with the next write), or the file could not be opened at
    /// all. Reads still give the values written this run.
    virtual bool unsaved() const = 0;
};

}  // namespace hw
