#pragma once
// ImportedSceneBuilder: turns an ImportedScene into scene nodes. The nodes keep the file's
// names and hierarchy; each skin's joints become the bones of a SkeletonNode that stands where
// the armature stands (the joints' common parent), with its skinned meshes bound to it; a node
// the file hangs on a joint hangs on a BoneAttachment of that bone; meshes become MeshInstances
// whose surfaces carry standard materials (imported name, albedo colour and texture, vertex
// colours); the clips go to an AnimationPlayerNode "AnimationPlayer", in its unnamed set, whose
// tracks address the instance. The caller owns the returned tree.

#include <memory>
#include <string>

#include "world/render/imported_scene.h"
#include "world/render/node.h"

class ImportedSceneBuilder {
public:
    // The instance's root is a plain node named root_name (the file's stem when empty).
    static std::unique_ptr<Node> instantiate(const ImportedScene& scene, std::string root_name = {});
    // Loads and instantiates a file; null (after the importer's one warning) when it cannot be read.
    static std::unique_ptr<Node> load(const std::string& path, std::string root_name = {});
};
