#include "world/render/skeleton_node.h"

#include "world/render/bone_attachment.h"
#include "world/render/mesh_instance.h"

void SkeletonNode::bind_mesh(MeshInstance* mesh, std::vector<int> joint_to_bone, std::vector<glm::mat4> inverse_binds) {
    bindings_.push_back({Node::handle_of(mesh), std::move(joint_to_bone), std::move(inverse_binds)});
}

void SkeletonNode::sync() {
    // A few dozen matrices per model: recomputed at every sync rather than tracked for change.
    const auto& globals = skeleton_.global_poses();
    std::erase_if(bindings_, [](const Binding& b) { return !b.mesh; });
    for (auto& b : bindings_) {
        // Bone matrices are in the mesh's space, wherever the mesh stands relative to the bones.
        const glm::mat4 skeleton_to_mesh = glm::inverse(b.mesh->global_matrix()) * global_matrix();
        auto& matrices = b.mesh->bone_matrices;
        matrices.resize(b.joint_to_bone.size());
        for (std::size_t j = 0; j < b.joint_to_bone.size(); ++j) {
            const int bone = b.joint_to_bone[j];
            const glm::mat4 pose = bone >= 0 && bone < static_cast<int>(globals.size()) ? globals[bone] : glm::mat4(1.0f);
            const glm::mat4 bind = j < b.inverse_binds.size() ? b.inverse_binds[j] : glm::mat4(1.0f);
            matrices[j] = skeleton_to_mesh * pose * bind;
        }
    }
    for (const auto& child : children()) {
        if (auto* attachment = dynamic_cast<BoneAttachment*>(child.get())) {
            attachment->set_transform(Transform::from_matrix(skeleton_.bone_global_pose(attachment->bone())));
        }
    }
}

void SkeletonNode::process(double delta) {
    Node::process(delta);
    sync();
}
