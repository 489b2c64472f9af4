#pragma once
// NodeTween: a scripted animation of 3D properties (a node's position, scale, Euler rotation,
// or any value through a setter), with waits and callbacks, run by the scene's frame. It is a
// child of the node it belongs to, so it runs only while that node can process (a paused
// combat halts its swing arcs) and dies with it; it frees itself when done or killed. Steps
// run one after another; `parallel` joins the next tweener to the previous step. Easing
// follows QEasingCurve, as the interface's tweens do.

#include <QEasingCurve>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/signal.h"
#include "world/render/node.h"

class NodeTween : public Node {
public:
    // A new tween bound to owner (added as its child).
    static NodeTween* create(Node* owner);

    NodeTween* tween_value(std::function<void(float)> apply, float from, float to, double seconds,
                           const QEasingCurve& curve = QEasingCurve::Linear);
    // From the node's value when the step starts to `to`.
    NodeTween* position(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve = QEasingCurve::Linear);
    NodeTween* scale(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve = QEasingCurve::Linear);
    NodeTween* euler(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve = QEasingCurve::Linear);
    NodeTween* interval(double seconds);
    NodeTween* callback(std::function<void()> fn);
    NodeTween* parallel();

    // Stops where it stands: every value keeps what it was last given.
    void kill();
    bool is_running() const { return running_; }
    void process(double delta) override;

    Signal<> finished;

private:
    explicit NodeTween(std::string name) : Node(std::move(name)) {}
    struct Tweener {
        double seconds = 0.0;
        QEasingCurve curve;
        std::function<void()> start;
        std::function<void(double)> apply;  // eased progress 0 … 1
        bool started = false;
    };
    NodeTween* append(Tweener tweener);
    NodeTween* vector_property(Node* target, const glm::vec3& to, double seconds, const QEasingCurve& curve,
                               std::function<glm::vec3(Node&)> read, std::function<void(Node&, const glm::vec3&)> write);

    std::vector<std::vector<Tweener>> steps_;
    bool join_next_ = false;
    std::size_t current_ = 0;
    double elapsed_ = 0.0;
    bool running_ = true;
};
