// The frame clock: stage order, timers, pause, coroutine waits and tweens.

#include "ui/controls/frame_clock.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <string>

#include "ui/controls/box_container.h"
#include "ui/controls/tween.h"

namespace {

// Each case registers work on the static frame clock, advances it with hand-picked tick lengths,
// and checks what ran through counters or a log string. Within a tick the frame callbacks come
// first, then layout, deferred calls and paint. Callbacks, timers and tasks can be tied to an
// owner object whose destruction ends them. The clock also drives tweens and deletes them once
// they are finished or killed, which is why the tests hold them through QPointer.
class FrameClockTest : public ::testing::Test {
protected:
    void TearDown() override { FrameClock::reset_for_tests(); }
};

TEST_F(FrameClockTest, OneTickRunsCallbacksLayoutDeferredThenPaint) {
    std::string order;
    BoxContainer box(Qt::Vertical, 0);
    auto* child = new Control(&box);
    child->set_custom_minimum_size(QSizeF(5, 5));
    // Without an owner, no object's destruction ends the callback. Resizing here, inside the tick,
    // shows that layout picks up changes made by frame callbacks of the same tick.
    FrameClock::on_frame(nullptr, [&](double) {
        order += "frame ";
        box.set_size(QSizeF(30, 30));
    });
    FrameClock::on_paint(nullptr, [&] { order += "paint "; });
    FrameClock::defer(nullptr, [&] {
        // Layout gives the child the box's new width of 30 and leaves its minimum height of 5, so
        // this size tells whether layout has already run.
        order += child->size() == QSizeF(30, 5) ? "deferred-after-layout " : "deferred-early ";
        // A call deferred from a deferred call still runs in this tick, ahead of paint.
        FrameClock::defer(nullptr, [&] { order += "chained "; });
    });
    FrameClock::tick(0.016);
    EXPECT_EQ(order, "frame deferred-after-layout chained paint ");
}

TEST_F(FrameClockTest, OwnersEndTheirCallbacksAndTimers) {
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    FrameClock::on_frame(owner.get(), [&](double) { ++calls; });
    // Adding 100 instead of 1 makes a failure show which of the two ran.
    auto timer = FrameClock::after(0.01, owner.get(), [&] { calls += 100; });
    owner.reset();
    FrameClock::tick(1.0);
    EXPECT_EQ(calls, 0);
    // The handle is still valid after the owner has gone; it just reports a dead timer.
    EXPECT_FALSE(timer->is_active());
}

TEST_F(FrameClockTest, APausedTimerDoesNotFireAndKeepsItsTime) {
    int fired = 0;
    auto timer = FrameClock::after(1.0, nullptr, [&] { ++fired; });
    FrameClock::tick(0.4);
    timer->set_paused(true);
    for (int i = 0; i < 10; ++i) FrameClock::tick(0.5);
    EXPECT_EQ(fired, 0);
    // The five seconds ticked while paused cost nothing: 1.0 - 0.4 is left.
    EXPECT_DOUBLE_EQ(timer->time_left(), 0.6);
    timer->set_paused(false);
    FrameClock::tick(0.5);
    EXPECT_EQ(fired, 0);
    FrameClock::tick(0.1);
    EXPECT_EQ(fired, 1);
    FrameClock::tick(5.0);
    EXPECT_EQ(fired, 1) << "one-shot";
}

TEST_F(FrameClockTest, TreePauseStopsOnlyWhatStopsWithIt) {
    int stops = 0, goes_on = 0, timer_fired = 0;
    FrameClock::on_frame(nullptr, [&](double) { ++stops; });
    FrameClock::on_frame(nullptr, [&](double) { ++goes_on; }, FrameClock::Pause::Continues);
    // The returned handle is dropped, yet the timer fires later, so the caller need not keep it.
    FrameClock::after(0.1, nullptr, [&] { ++timer_fired; });
    FrameClock::set_paused(true);
    FrameClock::tick(1.0);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(goes_on, 1);
    EXPECT_EQ(timer_fired, 0);
    FrameClock::set_paused(false);
    // The timer needs its full 0.1 here, because the second that passed during the pause did not
    // count towards it.
    FrameClock::tick(0.1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(timer_fired, 1);
}

// The coroutine keeps references, not copies, so the log and the flag must outlive the task's last
// resumption.
FrameTask waits_in_turn(std::string& log, bool& flag) {
    log += "a0 ";
    co_await FrameClock::frames(2);
    log += "a-frames ";
    // This wait begins only when the task resumes from the previous one, so the waits add up in
    // sequence.
    co_await FrameClock::seconds(0.5);
    log += "a-seconds ";
    co_await FrameClock::until([&] { return flag; });
    log += "a-flag ";
}

FrameTask waits_once(std::string& log) {
    co_await FrameClock::frames(1);
    log += "b ";
}

TEST_F(FrameClockTest, SeveralTasksWaitAtOnce) {
    std::string log;
    bool flag = false;
    FrameClock::spawn(waits_in_turn(log, flag));
    FrameClock::spawn(waits_once(log));
    // A spawned task runs up to its first wait at once, without a tick; the second task has
    // nothing to log before its own.
    EXPECT_EQ(log, "a0 ");
    FrameClock::tick(0.1);
    EXPECT_EQ(log, "a0 b ");
    FrameClock::tick(0.1);
    EXPECT_EQ(log, "a0 b a-frames ");
    // One tick of 0.3 falls short of the half second; the second brings it to 0.6.
    FrameClock::tick(0.3);
    FrameClock::tick(0.3);
    EXPECT_EQ(log, "a0 b a-frames a-seconds ");
    FrameClock::tick(0.1);
    flag = true;
    FrameClock::tick(0.1);
    EXPECT_EQ(log, "a0 b a-frames a-seconds a-flag ");
}

TEST_F(FrameClockTest, ATaskEndsWithItsOwner) {
    std::string log;
    auto owner = std::make_unique<QObject>();
    FrameClock::spawn(waits_once(log), owner.get());
    // The task is suspended at its wait when the owner dies. Were it resumed by the next tick, it
    // would log "b ".
    owner.reset();
    FrameClock::tick(0.1);
    EXPECT_EQ(log, "");
}

TEST_F(FrameClockTest, TweenStepsOnTheClockAndAStoppedTweenKeepsItsValue) {
    Control item;
    QPointer<Tween> tween = FrameClock::create_tween(&item);
    // parallel() makes the fade run alongside the move instead of after it. A quarter of the
    // second gives x = 25 and an alpha of 1 - 0.25 = 0.75.
    tween->property(&item, "position", QPointF(100, 0), 1.0)
        ->parallel()
        ->property(&item, "modulate", QColor(255, 255, 255, 0), 1.0);
    FrameClock::tick(0.25);
    EXPECT_EQ(item.position(), QPointF(25, 0));
    EXPECT_NEAR(item.opacity(), 0.75, 0.01);
    tween->kill();
    FrameClock::tick(0.25);
    EXPECT_EQ(item.position(), QPointF(25, 0)) << "stops where it stands";
    EXPECT_NEAR(item.opacity(), 0.75, 0.01);
    EXPECT_FALSE(tween) << "the clock deletes a killed tween";
}

TEST_F(FrameClockTest, TweenStepsRunInTurnCarryingLeftoverTimeAndLoop) {
    std::vector<double> seen;
    int calls = 0;
    QPointer<Tween> tween = FrameClock::create_tween(nullptr);
    bool finished = false;
    QObject::connect(tween, &Tween::finished, [&] { finished = true; });
    // One pass lasts 1.0 + 0.5 seconds, with the callback taking no time. Two loops mean two
    // passes in all, not two repeats after the first.
    tween->method([&](const QVariant& v) { seen.push_back(v.toDouble()); }, 0.0, 10.0, 1.0)
        ->interval(0.5)
        ->callback([&] { ++calls; })
        ->set_loops(2);
    FrameClock::tick(0.5);
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.back(), 5.0);
    FrameClock::tick(1.0);  // ends the method step and the interval in one tick
    EXPECT_EQ(calls, 1);
    // The whole second pass fits in this one tick, so its method step, interval and callback must
    // all run before the tick returns.
    FrameClock::tick(1.5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(finished);
    FrameClock::tick(0.1);
    EXPECT_FALSE(tween);
}

TEST_F(FrameClockTest, QueueFreeDetachesNowAndDeletesAfterTheFrame) {
    Control parent;
    QPointer<Control> child = new Control(&parent);
    child->queue_free();
    EXPECT_EQ(child->parentItem(), nullptr);
    EXPECT_TRUE(parent.children().empty());
    // Destruction waits for the tick, so a control may queue its own removal from inside one of
    // its handlers.
    FrameClock::tick(0.016);
    EXPECT_FALSE(child);
}

}  // namespace
