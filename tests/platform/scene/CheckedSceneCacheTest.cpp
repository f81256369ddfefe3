// Checked scenes kept between runs: read back exactly as the full check gives them, never
// used once a file they were checked from (or an asset a field names) has changed, and
// never used when the kept file is damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/CheckedSceneCache.h"
#include "platform/scene/SceneLibrary.h"
#include "SceneTestComponents.h"
#include "support/TempFolder.h"

using namespace hw;
namespace fs = std::filesystem;
using testsupport::TempFolder;

namespace {

// Every part of a description as text, so two descriptions compare line by line.
std::string describe(const SceneDesc& d) {
    // Numbers print with the stream's default six significant digits and flags as 0 or 1; the
    // expected text "active=1 parent=2 pos=3,0,0" further down relies on that format.
    std::ostringstream o;
    o << "scene " << d.name << '\n';
    for (const ObjectDesc& ob : d.objects) {
        // Objects come as one flat list, and `parent` is a position in it: in the Yard scene Sign
        // is 0, Logo 1 and Bus1 2, so the bus's Door prints parent=2.
        o << ob.name << " tag=" << ob.tag << " active=" << ob.active << " parent=" << ob.parent << " pos="
          << ob.position.x << ',' << ob.position.y << ',' << ob.position.z << " rot=" << ob.rotation.w << ','
          << ob.rotation.x << ',' << ob.rotation.y << ',' << ob.rotation.z << " scale=" << ob.scale.x << ','
          << ob.scale.y << ',' << ob.scale.z << '\n';
        for (const ComponentDesc& c : ob.components) {
            o << "  " << c.cls->name << " enabled=" << c.enabled << '\n';
            for (const FieldDesc& f : c.fields) {
                o << "    " << f.field->name << ':';
                for (const ValueDesc& v : f.values) {
                    // The variant's index goes before the value, so an int 1 and a float 1, which
                    // print alike, still differ. An int field set to 9 reads "count: [1]9".
                    o << " [" << v.index() << "]";
                    // The lambda is compiled once for each alternative. One that the chain does
                    // not list adds no text and leaves just its index, and a binding without an
                    // argument prints -999, which keeps it apart from an argument of 0.
                    std::visit(
                        [&](const auto& x) {
                            using T = std::decay_t<decltype(x)>;
                            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                          std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
                                o << x;
                            else if constexpr (std::is_same_v<T, Vec3>)
                                o << x.x << ',' << x.y << ',' << x.z;
                            else if constexpr (std::is_same_v<T, Color>)
                                o << x.r << ',' << x.g << ',' << x.b << ',' << x.a;
                            else if constexpr (std::is_same_v<T, ObjectRefDesc>)
                                o << x.object;
                            else if constexpr (std::is_same_v<T, ComponentRefDesc>)
                                o << x.object << '.' << x.component;
                            else if constexpr (std::is_same_v<T, TemplateRef>)
                                o << x.name;
                            else if constexpr (std::is_same_v<T, BindingDesc>)
                                o << x.target.object << '.' << x.target.component << ' ' << x.operation << ' '
                                  << x.argument.value_or(-999);
                        },
                        v);
                }
                o << '\n';
            }
        }
    }
    return o.str();
}

// Binary mode keeps the bytes exactly as given, which the damage test needs. The temporary stream
// closes at the end of its statement, so the file is complete on return and `rewrite` can set its
// time afterwards.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty string rather than an error.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file rewritten within the same tick of the clock must still read as changed.
void rewrite(const fs::path& file, const std::string& text) {
    // The old time is taken before writing and the new one set after it, since the write itself
    // moves the time. The edits made here keep the file's length, so size alone would not show
    // them.
    const auto before = fs::last_write_time(file);
    write(file, text);
    fs::last_write_time(file, before + std::chrono::seconds(1));
}

// The fixture assets copied where a test may change them, with a scene whose fields
// name a model and a picture.
struct Assets {
    // Members are initialised in the order declared, so `folder` has to stand before `dir`, which
    // is built from its path. Kept scenes go to a folder of their own, outside the assets.
    TempFolder folder{"haulway-kept-assets"};
    TempFolder cache{"haulway-kept-cache"};
    fs::path dir = folder.path() / "assets";
    Assets() {
        // The copy comes first because fs::copy, given no overwrite option, fails on a file that
        // already exists, while `write` replaces one.
        fs::copy(HAULWAY_TEST_FIXTURES "/assets", dir, fs::copy_options::recursive);
        // Three letters are enough for the model and the picture: the scene passes its check with
        // them, so what counts is that the files are there.
        write(dir / "models" / "sign.glb", "glb");
        write(dir / "images" / "logo.png", "png");
        write(dir / "scenes" / "Yard.json", R"({"objects": [
            {"name": "Sign", "components": [{"type": "ModelRenderer", "model": "sign"}]},
            {"name": "Logo", "components": [{"type": "Image", "texture": "logo.png"}]},
            {"template": "Bus", "name": "Bus1", "set": {":SceneTestHolder": {"count": 7}}}
        ]})");
    }
};

}  // namespace

