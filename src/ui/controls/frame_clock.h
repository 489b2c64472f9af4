#pragma once
// FrameClock: the one frame tick of the interface, a process-wide service driven by the shell
// (one tick(seconds) per drawn frame) and stepped directly by tests. Qt delivers input from
// its event loop before the tick; a tick then runs, in order:
//   per-frame callbacks -> timers, waits and tweens -> the layout pass -> deferred calls ->
//   paint callbacks -> deletion of the items queued for freeing.
// The clock can be paused (the node tree's pause): callbacks, timers, waits and tweens made
// with Pause::Stops then stand still, while those made with Pause::Continues (overlays that
// keep working in a pause) go on. Everything bound to an owner QObject ends with the owner.
//
// Coroutines: a FrameTask handed to spawn() may co_await frames(n), seconds(s) and
// until(condition); any number of tasks wait at once.

#include <QPointer>
#include <coroutine>
#include <functional>
#include <memory>

#include "core/frame_task.h"

class QGraphicsItem;
class QObject;
class Tween;

class FrameClock {
public:
    enum class Pause { Stops, Continues };

    // A one-shot timer: fires its callback once after its time, unless cancelled first. A
    // paused timer keeps the time it has left.
    class Timer {
    public:
        void set_paused(bool paused) { paused_ = paused; }
        void cancel() { cancelled_ = true; }
        // Waiting to fire: neither fired nor cancelled nor orphaned by its owner.
        bool is_active() const { return !fired_ && !cancelled_; }
        double time_left() const { return time_left_; }

    private:
        friend class FrameClock;
        double time_left_ = 0.0;
        bool paused_ = false;
        bool cancelled_ = false;
        bool fired_ = false;
        bool has_owner_ = false;
        Pause mode_ = Pause::Continues;
        QPointer<QObject> owner_;
        std::function<void()> fire_;
    };

    // One frame: advances everything by seconds (negative counts as 0).
    static void tick(double seconds);
    static long long frame() { return frame_; }   // ticks so far
    static double time() { return time_; }       // seconds of ticks so far
    static void set_paused(bool paused) { paused_ = paused; }
    static bool paused() { return paused_; }

    // fn(seconds) every tick until the owner dies or remove(id); returns the id.
    static int on_frame(QObject* owner, std::function<void(double)> fn,
                        Pause mode = Pause::Stops);
    // fn() at the end of every tick (the shell repaints, the test harness renders).
    static int on_paint(QObject* owner, std::function<void()> fn);
    static void remove(int id);
    // fn() once in this tick's deferred stage (the next tick's when called after it); calls
    // made by deferred calls run in the same stage.
    static void defer(QObject* owner, std::function<void()> fn);
    // Detaches the item from its parent and its scene now and deletes it after the frame.
    static void queue_free(QGraphicsItem* item);

    // A one-shot timer; the handle may be dropped, the timer still fires.
    static std::shared_ptr<Timer> after(double seconds, QObject* owner, std::function<void()> fn,
                                        Pause mode = Pause::Stops);

    // A tween bound to owner (killed when the owner dies); see Tween. The clock deletes it
    // once it has finished or been killed; hold it in a QPointer.
    static Tween* create_tween(QObject* owner);

    // --- coroutines ---
    // Runs the task until its first wait and keeps it until it finishes or its owner dies.
    static void spawn(FrameTask task, QObject* owner = nullptr);

    struct Wait {
        enum class Kind { Frames, Seconds, Until };
        Kind kind;
        long long frames = 0;
        double seconds = 0.0;
        std::function<bool()> condition;
        Pause mode = Pause::Stops;
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> handle) const;
        void await_resume() const noexcept {}
    };
    // Resumes n ticks later (n <= 0: at once).
    static Wait frames(long long n) { return Wait{Wait::Kind::Frames, n, 0.0, {}, Pause::Stops}; }
    // Resumes once the ticks since the wait add up to s seconds.
    static Wait seconds(double s, Pause mode = Pause::Stops) {
        return Wait{Wait::Kind::Seconds, 0, s, {}, mode};
    }
    // Resumes at the first tick at which condition() holds (at once if it holds now).
    // With g++ 12, a lambda that captures a non-trivial value (a string, a QPointer) must not
    // be built inside the co_await expression itself: the compiler destroys that temporary
    // twice. Name the wait first: `auto wait = FrameClock::until(...); co_await wait;`.
    static Wait until(std::function<bool()> condition) {
        return Wait{Wait::Kind::Until, 0, 0.0, std::move(condition), Pause::Stops};
    }

    // Drops every callback, timer, tween, task and queued free, deleting the queued items,
    // and sets the counters to 0.
    static void reset_for_tests();

private:
    static void run_timers_and_waits(double seconds);
    static void run_deferred();
    static void free_queued();

    static inline long long frame_ = 0;
    static inline double time_ = 0.0;
    static inline bool paused_ = false;
};
