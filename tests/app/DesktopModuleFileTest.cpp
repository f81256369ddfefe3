// Finding and opening the window module: where it is looked for, and what a missing or
// wrong file says (the real module is opened by the installed program in install_check).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DesktopModuleFile.h"
#include "support/TempFolder.h"

namespace {

using app::desktopModuleCandidates;
using app::openDesktopModule;

TEST(DesktopModuleFile, LookedForBesideTheProgramThenInTheInstalledLibFolder) {
    const auto c = desktopModuleCandidates("/opt/hw/bin/haulway");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], std::filesystem::path("/opt/hw/bin/haulway-desktop.so"));
    EXPECT_EQ(c[1], (std::filesystem::path("/opt/hw/bin") / HAULWAY_DESKTOP_MODULE_DIR / "haulway-desktop.so").lexically_normal());
    EXPECT_EQ(c[1].parent_path().filename(), "haulway");
}

TEST(DesktopModuleFile, AMissingOrWrongModuleSaysWhatAndWhere) {
    testsupport::TempFolder dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto program = bin / "haulway";
    const auto module = bin / "haulway-desktop.so";
    struct Case {
        const char* what;
        std::filesystem::path content;  // copied in as the module; empty: none
        const char* contentText;        // written as the module when set
        std::string expect;
    };
    const Case cases[] = {
        {"missing", {}, nullptr, "is missing (looked for " + module.string()},
        {"not a library", {}, "not an ELF file", "cannot open " + module.string()},
        {"a library without the entry point", "/lib/x86_64-linux-gnu/libm.so.6", nullptr,
         "is not the window module of this build"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(module);
        if (c.contentText) std::ofstream(module) << c.contentText;
        if (!c.content.empty()) {
            if (!std::filesystem::exists(c.content)) continue;
            std::filesystem::copy_file(c.content, module);
        }
        std::string error;
        EXPECT_EQ(openDesktopModule(program, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