// The game's own scenes, kept by one library and read back by a fresh cache (as the next
// run does), equal the full check's in every object, component and value.
TEST(CheckedSceneCache, AKeptSceneReadsBackAsTheFullCheckGivesIt) {
    TempFolder cache("haulway-kept-cache");
    for (const char* name : {"GamePlay", "ParkingScene", "Mainmenu"}) {
        // This library is given no cache folder, so its answer comes from the full check and
        // serves as the reference.
        SceneLibrary full(HAULWAY_ASSETS_DIR);
        std::string error;
        auto checked = full.parseScene(name, error);
        ASSERT_TRUE(checked) << error;

        SceneLibrary keeping(HAULWAY_ASSETS_DIR);
        keeping.keepCheckedScenesIn(cache.path());
        ASSERT_TRUE(keeping.parseScene(name, error)) << error;
        CheckedSceneCache kept(cache.path(), HAULWAY_ASSETS_DIR);
        // Checked apart from the load, so a scene that was not written is told from one that was
        // written but refused.
        ASSERT_TRUE(fs::exists(kept.fileFor(name))) << name;
        auto back = kept.load(name);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(describe(*back), describe(*checked)) << name;
    }
}

// Whatever changed, the next load gives what the files now say, or the checker's message.
TEST(CheckedSceneCache, AChangedFileOrAssetMakesTheKeptSceneStale) {
    // A row sets one of the two expectations and leaves the other null: a changed file gives a new
    // description, a removed one an error.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        const char* expectInDesc;  // or null: the load fails
        const char* expectError;
    };
    const std::vector<Case> cases{
        {"a template the scene places",
         [](const fs::path& dir) {
             // The fixture has to contain this exact text: a failed find returns npos, and replace
             // then throws. Nine characters give way to nine, moving the Door's x from 1 to 3.
             std::string text = readAll(dir / "templates" / "Bus.json");
             text.replace(text.find("[1, 0, 0]"), 9, "[3, 0, 0]");
             rewrite(dir / "templates" / "Bus.json", text);
         },
         "Door tag=Untagged active=1 parent=2 pos=3,0,0", nullptr},
        {"the scene file itself",
         [](const fs::path& dir) {
             std::string text = readAll(dir / "scenes" / "Yard.json");
             text.replace(text.find("\"count\": 7"), 10, "\"count\": 9");
             rewrite(dir / "scenes" / "Yard.json", text);
         },
         "count: [1]9", nullptr},
        {"a model a field names, removed",
         [](const fs::path& dir) { fs::remove(dir / "models" / "sign.glb"); }, nullptr,
         "scenes/Yard.json: Sign: ModelRenderer.model: unknown model \"sign\" (no models/sign.glb)"},
        {"a picture a field names, removed",
         [](const fs::path& dir) { fs::remove(dir / "images" / "logo.png"); }, nullptr, "no picture images/logo.png"},
        {"a placed template, removed",
         [](const fs::path& dir) { fs::remove(dir / "templates" / "Bus.json"); }, nullptr, "unknown template 'Bus'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh assets and a fresh cache for each case, so a file removed in one is back for the
        // next.
        Assets a;
        std::string error;
        {
            SceneLibrary first(a.dir);
            first.keepCheckedScenesIn(a.cache.path());
            ASSERT_TRUE(first.parseScene("Yard", error)) << error;
        }
        // Shows the kept scene was usable before the change; without this, the refusal below would
        // also pass for a file that was never accepted.
        ASSERT_TRUE(CheckedSceneCache(a.cache.path(), a.dir).load("Yard"));
        c.change(a.dir);
        EXPECT_FALSE(CheckedSceneCache(a.cache.path(), a.dir).load("Yard"));

        // The run after the change, with the outdated file still in the cache folder: it must
        // report the removed asset instead of answering from there.
        SceneLibrary next(a.dir);
        next.keepCheckedScenesIn(a.cache.path());
        error.clear();
        auto desc = next.parseScene("Yard", error);
        if (c.expectInDesc) {
            ASSERT_TRUE(desc) << error;
            EXPECT_NE(describe(*desc).find(c.expectInDesc), std::string::npos) << describe(*desc);
        } else {
            EXPECT_FALSE(desc);
            EXPECT_NE(error.find(c.expectError), std::string::npos) << error;
        }
    }
}

