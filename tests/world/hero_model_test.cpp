// HeroModel without a GPU: which file a hero loads and at what scale, the procedural body that
// stands in for a missing file, quality swaps, clip roles, clip lookup and ends, the nameplate's
// text and size, timed attacks and the reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app_core/game_settings.h"
#include "core/paths.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "gltf_writer.h"
#include "render/rigged_fixture.h"
#include "support/console_capture.h"
#include "support/reset_app_services.h"
#include "world/hero_model.h"
#include "world/hero_rig_effect.h"
#include "world/render/animation_player_node.h"
#include "world/render/billboard.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_tween.h"
#include "world/render/scene.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/skeleton_node.h"

namespace fs = std::filesystem;

namespace {

// One frame at 60 per second. HeroModelTest::run steps the scene by it, so the times in these
// tests are met to the nearest frame.
constexpr double FRAME = 1.0 / 60.0;
constexpr float PI = 3.14159265358979f;

// A small model file whose one node carries clips of the given names and lengths, and meshes
// of the given names.
void write_clip_model(const fs::path& path, const std::vector<std::pair<std::string, float>>& clips,
                      const std::vector<std::string>& meshes = {"Body"}) {
    GltfWriter w;
    const int root = w.add_node("Root");
    const int material = w.add_material("Cloth", glm::vec4(0.4f, 0.6f, 0.8f, 1.0f));
    // The clips animate the first mesh's node. An empty mesh list would leave this at -1, so it
    // must not be combined with clips.
    int first = -1;
    for (const auto& name : meshes) {
        const int node = w.add_node(name, root);
        if (first < 0) first = node;
        GltfWriterSurface s;
        // One triangle, two units high, is enough: these files serve tests of names, lengths and
        // materials, not of shape.
        s.positions = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
        s.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        s.uvs = {{0, 0}, {1, 0}, {0, 1}};
        s.indices = {0, 1, 2};
        s.material = material;
        w.set_mesh(node, w.add_mesh(name, {s}));
    }
    for (const auto& [name, length] : clips) {
        // Each clip is a single track with keys at 0 and at the given length, so the last key sets
        // the clip's length. An empty list writes a file without clips, which makes the model fall
        // back to its procedural set.
        w.add_clip(name, {{first, "translation", false, {0.0f, length}, {glm::vec4(0.0f), glm::vec4(0, 0.1f, 0, 0)}}});
    }
    fs::create_directories(path.parent_path());
    // In a helper this ASSERT records the failure and leaves the helper, but the calling test goes
    // on.
    ASSERT_TRUE(w.write(path.string()));
}

// A rig effect that counts what the model asked of it.
struct FakeEffect : HeroRigEffect {
    using HeroRigEffect::HeroRigEffect;
    // Keeps a handle rather than a pointer, so process() can tell whether the model still exists.
    void setup(HeroModel& hero, SkeletonNode&) override { model = hero.handle<HeroModel>(); }
    void splash(float strength) override { splashes += strength; }
    void discharge_event(const Dict& cue) override { bolts.push_back(dict::get_string(cue, "id")); }
    void process(double) override {
        // The flag is cleared before the rebuild so that it fires once. The effect that the
        // rebuild creates is a new object with the flag at false.
        if (rebuild_on_step && model) {
            rebuild_on_step = false;
            // This call replaces the nodes that this effect itself belongs to, while its own
            // process() is still running. Reading and writing members afterwards works only
            // because the old nodes are freed later.
            model->build("zuus", "Again", QColor("#6ea8ff"));
            // Still a live object here, though detached from the model.
            alive_after_build = handle().get() == this && scene() == nullptr;
        }
    }
    NodeHandle<HeroModel> model;
    // Strengths are summed rather than calls counted, so a value of 1.0 stands for a single
    // full-strength splash.
    float splashes = 0.0f;
    std::vector<std::string> bolts;
    bool rebuild_on_step = false;
    bool alive_after_build = false;
};

// "time" is the moment of contact and "windup" the part of the swing before it, so an attack
// presented at time minus windup starts at its first pose. The duration must not be zero, as the
// contact phase divides by it: 0.3 of 0.8 gives 0.375.
Dict cue(const std::string& id, const std::string& clip, double duration, double windup, double time) {
    return Dict{{"id", id}, {"clip", clip}, {"duration", duration}, {"windup", windup}, {"time", time},
                {"contactPhase", windup / duration}, {"targetId", "p2"}};
}

// Runs each test against a temporary resource root with the real data directory but no hero
// models. A model file exists only when the test installs it, so a hero is procedural by default.
class HeroModelTest : public AppUserDirTest {
protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        // The real root has to be read before the override below; afterwards the same call would
        // name the temporary directory.
        const fs::path real = Paths::resource_root();
        fs::create_directories(root_.path() / "assets/heroes/quality");
        // Hero definitions come from the real data through a link, while the model directories
        // stay empty and writable.
        fs::create_directory_symlink(real / "data", root_.path() / "data");
        Paths::set_resource_root_for_tests(root_.path());
        S11BatchAssets::reset_for_tests();
        GameSettings::graphics_quality = "high";
        // The fake serves whichever hero asks for an effect. Its name is a starting one: the tests
        // find it as "ZuusVolumeFX" or "ViperVolumeFX" on those heroes, while crystal_maiden's
        // stays "FakeFX".
        HeroRigEffect::set_factory([](const std::string&, const SkeletonNode&) {
            return std::make_unique<FakeEffect>("FakeFX");
        });
    }
    void TearDown() override {
        // The factory and the resource root are process-wide and would leak into later tests. The
        // scene is a member and is destroyed after this function, so models still exist when both
        // are reset.
        HeroRigEffect::set_factory({});
        Paths::reset_for_tests();
        AppUserDirTest::TearDown();
    }
    // Puts the rigged test body at a resource path.
    void install_rig(const std::string& relative) {
        fs::create_directories((root_.path() / relative).parent_path());
        // Every installed hero is a copy of the same rigged body, so differences between heroes
        // come from their ids and paths, not from the file. Overwriting allows a path to be
        // installed twice.
        fs::copy_file(rigged_body_path(), root_.path() / relative, fs::copy_options::overwrite_existing);
    }
    fs::path resource(const std::string& relative) const { return root_.path() / relative; }
    // The scene owns the model, and the returned pointer stays valid until the scene frees it. The
    // default seat colour is a green, which the rim test relies on.
    HeroModel* make(const std::string& id, const std::string& name = "Игрок") {
        auto* m = scene.root()->create_child<HeroModel>();
        m->build(id, name, QColor("#4bd2a0"));
        return m;
    }
    void run(double seconds) {
        // The small margin stops rounding in the summed time from adding a frame: run(0.5) should
        // take 30 steps, not 31 because the sum stopped just below 0.5.
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) scene.process_frame(FRAME);
    }
    static Node* mesh_of(HeroModel* m) { return m->visual() ? m->visual()->find("Mesh", false) : nullptr; }

    // Declared before the scene, so it is destroyed after it and the directory outlasts the models
    // loaded from it.
    TempDir root_;
    Scene scene;
};

