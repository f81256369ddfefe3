#pragma once
// Runtime services for tests: the headless defaults with the log kept off stderr.
#include "platform/Runtime.h"

namespace testsupport {

inline hw::RuntimeServices quietServices() {
    hw::RuntimeServices s;
    s.echoLog = false;
    return s;
}

}  // namespace testsupport
