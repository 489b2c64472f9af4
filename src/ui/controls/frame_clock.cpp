/*
 * Keeps one process-wide ClockState and advances it once per tick(). Registrations from on_frame,
 * defer, after, spawn and the rest only append to its lists; the tick walks those lists stage by
 * stage and sweeps out what has ended. User code runs in the middle of these walks and may
 * register, remove or spawn again, so the loops work on indexes, copies or moved-out batches.
 * Coroutines reach the clock through Wait::await_suspend, which files a Waiter tagged with the
 * current task, and run_timers_and_waits resumes it later.
 */
#include "ui/controls/frame_clock.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <algorithm>
#include <vector>

#include "ui/controls/control.h"
#include "ui/controls/tween.h"

namespace {

// An owner that was given and has since died ends what it owns.
struct Owned {
    QPointer<QObject> owner;
    // Tells "no owner given" from "owner died", which a null QPointer alone cannot; without an
    // owner the entry counts as alive.
    bool has_owner = false;
    explicit Owned(QObject* o = nullptr) : owner(o), has_owner(o != nullptr) {}
    bool alive() const { return !has_owner || owner; }
};

struct FrameCallback {
    int id;
    Owned owner;
    std::function<void(double)> fn;
    FrameClock::Pause mode;
    bool removed = false;
};

struct PaintCallback {
    int id;
    Owned owner;
    std::function<void()> fn;
    bool removed = false;
};

struct Deferred {
    Owned owner;
    std::function<void()> fn;
};

struct Doomed {
    QGraphicsItem* item;
    QPointer<QObject> object;  // set for QGraphicsObjects, which may die before the frame ends
    // Recorded when queued, because a null object later could mean either a plain item or a
    // QGraphicsObject that has died, and the latter must not be deleted through item.
    bool is_object;
};

struct Task {
    int id;
    FrameTask task;
    Owned owner;
};

// A suspended coroutine and what it waits for. kind picks which of frames_left, seconds_left and
// condition counts; task_id is 0 when the wait was not made inside a spawned task.
struct Waiter {
    FrameClock::Wait::Kind kind;
    long long frames_left;
    double seconds_left;
    std::function<bool()> condition;
    FrameClock::Pause mode;
    std::coroutine_handle<> handle;
    int task_id;
};

struct ClockState {
    // One sequence serves frame callbacks, paint callbacks and tasks, so remove() can look an id
    // up in both callback lists without a mix-up. The first id is 1, which leaves 0 free for "no
    // task".
    int next_id = 0;
    std::vector<FrameCallback> frame_callbacks;
    std::vector<PaintCallback> paint_callbacks;
    std::vector<Deferred> deferred;
    std::vector<Doomed> doomed;
    std::vector<std::shared_ptr<FrameClock::Timer>> timers;
    std::vector<QPointer<Tween>> tweens;
    // Held by pointer so that a Task stays at its address when the vector grows while that task is
    // running.
    std::vector<std::unique_ptr<Task>> tasks;
    std::vector<Waiter> waiters;
    int current_task = 0;  // the spawned task being run, whose waits are tagged with it
};

ClockState& state() {
    static ClockState s;
    return s;
}

Task* find_task(int id) {
    for (auto& task : state().tasks) {
        if (task->id == id) return task.get();
    }
    return nullptr;
}

// Runs a coroutine step on behalf of a spawned task.
template <typename Fn>
void as_task(int id, Fn&& fn) {
    // The previous id is put back afterwards because steps nest: when task 3 spawns task 4, the
    // current task goes 3, 4, 3, and later waits of task 3 are still tagged 3.
    const int previous = std::exchange(state().current_task, id);
    fn();
    state().current_task = previous;
}

void drop_finished_tasks() {
    auto& s = state();
    std::vector<int> dropped;
    std::erase_if(s.tasks, [&](const std::unique_ptr<Task>& task) {
        const bool gone = task->task.done() || !task->owner.alive();
        if (gone) dropped.push_back(task->id);
        return gone;
    });
    if (dropped.empty()) return;
    // The waits go together with their tasks, so that no handle of a dropped coroutine is left to
    // resume.
    std::erase_if(s.waiters, [&](const Waiter& w) {
        return std::find(dropped.begin(), dropped.end(), w.task_id) != dropped.end();
    });
}

}  // namespace

