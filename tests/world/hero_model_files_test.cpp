// The shipped hero model files: exactly what the hero model tool writes today (an edit to the
// tool without regenerating them, varnholt-hero-models ., fails here), and every path that the
// roster, the quality table and the batch manifest name loads through the game's importer with
// the bones, clip roles, height and attack timing the game relies on; tiers of one hero keep
// bones and clips and order their triangles; the four rig effects sit on their bones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "core/hero_combat_timing.h"
#include "core/paths.h"
#include "data/s11_batch_assets.h"
#include "hero_looks.h"
#include "hero_models.h"
#include "support/reset_app_services.h"
#include "support/temp_dir.h"
#include "world/hero_model.h"
#include "world/hero_rig_effect.h"
#include "world/render/animation_player.h"
#include "world/render/animation_player_node.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/scene.h"
#include "world/render/shader_material.h"
#include "world/render/skeleton_node.h"
#include "world/rig_effects.h"

namespace fs = std::filesystem;

namespace {

// This list is kept by hand: a hero outside it and outside S11BatchAssets::ids() is not looked at
// by the tests that go through named_paths(). Together the two lists must give the 23 heroes
// counted below.
const std::vector<std::string> ROSTER{"viper", "crystal_maiden", "butcher",   "zuus",
                                      "ursa",  "spinyback",      "nevermore", "creep"};

// Binary mode keeps line-end translation out of the comparison. A path that cannot be opened gives
// an empty string, so two missing files would compare equal; callers check for emptiness before
// they compare.
std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The root owns the whole tree, and the other pointers look into it, so they live exactly as long
// as the root does. Moving a Loaded keeps them valid, because the nodes themselves stay where they
// are. The two height limits start inverted, so the first vertex replaces both.
struct Loaded {
    std::unique_ptr<Node> root;
    SkeletonNode* skeleton = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<MeshInstance*> meshes;
    int triangles = 0;
    float bottom = 1e9f, top = -1e9f;
};

// Walks depth first, parent before children, and keeps the first skeleton and the first player it
// meets, while triangles and heights add up over all meshes. Heights come from the raw vertex
// positions: no node transform or bone pose is applied to them.
void collect(Node& n, Loaded& out) {
    if (auto* s = dynamic_cast<SkeletonNode*>(&n); s && !out.skeleton) out.skeleton = s;
    if (auto* p = dynamic_cast<AnimationPlayerNode*>(&n); p && !out.player)
        out.player = &p->player();
    if (auto* mi = dynamic_cast<MeshInstance*>(&n); mi && mi->mesh) {
        out.meshes.push_back(mi);
        for (const auto& s : mi->mesh->surfaces()) {
            // Surfaces are counted as triangle lists, three indices to a triangle: 36 indices
            // count as 12 triangles, however many vertices they share.
            out.triangles += static_cast<int>(s.indices.size() / 3);
            for (const auto& p : s.positions) {
                out.bottom = std::min(out.bottom, p.y);
                out.top = std::max(out.top, p.y);
            }
        }
    }
    for (const auto& c : n.children()) collect(*c, out);
}

// When the importer returns null, the result has no skeleton, no player and no meshes, so a test
// must assert on these pointers before it uses them.
Loaded load(const std::string& path) {
    Loaded out;
    out.root = ImportedSceneBuilder::load(Paths::resource(path).string(), "Mesh");
    if (out.root) collect(*out.root, out);
    return out;
}

// Names are listed in index order, so two equal lists mean that each bone also has the same index
// in both files. The skeleton must not be null.
std::vector<std::string> bone_names(const Loaded& m) {
    std::vector<std::string> names;
    for (int i = 0; i < m.skeleton->skeleton().bone_count(); ++i)
        names.push_back(m.skeleton->skeleton().bone_name(i));
    return names;
}

// Every file the game can ask for, by hero: the roster's master and quality variants, and
// each batch hero's package.
std::map<std::string, std::map<std::string, std::string>> named_paths() {
    std::map<std::string, std::map<std::string, std::string>> out;  // hero -> tier -> path
    // _mesh_path has no tier parameter and reads this global setting, so the loop has to change
    // it. Putting the old value back also lets a test call this function while it has a tier of
    // its own selected.
    const std::string saved = GameSettings::graphics_quality;
    for (const char* tier : {"low", "medium", "high"}) {
        GameSettings::graphics_quality = tier;
        // A hero without a variant for some tier still gets an entry: butcher at "medium" yields
        // its master file. Several tiers of one hero can therefore hold the same path.
        for (const std::string& id : ROSTER) out[id][tier] = HeroModel::_mesh_path(id);
        for (const std::string& id : S11BatchAssets::ids())
            out[id][tier] = HeroModel::_mesh_path(id);
    }
    GameSettings::graphics_quality = saved;
    return out;
}

// The batch's own height counts just when the path is that hero's package model; otherwise the
// general table's height applies. The table value is also handed to source_height as its second
// argument.
double height_of(const std::string& id, const std::string& path) {
    const double table = HeroModel::mesh_source_height(id);
    return S11BatchAssets::owns_model(id, path) ? S11BatchAssets::source_height(id, table) : table;
}

// Batch heroes take their timing from their attack record, others from the built-in clip timing.
// The dereference needs from_record to yield a value for each batch id.
AttackClipTiming timing_of(const std::string& id) {
    if (S11BatchAssets::has(id)) return *HeroCombatTiming::from_record(S11BatchAssets::attack(id));
    return HeroCombatTiming::clip_timing(id);
}

// The furthest forward either hand reaches during a clip, and when.
float forward_peak(Loaded& m, const std::string& clip) {
    AnimationPlayer& p = *m.player;
    p.play(clip);
    // From here the pose is set by the seeks below; nothing in this function advances the player
    // by time.
    p.set_manual(true);
    const float length = p.clip(clip)->length;
    float best_t = -1.0f, best = -1e9f;
    // Both ends are sampled, 241 points in all. The step is 1/240 of the clip, four times finer
    // than the 1/60 the callers tolerate: a 1.2 s clip is sampled every 5 ms and may miss its
    // contact by 20 ms.
    for (int i = 0; i <= 240; ++i) {
        const float t = length * static_cast<float>(i) / 240.0f;
        p.seek(t, true);
        for (const char* hand : {"Hand.R", "Hand.L"}) {
            // Column 3 of the bone's matrix is its translation, and forward is +z.
            const float z = m.skeleton->bone_pose(hand)[3].z;
            // The small margin makes the earliest time win when the hand holds its furthest point
            // for several samples, where rounding noise could otherwise move the peak later.
            if (z > best + 1e-5f) {
                best = z;
                best_t = t;
            }
        }
    }
    return best_t;
}

class HeroModelFilesTest : public AppUserDirTest {};

TEST_F(HeroModelFilesTest, RegeneratingGivesTheCommittedBytesAndNothingElseShips) {
    TempDir out;
    const std::string manifest = Paths::resource(std::string(S11BatchAssets::MANIFEST)).string();
    ASSERT_TRUE(hero_models::write_all(manifest, out.path().string()));
    std::set<std::string> written;
    std::uintmax_t total = 0;
    for (const auto& file : hero_models::files(manifest)) {
        written.insert(file.path);
        const std::string fresh = bytes_of(out.path() / file.path);
        // Without this check an unwritten file and an unreadable shipped one would both read as
        // empty and pass as equal.
        ASSERT_FALSE(fresh.empty()) << file.path;
        total += fresh.size();
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files into
        // the test log.
        EXPECT_TRUE(fresh == bytes_of(Paths::resource(file.path)))
            << file.path << " differs from the tool's output";
    }
    // Paths are gathered in a set, so two entries with one path would count once and miss this
    // number. Adding or dropping a model file means changing it here too.
    EXPECT_EQ(written.size(), 63u);
    std::set<std::string> shipped;
    // The search goes the other way, from disk to tool, and so finds a leftover .glb that the tool
    // no longer writes. Paths are made relative to the resource root, with forward slashes, to
    // match the form of file.path.
    for (const auto& entry : fs::recursive_directory_iterator(Paths::resource("assets/heroes"))) {
        if (entry.path().extension() == ".glb")
            shipped.insert(fs::relative(entry.path(), Paths::resource_root()).generic_string());
    }
    EXPECT_EQ(shipped, written);
    // The budget covers all generated files together: 6 MiB, or 6,291,456 bytes.
    EXPECT_LT(total, 6u * 1024u * 1024u);
}

TEST_F(HeroModelFilesTest, EveryNamedPathLoadsWithBonesRolesHeightAndTiming) {
    const auto paths = named_paths();
    EXPECT_EQ(paths.size(), 23u);
    for (const auto& [id, tiers] : paths) {
        const AttackClipTiming timing = timing_of(id);
        // The first tier visited sets the reference for bones and clips. The map is sorted by
        // name, so the order is high, low, medium.
        std::vector<std::string> first_bones, first_clips;
        std::map<std::string, int> triangles;
        for (const auto& [tier, path] : tiers) {
            SCOPED_TRACE(id + " " + tier + " " + path);
            ASSERT_FALSE(path.empty());
            Loaded m = load(path);
            ASSERT_NE(m.root, nullptr);
            ASSERT_NE(m.skeleton, nullptr);
            ASSERT_NE(m.player, nullptr);
            for (const char* bone : {"Hips", "Chest", "Head", "Jaw", "Hand.R", "Hand.L", "Staff"})
                EXPECT_GE(m.skeleton->skeleton().find_bone(bone), 0) << bone;
            for (const char* clip : {"idle", "attack", "cast", "hit", "death", "victory"})
                EXPECT_TRUE(m.player->has_clip(clip)) << clip;
            // This works both ways: a second attack clip without an alternate contact time fails
            // just as a contact time without the clip does.
            EXPECT_EQ(m.player->has_clip("attack_alt"), timing.alternate_contact.has_value());
            EXPECT_TRUE(std::any_of(m.meshes.begin(), m.meshes.end(), [](MeshInstance* mi) {
                const std::string& n = mi->name();
                return n.size() > 3 && n.compare(n.size() - 3, 3, "Ink") == 0;
            }));
            const double height = height_of(id, path);
            // The tolerances scale with the hero: at a height of 2.0 the model may be off by 0.04,
            // and its feet may stand 0.02 above or below the ground.
            EXPECT_NEAR(m.top - m.bottom, height, height * 0.02);
            EXPECT_NEAR(m.bottom, 0.0, height * 0.01);

            // The attack spans the duel's clip length and the hand lands its blow at contact.
            EXPECT_NEAR(m.player->clip("attack")->length, timing.length, 1e-3);
            EXPECT_NEAR(forward_peak(m, "attack"), timing.contact, timing.length / 60.0);
            if (timing.alternate_contact) {
                // An alternate attack without a length of its own lasts as long as the main one.
                const double alt_length = timing.alternate_length.value_or(timing.length);
                EXPECT_NEAR(m.player->clip("attack_alt")->length, alt_length, 1e-3);
                EXPECT_NEAR(forward_peak(m, "attack_alt"), *timing.alternate_contact,
                            alt_length / 60.0);
            }
            std::vector<std::string> clips = m.player->clip_names();
            if (first_bones.empty()) {
                first_bones = bone_names(m);
                first_clips = clips;
            }
            EXPECT_EQ(bone_names(m), first_bones);
            EXPECT_EQ(clips, first_clips);
            triangles[tier] = m.triangles;
        }
        SCOPED_TRACE(id);
        EXPECT_LT(triangles["high"], 6000);
        EXPECT_LT(triangles["low"], 2000);
        // Heroes that use one file at both ends have nothing to order. For the others the medium
        // file must lie strictly between, and low may have at most half of high's triangles: 3600
        // at high allows 1800 at low.
        if (tiers.at("low") != tiers.at("high")) {
            EXPECT_GT(triangles["high"], triangles["medium"]);
            EXPECT_GT(triangles["medium"], triangles["low"]);
            EXPECT_LE(triangles["low"] * 2, triangles["high"]);
        }
    }
}

// Builds real HeroModel nodes at each tier and sorts their meshes by the material in use on
// surface 0: a ShaderMaterial counts as painted, anything else as kept.
TEST_F(HeroModelFilesTest, EveryTierPaintsItsMeshesAndKeepsTheInk) {
    Scene scene;
    const std::string saved = GameSettings::graphics_quality;
    for (const char* tier : {"low", "medium", "high"}) {
        GameSettings::graphics_quality = tier;
        for (const auto& [id, tiers] : named_paths()) {
            SCOPED_TRACE(id + " " + tier);
            auto* m = scene.root()->create_child<HeroModel>();
            m->build(id, "", QColor("#c4a572"));
            ASSERT_TRUE(m->mesh_mode());
            EXPECT_EQ(m->loaded_mesh_path(), tiers.at(tier));
            int painted = 0, kept = 0;
            std::vector<Node*> stack{m};
            while (!stack.empty()) {
                Node* n = stack.back();
                stack.pop_back();
                for (const auto& c : n->children()) stack.push_back(c.get());
                auto* mi = dynamic_cast<MeshInstance*>(n);
                // Surface 0 is read just below, so nodes without a mesh and meshes without
                // surfaces have to be passed over first.
                if (!mi || !mi->mesh || mi->mesh->surfaces().empty()) continue;
                const bool toon =
                    std::dynamic_pointer_cast<ShaderMaterial>(mi->active_material(0)) != nullptr;
                (toon ? painted : kept) += 1;
            }
            // The roster's creep and spinyback have no toon shader; everyone else's body is
            // painted.
            EXPECT_EQ(painted > 0, id != "creep" && id != "spinyback");
            // At least one mesh keeps its imported material, also on heroes whose body is painted.
            EXPECT_GT(kept, 0);
            m->queue_free();
        }
    }
    GameSettings::graphics_quality = saved;
}

// The visiting order depends on the shape of the tree alone, so two models built alike list their
// skeletons in the same order and can be compared index by index.
std::vector<SkeletonNode*> skeletons_of(Node& root) {
    std::vector<SkeletonNode*> out;
    std::vector<Node*> stack{&root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* s = dynamic_cast<SkeletonNode*>(n)) out.push_back(s);
        for (const auto& c : n->children()) stack.push_back(c.get());
    }
    return out;
}