// --- files, variants and scale ---------------------------------------------------------

TEST_F(HeroModelTest, ModelPathTakesTheDefinitionFirstThenTheTableAndTheTiersVariant) {
    EXPECT_EQ(HeroModel::_mesh_path("creep"), "assets/heroes/creep.glb");
    EXPECT_EQ(HeroModel::_mesh_path("no_such_hero"), "");
    const Dict original = HeroDB::get_hero("ursa");
    Dict ursa = original;
    // The blanks around the path are deliberate: they must be trimmed before the path is used. A
    // path in the definition wins over the table.
    ursa["model"] = "  assets/heroes/custom_ursa.glb ";
    HeroDB::upsert(ursa);
    EXPECT_EQ(HeroModel::_mesh_path("ursa"), "assets/heroes/custom_ursa.glb");
    // The rows below expect the table's files, so the original definition has to be back first.
    HeroDB::upsert(original);

    const std::pair<const char*, const char*> rows[] = {
        {"high", "assets/heroes/ursa_volume.glb"},
        {"medium", "assets/heroes/quality/ursa_medium.glb"},
        {"low", "assets/heroes/quality/ursa_low.glb"},
    };
    for (const auto& [tier, path] : rows) {
        GameSettings::graphics_quality = tier;
        EXPECT_EQ(HeroModel::_mesh_path("ursa"), path) << tier;
    }
    GameSettings::graphics_quality = "medium";
    // butcher has no medium variant, so the tier falls back to the master file instead of an empty
    // path.
    EXPECT_EQ(HeroModel::_mesh_path("butcher"), "assets/heroes/butcher_volume.glb");
}

TEST_F(HeroModelTest, ImportedModelsAreScaledToTwoUnitsFromTheirSourceHeight) {
    install_rig("assets/heroes/creep.glb");
    install_rig("assets/heroes/spinyback.glb");
    install_rig("assets/heroes/plain.glb");
    install_rig("assets/heroes/s11/axe/axe.glb");
    // A copy of ursa under a new id has no row in the height table, which shows the default: its
    // source height counts as 1, giving a scale of 2.0.
    Dict plain = HeroDB::get_hero("ursa");
    plain["id"] = "plain_hero";
    plain["model"] = "assets/heroes/plain.glb";
    HeroDB::upsert(plain);
    // A batch hero whose definition names its package model takes the package's height.
    Dict axe = HeroDB::get_hero("axe");
    axe["model"] = "assets/heroes/s11/axe/axe.glb";
    HeroDB::upsert(axe);
    // All four files hold the same rig, so these scales can only come from the recorded source
    // heights, not from measuring the mesh. For creep, 2 / 1.105 is about 1.81.
    const std::pair<const char*, double> rows[] = {
        {"creep", 2.0 / 1.105}, {"spinyback", 2.0 / 0.884}, {"plain_hero", 2.0}, {"axe", 2.0 / 2.1}};
    for (const auto& [id, scale] : rows) {
        HeroModel* m = make(id);
        ASSERT_TRUE(m->mesh_mode()) << id;
        EXPECT_EQ(m->variant(), "mesh");
        EXPECT_NEAR(mesh_of(m)->transform().scale.x, scale, 1e-5) << id;
        EXPECT_NE(m->anim(), nullptr);
        EXPECT_EQ(m->anim()->assigned_clip(), "idle");
    }
}

TEST_F(HeroModelTest, AMissingOrBrokenFileWarnsWithItsPathAndShowsTheProceduralBody) {
    install_rig("assets/heroes/ursa_volume.glb");  // the master is there, the variant is not
    // The file exists but cannot be parsed, which must give a different warning from a missing
    // one.
    std::ofstream(resource("assets/heroes/butcher_volume.glb")) << "not a model";
    const struct {
        const char* id;
        const char* tier;
        const char* warning;
    } rows[] = {
        {"zuus", "high", "Hero mesh missing: assets/heroes/zuus_volume.glb"},
        {"ursa", "medium", "Hero mesh missing: assets/heroes/quality/ursa_medium.glb"},
        {"butcher", "high", "Hero mesh failed to load: assets/heroes/butcher_volume.glb"},
    };
    for (const auto& row : rows) {
        GameSettings::graphics_quality = row.tier;
        // A new capture for each row, so the count of exactly one covers that build alone.
        ConsoleCapture console;
        HeroModel* m = make(row.id);
        EXPECT_EQ(console.count_problems(row.warning), 1) << row.id;
        EXPECT_FALSE(m->mesh_mode());
        // The procedural body has no animation player; its motions move the visual and its parts
        // directly. Callers of anim() must allow for null.
        EXPECT_EQ(m->anim(), nullptr);
        EXPECT_NE(m->right_arm(), nullptr);
        EXPECT_NE(m->weapon(), nullptr);
        EXPECT_NE(m->nameplate_sprite(), nullptr);
        EXPECT_EQ(m->state(), "idle");
    }
    ConsoleCapture console;
    // An unknown hero has an empty model path, so no file was asked for and there is nothing to
    // warn about.
    HeroModel* none = make("no_such_hero");
    EXPECT_TRUE(console.warnings().empty());
    EXPECT_EQ(none->variant(), "warrior");  // an empty definition counts as "DAMAGE"
}

TEST_F(HeroModelTest, ProceduralBodyKindFollowsTheArchetype) {
    // An archetype given as an empty string is an assassin, while a hero without a definition, as
    // at the end of the test above, becomes a warrior through the "DAMAGE" default.
    const std::pair<const char*, const char*> rows[] = {
        {"SUPPORT", "mage"}, {"INITIATION", "mage"}, {"CONTROL", "mage"}, {"ABILITY", "mage"},
        {"DAMAGE", "warrior"}, {"DURABILITY", "warrior"}, {"DEFENSE", "assassin"}, {"", "assassin"}};
    for (const auto& [archetype, kind] : rows) EXPECT_EQ(HeroModel::body_kind(archetype), kind) << archetype;

    HeroModel* mage = make("zuus");  // ABILITY, no file shipped
    EXPECT_EQ(mage->variant(), "mage");
    ASSERT_NE(mage->weapon_glow(), nullptr);
    EXPECT_NEAR(mage->weapon_glow()->position().y, 0.9f, 1e-6);
    ASSERT_NE(mage->visual()->find("Robe", false), nullptr);
    HeroModel* assassin = make("butcher");  // DEFENSE
    EXPECT_EQ(assassin->variant(), "assassin");
    EXPECT_NE(assassin->left_arm()->find("Dagger", false), nullptr);
    EXPECT_NE(assassin->weapon()->find("Dagger", false), nullptr);
    HeroModel* warrior = make("ursa");
    EXPECT_NE(warrior->visual()->find("HornL", false), nullptr);
    EXPECT_NE(warrior->weapon()->find("Blade", false), nullptr);
}

