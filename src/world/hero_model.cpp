/*
 * Builds a fighter's visible body from a hero id: a model file where one can be loaded, a
 * procedural body otherwise. The file is scaled to a common height, painted with toon materials,
 * given its rig effect and hooked up to clips under five fixed role names. build stores the
 * identity and calls _rebuild, which drops every child and starts over. A quality change takes a
 * lighter path that swaps only the mesh and carries the running clip across. Nodes are remembered
 * through handles, which have to be reset or replaced whenever the tree under them changes.
 */
#include "world/hero_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "core/console.h"
#include "core/paths.h"
#include "data/gladiator_db.h"
#include "data/s11_batch_assets.h"
#include "world/hero_rig_effect.h"
#include "world/render/animation_player_node.h"
#include "world/render/billboard.h"
#include "world/render/color_space.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/skeleton_node.h"
#include "world/render/standard_material.h"

namespace {

struct MeshRow {
    const char* hero_id;
    const char* path;
    // Height of the model in its own file units, which _try_attach_hero_mesh divides by. The
    // smaller the source, the larger the scale: 0.884 is enlarged about 2.26 times as much as 2.0,
    // so both end up equally tall.
    double source_height;
};

constexpr MeshRow HERO_MESHES[] = {
    {"viper", "assets/heroes/viper_volume.glb", 1.793523576925509},
    {"crystal_maiden", "assets/heroes/maiden_volume.glb", 1.999028205871582},
    {"s11_crystal_maiden", "assets/heroes/maiden_volume.glb", 1.999028205871582},
    {"butcher", "assets/heroes/butcher_volume.glb", 2.0},
    {"zuus", "assets/heroes/zuus_volume.glb", 1.9997190237045288},
    {"ursa", "assets/heroes/ursa_volume.glb", 2.0},
    {"spinyback", "assets/heroes/spinyback.glb", 0.884},
    {"nevermore", "assets/heroes/nevermore_volume.glb", 2.1},
    {"creep", "assets/heroes/creep.glb", 1.105},
};

// Which mesh instances of a hero's model take its toon shader (the batch row overrides).
struct ToonRow {
    const char* hero_id;
    // Compared with the start of the mesh node's name, so renaming a mesh in the file leaves it
    // with its imported material.
    const char* prefix;
    const char* shader;
};
constexpr ToonRow TOON_ROWS[] = {
    {"viper", "ViperVolume", "hero_toon"},
    {"nevermore", "NevermoreVolume", "hero_toon"},
    {"ursa", "UrsaVolume", "hero_toon"},
    {"butcher", "Butcher", "hero_toon"},
    {"zuus", "ZuusVolume", "hero_toon"},
    {"crystal_maiden", "Maiden", "hero_toon"},
    {"s11_crystal_maiden", "Maiden", "hero_toon"},
};
constexpr const char* BATCH_TOON = "s11_batch15_toon";

// Heroes whose variant files are swapped in place when the quality changes.
bool swaps_on_quality(const std::string& id) {
    return id == "viper" || id == "ursa" || id == "zuus" || id == "crystal_maiden" ||
           id == "s11_crystal_maiden" || id == "nevermore" || S11BatchAssets::has(id);
}

bool uses_maiden_rig(const std::string& id) { return id == "crystal_maiden" || id == "s11_crystal_maiden"; }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool starts_with(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }
bool ends_with(const std::string& s, std::string_view p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Shaders are loaded once per name and shared by every painted surface.
std::shared_ptr<Shader> toon_shader(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    // operator[] puts an empty entry in for a new name, and the null check then fills it. A load
    // that gave null is tried again on the next call.
    auto& s = cache[name];
    if (!s) s = Shader::load(name);
    return s;
}

// The toon rim's colour: white leaning towards the team colour, in the renderer's linear space.
glm::vec3 rim_color_of(const QColor& team) {
    const glm::vec3 tint = ColorSpace::to_linear(glm::vec3(static_cast<float>(team.redF()),
                                                           static_cast<float>(team.greenF()),
                                                           static_cast<float>(team.blueF())));
    return glm::mix(glm::vec3(1.0f), tint, HeroModel::RIM_TEAM_TINT);
}

// The leaf shape of a generated motion: at least five "-"-separated parts, the first eight long.
bool generated_leaf(const std::string& leaf) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dash = leaf.find('-', start);
        parts.push_back(leaf.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return parts.size() >= 5 && parts[0].size() == 8;
}

// Depth first, the node itself before its children, so with several players in a file the first
// one met is used.
AnimationPlayerNode* first_player(Node& node) {
    if (auto* p = dynamic_cast<AnimationPlayerNode*>(&node)) return p;
    for (const auto& c : node.children()) {
        if (auto* p = first_player(*c)) return p;
    }
    return nullptr;
}

// These are both the names given to the copies in _hook_imported_anims and the names
// _find_role_clip passes over when it looks for a source by pattern.
constexpr std::array<const char*, 5> ROLES{"idle", "attack", "cast", "death", "victory"};

}  // namespace

HeroModel::HeroModel(std::string name) : Node(std::move(name)) {}

// build hands the raw pointer to GraphicsQuality, so it has to be withdrawn before the object
// goes.
HeroModel::~HeroModel() { GraphicsQuality::unfollow(this); }

// The database's model field, trimmed, goes before the table. A field of nothing but white space
// counts as unset, and an id found in neither place gives an empty path, which leads to the
// procedural body.
std::string HeroModel::master_mesh_path(const std::string& id) {
    std::string model = dict::get_string(GladiatorDB::get_gladiator(id), "model");
    const auto first = model.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
        const auto last = model.find_last_not_of(" \t\r\n");
        return model.substr(first, last - first + 1);
    }
    for (const auto& row : HERO_MESHES) {
        if (id == row.hero_id) return row.path;
    }
    return "";
}

