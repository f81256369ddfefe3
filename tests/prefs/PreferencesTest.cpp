/*
 * Checks the preference store from the outside: what it reads back, what reaches the disk, and
 * what it does when the file cannot be used. StoreTest runs one set of rules against the file
 * store and the in-memory store, with restart() closing and reopening the file one between writing
 * and reading. FileStoreTest then damages, locks or watches the file through plain byte writes,
 * direct SQLite connections and a child process, and opens the store on the result. Its Log is
 * part of the evidence: an ordinary open must add no line, and a trouble must add one.
 */
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "state/PrefKeys.h"
#include "support/EnvVar.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using hw::Log;
using hw::Preferences;

namespace {

using testsupport::TempFolder;

// A missing file reads as an empty string, because the iterators of a stream that failed to open
// are at their end from the start. A comparison with an absent file therefore fails as a content
// mismatch, not with an exception.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and creates the file if needed, but not its folder. The stream closes
// on return, so the bytes are in the file before the test opens the store on it.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file directly, as another program would.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // SQLite allocated the message, so it is copied before sqlite3_free releases it. The
    // connection is closed before the result is asserted, because a failed ASSERT returns at once
    // and would leave the file open for the rest of the test.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Names without their folder, sorted because directory_iterator gives no fixed order and callers
// compare the whole list.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// ---------------------------------------------------------------------------------------
// Behaviour shared by both stores: a file store and an in-memory one.

class StoreTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter true selects the file store and false the in-memory one. Without a store no
    // test body can run, hence the ASSERT.
    void SetUp() override {
        store = GetParam() ? Preferences::open(folder.path() / "prefs.db", log)
                           : Preferences::inMemory();
        ASSERT_TRUE(store);
    }
    // For the file store, a close and reopen (a process restart); the memory store
    // stays as it is.
    void restart() {
        if (!GetParam()) return;
        // The old store is closed first. With the assignment alone, the new store would be opened
        // while the old one still held the file, and that is no restart.
        store.reset();
        store = Preferences::open(folder.path() / "prefs.db", log);
    }

    // Members are destroyed in reverse order, so the store goes before the log it was opened with
    // and the folder that holds its file. Keep this order.
    TempFolder folder;
    Log log{false};
    std::unique_ptr<Preferences> store;
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "File" : "Memory"; });

TEST_P(StoreTest, MissingKeysReadZeroAndEmpty) {
    for (auto key : hw::keys::all) {
        // A missing key and a stored zero or empty text read the same through the getters; has()
        // is what tells them apart.
        EXPECT_EQ(store->getInt(key), 0) << key;
        EXPECT_EQ(store->getString(key), "") << key;
        EXPECT_FALSE(store->has(key)) << key;
    }
    EXPECT_TRUE(store->keys().empty());
}

TEST_P(StoreTest, IntsKeepEvery32BitValue) {
    // The limits and their neighbours show a value that was narrowed, widened wrongly or lost its
    // sign. Each goes under a key made from its index, so INT_MAX is written to k4 and must come
    // back from k4 after the restart.
    const int values[] = {0, 1, -1, 11, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    int i = 0;
    for (int v : values) store->setInt("k" + std::to_string(i++), v);
    restart();
    i = 0;
    for (int v : values) EXPECT_EQ(store->getInt("k" + std::to_string(i++)), v);
}

TEST_P(StoreTest, AKeyHoldsOneKindAtATime) {
    store->setString(hw::keys::Control, "Tilt");
    EXPECT_TRUE(store->has(hw::keys::Control));
    EXPECT_EQ(store->getInt(hw::keys::Control), 0);  // the other kind reads as missing
    EXPECT_EQ(store->getString(hw::keys::Control), "Tilt");

    store->setInt(hw::keys::Control, 5);  // a write of the other kind replaces it
    restart();
    EXPECT_EQ(store->getInt(hw::keys::Control), 5);
    EXPECT_EQ(store->getString(hw::keys::Control), "");

    store->setString(hw::keys::Control, "Steering");
    EXPECT_EQ(store->getInt(hw::keys::Control), 0);
    EXPECT_EQ(store->getString(hw::keys::Control), "Steering");

    store->setString("digits", "42");  // a string that looks like a number is still text
    EXPECT_EQ(store->getInt("digits"), 0);
    // The two writes of another kind to Control left one entry, not one for each kind. The
    // expected list also fixes the order of keys().
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"Control", "digits"}));
}

