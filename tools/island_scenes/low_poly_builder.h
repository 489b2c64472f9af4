#pragma once
// LowPolyBuilder: gathers faceted low-poly geometry for one glTF node, one surface per
// material name, with flat normals and a colour per face (jittered a little so neighbouring
// faces read apart). Shapes are added in the node's frame, optionally through a placement
// matrix. `write_to` adds the materials, the mesh and sets it on a node. Also a small seeded
// random source that gives the same numbers everywhere, so the scenes regenerate byte for byte.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gltf_writer.h"

class SceneRandom {
public:
    explicit SceneRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [0, 1).
    float next();
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

class LowPolyBuilder {
public:
    explicit LowPolyBuilder(SceneRandom& random) : random_(random) {}

    // Colours are sRGB hex; `jitter` is how much each face's brightness may vary.
    void triangle(const std::string& material, glm::vec3 a, glm::vec3 b, glm::vec3 c, const char* color,
                  float jitter = 0.06f, glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0}, glm::vec2 uc = {0, 1});
    void quad(const std::string& material, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const char* color,
              float jitter = 0.06f);
    // A box of `size` centred at `center`, turned by `yaw` about y.
    void box(const std::string& material, glm::vec3 center, glm::vec3 size, const char* color, float yaw = 0.0f);
    // A frustum standing on `base` (radius r0 at the bottom, r1 at the top), `sides` facets.
    void cylinder(const std::string& material, glm::vec3 base, float r0, float r1, float height, int sides,
                  const char* color, float yaw = 0.0f, bool caps = true);
    // A pointed crystal or spike: a prism with a pyramid tip, tilted by `tilt` radians.
    void crystal(const std::string& material, glm::vec3 base, float radius, float height, int sides,
                 const char* color, float yaw, float tilt);
    // A rough ball (an octahedron refined once, its corners pushed in and out).
    void rock(const std::string& material, glm::vec3 center, glm::vec3 radii, const char* color, float roughness = 0.25f);
    // A flat ring (annulus) or an upright one, for orbits and rims.
    void ring(const std::string& material, glm::vec3 center, float inner, float outer, float thickness, int segments,
              const char* color);
    // A vertical sheet from `a` to `b` (its bottom edge), `height` tall, with u across, v down.
    void sheet(const std::string& material, glm::vec3 a, glm::vec3 b, float height, const char* color);

    // Everything added from now on is placed through `m` first.
    void set_placement(const glm::mat4& m) { placement_ = m; }
    void clear_placement() { placement_ = glm::mat4(1.0f); }

    bool empty() const { return surfaces_.empty(); }
    // Adds the gathered geometry as mesh `name` on `node` of the writer.
    void write_to(GltfWriter& writer, class MaterialTable& materials, int node, const std::string& name);

    static glm::vec4 linear(const char* hex);

private:
    glm::vec4 jittered(const char* color, float jitter);
    void put_triangle(const std::string& material, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& color,
              glm::vec2 ua, glm::vec2 ub, glm::vec2 uc);

    std::map<std::string, GltfWriterSurface> surfaces_;
    std::vector<std::string> order_;
    SceneRandom& random_;
    glm::mat4 placement_{1.0f};
};

// Material ids are shared per writer: each name once.
class MaterialTable {
public:
    int id(GltfWriter& writer, const std::string& name);

private:
    std::map<std::string, int> ids_;
};