// Advances the animation player alone, not the scene, in steps of 1/60 s, and may overshoot by up
// to one step. Equal durations give equal step counts, which keeps two heroes in the same phase.
void step_player(HeroModel& m, float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) m.anim()->advance(1.0f / 60.0f);
}

// A quaternion and its negative are the same rotation, so the angle can come out the long way
// round: 350° counts here as 10°.
float turn_between(const glm::quat& a, const glm::quat& b) {
    const float angle = glm::angle(a * glm::inverse(b));
    return std::min(angle, 2.0f * glm::pi<float>() - angle);
}

// A hero that died in one round fights the next after a reset. Only the death keys some bones
// (the hips' turn, the legs, the jaw): after the reset every bone must stand exactly as in a
// hero that never died, those the idle does not key at rest, and the hips upright.
TEST_F(HeroModelFilesTest, AfterADeathTheResetStandsEveryBoneAsANeverKilledHero) {
    Scene scene;
    const std::string saved = GameSettings::graphics_quality;
    for (const char* tier : {"low", "medium", "high"}) {
        GameSettings::graphics_quality = tier;
        for (const auto& [id, tiers] : named_paths()) {
            SCOPED_TRACE(id + " " + tier);
            auto* died = scene.root()->create_child<HeroModel>();
            auto* fresh = scene.root()->create_child<HeroModel>();
            died->build(id, "", QColor("#c4a572"));
            fresh->build(id, "", QColor("#c4a572"));
            ASSERT_NE(died->anim(), nullptr);
            died->play_death();
            // The extra 0.1 s carries the player past the clip's last key, so the reset starts
            // from the finished death pose.
            step_player(*died, died->_mesh_clip_length("death") + 0.1f);
            ASSERT_TRUE(died->dead());
            died->reset();
            // The fresh hero is reset too, so both idles start at the same moment and their poses
            // can be compared directly.
            fresh->reset();
            // Past the reset's cross-fade, for the heroes that blend back instead of snapping.
            step_player(*died, 0.25f);
            step_player(*fresh, 0.25f);

            const AnimationClip* idle = died->anim()->clip(died->find_clip("idle"));
            ASSERT_NE(idle, nullptr);
            std::set<std::string> idle_keys;
            // Translation tracks are left out because the check below is about turning: a bone
            // that the idle only shifts must still stand at its rest rotation.
            for (const auto& track : idle->tracks)
                if (track.property != TrackProperty::Translation) idle_keys.insert(track.target);
            const auto died_rigs = skeletons_of(*died), fresh_rigs = skeletons_of(*fresh);
            // Two empty lists would have equal sizes and the loop would check nothing.
            ASSERT_FALSE(died_rigs.empty());
            ASSERT_EQ(died_rigs.size(), fresh_rigs.size());
            for (size_t r = 0; r < died_rigs.size(); ++r) {
                const Skeleton& a = died_rigs[r]->skeleton();
                const Skeleton& b = fresh_rigs[r]->skeleton();
                for (int i = 0; i < a.bone_count(); ++i) {
                    SCOPED_TRACE(a.bone_name(i));
                    EXPECT_LT(turn_between(a.pose(i).rotation, b.pose(i).rotation), 1e-3f);
                    EXPECT_LT(glm::distance(a.pose(i).translation, b.pose(i).translation), 1e-3f);
                    EXPECT_LT(glm::distance(a.pose(i).scale, b.pose(i).scale), 1e-3f);
                    if (idle_keys.count(a.bone_name(i)) == 0) {
                        EXPECT_LT(turn_between(a.pose(i).rotation, a.rest(i).rotation), 1e-3f);
                    }
                }
                const int hips = a.find_bone("Hips");
                ASSERT_GE(hips, 0);
                // Column 1 is the bone's own y axis in skeleton space. Normalising removes scale,
                // and the limit allows a lean of 10°, a y of about 0.985.
                const glm::vec3 up = glm::normalize(glm::vec3(a.bone_global_pose(hips)[1]));
                EXPECT_GT(up.y, std::cos(glm::radians(10.0f)));
            }
            // The visual node carries the whole body, so a drop or tilt left there by the death
            // would not show in the bone poses compared above.
            const Transform& visual = died->visual()->transform();
            EXPECT_EQ(visual.position, glm::vec3(0.0f));
            EXPECT_EQ(visual.scale, glm::vec3(1.0f));
            EXPECT_LT(turn_between(visual.rotation, glm::quat(1, 0, 0, 0)), 1e-6f);
            died->queue_free();
            fresh->queue_free();
        }
    }
    GameSettings::graphics_quality = saved;
}