TEST_P(StoreTest, OverwriteKeepsOneRow) {
    store->setInt(hw::keys::LevelOpens, 1);
    store->setInt(hw::keys::LevelOpens, 8);
    store->setInt(hw::keys::LevelOpens, 3);
    restart();
    EXPECT_EQ(store->getInt(hw::keys::LevelOpens), 3);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"LevelOpens"});
}

TEST_P(StoreTest, KeysAreCaseSensitive) {
    store->setInt("Sound", 1);
    EXPECT_EQ(store->getInt("sound"), 0);
    EXPECT_EQ(store->getInt("SOUND"), 0);
    EXPECT_FALSE(store->has("sound"));

    store->setInt("sound", 7);
    store->setInt("LevelOpensModetwo", 4);  // not the game's "LevelOpensmodetwo"
    restart();
    EXPECT_EQ(store->getInt("Sound"), 1);
    EXPECT_EQ(store->getInt("sound"), 7);
    EXPECT_EQ(store->getInt(hw::keys::LevelOpensmodetwo), 0);
    // The order is by byte value, which puts capitals first: "Sound" (0x53) comes before "sound"
    // (0x73).
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"LevelOpensModetwo", "Sound", "sound"}));
}

TEST_P(StoreTest, KeysAndValuesAreStoredLiterally) {
    using namespace std::string_literals;
    // Keys that would change a statement built by pasting text, and other odd bytes.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "a' OR '1'='1",
        "\"quoted\"",
        "%",
        "_",
        "key with spaces",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8
        "",
        "nul\0inside"s,
        "nul",
    };
    // Each key gets its own number, so two keys that were merged would show. A store that cut keys
    // at a zero byte would write 108 for "nul\0inside" and then overwrite it with 109 for "nul",
    // and the first read would fail.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store->setInt(keys[i], static_cast<int>(i) + 100);
        store->setString(keys[i] + "/text", "value of " + keys[i] + "'); DELETE FROM prefs; --");
    }
    restart();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getInt(keys[i]), static_cast<int>(i) + 100) << i;
        EXPECT_EQ(store->getString(keys[i] + "/text"),
                  "value of " + keys[i] + "'); DELETE FROM prefs; --")
            << i;
    }
    // Pattern characters match only themselves.
    EXPECT_FALSE(store->has("x"));
    EXPECT_FALSE(store->has("'"));
    // Ten keys, each with an int entry and a "/text" entry, give twenty. A pasted DELETE or DROP
    // that took effect would leave fewer.
    EXPECT_EQ(store->keys().size(), keys.size() * 2);
}

TEST_P(StoreTest, EmptyViewsAreEmptyStringsNotNull) {
    // A default-constructed string_view has no data pointer at all.
    store->setString(std::string_view{}, std::string_view{});
    // SQLite binds a null text pointer as NULL, not as an empty string, so a view without data
    // needs turning into empty text on its way to the file.
    store->setString("blank", std::string_view{});
    restart();
    EXPECT_TRUE(store->has(""));
    EXPECT_TRUE(store->has("blank"));
    EXPECT_EQ(store->getString("blank"), "");
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"", "blank"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(StoreTest, ClearRemovesEveryKey) {
    for (auto key : hw::keys::all) store->setInt(key, 3);
    store->clear();
    // For the file store this shows that the clearing reached the disk and did not just empty
    // something held in memory.
    restart();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(store->getInt(hw::keys::Sound), 0);
    store->setInt(hw::keys::Sound, 1);  // still writable
    EXPECT_EQ(store->getInt(hw::keys::Sound), 1);
}

// ---------------------------------------------------------------------------------------
// The file store.

class FileStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return folder.path() / "prefs.db"; }
    // Each call is a new store on the same file. Used as a temporary, as in open()->setInt(...),
    // it closes at the end of the statement and so stands for one whole run of the game.
    std::unique_ptr<Preferences> open() { return Preferences::open(file(), log); }

    TempFolder folder;
    Log log{false};
};