void FrameClock::tick(double seconds) {
    auto& s = state();
    seconds = std::max(0.0, seconds);
    ++frame_;
    time_ += seconds;

    // Callbacks added during the pass start next tick.
    const size_t callbacks = s.frame_callbacks.size();
    for (size_t i = 0; i < callbacks; ++i) {
        const FrameCallback& cb = s.frame_callbacks[i];
        if (cb.removed || !cb.owner.alive()) continue;
        if (paused_ && cb.mode == Pause::Stops) continue;
        // A copy is called, and cb is not touched afterwards, since growth would leave the
        // reference dangling.
        auto fn = cb.fn;  // the vector may grow while fn runs
        fn(seconds);
    }
    std::erase_if(s.frame_callbacks,
                  [](const FrameCallback& cb) { return cb.removed || !cb.owner.alive(); });

    // Runs after the callbacks, so a timer they create already counts this tick: after(0.5) made
    // in a running tick of 0.1 seconds ends it with 0.4 left.
    run_timers_and_waits(seconds);

    // The copy lets a step create tweens without disturbing the loop; a tween deleted meanwhile
    // reads as null and is skipped.
    const std::vector<QPointer<Tween>> tweens = s.tweens;
    for (const QPointer<Tween>& tween : tweens) {
        if (!tween) continue;
        if (paused_ && tween->pause_mode() == Pause::Stops && !tween->owner_gone()) continue;
        tween->step(seconds);
    }
    for (QPointer<Tween>& tween : s.tweens) {
        if (tween && !tween->is_running()) delete tween.data();
    }
    std::erase_if(s.tweens, [](const QPointer<Tween>& t) { return !t; });

    Control::run_layout_pass();
    run_deferred();

    const size_t painters = s.paint_callbacks.size();
    // There is no pause check here: paint callbacks also run while the clock is paused.
    for (size_t i = 0; i < painters; ++i) {
        const PaintCallback& cb = s.paint_callbacks[i];
        if (cb.removed || !cb.owner.alive()) continue;
        auto fn = cb.fn;
        fn();
    }
    std::erase_if(s.paint_callbacks,
                  [](const PaintCallback& cb) { return cb.removed || !cb.owner.alive(); });

    // Comes last, so an item queued in an earlier stage is not deleted by the clock while later
    // stages still run.
    free_queued();
}

void FrameClock::run_timers_and_waits(double seconds) {
    auto& s = state();
    // The copied handles keep each timer alive through its own callback. Timers created by a
    // callback are not in the copy and start counting next tick.
    const auto timers = s.timers;
    for (const auto& timer : timers) {
        if (timer->cancelled_ || timer->fired_) continue;
        // Checked before the pause, so an orphaned timer is cancelled even while it stands still.
        if (timer->has_owner_ && !timer->owner_) {
            timer->cancelled_ = true;
            continue;
        }
        if (timer->paused_ || (paused_ && timer->mode_ == Pause::Stops)) continue;
        timer->time_left_ = std::max(0.0, timer->time_left_ - seconds);
        if (timer->time_left_ <= 0.0) {
            timer->fired_ = true;
            // Moved out so that the captures are released after the call, even if someone keeps
            // the timer's handle. fired_ is already set, so is_active() is false inside the
            // callback.
            auto fire = std::move(timer->fire_);
            if (fire) fire();
        }
    }
    std::erase_if(s.timers, [](const auto& t) { return t->cancelled_ || t->fired_; });

    // Done before the waits are examined, so the condition of a task whose owner has died is not
    // called.
    drop_finished_tasks();
    std::vector<Waiter> ready;
    std::vector<Waiter> waiting;
    for (Waiter& w : s.waiters) {
        bool go = false;
        switch (w.kind) {
        case Wait::Kind::Frames:
            // frames(3) counts 2, 1, 0 and resumes at the third pass.
            go = --w.frames_left <= 0;
            break;
        case Wait::Kind::Seconds:
            if (!(paused_ && w.mode == Pause::Stops)) w.seconds_left -= seconds;
            go = w.seconds_left <= 0.0;
            break;
        case Wait::Kind::Until:
            go = !w.condition || w.condition();
            break;
        }
        (go ? ready : waiting).push_back(std::move(w));
    }
    // Must be stored before anything is resumed: a resumed coroutine may wait again and append to
    // s.waiters, and a later assignment would lose that wait. Such new waits are first counted
    // next tick.
    s.waiters = std::move(waiting);
    for (Waiter& w : ready) {
        if (w.task_id != 0) {
            // A task whose owner died in this pass is not resumed; it is dropped below.
            Task* task = find_task(w.task_id);
            if (!task || !task->owner.alive()) continue;
        }
        as_task(w.task_id, [&] { w.handle.resume(); });
    }
    drop_finished_tasks();
}

void FrameClock::run_deferred() {
    auto& s = state();
    // Calls queued by deferred calls run in the same stage, within a bound that stops a call
    // that keeps queueing itself.
    for (int round = 0; round < 100 && !s.deferred.empty(); ++round) {
        std::vector<Deferred> batch = std::move(s.deferred);
        s.deferred.clear();
        for (Deferred& d : batch) {
            if (d.owner.alive() && d.fn) d.fn();
        }
    }
}

