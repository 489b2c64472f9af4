#pragma once
// NodeTimer: a one-shot timer of the scene: it calls its callback once, after its time of
// frames in which its owner could process, and frees itself. It is a child of its owner, so
// switching the owner's processing off pauses it and freeing the owner cancels it. Transient
// effects free themselves this way (a burst of sparks freed 0.9 s after it was made).

#include <functional>

#include "world/render/node.h"

class NodeTimer : public Node {
public:
    static NodeTimer* after(Node* owner, double seconds, std::function<void()> fn);

    double time_left() const { return time_left_; }
    void cancel();
    bool is_active() const { return active_; }
    void process(double delta) override;

private:
    NodeTimer(double seconds, std::function<void()> fn)
        : Node("Timer"), time_left_(seconds), fire_(std::move(fn)) {}
    double time_left_;
    std::function<void()> fire_;
    bool active_ = true;
};
