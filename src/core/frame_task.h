#pragma once
// FrameTask: the coroutine type of code written as straight lines that wait frame by frame:
// the match engine's phase loop (a "frame" is one call of the engine's advance(seconds), so the
// whole match runs on explicit time and tests or tools can drive it as fast as they like), the
// start-up checks and the screens' waits. Tasks start lazily when awaited (or started) and
// resume their parent when they finish; destroying a task destroys the coroutines it is
// waiting on.

#include <coroutine>
#include <exception>
#include <utility>

class FrameTask {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        FrameTask get_return_object() {
            return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    FrameTask() = default;
    FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { reset(); }

    // Runs a top-level task until its first wait.
    void start() {
        if (handle_ && !handle_.done()) handle_.resume();
    }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a child task runs it at once; the parent goes on when it finishes.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    explicit FrameTask(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// The point where a task waits for the next frame. Only one coroutine chain waits at a time.
class FrameScheduler {
public:
    struct NextFrame {
        FrameScheduler* scheduler;
        bool await_ready() const noexcept { return false; }
        // Kept out of line: clang 14 crashes at -O2 splitting a coroutine it was inlined into.
        [[gnu::noinline]] void await_suspend(std::coroutine_handle<> waiting) noexcept {
            scheduler->waiting_ = waiting;
        }
        void await_resume() const noexcept {}
    };

    NextFrame next_frame() { return NextFrame{this}; }

    // Resumes whatever waits for a frame; returns false when nothing was waiting.
    bool run_frame() {
        if (!waiting_) return false;
        auto waiting = std::exchange(waiting_, {});
        waiting.resume();
        return true;
    }
    void forget() { waiting_ = {}; }

private:
    std::coroutine_handle<> waiting_;
};
