// Hostile template files: chains of placements and templates that double at every level
// are refused with one clear message, quickly, before the stack or the memory runs out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/SceneDesc.h"
#include "platform/scene/SceneLibrary.h"
#include "SceneTestComponents.h"
#include "support/TempFolder.h"

using namespace hw;
using testsupport::TempFolder;

namespace {

struct Assets {
    TempFolder root{"haulway-scene-limits"};
    Assets() {
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
    }
    void scene(const std::string& name, const std::string& text) const {
        std::ofstream(root.path() / "scenes" / (name + ".json")) << text;
    }
    void templ(const std::string& name, const std::string& text) const {
        std::ofstream(root.path() / "templates" / (name + ".json")) << text;
    }
};

// T0's root is a placement of T1, whose root places T2, and so on: no object of its own
// until the last file.
void writeChain(const Assets& a, int length) {
    for (int i = 0; i + 1 < length; ++i)
        a.templ("T" + std::to_string(i), R"({"template": "T)" + std::to_string(i + 1) + "\"}");
    a.templ("T" + std::to_string(length - 1), R"({"name": "End"})");
    a.scene("Chain", R"({"objects": [{"template": "T0"}]})");
}

}  // namespace

TEST(SceneLimits, APlacementChainCountsTowardsTheDepthLimit) {
    Assets a;
    writeChain(a, 7000);  // deep enough to overflow the stack if the depth were not counted
    SceneLibrary library(a.root.path());
    std::string error;
    EXPECT_EQ(library.parseScene("Chain", error), nullptr);
    EXPECT_NE(error.find("templates/T64.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;

    // A chain within the limit still loads: placements of placements are fine.
    Assets shallow;
    writeChain(shallow, 20);
    SceneLibrary ok(shallow.root.path());
    auto desc = ok.parseScene("Chain", error);
    ASSERT_NE(desc, nullptr) << error;
    ASSERT_EQ(desc->objects.size(), 1u);
    EXPECT_EQ(desc->objects[0].name, "End");
}

TEST(SceneLimits, CheckingEveryFileOfALongChainStaysCheap) {
    Assets a;
    writeChain(a, 400);
    SceneLibrary library(a.root.path());
    std::vector<std::string> faults = library.checkAll();
    // The scene and every template more than 64 links from the end are too deep.
    ASSERT_EQ(faults.size(), 1u + (400 - 65));
    EXPECT_TRUE(faults[0].starts_with("templates/T64.json")) << faults[0];
}

TEST(SceneLimits, TemplatesThatDoubleStopAtTheObjectLimitBeforeBuilding) {
    Assets a;
    // D0 holds two copies of D1, each two of D2...: 2^19 objects from twenty tiny files.
    for (int i = 0; i < 19; ++i) {
        const std::string next = "D" + std::to_string(i + 1);
        a.templ("D" + std::to_string(i),
                R"({"name": "D", "children": [{"template": ")" + next + R"("}, {"template": ")" + next + "\"}]}");
    }
    a.templ("D19", R"({"name": "Leaf"})");
    a.scene("Doubling", R"({"objects": [{"template": "D0"}]})");
    SceneLibrary library(a.root.path());

    std::string error;
    EXPECT_EQ(library.parseScene("Doubling", error), nullptr);
    EXPECT_NE(error.find("more than 100000 objects"), std::string::npos) << error;
    EXPECT_TRUE(error.starts_with("templates/D")) << error;

    // The same file from a lower rung is small enough and builds.
    a.scene("Small", R"({"objects": [{"template": "D12"}]})");
    auto desc = library.parseScene("Small", error);
    ASSERT_NE(desc, nullptr) << error;
    EXPECT_EQ(desc->objects.size(), (1u << 7) - 1 + (1u << 7));  // D12..D18 nodes and the leaves
}
