// Loading scene files through the runtime: in the background with held activation, and
// faulty files that leave the current scene in place; the check of every asset file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Runtime.h"
#include "platform/scene/CheckScenes.h"
#include "SceneTestComponents.h"
#include "support/TempFolder.h"

using namespace hw;

namespace {

// Each call builds a new SceneLibrary over the fixture assets and hands it over with the services,
// so no two runtimes share one. The log is not echoed but still collects its lines, which the
// tests count.
RuntimeServices fixtureServices() {
    RuntimeServices s;
    s.echoLog = false;
    s.scenes = std::make_unique<SceneLibrary>(HAULWAY_TEST_FIXTURES "/assets");
    return s;
}

// The object "Keep" marks this scene: a test that still finds it knows Menu was left in place, and
// one that no longer finds it knows Menu was replaced.
Scene& startScene(Runtime& rt) {
    Scene& s = rt.newScene("Menu");
    s.createObject("Keep");
    s.activateAll();
    return s;
}

}  // namespace

TEST(SceneLoad, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    Runtime rt(fixtureServices());
    startScene(rt);
    auto load = rt.loadSceneAsync("Level");
    // Activation is held back before the first step, so the load cannot switch scenes by itself
    // during the steps below.
    load->setAllowSceneActivation(false);
    EXPECT_EQ(load->progress(), 0.0f);

    // Progress climbs by 0.2 a step. The fifth step would reach 1.0 at that rate, but it gives 0.9
    // and stays there until activation is allowed.
    const float rising[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (float expected : rising) {
        rt.step(0.016f);
        EXPECT_FLOAT_EQ(load->progress(), expected);
        EXPECT_EQ(rt.sceneName(), "Menu");
    }
    for (int i = 0; i < 5; ++i) {
        rt.step(0.016f);
        EXPECT_EQ(load->progress(), 0.9f);  // exactly, while activation is held
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(rt.sceneName(), "Menu");
    }
    load->setAllowSceneActivation(true);
    // One step after permission is enough: the load is done, progress jumps from 0.9 to 1.0 and
    // the scene changes, all in the same step.
    rt.step(0.016f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(rt.sceneName(), "Level");
    EXPECT_NE(rt.scene().findByPath("Bus1/Door"), nullptr);
    EXPECT_EQ(rt.scene().findByPath("Keep"), nullptr);
}

TEST(SceneLoad, FaultyFileLeavesTheCurrentSceneWithOneLogLine) {
    Runtime rt(fixtureServices());
    // The address is kept as well as the name, so the checks below also notice if Menu were thrown
    // away and an equal "Keep" created again.
    SceneObject* keep = startScene(rt).findByPath("Keep");

    // Counting from here leaves out whatever the runtime logged at its start; the failed load must
    // add exactly one line.
    std::size_t before = rt.log().lines().size();
    rt.loadScene("Broken");
    rt.step(0.016f);
    EXPECT_EQ(rt.sceneName(), "Menu");
    EXPECT_EQ(rt.scene().findByPath("Keep"), keep);
    ASSERT_EQ(rt.log().lines().size(), before + 1);
    // The message leads from the outside in: file, object, registered component name with its
    // field, then the reason.
    EXPECT_NE(rt.log().lines().back().find(
                  "scenes/Broken.json: A: SceneTestHolder.target: no object at path \"Missing\""),
              std::string::npos)
        << rt.log().lines().back();

    before = rt.log().lines().size();
    auto load = rt.loadSceneAsync("Broken");
    // Eight steps outlast the five that bring a good file to 0.9. The failed load is still not
    // done after them, so code that waits on isDone alone would go on waiting.
    for (int i = 0; i < 8; ++i) rt.step(0.016f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(rt.sceneName(), "Menu");
    EXPECT_EQ(rt.scene().findByPath("Keep"), keep);
    ASSERT_EQ(rt.log().lines().size(), before + 1);
    EXPECT_NE(rt.log().lines().back().find("scenes/Broken.json"), std::string::npos);
}

TEST(SceneLoad, CheckAllReportsEachFaultyFile) {
    SceneLibrary library(HAULWAY_TEST_FIXTURES "/assets");
    EXPECT_EQ(library.sceneNames(), (std::vector<std::string>{"Broken", "Level"}));
    std::vector<std::string> faults = library.checkAll();
    // Level is sound and Broken gives one fault. The single loop between CycleA and CycleB gives
    // two, because each template is checked as a starting point and its message begins with its
    // own name.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_TRUE(faults[0].starts_with("scenes/Broken.json: A: SceneTestHolder.target")) << faults[0];
    EXPECT_NE(faults[1].find("template cycle: CycleA -> CycleB -> CycleA"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("template cycle: CycleB -> CycleA -> CycleB"), std::string::npos) << faults[2];

    std::ostringstream out;
    // With faults the command returns 1 and prints one fault per line in the order of checkAll,
    // with no summary after them.
    EXPECT_EQ(checkScenesCommand(library, out), 1);
    EXPECT_EQ(out.str(), faults[0] + "\n" + faults[1] + "\n" + faults[2] + "\n");
}

TEST(SceneLoad, CheckCommandPassesGoodAssets) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder("haulway-scene-check");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    // "ScenePusher" is the name given to HW_REGISTER, not the C++ class name.
    std::ofstream(dir / "scenes" / "Mainmenu.json") << R"({"objects": [{"template": "Lamp"}]})";
    std::ofstream(dir / "templates" / "Lamp.json") << R"({"name": "Lamp", "components": [{"type": "ScenePusher"}]})";
    // A file without the .json ending must not be counted, which is why the summary below still
    // says 1 scenes.
    std::ofstream(dir / "scenes" / "notes.txt") << "not a scene";

    SceneLibrary library(dir);
    std::ostringstream out;
    EXPECT_EQ(checkScenesCommand(library, out), 0);
    EXPECT_EQ(out.str(), "scenes ok: 1 scenes, 1 templates\n");

    // No scenes folder at all is a fault, not a pass.
    SceneLibrary nowhere(dir / "missing");
    std::ostringstream none;
    EXPECT_EQ(checkScenesCommand(nowhere, none), 1);
    EXPECT_NE(none.str().find("no scenes folder"), std::string::npos);
}

TEST(SceneLoad, TemplatesInSubfoldersArePlacedListedAndKeptInside) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder("haulway-template-folders");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates" / "menu" / "parts");
    std::ofstream(dir / "templates" / "menu" / "parts" / "Lamp.json")
        << R"({"name": "Lamp", "components": [{"type": "ScenePusher"}]})";
    std::ofstream(dir / "templates" / "Post.json")
        << R"({"name": "Post", "children": [{"template": "menu/parts/Lamp"}]})";
    std::ofstream(dir / "scenes" / "Street.json") << R"({"objects": [{"template": "Post"}]})";

    SceneLibrary library(dir);
    // Names are relative to templates/, use forward slashes and drop the ending. The expected
    // order puts the capital P before the small m, as plain character comparison does.
    EXPECT_EQ(library.templateNames(), (std::vector<std::string>{"Post", "menu/parts/Lamp"}));
    std::string error;
    EXPECT_NE(library.parseScene("Street", error), nullptr) << error;
    EXPECT_TRUE(library.checkAll().empty());

    // Each part of the name stays a plain file or folder name inside templates/.
    for (const char* name : {"menu/../Post", "/menu/parts/Lamp", "menu//Lamp", "menu/parts/", "menu\\\\parts/Lamp",
                             "../scenes/Street", "menu/.hidden"}) {
        // The name goes into the JSON unescaped. The four backslashes in the C++ literal are two
        // in the JSON text and one in the parsed name, so that case tests menu\parts/Lamp. The
        // first name would lead to the existing Post if ".." were resolved; it is refused for its
        // spelling.
        std::string scene = std::string(R"({"objects": [{"template": ")") + name + R"("}]})";
        // Cleared each time, so that a message from the previous name cannot satisfy the check.
        error.clear();
        EXPECT_EQ(library.parseSceneText(scene, "t.json", error), nullptr) << name;
        EXPECT_NE(error.find("not a plain template name"), std::string::npos) << name << ": " << error;
    }
}

TEST(SceneLoad, DroppingALoadWhileItsParseRunsIsSafe) {
    // The runtime goes (or gives up the load for another scene) while the background
    // parse may still be running: the parse must finish before what it uses goes away.
    for (int i = 0; i < 20; ++i) {
        // Even rounds destroy the runtime right after the load starts; odd rounds first replace
        // the load with another scene. Repeating both gives the background parse a chance to be at
        // different stages.
        Runtime rt(fixtureServices());
        rt.loadSceneAsync("Level");
        if (i % 2) {
            rt.loadScene("Level");
            rt.applyPendingSceneChange();
            EXPECT_EQ(rt.sceneName(), "Level");
        }
    }
    // This handle outlives its runtime. It must still answer isDone, and the answer is false
    // because no step ever ran to finish the load.
    std::shared_ptr<SceneLoad> kept;
    {
        Runtime rt(fixtureServices());
        kept = rt.loadSceneAsync("Level");
    }
    EXPECT_FALSE(kept->isDone());
}
