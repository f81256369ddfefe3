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
    const std::vector<unsigned char> rgba(4 * 2 * 4, 128);  // 4 x 2
    struct Case {
        const char* name;
        bool written;
        std::string magic;
    };
    const Case cases[] = {
        {"a.png", true, "\x89PNG"}, {"b.PNG", true, "\x89PNG"}, {"c.jpg", true, "\xFF\xD8\xFF"},
        {"d.jpeg", true, "\xFF\xD8\xFF"}, {"e.bmp", false, ""}, {"noext", false, ""},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        EXPECT_EQ(hw::writeImage(file.string(), 4, 2, rgba), c.written) << c.name;
        if (!c.written) {
            EXPECT_FALSE(fs::exists(file)) << c.name;
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::string head(c.magic.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.magic) << c.name;
    }
    EXPECT_FALSE(hw::writeImage((dir / "short.png").string(), 4, 2, std::vector<unsigned char>(3)));
}
