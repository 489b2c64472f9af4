/*
 * Draws one scene through a camera into an output rectangle with OpenGL. A frame walks the node
 * tree into lists of draw items and lights, assigns point lights, renders the sun's shadow map,
 * picks shader variants, then draws opaque surfaces, sky and transparent surfaces into a
 * floating-point target that glow and tone mapping bring to the output. A frame record on the
 * stack carries the lists, matrices and cascade values from step to step, so the steps depend on
 * their order. A pass counter tells programs when their per-pass uniforms are out of date, and
 * shadow depth of unmoving casters is kept between frames.
 */
#include "world/render/gl_renderer.h"

#include <QOpenGLContext>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_inverse.hpp>

#include "core/console.h"
#include "world/render/camera.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/gl_framebuffer.h"
#include "world/render/gl_mesh_cache.h"
#include "world/render/gl_program.h"
#include "world/render/gl_shader_library.h"
#include "world/render/gl_texture_cache.h"
#include "world/render/gl_view_targets.h"
#include "world/render/mesh_instance.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/point_light.h"
#include "world/render/render_view.h"
#include "world/render/scene.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/shadow_cascades.h"
#include "world/render/standard_material.h"
#include "world/render/texture.h"

namespace {
// The six planes of a view-projection's frustum, normals pointing inwards (x·n + d >= 0 inside).
struct Frustum {
    std::array<glm::vec4, 6> planes;

    // Each plane is a sum or difference of two rows of the matrix, because clip space keeps a
    // point when -w <= x, y, z <= w: row 3 plus row 0 is w + x >= 0, the left side. glm stores
    // columns, so the transpose makes the rows indexable.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // Dividing by the normal's length turns the plane value into a distance in world units.
        // reaches_view compares that value with a light's range, which would be wrong with
        // unscaled planes.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }

    // Conservative test: false means surely outside, while a large box near an edge of the frustum
    // may pass although no part of it is inside. An empty box counts as outside.
    bool intersects(const Aabb& box) const {
        if (box.empty) return false;
        for (const auto& p : planes) {
            const glm::vec3 n(p);
            // Picks the box corner that lies furthest along the plane's normal. If even that
            // corner is behind the plane, so is the whole box, and one corner per plane is enough.
            // For a normal of (-1, 0, 0) it takes min.x.
            const glm::vec3 far_corner(n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                                       n.z >= 0 ? box.max.z : box.min.z);
            if (glm::dot(n, far_corner) + p.w < 0.0f) return false;
        }
        return true;
    }
};

// Upper limit on the bone matrices handed to a program in draw_item; a mesh with 70 bones has its
// last 6 left out.
constexpr int MAX_BONES = 64;

// How far in front of the camera the nearest corner of a box lies (view space, along -z).
float near_view_depth(const Aabb& box, const glm::mat4& view) {
    float nearest = std::numeric_limits<float>::max();
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                               (k & 4) ? box.max.z : box.min.z);
        // The camera looks along -z, so the sign is flipped: a corner at view z = -3 gives 3, and
        // one behind the camera at z = 2 gives -2. A box around the camera therefore has a
        // negative depth and counts as near.
        nearest = std::min(nearest, -(view * glm::vec4(corner, 1.0f)).z);
    }
    return nearest;
}

// A light whose reach lies wholly outside the frustum lights no pixel of the view.
bool reaches_view(const Frustum& frustum, const glm::vec3& centre, float range) {
    for (const auto& p : frustum.planes) {
        // Sphere against plane: with a range of 5, a centre 4 units outside a plane still reaches
        // in, and one 6 units outside does not. This relies on the planes being normalised.
        if (glm::dot(glm::vec3(p), centre) + p.w < -range) return false;
    }
    return true;
}

using Slot = GlProgram::Slot;

}  // namespace

// One surface of one mesh with what is needed to draw it. The raw pointers are borrowed from the
// scene and the mesh cache, so an item is good only while the frame that collected it is being
// drawn. Items are copied between lists, so a later change to an opaque item does not reach its
// copy among the casters.
struct GlRenderer::Item {
    GeometryInstance* node = nullptr;
    MultiMeshInstance* multi = nullptr;  // set for instanced draws
    const GlMeshCache::GpuSurface* gpu = nullptr;
    std::shared_ptr<Mesh> mesh;
    size_t surface = 0;  // its index in the mesh
    const Material* material = nullptr;
    GlProgram* program = nullptr;          // colour program
    const StandardMaterial* standard = nullptr;  // standard inputs (a shader material's fallback)
    const ShaderMaterial* shader_material = nullptr;  // compiled shader material, or null
    glm::mat4 model{1.0f};
    Aabb box;
    float distance = 0.0f;
    float near_depth = 0.0f;  // the box's smallest distance in front of the camera
    std::array<uint8_t, 8> lights{};  // indices into FrameState::points
    int light_count = 0;
    bool mirrored = false;
    bool skinned = false;
    bool still = false;  // a caster unchanged for a few frames, whose depth a slice may keep
    unsigned features = 0;  // GlShaderLibrary::Feature bits of its programs
};

// Working data of a single render call, filled in stages: collect writes the lists and lights,
// select_lights trims the lights, and shadow_pass writes the cascade arrays. The cascade entries
// have meaning only below `cascades`, and only once `shadows` is true.
struct GlRenderer::FrameState {
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Environment> env;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 view_projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 camera_right{1, 0, 0};
    glm::vec3 camera_up{0, 1, 0};
    std::unique_ptr<Frustum> frustum;
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<Item> casters;
    DirectionalLight* sun = nullptr;
    glm::vec3 sun_direction{0, -1, 0};
    std::vector<LightSelection::Candidate> points;
    // The shadow map as the colour passes read it.
    bool shadows = false;
    int cascades = 0;
    std::array<glm::mat4, 4> cascade_matrix{};
    std::array<glm::vec4, 4> cascade_rect{};
    std::array<float, 4> cascade_split{};
    std::array<float, 4> cascade_bias{};
    std::array<float, 4> cascade_normal_offset{};
    std::array<float, 4> cascade_slope_bias{};
    // Which view-projection the current pass draws with, and whether it is a shadow pass.
    glm::mat4 pass_view_projection{1.0f};
    bool shadow_drawing = false;
    bool transparent_background = false;
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The caches free their GPU objects only with a context current.
    if (!QOpenGLContext::currentContext()) return;
    if (empty_vao_) gl_.glDeleteVertexArrays(1, &empty_vao_);
    if (copies_vbo_) gl_.glDeleteBuffers(1, &copies_vbo_);
}

// Run at the start of render and blit, so the GPU objects are made on first use with whatever
// context is current then. A failure leaves initialized_ false, and the next call tries again.
bool GlRenderer::initialize() {
    if (initialized_) return true;
    if (!QOpenGLContext::currentContext() || !gl_.initializeOpenGLFunctions()) {
        console::error("Renderer: OpenGL 3.3 core functions are not available; the world stays blank");
        return false;
    }
    shaders_ = std::make_unique<GlShaderLibrary>(&gl_);
    meshes_ = std::make_unique<GlMeshCache>(&gl_);
    textures_ = std::make_unique<GlTextureCache>(&gl_);
    shadow_map_ = std::make_unique<GlFramebuffer>(&gl_);
    shadow_kept_ = std::make_unique<GlFramebuffer>(&gl_);
    // The core profile refuses to draw with no vertex array bound, even when the vertex shader
    // reads no attributes. This empty one serves the full-screen passes and is bound after mesh
    // draws, so later buffer calls cannot alter a mesh's own array.
    gl_.glGenVertexArrays(1, &empty_vao_);
    gl_.glGenBuffers(1, &copies_vbo_);
    default_material_ = std::make_shared<StandardMaterial>();
    default_line_material_ = std::make_shared<StandardMaterial>();
    default_line_material_->unshaded = true;
    default_line_material_->vertex_color = true;
    default_line_material_->casts_shadow = false;
    initialized_ = true;
    return true;
}

