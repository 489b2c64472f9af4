#pragma once
// GlShaderLibrary: every GL program of the renderer — the scene programs (standard, and one per
// shader material, each also in a depth-only form), the sky programs, and the image passes —
// built from our GLSL in the resource tree on first use. A shader material whose code does not
// compile gets no program; the library warns once, naming it, and the caller draws its
// standard fallback. Owned by `GlRenderer`.

#include <QOpenGLFunctions_3_3_Core>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "world/render/gl_program.h"

class Shader;

class GlShaderLibrary {
  public:
    // What a scene program is built for. Each is its own compiled variant rather than a
    // uniform switch: a software rasteriser runs both sides of a branch, so every vertex
    // would pay for skinning.
    enum Feature : unsigned {
        Skinned = 1,
        Instanced = 2,
        Billboard = 4,
        // Fragment features of standard materials and of the frame.
        Unshaded = 8,
        Textured = 16,
        Shadowed = 32,
        FourCascades = 64,  // with Shadowed: four slices of the shadow map instead of two
        // Bits 7..10: how many point lights the program loops over (see point_lights).
        PointLightShift = 7,
        PointLightMask = 15u << PointLightShift,
        // Every point light of the surface fades linearly (attenuation 1).
        LinearFalloff = 1u << 11,
        VertexFeatures = Skinned | Instanced | Billboard,
    };
    // The feature bits for a surface lit by `count` point lights (at most 8): the loop is
    // built for that many rounded up to 0, 1, 2, 4 or 8 (`point_light_capacity`), as a
    // software rasteriser runs every iteration of it for every pixel; the renderer gives the
    // slots past the surface's lights no reach.
    static unsigned point_lights(int count);
    static int point_light_capacity(unsigned features);

    explicit GlShaderLibrary(QOpenGLFunctions_3_3_Core* gl) : gl_(gl) {}

    // The scene program for a shader material's shader (null: the standard one) with the
    // `features` bits; null when that shader failed to compile.
    GlProgram* scene(const std::shared_ptr<Shader>& shader, bool depth_only, unsigned features = 0);
    // The sky program for a sky shader (null: the built-in gradient); null when it failed.
    GlProgram* sky(const std::shared_ptr<Shader>& shader);
    // An image pass by file name (render_tonemap, render_glow_blur, ...), over the full-screen
    // triangle unless `vertex` names another vertex stage.
    // `defines` ("#define NAME\n" lines) selects a variant of the pass.
    GlProgram* pass(const std::string& fragment,
                    const std::string& vertex = "render_fullscreen.vert",
                    const std::string& defines = "");

    // The text of one of our shader files (":/shaders/NAME.glsl"); empty when missing.
    static std::string source(const std::string& name);

  private:
    struct Entry {
        std::unique_ptr<GlProgram> program;
        bool failed = false;
    };
    // Keyed by the shader's stand-in (see `stand_in`), so materials that each load the same
    // file share its programs, and an island seen again does not compile them again.
    using Key = std::tuple<const Shader*, bool, unsigned>;
    struct Alias {
        std::weak_ptr<Shader> shader;
        const Shader* stand_in = nullptr;
    };
    // The first shader of this kind and code the library met, kept for its lifetime: every
    // shader with the same text compiles to the same programs.
    const Shader* stand_in(const std::shared_ptr<Shader>& shader);
    GlProgram* custom(std::map<Key, Entry>& table, const std::shared_ptr<Shader>& shader,
                      bool depth_only, unsigned features, bool sky);
    std::unique_ptr<GlProgram> build(const std::string& defines, const std::string& vertex,
                                     const std::string& fragment);

    QOpenGLFunctions_3_3_Core* gl_;
    std::map<Key, Entry> scene_;
    std::map<Key, Entry> sky_;
    std::map<std::pair<int, std::string>, std::shared_ptr<Shader>> stand_ins_;
    std::unordered_map<const Shader*, Alias> aliases_;
    size_t aliases_swept_at_ = 0;
    // Shaders already reported as broken, so each warns once over all its variants.
    std::set<const Shader*> warned_;
    std::map<std::string, std::unique_ptr<GlProgram>> passes_;
};
