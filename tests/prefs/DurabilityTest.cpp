// The store under the two ways a player's machine loses writes: the game killed in the
// middle of a stream of writes, and a disk that fills up while it runs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/prefs/Preferences.h"
#include "support/QuietServices.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace hw;
using testsupport::TempFolder;

namespace {

// PRAGMA integrity_check of a store file, read as another program would: "ok" when sound.
std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// The game reading commands from a pipe and answering on another, as `--console` does.
struct Child {
    pid_t pid = -1;
    FILE* in = nullptr;   // the game's standard input
    FILE* out = nullptr;  // its answers

    Child(const char* program, const fs::path& dataDir) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), 2);
            close(toChild[1]);
            close(fromChild[0]);
            execl(program, program, "--headless", "--data-dir", dataDir.c_str(), "--console", nullptr);
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in = fdopen(toChild[1], "w");
        out = fdopen(fromChild[0], "r");
    }
    ~Child() {
        if (in) fclose(in);
        if (out) fclose(out);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string line() {
        char buf[256];
        if (!fgets(buf, sizeof buf, out)) return {};
        std::string s(buf);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
};

}  // namespace

TEST(Durability, KilledDuringWritesKeepsEveryValueAnsweredOk) {
    const char* program = std::getenv("HAULWAY_TEST_BIN");
    if (!program) GTEST_SKIP() << "HAULWAY_TEST_BIN not set (run through ctest)";
    TempFolder data("haulway-durability");
    constexpr int kKeys = 40, kKills = 12, kLinesPerRun = 400;
    std::map<int, int> answered;  // key -> last value answered ok
    std::mt19937 random(14);
    int next = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        Child game(program, data.path());
        ASSERT_GT(game.pid, 0);
        // The whole stream is queued at once; the game is killed after a random number
        // of answers, in the middle of the writes that follow.
        for (int i = 0; i < kLinesPerRun; ++i)
            std::fprintf(game.in, "set prefs k%d %d\n", (next + i) % kKeys, next + i);
        std::fflush(game.in);
        const int wait = std::uniform_int_distribution<int>(1, 30)(random);
        for (int i = 0; i < wait; ++i) {
            ASSERT_EQ(game.line(), "ok") << "write " << next;
            answered[next % kKeys] = next;
            ++next;
        }
        ::kill(game.pid, SIGKILL);
        waitpid(game.pid, nullptr, 0);
        game.pid = -1;
        next += kLinesPerRun;  // the next run writes values never seen before

        const fs::path file = data.path() / "prefs.sqlite3";
        ASSERT_EQ(integrity(file), "ok") << "after kill " << kill;
        Log log(false);
        auto store = Preferences::open(file, log);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        for (auto [key, value] : answered) {
            // A write that landed but was not answered yet may have replaced it with a later one.
            const int stored = store->getInt("k" + std::to_string(key));
            EXPECT_GE(stored, value) << "k" << key << " after kill " << kill;
            EXPECT_EQ(stored % kKeys, key) << "k" << key << " after kill " << kill;
        }
    }
}

namespace {

// A tmpfs of a few pages mounted on a fresh folder, for a disk that really fills up.
class SmallDisk {
public:
    SmallDisk() {
        if (geteuid() != 0) {
            why_ = "needs root to mount a small tmpfs";
        } else if (mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0) {
            why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    fs::path path() const { return folder_.path(); }

    /// Fills what space is left with one file.
    void fill() const {
        std::ofstream filler(path() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void freeSpace() const { fs::remove(path() / "filler"); }

private:
    TempFolder folder_{"haulway-small-disk"};
    bool mounted_ = false;
    std::string why_;
};

}  // namespace

TEST(Durability, AFullDiskKeepsTheRunsValuesTellsThePlayerAndLosesNothingStored) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "full-disk test skipped: " << disk.why();
    const fs::path file = disk.path() / "prefs.sqlite3";

    RuntimeServices services = testsupport::quietServices();
    Log storeLog(false);
    services.prefs = Preferences::open(file, storeLog);
    Runtime rt(std::move(services));
    rt.newScene("t").activateAll();
    Preferences& prefs = rt.prefs();
    for (int i = 0; i < 10; ++i) prefs.setInt("before" + std::to_string(i), i);
    prefs.setString("Control", "Steering");
    ASSERT_FALSE(prefs.unsaved());

    disk.fill();
    for (int i = 0; i < 30; ++i) prefs.setString("during" + std::to_string(i), std::string(2000, 'a' + i % 26));
    prefs.setInt("before3", 33);
    rt.step(0.1f);
    EXPECT_TRUE(prefs.unsaved());
    EXPECT_TRUE(rt.saveNotice().visible());
    EXPECT_EQ(prefs.getInt("before3"), 33);
    EXPECT_EQ(prefs.getString("during29"), std::string(2000, 'a' + 29 % 26));

    // What was stored before the disk filled is whole on disk, read by another program.
    EXPECT_EQ(integrity(file), "ok");
    {
        Log other(false);
        auto reader = Preferences::open(file, other);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(reader->getInt("before" + std::to_string(i)), i);
        EXPECT_EQ(reader->getString("Control"), "Steering");
    }

    // Space again: the next write stores everything the run held.
    disk.freeSpace();
    prefs.setInt("after", 1);
    EXPECT_FALSE(prefs.unsaved());
    Log again(false);
    auto reader = Preferences::open(file, again);
    EXPECT_EQ(reader->getInt("before3"), 33);
    EXPECT_EQ(reader->getString("during0"), std::string(2000, 'a'));
    EXPECT_EQ(reader->getInt("after"), 1);
    EXPECT_EQ(integrity(file), "ok");
}

namespace {

int destroyedCount = 0;

// Writes a key as its scene ends, the way a game component saves on the way out.
struct SavesOnDestroy : Behaviour {
    void onDestroy() override { runtime().prefs().setInt("savedOnDestroy", ++destroyedCount); }
};
HW_REGISTER(SavesOnDestroy, "DurabilitySavesOnDestroy") {}

}  // namespace

// A headless run ends by closing the runtime for exit instead of destroying it: what the
// scene writes as it ends and every earlier value must be in the store file itself (the
// write-ahead log folded in, as at destruction), and destroying it later changes nothing.
TEST(Durability, ClosingForExitWritesTheStoreAsDestructionDoes) {
    TempFolder data("haulway-exit");
    const fs::path file = data.path() / "prefs.sqlite3";
    Log storeLog(false);
    RuntimeServices services = testsupport::quietServices();
    services.prefs = Preferences::open(file, storeLog);
    auto rt = std::make_unique<Runtime>(std::move(services));
    Scene& scene = rt->newScene("t");
    scene.createObject("Saver").add<SavesOnDestroy>();
    scene.activateAll();
    destroyedCount = 0;
    rt->prefs().setInt("during", 7);
    rt->step(0.02f);

    rt->closeForExit();
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_FALSE(fs::exists(data.path() / "prefs.sqlite3-wal"));
    EXPECT_EQ(integrity(file), "ok");
    {
        Log other(false);
        auto reader = Preferences::open(file, other);
        EXPECT_EQ(reader->getInt("during"), 7);
        EXPECT_EQ(reader->getInt("savedOnDestroy"), 1);
    }
    rt.reset();
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_TRUE(storeLog.lines().empty());
}
