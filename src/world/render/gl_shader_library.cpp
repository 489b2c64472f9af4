#include "world/render/gl_shader_library.h"

#include <QFile>
#include <algorithm>

#include "core/console.h"
#include "world/render/shader.h"

namespace {

const char* const VERSION = "#version 330 core\n";

// Only the first occurrence is replaced, and text without the marker comes back unchanged. The
// marker has to start its line, because a #line directive may follow nothing but whitespace. In
// driver messages, source string 1 is the inserted code and 2 is what follows it, numbered afresh
// from the marker.
std::string replace_marker(std::string text, const std::string& marker, const std::string& code) {
    const size_t at = text.find(marker);
    if (at == std::string::npos) return text;
    // #line keeps the driver's messages pointing at the material's own lines.
    return text.substr(0, at) + "#line 1 1\n" + code + "\n#line 1 2\n" +
           text.substr(at + marker.size());
}

std::string first_line(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// Texture units fixed for every scene program: 0 albedo, 1 shadow map; shader materials'
// own samplers start at 4.
void assign_samplers(GlProgram& p) {
    // GL 3.3 writes uniforms to the program in use, so this comes first; the program stays bound
    // afterwards. Units repeat across the names because one list serves scene, sky and pass
    // programs alike.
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
    QFile file(QStringLiteral(":/shaders/") + QString::fromStdString(name) +
               QStringLiteral(".glsl"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// GLSL wants #version ahead of everything but comments and whitespace, so it is prepended here,
// then the defines. A program that fails is still returned, not null, so the caller can read its
// log.
std::unique_ptr<GlProgram> GlShaderLibrary::build(const std::string& defines,
                                                  const std::string& vertex,
                                                  const std::string& fragment) {
    auto program =
        std::make_unique<GlProgram>(gl_, VERSION + defines + vertex, VERSION + defines + fragment);
    if (program->ok()) assign_samplers(*program);
    return program;
}

GlProgram* GlShaderLibrary::custom(std::map<Key, Entry>& table,
                                   const std::shared_ptr<Shader>& shader, bool depth_only,
                                   unsigned features, bool sky) {
    // Depth variants differ only in their vertex stage, so dropping the other bits lets them
    // share: Skinned | Textured | Shadowed (49) becomes Skinned (1). The point light bits go too,
    // giving POINT_LIGHTS 0.
    if (depth_only) features &= VertexFeatures;
    const Shader* key = stand_in(shader);
    // The reference must survive the nested scene() call below, which may insert into this same
    // table; std::map keeps references valid across insertions.
    Entry& e = table[Key{key, depth_only, features}];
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
        if ((features & Shadowed) && (features & FourCascades))
            defines += "#define FOUR_CASCADES\n";
        if (features & LinearFalloff) defines += "#define LINEAR_FALLOFF\n";
        defines += "#define POINT_LIGHTS " + std::to_string(point_light_capacity(features)) + "\n";
        const std::string fragment =
            depth_only ? source("render_depth.frag")
                       : replace_marker(source("render_scene.frag"), "//@MATERIAL_CODE",
                                        shader ? shader->code() : std::string());
        program = build(defines, source("render_scene.vert"), fragment);
        // The depth-only form does not run the material's code; the colour form must still
        // compile, or a broken material would cast shadows while drawing its fallback.
        if (depth_only && shader && program->ok() && !this->scene(shader, false, features))
            program.reset();
    }
    // The program is null here only when the nested colour build failed. That call has already
    // reported the shader, so nothing more is printed.
    if (!program || !program->ok()) {
        if (program && shader) {
            if (warned_.insert(key).second) {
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

const Shader* GlShaderLibrary::stand_in(const std::shared_ptr<Shader>& shader) {
    if (!shader) return nullptr;
    // An address can be reused after its shader is freed, so the weak pointer must still lock to
    // this very shader. A hit skips comparing the code, which relies on the text staying as it was
    // at the first lookup.
    if (auto it = aliases_.find(shader.get());
        it != aliases_.end() && it->second.shader.lock() == shader) {
        return it->second.stand_in;
    }
    // The table shares ownership of the first shader, so the raw pointers used in program keys
    // cannot dangle or be reused by another shader.
    const auto [kept, added] =
        stand_ins_.try_emplace({static_cast<int>(shader->kind()), shader->code()}, shader);
    (void)added;
    // Shaders of effects come and go; the aliases of freed ones are swept once their number
    // has doubled since the last sweep.
    if (aliases_.size() >= 2 * aliases_swept_at_ + 64) {
        std::erase_if(aliases_, [](const auto& entry) { return entry.second.shader.expired(); });
        aliases_swept_at_ = aliases_.size();
    }
    // Assignment rather than insertion, since a freed shader's stale alias may still sit at this
    // address.
    aliases_[shader.get()] = Alias{shader, kept->second.get()};
    return kept->second.get();
}

unsigned GlShaderLibrary::point_lights(int count) {
    // Rounded up to 0, 1, 2, 4 or 8: every count its own variant made a new program (and a
    // software rasteriser's code generation, a long stall) for each count a surface met as the
    // camera moved. The slots past the surface's own lights reach nothing.
    const int clamped = std::clamp(count, 0, 8);
    // For example, 3 lights become 4, stored as 4 << 7 = 512; 12 are clamped to 8, and a negative
    // count to 0.
    const int capacity = clamped <= 2 ? clamped : clamped <= 4 ? 4 : 8;
    return static_cast<unsigned>(capacity) << PointLightShift;
}

int GlShaderLibrary::point_light_capacity(unsigned features) {
    // The four-bit field could hold up to 15, hence the cap.
    return std::min(static_cast<int>((features & PointLightMask) >> PointLightShift), 8);
}

GlProgram* GlShaderLibrary::scene(const std::shared_ptr<Shader>& shader, bool depth_only,
                                  unsigned features) {
    return custom(scene_, shader, depth_only, features, false);
}

GlProgram* GlShaderLibrary::sky(const std::shared_ptr<Shader>& shader) {
    // Sky programs need their own table: the built-in gradient and the plain standard material
    // would otherwise share the key of null, false and 0.
    return custom(sky_, shader, false, 0, true);
}

GlProgram* GlShaderLibrary::pass(const std::string& fragment, const std::string& vertex,
                                 const std::string& defines) {
    const std::string key = vertex + "|" + fragment + "|" + defines;
    auto it = passes_.find(key);
    if (it != passes_.end()) return it->second->ok() ? it->second.get() : nullptr;
    auto program = build(defines, source(vertex), source(fragment));
    if (!program->ok())
        console::error("Renderer: pass " + fragment + " does not compile: " + program->log());
    // Taken before the move below empties `program`. A failed program is stored too, so its error
    // is printed once and later calls return null without compiling.
    GlProgram* raw = program->ok() ? program.get() : nullptr;
    passes_.emplace(key, std::move(program));
    return raw;
}