TEST_F(FileStoreTest, EveryGameKeySurvivesARestart) {
    {
        auto p = open();
        int v = 1;
        // The counter moves on int keys alone, so each of them holds a different number and a
        // mix-up of two keys would show. The reading loop below must walk the keys in the same way
        // to expect the same numbers.
        for (auto key : hw::keys::all) {
            if (key == hw::keys::Control)
                p->setString(key, "Steering");
            else
                p->setInt(key, v++);
        }
    }
    auto p = open();
    int v = 1;
    for (auto key : hw::keys::all) {
        if (key == hw::keys::Control)
            EXPECT_EQ(p->getString(key), "Steering");
        else
            EXPECT_EQ(p->getInt(key), v++) << key;
    }
    // A sound store is neither complained about nor moved (closed, it leaves its file only).
    EXPECT_TRUE(log.lines().empty());
    // SQLite removes its -wal and -shm side files when the last connection closes, so the folder
    // is listed after the reset.
    p.reset();
    EXPECT_EQ(filesIn(folder.path()), std::vector<fs::path>{"prefs.db"});
}

TEST_F(FileStoreTest, AWriteIsStoredBeforeItReturns) {
    // A process that ends without closing anything has still stored its write. The child
    // runs before this process opens the file, so it shares no SQLite state with it.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child has its own copy of memory, so lines it logged would not reach the parent's
        // log. The parent learns the outcome from the exit status and from the file.
        Log quiet(false);
        auto p = Preferences::open(file(), quiet);
        p->setInt(hw::keys::CurrentLevels, 9);
        _exit(0);  // no destructors run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only for a child that exited by itself, so this check comes
    // first; a child killed by a signal stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(open()->getInt(hw::keys::CurrentLevels), 9);

    // Another connection sees a value while the writer is still open.
    auto writer = open();
    writer->setInt(hw::keys::LevelOpens, 6);
    auto reader = open();
    EXPECT_EQ(reader->getInt(hw::keys::LevelOpens), 6);
    writer->setInt(hw::keys::LevelOpens, 7);
    // The reader has already returned 6 for this key, so reading 7 now shows that it looks at the
    // file again and does not answer from an earlier read.
    EXPECT_EQ(reader->getInt(hw::keys::LevelOpens), 7);
    EXPECT_TRUE(log.lines().empty());
}

