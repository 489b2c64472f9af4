/*
 * Maintains the tree: parents own their children, while the parent and scene pointers lead back up
 * without owning. Attaching and removing pass the scene change down the whole subtree, which fires
 * the enter and exit hooks. World matrices, visibility and processing state are worked out on
 * demand by walking up the parents, so nothing needs invalidating when an ancestor changes.
 */
#include "world/render/node.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "world/render/scene.h"

Node::Node(std::string name) : name_(std::move(name)), life_(std::make_shared<NodeLife>()) {
    life_->node = this;
}

Node::~Node() {
    // Cleared before the children go, so whatever their destructors run already sees this node as
    // gone through `life_`.
    life_->node = nullptr;
    children_.clear();
}

void Node::attach(std::unique_ptr<Node> child) {
    if (!child) return;
    if (child->parent_) {
        console::warn("Node '" + child->name_ + "' already has a parent; not added to '" + name_ + "'");
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // Comes last so that the hooks find the parent link and the child list in place.
    if (scene_) raw->set_scene_recursive(scene_);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // Runs while `parent_` is still set, so exit hooks can reach the parent, though its child list
    // no longer holds this node.
    if (owned->scene_) owned->set_scene_recursive(nullptr);
    owned->parent_ = nullptr;
    return owned;
}

// Exit hooks run parent first, each with its old `scene_` still set; enter hooks run children
// first, so a node enters after its whole subtree.
void Node::set_scene_recursive(Scene* scene) {
    if (scene_ == scene) return;
    if (scene_) exiting_scene();
    scene_ = scene;
    for (auto& c : children_) c->set_scene_recursive(scene);
    if (scene_) entered_scene();
}

bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

Node* Node::find(std::string_view name, bool recursive) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    if (!recursive) return nullptr;
    // Direct children were all checked first, so a match among them wins over a deeper one under
    // an earlier child.
    for (const auto& c : children_) {
        if (Node* found = c->find(name, true)) return found;
    }
    return nullptr;
}

void Node::queue_free() {
    if (queued_free_) return;
    if (!parent_) {
        if (scene_) console::warn("The root of a scene cannot free itself; '" + name_ + "' stays");
        return;
    }
    // Set before the removal, so an exit hook that calls `queue_free` again returns early.
    queued_free_ = true;
    // Saved now because `remove_child` clears `scene_`.
    Scene* scene = scene_;
    std::unique_ptr<Node> owned = parent_->remove_child(this);
    if (scene) {
        scene->defer_free(std::move(owned));
    }
    // Outside a scene `owned` goes out of scope here and destroys the node.
}

glm::mat4 Node::global_matrix() const {
    glm::mat4 m = transform_.matrix();
    for (const Node* p = parent_; p; p = p->parent_) m = p->transform_.matrix() * m;
    return m;
}

void Node::look_at(const glm::vec3& target, const glm::vec3& up, bool model_front) {
    const glm::mat4 parent_global = parent_ ? parent_->global_matrix() : glm::mat4(1.0f);
    const glm::vec3 from = glm::vec3(parent_global * glm::vec4(transform_.position, 1.0f));
    glm::vec3 d = target - from;
    if (glm::length(d) < 1e-6f) return;
    d = glm::normalize(d);
    // The node's +z axis in world space. From the origin to (0, 0, -5) with `model_front` false, z
    // is (0, 0, 1), x is (1, 0, 0) and y is (0, 1, 0): no rotation.
    const glm::vec3 z = model_front ? d : -d;
    glm::vec3 ref = up;
    if (glm::length(glm::cross(ref, z)) < 1e-5f) {
        // Looking straight along `up`: any perpendicular reference will do.
        ref = std::abs(z.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    const glm::vec3 x = glm::normalize(glm::cross(ref, z));
    const glm::vec3 y = glm::cross(z, x);
    const glm::quat global_rotation = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
    const glm::quat parent_rotation = Transform::from_matrix(parent_global).rotation;
    // The stored rotation is relative to the parent, so the parent's world rotation is taken out.
    transform_.rotation = glm::normalize(glm::inverse(parent_rotation) * global_rotation);
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

Dict Node::meta(const std::string& key, const Dict& fallback) const {
    auto it = meta_.find(key);
    return it == meta_.end() ? fallback : *it;
}

bool Node::can_process() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->process_mode_ == ProcessMode::Disabled) return false;
    }
    return true;
}

void Node::process(double delta) {
    if (process_callback_) process_callback_(*this, delta);
}
