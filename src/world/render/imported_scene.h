#pragma once
// ImportedScene: a glTF scene read into plain structures, with nothing of the file format
// left: the node hierarchy with names and local transforms, meshes with their surfaces, the
// materials with their names, albedo colour and albedo texture, skins (joints, inverse bind
// matrices) and clips keyed on node names. GltfImporter makes it; the scene graph instantiates
// it into nodes, and tests read it directly.

#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include "world/render/animation_clip.h"
#include "world/render/skeleton.h"

struct ImportedNode {
    std::string name;  // unique within the scene; unnamed nodes get "Node" and their index
    int parent = -1;
    std::vector<int> children;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;

};

struct ImportedSurface {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;     // empty when the file has none
    std::vector<glm::vec2> uvs;         // empty when the file has none
    std::vector<glm::vec4> colors;      // vertex colours; empty when the file has none
    std::vector<glm::u16vec4> joints;   // four joint indices per vertex, into the skin's joints
    std::vector<glm::vec4> weights;     // four weights per vertex, summing to 1
    std::vector<unsigned> indices;      // triangles
    int material = -1;
};

struct ImportedMesh {
    std::string name;
    std::vector<ImportedSurface> surfaces;
};

struct ImportedMaterial {
    std::string name;
    glm::vec4 albedo{1.0f};
    int albedo_texture = -1;  // index into images
    float metallic = 0.0f;
    float roughness = 1.0f;
    glm::vec3 emission{0.0f};
    bool blend = false;  // alpha-blended
    bool double_sided = false;
};

struct ImportedSkin {
    std::string name;
    std::vector<int> joints;  // node indices
    std::vector<glm::mat4> inverse_binds;
};

struct ImportedClip {
    std::string name;
    AnimationClip clip;  // tracks address node names
};

struct ImportedScene {
    std::string path;
    std::vector<ImportedNode> nodes;
    std::vector<int> roots;
    std::vector<ImportedMesh> meshes;
    std::vector<ImportedMaterial> materials;
    std::vector<QImage> images;  // RGBA; a texture that did not decode is a null image
    std::vector<ImportedSkin> skins;
    std::vector<ImportedClip> clips;

    int find_node(const std::string& name) const;
    const ImportedClip* find_clip(const std::string& name) const;
    // The skin's joints as a skeleton, parents before children. joint_to_bone maps each joint
    // index of the skin (as the vertices name them) to its bone.
    Skeleton make_skeleton(int skin, std::vector<int>* joint_to_bone = nullptr) const;
};