// Writing what the file already holds adds nothing to its log (so a run that changes
// nothing waits for no disk flush); anything else is written, and every case reads back
// as written after a restart.
TEST_F(FileStoreTest, OnlyAChangedValueIsWritten) {
    using hw::keys::Control;
    using hw::keys::CurrentLevels;
    // One write tried on a store that already holds CurrentLevels = 3 and Control = "Steering".
    // The field writes says whether SQLite's write-ahead log must grow; readsBack must hold both
    // before and after a reopen. The functions are plain pointers, so the lambdas cannot capture.
    struct Case {
        const char* what;
        void (*write)(Preferences&);
        bool (*readsBack)(const Preferences&);
        bool writes;
    };
    // The kind counts as part of the value: text "3" over the int 3 is a change. So is a zero or
    // empty text for a missing key, although the getter gives the same answer before and after; a
    // check that compared getter results alone would skip that write, and has() would stay false.
    const Case cases[] = {
        {"the same int", [](Preferences& p) { p.setInt(CurrentLevels, 3); },
         [](const Preferences& p) { return p.getInt(CurrentLevels) == 3; }, false},
        {"the same text", [](Preferences& p) { p.setString(Control, "Steering"); },
         [](const Preferences& p) { return p.getString(Control) == "Steering"; }, false},
        {"another int", [](Preferences& p) { p.setInt(CurrentLevels, 4); },
         [](const Preferences& p) { return p.getInt(CurrentLevels) == 4; }, true},
        {"the int as text", [](Preferences& p) { p.setString(CurrentLevels, "3"); },
         [](const Preferences& p) { return p.getString(CurrentLevels) == "3" && p.getInt(CurrentLevels) == 0; }, true},
        {"the text as an int", [](Preferences& p) { p.setInt(Control, 0); },
         [](const Preferences& p) { return p.getInt(Control) == 0 && p.getString(Control).empty() && p.has(Control); },
         true},
        {"other text", [](Preferences& p) { p.setString(Control, "steering"); },
         [](const Preferences& p) { return p.getString(Control) == "steering"; }, true},
        {"zero for a key not stored", [](Preferences& p) { p.setInt(hw::keys::Sound, 0); },
         [](const Preferences& p) { return p.has(hw::keys::Sound); }, true},
        {"empty text for a key not stored", [](Preferences& p) { p.setString(hw::keys::mode, ""); },
         [](const Preferences& p) { return p.has(hw::keys::mode); }, true},
    };
    // The suffix is added to the full name as text, giving prefs.db-wal; the path operator / would
    // make it a file inside prefs.db.
    const fs::path wal = file().string() + "-wal";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the folder too, and the next open() creates it again. Each case starts from no
        // store, so nothing written by the one before can hide a missing write.
        fs::remove_all(folder.path());
        {
            // The starting values are written by a store of their own. Closing it folds the
            // write-ahead log into the main file and removes it, so bytes found there later come
            // from the write under test.
            auto p = open();
            p->setInt(CurrentLevels, 3);
            p->setString(Control, "Steering");
        }
        {
            auto p = open();
            c.write(*p);
            std::error_code ec;
            // Measured while the store is open, since closing it removes the log. A log that does
            // not exist sets ec and counts as nothing written, and so does one of zero bytes.
            const auto logged = fs::file_size(wal, ec);
            EXPECT_EQ(!ec && logged > 0, c.writes);
            EXPECT_TRUE(c.readsBack(*p));
        }
        EXPECT_TRUE(c.readsBack(*open()));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, CreatesMissingParentFolders) {
    auto deep = folder.path() / "a" / "b" / "c" / "prefs.db";
    // This store is a temporary and closes with the statement, so the next line reads the value
    // from disk.
    Preferences::open(deep, log)->setInt(hw::keys::mode, 2);
    EXPECT_EQ(Preferences::open(deep, log)->getInt(hw::keys::mode), 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, AnEmptyFileBecomesAStore) {
    // SQLite takes a file of zero bytes for a new, empty database, so this one must be filled in
    // place and not moved aside as damaged.
    writeBytes(file(), "");
    open()->setInt(hw::keys::Sound, 1);
    EXPECT_EQ(open()->getInt(hw::keys::Sound), 1);
    EXPECT_TRUE(log.lines().empty());
}

// Writes a file that is not a readable store.
using Spoiler = void (*)(const fs::path&);

// The name becomes part of the test's name, so it may hold letters and digits only. The spoiler
// gets a path where no file exists yet and has to leave one there.
struct UnreadableCase {
    const char* name;
    Spoiler spoil;
};
// GoogleTest finds this by its name and prints the case with it; otherwise it would show the raw
// bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

void garbage(const fs::path& f) {
    std::string bytes = "this is not a database\n";
    // The bytes follow a fixed rule, so each run tests the same file: i = 1 gives 7919 % 251 = 138
    // and i = 2 gives 25. With the 23 bytes of text before them the file has 5023 bytes and lacks
    // the header SQLite looks for.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    writeBytes(f, bytes);
}

// A sound database without a prefs table. SQLite opens it without complaint, so it has to be told
// apart by its content.
void otherProgramsDatabase(const fs::path& f) {
    runSql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"
              "INSERT INTO scores VALUES('a', 1);");
}

void prefsTableWithOtherColumns(const fs::path& f) {
    runSql(f, "CREATE TABLE prefs(name TEXT, number INTEGER);"
              "INSERT INTO prefs VALUES('Sound', 1);");
}

