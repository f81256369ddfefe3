#pragma once
// A component whose operations note what reached them, for binding tests.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace uitest {

struct UiProbe : hw::Behaviour {
    std::vector<std::string> heard;
    void record(int n) { heard.push_back("record " + std::to_string(n)); }
    void ping() { heard.push_back("ping"); }
};

}  // namespace uitest