// Out-of-range sizes are pulled to the nearest limit: 512 becomes 1024 and 8192 becomes 4096. The
// map is split into 2x2 tiles, so one cascade gets half of this along each side.
void GlRenderer::set_shadow_size(int texels) { shadow_size_ = std::clamp(texels, 1024, 4096); }

// Walks the tree depth first, passing the parent's world matrix down. An invisible node ends the
// walk for its whole subtree, lights included. The frustum, view and eye in the frame must be set
// before the first call.
void GlRenderer::collect(Node* node, const glm::mat4& parent, FrameState& frame) {
    if (!node->visible()) return;
    const glm::mat4 global = parent * node->transform().matrix();
    if (auto* sun = dynamic_cast<DirectionalLight*>(node)) {
        // The first visible directional light in tree order becomes the sun, and later ones are
        // ignored.
        if (!frame.sun) {
            frame.sun = sun;
            // The light shines along its local -z axis. With w = 0 the node's position drops out,
            // and normalising removes its scale.
            frame.sun_direction = glm::normalize(glm::vec3(global * glm::vec4(0, 0, -1, 0)));
        }
    } else if (auto* point = dynamic_cast<PointLight*>(node)) {
        if (point->range > 0.0f && point->energy > 0.0f) {
            frame.points.push_back({point, glm::vec3(global[3]), point->range});
        }
    } else if (auto* geometry = dynamic_cast<GeometryInstance*>(node)) {
        auto* mesh_instance = dynamic_cast<MeshInstance*>(geometry);
        auto* multi = dynamic_cast<MultiMeshInstance*>(geometry);
        std::shared_ptr<Mesh> mesh = mesh_instance ? mesh_instance->mesh : multi ? multi->mesh : nullptr;
        // An instanced node without instances is skipped here, before its buffers are asked for.
        if (mesh && !(multi && multi->instance_count() == 0)) {
            // The margin widens the box after it has been moved to world space, so it counts in
            // world units whatever the node's scale.
            const Aabb box = geometry->local_aabb().transformed(global).grown(geometry->cull_margin);
            const bool in_view = frame.frustum->intersects(box);
            // Being out of view does not end the work on this node: it may still throw a shadow
            // into the view, so its surfaces go on to the caster test below.
            if (!in_view) ++stats_.objects_culled;
            const auto& gpu = multi ? meshes_->instanced_surfaces(*multi) : meshes_->surfaces(mesh);
            for (size_t i = 0; i < gpu.size() && i < mesh->surfaces().size(); ++i) {
                Item item;
                item.node = geometry;
                item.multi = multi;
                // Points into the mesh cache's own list, so that entry must stay in place until
                // the frame is drawn. The cache collects its garbage at the start of render,
                // before any item exists. draw_casters also compares this address to find copies
                // of one surface.
                item.gpu = &gpu[i];
                item.mesh = mesh;
                item.surface = i;
                item.model = global;
                item.box = box;
                // A negative determinant means the matrix mirrors, as a scale of (-1, 1, 1) does
                // with its determinant of -1. Mirroring reverses the winding of triangles, and
                // apply_render_state swaps the front face to match.
                item.mirrored = glm::determinant(glm::mat3(global)) < 0.0f;
                item.skinned = mesh_instance && !mesh_instance->bone_matrices.empty();
                std::shared_ptr<Material> material;
                if (mesh_instance) {
                    material = mesh_instance->active_material(i);
                } else {
                    material = geometry->material_override ? geometry->material_override
                                                           : mesh->surfaces()[i].material;
                }
                const Material* m = material.get();
                if (!m) {
                    m = mesh->surfaces()[i].primitive == Mesh::Primitive::Lines ? default_line_material_.get()
                                                                                 : default_material_.get();
                }
                item.material = m;
                // These bits describe how vertices are placed, so the colour and the depth-only
                // programs both need them. The bits for shading are added further down.
                item.features = (item.skinned ? GlShaderLibrary::Skinned : 0u) |
                                (multi ? GlShaderLibrary::Instanced : 0u) |
                                (m->billboard != Material::Billboard::Disabled ? GlShaderLibrary::Billboard : 0u);
                if (auto* sm = dynamic_cast<const ShaderMaterial*>(m)) {
                    // This first lookup finds out whether the custom shader yields a program at
                    // all; the final variant is looked up again once the remaining feature bits
                    // are known.
                    GlProgram* p = sm->shader() ? shaders_->scene(sm->shader(), false, item.features) : nullptr;
                    if (p) {
                        item.program = p;
                        item.shader_material = sm;
                        item.standard = &sm->fallback;
                    } else {
                        // A broken shader: its plain fallback draws instead.
                        item.material = &sm->fallback;
                        item.standard = &sm->fallback;
                        // The billboard bit was taken from the shader material. The fallback has a
                        // billboard mode of its own, so the bit is cleared and derived again from
                        // the material that will really be drawn.
                        item.features &= ~static_cast<unsigned>(GlShaderLibrary::Billboard);
                        if (sm->fallback.billboard != Material::Billboard::Disabled) {
                            item.features |= GlShaderLibrary::Billboard;
                        }
                        item.program = shaders_->scene(nullptr, false, item.features);
                    }
                } else {
                    item.standard = static_cast<const StandardMaterial*>(m);
                    item.program = shaders_->scene(nullptr, false, item.features);
                }
                if (!item.shader_material) {
                    // A standard material: its fixed inputs pick a leaner variant.
                    if (item.material->unshaded || item.standard->unshaded) item.features |= GlShaderLibrary::Unshaded;
                    if (item.standard->albedo_texture) item.features |= GlShaderLibrary::Textured;
                } else {
                    // A custom shader gets the textured variant whether or not its fallback has an
                    // albedo texture, so its inputs do not depend on the fallback's.
                    item.features |= GlShaderLibrary::Textured;
                }
                item.program = shaders_->scene(item.shader_material ? item.shader_material->shader() : nullptr, false,
                                               item.features);
                // Without a program the surface is left out entirely, as a shadow caster too.
                if (!item.program) continue;
                // A caster needs the consent of both the node and the material, must not be
                // transparent, and must be made of triangles, so lines throw no shadow. The test
                // comes before the in_view check because casters outside the view still count.
                if (item.node->cast_shadows && item.material->casts_shadow && !item.material->transparent &&
                    item.gpu->mode == GL_TRIANGLES) {
                    frame.casters.push_back(item);
                }
                if (!in_view) continue;
                // Measured to the centre of the node's box, which its surfaces share. They
                // therefore tie in the distance sort, and the stable sort leaves them in mesh
                // order.
                item.distance = glm::length(box.center() - frame.eye);
                item.near_depth = near_view_depth(box, frame.view);
                (item.material->transparent ? frame.transparent : frame.opaque).push_back(item);
            }
            if (in_view) ++stats_.objects_drawn;
        }
    }
    // Children are visited whatever kind of node this was, including the children of lights and of
    // culled geometry, since a child's box is not bounded by its parent's.
    for (const auto& child : node->children()) collect(child.get(), global, frame);
}

