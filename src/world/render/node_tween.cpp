/*
 * Queues tweeners into steps and plays them as frames pass. The builder methods all end in append,
 * which opens a new step or joins the last one, and each returns the tween so calls can be
 * chained. process measures elapsed_ from the start of the current step, starts and applies its
 * tweeners, and moves on once the longest of them is over.
 */
#include "world/render/node_tween.h"

#include <algorithm>

NodeTween* NodeTween::create(Node* owner) {
    // The constructor is private so that a tween always has an owner to run under.
    return owner->add_child(std::unique_ptr<NodeTween>(new NodeTween("Tween")));
}

NodeTween* NodeTween::append(Tweener tweener) {
    // The join flag lasts for one append. With no earlier step there is nothing to join, so the
    // tweener opens the first step.
    if (join_next_ && !steps_.empty()) {
        steps_.back().push_back(std::move(tweener));
    } else {
        steps_.push_back({std::move(tweener)});
    }
    join_next_ = false;
    return this;
}

NodeTween* NodeTween::tween_value(std::function<void(float)> apply, float from, float to, double seconds,
                                  const QEasingCurve& curve) {
    return append({seconds, curve, nullptr, [apply, from, to](double t) { apply(from + (to - from) * static_cast<float>(t)); }});
}

NodeTween* NodeTween::vector_property(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve,
                                      std::function<glm::vec3(Node&)> read,
                                      std::function<void(Node&, const glm::vec3&)> write) {
    auto handle = Node::handle_of(target);
    // Both lambdas share this value: start fills it when the step begins, so a second move of the
    // same node continues from where the first left it. If the target is destroyed meanwhile, both
    // do nothing.
    auto from = std::make_shared<glm::vec3>(0.0f);
    return append({seconds, curve,
                   [handle, from, read] {
                       if (handle) *from = read(*handle.get());
                   },
                   [handle, from, to, write](double t) {
                       if (handle) write(*handle.get(), *from + (to - *from) * static_cast<float>(t));
                   }});
}

NodeTween* NodeTween::position(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve) {
    return vector_property(target, to, seconds, curve, [](Node& n) { return n.position(); },
                           [](Node& n, const glm::vec3& v) { n.set_position(v); });
}

NodeTween* NodeTween::scale(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve) {
    return vector_property(target, to, seconds, curve, [](Node& n) { return n.transform().scale; },
                           [](Node& n, const glm::vec3& v) { n.set_scale(v); });
}

NodeTween* NodeTween::euler(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve) {
    return vector_property(target, to, seconds, curve, [](Node& n) { return n.transform().euler(); },
                           [](Node& n, const glm::vec3& v) { n.set_rotation_euler(v); });
}

NodeTween* NodeTween::interval(double seconds) { return append({seconds, QEasingCurve::Linear, nullptr, nullptr}); }

NodeTween* NodeTween::callback(std::function<void()> fn) {
    // The function sits in the start slot, so it runs once as its step begins and adds no time to
    // it.
    return append({0.0, QEasingCurve::Linear, std::move(fn), nullptr});
}

NodeTween* NodeTween::parallel() {
    join_next_ = true;
    return this;
}

void NodeTween::kill() {
    if (!running_) return;
    running_ = false;
    queue_free();
}

void NodeTween::process(double delta) {
    Node::process(delta);
    if (!running_) return;
    elapsed_ += std::max(delta, 0.0);
    // Several short steps may end within one frame; each starts where the previous ended.
    while (running_ && current_ < steps_.size()) {
        auto& step = steps_[current_];
        double longest = 0.0;
        for (auto& t : step) {
            if (!t.started) {
                t.started = true;
                if (t.start) t.start();
                if (!running_) return;  // a callback may kill the tween
            }
            longest = std::max(longest, t.seconds);
            if (t.apply) {
                // Tweeners of 0.2 s and 0.5 s in one step end together at 0.5 s; the shorter one
                // stays clamped at progress 1 and is given its end value again each frame. A zero
                // duration goes straight to 1.
                const double progress = t.seconds > 0.0 ? std::min(elapsed_ / t.seconds, 1.0) : 1.0;
                t.apply(t.curve.valueForProgress(progress));
            }
        }
        if (elapsed_ < longest) return;
        // Leftover time goes to the next step: with elapsed_ at 0.25 and a 0.1 s step, the next
        // one begins 0.15 s in.
        elapsed_ -= longest;
        ++current_;
    }
    // Cleared before the signal, so a kill from one of its handlers returns at once.
    running_ = false;
    finished.emit();
    queue_free();
}
