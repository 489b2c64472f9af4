/*
 * Turns mesh surfaces into vertex arrays over interleaved buffers and hands them back as lists to
 * draw from. A lookup by address finds or makes an entry, refills it when its stored version
 * differs, and returns a reference into the map. Instanced meshes go through the same mesh lookup
 * first, then get vertex arrays of their own over the shared buffers plus one per-copy buffer.
 * Locations 0 to 5 carry the vertex and 6 onwards the per-copy data on both instancing paths.
 */
#include "world/render/gl_mesh_cache.h"

#include <QOpenGLContext>

#include "world/render/multi_mesh_instance.h"

namespace {

// One interleaved vertex: position, normal, uv, colour, joints, weights.
constexpr int FLOATS_PER_VERTEX = 3 + 3 + 2 + 4 + 4 + 4;
constexpr int FLOATS_PER_INSTANCE = 16 + 4;

void* offset(int floats) { return reinterpret_cast<void*>(static_cast<intptr_t>(floats * sizeof(float))); }

}  // namespace

GlMeshCache::~GlMeshCache() {
    // GL names can only be deleted with a context current; without one the calls are skipped.
    if (!QOpenGLContext::currentContext()) return;
    for (auto& [key, e] : instances_) release(e);
    for (auto& [key, e] : meshes_) release(e);
}

// Records the six attributes into the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. The byte offsets come out as 0, 12, 24, 32, 48 and
// 64 in a stride of 80. The sizes must add up to FLOATS_PER_VERTEX and keep the order in which
// `upload` writes.
void GlMeshCache::bind_vertex_layout() {
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    const int sizes[6] = {3, 3, 2, 4, 4, 4};
    int at = 0;
    for (GLuint i = 0; i < 6; ++i) {
        gl_->glEnableVertexAttribArray(i);
        gl_->glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, offset(at));
        at += sizes[i];
    }
}

void GlMeshCache::release(MeshEntry& e) {
    for (auto& s : e.surfaces) {
        // GL may hand out a deleted name again, so the copies array filed under this surface's
        // name goes with it; a stale one would be found for a later surface and read deleted
        // buffers.
        if (auto it = copies_vaos_.find(s.vao); it != copies_vaos_.end()) {
            gl_->glDeleteVertexArrays(1, &it->second);
            copies_vaos_.erase(it);
        }
        gl_->glDeleteVertexArrays(1, &s.vao);
        gl_->glDeleteBuffers(1, &s.vbo);
        if (s.ebo) gl_->glDeleteBuffers(1, &s.ebo);
    }
    e.surfaces.clear();
}

// Deletes only what the entry owns. The vbo and ebo names in its surfaces are copies of the mesh
// entry's and stay alive.
void GlMeshCache::release(InstanceEntry& e) {
    for (auto& s : e.surfaces) gl_->glDeleteVertexArrays(1, &s.vao);
    e.surfaces.clear();
    if (e.instance_vbo) gl_->glDeleteBuffers(1, &e.instance_vbo);
    // Zero makes `instanced_surfaces` generate a new buffer if the entry is used again.
    e.instance_vbo = 0;
}

void GlMeshCache::upload(const Mesh& mesh, MeshEntry& entry) {
    release(entry);
    for (const Mesh::Surface& s : mesh.surfaces()) {
        GpuSurface g;
        const size_t n = s.positions.size();
        std::vector<float> data(n * FLOATS_PER_VERTEX);
        for (size_t i = 0; i < n; ++i) {
            float* v = &data[i * FLOATS_PER_VERTEX];
            const glm::vec3 p = s.positions[i];
            // Positions decide the vertex count; a shorter or empty attribute array is filled up
            // with defaults: normal up, uv zero, white, no joints or weights.
            const glm::vec3 nn = i < s.normals.size() ? s.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < s.uvs.size() ? s.uvs[i] : glm::vec2(0);
            const glm::vec4 c = i < s.colors.size() ? s.colors[i] : glm::vec4(1);
            const glm::vec4 j = i < s.joints.size() ? glm::vec4(s.joints[i]) : glm::vec4(0);
            const glm::vec4 w = i < s.weights.size() ? s.weights[i] : glm::vec4(0);
            const float all[FLOATS_PER_VERTEX] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y,
                                                  c.r, c.g, c.b, c.a, j.x, j.y, j.z, j.w,
                                                  w.x, w.y, w.z, w.w};
            std::copy(all, all + FLOATS_PER_VERTEX, v);
        }
        gl_->glGenVertexArrays(1, &g.vao);
        gl_->glBindVertexArray(g.vao);
        gl_->glGenBuffers(1, &g.vbo);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                          data.data(), GL_STATIC_DRAW);
        bind_vertex_layout();
        if (!s.indices.empty()) {
            gl_->glGenBuffers(1, &g.ebo);
            // The element buffer binding is stored in the vertex array, so this has to happen
            // while `g.vao` is bound.
            gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
            gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                              static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint32_t)),
                              s.indices.data(), GL_STATIC_DRAW);
            g.indexed = true;
            g.count = static_cast<GLsizei>(s.indices.size());
        } else {
            g.count = static_cast<GLsizei>(n);
        }
        g.mode = s.primitive == Mesh::Primitive::Lines ? GL_LINES : GL_TRIANGLES;
        gl_->glBindVertexArray(0);
        entry.surfaces.push_back(g);
    }
    entry.version = mesh.version();
}