// Draws a whole frame. The scene is rendered at the view's own scale into the view's targets, and
// `out` is touched only by the tone mapping pass at the end, apart from its size being read here.
// `transparent` forces a clear background whatever the environment asks for.
void GlRenderer::render(Scene& scene, RenderView& view, const Output& out, bool transparent) {
    if (!initialize()) return;
    stats_ = Stats();
    meshes_->collect_garbage();
    textures_->collect_garbage();

    FrameState frame;
    frame.scene = &scene;
    frame.camera = scene.camera();
    frame.env = scene.effective_environment();
    frame.transparent_background = transparent || frame.env->background == Environment::Background::Transparent;
    const Environment& env = *frame.env;

    // At 0.5 scale an output of 1280x720 is rendered at 640x360. At least one pixel is kept on
    // each side, so an output of zero size cannot divide by zero in the aspect ratio.
    const int rw = std::max(1, static_cast<int>(std::lround(out.width * view.render_scale())));
    const int rh = std::max(1, static_cast<int>(std::lround(out.height * view.render_scale())));
    GlViewTargets& targets = view.targets(&gl_);
    // The half-float format keeps colours brighter than 1, which the glow threshold and the tone
    // mapping work on; an 8-bit target would clip them first.
    targets.scene.ensure(GlFramebuffer::Kind::ColorDepth, rw, rh, GL_RGBA16F, view.samples());

    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDisable(GL_STENCIL_TEST);
    // QPainter's engine turns multisampling off for painters without antialiasing.
    gl_.glEnable(GL_MULTISAMPLE);
    gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.glBindVertexArray(empty_vao_);

    if (frame.camera) {
        const float aspect = static_cast<float>(rw) / static_cast<float>(rh);
        frame.view = frame.camera->view_matrix();
        frame.projection = frame.camera->projection_matrix(aspect);
        frame.view_projection = frame.projection * frame.view;
        const glm::mat4 inv = glm::inverse(frame.view);
        // The inverse view matrix is the camera's placement in the world: column 3 is its
        // position, columns 0 and 1 its right and up axes.
        frame.eye = glm::vec3(inv[3]);
        frame.camera_right = glm::normalize(glm::vec3(inv[0]));
        frame.camera_up = glm::normalize(glm::vec3(inv[1]));
        frame.frustum = std::make_unique<Frustum>(frame.view_projection);
        collect(scene.root(), glm::mat4(1.0f), frame);
        // The order matters: light selection needs the collected items and adds feature bits, the
        // shadow pass fixes the cascade count and their end, and choose_programs combines both
        // into the final variants.
        select_lights(frame);
        shadow_pass(frame);
        choose_programs(frame);
    }

    targets.scene.bind();
    // glClear obeys the depth mask, and the tone mapping pass of the frame before leaves it off.
    // Without this line old depth would survive and hide new surfaces.
    gl_.glDepthMask(GL_TRUE);
    if (frame.transparent_background) {
        gl_.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    } else if (env.background == Environment::Background::Color || !frame.camera) {
        // A scene without a camera draws nothing but this colour, even if its background is set to
        // sky.
        gl_.glClearColor(env.background_color.r, env.background_color.g, env.background_color.b, 1.0f);
    } else {
        gl_.glClearColor(env.sky_horizon_color.r, env.sky_horizon_color.g, env.sky_horizon_color.b, 1.0f);
    }
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (frame.camera) {
        frame.pass_view_projection = frame.view_projection;
        // A fresh number makes set_pass_uniforms upload again, so a program last used with other
        // values takes the camera's matrix and the finished shadow data.
        ++pass_counter_;
        std::stable_sort(frame.opaque.begin(), frame.opaque.end(), [](const Item& a, const Item& b) {
            if (a.material->render_priority != b.material->render_priority) {
                return a.material->render_priority < b.material->render_priority;
            }
            // Front to back: a software rasteriser shades whatever the depth test does not
            // stop. Surfaces of one mesh share a distance and keep the mesh's order, so a detail
            // lying on its base (a chest's bands) is drawn after it and shows, in every run.
            return a.distance < b.distance;
        });
        for (const Item& item : frame.opaque) draw_item(item, frame, false);
        // Drawn after the opaque surfaces so that it shades only uncovered pixels, and before the
        // transparent ones so that they blend over it.
        if (env.background == Environment::Background::Sky && !frame.transparent_background) sky_pass(frame);
        std::stable_sort(frame.transparent.begin(), frame.transparent.end(), [](const Item& a, const Item& b) {
            if (a.material->render_priority != b.material->render_priority) {
                return a.material->render_priority < b.material->render_priority;
            }
            // Farthest first, the reverse of the opaque order, because blending is right only when
            // what lies behind is already in the target. The priority still outranks distance:
            // lower values are drawn earlier.
            return a.distance > b.distance;
        });
        for (const Item& item : frame.transparent) {
            // Laying down the nearest depth first makes the following colour draw blend just the
            // front layer of the surface. That draw still passes because its depth test accepts
            // equal values.
            if (item.material->depth_prepass) draw_item(item, frame, true);
            draw_item(item, frame, false);
        }
    }

    GLuint source = targets.scene.texture();
    // A multisampled target cannot be read as an ordinary texture, so its samples are merged into
    // a plain one for the passes that follow.
    if (view.samples() > 0) {
        targets.resolved.ensure(GlFramebuffer::Kind::Color, rw, rh, GL_RGBA16F);
        targets.scene.resolve_into(targets.resolved);
        source = targets.resolved.texture();
    }
    const bool glow = env.glow_enabled && frame.camera;
    if (glow) glow_pass(frame, targets, source, rw, rh);
    tonemap_pass(frame, targets, source, out, glow);
    gl_.glBindVertexArray(0);
}

// Drops the point lights that cannot touch the view, then gives each shaded item its nearest ones.
// Items store indices into frame.points, so that list must not be reordered or trimmed once the
// loop below has begun.
void GlRenderer::select_lights(FrameState& frame) {
    std::erase_if(frame.points, [&](const LightSelection::Candidate& c) {
        return !reaches_view(*frame.frustum, c.position, c.range);
    });
    for (auto* list : {&frame.opaque, &frame.transparent}) {
        for (Item& item : *list) {
            // Unshaded surfaces keep a light count of zero and no light bits, so they stay on the
            // leanest variant.
            if (item.features & GlShaderLibrary::Unshaded) continue;
            const auto lights = LightSelection::nearest(frame.points, item.box);
            bool linear = !lights.empty();
            for (const PointLight* light : lights) {
                // The cheaper falloff applies only if every chosen light has an attenuation of
                // exactly 1: lights with 1 and 1 qualify, while 1 and 2 do not. The lower clamp is
                // the one draw_item uses when it uploads the value.
                linear = linear && std::max(light->attenuation, 0.0001f) == 1.0f;
                const auto it = std::find_if(frame.points.begin(), frame.points.end(),
                                             [&](const LightSelection::Candidate& c) { return c.light == light; });
                item.lights[static_cast<size_t>(item.light_count++)] = static_cast<uint8_t>(it - frame.points.begin());
            }
            item.features |= GlShaderLibrary::point_lights(item.light_count);
            if (linear) item.features |= GlShaderLibrary::LinearFalloff;
        }
    }
}

// Looks up the final colour program of each visible item, now that it is known whether there are
// shadows and how many cascades.
void GlRenderer::choose_programs(FrameState& frame) {
    // Past the shadow distance the map has nothing to say (the slices end there), so a
    // surface wholly beyond it skips the lookups. Billboards and skinned meshes can reach out
    // of their boxes, so they always look.
    const float shadow_end = frame.shadows ? frame.cascade_split[static_cast<size_t>(frame.cascades - 1)] : 0.0f;
    for (auto* list : {&frame.opaque, &frame.transparent}) {
        for (Item& item : *list) {
            // A local copy: the shadow bits choose the colour program but are not written back, so
            // item.features stays as it was for the depth-only lookup in draw_item.
            unsigned features = item.features;
            const bool exact_box = !(features & (GlShaderLibrary::Billboard | GlShaderLibrary::Skinned));
            // With slices ending at 50, a plain box whose nearest corner is 60 away uses no shadow
            // variant, while one that starts at 40 and runs to 70 does.
            if (frame.shadows && !(features & GlShaderLibrary::Unshaded) && !(exact_box && item.near_depth >= shadow_end)) {
                features |= GlShaderLibrary::Shadowed;
                if (frame.cascades > 2) features |= GlShaderLibrary::FourCascades;
            }
            GlProgram* p = shaders_->scene(item.shader_material ? item.shader_material->shader() : nullptr, false, features);
            // If the richer variant cannot be had, the program found by collect stays, and the
            // surface is drawn without those features instead of vanishing.
            if (p) item.program = p;
        }
    }
}

