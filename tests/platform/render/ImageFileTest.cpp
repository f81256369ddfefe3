// Image files hold the format their name says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/ImageFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(ImageFile, FormatFollowsTheExtension) {
    const testsupport::TempFolder folder("haulway-imagefile");
    const fs::path& dir = folder.path();
    // Four bytes per pixel, so 4 x 2 pixels need 32 bytes.
    const std::vector<unsigned char> rgba(4 * 2 * 4, 128);  // 4 x 2
    struct Case {
        const char* name;
        bool written;
        std::string magic;
    };
    // The names vary case and spelling as well as format. A hex escape runs on while hex digits
    // follow; P is not one, so "\x89PNG" is four bytes.
    const Case cases[] = {
        {"a.png", true, "\x89PNG"}, {"b.PNG", true, "\x89PNG"}, {"c.jpg", true, "\xFF\xD8\xFF"},
        {"d.jpeg", true, "\xFF\xD8\xFF"}, {"e.bmp", false, ""}, {"noext", false, ""},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        EXPECT_EQ(hw::writeImage(file.string(), 4, 2, rgba), c.written) << c.name;
        // A refused name must leave nothing behind, and there is no header to read.
        if (!c.written) {
            EXPECT_FALSE(fs::exists(file)) << c.name;
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        // Sized to the expected magic; a file shorter than that leaves zero bytes here and fails
        // the comparison.
        std::string head(c.magic.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.magic) << c.name;
    }
    // The extension is accepted above, so the refusal comes from 3 bytes where 32 are needed.
    EXPECT_FALSE(hw::writeImage((dir / "short.png").string(), 4, 2, std::vector<unsigned char>(3)));
}

TEST(ImageFile, ReadsBackWhatWasWrittenAndRefusesWhatIsNoImage) {
    const testsupport::TempFolder folder("haulway-imagefile");
    // 3 x 2, every pixel different, top row first.
    const std::vector<unsigned char> rgba{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255,
                                          100, 110, 120, 255, 130, 140, 150, 128, 160, 170, 180, 0};
    ASSERT_TRUE(hw::writePng((folder / "p.png").string(), 3, 2, rgba));
    int w = 0, h = 0;
    std::vector<unsigned char> back;
    std::string error;
    ASSERT_TRUE(hw::readImage((folder / "p.png").string(), w, h, back, error)) << error;
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back, rgba);

    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream((folder / "text.png").string()) << "not a picture";
    for (const char* name : {"text.png", "missing.png"}) {
        // Cleared so that each failure has to supply its own message. The width is still 3 from
        // the good read when the first name is tried.
        error.clear();
        EXPECT_FALSE(hw::readImage((folder / name).string(), w, h, back, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(w, 0) << name;
    }
}