// The columns the game writes, but rules that refuse what it writes: well formed, and
// still not a store the game can use.
void prefsTableThatRefusesWrites(const fs::path& f) {
    // The one row obeys the table's own rules, so the file passes as intact. The game's kinds,
    // such as 'int', break the first CHECK, and comparing column names alone would not reveal
    // that.
    runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind = 'x'), "
              "value NOT NULL CHECK (value < 0));"
              "INSERT INTO prefs VALUES('Sound', 'x', -1);");
}

// The table is the one the store itself made, and the trigger is the single difference. The inner
// block closes the store before the other connection changes the file.
void prefsTableWithATrigger(const fs::path& f) {
    {
        Log quiet(false);
        Preferences::open(f, quiet)->setInt(hw::keys::Sound, 1);
    }
    runSql(f, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
}

// A store the game wrote whose key index no longer matches its table (one byte changed,
// found by fuzzing): reads through the index miss stored keys, and writes add rows.
void indexOutOfStep(const fs::path& f) {
    fs::copy_file(HAULWAY_TEST_FIXTURES "/prefs/index-out-of-step.sqlite3", f, fs::copy_options::overwrite_existing);
}

void truncatedStore(const fs::path& f) {
    {
        Log quiet(false);
        auto p = Preferences::open(f, quiet);
        // Sixty values of 1000 letters make at least 60000 bytes, spread over many pages. The
        // block then closes the store, so that they are all in the main file when it is measured
        // and cut.
        for (int i = 0; i < 60; ++i)
            p->setString("key" + std::to_string(i), std::string(1000, 'a' + i % 26));
    }
    auto size = fs::file_size(f);
    ASSERT_GT(size, 20000u);
    // A third of more than 20000 bytes is over 6666, far beyond SQLite's 100-byte header. The
    // start of the file still looks right while the pages after the cut are gone.
    fs::resize_file(f, size / 3);
}

void cutInsideTheHeader(const fs::path& f) {
    {
        Log quiet(false);
        Preferences::open(f, quiet)->setInt(hw::keys::Sound, 1);
    }
    // Sixty bytes end inside the 100-byte header, so not even the description of the file is
    // complete.
    fs::resize_file(f, 60);
}

// Adds a parameter to FileStoreTest, keeping its folder, log and open().
class UnreadableFileTest : public FileStoreTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"Garbage", garbage},
                      UnreadableCase{"OtherProgramsDatabase", otherProgramsDatabase},
                      UnreadableCase{"PrefsTableWithOtherColumns", prefsTableWithOtherColumns},
                      UnreadableCase{"PrefsTableThatRefusesWrites", prefsTableThatRefusesWrites},
                      UnreadableCase{"PrefsTableWithATrigger", prefsTableWithATrigger},
                      UnreadableCase{"IndexOutOfStepWithItsTable", indexOutOfStep},
                      UnreadableCase{"Truncated", truncatedStore},
                      UnreadableCase{"CutInsideTheHeader", cutInsideTheHeader}),
    [](const auto& p) { return p.param.name; });

TEST_P(UnreadableFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().spoil(file());
    // Read before open(), which moves the file. The later comparison shows that whatever open()
    // does to judge the file leaves no trace in it.
    const std::string original = readBytes(file());
    const fs::path aside = folder.path() / "prefs.db.corrupt-1";

    auto p = open();
    ASSERT_TRUE(p);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(aside.string()), std::string::npos) << log.lines()[0];
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(aside), original);

    // The new store is empty, usable and stays: the next start complains no more.
    EXPECT_TRUE(p->keys().empty());
    p->setInt(hw::keys::permission, 1);
    p.reset();
    EXPECT_EQ(open()->getInt(hw::keys::permission), 1);
    // The log has collected lines since the test began, so still one line means that the second
    // start found nothing to report.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readBytes(aside), original);
}