TEST_F(HeroModelTest, ToonShaderPaintsTheHerosMeshesButKeepsInkAndStartsRigEffects) {
    // Painting goes by mesh name: "MaidenBody" has the hero's prefix, "MaidenInk" has it too but
    // is outline, and "Other" lacks it.
    write_clip_model(resource("assets/heroes/maiden_volume.glb"), {{"idle", 1.0f}}, {"MaidenBody", "MaidenInk", "Other"});
    HeroModel* m = make("crystal_maiden");
    ASSERT_TRUE(m->mesh_mode());
    auto* body = m->find_as<MeshInstance>("MaidenBody");
    auto* ink = m->find_as<MeshInstance>("MaidenInk");
    auto* other = m->find_as<MeshInstance>("Other");
    ASSERT_TRUE(body && ink && other);
    auto toon = std::dynamic_pointer_cast<ShaderMaterial>(body->surface_override_material(0));
    ASSERT_NE(toon, nullptr);
    EXPECT_NE(toon->uniform("base_color"), nullptr);
    // The silhouette's rim is lit, light and leaning towards the team colour (a green seat).
    ASSERT_NE(toon->uniform("rim_strength"), nullptr);
    EXPECT_FLOAT_EQ(std::get<float>(*toon->uniform("rim_strength")), HeroModel::RIM_STRENGTH);
    ASSERT_NE(toon->uniform("rim_color"), nullptr);
    const glm::vec3 rim = std::get<glm::vec3>(*toon->uniform("rim_color"));
    // The seat colour #4bd2a0 has green near 0.82 and red near 0.29. The green lead shows that the
    // hue was kept, and the floor of 0.5 in each channel shows that it was lightened.
    EXPECT_GT(rim.g, rim.r + 0.2f);
    EXPECT_GE(std::min({rim.r, rim.g, rim.b}), 0.5f);
    EXPECT_EQ(ink->surface_override_material(0), nullptr);
    EXPECT_EQ(other->surface_override_material(0), nullptr);
    EXPECT_FLOAT_EQ(body->cull_margin, 12.0f);
    // No skeleton, so no Staff bone: no frost effect.
    EXPECT_EQ(m->find("FakeFX"), nullptr);

    install_rig("assets/heroes/zuus_volume.glb");
    HeroModel* zuus = make("zuus");
    EXPECT_NE(zuus->find("ZuusVolumeFX"), nullptr);
    // "Body" has no zuus prefix: it keeps its own materials.
    EXPECT_EQ(zuus->find_as<MeshInstance>("Body")->surface_override_material(0), nullptr);

    // A batch hero's own package model is painted whole, textures carried over.
    install_rig("assets/heroes/s11/axe/axe.glb");
    Dict axe = HeroDB::get_hero("axe");
    axe["model"] = "assets/heroes/s11/axe/axe.glb";
    HeroDB::upsert(axe);
    HeroModel* batch = make("axe");
    auto* rig_body = batch->find_as<MeshInstance>("Body");
    ASSERT_NE(rig_body, nullptr);
    int textured = 0;
    // Each surface of the mesh needs its own toon material; one left out would show its imported
    // look beside the painted ones.
    for (size_t i = 0; i < rig_body->mesh->surfaces().size(); ++i) {
        auto m = std::dynamic_pointer_cast<ShaderMaterial>(rig_body->surface_override_material(i));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->shader()->name(), "s11_batch15_toon");
        // The flag is an integer uniform, 1 where the imported material had a texture. The texture
        // itself must then be set as well.
        const auto* use = m->uniform("use_albedo_texture");
        ASSERT_NE(use, nullptr);
        if (std::get<int>(*use) == 1) {
            ++textured;
            EXPECT_NE(m->uniform("albedo_texture"), nullptr);
        }
    }
    EXPECT_EQ(textured, 1);  // the cloth; the skin is a plain colour
}

// --- quality swaps ---------------------------------------------------------------------

TEST_F(HeroModelTest, AFailedSwapKeepsTheModelItsPlayerAndItsEffects) {
    install_rig("assets/heroes/zuus_volume.glb");
    HeroModel* m = make("zuus");
    // These pointers are compared after the failed swap: keeping the model means the very same
    // nodes and player, not equal replacements.
    Node* mesh = mesh_of(m);
    AnimationPlayer* player = m->anim();
    Node* fx = m->find("ZuusVolumeFX");
    ASSERT_NE(fx, nullptr);
    GameSettings::graphics_quality = "low";
    ConsoleCapture console;
    m->_apply_graphics_quality();
    EXPECT_EQ(console.count_problems("Hero mesh missing: assets/heroes/quality/zuus_low.glb"), 1);
    EXPECT_EQ(mesh_of(m), mesh);
    EXPECT_EQ(m->anim(), player);
    EXPECT_EQ(m->find("ZuusVolumeFX"), fx);
    EXPECT_EQ(m->loaded_mesh_path(), "assets/heroes/zuus_volume.glb");
    // Its clip ends still reach the model.
    m->play_hit();
    run(rigged_body::HIT_LENGTH + 0.1);
    EXPECT_EQ(m->state(), "idle");
}

TEST_F(HeroModelTest, ASwapMidCastKeepsTheClipPositionAndSpeed) {
    install_rig("assets/heroes/zuus_volume.glb");
    install_rig("assets/heroes/quality/zuus_medium.glb");
    // butcher uses the same file at medium as at high, so the change of tier must leave its mesh
    // untouched.
    install_rig("assets/heroes/butcher_volume.glb");
    HeroModel* m = make("zuus");
    HeroModel* butcher = make("butcher");
    Node* old_mesh = mesh_of(m);
    Node* butcher_mesh = mesh_of(butcher);
    m->play_cast();
    run(0.5);
    // No frame runs between this reading and the swap, so the new player must stand at exactly
    // this position rather than near it.
    const float before = m->anim()->position();
    GameSettings::graphics_quality = "medium";
    m->_apply_graphics_quality();
    butcher->_apply_graphics_quality();
    EXPECT_NE(mesh_of(m), old_mesh);
    EXPECT_EQ(m->loaded_mesh_path(), "assets/heroes/quality/zuus_medium.glb");
    EXPECT_EQ(m->anim()->assigned_clip(), "cast");
    EXPECT_NEAR(m->anim()->position(), before, 1e-5);
    EXPECT_FLOAT_EQ(m->anim()->playing_speed(), 1.0f);
    EXPECT_EQ(m->state(), "cast");
    EXPECT_EQ(mesh_of(butcher), butcher_mesh);
    // The cast was already 0.5 s in, so a full clip length leaves room to spare. Reaching idle
    // shows that the new player's clip end is connected to the model.
    run(rigged_body::CAST_LENGTH);
    EXPECT_EQ(m->state(), "idle");
}

