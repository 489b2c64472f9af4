#pragma once
// NodeHandle: a weak reference to a node that reads null once the node is destroyed. Effects,
// timers and callbacks keep handles instead of raw pointers, because a node may be freed
// (`Node::queue_free`) while they still hold it. Copyable; costs one shared counter.

#include <memory>

class Node;

// The liveness cell a node shares with its handles; the node clears it when destroyed.
struct NodeLife {
    Node* node = nullptr;
};

template <class T>
class NodeHandle {
public:
    NodeHandle() = default;
    NodeHandle(std::shared_ptr<NodeLife> life, T* node) : life_(std::move(life)), node_(node) {}

    // The node, or nullptr once it has been destroyed (or for an empty handle).
    T* get() const { return life_ && life_->node ? node_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        node_ = nullptr;
    }

private:
    std::shared_ptr<NodeLife> life_;
    T* node_ = nullptr;
};
