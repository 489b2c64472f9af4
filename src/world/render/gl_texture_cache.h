#pragma once
// GlTextureCache: the GPU copies of textures, uploaded on first use and again when a
// texture's version moves; entries of freed textures are dropped by `collect_garbage`. A
// 1×1 white texture stands in for none. Owned by `GlRenderer`.

#include <QOpenGLFunctions_3_3_Core>
#include <memory>
#include <unordered_map>

class Texture;

class GlTextureCache {
public:
    explicit GlTextureCache(QOpenGLFunctions_3_3_Core* gl) : gl_(gl) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint get(const std::shared_ptr<Texture>& texture);
    GLuint white();
    void collect_garbage();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        uint64_t version = 0;
        GLuint id = 0;
    };
    QOpenGLFunctions_3_3_Core* gl_;
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
};
