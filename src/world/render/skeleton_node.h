#pragma once
// SkeletonNode: a skeleton placed in the scene. It holds the bones (a `Skeleton`), keeps the
// bone matrices of the skinned meshes bound to it current, and places its bone attachments on
// their bones. An imported model makes one where its armature stands, with the skinned meshes
// and attachments as its children; the animation player moves its bones and calls `sync`, and
// the node syncs again each frame in case someone posed it by hand.

#include <memory>
#include <vector>

#include "world/render/node.h"
#include "world/render/skeleton.h"

class MeshInstance;

class SkeletonNode : public Node {
public:
    explicit SkeletonNode(std::string name = "Skeleton") : Node(std::move(name)) {}

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }

    // Binds a skinned mesh: vertex joint j moves with bone joint_to_bone[j], from its bind pose.
    void bind_mesh(MeshInstance* mesh, std::vector<int> joint_to_bone, std::vector<glm::mat4> inverse_binds);

    // The bone's transform in this node's space; the node's origin for a missing bone.
    glm::mat4 bone_pose(const std::string& bone) const { return skeleton_.bone_global_pose(bone); }

    // Brings bone matrices and attachments up to the skeleton's pose.
    void sync();

    void process(double delta) override;

private:
    struct Binding {
        NodeHandle<MeshInstance> mesh;
        std::vector<int> joint_to_bone;
        std::vector<glm::mat4> inverse_binds;
    };
    Skeleton skeleton_;
    std::vector<Binding> bindings_;
};