std::string HeroModel::_mesh_path(const std::string& id) {
    const std::string master = master_mesh_path(id);
    return master.empty() ? std::string() : GraphicsQuality::hero_path(id, master);
}

// Goes by hero id, not by file. _try_attach_hero_mesh passes the result on as the fallback for a
// batch hero's own model.
double HeroModel::mesh_source_height(const std::string& id) {
    for (const auto& row : HERO_MESHES) {
        if (id == row.hero_id) return row.source_height;
    }
    return 1.0;
}

// The match is exact and case-sensitive; an unknown or empty archetype gives "assassin".
std::string HeroModel::body_kind(const std::string& archetype) {
    if (archetype == "SUPPORT" || archetype == "INITIATION" || archetype == "CONTROL" || archetype == "ABILITY")
        return "mage";
    if (archetype == "DAMAGE" || archetype == "DURABILITY") return "warrior";
    return "assassin";
}

bool HeroModel::is_batch() const { return S11BatchAssets::has(hero_id); }

void HeroModel::build(const std::string& new_hero_id, const std::string& new_name, const QColor& color) {
    add_to_group(std::string(GraphicsQuality::GROUP_NAMES[static_cast<int>(GraphicsQuality::Group::Heroes)]));
    GraphicsQuality::follow(GraphicsQuality::Group::Heroes, this);
    GraphicsQuality::configure_viewport(viewport_);
    hero_id = new_hero_id;
    display_name = new_name;
    team_color = color;
    // Comes last because the rebuild reads the id for the mesh and the team colour for the toon
    // rim.
    _rebuild();
}

void HeroModel::_rebuild() {
    // Detached now, destroyed after the frame: a caller running inside one of these nodes'
    // own step (a rig effect) keeps a live object until it returns.
    while (child_count() > 0) child(child_count() - 1)->queue_free();
    ice_.clear();
    ursa_attack_left_ = false;
    timed_attack_id_.clear();
    queued_timed_cast_ = false;
    anim_.reset();
    connected_anim_.reset();
    mesh_mode_ = false;
    right_arm_.reset();
    left_arm_.reset();
    weapon_.reset();
    weapon_glow_.reset();
    nameplate_sprite_.reset();
    nameplate_.reset();
    loaded_mesh_path_.clear();

    // The mesh, the ice shards and other parts hang under this node, so it must exist before the
    // attempt to attach a mesh.
    visual_ = create_child<Node>("Visual")->handle();
    if (!_try_attach_hero_mesh(_mesh_path(hero_id))) _build_procedural_body();
    _build_nameplate();
    if (mesh_mode_) {
        // The shards depend on the file name too: "assets/heroes/maiden_volume.glb" contains
        // "maiden_", so the listed model goes without them, and so does a model in the showcase.
        if (uses_maiden_rig(hero_id) && !showcase && loaded_mesh_path_.find("maiden_") == std::string::npos)
            _build_ice_orbit();
        // A file without a player, or with an empty one, gets the procedural clips instead.
        if (anim_ && !anim_->player().empty()) {
            _hook_imported_anims();
        } else {
            _build_mesh_anims();
        }
    }
    state_ = "idle";
    state_time_ = 0.0;
    dead_ = false;
}

