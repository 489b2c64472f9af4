#pragma once
// Scene: one 3D world to draw — the root of its node tree, the camera it is seen through, its
// environment, and the frame loop of its nodes. The main world and every sub-viewport own one.
// `process_frame` runs each processing node once, then destroys the nodes freed during the
// frame (or since the last one). The clock it keeps is the `time` of shader materials.

#include <memory>
#include <string>
#include <vector>

#include "world/render/environment.h"
#include "world/render/node.h"

class Camera;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* root() const { return root_.get(); }

    // The camera drawn through; the first camera found in the tree when none is set.
    Camera* camera() const;
    void set_camera(Camera* camera);

    // The world environment; a camera's own environment replaces it for that camera.
    const std::shared_ptr<Environment>& environment() const { return environment_; }
    void set_environment(std::shared_ptr<Environment> environment) {
        environment_ = std::move(environment);
    }
    // The camera's environment when it carries one, else the scene's (never null).
    std::shared_ptr<Environment> effective_environment() const;

    // Runs `process` on every node that can process (parents before children), then destroys
    // the nodes freed so far. Nodes added during the frame first process in the next one.
    void process_frame(double delta);
    // Seconds processed so far.
    double time() const { return time_; }
    // Destroys every node waiting to be freed (the end of a frame).
    void flush_freed();
    size_t pending_free_count() const { return freed_.size(); }

    // Every node in the tree that is in `group`, in tree order.
    std::vector<Node*> nodes_in_group(const std::string& group) const;

private:
    friend class Node;
    void defer_free(std::unique_ptr<Node> node) { freed_.push_back(std::move(node)); }

    std::unique_ptr<Node> root_;
    NodeHandle<Camera> camera_;
    std::shared_ptr<Environment> environment_;
    std::vector<std::unique_ptr<Node>> freed_;
    double time_ = 0.0;
};