TEST_F(HeroModelTest, ASwapBetweenFilesWithoutClipsKeepsTheProceduralClips) {
    write_clip_model(resource("assets/heroes/zuus_volume.glb"), {});
    write_clip_model(resource("assets/heroes/quality/zuus_low.glb"), {});
    HeroModel* m = make("zuus");
    // For files without clips the procedural player hangs on the model itself, not on the imported
    // mesh, so replacing the mesh need not replace it.
    AnimationPlayerNode* procedural = m->anim_node();
    ASSERT_NE(procedural, nullptr);
    GameSettings::graphics_quality = "low";
    m->_apply_graphics_quality();
    EXPECT_EQ(m->loaded_mesh_path(), "assets/heroes/quality/zuus_low.glb");
    EXPECT_EQ(m->anim_node(), procedural);
    m->play_hit();
    // Without a working player the hit would not end, so the return to idle shows that the clips
    // still drive the new mesh.
    run(0.3);
    EXPECT_EQ(m->state(), "idle");
}

TEST_F(HeroModelTest, BuildFromARigEffectsOwnStepFreesTheOldNodesOnlyAfterTheFrame) {
    install_rig("assets/heroes/zuus_volume.glb");
    HeroModel* m = make("zuus");
    auto* fx = dynamic_cast<FakeEffect*>(m->find("ZuusVolumeFX"));
    ASSERT_NE(fx, nullptr);
    fx->rebuild_on_step = true;
    // Handles turn empty when their node is destroyed, so they can be tested after the frame, when
    // raw pointers would dangle.
    NodeHandle<FakeEffect> old = fx->handle<FakeEffect>();
    NodeHandle<Node> old_visual = Node::handle_of(m->visual());
    scene.process_frame(FRAME);
    EXPECT_FALSE(old);  // freed at the end of that frame
    EXPECT_FALSE(old_visual);
    EXPECT_EQ(m->display_name, "Again");
    ASSERT_NE(m->find("ZuusVolumeFX"), nullptr);
    // A second frame steps the rebuilt model and its new effect, and would expose anything still
    // pointing at the freed nodes.
    scene.process_frame(FRAME);
}

TEST_F(HeroModelTest, BuildFromAnEffectStepSeesItselfAliveButDetached) {
    install_rig("assets/heroes/zuus_volume.glb");
    HeroModel* m = make("zuus");
    auto* fx = dynamic_cast<FakeEffect*>(m->find("ZuusVolumeFX"));
    ASSERT_NE(fx, nullptr);
    fx->rebuild_on_step = true;
    bool seen = false;
    // Read the flag before the end of the frame destroys the effect.
    auto* probe = scene.root()->create_child<Node>("Probe");
    NodeHandle<FakeEffect> h = fx->handle<FakeEffect>();
    probe->set_process_callback([&](Node&, double) {
        if (FakeEffect* e = h.get()) seen = e->alive_after_build;
    });
    scene.process_frame(FRAME);
    EXPECT_TRUE(seen);
}

// --- clip roles, lookup and ends -------------------------------------------------------

TEST_F(HeroModelTest, ClipRolesPickTheLongestFittingClipAndSkipExactNames) {
    // Two names without a role word in them: the 0.6 s motion is taken for the attack, the 0.4 s
    // one is too short for it.
    const std::string gen6 = "a1b2c3d4-0000-1111-2222-333344445555";
    const std::string gen4 = "f0e1d2c3-9999-8888-7777-666655554444";
    write_clip_model(resource("assets/heroes/creep.glb"),
                     {{"idle", 3.0f}, {"Idle_Rare", 1.5f}, {"idle_b", 1.5f}, {"big_spell", 0.9f}, {"soell_typo", 1.1f},
                      {"Fall_Back", 1.2f}, {"Take a bow", 2.0f}, {gen6, 0.6f}, {gen4, 0.4f}});
    HeroModel* m = make("creep");
    AnimationPlayer* p = m->anim();
    ASSERT_NE(p, nullptr);
    // The expected copies, told apart by length. The 3.0 s "idle" is longest but has the exact
    // role name, so "game/idle" comes from a 1.5 s clip. "soell_typo" at 1.1 s beats "big_spell"
    // at 0.9 s for the cast. "Fall_Back" serves as death and "Take a bow" as victory.
    struct Row {
        const char* role;
        float length;
    } rows[] = {{"idle", 1.5f}, {"cast", 1.1f}, {"death", 1.2f}, {"victory", 2.0f}, {"attack", 0.6f}};
    for (const auto& row : rows) {
        const AnimationClip* c = p->clip(std::string("game/") + row.role);
        ASSERT_NE(c, nullptr) << row.role;
        EXPECT_FLOAT_EQ(c->length, row.length) << row.role;
    }
    EXPECT_TRUE(p->clip("game/idle")->loop);
    EXPECT_TRUE(p->clip("game/victory")->loop);
    // The source clip loops as well as its copy, while one-shot roles such as the cast must not,
    // or their end would never be reported.
    EXPECT_TRUE(p->clip("Idle_Rare")->loop);
    EXPECT_FALSE(p->clip("game/cast")->loop);
    EXPECT_EQ(p->assigned_clip(), "idle");  // the exact name wins over the copy

    // Equal lengths: the first in name order ("Idle_Rare" before "idle_b") was copied; the
    // copy's keys prove which one it was only by length, so check a 0.4 s motion never attacks.
    write_clip_model(resource("assets/heroes/creep.glb"), {{gen4, 0.4f}, {"Idle", 1.0f}});
    HeroModel* short_one = make("creep");
    EXPECT_FALSE(short_one->anim()->has_clip("game/attack"));
    EXPECT_TRUE(short_one->anim()->has_clip("game/idle") == false);  // "Idle" is a role name itself
    // With no copy made, the lookup itself ignores case and finds "Idle".
    EXPECT_EQ(short_one->anim()->assigned_clip(), "Idle");
}

TEST_F(HeroModelTest, ExactRoleNamesServeViperAndNoCopyIsMadeForHitOrAttackAlt) {
    write_clip_model(resource("assets/heroes/viper_volume.glb"),
                     {{"idle", 1.0f}, {"attack", 0.7f}, {"hit", 0.3f}, {"attack_alt", 0.5f}});
    HeroModel* m = make("viper");
    AnimationPlayer* p = m->anim();
    // For viper a clip with the exact role name does get its "game/" copy, unlike creep in the
    // test above. "hit" and "attack_alt" are not among the copied roles, and the file has nothing
    // that could serve as a cast.
    EXPECT_FLOAT_EQ(p->clip("game/idle")->length, 1.0f);
    EXPECT_FLOAT_EQ(p->clip("game/attack")->length, 0.7f);
    EXPECT_FALSE(p->has_clip("game/hit"));
    EXPECT_FALSE(p->has_clip("game/attack_alt"));
    EXPECT_FALSE(p->has_clip("game/cast"));
}