// Renders the casters once per cascade into a 2x2 grid of tiles in one depth texture and leaves
// the matrices and biases in the frame. Returning early leaves frame.shadows false, which turns
// shadows off in the variants and uniforms alike.
void GlRenderer::shadow_pass(FrameState& frame) {
    DirectionalLight* sun = frame.sun;
    if (!sun || !sun->shadow_enabled || sun->shadow_opacity <= 0.0f) return;
    const int size = shadow_size_;
    // Two cascades only if exactly two are asked for; other values give four. With two, just the
    // first row of tiles is used.
    const int count = sun->shadow_cascades == 2 ? 2 : 4;
    shadow_map_->ensure(GlFramebuffer::Kind::Depth, size, size, 0);
    shadow_kept_->ensure(GlFramebuffer::Kind::Depth, size, size, 0);
    // The kept depth belongs to the scene drawn last. When another scene comes in, its first frame
    // clears the cache and draws all casters, and reuse can start with its second frame in a row.
    const bool keeping = frame.scene == shadow_scene_;
    shadow_scene_ = frame.scene;
    bool clear_all = true;
    if (keeping) {
        clear_all = shadow_cache_.begin_frame(size, count);
        for (Item& item : frame.casters) {
            // Only a surface placed by its model matrix alone can be judged unchanged from that
            // matrix and its mesh. Skinned, instanced and camera-facing surfaces can move while
            // both stay the same.
            const bool plain = !item.multi && !(item.features & GlShaderLibrary::VertexFeatures);
            item.still = plain && shadow_cache_.still(item.node, item.mesh, item.surface, item.model);
        }
        shadow_cache_.end_frame();
    } else {
        shadow_cache_.clear();
    }
    shadow_map_->bind();
    gl_.glDepthMask(GL_TRUE);
    if (clear_all) gl_.glClear(GL_DEPTH_BUFFER_BIT);
    // draw_item applies no material state in a shadow pass, so what is set here holds for the
    // casters of all slices.
    gl_.glEnable(GL_DEPTH_TEST);
    gl_.glDepthFunc(GL_LEQUAL);
    gl_.glDisable(GL_BLEND);
    // Both faces cast, so open meshes (a ground plane, a leaf) shadow from either side.
    gl_.glDisable(GL_CULL_FACE);

    const Camera& cam = *frame.camera;
    const float near = cam.near_plane;
    // Shadows end at the shorter of the light's distance and the camera's far plane, but never
    // nearer than twice the near plane, so the slices have some depth even with a distance of 0: a
    // near plane of 0.1 then gives 0.2.
    const float far = std::max(std::min(sun->shadow_max_distance, cam.far_plane), near * 2.0f);
    const std::vector<float> splits = ShadowCascades::splits(near, far, count, sun->shadow_split_lambda);
    const int tile = size / 2;
    const glm::mat4 to_world = glm::inverse(frame.view);
    // Both diagonal terms hold the same scale apart from the width to height ratio, so their
    // quotient is the aspect ratio for a perspective and an orthographic camera alike.
    const float aspect = frame.projection[1][1] / frame.projection[0][0];
    const float tan_half = std::tan(glm::radians(cam.fov_degrees) * 0.5f);

    for (int i = 0; i < count; ++i) {
        const float d0 = i == 0 ? near : splits[static_cast<size_t>(i - 1)];
        const float d1 = splits[static_cast<size_t>(i)];
        std::array<glm::vec3, 8> corners;
        for (int k = 0; k < 8; ++k) {
            // The bits of k choose the corner: bit 0 the side, bit 1 top or bottom, bit 2 the far
            // or near end of the slice. In perspective the half height grows with depth; an
            // orthographic slice has the same size at both ends.
            const float d = (k & 4) ? d1 : d0;
            float hy = cam.projection == Camera::Projection::Perspective ? d * tan_half : cam.ortho_size * 0.5f;
            float hx = hy * aspect;
            const glm::vec3 p((k & 1) ? hx : -hx, (k & 2) ? hy : -hy, -d);
            corners[static_cast<size_t>(k)] = glm::vec3(to_world * glm::vec4(p, 1.0f));
        }
        const glm::mat4 m = ShadowCascades::slice_matrix(corners, frame.sun_direction, tile);
        const size_t si = static_cast<size_t>(i);
        frame.cascade_matrix[si] = m;
        // Offset and size of the tile in texture coordinates. The division of i by 2 is an integer
        // one: slice 1 gets (0.5, 0), slice 2 gets (0, 0.5) and slice 3 gets (0.5, 0.5), matching
        // the pixel offsets used for the viewport below.
        frame.cascade_rect[si] = glm::vec4((i % 2) * 0.5f, (i / 2) * 0.5f, 0.5f, 0.5f);
        frame.cascade_split[si] = d1;
        // Depth (0..1) per world unit along the light, and world units per texel.
        const float depth_scale = glm::length(glm::vec3(m[0][2], m[1][2], m[2][2])) * 0.5f;
        // Clip space is 2 units wide, so a matrix that scales by 0.1 covers 20 world units; across
        // a tile of 1024 texels that is about 0.02 units per texel.
        const float texel_world = 2.0f / (glm::length(glm::vec3(m[0][0], m[1][0], m[2][0])) * static_cast<float>(tile));
        // The light's bias is given in world units and turned into map depth here, so that it
        // means the same distance in every slice although each has its own depth range. The normal
        // offset on the next line stays in world units and grows with the texel size instead.
        frame.cascade_bias[si] = sun->shadow_bias * depth_scale;
        frame.cascade_normal_offset[si] = sun->shadow_normal_bias * texel_world;
        // A surface tilted against the light rises or falls across the texels the filter reads
        // (the blur's taps, each a 2x2 filtered compare) while it compares one depth: past the
        // constant bias, that rise per unit of tilt is added, or the lit floor shades itself in
        // stripes.
        frame.cascade_slope_bias[si] = (sun->shadow_blur * std::sqrt(2.0f) + 1.0f) * texel_world * depth_scale;

        const int tile_x = (i % 2) * tile;
        const int tile_y = (i / 2) * tile;
        // Triangles are clipped to the clip volume, which this viewport maps to one tile, so a
        // caster crossing the edge does not spill into its neighbours.
        gl_.glViewport(tile_x, tile_y, tile, tile);
        frame.pass_view_projection = m;
        frame.shadow_drawing = true;
        // Each slice draws with its own matrix, so programs used for the previous slice must take
        // their pass uniforms again.
        ++pass_counter_;
        const Frustum light_frustum(m);
        // Receivers in this slice read the map only near where its frustum falls (pushed out
        // along their normals, spread by the soft taps), not in the rest of the square tile:
        // a caster drawing wholly elsewhere is left out.
        const std::vector<glm::vec2> outline = ShadowCascades::footprint(corners, m);
        const float ndc_per_world = glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
        const float texel_ndc = 2.0f / static_cast<float>(tile);
        // How far outside the footprint a lookup may land, in clip units: the normal offset, the
        // blur and two spare texels. With a map of 2048, a normal bias of 1 and a blur of 1, that
        // is 1.4 + 1 + 2 = 4.4 texels, and the margin below becomes 2 x 4.4 + 4 = 12.8 texels, or
        // 0.025.
        const float reach = 1.4f * frame.cascade_normal_offset[si] * ndc_per_world +
                            4.0f * sun->shadow_blur / static_cast<float>(size) + 2.0f * texel_ndc;
        const float margin = 2.0f * reach + 4.0f * texel_ndc;
        std::vector<const Item*> in_slice;
        in_slice.reserve(frame.casters.size());
        for (const Item& item : frame.casters) {
            if (!light_frustum.intersects(item.box)) continue;
            // Skinned and camera-facing meshes can reach out of their boxes.
            if (!(item.features & (GlShaderLibrary::Billboard | GlShaderLibrary::Skinned))) {
                glm::vec2 lo(std::numeric_limits<float>::max());
                glm::vec2 hi(std::numeric_limits<float>::lowest());
                for (int k = 0; k < 8; ++k) {
                    const glm::vec3 c((k & 1) ? item.box.max.x : item.box.min.x, (k & 2) ? item.box.max.y : item.box.min.y,
                                      (k & 4) ? item.box.max.z : item.box.min.z);
                    // The corner is used without a division by w, which holds as long as the slice
                    // matrix is free of perspective, as a directional light's is.
                    const glm::vec2 p(m * glm::vec4(c, 1.0f));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                if (ShadowCascades::outside(outline, lo, hi, margin)) {
                    // Counted once per slice, so one object can add to this several times in a
                    // frame.
                    ++stats_.shadow_casters_left_out;
                    continue;
                }
            }
            in_slice.push_back(&item);
        }
        // The map was cleared as a whole in this case, so the tile needs no clearing of its own.
        if (!keeping) {
            draw_casters(in_slice, frame);
        } else {
            // Depth alone is the nearest of what is drawn in any order: the still casters' depth
            // kept from an earlier frame, with the moving ones drawn over it, is the full map.
            std::vector<const Item*> still;
            std::vector<const Item*> moving;
            std::vector<ShadowSliceCache::Caster> drawn;
            for (const Item* item : in_slice) {
                if (item->still) {
                    still.push_back(item);
                    // Describes what the kept depth contains. The mesh version is part of it so
                    // that a mesh edited in place, with the same pointer and matrix, can be told
                    // from its former shape.
                    drawn.push_back({item->mesh, item->mesh->version(), item->surface, item->model});
                } else {
                    moving.push_back(item);
                }
            }
            // Three cases follow. Kept depth that matches is reused, with the moving casters on
            // top; with no still caster or an unsteady slice the tile is redrawn in full;
            // otherwise the still casters are drawn alone, stored for later frames, and the moving
            // ones added.
            const bool steady = shadow_cache_.steady(i, m);
            if (shadow_cache_.kept(i, m, drawn)) {
                ++stats_.shadow_slices_kept;
                // A tile that holds its kept depth alone from the frame before stays as it is.
                if (!shadow_cache_.tile_is_kept(i) || !moving.empty()) {
                    // The copy overwrites the entire tile, moving casters of the frame before
                    // included, so no clear is needed.
                    copy_shadow_tile(*shadow_kept_, *shadow_map_, tile_x, tile_y, tile);
                    // copy_shadow_tile ends by binding the shadow map again, so the tile's
                    // viewport is set anew before more casters are drawn.
                    gl_.glViewport(tile_x, tile_y, tile, tile);
                }
            } else if (still.empty() || !steady) {
                if (!clear_all) clear_shadow_tile(tile_x, tile_y, tile);
                shadow_cache_.drop(i);
                // Still and moving casters alike go through the common draw below. in_slice is not
                // read again after this.
                moving = std::move(in_slice);
            } else {
                if (!clear_all) clear_shadow_tile(tile_x, tile_y, tile);
                draw_casters(still, frame);
                // Must happen between the two draws: a copy taken after the moving casters would
                // store their depth too, and their shadows would stay behind when they move on.
                copy_shadow_tile(*shadow_map_, *shadow_kept_, tile_x, tile_y, tile);
                gl_.glViewport(tile_x, tile_y, tile, tile);
                shadow_cache_.keep(i, m, std::move(drawn));
            }
            draw_casters(moving, frame);
            // Records whether the tile now holds no moving casters' depth. Only then may the next
            // frame leave it untouched.
            shadow_cache_.set_tile_is_kept(i, moving.empty());
        }
    }
    frame.shadow_drawing = false;
    // Set only after the last slice, so that during the slices set_pass_uniforms sends no
    // half-filled cascade data to the depth programs.
    frame.shadows = true;
    frame.cascades = count;
}

// Copies one tile's depth between two maps, to the same place. Both have the same size and kind,
// as shadow_pass ensures, and a depth blit allows no filter but GL_NEAREST. The shadow map is left
// bound for drawing, whichever way the copy went.
void GlRenderer::copy_shadow_tile(const GlFramebuffer& from, const GlFramebuffer& to, int x, int y, int size) {
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo());
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo());
    gl_.glBlitFramebuffer(x, y, x + size, y + size, x, y, x + size, y + size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    shadow_map_->bind();
}

