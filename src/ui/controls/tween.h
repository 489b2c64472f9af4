#pragma once
// Tween: a scripted animation of properties, methods, pauses and callbacks, run by the frame
// clock (FrameClock::create_tween makes one, bound to an owner). Steps run one after another;
// parallel() joins the next tweener to the previous step. Values are interpolated by
// QVariantAnimation (numbers, points, sizes, rects, colours) along a QEasingCurve. kill()
// stops a tween where it stands: every value keeps what it was last given. The clock deletes
// a tween once it has finished or been killed, so hold it in a QPointer.

#include <QByteArray>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/frame_clock.h"

class Tween : public QObject {
    Q_OBJECT
public:
    ~Tween() override;

    // Animates target's property to `to` over seconds, from its value when the step starts
    // (or from `from` when given).
    Tween* property(QObject* target, const char* name, const QVariant& to, double seconds,
                    const QEasingCurve& curve = QEasingCurve::Linear, const QVariant& from = {});
    // Calls fn with values from `from` to `to` over seconds.
    Tween* method(std::function<void(const QVariant&)> fn, const QVariant& from,
                  const QVariant& to, double seconds,
                  const QEasingCurve& curve = QEasingCurve::Linear);
    Tween* interval(double seconds);
    Tween* callback(std::function<void()> fn);
    // The next tweener runs alongside the previous one.
    Tween* parallel();
    // Every following tweener runs alongside the previous ones (or, false, after them).
    Tween* set_parallel(bool parallel);
    // Runs the steps this many times; 0 repeats until killed.
    Tween* set_loops(int loops);
    FrameClock::Pause pause_mode() const { return pause_mode_; }

    void kill();
    bool is_running() const { return running_; }
    // Advances the tween; the clock calls it once a tick.
    void step(double seconds);

signals:
    void finished();

private:
    friend class FrameClock;
    explicit Tween(QObject* owner);
    struct Tweener;
    void append(std::unique_ptr<Tweener> tweener);
    bool owner_gone() const { return has_owner_ && !owner_; }

    QPointer<QObject> owner_;
    bool has_owner_ = false;
    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    bool join_next_ = false;
    bool all_parallel_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    size_t current_ = 0;
    double step_elapsed_ = 0.0;
    bool running_ = true;
    FrameClock::Pause pause_mode_ = FrameClock::Pause::Stops;
};