const std::vector<GlMeshCache::GpuSurface>& GlMeshCache::surfaces(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    if (e.mesh.lock() != mesh) {
        // A new mesh, or a new one at the address of a freed one.
        release(e);
        e.mesh = mesh;
        // Version 0 stands for nothing uploaded, which relies on a mesh reporting a non-zero
        // version.
        e.version = 0;
    }
    if (e.version != mesh->version()) upload(*mesh, e);
    return e.surfaces;
}

// `node.mesh` must not be null. The returned list holds until the entry is rebuilt or collected.
const std::vector<GlMeshCache::GpuSurface>& GlMeshCache::instanced_surfaces(MultiMeshInstance& node) {
    InstanceEntry& e = instances_[&node];
    if (e.node.get() != &node) {
        release(e);
        e.node = Node::handle_of(&node);
        e.version = 0;
    }
    // Comes first because it may upload the mesh again and replace the buffers that the arrays
    // below refer to.
    const std::vector<GpuSurface>& base = surfaces(node.mesh);
    const bool mesh_changed = e.mesh.lock() != node.mesh || e.mesh_version != node.mesh->version();
    // The size check also catches an entry just released above, whose mesh may still match but
    // whose arrays are gone.
    if (e.version != node.version() || mesh_changed || e.surfaces.size() != base.size()) {
        if (!e.instance_vbo) gl_->glGenBuffers(1, &e.instance_vbo);
        const size_t count = node.instance_transforms.size();
        std::vector<float> data(count * FLOATS_PER_INSTANCE);
        for (size_t i = 0; i < count; ++i) {
            float* d = &data[i * FLOATS_PER_INSTANCE];
            const glm::mat4& m = node.instance_transforms[i];
            for (int c = 0; c < 4; ++c) {
                // Column by column, as the shader's mat4 attribute takes it: the x translation
                // m[3][0] lands in d[12].
                for (int r = 0; r < 4; ++r) d[c * 4 + r] = m[c][r];
            }
            const glm::vec4 col = i < node.instance_colors.size() ? node.instance_colors[i] : glm::vec4(1);
            d[16] = col.r;
            d[17] = col.g;
            d[18] = col.b;
            d[19] = col.a;
        }
        gl_->glBindBuffer(GL_ARRAY_BUFFER, e.instance_vbo);
        gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                          data.data(), GL_DYNAMIC_DRAW);
        // When only the copies changed, the arrays are kept: refilling the buffer leaves its name
        // as it was, and they refer to it by name.
        if (mesh_changed || e.surfaces.size() != base.size()) {
            for (auto& s : e.surfaces) gl_->glDeleteVertexArrays(1, &s.vao);
            e.surfaces.clear();
            for (const GpuSurface& b : base) {
                GpuSurface g = b;
                gl_->glGenVertexArrays(1, &g.vao);
                gl_->glBindVertexArray(g.vao);
                gl_->glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
                bind_vertex_layout();
                if (b.ebo) gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
                gl_->glBindBuffer(GL_ARRAY_BUFFER, e.instance_vbo);
                const GLsizei stride = FLOATS_PER_INSTANCE * sizeof(float);
                // Four matrix columns and the colour, at locations 6 to 10; divisor 1 advances
                // them once per copy instead of once per vertex.
                for (GLuint c = 0; c < 5; ++c) {
                    gl_->glEnableVertexAttribArray(6 + c);
                    gl_->glVertexAttribPointer(6 + c, 4, GL_FLOAT, GL_FALSE, stride, offset(static_cast<int>(c) * 4));
                    gl_->glVertexAttribDivisor(6 + c, 1);
                }
                gl_->glBindVertexArray(0);
                e.surfaces.push_back(g);
            }
        }
        e.version = node.version();
        e.mesh = node.mesh;
        e.mesh_version = node.mesh->version();
    }
    return e.surfaces;
}

// Leaves the returned array bound. Location 10 is not enabled here, so a shader reading a copy
// colour gets the context's current value for that attribute.
GLuint GlMeshCache::copies_vao(const GpuSurface& surface, GLuint copies, size_t at) {
    GLuint& vao = copies_vaos_[surface.vao];
    if (!vao) {
        gl_->glGenVertexArrays(1, &vao);
        gl_->glBindVertexArray(vao);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, surface.vbo);
        bind_vertex_layout();
        if (surface.ebo) gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, surface.ebo);
        for (GLuint c = 0; c < 4; ++c) {
            gl_->glEnableVertexAttribArray(6 + c);
            gl_->glVertexAttribDivisor(6 + c, 1);
        }
    } else {
        gl_->glBindVertexArray(vao);
    }
    gl_->glBindBuffer(GL_ARRAY_BUFFER, copies);
    const GLsizei stride = 16 * sizeof(float);
    // Pointed anew on each call, since `copies` and `at` may differ between draws. With `at` 128,
    // column 2 starts at byte 128 + 2 * 16 = 160.
    for (GLuint c = 0; c < 4; ++c) {
        gl_->glVertexAttribPointer(6 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(static_cast<intptr_t>(at + c * 4 * sizeof(float))));
    }
    return vao;
}

void GlMeshCache::collect_garbage() {
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (!it->second.node) {
            release(it->second);
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}
