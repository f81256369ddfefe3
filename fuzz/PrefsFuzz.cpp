// Arbitrary bytes as the preferences file: the store opens it (or moves it aside and starts
// afresh), reads and writes, and opens it again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/prefs/Preferences.h"

namespace fs = std::filesystem;

namespace {

// One folder for the whole run, emptied before every input and removed at exit (in
// memory where the system has it: every write is synced).
struct RunFolder {
    fs::path path;
    RunFolder() {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("haulway-prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& folder() {
    static const RunFolder run;
    return run.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = folder() / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    hw::Log log(false);
    {
        auto store = hw::Preferences::open(file, log);
        for (const std::string& key : store->keys()) {
            (void)store->getInt(key);
            (void)store->getString(key);
        }
        (void)store->getInt("LevelOpens");
        store->setInt("LevelOpens", 6);
        store->setString("Control", "Steering");
        if (store->getInt("LevelOpens") != 6 || store->getString("Control") != "Steering") __builtin_trap();
    }
    auto again = hw::Preferences::open(file, log);
    (void)again->keys();
    return 0;
}
