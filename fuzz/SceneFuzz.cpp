// Scene text through the loader as a scene file would go: parse and check it (placing the
// game's own templates), build it, and run three frames of what was built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto runtime = fuzzRuntime();
    hw::Runtime& rt = *runtime;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto desc = rt.scenes().parseSceneText(text, "fuzz.json", error);
    if (!desc) return 0;
    rt.setScene(*desc);
    for (int i = 0; i < 3; ++i) rt.step(1.0f / 60);
    return 0;
}