// Each failing return comes before any member is changed, so the caller can fall back to another
// body or keep the old mesh.
bool HeroModel::_try_attach_hero_mesh(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path file = Paths::resource(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        console::warn("Hero mesh missing: " + path);
        return false;
    }
    std::unique_ptr<Node> instance = ImportedSceneBuilder::load(file.string(), "Mesh");
    if (!instance) {
        console::warn("Hero mesh failed to load: " + path);
        return false;
    }
    instance->set_name("Mesh");
    double h = mesh_source_height(hero_id);
    if (S11BatchAssets::owns_model(hero_id, path)) h = S11BatchAssets::source_height(hero_id, h);
    // The floor of 0.01 keeps a zero or negative height from giving an infinite or mirrored scale.
    const float s = static_cast<float>(HERO_MESH_HEIGHT / std::max(h, 0.01));
    instance->set_scale(glm::vec3(s));
    instance->set_rotation_euler({0.0f, 0.0f, 0.0f});  // every hero's model already faces +z
    Node* mesh = visual_->add_child(std::move(instance));
    mesh_mode_ = true;
    variant_ = "mesh";
    AnimationPlayerNode* player = first_player(*mesh);
    anim_ = player ? player->handle<AnimationPlayerNode>() : NodeHandle<AnimationPlayerNode>();
    connected_anim_.reset();
    // Must be set before the call below, which compares this path with the batch hero's own model
    // to choose the shader.
    loaded_mesh_path_ = path;
    _prepare_skinned_mesh(*mesh);
    return true;
}

// Walks the whole model. A batch hero's own model is painted throughout with the batch shader;
// other heroes are painted only where a table row matches both id and node name. Meshes whose
// names end in "Ink" keep their own material in either case.
void HeroModel::_prepare_skinned_mesh(Node& node) {
    if (auto* mi = dynamic_cast<MeshInstance*>(&node)) {
        // The renderer has no level-of-detail bias or global illumination to opt out of; the
        // margin keeps a swinging limb from being culled at the screen's edge.
        mi->cull_margin = CULL_MARGIN;
        const bool batch_paint = is_batch() && S11BatchAssets::owns_model(hero_id, loaded_mesh_path_);
        const char* shader = nullptr;
        if (batch_paint) {
            shader = BATCH_TOON;
        } else {
            for (const auto& row : TOON_ROWS) {
                if (hero_id == row.hero_id && starts_with(node.name(), row.prefix)) shader = row.shader;
            }
        }
        if (shader && !ends_with(node.name(), "Ink") && mi->mesh) {
            for (size_t i = 0; i < mi->mesh->surfaces().size(); ++i) {
                auto toon = std::make_shared<ShaderMaterial>(toon_shader(shader));
                // Every parameter is set on every material: a program keeps the last value it
                // was given, so a left-out one would show the previous surface's texture.
                toon->set_uniform("base_color", glm::vec4(1.0f));
                toon->set_uniform("use_albedo_texture", 0);
                toon->set_uniform("rim_color", rim_color_of(team_color));
                toon->set_uniform("rim_strength", RIM_STRENGTH);
                // The imported material is looked up before the override is set further down. Its
                // colour, texture and fallback carry over only if it is a StandardMaterial;
                // another kind leaves the surface plain white under the toon shader.
                const auto own = std::dynamic_pointer_cast<StandardMaterial>(mi->active_material(i));
                if (own) {
                    toon->set_uniform("base_color", own->albedo);
                    if (own->albedo_texture) {
                        toon->set_uniform("albedo_texture", own->albedo_texture);
                        toon->set_uniform("use_albedo_texture", 1);
                    }
                    toon->fallback = *own;
                }
                mi->set_surface_override_material(i, toon);
            }
        }
    }
    if (auto* skeleton = dynamic_cast<SkeletonNode*>(&node)) {
        const auto& factory = HeroRigEffect::factory();
        // The maiden's effect also needs a bone called "Staff", so a maiden file without one gets
        // none. An unset factory or a null result leaves the skeleton as it is.
        const bool wants = hero_id == "viper" || hero_id == "nevermore" || hero_id == "zuus" ||
                           (uses_maiden_rig(hero_id) && skeleton->skeleton().find_bone("Staff") >= 0);
        if (wants && factory) {
            if (auto fx = factory(hero_id, *skeleton)) {
                if (hero_id == "viper") fx->set_name("ViperVolumeFX");
                if (hero_id == "zuus") fx->set_name("ZuusVolumeFX");
                HeroRigEffect* added = skeleton->add_child(std::move(fx));
                added->setup(*this, *skeleton);
            }
        }
    }
    // Children added above are visited as well: they get the culling margin, never the toon.
    for (size_t i = 0; i < node.child_count(); ++i) {
        Node* c = node.child(i);
        // An effect's subtree is walked here with its own stack and then skipped. Going through
        // the normal recursion could paint its meshes, or attach a further effect to a skeleton
        // inside it.
        if (HeroRigEffect::is_rig_effect(*c)) {
            std::vector<Node*> stack{c};
            while (!stack.empty()) {
                Node* n = stack.back();
                stack.pop_back();
                if (auto* mi = dynamic_cast<MeshInstance*>(n)) mi->cull_margin = CULL_MARGIN;
                for (const auto& cc : n->children()) stack.push_back(cc.get());
            }
            continue;
        }
        _prepare_skinned_mesh(*c);
    }
}

