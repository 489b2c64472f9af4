/*
 * Turns a chain of builder calls into groups of tweeners and plays them against the seconds the
 * caller hands in. Each builder packs its arguments into a Tweener and passes it to append(),
 * which opens a new group or joins the last one. step() works on the group at current_: it starts
 * the tweeners, gives them the same step_elapsed_, and moves on with the unused time once the
 * longest is over. A target is neither read nor written until its group is reached.
 */
#include "ui/controls/tween.h"

#include <QVariantAnimation>
#include <algorithm>

namespace {

// QVariantAnimation's interpolators for a progress the tween computes itself, so the clock,
// not Qt's animation timer, decides the time.
class Interpolator : public QVariantAnimation {
public:
    QVariant at(const QVariant& from, const QVariant& to, qreal progress) const {
        return interpolated(from, to, progress);
    }
};

}  // namespace

struct Tween::Tweener {
    enum class Kind { Property, Method, Interval, Callback };
    Kind kind = Kind::Interval;
    QPointer<QObject> target;
    QByteArray name;
    QVariant from;
    QVariant to;
    bool has_from = false;
    double seconds = 0.0;
    QEasingCurve curve;
    std::function<void(const QVariant&)> method;
    std::function<void()> call;
    bool started = false;
    bool done = false;
    std::unique_ptr<Interpolator> interpolator;

    // Runs again in each loop, because step() clears `started`. Without a given start value the
    // property is read anew, so a second loop begins from whatever the first one left.
    void start() {
        started = true;
        done = false;
        if (kind == Kind::Property && !has_from && target) from = target->property(name);
        // The interpolator needs both ends in one type: an int 1 aimed at a double property
        // becomes 1.0 here.
        if ((kind == Kind::Property || kind == Kind::Method) && from.isValid() && to.isValid() &&
            to.metaType() != from.metaType()) {
            to.convert(from.metaType());
        }
        if (kind == Kind::Property || kind == Kind::Method) {
            // Setting the end points picks Qt's interpolator for their type.
            interpolator = std::make_unique<Interpolator>();
            interpolator->setStartValue(from);
            interpolator->setEndValue(to);
        }
    }

    // Applies the value at `elapsed` seconds into the step.
    void apply(double elapsed) {
        // Beside a 0.5 s tweener, a 0.2 s one stops writing once it is complete, and a callback
        // fires once instead of at each tick.
        if (done) return;
        // Zero length counts as complete, which avoids the division; 0.3 s into a 0.4 s tweener
        // gives 0.75.
        const double t = seconds <= 0.0 ? 1.0 : std::min(1.0, elapsed / seconds);
        if (kind == Kind::Property || kind == Kind::Method) {
            // The last write is `to` itself, so the end value is exact whatever the curve yields
            // at 1.
            const QVariant value =
                t >= 1.0 ? to : interpolator->at(from, to, curve.valueForProgress(t));
            if (kind == Kind::Property) {
                if (target) target->setProperty(name, value);
            } else if (method) {
                method(value);
            }
        }
        if (t >= 1.0) {
            done = true;
            if (kind == Kind::Callback && call) call();
        }
    }
};

Tween::Tween(QObject* owner) : owner_(owner), has_owner_(owner != nullptr) {}

Tween::~Tween() = default;

void Tween::append(std::unique_ptr<Tweener> tweener) {
    // The very first tweener opens a group even after parallel(), as there is nothing to join.
    if ((join_next_ || all_parallel_) && !steps_.empty()) {
        steps_.back().push_back(std::move(tweener));
    } else {
        steps_.emplace_back();
        steps_.back().push_back(std::move(tweener));
    }
    join_next_ = false;
}

Tween* Tween::property(QObject* target, const char* name, const QVariant& to, double seconds,
                       const QEasingCurve& curve, const QVariant& from) {
    auto t = std::make_unique<Tweener>();
    t->kind = Tweener::Kind::Property;
    t->target = target;
    t->name = name;
    t->to = to;
    t->from = from;
    t->has_from = from.isValid();
    t->seconds = seconds;
    t->curve = curve;
    append(std::move(t));
    return this;
}

Tween* Tween::method(std::function<void(const QVariant&)> fn, const QVariant& from,
                     const QVariant& to, double seconds, const QEasingCurve& curve) {
    auto t = std::make_unique<Tweener>();
    t->kind = Tweener::Kind::Method;
    t->method = std::move(fn);
    t->from = from;
    t->has_from = true;
    t->to = to;
    t->seconds = seconds;
    t->curve = curve;
    append(std::move(t));
    return this;
}

Tween* Tween::interval(double seconds) {
    auto t = std::make_unique<Tweener>();
    t->seconds = seconds;
    append(std::move(t));
    return this;
}

Tween* Tween::callback(std::function<void()> fn) {
    auto t = std::make_unique<Tweener>();
    t->kind = Tweener::Kind::Callback;
    t->call = std::move(fn);
    append(std::move(t));
    return this;
}

Tween* Tween::parallel() {
    join_next_ = true;
    return this;
}

Tween* Tween::set_parallel(bool parallel) {
    all_parallel_ = parallel;
    return this;
}

Tween* Tween::set_loops(int loops) {
    loops_ = std::max(0, loops);
    return this;
}

// finished() is not emitted for a killed tween; step() notices the flag after the current apply().
void Tween::kill() { running_ = false; }

void Tween::step(double seconds) {
    if (!running_) return;
    if (owner_gone()) {
        kill();
        return;
    }
    // With groups of 0.2 s and 0.3 s, a tick of 0.25 s completes the first and puts the second at
    // 0.05 s, so long ticks do not stretch the whole.
    double left = std::max(0.0, seconds);
    // A loop of steps that takes no time would repeat forever within one tick.
    bool progressed_in_loop = false;
    while (running_) {
        if (current_ >= steps_.size()) {
            ++loops_done_;
            // A tween without steps finishes at its first tick, even when it is set to repeat.
            if ((loops_ != 0 && loops_done_ >= loops_) || steps_.empty()) {
                running_ = false;
                emit finished();
                return;
            }
            current_ = 0;
            for (auto& group : steps_) {
                for (auto& t : group) t->started = false;
            }
            if (!progressed_in_loop) return;  // the next loop starts next tick
            progressed_in_loop = false;
        }
        auto& group = steps_[current_];
        step_elapsed_ += left;
        left = 0.0;
        double longest = 0.0;
        for (auto& t : group) {
            if (!t->started) t->start();
            longest = std::max(longest, t->seconds);
            t->apply(step_elapsed_);
            if (!running_) return;  // a callback killed the tween
        }
        // The group lasts as long as its longest tweener; step_elapsed_ carries the time over to
        // the next tick.
        if (step_elapsed_ < longest) return;
        if (longest > 0.0) progressed_in_loop = true;
        left = step_elapsed_ - longest;
        step_elapsed_ = 0.0;
        ++current_;
    }
}