void FrameClock::free_queued() {
    auto& s = state();
    // The list is taken over first, so an item queued by a destructor goes into the emptied list
    // and waits for the next call.
    std::vector<Doomed> doomed = std::move(s.doomed);
    s.doomed.clear();
    for (Doomed& d : doomed) {
        if (d.is_object) {
            delete d.object.data();  // null when it died already
        } else {
            delete d.item;
        }
    }
}

int FrameClock::on_frame(QObject* owner, std::function<void(double)> fn, Pause mode) {
    auto& s = state();
    const int id = ++s.next_id;
    s.frame_callbacks.push_back(FrameCallback{id, Owned(owner), std::move(fn), mode});
    return id;
}

int FrameClock::on_paint(QObject* owner, std::function<void()> fn) {
    auto& s = state();
    const int id = ++s.next_id;
    s.paint_callbacks.push_back(PaintCallback{id, Owned(owner), std::move(fn)});
    return id;
}

// Only marks the entry. Erasing here would shift the indexes if a callback calls this during the
// tick's loop; the tick erases marked entries after the pass. A callback marked before its turn no
// longer runs.
void FrameClock::remove(int id) {
    for (auto& cb : state().frame_callbacks) {
        if (cb.id == id) cb.removed = true;
    }
    for (auto& cb : state().paint_callbacks) {
        if (cb.id == id) cb.removed = true;
    }
}

void FrameClock::defer(QObject* owner, std::function<void()> fn) {
    state().deferred.push_back(Deferred{Owned(owner), std::move(fn)});
}

void FrameClock::queue_free(QGraphicsItem* item) {
    if (!item) return;
    auto& s = state();
    // Queuing the same item twice must not lead to a second delete.
    for (const Doomed& d : s.doomed) {
        if (d.item == item) return;
    }
    if (item->parentItem()) item->setParentItem(nullptr);
    // Removing an item from its scene hands ownership to the caller, so from here on the clock has
    // to delete it.
    if (item->scene()) item->scene()->removeItem(item);
    QGraphicsObject* object = item->toGraphicsObject();
    s.doomed.push_back(Doomed{item, object, object != nullptr});
}

// Even with 0 seconds the callback does not run here but in the next timer pass.
std::shared_ptr<FrameClock::Timer> FrameClock::after(double seconds, QObject* owner,
                                                     std::function<void()> fn, Pause mode) {
    auto timer = std::make_shared<Timer>();
    timer->time_left_ = std::max(0.0, seconds);
    timer->owner_ = owner;
    timer->has_owner_ = owner != nullptr;
    timer->mode_ = mode;
    timer->fire_ = std::move(fn);
    state().timers.push_back(timer);
    return timer;
}

Tween* FrameClock::create_tween(QObject* owner) {
    // The clock holds only a QPointer, so a tween deleted elsewhere turns null and its entry is
    // swept in the next tick.
    auto* tween = new Tween(owner);
    state().tweens.emplace_back(tween);
    return tween;
}

void FrameClock::spawn(FrameTask task, QObject* owner) {
    auto& s = state();
    auto entry = std::make_unique<Task>(Task{++s.next_id, std::move(task), Owned(owner)});
    Task* raw = entry.get();
    s.tasks.push_back(std::move(entry));
    // Copied because the lambda below still needs the id when raw may no longer be used.
    const int id = raw->id;
    as_task(id, [&] { raw->task.start(); });
    // Only this task may go here: the spawner itself may be a task that is running.
    std::erase_if(s.tasks, [id](const auto& t) { return t->id == id && t->task.done(); });
}

// Returning true lets the coroutine go on without suspending, so no Waiter is filed and no tick
// passes.
bool FrameClock::Wait::await_ready() const {
    switch (kind) {
    case Kind::Frames:
        return frames <= 0;
    case Kind::Seconds:
        return seconds <= 0.0;
    case Kind::Until:
        return !condition || condition();
    }
    return true;
}

// Copies the fields into the Waiter, so the clock does not depend on the Wait object afterwards.
void FrameClock::Wait::await_suspend(std::coroutine_handle<> handle) const {
    state().waiters.push_back(
        Waiter{kind, frames, seconds, condition, mode, handle, state().current_task});
}

void FrameClock::reset_for_tests() {
    auto& s = state();
    // The waits go before the tasks whose coroutines they point to. next_id is not reset, so an id
    // from before the reset does not match a later callback.
    s.waiters.clear();
    s.tasks.clear();
    s.frame_callbacks.clear();
    s.paint_callbacks.clear();
    s.deferred.clear();
    s.timers.clear();
    for (QPointer<Tween>& tween : s.tweens) delete tween.data();
    s.tweens.clear();
    free_queued();
    s.current_task = 0;
    frame_ = 0;
    time_ = 0.0;
    paused_ = false;
}