// Certain heroes use a clip named exactly after the role if there is one. Otherwise the longest
// clip that fits the role's pattern wins: of "Idle_A" at 2 seconds and "idle_b" at 4.5, idle takes
// the second. Equal lengths keep the first found, and an empty result means the role has no clip.
std::string HeroModel::_find_role_clip(const std::string& role) const {
    const AnimationPlayer* p = anim();
    if (!p) return "";
    if ((hero_id == "viper" || hero_id == "zuus" || hero_id == "nevermore" || is_batch()) && p->has_clip(role))
        return role;
    std::string best;
    float best_length = -1.0f;
    for (const std::string& name : p->clip_names()) {
        const std::string leaf = lower(AnimationPlayer::leaf(name));
        if (std::find(ROLES.begin(), ROLES.end(), leaf) != ROLES.end()) continue;
        const float length = p->clip(name)->length;
        bool fits = false;
        if (role == "idle") fits = starts_with(leaf, "idle");
        else if (role == "attack") fits = generated_leaf(leaf) && length >= 0.5f;
        else if (role == "cast")
            fits = leaf.find("cast") != std::string::npos || leaf.find("spell") != std::string::npos ||
                   leaf.find("soell") != std::string::npos;
        else if (role == "death") fits = leaf.find("fall") != std::string::npos;
        else if (role == "victory") fits = leaf.find("bow") != std::string::npos || leaf.find("victory") != std::string::npos;
        if (fits && length > best_length) {
            best = name;
            best_length = length;
        }
    }
    return best;
}

// Gives the file's clips the fixed role names the rest of the class can ask for. Copies are
// gathered first and added afterwards, so each search sees the player's list as it was on entry. A
// role without a source is left out.
void HeroModel::_hook_imported_anims() {
    AnimationPlayer* p = anim();
    if (!p) return;
    std::vector<std::pair<std::string, AnimationClip>> copies;
    for (const char* role : ROLES) {
        const std::string source = _find_role_clip(role);
        if (source.empty()) continue;
        AnimationClip copy = *p->clip(source);
        if (std::string(role) == "idle" || std::string(role) == "victory") copy.loop = true;
        copies.emplace_back(role, std::move(copy));
    }
    for (auto& [role, clip] : copies) p->add_clip("game", role, clip);
    // Goes over the whole list again, so the file's own idle and victory clips loop as well as the
    // copies.
    for (const std::string& name : p->clip_names()) {
        const std::string leaf = lower(AnimationPlayer::leaf(name));
        if (starts_with(leaf, "idle") || leaf == "victory") p->clip(name)->loop = true;
    }
    connect_finished();
    _play_mesh_clip("idle");
}

// Each player is connected once; a second connection would run the finish handler twice for one
// clip. The callback holds a handle instead of this, so a clip that ends after the model is gone
// does nothing.
void HeroModel::connect_finished() {
    AnimationPlayerNode* node = anim_.get();
    if (!node || connected_anim_.get() == node) return;
    connected_anim_ = anim_;
    NodeHandle<HeroModel> self = handle<HeroModel>();
    node->player().finished.connect([self](const std::string& name) {
        if (HeroModel* m = self.get()) m->_on_mesh_anim_finished(name);
    });
}

AnimationPlayer* HeroModel::anim() const {
    AnimationPlayerNode* node = anim_.get();
    return node ? &node->player() : nullptr;
}

