// Console lines, one per input line, against a small scene of engine objects: a canvas
// with a button and a label, a body with colliders, a sound source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzRuntime.h"
#include "platform/console/Console.h"

namespace {

const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
    {"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text", "text": "Paused"}]},
    {"name": "Play", "components": [{"type": "UiRect", "size": [200, 80, 0]}, {"type": "Image"},
                                    {"type": "Button"}]}]},
  {"name": "Bus", "tag": "Player", "position": [0, 1, 0], "components": [
    {"type": "RigidBody"}, {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "AudioSource", "clip": "door"}]},
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]}
]})";

// Running time is what a script asks for; a fuzzer asking for hours of frames finds only
// slowness. Lines that would run more than a few hundred frames are left out.
bool tooLong(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    for (std::string_view cmd : {"advance", "frames"}) {
        if (!line.starts_with(cmd)) continue;
        const double amount = std::strtod(std::string(line.substr(cmd.size())).c_str(), nullptr);
        return !(amount <= (cmd == "advance" ? 5.0 : 300.0));
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto runtime = fuzzRuntime();
    hw::Runtime& rt = *runtime;
    std::string error;
    auto desc = rt.scenes().parseSceneText(kScene, "console-fuzz.json", error);
    if (!desc) std::abort();  // the harness's own scene must load
    rt.setScene(*desc);
    hw::Console console(rt);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        // A long frame time makes every later "advance" slow in the same way.
        if (tooLong(line) || line.find("frametime") != std::string_view::npos) continue;
        console.run(line);
    }
    return 0;
}