TEST_F(HeroModelTest, LookupCrossFadeAndRate) {
    // Both "Attack" and "x/attack" match "attack" once the part before the slash is dropped and
    // case is ignored. "A" sorts before "x", so the 0.6 s clip is found.
    write_clip_model(resource("assets/heroes/creep.glb"), {{"Attack", 0.6f}, {"idle", 1.0f}, {"x/attack", 0.5f}});
    HeroModel* creep = make("creep");
    EXPECT_EQ(creep->find_clip("attack"), "Attack");  // first lower-case leaf match in name order
    EXPECT_FLOAT_EQ(creep->_mesh_clip_length("attack"), 0.6f);
    EXPECT_FLOAT_EQ(creep->_mesh_clip_length("attack_alt"), 0.0f);
    EXPECT_EQ(creep->find_clip("nothing"), "");
    // An unknown clip leaves the current one playing instead of stopping the player.
    creep->_play_mesh_clip("nothing");
    EXPECT_EQ(creep->anim()->assigned_clip(), "idle");
    creep->_play_mesh_clip("attack", 0.0f);
    // The rate has a floor of 0.05, so a speed of zero slows the clip but cannot freeze it; a
    // frozen clip would never end its state.
    EXPECT_FLOAT_EQ(creep->anim()->playing_speed(), 0.05f);

    HeroModel* procedural = make("ursa");
    EXPECT_EQ(procedural->anim(), nullptr);
    EXPECT_FLOAT_EQ(procedural->_mesh_clip_length("attack"), 0.0f);

    // Attack fades shrink as the clip speeds up: 0.035 / 4 is 0.00875 s. A speed of 0 is first
    // raised to 0.05, giving 0.7 s. spinyback's attack stays at 0.08 s at speed 4, death takes
    // 0.05 s whatever the speed, and the cast takes 0.08 s.
    const struct {
        const char* id;
        const char* clip;
        float speed;
        float fade;
    } rows[] = {
        {"ursa", "attack", 4.0f, 0.035f / 4.0f}, {"ursa", "attack_alt", 1.0f, 0.035f},
        {"ursa", "attack", 0.0f, 0.035f / 0.05f}, {"spinyback", "attack", 4.0f, 0.08f},
        {"ursa", "death", 4.0f, 0.05f}, {"spinyback", "death", 0.0f, 0.05f}, {"ursa", "cast", 2.0f, 0.08f},
        {"axe", "attack", 2.0f, 0.0175f}};
    for (const auto& row : rows) {
        // A bare model with just its id set is enough, because the fade depends on id, clip and
        // speed and needs no scene or file.
        HeroModel m;
        m.hero_id = row.id;
        EXPECT_FLOAT_EQ(m.clip_cross_fade(row.clip, row.speed), row.fade) << row.id << " " << row.clip;
    }
}

TEST_F(HeroModelTest, ModelWithoutClipsGetsTheProceduralSetAndStandsUntilAReaction) {
    write_clip_model(resource("assets/heroes/creep.glb"), {});
    HeroModel* m = make("creep");
    ASSERT_TRUE(m->mesh_mode());
    ASSERT_NE(m->anim_node(), nullptr);
    EXPECT_EQ(m->anim_node()->name(), "Anim");
    EXPECT_EQ(m->anim_node()->parent(), m);
    // The idle is not started by the build; it first plays when a reaction has ended.
    EXPECT_FALSE(m->anim()->is_playing());
    EXPECT_FLOAT_EQ(m->_mesh_clip_length("attack"), 0.32f);
    EXPECT_TRUE(m->anim()->clip("hero/idle")->loop);
    m->play_hit();
    EXPECT_EQ(m->anim()->assigned_clip(), "hero/hit");
    run(0.3);
    EXPECT_EQ(m->state(), "idle");
    EXPECT_EQ(m->anim()->assigned_clip(), "hero/idle");
    m->play_death();
    run(0.6);
    // The procedural death lowers the visual node, not the bones or the mesh, so the reset has to
    // restore that node itself.
    EXPECT_NEAR(m->visual()->position().y, -0.45f, 1e-4);
    // Back up for the next round: upright at its full size, however the idle then sways it.
    m->reset();
    EXPECT_EQ(m->visual()->position(), glm::vec3(0.0f));
    EXPECT_EQ(m->visual()->transform().scale, glm::vec3(1.0f));
    EXPECT_LT(glm::distance(m->visual()->transform().euler(), glm::vec3(0.0f)), 1e-6f);
    run(0.1);
    EXPECT_LT(std::abs(m->visual()->transform().euler().z), 0.01f);
    EXPECT_GT(m->visual()->transform().scale.y, 0.98f);
}

TEST_F(HeroModelTest, FinishHandlerTable) {
    install_rig("assets/heroes/butcher_volume.glb");
    install_rig("assets/heroes/spinyback.glb");
    // Each row puts the model in "state", reports the end of clip "ended" and expects "after".
    // "timed" starts a timed attack first and "queued" asks for a cast.
    const struct {
        const char* id;
        const char* state;
        const char* ended;
        bool timed;
        const char* outcome;
        bool queued;
        const char* after;
    } rows[] = {
        {"butcher", "attack", "attack", false, "default", false, "idle"},
        {"butcher", "attack", "attack_alt", false, "default", false, "idle"},
        {"spinyback", "attack", "attack_alt", false, "default", false, "attack"},
        {"butcher", "attack", "game/Attack", false, "default", false, "idle"},
        {"butcher", "hit", "Hit", false, "default", false, "idle"},
        {"butcher", "cast", "CAST", false, "default", false, "idle"},
        {"butcher", "cast", "hit", false, "default", false, "cast"},
        {"butcher", "attack", "game/idle", false, "default", false, "attack"},
        {"butcher", "victory", "cast", false, "default", false, "victory"},
        {"butcher", "attack", "attack", true, "win", true, "victory"},
        {"butcher", "attack", "attack", true, "default", true, "cast"},
        {"butcher", "attack", "attack", false, "win", false, "idle"},
    };
    for (const auto& row : rows) {
        HeroModel* m = make(row.id);
        if (row.timed) m->begin_timed_attack(cue("a:1", "attack", 1.0, 0.5, 0.5), 1.0, 0.0);
        // The cast waits only because a timed attack is running; without one, play_cast would
        // start at once.
        if (row.queued) m->play_cast();
        m->set_nameplate_outcome(row.outcome);
        // The state is forced after the outcome, since "win" may itself start the victory. The
        // last row depends on this order: without a timed attack, the end of an attack leads to
        // idle, even for a winner.
        m->set_state(row.state);
        m->_on_mesh_anim_finished(row.ended);
        EXPECT_EQ(m->state(), row.after) << row.id << " " << row.state << " " << row.ended;
        // The queue is empty after each row: the cast was either played or, for a winner, dropped
        // in favour of the victory.
        EXPECT_FALSE(m->queued_timed_cast());
    }
}

TEST_F(HeroModelTest, AClipSpelledInCapitalsEndsItsState) {
    write_clip_model(resource("assets/heroes/creep.glb"), {{"Idle", 1.0f}, {"Hit", 0.3f}, {"CAST", 0.4f}});
    HeroModel* m = make("creep");
    m->play_hit();
    EXPECT_EQ(m->anim()->assigned_clip(), "Hit");
    run(0.4);
    EXPECT_EQ(m->state(), "idle");
    EXPECT_EQ(m->anim()->assigned_clip(), "Idle");
    m->play_cast();
    run(0.5);
    EXPECT_EQ(m->state(), "idle");
}