// The viewport is configured for every hero, but the mesh changes only if the hero has variants
// and the new path differs. Playback state is read before the old mesh is taken out. State, timers
// and nameplate are not touched, so a quality change in the middle of a fight does not restart the
// fighter.
void HeroModel::_apply_graphics_quality() {
    GraphicsQuality::configure_viewport(viewport_);
    if (!swaps_on_quality(hero_id) || !mesh_mode_) return;
    const std::string path = _mesh_path(hero_id);
    if (path == loaded_mesh_path_) return;
    Node* visual = visual_.get();
    Node* old_mesh = visual ? visual->find("Mesh", false) : nullptr;
    AnimationPlayer* old_player = anim();
    if (!old_mesh || !old_player) return;
    const std::string clip = old_player->assigned_clip();
    const float position = old_player->position();
    const bool playing = old_player->is_playing();
    const float speed = playing ? old_player->playing_speed() : 1.0f;

    // Both meshes bear the name "Mesh", so the old one leaves the tree before the new one enters.
    // Holding it here keeps it alive for the failure branch, which puts it back with its handles.
    std::unique_ptr<Node> kept = visual->remove_child(old_mesh);
    const NodeHandle<AnimationPlayerNode> old_anim = anim_;
    const NodeHandle<AnimationPlayerNode> old_connected = connected_anim_;
    const std::string old_path = loaded_mesh_path_;
    if (!_try_attach_hero_mesh(path)) {
        visual->add_child(std::move(kept));
        anim_ = old_anim;
        connected_anim_ = old_connected;
        loaded_mesh_path_ = old_path;
        mesh_mode_ = true;
        variant_ = "mesh";
        return;
    }
    if (AnimationPlayer* p = anim(); !p || p->empty()) {
        // A file without clips goes on with the procedural set: the one the model already
        // has when the old file had none either, a new one otherwise.
        if (old_anim && old_anim->parent() == this) {
            // A player whose parent is this model is the procedural one. It sits outside the
            // swapped mesh and so survives the change, along with its finish connection.
            anim_ = old_anim;
            connected_anim_ = old_connected;
        } else {
            _build_mesh_anims();
        }
    } else {
        _hook_imported_anims();
        // Hooking the clips has just started idle, so that is stopped before the earlier clip is
        // put back. A clip halted at 0.8 seconds is played, moved to 0.8 and paused again, which
        // keeps its pose. A negative speed is raised to 0.
        p->stop();
        if (p->has_clip(clip)) {
            p->play(clip, 0.0f, std::max(speed, 0.0f));
            p->seek(position, true);
            if (!playing) p->pause();
        }
    }
    // Freed after the frame, like everything a rebuild drops.
    Node* old = kept.get();
    visual->add_child(std::move(kept));
    old->queue_free();
}

// Six phases 1.047 apart, about π / 3, spread the shards evenly around the circle. Radii alternate
// between 0.55 and 0.71, and heights climb from 1.15 to 1.65. The speeds differ, so the even
// spacing loosens with time.
void HeroModel::_build_ice_orbit() {
    const QColor ice(0x9f, 0xe7, 0xff);
    for (int i = 0; i < 6; ++i) {
        auto m = _emissive(ice, 2.4f);
        Node* shard = add_part(visual_.get(), "IceShard" + std::to_string(i),
                               PrimitiveMesh::prism({0.11f, 0.26f, 0.11f}), m, {0.0f, 0.0f, 0.0f});
        IceShard s;
        s.node = shard->handle();
        s.radius = 0.55f + 0.16f * static_cast<float>(i % 2);
        s.height = 1.15f + 0.1f * static_cast<float>(i);
        s.speed = 1.1f + 0.13f * static_cast<float>(i);
        s.phase = 1.047f * static_cast<float>(i);
        ice_.push_back(s);
    }
    // The shards were created at the origin; a step of zero time puts them on their orbits without
    // advancing the phase.
    _spin_ice(0.0);
}

// Casting speeds the orbit up 2.4 times and lets the shards swell to 1.45 of their size instead of
// 1.12.
void HeroModel::_spin_ice(double dt) {
    const bool casting = state_ == "cast";
    const float boost = casting ? 2.4f : 1.0f;
    const float k = casting ? 0.45f : 0.12f;
    const float pulse = 1.0f + k * (0.5f + 0.5f * std::sin(6.0f * static_cast<float>(t_)));
    for (auto& s : ice_) {
        Node* n = s.node.get();
        if (!n) continue;
        // The phase is summed step by step instead of being computed from total time, so a change
        // of boost alters the speed without making the shards jump.
        s.phase += s.speed * boost * static_cast<float>(dt);
        const float p = s.phase;
        n->set_position({s.radius * std::cos(p), s.height + 0.04f * std::sin(2.0f * p), s.radius * std::sin(p)});
        n->set_rotation_euler({p, 0.7f * p, 0.4f * p});
        n->set_scale(glm::vec3(pulse));
    }
}
