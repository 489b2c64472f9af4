#pragma once
// GltfWriter: builds a glTF scene in memory (nodes, meshes with surfaces, standard materials
// with an albedo colour and an optional embedded texture, vertex colours, skins with four
// weights per vertex, clips of translation, rotation and scale keys) and writes it as .glb or
// as .gltf with its buffer embedded. Tests and tools make their model files with it.

#include <string>
#include <vector>

#include <QImage>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct GltfWriterSurface {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<unsigned> indices;
    int material = -1;
};

struct GltfWriterChannel {
    int node = -1;
    std::string path;  // "translation", "rotation" (xyzw) or "scale"
    bool step = false;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

class GltfWriter {
public:
    GltfWriter();
    ~GltfWriter();
    GltfWriter(const GltfWriter&) = delete;
    GltfWriter& operator=(const GltfWriter&) = delete;

    int add_node(const std::string& name, int parent = -1, const glm::vec3& translation = glm::vec3(0.0f),
                 const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                 const glm::vec3& scale = glm::vec3(1.0f));
    int add_material(const std::string& name, const glm::vec4& albedo, const QImage& texture = QImage(),
                     bool blend = false);
    // Makes a material glow in `color` (linear RGB).
    void set_emission(int material, const glm::vec3& color);
    int add_mesh(const std::string& name, const std::vector<GltfWriterSurface>& surfaces);
    void set_mesh(int node, int mesh, int skin = -1);
    int add_skin(const std::string& name, const std::vector<int>& joints, const std::vector<glm::mat4>& inverse_binds);
    void add_clip(const std::string& name, const std::vector<GltfWriterChannel>& channels);

    // Compact meshes: 16-bit indices, 8-bit joints and 8-bit normalised weights, for files
    // shipped in numbers (the heroes). Surfaces must then stay under 65 536 vertices and
    // 256 joints. Off by default.
    void set_compact(bool compact);

    // Writes the scene; a path ending in .glb gives the binary form. False when it cannot be written.
    bool write(const std::string& path) const;

private:
    struct Impl;
    Impl* impl_;
};
