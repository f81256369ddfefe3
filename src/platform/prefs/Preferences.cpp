#include "platform/prefs/Preferences.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <system_error>

#include "platform/Log.h"

// Storage: one table, one row per key.
//
//   prefs(key TEXT PRIMARY KEY, kind TEXT 'int'|'string', value)
//
// A key holds either an int or a string; writing one kind replaces the other. Reading a
// key as the other kind reads as missing (0 or ""), the same as a key never written.
// Keys compare bytewise (SQLite's BINARY collation), so they are case-sensitive.
//
// Durability: every write is a single autocommit statement in write-ahead-log mode with
// synchronous=NORMAL: once setInt/setString return, the value is in the log file, so it
// survives the game being killed at any moment. The log is not flushed to the disk at
// every write (that cost a disk flush per key at start-up), only at checkpoints.
//
// Integers are stored as INTEGER. A stored value outside the 32-bit range can only come
// from a foreign file; it reads clamped to INT_MIN..INT_MAX, so a huge unlock value
// stays huge instead of wrapping negative.
//
// A write that fails (disk full, read-only file, locked by another process) keeps its
// value in memory, so the rest of the run reads what was written; every later write
// first tries to bring those held values to disk, in one transaction with its own. The
// first failure is logged (one line until writing works again); unsaved() tells the
// engine, which shows the player a notice. The store keeps a pointer to the Log given
// to open(), which must outlive the store.

