/*
 * Depth-first walks over the node tree answer the scene's lookups: the default camera, the members
 * of a group, the nodes to run. A frame works from handles rather than pointers, since a callback
 * can free nodes later in the list. Nodes handed over through `defer_free` stay alive in `freed_`
 * until a flush destroys them.
 */
#include "world/render/scene.h"

#include "world/render/camera.h"

namespace {

Camera* first_camera(Node* node) {
    if (auto* camera = dynamic_cast<Camera*>(node)) return camera;
    for (const auto& c : node->children()) {
        if (Camera* found = first_camera(c.get())) return found;
    }
    return nullptr;
}

void collect_group(Node* node, const std::string& group, std::vector<Node*>& out) {
    if (node->is_in_group(group)) out.push_back(node);
    for (const auto& c : node->children()) collect_group(c.get(), group, out);
}

void collect_processing(Node* node, std::vector<NodeHandle<Node>>& out) {
    // Returning before the loop leaves out the whole subtree, whatever mode the children have.
    if (node->process_mode() == Node::ProcessMode::Disabled) return;
    out.push_back(node->handle());
    for (const auto& c : node->children()) collect_processing(c.get(), out);
}

}  // namespace

Scene::Scene() : root_(std::make_unique<Node>("root")), environment_(std::make_shared<Environment>()) {
    root_->set_scene_recursive(this);
}

Scene::~Scene() {
    // Resetting the root here, while `freed_` is still a live member, gives node destructors a
    // valid list to defer into; by declaration order alone `freed_` would end before `root_`.
    freed_.clear();
    root_.reset();
}

Camera* Scene::camera() const {
    // A camera outside this scene is passed over but its handle is kept, so it takes over again if
    // it returns.
    if (Camera* c = camera_.get(); c && c->scene() == this) return c;
    return first_camera(root_.get());
}

void Scene::set_camera(Camera* camera) { camera_ = Node::handle_of(camera); }

std::shared_ptr<Environment> Scene::effective_environment() const {
    if (Camera* c = camera(); c && c->environment()) return c->environment();
    return environment_ ? environment_ : std::make_shared<Environment>();
}

void Scene::process_frame(double delta) {
    time_ += delta;
    // A snapshot, so callbacks may add, move or free nodes while the frame runs; a node freed
    // or detached before its turn is skipped.
    std::vector<NodeHandle<Node>> order;
    collect_processing(root_.get(), order);
    for (const auto& h : order) {
        Node* node = h.get();
        if (!node || node->scene() != this || !node->can_process()) continue;
        node->process(delta);
    }
    flush_freed();
}

void Scene::flush_freed() {
    // Destroying a node may free others (a destructor's queue_free): drain until empty.
    while (!freed_.empty()) {
        // Moving the list out first lets destructors append to `freed_` while the batch is being
        // destroyed.
        std::vector<std::unique_ptr<Node>> batch = std::move(freed_);
        freed_.clear();
        batch.clear();
    }
}

std::vector<Node*> Scene::nodes_in_group(const std::string& group) const {
    std::vector<Node*> out;
    collect_group(root_.get(), group, out);
    return out;
}
