/*
 * Builds a live node tree from an ImportedScene. Shared textures, materials and meshes come first,
 * then each skin is assigned a host node where its skeleton will stand. A recursive walk creates
 * the nodes, turning joints into bones instead of nodes, and only afterwards are skinned meshes
 * bound, since a mesh may be met before its skeleton. An animation player is added when there are
 * clips, and the skeletons are synced last.
 */
#include "world/render/imported_scene_builder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "world/render/animation_player_node.h"
#include "world/render/bone_attachment.h"
#include "world/render/gltf_importer.h"
#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/skeleton_node.h"
#include "world/render/standard_material.h"
#include "world/render/texture.h"

namespace {

// Working state shared by the steps of one instantiate call. It refers to the scene without owning
// it, and its per-skin vectors are indexed like scene.skins.
struct Build {
    const ImportedScene& scene;
    std::vector<int> joint_skin;                  // node -> the skin whose joint it is, or -1
    std::map<int, SkeletonNode*> skeleton_of_host;  // host node (-1: the root) -> skeleton
    std::vector<SkeletonNode*> skeleton_of_skin;
    std::vector<std::vector<int>> joint_to_bone;  // per skin
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::pair<MeshInstance*, int>> skinned;  // mesh node, skin
};

// Makes a material from the imported values. The textures must be in image order; a null entry or
// an index out of range leaves the material without a texture.
std::shared_ptr<Material> make_material(const ImportedMaterial& m, const std::vector<std::shared_ptr<Texture>>& textures) {
    auto material = std::make_shared<StandardMaterial>(m.albedo);
    material->name = m.name;
    if (m.albedo_texture >= 0 && m.albedo_texture < static_cast<int>(textures.size())) {
        material->albedo_texture = textures[m.albedo_texture];
    }
    material->vertex_color = true;  // glTF vertex colours always multiply the base colour
    material->roughness = m.roughness;
    material->metallic = m.metallic;
    material->emission = m.emission;
    material->transparent = m.blend;
    if (m.double_sided) material->cull = Material::Cull::Disabled;
    return material;
}

// Copies the surfaces that can be drawn into a shared Mesh. Those without positions or indices are
// skipped, and the mesh is returned even when none remain, so the list of meshes keeps the scene's
// indices.
std::shared_ptr<Mesh> make_mesh(const ImportedMesh& source, const std::vector<std::shared_ptr<Material>>& materials) {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& s : source.surfaces) {
        if (s.positions.empty() || s.indices.empty()) continue;
        Mesh::Surface surface;
        surface.name = source.name;
        surface.positions = s.positions;
        surface.normals = s.normals;
        surface.uvs = s.uvs;
        surface.colors = s.colors;
        surface.joints.reserve(s.joints.size());
        for (const auto& j : s.joints) surface.joints.emplace_back(j);
        surface.weights = s.weights;
        surface.indices.assign(s.indices.begin(), s.indices.end());
        if (s.material >= 0 && s.material < static_cast<int>(materials.size())) surface.material = materials[s.material];
        mesh->add_surface(std::move(surface));
    }
    return mesh;
}

}  // namespace