// --- nameplate -------------------------------------------------------------------------

TEST_F(HeroModelTest, PlateWidthFollowsTheFittedName) {
    EXPECT_EQ(HeroModel::_fitted_name(""), "");
    // An empty name still gets the minimum plate of 220.
    EXPECT_EQ(HeroModel::plate_width_for(""), 220);
    EXPECT_EQ(HeroModel::_fitted_name("Лина"), "ЛИНА");
    const std::string fitted = HeroModel::_fitted_name("Очень длинное имя игрока с пробелами внутри");
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
    // Comparing single bytes works here although the name is Cyrillic, since in UTF-8 a byte equal
    // to a space is never part of a longer character.
    EXPECT_NE(fitted[fitted.size() - 4], ' ');
    EXPECT_LE(HeroModel::name_width(fitted), HeroModel::NAME_MAX_WIDTH);
    const int wide = HeroModel::plate_width_for("Очень длинное имя игрока с пробелами внутри");
    EXPECT_GE(wide, 220);
    EXPECT_LE(wide, 720);
    // A cut that would end on a blank drops the blank: no "A ..." whatever the font.
    for (int n = 1; n < 40; ++n) {
        const std::string name = std::string(static_cast<size_t>(n), 'W') + " " + std::string(40, 'W');
        const std::string f = HeroModel::_fitted_name(name);
        if (f.size() > 4 && f.substr(f.size() - 3) == "...") {
            EXPECT_NE(f[f.size() - 4], ' ') << f;
        }
    }

    HeroModel* m = make("ursa", "");
    EXPECT_EQ(m->nameplate()->size(), QSize(220, 100));
    EXPECT_FLOAT_EQ(m->nameplate_sprite()->position().y, 2.7f);
    // The plate is a child of the model and not of the visual node, so a body that falls or tilts
    // does not take its name along.
    EXPECT_EQ(m->nameplate_sprite()->parent(), m);
}

TEST_F(HeroModelTest, PlateSizeDependsOnDistanceNotOnTheModelsScale) {
    // The width stays at 3.6 up to a distance of 30, then grows by 0.12 per unit, so 40 gives 4.8
    // and 100 gives 12. It stops at 16: 133.34 × 0.12 is just above that.
    const struct {
        float distance;
        float width;
    } rows[] = {{5.0f, 3.6f}, {30.0f, 3.6f}, {40.0f, 4.8f}, {100.0f, 12.0f}, {133.34f, 16.0f}, {300.0f, 16.0f}};
    for (float scale : {1.6f, 1.0f}) {
        HeroModel* m = make("ursa", "Бруно");
        m->set_scale(glm::vec3(scale));
        for (const auto& row : rows) {
            m->update_nameplate(m->global_position() + glm::vec3(0, 0, row.distance));
            // The sprite inherits the model's scale, so its own scale must cancel it. At distance
            // 40, 440 × 0.005 is 2.2, and the sprite needs 4.8 / 2.2 = 2.18 on a model of scale 1
            // but 1.36 on one of scale 1.6.
            const float world = m->nameplate_sprite()->transform().scale.x * scale * 440.0f * 0.005f;
            EXPECT_NEAR(world, row.width, 1e-3) << scale << " at " << row.distance;
        }
    }
    HeroModel* lobby = make("ursa");
    lobby->set_nameplate_scale(1.5f);
    // The depth scale stays at 1, since the plate is flat.
    EXPECT_EQ(lobby->nameplate_sprite()->transform().scale, glm::vec3(1.5f, 1.5f, 1.0f));
    lobby->set_nameplate_visible(false);
    EXPECT_FALSE(lobby->nameplate_sprite()->visible());
}

TEST_F(HeroModelTest, OutcomeAndHighlightColoursAndRepaintsOnlyOnChange) {
    HeroModel* m = make("ursa", "Бруно");
    // The count is taken after the build, which paints the plate itself. The 30 idle frames that
    // follow must not add an upload.
    const int uploads = m->nameplate()->upload_count();
    run(0.5);
    EXPECT_EQ(m->nameplate()->upload_count(), uploads);
    m->set_nameplate_outcome("lose");
    EXPECT_EQ(m->plate_name_color(), QColor("#ff6a4a"));
    EXPECT_GT(m->nameplate()->upload_count(), uploads);
    m->set_highlight(true);
    // A lost round's colour outranks the highlight, which shows up once the outcome is back to
    // "default".
    EXPECT_EQ(m->plate_name_color(), QColor("#ff6a4a"));
    m->set_nameplate_outcome("default");
    EXPECT_EQ(m->plate_name_color(), QColor("#9fc0ff"));
    EXPECT_EQ(m->plate_border_color(), QColor("#4a76c4"));
    m->set_nameplate_outcome("win");
    EXPECT_EQ(m->plate_name_color(), QColor("#ffd75a"));
    EXPECT_EQ(m->state(), "idle");  // a procedural hero only colours its plate
    m->set_highlight(false);
    m->set_nameplate_outcome("default");
    EXPECT_EQ(m->plate_name_color(), QColor("#e7edf5"));
    // The outcome and highlight survive a rebuild; the plate starts plain.
    m->set_highlight(true);
    m->build("ursa", "Бруно", QColor("#6ea8ff"));
    EXPECT_TRUE(m->highlighted());
    // build() paints the plate before it applies the kept highlight, so flag and colour differ
    // until the next change of outcome or highlight.
    EXPECT_EQ(m->plate_name_color(), QColor("#e7edf5"));
}

TEST_F(HeroModelTest, WinDuringATimedAttackWaitsForItsEnd) {
    install_rig("assets/heroes/ursa_volume.glb");
    HeroModel* m = make("ursa");
    m->begin_timed_attack(cue("ursa:1", "attack", 0.8, 0.3, 0.3), 1.0, 0.0);
    // The cast is queued before the win arrives, which sets up the conflict: at the attack's end
    // the victory must win and the cast be forgotten.
    m->play_cast();
    m->set_nameplate_outcome("win");
    EXPECT_EQ(m->state(), "attack");
    // The attack lasts 0.8 s at rate 1, so 0.9 s reaches just past its end.
    run(0.9);
    EXPECT_EQ(m->state(), "victory");
    EXPECT_EQ(m->anim()->assigned_clip(), "victory");
    EXPECT_FALSE(m->queued_timed_cast());
    m->set_nameplate_outcome("default");
    m->set_nameplate_outcome("win");  // no attack running: victory at once
    EXPECT_EQ(m->state(), "victory");
}

// --- timed attacks and reactions -------------------------------------------------------

