#pragma once
// GlMeshCache: the GPU copies of meshes and of instanced meshes' per-copy data, made on first
// draw and made again when a mesh's or instance set's version moves. Entries whose mesh or
// node is gone are dropped by `collect_garbage` once a frame. Owned by `GlRenderer`.

#include <QOpenGLFunctions_3_3_Core>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/render/mesh.h"
#include "world/render/node_handle.h"

class MultiMeshInstance;

class GlMeshCache {
public:
    struct GpuSurface {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        GLsizei count = 0;  // indices, or vertices when not indexed
        bool indexed = false;
        GLenum mode = GL_TRIANGLES;
    };

    explicit GlMeshCache(QOpenGLFunctions_3_3_Core* gl) : gl_(gl) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The surfaces of `mesh` on the GPU, uploaded if needed.
    const std::vector<GpuSurface>& surfaces(const std::shared_ptr<Mesh>& mesh);
    // The surfaces of an instanced mesh, each with the node's per-copy data bound.
    const std::vector<GpuSurface>& instanced_surfaces(MultiMeshInstance& node);
    // A vertex array over `surface`'s buffers whose per-copy matrices come from `copies` at
    // byte `offset`: many nodes sharing one mesh drawn as copies of it in a single call.
    // Lives as long as the surface.
    GLuint copies_vao(const GpuSurface& surface, GLuint copies, size_t offset);
    void collect_garbage();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        std::vector<GpuSurface> surfaces;
    };
    struct InstanceEntry {
        NodeHandle<MultiMeshInstance> node;
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        uint64_t mesh_version = 0;
        GLuint instance_vbo = 0;
        std::vector<GpuSurface> surfaces;  // own VAOs over the shared mesh buffers
    };

    void upload(const Mesh& mesh, MeshEntry& entry);
    void release(MeshEntry& entry);
    void release(InstanceEntry& entry);
    void bind_vertex_layout();

    QOpenGLFunctions_3_3_Core* gl_;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const MultiMeshInstance*, InstanceEntry> instances_;
    std::unordered_map<GLuint, GLuint> copies_vaos_;  // by the surface's own vertex array
};