// glClear ignores the viewport, so the scissor is what confines it to one tile. It is switched off
// again at once, or later clears and draws would be cut to this square. The depth mask must be on.
void GlRenderer::clear_shadow_tile(int x, int y, int size) {
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glScissor(x, y, size, size);
    gl_.glClear(GL_DEPTH_BUFFER_BIT);
    gl_.glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::draw_casters(std::vector<const Item*>& casters, FrameState& frame) {
    // Depth alone does not care about order, material or facing (both faces cast), so every
    // plain surface of one mesh goes as copies in one call: a software rasteriser pays for
    // each call's set-up, and an island repeats its trees and rocks many times.
    const auto plain = [](const Item* item) {
        return !item->multi && !(item->features & GlShaderLibrary::VertexFeatures);
    };
    // Puts the surfaces that need their own draw first, then the plain ones ordered by GPU surface
    // so that copies stand side by side. The caller's list is reordered in place.
    std::stable_sort(casters.begin(), casters.end(), [&](const Item* a, const Item* b) {
        const bool pa = plain(a);
        const bool pb = plain(b);
        if (pa != pb) return pb;
        return pa && a->gpu < b->gpu;
    });
    size_t first_plain = 0;
    while (first_plain < casters.size() && !plain(casters[first_plain])) {
        draw_item(*casters[first_plain], frame, true);
        ++stats_.shadow_draw_calls;
        ++stats_.shadow_casters;
        ++first_plain;
    }
    // Runs of one mesh: [begin, end) of `casters`, their matrices from `first` in copies_.
    struct Run {
        size_t begin;
        size_t end;
        size_t first;
    };
    std::vector<Run> runs;
    copies_.clear();
    for (size_t i = first_plain; i < casters.size();) {
        size_t end = i;
        while (end < casters.size() && casters[end]->gpu == casters[i]->gpu) ++end;
        // For surfaces A, A, A, B, C, C the runs are [0,3), [3,4) and [4,6), with first = 0, 3 and
        // 3. B is drawn on its own and adds no matrix, so C's two follow A's directly and copies_
        // ends with five.
        runs.push_back({i, end, copies_.size()});
        if (end - i > 1) {
            for (size_t k = i; k < end; ++k) copies_.push_back(casters[k]->model);
        }
        i = end;
    }
    // Stays null when no surface repeats or the instanced program is missing; every run is then
    // drawn item by item below.
    GlProgram* copies_program = copies_.empty() ? nullptr : shaders_->scene(nullptr, true, GlShaderLibrary::Instanced);
    if (copies_program) {
        // The matrices of all runs are uploaded together before the first draw, and each run then
        // reads its own part of the buffer.
        gl_.glBindBuffer(GL_ARRAY_BUFFER, copies_vbo_);
        gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies_.size() * sizeof(glm::mat4)), copies_.data(),
                         GL_STREAM_DRAW);
    }
    for (const Run& run : runs) {
        stats_.shadow_casters += static_cast<int>(run.end - run.begin);
        if (run.end - run.begin == 1 || !copies_program) {
            for (size_t k = run.begin; k < run.end; ++k) {
                draw_item(*casters[k], frame, true);
                ++stats_.shadow_draw_calls;
            }
            continue;
        }
        copies_program->use();
        set_pass_uniforms(*copies_program, frame);
        // The instance matrices carry the whole placement, so the model matrix is the identity.
        // The flags are set as well because uniforms keep their values, and draw_item may have
        // used this same program before.
        copies_program->set(Slot::Model, glm::mat4(1.0f));
        copies_program->set(Slot::NormalMatrix, glm::mat3(1.0f));
        copies_program->set(Slot::Instanced, 1);
        copies_program->set(Slot::Billboard, 0);
        copies_program->set(Slot::Skinned, 0);
        const GlMeshCache::GpuSurface& gpu = *casters[run.begin]->gpu;
        // The start is given in bytes: a run whose first matrix is number 3 begins at 3 x 64 =
        // 192.
        meshes_->copies_vao(gpu, copies_vbo_, run.first * sizeof(glm::mat4));
        const auto count = static_cast<GLsizei>(run.end - run.begin);
        if (gpu.indexed) {
            gl_.glDrawElementsInstanced(gpu.mode, gpu.count, GL_UNSIGNED_INT, nullptr, count);
        } else {
            gl_.glDrawArraysInstanced(gpu.mode, 0, gpu.count, count);
        }
        ++stats_.shadow_draw_calls;
    }
    gl_.glBindVertexArray(empty_vao_);
}