TEST_F(HeroModelTest, TimedAttackPhaseAndSpeed) {
    install_rig("assets/heroes/ursa_volume.glb");
    const float L = rigged_body::ATTACK_LENGTH;
    // The cue's contact is at 1.0 with a windup of 0.4, so the swing begins at 0.6. At 1.1 half of
    // its 1.0 s has passed and the clip stands at L / 2. The speed is the clip's length over the
    // real duration: rate 2 gives 0.5 s. Rate 0 acts as 0.001, which makes 1000 s, and the speed
    // is then held at 0.05 or above.
    const struct {
        double rate, duration, windup, now;
        float position, speed;
    } rows[] = {
        {1.0, 1.0, 0.4, 0.6, 0.0f, L / 1.0f},      // presented at its start
        {1.0, 1.0, 0.4, 1.1, L / 2.0f, L / 1.0f},  // halfway through
        {2.0, 1.0, 0.4, 0.6, 0.0f, L / 0.5f},      // rate 2 halves the clip
        {0.0, 1.0, 0.4, 0.6, 0.0f, L / 1000.0f < 0.05f ? 0.05f : L / 1000.0f},
    };
    for (const auto& row : rows) {
        HeroModel* m = make("ursa");
        m->begin_timed_attack(cue("u:1", "attack", row.duration, row.windup, 1.0), row.rate, row.now);
        EXPECT_EQ(m->state(), "attack");
        EXPECT_EQ(m->timed_attack_id(), "u:1");
        EXPECT_EQ(m->anim()->assigned_clip(), "attack");
        EXPECT_NEAR(m->anim()->position(), row.position, 1e-4);
        EXPECT_NEAR(m->anim()->playing_speed(), row.speed, 1e-4);
    }
    // With rate 2 the clip ends after half a second and the model is idle again.
    HeroModel* m = make("ursa");
    m->begin_timed_attack(cue("u:2", "attack", 1.0, 0.4, 1.0), 2.0, 0.6);
    // The 0.5 s swing is bracketed: still attacking after 27 frames, idle after 33.
    run(0.45);
    EXPECT_EQ(m->state(), "attack");
    run(0.1);
    EXPECT_EQ(m->state(), "idle");
    // The id is cleared at the end, so the finished attack no longer counts as running.
    EXPECT_EQ(m->timed_attack_id(), "");

    // On the procedural body the swing lasts the real duration.
    HeroModel* body = make("zuus");
    body->begin_timed_attack(cue("z:1", "attack", 1.0, 0.4, 1.0), 2.0, 0.6);
    // The procedural swing is 0.32 s long at speed 1. Stretched to the real 0.5 s it runs at 0.64.
    EXPECT_NEAR(body->attack_speed_scale(), 0.32 / 0.5, 1e-9);
    run(0.45);
    EXPECT_EQ(body->state(), "attack");
    run(0.1);
    EXPECT_EQ(body->state(), "idle");
}

TEST_F(HeroModelTest, AnAlternateCueOnAModelWithoutItWaitsUntilTheNextAttackResetOrDeath) {
    write_clip_model(resource("assets/heroes/creep.glb"), {{"idle", 1.0f}, {"attack", 0.5f}, {"cast", 0.4f}});
    HeroModel* m = make("creep");
    m->begin_timed_attack(cue("c:1", "attack_alt", 0.5, 0.2, 0.2), 1.0, 0.0);
    // With no clip to play there is no clip end either, so the attack state outlasts its 0.5 s by
    // far.
    run(2.0);
    EXPECT_EQ(m->state(), "attack");
    m->play_cast();
    EXPECT_TRUE(m->queued_timed_cast());
    EXPECT_EQ(m->state(), "attack");
    // A new attack takes over without dropping the queued cast. It starts at its first pose, since
    // 3.0 - 0.2 is 2.8. After 0.6 s the 0.5 s attack is over and the 0.4 s cast has just begun.
    m->begin_timed_attack(cue("c:2", "attack", 0.5, 0.2, 3.0), 1.0, 2.8);
    run(0.6);
    EXPECT_EQ(m->state(), "cast");  // the waiting cast came at the attack's end

    m->begin_timed_attack(cue("c:3", "attack_alt", 0.5, 0.2, 0.2), 1.0, 0.0);
    m->reset();
    EXPECT_EQ(m->state(), "idle");
    EXPECT_EQ(m->timed_attack_id(), "");
    m->begin_timed_attack(cue("c:4", "attack_alt", 0.5, 0.2, 0.2), 1.0, 0.0);
    m->play_death();
    EXPECT_EQ(m->state(), "dead");
}

TEST_F(HeroModelTest, ReactionTable) {
    install_rig("assets/heroes/ursa_volume.glb");
    HeroModel* m = make("ursa");
    m->begin_timed_attack(cue("u:1", "attack", 0.8, 0.3, 0.3), 1.0, 0.0);
    m->play_hit();
    EXPECT_EQ(m->state(), "attack");  // a hit never interrupts an attack
    m->reset();
    m->play_cast();
    EXPECT_EQ(m->state(), "cast");
    // A cast, unlike an attack, does give way to a hit.
    m->play_hit();
    EXPECT_EQ(m->state(), "hit");
    EXPECT_EQ(m->anim()->assigned_clip(), "hit");
    m->play_death();
    EXPECT_TRUE(m->dead());
    run(0.5);
    const float pos = m->anim()->position();
    m->play_death();
    EXPECT_FLOAT_EQ(m->anim()->position(), pos);  // not restarted
    // The state's clock also runs on from the first death; a repeated call must not restart it.
    EXPECT_NEAR(m->state_time(), 0.5, 1e-6);
    // A dead hero ignores all three calls until reset() brings it back.
    m->play_cast();
    m->play_hit();
    m->begin_timed_attack(cue("u:2", "attack", 0.8, 0.3, 0.3), 1.0, 0.0);
    EXPECT_EQ(m->state(), "dead");
    m->reset();
    EXPECT_FALSE(m->dead());
    EXPECT_EQ(m->anim()->assigned_clip(), "idle");
    EXPECT_FLOAT_EQ(m->anim()->position(), 0.0f);
    // The celebrating winner casts again and again.
    for (int i = 0; i < 3; ++i) {
        // Repeating shows that no cast leaves anything behind that blocks the next. 1.2 s outlasts
        // the clip.
        m->play_cast();
        EXPECT_EQ(m->state(), "cast");
        run(1.2);
        EXPECT_EQ(m->state(), "idle");
    }
}

TEST_F(HeroModelTest, ProceduralBodyMotions) {
    HeroModel* m = make("zuus");  // the mage
    m->play_hit();
    // Read in the middle of the hit, while the body is still tilted; 0.2 s later it has ended.
    run(0.1);
    EXPECT_NE(m->visual()->transform().euler().x, 0.0f);
    run(0.2);
    EXPECT_EQ(m->state(), "idle");
    m->play_cast();
    run(0.5);
    // At 0.5 s the cast still holds its raised pose, with the staff's glow enlarged; by 0.65 s it
    // is over.
    EXPECT_NEAR(m->visual()->position().y, 0.07f, 1e-3);
    EXPECT_NEAR(m->weapon_glow()->transform().scale.x, 1.8f, 1e-3);
    run(0.15);
    EXPECT_EQ(m->state(), "idle");
    m->play_death();
    run(0.6);
    // The body has fallen sideways by 1.45 radians, about 83°, and sunk by 0.35.
    EXPECT_NEAR(m->visual()->transform().euler().z, -1.45f, 1e-3);
    EXPECT_NEAR(m->visual()->position().y, -0.35f, 1e-4);
    m->reset();
    EXPECT_EQ(m->visual()->position(), glm::vec3(0.0f));
    EXPECT_EQ(m->visual()->transform().scale, glm::vec3(1.0f));
    run(0.5);
    // Half a second after the reset the body must still be upright: a death motion left running
    // would tilt it again.
    EXPECT_FLOAT_EQ(m->visual()->transform().euler().z, 0.0f);
}

