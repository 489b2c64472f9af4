#pragma once
// Node: one element of a 3D scene tree. It has a name, a transform relative to its parent, a
// visibility flag, group names, free-form metadata and a per-frame processing switch, and owns
// its children. Nodes are plain C++ (no GL); the renderer reads them. A node is owned by its
// parent (the root by its `Scene`); `queue_free` detaches it at once and destroys it after the
// frame, so a node may free itself from its own per-frame callback.
//
// Subclasses (meshes, lights, cameras, effects) override `process` or set a callback.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"
#include "world/render/node_handle.h"
#include "world/render/transform.h"

class Scene;

class Node {
public:
    // Whether per-frame processing runs: Inherit follows the parent (a root processes),
    // Disabled stops this node and every child that inherits.
    enum class ProcessMode { Inherit, Disabled };
    using ProcessCallback = std::function<void(Node& self, double delta)>;

    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // --- tree ---
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

    // Takes ownership of `child` (which must have no parent) and returns it.
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        attach(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    // Builds a child of type T in place.
    template <class T, class... Args>
    T* create_child(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Detaches `child` and hands it back; nullptr when it is not a child of this node.
    std::unique_ptr<Node> remove_child(Node* child);
    bool is_ancestor_of(const Node* node) const;

    // The first node named `name` below this one (depth first, children before grandchildren
    // of later children), or nullptr; `recursive` false looks at direct children only.
    Node* find(std::string_view name, bool recursive = true) const;
    template <class T>
    T* find_as(std::string_view name, bool recursive = true) const {
        return dynamic_cast<T*>(find(name, recursive));
    }
    // The nearest ancestor of type T, or nullptr.
    template <class T>
    T* find_parent() const {
        for (Node* p = parent_; p; p = p->parent_) {
            if (auto* typed = dynamic_cast<T*>(p)) return typed;
        }
        return nullptr;
    }

    // --- weak handles and freeing ---
    template <class T = Node>
    NodeHandle<T> handle() {
        return NodeHandle<T>(life_, static_cast<T*>(this));
    }
    template <class T>
    static NodeHandle<T> handle_of(T* node) {
        return node ? node->template handle<T>() : NodeHandle<T>();
    }
    // Detaches the node from its parent now and destroys it at the end of the scene's frame.
    // Outside a scene the node is destroyed at once (unless it is a root, which its owner
    // destroys). Calling it again is harmless.
    void queue_free();

    // --- transform ---
    const Transform& transform() const { return transform_; }
    Transform& transform() { return transform_; }
    void set_transform(const Transform& t) { transform_ = t; }
    void set_position(const glm::vec3& p) { transform_.position = p; }
    glm::vec3 position() const { return transform_.position; }
    void set_rotation_euler(const glm::vec3& euler) { transform_.set_euler(euler); }
    void set_scale(const glm::vec3& s) { transform_.scale = s; }
    // Parent-to-world times local.
    glm::mat4 global_matrix() const;
    glm::vec3 global_position() const { return glm::vec3(global_matrix()[3]); }
    // Turns the node so that its -z (model_front false: cameras, lights) or its +z (model_front
    // true: models) points at `target`, in world space. Nothing when target is at the node.
    void look_at(const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f},
                 bool model_front = false);

    // --- visibility ---
    bool visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    // Visible itself and every ancestor visible.
    bool is_visible_in_tree() const;

    // --- groups ---
    void add_to_group(const std::string& group) { groups_.insert(group); }
    void remove_from_group(const std::string& group) { groups_.erase(group); }
    bool is_in_group(const std::string& group) const { return groups_.count(group) > 0; }
    const std::set<std::string>& groups() const { return groups_; }

    // --- metadata ---
    void set_meta(const std::string& key, Dict value) { meta_[key] = std::move(value); }
    bool has_meta(const std::string& key) const { return meta_.contains(key); }
    // The value under key, or `fallback`.
    Dict meta(const std::string& key, const Dict& fallback = nullptr) const;

    // --- processing ---
    ProcessMode process_mode() const { return process_mode_; }
    void set_process_mode(ProcessMode mode) { process_mode_ = mode; }
    // False when this node or an ancestor it inherits from is Disabled.
    bool can_process() const;
    void set_process_callback(ProcessCallback callback) { process_callback_ = std::move(callback); }
    // One frame of this node's own work; the default runs the callback.
    virtual void process(double delta);

protected:
    // Called after the node (with its subtree) joins a scene, and before it leaves one.
    virtual void entered_scene() {}
    virtual void exiting_scene() {}

private:
    friend class Scene;
    void attach(std::unique_ptr<Node> child);
    void set_scene_recursive(Scene* scene);

    std::string name_;
    Transform transform_;
    bool visible_ = true;
    bool queued_free_ = false;
    ProcessMode process_mode_ = ProcessMode::Inherit;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::set<std::string> groups_;
    Dict meta_ = Dict::object();
    ProcessCallback process_callback_;
    std::shared_ptr<NodeLife> life_;
};