// Every hero the tool writes has its own row of the look table, and no two rows build the same
// figure: heroes told apart only by their colours would look alike in the lineup and the draft.
TEST_F(HeroModelFilesTest, EveryModelledHeroHasALookOfItsOwn) {
    const std::string manifest = Paths::resource(std::string(S11BatchAssets::MANIFEST)).string();
    for (const auto& file : hero_models::files(manifest))
        EXPECT_NE(find_look(file.hero), nullptr) << file.hero;
    std::map<std::pair<Body, Head>, std::string> figures;
    for (const HeroLook& look : hero_looks()) {
        // emplace leaves an existing entry alone, so on a clash "seen" names the earlier hero and
        // "fresh" is false.
        const auto [seen, fresh] = figures.emplace(std::pair{look.body, look.head}, look.id);
        EXPECT_TRUE(fresh) << look.id << " has the body and head of " << seen->second;
    }
    // At duel size a head piece is a few pixels: the batch's heroes tell apart by their builds.
    std::map<Body, std::string> builds;
    // A stricter rule for the batch: the body alone must be unique, even where the heads differ.
    for (const std::string& id : S11BatchAssets::ids()) {
        const HeroLook* look = find_look(id);
        ASSERT_NE(look, nullptr) << id;
        const auto [seen, fresh] = builds.emplace(look->body, id);
        EXPECT_TRUE(fresh) << id << " has the build of " << seen->second;
    }
}

