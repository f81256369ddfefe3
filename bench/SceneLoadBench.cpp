// Cost of checking and building a scene file of 2,000 objects: 100 groups of 19 parts,
// each part with a few plain fields and two references.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/scene/SceneDesc.h"

using namespace hw;

namespace {

// Filled from the scene text by field name. The two pointers are written there as object paths, so
// building has to look up the target object and, for next, its Part component.
struct Part : Behaviour {
    int index = 0;
    float speed = 0;
    Vec3 offset{};
    SceneObject* group = nullptr;
    Part* next = nullptr;
};
// The type name and these field names are the JSON keys generatedScene() writes; a rename here has
// to be made there too.
HW_REGISTER(Part, "BenchPart") {
    c.field("index", &Part::index)
        .field("speed", &Part::speed)
        .field("offset", &Part::offset)
        .field("group", &Part::group)
        .field("next", &Part::next);
}

constexpr int kGroups = 100;
constexpr int kPartsPerGroup = 19;  // with its group object: 20 objects a group

// Writes the JSON by hand, one line per part, with quality of output depending on exact nesting:
// each group opens a children list that its last line closes.
std::string generatedScene() {
    std::string s = "{\"objects\": [\n";
    for (int g = 0; g < kGroups; ++g) {
        std::string group = "Group" + std::to_string(g);
        s += "  {\"name\": \"" + group + "\", \"position\": [" + std::to_string(g) + ", 0, 0], \"children\": [\n";
        for (int i = 0; i < kPartsPerGroup; ++i) {
            // Links the parts of a group in a ring: part 0 names part 1, and part 18 wraps to (18
            // + 1) % 19 = 0. All but the last link point to a part that appears later in the text.
            int next = (i + 1) % kPartsPerGroup;
            // Part names repeat in every group, so a reference carries its group, as in
            // "Group7/Part3".
            s += "    {\"name\": \"Part" + std::to_string(i) + "\", \"tag\": \"part\", \"rotation\": [0, " +
                 std::to_string(i * 10) + ", 0], \"components\": [{\"type\": \"BenchPart\", \"index\": " +
                 std::to_string(i) + ", \"speed\": 1.5, \"offset\": [0, 1, 2], \"group\": \"" + group +
                 "\", \"next\": \"" + group + "/Part" + std::to_string(next) + "\"}]}";
            // JSON allows no comma after the last element, so the separator depends on whether
            // another part follows; the groups do the same below.
            s += i + 1 < kPartsPerGroup ? ",\n" : "\n";
        }
        s += g + 1 < kGroups ? "  ]},\n" : "  ]}\n";
    }
    return s + "]}\n";
}

RuntimeServices quiet() {
    RuntimeServices s;
    s.echoLog = false;
    return s;
}

}  // namespace

// Times parsing and building together. The description and the scene are locals of the loop body,
// so releasing them counts as well.
static void BM_ParseAndBuildScene2000(benchmark::State& state) {
    Runtime rt(quiet());
    const std::string text = generatedScene();
    std::size_t objects = 0;
    for (auto _ : state) {
        std::string error;
        auto desc = rt.scenes().parseSceneText(text, "bench.json", error);
        if (!desc) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto scene = rt.scenes().build(*desc, rt);
        objects = desc->objects.size();
        // Keeps the optimiser from treating the built scene as unused.
        benchmark::DoNotOptimize(scene.get());
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ParseAndBuildScene2000)->Unit(benchmark::kMillisecond);

// A level restart builds again from the checked description it already has.
static void BM_BuildScene2000(benchmark::State& state) {
    // Parsing happens once, before the loop, so only building is timed; the gap to the benchmark
    // above is roughly the cost of parsing and checking.
    Runtime rt(quiet());
    std::string error;
    auto desc = rt.scenes().parseSceneText(generatedScene(), "bench.json", error);
    if (!desc) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto scene = rt.scenes().build(*desc, rt);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_BuildScene2000)->Unit(benchmark::kMillisecond);