namespace hw {

namespace {

// The table as this game creates it; a file whose table reads otherwise is not ours.
#define HW_PREFS_TABLE                                                                  \
    "prefs("                                                                            \
    "  key   TEXT PRIMARY KEY NOT NULL,"                                                \
    "  kind  TEXT NOT NULL CHECK (kind IN ('int', 'string')),"                          \
    "  value NOT NULL"                                                                  \
    ")"
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS " HW_PREFS_TABLE "; PRAGMA user_version = 1;";
constexpr const char* kTableSql = "CREATE TABLE " HW_PREFS_TABLE;
#undef HW_PREFS_TABLE

// See "Durability" above. A file found is switched only once it is known to be ours.
constexpr const char* kJournal = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";
// A new file is laid down without waiting for the disk: it holds no value yet, and one
// cut short by a power cut is found damaged at the next start and put aside. The first
// launch saves five disk flushes; every value written afterwards is kept as above.
constexpr const char* kNewFileJournal = "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL;";

// How long to wait for another process (a second copy of the game) holding the file.
constexpr int kBusyTimeoutMs = 2000;

// Binds text that may come from a default-constructed string_view (null data): SQLite
// would bind a null pointer as SQL NULL, not as the empty string.
int bindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.data() ? text.data() : "",
                               static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

int clampToInt(sqlite3_int64 v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

// Resets a statement when a call is done with it, so no read stays open (an open read
// would hold a lock on the file and block other processes' writes).
struct StatementUse {
    sqlite3_stmt* stmt;
    explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
};

class SqlitePreferences final : public Preferences {
public:
    // Takes ownership of an open database whose schema is in place.
    SqlitePreferences(sqlite3* db, Log* log, std::string where)
        : db_(db), log_(log), where_(std::move(where)) {}

    ~SqlitePreferences() override {
        for (sqlite3_stmt* s : {get_, put_, has_, clear_, keys_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // Prepares the statements; false (and `error` filled) when the database refuses.
    bool prepare(std::string& error) {
        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } const list[] = {
            {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&put_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)"},
            {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&clear_, "DELETE FROM prefs"},
            {&keys_, "SELECT key FROM prefs ORDER BY key"},
        };
        for (const auto& item : list) {
            if (sqlite3_prepare_v2(db_, item.sql, -1, item.stmt, nullptr) != SQLITE_OK) {
                error = sqlite3_errmsg(db_);
                return false;
            }
        }
        return true;
    }

    int getInt(std::string_view key) const override {
        if (const Held* h = held(key)) return h->isInt ? h->number : 0;
        StatementUse use(get_);
        bindText(get_, 1, key);
        int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) {
            if (columnText(get_, 0) != "int") return 0;
            return clampToInt(sqlite3_column_int64(get_, 1));
        }
        if (rc != SQLITE_DONE) report("could not read", key);
        return 0;
    }

    void setInt(std::string_view key, int value) override { write(key, Held{true, value, {}}); }

    std::string getString(std::string_view key) const override {
        if (const Held* h = held(key)) return h->isInt ? std::string() : h->text;
        StatementUse use(get_);
        bindText(get_, 1, key);
        int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) {
            if (columnText(get_, 0) != "string") return {};
            return columnText(get_, 1);
        }
        if (rc != SQLITE_DONE) report("could not read", key);
        return {};
    }

    void setString(std::string_view key, std::string_view value) override {
        write(key, Held{false, 0, std::string(value.data() ? value : std::string_view())});
    }

    bool has(std::string_view key) const override {
        if (held(key)) return true;
        StatementUse use(has_);
        bindText(has_, 1, key);
        int rc = sqlite3_step(has_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) report("could not read", key);
        return rc == SQLITE_ROW;
    }

    void clear() override {
        held_.clear();
        StatementUse use(clear_);
        if (sqlite3_step(clear_) != SQLITE_DONE) report("could not clear", {});
    }

    std::vector<std::string> keys() const override {
        StatementUse use(keys_);
        std::vector<std::string> out;
        int rc;
        while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) out.push_back(columnText(keys_, 0));
        if (rc != SQLITE_DONE) report("could not list", {});
        for (const auto& [key, value] : held_) out.push_back(key);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    bool unsaved() const override { return notSaving_ || !held_.empty(); }

    /// A store standing in for a file that could not be opened: nothing reaches disk.
    void markNotSaving() { notSaving_ = true; }

private:
    void report(const char* what, std::string_view key, const char* consequence = "") const {
        std::string text = "preferences: " + std::string(what);
        if (key.data()) text += " \"" + std::string(key) + "\"";
        text += " in " + where_ + ": " + sqlite3_errmsg(db_) + consequence;
        if (log_)
            log_->line(std::move(text));
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }

    // A value written this run that the file does not have yet.
    struct Held {
        bool isInt;
        int number;
        std::string text;
    };

    const Held* held(std::string_view key) const {
        auto it = held_.find(key);
        return it == held_.end() ? nullptr : &it->second;
    }

    bool put(std::string_view key, const Held& value) {
        StatementUse use(put_);
        bindText(put_, 1, key);
        bindText(put_, 2, value.isInt ? "int" : "string");
        if (value.isInt)
            sqlite3_bind_int64(put_, 3, value.number);
        else
            bindText(put_, 3, value.text);
        return sqlite3_step(put_) == SQLITE_DONE;
    }

    // The file already holds exactly `value` under `key` (same kind, same value).
    bool holds(std::string_view key, const Held& value) const {
        StatementUse use(get_);
        bindText(get_, 1, key);
        if (sqlite3_step(get_) != SQLITE_ROW || columnText(get_, 0) != (value.isInt ? "int" : "string")) return false;
        if (value.isInt)
            return sqlite3_column_type(get_, 1) == SQLITE_INTEGER && sqlite3_column_int64(get_, 1) == value.number;
        return sqlite3_column_type(get_, 1) == SQLITE_TEXT && columnText(get_, 1) == value.text;
    }

    // Writes `value`, and with it every value held from earlier failed writes, in one
    // transaction; on failure everything stays held for the next write. A value the file
    // already holds is not written again: a run that changes nothing (the same level
    // started again) then leaves the file alone and waits for no disk flush.
    void write(std::string_view key, Held value) {
        if (held_.empty() && holds(key, value)) return;
        bool ok;
        if (held_.empty()) {
            ok = put(key, value);
            if (!ok) held_.insert_or_assign(std::string(key), std::move(value));
        } else {
            held_.insert_or_assign(std::string(key), std::move(value));
            ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            for (auto it = held_.begin(); ok && it != held_.end(); ++it) ok = put(it->first, it->second);
            if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (ok) held_.clear();
        }
        if (!ok && !failing_) {
            report("could not save", key, "; values are kept for this run and saved with a later write");
            failing_ = true;
        }
        if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (ok && failing_) {
            failing_ = false;
            if (log_) log_->line("preferences: saving works again in " + where_ + "; every value is stored");
        }
    }

    sqlite3* db_;
    Log* log_;
    std::string where_;
    std::map<std::string, Held, std::less<>> held_;
    bool failing_ = false;    // the last write failed (its line is logged)
    bool notSaving_ = false;  // stands in for a file that could not be opened
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

std::unique_ptr<SqlitePreferences> makeMemoryStore(Log* log) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::bad_alloc();  // an in-memory database fails only when memory does
    }
    auto store = std::make_unique<SqlitePreferences>(db, log, std::string("memory"));
    std::string error;
    if (!store->prepare(error)) throw std::bad_alloc();
    return store;
}

// Stands in for a store file that cannot be used: the run keeps its values, nothing is saved.
std::unique_ptr<Preferences> standInStore(Log& log) {
    auto store = makeMemoryStore(&log);
    store->markNotSaving();
    return store;
}

// What opening a file found.
struct Attempt {
    enum class Result { Opened, NotAStore, Failed } result = Result::Failed;
    std::unique_ptr<Preferences> store;  // set when Opened
    std::string reason;                  // set otherwise
};

// SQL text with every run of white space made one space, for comparing schemas.
std::string foldSpaces(std::string_view sql) {
    std::string out;
    for (char ch : sql) {
        const bool space = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
        if (!space)
            out += ch;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` and returns the first column of every row; nullopt on error (rc set).
std::optional<std::vector<std::string>> rows(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        return std::nullopt;
    }
    std::vector<std::string> out;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(columnText(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return std::nullopt;
    rc = SQLITE_OK;
    return out;
}

// A non-empty file that does not start with SQLite's header is rejected before SQLite
// touches it: SQLite would otherwise "recover" a leftover journal into it or discard
// the journal, and the copy put aside would no longer be what was found.
bool lacksSqliteHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // absent or unreadable: SQLite creates it or says why
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminator
    char head[100] = {};
    in.read(head, sizeof head);
    const auto got = in.gcount();
    if (got == 0) return false;  // an empty file is a new database
    return got < static_cast<std::streamsize>(sizeof head) ||
           std::memcmp(head, kMagic, sizeof kMagic) != 0;
}

Attempt tryOpen(const std::filesystem::path& file, Log& log) {
    using R = Attempt::Result;
    Attempt a;
    const std::string name = file.string();
    if (lacksSqliteHeader(file)) {
        a.result = R::NotAStore;
        a.reason = "not a database file";
        return a;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    auto fail = [&](R result, std::string reason) {
        a.result = result;
        a.reason = std::move(reason);
        sqlite3_close(db);
        return std::move(a);
    };
    auto sqliteFailure = [&](int code) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return fail(isDamage(code) ? R::NotAStore : R::Failed, msg);
    };
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Damage check: a cut-off file fails here with missing or malformed pages. The full
    // check, not the quick one: only it compares the key index with the table, and a
    // store whose index is out of step reads stored keys as missing and loses writes.
    // The store is a few pages, so it costs next to nothing.
    auto check = rows(db, "PRAGMA integrity_check", rc);
    if (!check) return sqliteFailure(rc);
    if (check->empty() || (*check)[0] != "ok")
        return fail(R::NotAStore, "damaged: " + (check->empty() ? "no result" : (*check)[0]));

    auto schema = rows(db, "SELECT name FROM sqlite_schema", rc);
    if (!schema) return sqliteFailure(rc);
    if (schema->empty()) {
        // A new (or empty) file: lay down the table, already in the journal mode below.
        rc = sqlite3_exec(db, kNewFileJournal, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kJournal, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return sqliteFailure(rc);
    } else {
        // Ours only if the file holds the prefs table exactly as this game creates it and
        // nothing else (no other table, no trigger or view that changes what a write
        // does): a foreign table with the same name could refuse or alter every write.
        auto objects = rows(db,
                            "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_schema "
                            "ORDER BY type, name",
                            rc);
        if (!objects) return sqliteFailure(rc);
        const std::vector<std::string> expected{"index sqlite_autoindex_prefs_1 ",
                                                "table prefs " + foldSpaces(kTableSql)};
        for (auto& o : *objects) o = foldSpaces(o);
        if (*objects != expected) {
            bool hasPrefs = std::any_of(objects->begin(), objects->end(),
                                        [](const std::string& o) { return o.starts_with("table prefs "); });
            return fail(R::NotAStore, hasPrefs ? "prefs table is not the one this game writes" : "no prefs table");
        }
    }

    rc = sqlite3_exec(db, kJournal, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(rc);

    auto store = std::make_unique<SqlitePreferences>(db, &log, name);
    std::string error;
    if (!store->prepare(error)) {
        a.result = R::Failed;
        a.reason = error;
        return a;  // the store closes the database
    }
    a.result = R::Opened;
    a.store = std::move(store);
    return a;
}

// SQLite's companion files of a database: a rollback journal left by a crash, and the
// files of write-ahead mode. They travel with the database so the aside copy stays
// whole and the new store does not pick up an old journal.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    auto out = p;
    out += suffix;
    return out;
}

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    auto st = std::filesystem::symlink_status(p, ec);
    // An error other than "no such file" counts as taken: never risk an overwrite.
    return st.type() != std::filesystem::file_type::not_found;
}

// Moves `file` (and its companions) to the first free "<file>.corrupt-<N>". Returns the
// new name, or nullopt with `error` filled when it could not.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error) {
    constexpr int kMaxCopies = 10000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        auto aside = withSuffix(file, ".corrupt-" + std::to_string(n));
        bool free = !taken(aside);
        for (const char* c : kCompanions) free = free && !taken(withSuffix(aside, c));
        if (!free) continue;

        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        for (const char* c : kCompanions) {
            auto from = withSuffix(file, c);
            if (!taken(from)) continue;
            std::filesystem::rename(from, withSuffix(aside, c), ec);
            if (ec) {
                error = "moved the file to " + aside.string() + " but not its " + c +
                        " file: " + ec.message();
                return std::nullopt;
            }
        }
        return aside;
    }
    error = "no free name for a copy";
    return std::nullopt;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::inMemory() { return makeMemoryStore(nullptr); }


std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& requested,
                                               Log& log) {
    using R = Attempt::Result;
    const std::string notSaved = "; settings and progress will not be saved this run";

    // An absolute name, so SQLite never reads it as a "file:" URI.
    std::error_code ec;
    auto file = std::filesystem::absolute(requested, ec);
    if (ec) file = requested;

    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            log.line("preferences: cannot create folder " + file.parent_path().string() + " (" +
                     ec.message() + ")" + notSaved);
            return standInStore(log);
        }
    }

    Attempt first = tryOpen(file, log);
    if (first.result == R::Opened) return std::move(first.store);
    if (first.result == R::Failed) {
        log.line("preferences: cannot open " + file.string() + " (" + first.reason + ")" +
                 notSaved);
        return standInStore(log);
    }

    // Not a readable store: keep the file under another name and start afresh.
    const std::string found =
        "preferences: " + file.string() + " is not a readable store (" + first.reason + ")";
    std::string error;
    auto aside = moveAside(file, error);
    if (!aside) {
        log.line(found + " and could not be moved aside (" + error + ")" + notSaved);
        return standInStore(log);
    }
    Attempt fresh = tryOpen(file, log);
    if (fresh.result != R::Opened) {
        log.line(found + "; moved it to " + aside->string() + " but cannot start a new one (" +
                 fresh.reason + ")" + notSaved);
        return standInStore(log);
    }
    log.line(found + "; moved it to " + aside->string() + " and started an empty store");
    return std::move(fresh.store);
}

std::filesystem::path Preferences::defaultFolder() {
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "haulway";

    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return std::filesystem::path("haulway");  // no home: the working folder
    return home / ".local" / "share" / "haulway";
}

}  // namespace hw