TEST_F(HeroModelFilesTest, TheFourRigEffectsSitOnTheirBonesInTheShippedModels) {
    // The factory is shared by the whole process, so it is set before the models are built and
    // cleared again at the end.
    HeroRigEffect::set_factory(rig_effects::make);
    Scene scene;
    for (const char* id : {"viper", "zuus", "crystal_maiden", "nevermore"}) {
        SCOPED_TRACE(id);
        auto* m = scene.root()->create_child<HeroModel>();
        m->build(id, "", QColor("#c4a572"));
        ASSERT_TRUE(m->mesh_mode());
        auto* skeleton = m->find_as<SkeletonNode>("Armature");
        ASSERT_NE(skeleton, nullptr);
        int effects = 0;
        // Just the skeleton's direct children are counted, so an effect attached elsewhere in the
        // model fails here, as does a second one.
        for (const auto& c : skeleton->children())
            effects += dynamic_cast<HeroRigEffect*>(c.get()) ? 1 : 0;
        EXPECT_EQ(effects, 1);
    }
    // Three effects are also looked up by name; nevermore's is covered by the count above.
    EXPECT_NE(scene.root()->find("ViperVolumeFX"), nullptr);
    EXPECT_NE(scene.root()->find("ZuusVolumeFX"), nullptr);
    EXPECT_NE(scene.root()->find("MaidenFrostFX"), nullptr);
    HeroRigEffect::set_factory({});
}

}  // namespace
