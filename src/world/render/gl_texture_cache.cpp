/*
 * Keys GL texture names by the address of the Texture and keeps a weak pointer beside each, so the
 * cache never keeps a texture alive and can tell a new one from a dead one at the same address. A
 * lookup returns the stored name when the version matches, and otherwise uploads and records the
 * version. Lookups and cleanup may issue GL calls, so the context must be current.
 */
#include "world/render/gl_texture_cache.h"

#include <QOpenGLContext>

#include "world/render/texture.h"

GlTextureCache::~GlTextureCache() {
    if (!QOpenGLContext::currentContext()) return;
    for (auto& [key, e] : entries_) gl_->glDeleteTextures(1, &e.id);
    if (white_) gl_->glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        gl_->glGenTextures(1, &white_);
        gl_->glBindTexture(GL_TEXTURE_2D, white_);
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->image().isNull()) return white();
    Entry& e = entries_[texture.get()];
    // An address can be reused after its texture is freed; the weak pointer then no longer
    // matches, and the stale copy is deleted.
    if (e.texture.lock() != texture) {
        if (e.id) gl_->glDeleteTextures(1, &e.id);
        e = Entry{};
        e.texture = texture;
    }
    // A hit does not bind the texture while an upload leaves it bound, so callers must not rely on
    // the binding.
    if (e.id && e.version == texture->version()) return e.id;
    if (!e.id) gl_->glGenTextures(1, &e.id);
    // Images are stored top row first; GL's first row is the bottom (uv v = 0), so uploading
    // as-is puts v = 0 at the image's top, which is what the meshes' uvs expect.
    const QImage rgba = texture->image().convertToFormat(QImage::Format_RGBA8888);
    gl_->glBindTexture(GL_TEXTURE_2D, e.id);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length counts pixels, not bytes: at 4 bytes a pixel, 1024 bytes per line gives 256.
    gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rgba.bytesPerLine() / 4));
    gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, rgba.width(), rgba.height(), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, rgba.constBits());
    // Unpack state belongs to the context, so a leftover row length would skew later uploads.
    gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture->filter) {
        // Mipmaps are built from level 0, so this must follow the upload.
        gl_->glGenerateMipmap(GL_TEXTURE_2D);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // GL's default minifying filter reads mipmaps; as none are built here, leaving it would
        // make the texture incomplete.
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    e.version = texture->version();
    return e.id;
}

void GlTextureCache::collect_garbage() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            gl_->glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
