#pragma once
// BoneAttachment: a node that follows one bone of its parent skeleton, so whatever hangs below
// it (a sword in a hand, a rig effect on a staff) moves with the bone. It must be a direct
// child of a SkeletonNode, which places it at each sync; a missing bone holds it at the
// skeleton's origin.

#include "world/render/node.h"

class BoneAttachment : public Node {
public:
    explicit BoneAttachment(std::string name = {}, std::string bone = {})
        : Node(std::move(name)), bone_(std::move(bone)) {}

    const std::string& bone() const { return bone_; }
    void set_bone(std::string bone) { bone_ = std::move(bone); }

private:
    std::string bone_;
};
