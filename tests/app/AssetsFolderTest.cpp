// Where the program finds its data: the option, the environment, next to the installed
// program, the XDG data folders, then the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/AssetsFolder.h"

namespace fs = std::filesystem;

TEST(AssetsFolder, FoundInOrderAndOnlyWhereScenesAre) {
    const fs::path root = fs::temp_directory_path() / ("haulway-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path exe = root / "prefix" / "bin" / "haulway";
    const fs::path installed = root / "prefix" / "share" / "haulway" / "assets";
    const fs::path xdgA = root / "xdgA", xdgB = root / "xdgB";
    const fs::path builtIn = root / "src" / "assets";
    fs::create_directories(exe.parent_path());
    fs::create_directories(xdgB / "haulway" / "assets" / "scenes");
    fs::create_directories(xdgA / "haulway" / "assets");  // no scenes: not the game's data

    EXPECT_EQ(app::findAssets("/given", "/env", exe, {xdgA, xdgB}, builtIn), "/given");
    EXPECT_EQ(app::findAssets("", "/env", exe, {xdgA, xdgB}, builtIn), "/env");
    EXPECT_EQ(app::findAssets("", "", exe, {xdgA, xdgB}, builtIn), xdgB / "haulway" / "assets");
    fs::create_directories(installed / "scenes");
    EXPECT_EQ(app::findAssets("", nullptr, exe, {xdgA, xdgB}, builtIn), installed) << "next to the program first";
    fs::remove_all(root / "prefix" / "share");
    fs::remove_all(xdgB);
    EXPECT_EQ(app::findAssets("", nullptr, exe, {xdgA}, builtIn), builtIn);
    EXPECT_EQ(app::findAssets("", nullptr, {}, {}, builtIn), builtIn);
    fs::remove_all(root);
}
