// The screenshot utility with a real renderer: one PNG file per frame however many
// requests, in the configured folder or else the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DisplayFixture.h"
#include "frontend/CaptureScreenShot.h"
#include "support/TempFolder.h"

using namespace hw;
namespace fs = std::filesystem;

namespace {

// One fresh folder for each test's pictures (the fixture makes it before the runtime).
fs::path& shotRootSlot() {
    static fs::path root;
    return root;
}
fs::path shotRoot() { return shotRootSlot(); }

RuntimeServices shotServices(const std::string& folder) {
    RuntimeServices s = hwtest::quietServices();
    s.settings.set("screenshotFolder", folder);
    s.dataFolder = shotRoot() / "data";
    return s;
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    if (fs::exists(dir))
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
}

// A base, so the folder exists before the display's runtime is given it.
struct ShotFolder {
    testsupport::TempFolder root{"haulway-display-shots"};
    ShotFolder() { shotRootSlot() = root.path(); }
};

class Shots : private ShotFolder, public hwtest::Display {
protected:
    /// Pictures go to `folder` under the test's own folder.
    explicit Shots(const std::string& folder = "shots") : Display(shotServices((shotRoot() / folder).string())) {
        fs::create_directories(shotRoot() / "shots");
    }

    frontend::CaptureScreenShot& scene() {
        Scene& s = rt.newScene("shots");
        auto& shot = camera(s, "Cam", {0, 1, 0}).add<frontend::CaptureScreenShot>();
        shot.resWidth = 64;
        shot.resHeight = 32;
        box(s, "Box", {0, 1, 5}, {0.9f, 0.1f, 0.1f, 1});
        s.activateAll();
        return shot;
    }
    static std::string head(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(4, '\0');
        in.read(bytes.data(), 4);
        return bytes;
    }
};

class ShotsToMissingFolder : public Shots {
protected:
    ShotsToMissingFolder() : Shots("no-such-folder") {}
};

}  // namespace

TEST_F(Shots, TwoRequestsInAFrameGiveOnePngFile) {
    auto& shot = scene();
    rt.step(0.02f);
    rt.input().queueKey(Key::Space, true);
    shot.TakeHiResShot();
    rt.step(0.02f);

    auto files = filesIn(shotRoot() / "shots");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(head(files[0]), "\x89PNG");
    EXPECT_GT(fs::file_size(files[0]), 8u);
    const std::string name = files[0].string();
    EXPECT_NE(name.find("/screen_64x32_"), std::string::npos) << name;
    EXPECT_TRUE(rt.log().contains("Took screenshot to: " + name));
    ASSERT_EQ(rt.os().openedUrls().size(), 1u);
    EXPECT_EQ(rt.os().openedUrls()[0], name);
    EXPECT_FALSE(shot.takeHiResShot);

    rt.step(0.02f);  // no new request, no new file
    EXPECT_EQ(rt.os().openedUrls().size(), 1u);
}

TEST_F(ShotsToMissingFolder, PictureGoesToTheDataFolder) {
    scene().TakeHiResShot();
    rt.step(0.02f);
    auto files = filesIn(shotRoot() / "data");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(head(files[0]), "\x89PNG");
    EXPECT_TRUE(rt.log().contains("cannot be written; saved in the data folder"));
}
