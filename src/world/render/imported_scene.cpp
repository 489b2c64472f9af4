/*
 * Looks up nodes and clips by name and turns a skin into a Skeleton. The skeleton is built by
 * recursion over the skin's joints that climbs the node tree for parents, so it relies on parent
 * links that hold valid indices and form no loops.
 */
#include "world/render/imported_scene.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

int ImportedScene::find_node(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into `clips`, so it is valid only until that vector changes.
const ImportedClip* ImportedScene::find_clip(const std::string& name) const {
    for (const auto& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

Skeleton ImportedScene::make_skeleton(int skin, std::vector<int>* joint_to_bone) const {
    Skeleton skeleton;
    // A bad skin index gives an empty skeleton and leaves joint_to_bone untouched.
    if (skin < 0 || skin >= static_cast<int>(skins.size())) return skeleton;
    const auto& joints = skins[skin].joints;
    // -1 means no bone yet, which also tells `add` what it has already done.
    std::vector<int> bone_of(joints.size(), -1);
    const auto joint_index = [&](int node) {
        const auto it = std::find(joints.begin(), joints.end(), node);
        return it == joints.end() ? -1 : static_cast<int>(it - joints.begin());
    };
    // The nearest ancestor that is a joint of this skin is the bone's parent.
    const auto parent_joint = [&](int node) {
        for (int p = nodes[node].parent; p >= 0; p = nodes[p].parent) {
            const int j = joint_index(p);
            if (j >= 0) return j;
        }
        return -1;
    };
    std::function<void(int)> add = [&](int j) {
        if (bone_of[j] >= 0) return;
        const int pj = parent_joint(joints[j]);
        // A file may list a child joint before its parent. With joints {hand, arm}, handling hand
        // first adds arm and then hand, so the parent's bone number is known when it is needed.
        if (pj >= 0) add(pj);
        const ImportedNode& node = nodes[joints[j]];
        bone_of[j] = skeleton.add_bone(node.name, pj >= 0 ? bone_of[pj] : -1,
                                       BonePose{node.translation, node.rotation, node.scale});
    };
    for (std::size_t j = 0; j < joints.size(); ++j) {
        // An invalid joint gets no bone and stays -1 in the map.
        if (joints[j] >= 0 && joints[j] < static_cast<int>(nodes.size())) add(static_cast<int>(j));
    }
    if (joint_to_bone != nullptr) *joint_to_bone = bone_of;
    return skeleton;
}
