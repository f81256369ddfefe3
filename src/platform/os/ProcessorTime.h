#pragma once
// Processor time so far, in seconds: a frame's own cost, without the time the machine gave
// to other work meanwhile (on a busy machine a frame is often set aside for a tick).
#include <time.h>

namespace hw {

namespace detail {
inline double clockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace detail

/// The calling thread's.
inline double threadCpuSeconds() { return detail::clockSeconds(CLOCK_THREAD_CPUTIME_ID); }
/// Every thread's of the process together.
inline double processCpuSeconds() { return detail::clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace hw
