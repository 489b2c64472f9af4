#include "world/render/node_timer.h"

NodeTimer* NodeTimer::after(Node* owner, double seconds, std::function<void()> fn) {
    return owner->add_child(std::unique_ptr<NodeTimer>(new NodeTimer(seconds, std::move(fn))));
}

void NodeTimer::cancel() {
    if (!active_) return;
    active_ = false;
    queue_free();
}

void NodeTimer::process(double delta) {
    Node::process(delta);
    if (!active_) return;
    time_left_ -= delta;
    if (time_left_ > 0.0) return;
    active_ = false;
    // Freed first: the callback may free the owner, and this timer with it.
    queue_free();
    if (fire_) fire_();
}
