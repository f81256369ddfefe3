#pragma once
// Timed sequences: a component's coroutine member that runs in steps separated by
// waits of game time. `co_await wait(1.0f)` waits a second of game time; `co_await wait(0)`
// resumes on a later frame. The runtime owns every running sequence and binds it to the
// scene object of the component that started it (Component::startSequence).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace hw {

struct SequencePromise;

/// A running timed sequence. Move-only; hand it to Component::startSequence.
class [[nodiscard]] Sequence {
public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

/// What a suspended sequence waits for.
struct WaitRequest {
    float seconds = 0;   ///< game seconds; 0 means "a later frame"
    bool pending = false;
};

struct SequencePromise {
    WaitRequest wait;
    bool finished = false;

    Sequence get_return_object() { return Sequence{Sequence::Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspend at the end so the scheduler sees `finished` and destroys the frame itself.
    std::suspend_always final_suspend() noexcept {
        finished = true;
        return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // components never throw
};

/// Awaitable returned by wait(): records the wait on the promise and suspends.
struct WaitAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {seconds < 0 ? 0 : seconds, true};
    }
    void await_resume() const noexcept {}
};

/// Wait `seconds` of game time (stands still while the time scale is 0); 0 = next frame.
inline WaitAwaiter wait(float seconds) { return WaitAwaiter{seconds}; }
// Exact matches for integer and double literals, so wait(0) never means POSIX wait(int*).
inline WaitAwaiter wait(int seconds) { return WaitAwaiter{static_cast<float>(seconds)}; }
inline WaitAwaiter wait(double seconds) { return WaitAwaiter{static_cast<float>(seconds)}; }

}  // namespace hw
