// The screenshot utility: file names, the format the name promises, the fallback to the
// data folder, and what a capture does where there is no renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "frontend/CaptureScreenShot.h"
#include "frontend/ScreenShotFile.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "support/EnvVar.h"
#include "support/QuietServices.h"
#include "support/TempFolder.h"

using namespace hw;
namespace fs = std::filesystem;

namespace {

// std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2. Fields
// not set here, such as the weekday, stay 0.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Cuts the buffer to what was really read, so a short or unopened file gives a shorter string that
// fails the comparison instead of one padded with zeros.
std::string firstBytes(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The eight bytes that open every PNG file. None of them is zero, so building the string from a
// literal keeps all eight.
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

class ShotFolders : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root / "shots"); }
    // A missing folder counts as empty, because directory_iterator would throw on it. The headless
    // test relies on this for "data", which SetUp() does not create.
    std::size_t filesIn(const fs::path& dir) const {
        if (!fs::exists(dir)) return 0;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
    }

    testsupport::TempFolder folder{"haulway-shots"};
    // Must stay declared after folder: members are initialised in order of declaration and this
    // one reads folder.path().
    const fs::path root = folder.path();
    // Four bytes a pixel: 8 x 4 x 4 = 128 bytes, which has to agree with the 8 and 4 passed to
    // saveScreenShot().
    const std::vector<unsigned char> pixels = std::vector<unsigned char>(8 * 4 * 4, 200);  // 8 x 4
    const std::tm when = at(2026, 3, 5, 7, 8, 9);
};

}  // namespace

TEST(ScreenShotName, FormatsFolderSizeAndLocalTime) {
    // The separator is added without looking at the folder's end, so "D:/" gives a double slash
    // and "/data/hw" a single one. One-digit parts are padded: 7:08:09 becomes 07-08-09.
    EXPECT_EQ(frontend::screenShotName("D:/", 4000, 2000, at(2026, 3, 5, 7, 8, 9)),
              "D://screen_4000x2000_2026-03-05_07-08-09.png");
    EXPECT_EQ(frontend::screenShotName("/data/hw", 640, 360, at(1999, 12, 31, 23, 59, 58)),
              "/data/hw/screen_640x360_1999-12-31_23-59-58.png");

    // Taken before the name is made, so the year in the name can be equal or later, but not
    // earlier, even when the year turns between the two calls.
    const std::tm before = frontend::localNow();
    const std::string name = frontend::CaptureScreenShot::ScreenShotName(1280, 720);
    const std::regex pattern(R"(D://screen_1280x720_(\d{4})-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, pattern)) << name;
    EXPECT_GE(std::stoi(m[1]), before.tm_year + 1900);
}

TEST_F(ShotFolders, WritesPngUnderItsNameInTheFolder) {
    Log log(false);
    const std::string file = frontend::saveScreenShot((root / "shots").string(), root / "data", 8, 4, pixels, when, log);
    EXPECT_EQ(file, (root / "shots").string() + "/screen_8x4_2026-03-05_07-08-09.png");
    EXPECT_EQ(firstBytes(file, 8), kPngSignature);
    EXPECT_TRUE(log.lines().empty());

    // A second picture in the same second replaces the first.
    const std::vector<unsigned char> other(8 * 4 * 4, 10);
    // The same size and the same `when` give the same name, hence the unchanged path and a file
    // count that stays at 1.
    EXPECT_EQ(frontend::saveScreenShot((root / "shots").string(), root / "data", 8, 4, other, when, log), file);
    EXPECT_EQ(filesIn(root / "shots"), 1u);
}

TEST_F(ShotFolders, UnwritableFolderFallsBackToTheDataFolderWithOneLine) {
    Log log(false);
    const fs::path data = root / "data" / "haulway";  // not there yet: it is made
    const std::string file = frontend::saveScreenShot("D:/", data, 8, 4, pixels, when, log);
    EXPECT_EQ(file, data.string() + "/screen_8x4_2026-03-05_07-08-09.png");
    // Reading the signature back shows that both missing levels, "data" and "haulway", were
    // created and the picture really written there.
    EXPECT_EQ(firstBytes(file, 8), kPngSignature);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "screenshot: folder \"D:/\" cannot be written; saved in the data folder " +
                                  data.string() + " instead");
}