void GlRenderer::set_pass_uniforms(GlProgram& p, FrameState& frame) {
    // Skips the uploads when this program has already taken the values of the current pass.
    // Whoever changes pass data in the frame must therefore raise pass_counter_, or programs go on
    // with the old values. The callers make the program current first.
    if (!p.begin_pass(pass_counter_)) return;
    const Environment& env = *frame.env;
    p.set(Slot::ViewProjection, frame.pass_view_projection);
    // In a shadow pass too, the view, eye and axes are the camera's; only the view-projection is
    // the light's. Camera-facing surfaces thus get the same axes in both kinds of pass.
    p.set(Slot::View, frame.view);
    p.set(Slot::CameraPosition, frame.eye);
    p.set(Slot::CameraRight, frame.camera_right);
    p.set(Slot::CameraUp, frame.camera_up);
    p.set(Slot::Time, static_cast<float>(frame.scene->time()));
    p.set(Slot::Ambient, env.ambient_color * env.ambient_energy);
    p.set(Slot::SunEnabled, frame.sun != nullptr);
    if (frame.sun) {
        // Negated: the frame stores the way the light travels, and the shader is given the
        // direction towards the light.
        p.set(Slot::SunToLight, -frame.sun_direction);
        p.set(Slot::SunColor, frame.sun->color * frame.sun->energy);
    }
    p.set(Slot::ShadowEnabled, frame.shadows);
    if (frame.shadows) {
        for (size_t i = 0; i < static_cast<size_t>(frame.cascades); ++i) {
            p.set(GlProgram::slot(Slot::CascadeMatrix, i), frame.cascade_matrix[i]);
            p.set(GlProgram::slot(Slot::CascadeRect, i), frame.cascade_rect[i]);
            p.set(GlProgram::slot(Slot::CascadeSplit, i), frame.cascade_split[i]);
            p.set(GlProgram::slot(Slot::CascadeBias, i), frame.cascade_bias[i]);
            p.set(GlProgram::slot(Slot::CascadeNormalOffset, i), frame.cascade_normal_offset[i]);
            p.set(GlProgram::slot(Slot::CascadeSlopeBias, i), frame.cascade_slope_bias[i]);
        }
        // The blur in texture coordinates of the whole map, not of a tile: a blur of 2 on a 2048
        // map gives 2/2048.
        p.set(Slot::ShadowTexel, frame.sun->shadow_blur / static_cast<float>(shadow_size_));
        p.set(Slot::ShadowOpacity, std::clamp(frame.sun->shadow_opacity, 0.0f, 1.0f));
    }
    p.set(Slot::FogEnabled, env.fog_enabled);
    p.set(Slot::FogColor, env.fog_color);
    p.set(Slot::FogDensity, std::max(env.fog_density, 0.0f));
}

// Uploads the fixed inputs of a standard material, with its texture on unit 0. It serves custom
// shader materials as well, which pass their fallback here. Roughness and metallic are held to
// 0..1 whatever the material says.
void GlRenderer::set_standard_uniforms(GlProgram& p, const StandardMaterial& m, const glm::vec4& modulate) {
    p.set(Slot::Albedo, m.albedo);
    p.set(Slot::Modulate, modulate);
    p.set(Slot::UseTexture, m.albedo_texture != nullptr);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindTexture(GL_TEXTURE_2D, textures_->get(m.albedo_texture));
    p.set(Slot::VertexColor, m.vertex_color);
    p.set(Slot::Roughness, std::clamp(m.roughness, 0.0f, 1.0f));
    p.set(Slot::Metallic, std::clamp(m.metallic, 0.0f, 1.0f));
    p.set(Slot::Emission, m.emission * m.emission_energy);
}

void GlRenderer::set_custom_uniforms(GlProgram& p, const ShaderMaterial& m) {
    // Custom textures start at unit 4, clear of the albedo texture on 0 and the shadow map on 1.
    // Units up to 15 are used, which makes room for twelve.
    int unit = 4;
    p.begin_material();
    for (const auto& [name, value] : m.uniforms()) {
        GlProgram::MaterialValue v;
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value)) {
            // A texture the program does not read takes no unit, so it cannot crowd out one that
            // is read. Textures past the last unit are left unset.
            if (p.location(name) < 0 || unit > 15) continue;
            gl_.glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            gl_.glBindTexture(GL_TEXTURE_2D, textures_->get(*texture));
            v = GlProgram::MaterialValue::of(unit++);
        } else {
            std::visit(
                [&](const auto& x) {
                    // Every alternative of the variant has to compile in this visitor. Textures
                    // were dealt with above, and the condition keeps them from being passed to
                    // `of` here.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::shared_ptr<Texture>>) {
                        v = GlProgram::MaterialValue::of(x);
                    }
                },
                value);
        }
        // Names that are not the program's material uniforms are set as given.
        if (!p.want(name, v)) p.set(name, v);
    }
    p.end_material();
    // Other code in this renderer binds to unit 0 without selecting it first, so it is made active
    // again.
    gl_.glActiveTexture(GL_TEXTURE0);
}