std::unique_ptr<Node> ImportedSceneBuilder::instantiate(const ImportedScene& scene, std::string root_name) {
    // With no name given, the file's stem is used: "models/tree.glb" gives "tree".
    if (root_name.empty()) root_name = std::filesystem::path(scene.path).stem().string();
    auto root = std::make_unique<Node>(root_name.empty() ? "Scene" : root_name);
    // The initialisers go by position, so they must follow the order of Build's fields.
    Build b{scene, std::vector<int>(scene.nodes.size(), -1), {}, {}, {}, {}, {}};

    std::vector<std::shared_ptr<Texture>> textures;
    // A null entry keeps the textures lined up with the image indices in the materials.
    for (const auto& image : scene.images) textures.push_back(image.isNull() ? nullptr : std::make_shared<Texture>(image));
    std::vector<std::shared_ptr<Material>> materials;
    for (const auto& m : scene.materials) materials.push_back(make_material(m, textures));
    for (const auto& m : scene.meshes) b.meshes.push_back(make_mesh(m, materials));

    // Skeletons: one per armature, standing at the parent of the skin's topmost joint.
    b.skeleton_of_skin.assign(scene.skins.size(), nullptr);
    // Sized before any skeleton is made, so pointers to its elements stay valid through the walk.
    b.joint_to_bone.resize(scene.skins.size());
    std::map<int, int> host_of_skin;
    for (std::size_t s = 0; s < scene.skins.size(); ++s) {
        const auto& joints = scene.skins[s].joints;
        for (int j : joints) {
            // A joint shared by several skins belongs to the first one that lists it.
            if (j >= 0 && b.joint_skin[j] < 0) b.joint_skin[j] = static_cast<int>(s);
        }
        int host = -1;
        for (int j : joints) {
            if (j < 0) continue;
            const int parent = scene.nodes[j].parent;
            // The first listed joint whose parent is not in the skin decides the host. With node 0
            // above joint 1 above joint 2 and joints {2, 1}, joint 2 is passed over because 1 is
            // in the skin, and joint 1 gives host 0. A joint with no parent gives -1, the scene
            // root.
            if (parent < 0 || std::find(joints.begin(), joints.end(), parent) == joints.end()) {
                host = parent;
                break;
            }
        }
        host_of_skin[static_cast<int>(s)] = host;
    }

    // Creates the node for one index under `parent` and recurses into its children. Joints create
    // no node of their own.
    std::function<void(int, Node*)> add = [&](int index, Node* parent) {
        const ImportedNode& source = scene.nodes[index];
        if (b.joint_skin[index] >= 0) {
            // A joint is a bone, not a node; what hangs on it follows the bone.
            SkeletonNode* skeleton = b.skeleton_of_skin[b.joint_skin[index]];
            for (int child : source.children) {
                if (b.joint_skin[child] >= 0) {
                    // A child joint is handed the same parent, since there is no node for this
                    // joint to stand between them.
                    add(child, parent);
                } else if (skeleton != nullptr) {
                    // The attachment is named after the bone and tied to it by name, so a sword
                    // under "Hand" sits below "HandAttachment". Each such child gets an attachment
                    // of its own.
                    auto* attachment = skeleton->create_child<BoneAttachment>(source.name + "Attachment", source.name);
                    add(child, attachment);
                }
            }
            return;
        }
        Node* node = nullptr;
        const bool is_host = std::any_of(host_of_skin.begin(), host_of_skin.end(), [index](const auto& h) { return h.second == index; });
        if (is_host) {
            node = parent->create_child<SkeletonNode>(source.name);
        } else if (source.mesh >= 0) {
            auto* mesh = parent->create_child<MeshInstance>(source.name, b.meshes[source.mesh]);
            // Binding waits until the walk is over, as the skeleton may sit later in the tree.
            if (source.skin >= 0) b.skinned.emplace_back(mesh, source.skin);
            node = mesh;
        } else {
            node = parent->create_child<Node>(source.name);
        }
        node->set_transform(Transform{source.translation, source.rotation, source.scale});
        // The skeletons must be filled before the children are visited, because joints below look
        // them up to hang attachments.
        if (is_host) {
            auto* skeleton = static_cast<SkeletonNode*>(node);
            for (const auto& [skin, host] : host_of_skin) {
                if (host != index) continue;
                if (b.skeleton_of_skin[skin] == nullptr) {
                    // A second armature under the same node gets a skeleton of its own.
                    SkeletonNode* target = skeleton->skeleton().bone_count() == 0 ? skeleton
                                           : skeleton->create_child<SkeletonNode>(source.name + "_" + std::to_string(skin));
                    target->skeleton() = scene.make_skeleton(skin, &b.joint_to_bone[skin]);
                    b.skeleton_of_skin[skin] = target;
                }
            }
        }
        // For a host, this is where its joints are reached and folded into bones.
        for (int child : source.children) add(child, node);
    };
    // Armatures whose joints sit at the top of the file get a skeleton under the root.
    for (const auto& [skin, host] : host_of_skin) {
        // Hosts that are real nodes are handled in the walk. These come before it, since root
        // joints need their skeleton as soon as they are visited.
        if (host >= 0) continue;
        // Skin 0 gives "Skeleton" and skin 2 gives "Skeleton2".
        auto* skeleton = root->create_child<SkeletonNode>("Skeleton" + (skin > 0 ? std::to_string(skin) : std::string()));
        skeleton->skeleton() = scene.make_skeleton(skin, &b.joint_to_bone[skin]);
        b.skeleton_of_skin[skin] = skeleton;
    }
    for (int r : scene.roots) add(r, root.get());

    for (const auto& [mesh, skin] : b.skinned) {
        if (SkeletonNode* skeleton = b.skeleton_of_skin[skin]) {
            // Vertices name joints by their place in the skin; the map leads from there to bones,
            // and the inverse binds are in that same joint order.
            skeleton->bind_mesh(mesh, b.joint_to_bone[skin], scene.skins[skin].inverse_binds);
        }
    }
    if (!scene.clips.empty()) {
        auto* player = root->create_child<AnimationPlayerNode>("AnimationPlayer");
        for (const auto& clip : scene.clips) {
            // Clips are registered by name, so one without a name is left out.
            if (!clip.name.empty()) player->player().add_clip("", clip.name, clip.clip);
        }
    }
    // Runs last, once bones, attachments and bound meshes are all in place.
    for (SkeletonNode* skeleton : b.skeleton_of_skin) {
        if (skeleton != nullptr) skeleton->sync();
    }
    return root;
}

// Imports and instantiates in one call. A failed import gives a null pointer, and the importer has
// already printed the warning.
std::unique_ptr<Node> ImportedSceneBuilder::load(const std::string& path, std::string root_name) {
    const auto scene = GltfImporter::load(path);
    if (!scene) return nullptr;
    return instantiate(*scene, std::move(root_name));
}