TEST_F(HeroModelTest, SwingArcTable) {
    // The hero decides the arc's place and the clip its direction: "attack_alt" mirrors the start
    // angle from 75° to -75°, except for spinyback. No model files are installed here, so the arc
    // follows from the hero's id and does not need a mesh.
    const struct {
        const char* id;
        const char* clip;
        bool arc;
        glm::vec3 position;
        float start_z;
    } rows[] = {
        {"butcher", "attack_alt", true, {0.0f, 1.05f, 0.7f}, -75.0f},
        {"butcher", "attack", true, {0.0f, 1.05f, 0.7f}, 75.0f},
        {"ursa", "attack_alt", true, {0.0f, 1.28f, -0.3f}, -75.0f},
        {"spinyback", "attack_alt", true, {0.0f, 1.28f, -0.3f}, 75.0f},
        {"creep", "attack", true, {0.0f, 1.28f, -0.3f}, 75.0f},
        {"zuus", "attack", false, {}, 0.0f},
        {"crystal_maiden", "attack", false, {}, 0.0f},
        {"viper", "attack", false, {}, 0.0f},
        {"axe", "attack", false, {}, 0.0f},
    };
    for (const auto& row : rows) {
        HeroModel* m = make(row.id);
        // No attack was begun beforehand: the impact has to start one by itself.
        m->sync_attack_impact(cue("x:1", row.clip, 0.8, 0.3, 0.3));
        EXPECT_EQ(m->state(), "attack") << row.id;  // begun at its contact
        Node* arc = m->visual()->find("SwingArc", false);
        ASSERT_EQ(arc != nullptr, row.arc) << row.id;
        if (!arc) continue;
        EXPECT_NEAR(glm::length(arc->position() - row.position), 0.0f, 1e-5) << row.id;
        // Stood up about x by 90°, so compare whole rotations rather than Euler angles.
        const glm::quat want = Transform::rotation_from_euler({PI / 2.0f, 0.0f, row.start_z * PI / 180.0f});
        // A quaternion and its negative are the same turn, so the dot product counts as a match at
        // either 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(arc->transform().rotation, want)), 1.0f, 1e-4) << row.id;
        // The arc removes itself when its sweep is done, so it is watched through a handle that
        // empties with it.
        NodeHandle<Node> h = Node::handle_of(arc);
        run(0.3);
        EXPECT_FALSE(h) << row.id;
    }
    // The butcher's sweep takes 0.14 s: it is over after 0.15 s.
    HeroModel* b = make("butcher");
    b->sync_attack_impact(cue("b:1", "attack_alt", 0.8, 0.3, 0.3));
    NodeHandle<Node> arc = Node::handle_of(b->visual()->find("SwingArc", false));
    run(0.12);
    EXPECT_TRUE(arc);
    run(0.05);
    EXPECT_FALSE(arc);
}

TEST_F(HeroModelTest, ImpactShowsTheContactPoseAndReachesTheRigEffects) {
    install_rig("assets/heroes/viper_volume.glb");
    install_rig("assets/heroes/zuus_volume.glb");
    HeroModel* viper = make("viper");
    viper->begin_timed_attack(cue("v:1", "attack", 1.6, 0.6, 0.6), 1.0, 0.0);
    run(0.2);
    // Just 0.2 s of the 0.6 s windup have passed, so the clip must jump ahead to the contact pose
    // at 0.6 / 1.6 of its length. Its speed stays that of the whole 1.6 s swing.
    viper->sync_attack_impact(cue("v:1", "attack", 1.6, 0.6, 0.6));
    EXPECT_NEAR(viper->anim()->position(), rigged_body::ATTACK_LENGTH * 0.6f / 1.6f, 1e-4);
    EXPECT_NEAR(viper->anim()->playing_speed(), rigged_body::ATTACK_LENGTH / 1.6f, 1e-4);
    auto* venom = dynamic_cast<FakeEffect*>(viper->find("ViperVolumeFX"));
    ASSERT_NE(venom, nullptr);
    EXPECT_FLOAT_EQ(venom->splashes, 1.0f);
    EXPECT_EQ(viper->visual()->find("SwingArc", false), nullptr);

    HeroModel* zuus = make("zuus");
    // Without a begun attack the same contact pose is reached, at 0.3 / 0.8 = 0.375 of the clip,
    // and the cue's id arrives at the effect once.
    zuus->sync_attack_impact(cue("z:7", "attack", 0.8, 0.3, 0.3));
    auto* bolt = dynamic_cast<FakeEffect*>(zuus->find("ZuusVolumeFX"));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->bolts, std::vector<std::string>{"z:7"});
    EXPECT_NEAR(zuus->anim()->position(), rigged_body::ATTACK_LENGTH * 0.375f, 1e-4);
}

TEST_F(HeroModelTest, FrostOrbitOnlyForAMaidenWithoutHerOwnFrostFile) {
    install_rig("assets/heroes/maiden_volume.glb");
    HeroModel* own = make("crystal_maiden");
    ASSERT_TRUE(own->mesh_mode());
    EXPECT_EQ(own->ice_count(), 0u);  // a "maiden_" file carries its own frost
    EXPECT_NE(own->find("FakeFX"), nullptr);  // the rig has a Staff bone
    // The same rig under a file name without "maiden_" brings the orbit of six shards, so the
    // choice hangs on the path and not on the contents.
    install_rig("assets/heroes/ice_witch.glb");
    Dict maiden = HeroDB::get_hero("crystal_maiden");
    maiden["model"] = "assets/heroes/ice_witch.glb";
    HeroDB::upsert(maiden);
    HeroModel* orbit = make("crystal_maiden");
    ASSERT_EQ(orbit->ice_count(), 6u);
    Node* shard = orbit->visual()->find("IceShard1", false);
    ASSERT_NE(shard, nullptr);
    const glm::vec3 before = shard->position();
    run(0.5);
    // The shard circles at a fixed horizontal radius of 0.71; its position changes while this
    // distance does not.
    EXPECT_NEAR(std::hypot(shard->position().x, shard->position().z), 0.71f, 1e-4);
    EXPECT_NE(shard->position(), before);
    auto* showcase = scene.root()->create_child<HeroModel>();
    // Set before build(), which decides about the orbit, so make() cannot be used here. The
    // definition still names the other file, so the missing shards are due to this flag alone.
    showcase->showcase = true;
    showcase->build("crystal_maiden", "", QColor("#c4a572"));
    EXPECT_EQ(showcase->ice_count(), 0u);
}

}  // namespace