// Sets culling, depth and blending in full for each draw, so nothing depends on which material
// came before.
void GlRenderer::apply_render_state(const Material& m, bool mirrored) {
    if (m.cull == Material::Cull::Disabled) {
        gl_.glDisable(GL_CULL_FACE);
    } else {
        gl_.glEnable(GL_CULL_FACE);
        gl_.glCullFace(m.cull == Material::Cull::Back ? GL_BACK : GL_FRONT);
    }
    gl_.glFrontFace(mirrored ? GL_CW : GL_CCW);
    if (m.depth_test) {
        gl_.glEnable(GL_DEPTH_TEST);
        gl_.glDepthFunc(GL_LEQUAL);
    } else {
        // With the depth test disabled OpenGL writes no depth either, so such a surface leaves
        // none even if its depth_write is set.
        gl_.glDisable(GL_DEPTH_TEST);
    }
    // Transparent surfaces write no depth here, so they do not hide others drawn after them. The
    // pre-pass in draw_item overrides this on purpose.
    gl_.glDepthMask(m.depth_write && !m.transparent ? GL_TRUE : GL_FALSE);
    if (m.transparent) {
        gl_.glEnable(GL_BLEND);
        if (m.blend == Material::Blend::Add) {
            // Additive light adds colour but keeps the target's alpha, so a glow over a
            // transparent background does not make it more opaque.
            gl_.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 x
            // 0.5 = 0.75. Over a clear background the colour ends up multiplied by its alpha, the
            // form the final blend to the output expects.
            gl_.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    } else {
        gl_.glDisable(GL_BLEND);
    }
}

// Draws one item in one of three ways: in colour, as depth into a shadow tile, or as the depth
// pre-pass of a transparent surface. The last two share depth_only and are told apart by
// frame.shadow_drawing.
void GlRenderer::draw_item(const Item& item, FrameState& frame, bool depth_only) {
    GlProgram* program = item.program;
    // Depth is drawn with the built-in program for the same features, not with the material's
    // custom shader, so a shape that shader alone creates does not show in the shadow.
    if (depth_only) program = shaders_->scene(nullptr, true, item.features);
    if (!program) return;
    program->use();
    set_pass_uniforms(*program, frame);
    const bool shadow_pass = frame.shadow_drawing;
    if (depth_only) {
        if (!shadow_pass) {
            // A transparent surface's own depth pre-pass.
            apply_render_state(*item.material, item.mirrored);
            // Overrides what apply_render_state just chose for a transparent material: depth is
            // written, nothing is blended, and no colour reaches the target.
            gl_.glDepthMask(GL_TRUE);
            gl_.glDisable(GL_BLEND);
            gl_.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        }
    } else {
        apply_render_state(*item.material, item.mirrored);
        set_standard_uniforms(*program, *item.standard, item.node->modulate);
        // For a shader material these are two different materials, and either one can switch the
        // lighting off.
        program->set(Slot::Unshaded, item.material->unshaded || item.standard->unshaded);
        program->set(Slot::Transparent, item.material->transparent);
        if (item.shader_material) set_custom_uniforms(*program, *item.shader_material);
        // The nearest point lights that reach this object.
        for (size_t i = 0; i < static_cast<size_t>(item.light_count); ++i) {
            const LightSelection::Candidate& c = frame.points[item.lights[i]];
            program->set(GlProgram::slot(Slot::PointPosition, i), c.position);
            program->set(GlProgram::slot(Slot::PointColor, i), c.light->color * c.light->energy);
            program->set(GlProgram::slot(Slot::PointRange, i), c.light->range);
            program->set(GlProgram::slot(Slot::PointAttenuation, i), std::max(c.light->attenuation, 0.0001f));
        }
        // The variant's spare slots: a reach of nothing, which the loop skips at once.
        const int capacity = GlShaderLibrary::point_light_capacity(item.features);
        // Uniforms keep their values from the previous object drawn with this program. With three
        // lights in a variant of, say, four slots, the last slot would otherwise still hold an
        // earlier object's light.
        for (size_t i = static_cast<size_t>(item.light_count); i < static_cast<size_t>(capacity); ++i) {
            program->set(GlProgram::slot(Slot::PointRange, i), 0.0f);
        }
        gl_.glActiveTexture(GL_TEXTURE1);
        gl_.glBindTexture(GL_TEXTURE_2D, frame.shadows ? shadow_map_->texture() : 0);
        gl_.glActiveTexture(GL_TEXTURE0);
    }
    program->set(Slot::Model, item.model);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
    // scale of (2, 1, 1) turns into (0.5, 1, 1) for normals.
    program->set(Slot::NormalMatrix, glm::inverseTranspose(glm::mat3(item.model)));
    program->set(Slot::Instanced, item.multi != nullptr);
    program->set(Slot::Billboard, static_cast<int>(item.material->billboard));
    program->set(Slot::Skinned, item.skinned);
    if (item.skinned) {
        // The cast holds because collect sets `skinned` only for a MeshInstance.
        const auto& bones = static_cast<const MeshInstance*>(item.node)->bone_matrices;
        program->set_bones(bones.data(), static_cast<int>(std::min<size_t>(bones.size(), MAX_BONES)), MAX_BONES);
    }
    gl_.glBindVertexArray(item.gpu->vao);
    const GLsizei instances = item.multi ? static_cast<GLsizei>(item.multi->instance_count()) : 1;
    if (item.gpu->indexed) {
        if (item.multi) {
            gl_.glDrawElementsInstanced(item.gpu->mode, item.gpu->count, GL_UNSIGNED_INT, nullptr, instances);
        } else {
            gl_.glDrawElements(item.gpu->mode, item.gpu->count, GL_UNSIGNED_INT, nullptr);
        }
    } else if (item.multi) {
        gl_.glDrawArraysInstanced(item.gpu->mode, 0, item.gpu->count, instances);
    } else {
        gl_.glDrawArrays(item.gpu->mode, 0, item.gpu->count);
    }
    if (!depth_only) ++stats_.draw_calls;
    // Colour writes must come back on, since the colour draw of the same surface follows directly.
    if (depth_only && !shadow_pass) gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.glBindVertexArray(empty_vao_);
}

// Issues three vertices without any attributes, so the vertex shader in use has to produce the
// positions itself. The caller sets the program, target and state.
void GlRenderer::draw_fullscreen() {
    gl_.glBindVertexArray(empty_vao_);
    gl_.glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::sky_pass(FrameState& frame) {
    const Environment& env = *frame.env;
    const ShaderMaterial* custom = env.sky_material.get();
    GlProgram* p = custom && custom->shader() ? shaders_->sky(custom->shader()) : nullptr;
    if (!p) {
        // The built-in sky takes over from a custom one that yields no program. Clearing the
        // pointer keeps the custom material's uniforms from being sent to it below.
        custom = nullptr;
        p = shaders_->sky(nullptr);
    }
    if (!p) return;
    p->use();
    gl_.glEnable(GL_DEPTH_TEST);
    // The sky is placed at depth 1, the value the target was cleared to, so it passes only where
    // no surface has written a nearer depth. A strict less-than test would reject it everywhere.
    gl_.glDepthFunc(GL_LEQUAL);
    gl_.glDepthMask(GL_FALSE);
    gl_.glDisable(GL_BLEND);
    gl_.glDisable(GL_CULL_FACE);
    p->set("u_depth", 1.0f);
    // Lets the shader turn a screen position back into a world-space viewing direction.
    p->set("u_inverse_view_projection", glm::inverse(frame.view_projection));
    p->set("TIME", static_cast<float>(frame.scene->time()));
    p->set("u_sky_energy", env.sky_energy);
    p->set("u_sky_top", env.sky_top_color);
    p->set("u_sky_horizon", env.sky_horizon_color);
    p->set("u_ground_horizon", env.ground_horizon_color);
    p->set("u_ground_bottom", env.ground_bottom_color);
    p->set("u_fog_enabled", env.fog_enabled ? 1 : 0);
    p->set("u_fog_color", env.fog_color);
    p->set("u_fog_density", std::max(env.fog_density, 0.0f));
    p->set("u_fog_sky_affect", env.fog_sky_affect);
    if (custom) set_custom_uniforms(*p, *custom);
    draw_fullscreen();
    // Depth writing was off for the sky alone and is restored for the code that follows.
    gl_.glDepthMask(GL_TRUE);
}

// Builds a chain of ever smaller blurred copies of the bright parts of the picture. Each level is
// blurred in two one-dimensional steps through a temporary target, because a texture cannot be
// read while it is drawn into. The finished image of a level always ends up in t.glow.
void GlRenderer::glow_pass(FrameState& frame, GlViewTargets& t, GLuint source, int width, int height) {
    const Environment& env = *frame.env;
    GlProgram* prefilter = shaders_->pass("render_glow_prefilter.frag");
    GlProgram* blur = shaders_->pass("render_glow_blur.frag");
    if (!prefilter || !blur) return;
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDisable(GL_BLEND);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glDepthMask(GL_FALSE);
    gl_.glActiveTexture(GL_TEXTURE0);
    int w = width;
    int h = height;
    for (size_t level = 0; level < t.glow.size(); ++level) {
        const int pw = w;
        const int ph = h;
        // Each level has half the sides of the one before, rounded down but at least 1: 1280x720
        // leads to 640x360, 320x180 and so on. The larger size is kept in pw and ph, since texel
        // steps are measured in the texture that is read.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        t.glow[level].ensure(GlFramebuffer::Kind::Color, w, h, GL_RGBA16F);
        t.glow_tmp[level].ensure(GlFramebuffer::Kind::Color, w, h, GL_RGBA16F);
        if (level == 0) {
            t.glow_tmp[0].bind();
            prefilter->use();
            prefilter->set("u_depth", 0.0f);
            prefilter->set("u_source_texel", glm::vec2(1.0f / static_cast<float>(pw), 1.0f / static_cast<float>(ph)));
            prefilter->set("u_exposure", env.exposure);
            prefilter->set("u_threshold", env.glow_threshold);
            prefilter->set("u_bloom", std::max(env.glow_bloom, 0.0f));
            prefilter->set("u_strength", std::max(env.glow_strength, 0.0f));
            gl_.glBindTexture(GL_TEXTURE_2D, source);
            draw_fullscreen();
        } else {
            // The larger level, read with filtering at half size, blurred across.
            t.glow_tmp[level].bind();
            blur->use();
            blur->set("u_depth", 0.0f);
            blur->set("u_direction", glm::vec2(1.0f / static_cast<float>(pw), 0.0f));
            // Reads the finished previous level, so the blur widens from level to level, and the
            // levels must be built in this order.
            gl_.glBindTexture(GL_TEXTURE_2D, t.glow[level - 1].texture());
            draw_fullscreen();
        }
        // Across, then down.
        blur->use();
        blur->set("u_depth", 0.0f);
        t.glow[level].bind();
        blur->set("u_direction", glm::vec2(0.0f, 1.0f / static_cast<float>(h)));
        gl_.glBindTexture(GL_TEXTURE_2D, t.glow_tmp[level].texture());
        draw_fullscreen();
        // The first level spent its opening step on the prefilter instead of a horizontal blur, so
        // after the vertical step it gets one more round, across into the temporary target and
        // down again.
        if (level == 0) {
            t.glow_tmp[0].bind();
            blur->set("u_direction", glm::vec2(1.0f / static_cast<float>(w), 0.0f));
            gl_.glBindTexture(GL_TEXTURE_2D, t.glow[0].texture());
            draw_fullscreen();
            t.glow[0].bind();
            blur->set("u_direction", glm::vec2(0.0f, 1.0f / static_cast<float>(h)));
            gl_.glBindTexture(GL_TEXTURE_2D, t.glow_tmp[0].texture());
            draw_fullscreen();
        }
    }
}

// Turns the floating-point picture into the final image in the output rectangle, with the glow
// levels mixed in. The viewport has the output's full size, so a picture rendered at another scale
// is stretched or shrunk here.
void GlRenderer::tonemap_pass(FrameState& frame, GlViewTargets& t, GLuint source, const Output& out, bool glow) {
    const Environment& env = *frame.env;
    // Choices that hold for the whole picture are compiled in rather than tested per pixel. Tone
    // mapping mode 2 with glow on an opaque background gives the lines TONEMAP 2, GLOW and OPAQUE,
    // and each combination is a program variant of its own.
    std::string defines = "#define TONEMAP " + std::to_string(static_cast<int>(env.tonemap)) + "\n";
    if (env.adjustments_enabled) defines += "#define ADJUST\n";
    if (glow) defines += "#define GLOW\n";
    if (!frame.transparent_background) defines += "#define OPAQUE\n";
    GlProgram* p = shaders_->pass("render_tonemap.frag", "render_fullscreen.vert", defines);
    if (!p) return;
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    gl_.glViewport(out.x, out.y, out.width, out.height);
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glDepthMask(GL_FALSE);
    if (out.blend_over) {
        gl_.glEnable(GL_BLEND);
        // The source factor of one means the colour is already multiplied by its alpha. Using the
        // alpha again here would darken half-transparent edges.
        gl_.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl_.glDisable(GL_BLEND);
    }
    p->use();
    p->set("u_depth", 0.0f);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindTexture(GL_TEXTURE_2D, source);
    // The glow levels go to units 1 to 4, next to the scene on unit 0. Without glow the units are
    // emptied, which also removes the shadow map from unit 1.
    for (int i = 0; i < 4; ++i) {
        gl_.glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + i));
        gl_.glBindTexture(GL_TEXTURE_2D, glow ? t.glow[static_cast<size_t>(i)].texture() : 0);
    }
    gl_.glActiveTexture(GL_TEXTURE0);
    p->set("u_glow_enabled", glow ? 1 : 0);
    p->set("u_glow_intensity", env.glow_intensity);
    p->set("u_glow_blend", static_cast<int>(env.glow_blend));
    p->set("u_exposure", env.exposure);
    // Keeps the white point above zero, so the curve is not handed an empty range.
    p->set("u_white", std::max(env.tonemap_white, 0.01f));
    p->set("u_brightness", env.brightness);
    p->set("u_contrast", env.contrast);
    p->set("u_saturation", env.saturation);
    draw_fullscreen();
    // Releases the glow textures so that they are not still bound when the next frame draws into
    // them.
    for (int i = 0; i < 4; ++i) {
        gl_.glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + i));
        gl_.glBindTexture(GL_TEXTURE_2D, 0);
    }
    gl_.glActiveTexture(GL_TEXTURE0);
}

// Draws an existing texture over an output rectangle with a given opacity. It can be called
// without a render before it, so it initialises the renderer itself and sets the state it relies
// on.
void GlRenderer::blit(GLuint texture, const Output& out, float opacity) {
    if (!initialize()) return;
    GlProgram* p = shaders_->pass("render_blit.frag", "render_blit.vert");
    if (!p) return;
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    gl_.glViewport(out.x, out.y, out.width, out.height);
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glEnable(GL_BLEND);
    // Expects a texture whose colour is already multiplied by alpha, like the picture the tone
    // mapping pass blends.
    gl_.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    p->use();
    // Left, bottom, right and top in clip space, so the quad fills the viewport set above.
    p->set("u_rect", glm::vec4(-1.0f, -1.0f, 1.0f, 1.0f));
    p->set("u_opacity", std::clamp(opacity, 0.0f, 1.0f));
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindTexture(GL_TEXTURE_2D, texture);
    gl_.glBindVertexArray(empty_vao_);
    // Four vertices in a strip make the two triangles of the quad; the bound array has no
    // attributes, so the vertex shader derives the corners from u_rect.
    gl_.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl_.glBindVertexArray(0);
    gl_.glBindTexture(GL_TEXTURE_2D, 0);
}
