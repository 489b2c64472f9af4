#include "world/render/gl_shader_library.h"

#include <QFile>
#include <algorithm>

#include "core/console.h"
#include "world/render/shader.h"

namespace {

const char* const VERSION = "#version 330 core\n";

std::string replace_marker(std::string text, const std::string& marker, const std::string& code) {
    const size_t at = text.find(marker);
    if (at == std::string::npos) return text;
    // #line keeps the driver's messages pointing at the material's own lines.
    return text.substr(0, at) + "#line 1 1\n" + code + "\n#line 1 2\n" + text.substr(at + marker.size());
}

std::string first_line(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// Texture units fixed for every scene program: 0 albedo, 1 shadow map; shader materials'
// own samplers start at 4.
void assign_samplers(GlProgram& p) {
    p.use();
    p.set("u_albedo_texture", 0);
    p.set("u_shadow_map", 1);
    p.set("u_scene", 0);
    p.set("u_source", 0);
    p.set("u_glow0", 1);
    p.set("u_glow1", 2);
    p.set("u_glow2", 3);
    p.set("u_glow3", 4);
}

}  // namespace

std::string GlShaderLibrary::source(const std::string& name) {
    QFile file(QStringLiteral(":/shaders/") + QString::fromStdString(name) + QStringLiteral(".glsl"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

std::unique_ptr<GlProgram> GlShaderLibrary::build(const std::string& defines, const std::string& vertex,
                                                  const std::string& fragment) {
    auto program = std::make_unique<GlProgram>(gl_, VERSION + defines + vertex, VERSION + defines + fragment);
    if (program->ok()) assign_samplers(*program);
    return program;
}

GlProgram* GlShaderLibrary::custom(std::map<Key, Entry>& table, const std::shared_ptr<Shader>& shader,
                                   bool depth_only, unsigned features, bool sky) {
    if (depth_only) features &= VertexFeatures;
    Entry& e = table[Key{shader.get(), depth_only, features}];
    if (e.shader.lock() != shader) e = Entry{shader, nullptr, false};
    if (e.program) return e.program.get();
    if (e.failed) return nullptr;

    std::string defines;
    std::unique_ptr<GlProgram> program;
    if (sky) {
        const std::string code = shader ? shader->code() : source("render_sky_gradient");
        program = build("#define SKY_PASS\n", source("render_fullscreen.vert"),
                        replace_marker(source("render_sky.frag"), "//@SKY_CODE", code));
    } else {
        if (depth_only) defines += "#define DEPTH_ONLY\n";
        if (shader) defines += "#define HAS_FRAGMENT\n";
        if (features & Skinned) defines += "#define SKINNED\n";
        if (features & Instanced) defines += "#define INSTANCED\n";
        if (features & Billboard) defines += "#define BILLBOARD\n";
        if (features & Unshaded) defines += "#define UNSHADED\n";
        if (features & Textured) defines += "#define TEXTURED\n";
        if (features & Shadowed) defines += "#define SHADOWED\n";
        if ((features & Shadowed) && (features & FourCascades)) defines += "#define FOUR_CASCADES\n";
        if (features & LinearFalloff) defines += "#define LINEAR_FALLOFF\n";
        defines += "#define POINT_LIGHTS " + std::to_string(point_light_capacity(features)) + "\n";
        const std::string fragment =
            depth_only ? source("render_depth.frag")
                       : replace_marker(source("render_scene.frag"), "//@MATERIAL_CODE",
                                        shader ? shader->code() : std::string());
        program = build(defines, source("render_scene.vert"), fragment);
        // The depth-only form does not run the material's code; the colour form must still
        // compile, or a broken material would cast shadows while drawing its fallback.
        if (depth_only && shader && program->ok() && !this->scene(shader, false, features)) program.reset();
    }
    if (!program || !program->ok()) {
        if (program && shader) {
            auto w = warned_.find(shader.get());
            if (w == warned_.end() || w->second.lock() != shader) {
                warned_[shader.get()] = shader;
                console::warn("Shader '" + shader->name() +
                              "' does not compile; drawn with the standard material instead (" +
                              first_line(program->log()) + ")");
            }
        } else if (program && !shader) {
            console::error("Renderer: a built-in program does not compile: " + program->log());
        }
        e.failed = true;
        return nullptr;
    }
    e.program = std::move(program);
    return e.program.get();
}

unsigned GlShaderLibrary::point_lights(int count) {
    return static_cast<unsigned>(std::clamp(count, 0, 8)) << PointLightShift;
}

int GlShaderLibrary::point_light_capacity(unsigned features) {
    return std::min(static_cast<int>((features & PointLightMask) >> PointLightShift), 8);
}

GlProgram* GlShaderLibrary::scene(const std::shared_ptr<Shader>& shader, bool depth_only, unsigned features) {
    return custom(scene_, shader, depth_only, features, false);
}

GlProgram* GlShaderLibrary::sky(const std::shared_ptr<Shader>& shader) {
    return custom(sky_, shader, false, 0, true);
}

GlProgram* GlShaderLibrary::pass(const std::string& fragment, const std::string& vertex,
                                 const std::string& defines) {
    const std::string key = vertex + "|" + fragment + "|" + defines;
    auto it = passes_.find(key);
    if (it != passes_.end()) return it->second->ok() ? it->second.get() : nullptr;
    auto program = build(defines, source(vertex), source(fragment));
    if (!program->ok()) console::error("Renderer: pass " + fragment + " does not compile: " + program->log());
    GlProgram* raw = program->ok() ? program.get() : nullptr;
    passes_.emplace(key, std::move(program));
    return raw;
}