TEST_F(FileStoreTest, AnEarlierAsideCopyIsNeverOverwritten) {
    writeBytes(file(), "first bad file, first bad file, first bad file, first bad file!");
    // Moves the bad file to corrupt-1 and leaves a fresh store, which the next writeBytes replaces
    // with another bad file.
    open();
    writeBytes(file(), "second bad file, second bad file, second bad file, second bad!!");
    // Number 2 is free as a file name but its journal name is not. SQLite pairs a journal with a
    // database by name, so a copy placed there would be joined to bytes that do not belong to it.
    // The second file thus goes to 3, and the third, finding 1 to 3 ruled out, to 4.
    writeBytes(folder.path() / "prefs.db.corrupt-2-journal", "someone else's");  // name taken
    open();
    writeBytes(file(), "third bad file, third bad file, third bad file, third bad file!!");
    open();

    EXPECT_EQ(readBytes(folder.path() / "prefs.db.corrupt-1"),
              "first bad file, first bad file, first bad file, first bad file!");
    EXPECT_EQ(readBytes(folder.path() / "prefs.db.corrupt-2-journal"), "someone else's");
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.db.corrupt-2"));
    EXPECT_EQ(readBytes(folder.path() / "prefs.db.corrupt-3"),
              "second bad file, second bad file, second bad file, second bad!!");
    EXPECT_EQ(readBytes(folder.path() / "prefs.db.corrupt-4"),
              "third bad file, third bad file, third bad file, third bad file!!");
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(FileStoreTest, ALeftoverJournalTravelsWithTheBadFile) {
    garbage(file());
    // Left in place, this journal would lie beside the fresh store under the very name SQLite uses
    // for that store's own journal.
    writeBytes(folder.path() / "prefs.db-journal", "journal bytes");
    auto p = open();
    p->setInt(hw::keys::Sound, 1);
    EXPECT_EQ(readBytes(folder.path() / "prefs.db.corrupt-1-journal"), "journal bytes");
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.db-journal"));
    EXPECT_EQ(p->getInt(hw::keys::Sound), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FileStoreTest, AStoreInUseElsewhereIsNotTakenForDamage) {
    open()->setInt(hw::keys::LevelOpens, 4);
    const std::string before = readBytes(file());

    // Another program holds the file locked for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
    // For a database with a write-ahead log, BEGIN EXCLUSIVE alone still lets others read. The
    // exclusive locking mode keeps readers out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto p = open();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlasts the ROLLBACK, so it is closing the connection
    // that frees the file for the last open() below.
    sqlite3_close(other);

    ASSERT_TRUE(p);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.db.corrupt-1"));
    EXPECT_EQ(readBytes(file()), before);
    p->setInt(hw::keys::Sound, 1);  // works, for this run only
    EXPECT_EQ(p->getInt(hw::keys::Sound), 1);
    // The stored value is still there, and the file can be used again by a new store while p goes
    // on with its values for the run.
    EXPECT_EQ(open()->getInt(hw::keys::LevelOpens), 4);
}

TEST_F(FileStoreTest, AnUncreatableFolderLogsAndKeepsValuesForTheRun) {
    // A plain file in the folder's place makes creating it fail for each user, even one whom
    // permissions would not stop.
    writeBytes(folder.path() / "blocker", "a file where a folder should be");
    auto p = Preferences::open(folder.path() / "blocker" / "prefs.db", log);
    ASSERT_TRUE(p);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not be saved"), std::string::npos) << log.lines()[0];
    p->setInt(hw::keys::mode, 1);
    EXPECT_EQ(p->getInt(hw::keys::mode), 1);
    EXPECT_EQ(readBytes(folder.path() / "blocker"), "a file where a folder should be");
}

TEST_F(FileStoreTest, ForeignIntsOutside32BitsReadClamped) {
    // Creates the prefs table and closes. The rows below give no column names, so they depend on
    // the order key, kind, value.
    open();
    runSql(file(),
           "INSERT INTO prefs VALUES('big', 'int', 1099511627776);"
           "INSERT INTO prefs VALUES('small', 'int', -1099511627776);"
           "INSERT INTO prefs VALUES('edge', 'int', 2147483648);");
    auto p = open();
    // The number is 2 to the power 40, whose low 32 bits are all zero: cutting it down would read
    // as 0. The edge value, one above INT_MAX, would turn into INT_MIN.
    EXPECT_EQ(p->getInt("big"), INT_MAX);
    EXPECT_EQ(p->getInt("small"), INT_MIN);
    EXPECT_EQ(p->getInt("edge"), INT_MAX);
    EXPECT_TRUE(log.lines().empty());
}

// What is on disk, read as another program would.
std::optional<int> storedInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> out;
    // Opened read-only, so that looking cannot create or change the file. A missing file, table or
    // row all give an empty optional.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int(s, 0);
        }
        // The statement must be finalized before the close, because sqlite3_close refuses a
        // connection that still has one. Finalizing null, after a failed prepare, does nothing.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

TEST_F(FileStoreTest, AFailedWriteIsKeptForTheRunRetriedAndReportedOnce) {
    auto p = open();
    p->setInt(hw::keys::Sound, 1);
    p->setInt(hw::keys::LevelOpens, 2);
    EXPECT_FALSE(p->unsaved());
    // Another program makes the table refuse writes while the game runs.
    runSql(file(), "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
    // The trigger fires on INSERT, yet LevelOpens already has a row, so the test counts on
    // overwriting going through an INSERT too. Three writes fail here: an overwrite, a new key of
    // the other kind, and a zero over a stored 1, which would read as 1 if the file's value won.
    p->setInt(hw::keys::LevelOpens, 6);
    p->setString(hw::keys::Control, "Steering");
    p->setInt(hw::keys::Sound, 0);

    // The values of this run are what the game reads back, not the old ones.
    EXPECT_TRUE(p->unsaved());
    EXPECT_EQ(p->getInt(hw::keys::LevelOpens), 6);
    EXPECT_EQ(p->getString(hw::keys::Control), "Steering");
    EXPECT_EQ(p->getInt(hw::keys::Sound), 0);
    EXPECT_TRUE(p->has(hw::keys::Control));
    EXPECT_EQ(p->getString(hw::keys::LevelOpens), "");  // still one kind per key
    const auto keys = p->keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::string(hw::keys::Control)), keys.end());
    // The file still has the value from before the trouble, so the 6 read above came from memory.
    EXPECT_EQ(storedInt(file(), std::string(hw::keys::LevelOpens)), 2);
    // One line for the trouble, with the key and the reason, not one per write.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"LevelOpens\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("no"), std::string::npos) << log.lines()[0];

    // Once writes work again, the next write brings every held value to disk.
    runSql(file(), "DROP TRIGGER refuse;");
    // A key that had not failed before: its write must carry the three held ones with it, as the
    // reads after the reopen confirm.
    p->setInt(hw::keys::mode, 2);
    EXPECT_FALSE(p->unsaved());
    p.reset();
    auto again = open();
    EXPECT_EQ(again->getInt(hw::keys::LevelOpens), 6);
    EXPECT_EQ(again->getString(hw::keys::Control), "Steering");
    EXPECT_EQ(again->getInt(hw::keys::Sound), 0);
    EXPECT_EQ(again->getInt(hw::keys::mode), 2);
    EXPECT_FALSE(again->unsaved());
}

TEST_F(FileStoreTest, AStoreThatCannotBeOpenedSaysItIsNotSaving) {
    writeBytes(folder.path() / "blocker", "a file where a folder should be");
    EXPECT_TRUE(Preferences::open(folder.path() / "blocker" / "prefs.db", log)->unsaved());
    EXPECT_FALSE(Preferences::inMemory()->unsaved());  // asked for: nothing is lost
}

// ---------------------------------------------------------------------------------------
// The default folder.

using testsupport::EnvVar;

TEST(DefaultFolder, FollowsXdgDataHomeElseHome) {
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share under HOME. The folder name haulway is added in both cases.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } const cases[] = {
        {"/data/xdg", "/home/pat", "/data/xdg/haulway"},
        {nullptr, "/home/pat", "/home/pat/.local/share/haulway"},
        {"", "/home/pat", "/home/pat/.local/share/haulway"},
        {"relative/dir", "/home/pat", "/home/pat/.local/share/haulway"},  // invalid for XDG
    };
    for (const auto& c : cases) {
        // Both variables are set for each case, so none depends on the one before or on the
        // environment the tests were started in.
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(Preferences::defaultFolder(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
