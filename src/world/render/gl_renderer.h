#pragma once
// GlRenderer: draws a `Scene` through its camera with OpenGL 3.3 core — the directional shadow
// map in cascades, the lit surfaces into an HDR target (multisampled and scaled as the view
// says), the sky behind them, the transparent surfaces, then glow and tone mapping into the
// caller's framebuffer. The same path runs on Mesa's llvmpipe and on a GPU. One renderer per GL
// context; `WorldRenderer` owns the window's. Every call needs that context current.

#include <QOpenGLFunctions_3_3_Core>
#include <memory>
#include <vector>

#include "world/render/aabb.h"
#include "world/render/light_selection.h"
#include "world/render/shadow_slice_cache.h"

class Camera;
class DirectionalLight;
class Environment;
class GeometryInstance;
class GlFramebuffer;
class GlMeshCache;
class GlProgram;
class GlShaderLibrary;
class GlTextureCache;
class Material;
class Node;
class RenderView;
class Scene;
class ShaderMaterial;
class StandardMaterial;
struct GlViewTargets;

class GlRenderer {
public:
    struct Stats {
        int draw_calls = 0;         // scene surfaces drawn in the colour passes
        int shadow_draw_calls = 0;  // draw calls into the shadow map
        int shadow_casters = 0;     // surfaces drawn into the shadow map, copies counted
        int shadow_casters_left_out = 0;  // in a slice's box but away from what its receivers read
        int shadow_slices_kept = 0;  // slices that started from their still casters' kept depth
        int objects_drawn = 0;
        int objects_culled = 0;
    };
    // Where a view's finished image goes: a framebuffer and a rectangle in its pixels (GL's
    // origin, bottom-left). `blend_over` composes a transparent image over what is there.
    struct Output {
        GLuint fbo = 0;
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        bool blend_over = false;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Binds the renderer to the current context; false (with one error line) without OpenGL 3.3
    // core functions.
    bool initialize();
    QOpenGLFunctions_3_3_Core* gl() { return &gl_; }

    // Texels on a side of the one directional shadow map (1024, 2048 or 4096; others are
    // clamped into that range). The map is always 16-bit depth.
    void set_shadow_size(int texels);
    int shadow_size() const { return shadow_size_; }

    // Draws `scene` through its camera. Nothing but the background when it has no camera.
    // `transparent` forces a transparent background whatever the environment says.
    void render(Scene& scene, RenderView& view, const Output& out, bool transparent = false);
    // Draws a premultiplied texture over `out` (a sub-viewport's image inside the interface).
    void blit(GLuint texture, const Output& out, float opacity);

    const Stats& stats() const { return stats_; }
    GlShaderLibrary& shaders() { return *shaders_; }

private:
    struct Item;
    struct FrameState;

    void collect(Node* node, const glm::mat4& parent, FrameState& frame);
    // Drops the point lights that reach nothing in view and gives each lit surface its nearest.
    void select_lights(FrameState& frame);
    void shadow_pass(FrameState& frame);
    // Copies one tile of depth between the shadow map and its kept copy, texel for texel.
    void copy_shadow_tile(const GlFramebuffer& from, const GlFramebuffer& to, int x, int y, int size);
    void clear_shadow_tile(int x, int y, int size);
    // One slice's casters: those sharing a plain mesh drawn as copies of it in one call each.
    void draw_casters(std::vector<const Item*>& casters, FrameState& frame);
    // The colour program of every surface once the frame's lights and shadow map are known.
    void choose_programs(FrameState& frame);
    void draw_item(const Item& item, FrameState& frame, bool depth_only);
    void sky_pass(FrameState& frame);
    void glow_pass(FrameState& frame, GlViewTargets& targets, GLuint source, int width, int height);
    void tonemap_pass(FrameState& frame, GlViewTargets& targets, GLuint source, const Output& out,
                      bool glow);
    void set_pass_uniforms(GlProgram& program, FrameState& frame);
    void set_standard_uniforms(GlProgram& program, const StandardMaterial& m, const glm::vec4& modulate);
    void set_custom_uniforms(GlProgram& program, const ShaderMaterial& m);
    void apply_render_state(const Material& m, bool mirrored);
    void draw_fullscreen();

    QOpenGLFunctions_3_3_Core gl_;
    bool initialized_ = false;
    int shadow_size_ = 2048;
    GLuint empty_vao_ = 0;
    GLuint copies_vbo_ = 0;  // the shadow slices' per-copy matrices, refilled for each slice
    std::vector<glm::mat4> copies_;
    std::unique_ptr<GlShaderLibrary> shaders_;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlFramebuffer> shadow_map_;
    // The still casters' depth of each slice, kept from the frame that drew it, and what it was
    // drawn from. It follows one scene drawn frame after frame; another scene in between (a
    // sub-viewport's) draws its slices in full and starts the keeping over.
    std::unique_ptr<GlFramebuffer> shadow_kept_;
    ShadowSliceCache shadow_cache_;
    const Scene* shadow_scene_ = nullptr;
    std::shared_ptr<StandardMaterial> default_material_;
    std::shared_ptr<StandardMaterial> default_line_material_;
    uint64_t pass_counter_ = 0;
    Stats stats_;
};