TEST_F(ShotFolders, NothingWritableSavesNothingAndSaysSo) {
    Log log(false);
    // The empty path stands for having no data folder, so there is nothing to fall back to; the
    // empty result tells the caller that no file exists.
    EXPECT_EQ(frontend::saveScreenShot((root / "missing").string(), {}, 8, 4, pixels, when, log), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no data folder; nothing saved"), std::string::npos) << log.lines()[0];

    // The data folder is a file: it cannot hold the picture either.
    std::ofstream(root / "blocker") << "x";
    EXPECT_EQ(frontend::saveScreenShot((root / "missing").string(), root / "blocker", 8, 4, pixels, when, log), "");
    // The log still holds the first attempt's line, so only the newest one is examined.
    EXPECT_NE(log.lines().back().find("nothing saved"), std::string::npos) << log.lines().back();
}

TEST_F(ShotFolders, HeadlessCaptureWritesNothingOnceForTwoRequests) {
    RuntimeServices services = testsupport::quietServices();
    // The folder exists and is writable, so the zero file count below comes from the absent
    // picture and not from a failed save. Settings go in before the services are moved into the
    // runtime.
    services.settings.set("screenshotFolder", (root / "shots").string());
    services.dataFolder = root / "data";
    Runtime rt(std::move(services));
    Scene& s = rt.newScene("t");
    SceneObject& cam = s.createObject("Cam");
    cam.add<Camera>();
    auto& shot = cam.add<frontend::CaptureScreenShot>();
    s.activateAll();

    rt.input().queueKey(Key::Space, true);
    // Together with the queued Space this makes two requests before one frame; the frame answers
    // both with a single attempt and clears the flag.
    shot.TakeHiResShot();
    rt.step(0.02f);
    EXPECT_FALSE(shot.takeHiResShot);
    std::size_t noPicture = 0;
    for (const auto& l : rt.log().lines())
        if (l == "screenshot: no picture of 4000x2000 could be taken; nothing written") ++noPicture;
    EXPECT_EQ(noPicture, 1u);
    EXPECT_EQ(filesIn(root / "shots"), 0u);
    EXPECT_EQ(filesIn(root / "data"), 0u);
    EXPECT_TRUE(rt.os().openedUrls().empty());

    // A held key asks again only when pressed again.
    const std::size_t lines = rt.log().lines().size();
    // Space was never released, so this frame sees it held down; an unchanged line count shows
    // that no new attempt was made.
    rt.step(0.02f);
    EXPECT_EQ(rt.log().lines().size(), lines);
}

TEST_F(ShotFolders, OnlyAnAbsoluteExistingFolderIsTakenElseThePicturesFolder) {
    testsupport::EnvVar pictures("XDG_PICTURES_DIR"), config("XDG_CONFIG_HOME"), home("HOME");
    // With both XDG variables unset, the pictures folder can only be found through
    // .config/user-dirs.dirs under the HOME set here.
    pictures.set(nullptr);
    config.set(nullptr);
    home.set((root / "home").string().c_str());
    fs::create_directories(root / "home" / ".config");
    fs::create_directories(root / "home" / "Bilder");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first lookup. The entry has quotes and $HOME to resolve, and "Bilder" would not be matched
    // by a fixed "Pictures".
    std::ofstream(root / "home" / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const fs::path inPictures = root / "home" / "Bilder" / "haulway";
    const fs::path data = root / "data";

    struct Case {
        std::string setting;
        fs::path expected;
    };
    const Case cases[] = {
        {(root / "shots").string(), root / "shots"},  // the one kind of setting that is used
        {"D:/", inPictures},                          // the shipped value: a relative folder on Linux
        {"..", inPictures},
        {"shots", inPictures},
        {(root / "nowhere").string(), inPictures},   // absolute, but not there
        {(root / "home" / ".config" / "user-dirs.dirs").string(), inPictures},  // a file
        {"", inPictures},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontend::screenShotFolder(c.setting, data), c.expected) << c.setting;
    }
    // The test made only "Bilder"; its "haulway" subfolder was created by the lookups above.
    EXPECT_TRUE(fs::is_directory(inPictures));

    // An exported XDG_PICTURES_DIR wins over the file.
    fs::create_directories(root / "exported");
    // The user-dirs file still names "Bilder", and that folder still exists, so this result can
    // only come from the variable taking precedence.
    pictures.set((root / "exported").string().c_str());
    EXPECT_EQ(frontend::screenShotFolder("D:/", data), root / "exported" / "haulway");

    // No pictures folder configured, or the configured one missing: the data folder.
    pictures.set(nullptr);
    // The file still names "Bilder", so this is the configured but missing case; removing the file
    // two lines on gives the case with nothing configured.
    fs::remove_all(root / "home" / "Bilder");
    EXPECT_EQ(frontend::screenShotFolder("D:/", data), data);
    fs::remove(root / "home" / ".config" / "user-dirs.dirs");
    EXPECT_EQ(frontend::screenShotFolder("..", data), data);
}