// A kept file cut short, with any byte changed, empty or foreign is not used; the full
// check runs and keeps a sound one again.
TEST(CheckedSceneCache, ADamagedKeptFileIsNotUsed) {
    Assets a;
    std::string error;
    SceneLibrary full(a.dir);
    auto checked = full.parseScene("Yard", error);
    ASSERT_TRUE(checked) << error;
    // One cache object serves the whole loop, so `load` has to look at the file on each call for
    // the alternating refusals and successes below to hold.
    CheckedSceneCache kept(a.cache.path(), a.dir);
    {
        SceneLibrary first(a.dir);
        first.keepCheckedScenesIn(a.cache.path());
        ASSERT_TRUE(first.parseScene("Yard", error));
    }
    const fs::path file = kept.fileFor("Yard");
    const std::string sound = readAll(file);
    // Above 100 bytes the four cuts below are all different and all shorter than the file: for 101
    // bytes they fall at 7, 33, 50 and 100.
    ASSERT_GT(sound.size(), 100u);

    std::vector<std::pair<std::string, std::string>> damaged{{"empty", ""}, {"foreign", std::string(300, 'x')}};
    for (std::size_t cut : {std::size_t{7}, sound.size() / 3, sound.size() / 2, sound.size() - 1})
        damaged.push_back({"cut at " + std::to_string(cut), sound.substr(0, cut)});
    // The step spreads at most 17 positions over the file, starting with its first byte: 1700
    // bytes give a step of 101 and offsets 0, 101 and so on up to 1616.
    for (std::size_t at = 0; at < sound.size(); at += sound.size() / 17 + 1) {
        std::string flipped = sound;
        // XOR with a non-zero value changes the byte whatever it held, so no variant equals the
        // sound file by chance.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);
        damaged.push_back({"byte " + std::to_string(at) + " changed", flipped});
    }
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        write(file, bytes);
        EXPECT_FALSE(kept.load("Yard"));
        SceneLibrary next(a.dir);
        next.keepCheckedScenesIn(a.cache.path());
        auto desc = next.parseScene("Yard", error);
        ASSERT_TRUE(desc) << error;
        EXPECT_EQ(describe(*desc), describe(*checked));
        // The same cache object now accepts the file, so the library must have replaced the
        // damaged one after its full check.
        auto again = kept.load("Yard");
        ASSERT_TRUE(again);
        EXPECT_EQ(describe(*again), describe(*checked));
    }
}
