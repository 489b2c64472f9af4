// Offscreen frames of the 3D world under the interface: eight island-sized groups of
// primitives on the territory ring, each with a rigged, skinned hero swinging a sword and a
// plated hero model of a seated player, rain of 2 000 particles over the ring, the sun's
// cascaded shadows, and a HUD-sized tree of 2D items over it, at the default graphics quality,
// at 1280×720 and 1920×1080; and the busiest frame of the game itself: the real match screen
// over the territory world with eight seated players, their duels played back every frame, and
// the camera's flight between two islands during it, both at each preset (`--preset=low` runs
// one). Needs an X display (scripts/bench runs it under xvfb-run); without one it reports an
// error and stops.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "core/paths.h"
#include "core/process_tuning.h"
#include "core/rng.h"
#include "data/gladiator_db.h"
#include "rigged_body.h"
#include "support/gl_harness.h"
#include "support/match_payloads.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/stage_view.h"
#include "ui/screens/match_screen.h"
#include "ui_base/ui_fonts.h"
#include "world/archipelago_art.h"
#include "world/hero_model.h"
#include "world/hero_rig_effect.h"
#include "world/render/animation_player_node.h"
#include "world/render/bone_attachment.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/gl_renderer.h"
#include "world/render/directional_light.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/point_light.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/skeleton_node.h"
#include "world/render/standard_material.h"
#include "world/rig_effects.h"
#include "world/s11_battle_fx.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

std::shared_ptr<StandardMaterial> tone(const char* hex, float roughness = 0.85f) {
    auto m = std::make_shared<StandardMaterial>(ColorSpace::from_hex(hex));
    m->roughness = roughness;
    return m;
}

MeshInstance* add(Node* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, glm::vec3 at,
                  float yaw = 0.0f) {
    auto* n = parent->create_child<MeshInstance>("", std::move(mesh));
    n->material_override = std::move(m);
    n->set_position(at);
    n->set_rotation_euler({0.0f, yaw, 0.0f});
    return n;
}

// One island: a rock base with a grass top, a ring of trees, rocks, two huts and a lamp —
// about fifty surfaces, as many as an island scene of the game draws.
void add_island(Node* root, int index, GameRng& rng, float ring_radius = 62.0f) {
    const float angle = static_cast<float>(index) * 0.785398f;
    auto* island = root->create_child<Node>("Island" + std::to_string(index));
    island->set_position({std::sin(angle) * ring_radius, 0.0f, std::cos(angle) * ring_radius});
    island->set_rotation_euler({0.0f, angle, 0.0f});
    add(island, PrimitiveMesh::cylinder(15.0f, 11.0f, 6.0f, 40), tone("#6b5a48"), {0.0f, -3.0f, 0.0f});
    add(island, PrimitiveMesh::cylinder(15.2f, 15.2f, 0.4f, 40), tone("#5f8a47"), {0.0f, 0.2f, 0.0f});
    static const auto trunk = PrimitiveMesh::cylinder(0.25f, 0.35f, 2.0f, 10);
    static const auto crown = PrimitiveMesh::cone(1.4f, 3.2f, 14);
    static const auto rock = PrimitiveMesh::sphere(0.9f, 8, 12);
    for (int t = 0; t < 18; ++t) {
        const float a = static_cast<float>(rng.next_number(0.0, 6.2831853));
        const float r = static_cast<float>(rng.next_number(5.0, 13.0));
        const glm::vec3 p(std::sin(a) * r, 1.4f, std::cos(a) * r);
        add(island, trunk, tone("#5a4030"), p);
        add(island, crown, tone("#2f6b3a"), p + glm::vec3(0.0f, 2.4f, 0.0f));
    }
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(rng.next_number(0.0, 6.2831853));
        const float r = static_cast<float>(rng.next_number(3.0, 14.0));
        auto* stone = add(island, rock, tone("#8a8c90"), {std::sin(a) * r, 0.6f, std::cos(a) * r});
        stone->set_scale(glm::vec3(static_cast<float>(rng.next_number(0.6, 1.6))));
    }
    for (int h = 0; h < 2; ++h) {
        const glm::vec3 p(h == 0 ? -3.0f : 3.5f, 0.4f, h == 0 ? 2.0f : -2.5f);
        add(island, PrimitiveMesh::box({2.6f, 2.0f, 2.2f}), tone("#a38b6a"), p + glm::vec3(0, 1.0f, 0), 0.3f);
        add(island, PrimitiveMesh::prism({3.0f, 1.4f, 2.6f}), tone("#7a3a2a"), p + glm::vec3(0, 2.7f, 0), 0.3f);
    }
    // The island's fighter: the rigged figure with a sword, idling or swinging.
    static const std::string figure = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("varnholt_bench_figure_" + std::to_string(::getpid()) + ".glb");
        rigged_body::write(file.string());
        return file.string();
    }();
    if (auto model = ImportedSceneBuilder::load(figure, "Hero")) {
        Node* hero = island->add_child(std::move(model));
        hero->set_position({0.0f, 0.4f, 5.0f});
        hero->set_scale(glm::vec3(1.6f));
        auto* hand = hero->find_as<SkeletonNode>("Armature")->create_child<BoneAttachment>("Sword", "Hand.R");
        add(hand, PrimitiveMesh::box({0.1f, 0.03f, 1.1f}), tone("#e8ecf2", 0.3f), {0.0f, -0.05f, 0.7f});
        auto& player = hero->find_as<AnimationPlayerNode>("AnimationPlayer")->player();
        player.clip("idle")->loop = true;
        player.play(index % 2 ? "attack" : "idle");
        player.finished.connect([&player](const std::string&) { player.play("attack", 0.08f); });
    }
    // The island's seated player: a plated hero model, sized for the camera every frame like
    // the world's.
    static const char* const seats[] = {"#6ea8ff", "#da5846", "#4bd2a0", "#e6be48",
                                        "#b06ee8", "#e08a4b", "#4bc4d2", "#d26ea8"};
    auto* seated = island->create_child<HeroModel>("Seat");
    seated->set_position({-3.5f, 0.4f, 4.0f});
    seated->set_scale(glm::vec3(1.6f));
    seated->build(std::string(GladiatorDB::ROSTER[static_cast<size_t>(index) % GladiatorDB::ROSTER.size()]),
                  "Игрок " + std::to_string(index + 1), QColor(seats[index % 8]));
    auto* lamp = island->create_child<PointLight>("Lamp");
    lamp->set_position({0.0f, 2.5f, 0.0f});
    lamp->color = glm::vec3(ColorSpace::from_hex("#ffb060"));
    lamp->energy = 2.0f;
    lamp->range = 9.0f;
}

std::unique_ptr<Scene> build_world(const GraphicsProfile& profile) {
    auto scene = std::make_unique<Scene>();
    auto env = std::make_shared<Environment>();
    env->ambient_color = glm::vec3(ColorSpace::from_hex("#c8d8ec"));
    env->ambient_energy = 0.5f;
    env->exposure = 1.05f;
    env->adjustments_enabled = true;
    env->saturation = 1.08f;
    env->contrast = 1.05f;
    env->glow_enabled = profile.glow;
    env->fog_enabled = true;
    env->fog_color = glm::vec3(ColorSpace::from_hex("#dce8f4"));
    env->fog_density = 0.00045f;
    scene->set_environment(env);

    Node* root = scene->root();
    auto* sun = root->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({glm::radians(-58.0f), glm::radians(-28.0f), 0.0f});
    sun->energy = 1.28f;
    sun->shadow_enabled = profile.shadows;
    sun->shadow_cascades = profile.shadow_size >= 4096 ? 4 : 2;
    sun->shadow_max_distance = static_cast<float>(profile.shadow_distance);
    sun->shadow_bias = 0.055f;
    sun->shadow_normal_bias = 0.9f;
    sun->shadow_blur = 1.35f;
    sun->shadow_opacity = 0.92f;

    auto* camera = root->create_child<Camera>("Camera");
    camera->set_perspective(55.0f, 0.1f, 500.0f);
    camera->set_position({0.0f, 26.0f, 44.0f});
    camera->look_at({0.0f, 0.0f, 0.0f});

    add(root, PrimitiveMesh::plane({900.0f, 900.0f}), tone("#1f4a5c", 0.3f), {0.0f, -1.5f, 0.0f});
    GameRng rng(21);
    for (int i = 0; i < 8; ++i) add_island(root, i, rng);

    // The weather's rain over the whole ring, pre-run so the sky is full from the first frame.
    ParticleSettings rain;
    rain.amount = 2000;
    rain.lifetime = 4.0f;
    rain.preprocess = 4.0f;
    rain.shape = ParticleSettings::Shape::Box;
    rain.box_extents = {75.0f, 1.0f, 75.0f};
    rain.direction = {0.0f, -1.0f, 0.0f};
    rain.spread_degrees = 4.0f;
    rain.gravity = {0.0f, -65.0f, 0.0f};
    rain.speed_min = 6.0f;
    rain.speed_max = 10.0f;
    rain.scale_min = 0.05f;
    rain.scale_max = 0.08f;
    auto* drops = root->create_child<ParticlesNode>("Weather", rain, PrimitiveMesh::sphere(0.5f, 4, 8));
    drops->set_position({0.0f, 46.0f, 0.0f});
    auto water = std::make_shared<StandardMaterial>(glm::vec4(glm::vec3(ColorSpace::from_hex("#9fc0e8")), 0.9f));
    water->unshaded = true;
    water->transparent = true;
    drops->material_override = water;
    return scene;
}

// About as many items as the match HUD shows: eight roster rows with portrait, name and
// health bar, a shop of five cards, a top bar and a few labels.
void build_hud(QGraphicsScene& hud, QSizeF size) {
    const double s = size.width() / 1920.0;
    auto text = [&](const QString& t, double x, double y, int px, QGraphicsItem* parent) {
        auto* item = new QGraphicsSimpleTextItem(t, parent);
        item->setFont(UiFonts::font(static_cast<int>(px * s)));
        item->setBrush(QColor("#e8e2d4"));
        item->setPos(x * s, y * s);
    };
    auto* bar = hud.addRect(0, 0, size.width(), 64 * s, Qt::NoPen, QColor(12, 16, 26, 210));
    text(QStringLiteral("Раунд 7 · Подготовка"), 780, 14, 30, bar);
    for (int i = 0; i < 8; ++i) {
        auto* row = hud.addRect(0, 0, 300 * s, 72 * s, QPen(QColor("#e6be48")), QColor(18, 22, 34, 200));
        row->setPos(20 * s, (100 + i * 80) * s);
        new QGraphicsRectItem(8 * s, 8 * s, 56 * s, 56 * s, row);
        text(QStringLiteral("Игрок %1").arg(i + 1), 76, 8, 22, row);
        auto* health = new QGraphicsRectItem(76 * s, 44 * s, 200 * s, 14 * s, row);
        health->setBrush(QColor("#3c8a4a"));
        text(QString::number(100 - i * 9), 240, 40, 16, row);
    }
    for (int c = 0; c < 5; ++c) {
        auto* card = hud.addRect(0, 0, 220 * s, 150 * s, QPen(QColor("#8a7a5a")), QColor(24, 28, 40, 220));
        card->setPos((420 + c * 240) * s, 900 * s);
        text(QStringLiteral("Карта %1").arg(c + 1), 16, 12, 22, card);
        text(QStringLiteral("%1 золота").arg(c + 2), 16, 110, 18, card);
        new QGraphicsRectItem(16 * s, 44 * s, 188 * s, 56 * s, card);
    }
    text(QStringLiteral("Золото: 24"), 1700, 80, 26, nullptr);
}

double process_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The calling thread's own CPU time: the interface, the scene walk and GL's command and vertex
// work all run on the main thread, which bounds the frame rate however many cores rasterise.
double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of this process's threads whose name `pick` accepts: Mesa names its GL command thread
// "<program>:gl0" and llvmpipe its rasterisers "llvmpipe-N". Where the driver thread runs, its
// time is what a frame waits for before the rasterisers can start, and thread times swing far
// less than wall time on a shared machine.
template <typename Pick>
double threads_cpu_seconds(Pick pick) {
    double total = 0.0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::FILE* f = std::fopen((task.path() / "comm").c_str(), "r");
        if (!f) continue;
        char comm[64] = {};
        const bool read = std::fgets(comm, sizeof comm, f) != nullptr;
        std::fclose(f);
        std::string name = read ? comm : "";
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (!pick(name)) continue;
        // Linux's clock of another thread: the thread id, inverted and shifted, with the
        // per-thread and scheduler-time bits.
        const pid_t tid = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
        const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6u);
        timespec t{};
        if (clock_gettime(clock, &t) == 0) total += static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    return total;
}

bool is_driver_thread(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ":gl0") == 0; }
bool is_raster_thread(const std::string& name) { return name.rfind("llvmpipe-", 0) == 0; }

// The frame size the benchmark's first two arguments give.
QSize frame_size(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// Whether the harness has its GL context; without one the benchmark is skipped, saying why.
bool has_context(benchmark::State& state, const GlHarness& harness) {
    if (harness.ok()) return true;
    state.SkipWithError("no X display with OpenGL 3.3 core; run under xvfb-run");
    return false;
}

void world_frames(benchmark::State& state) {
    const QSize size = frame_size(state);
    GlHarness harness(size);
    if (!has_context(state, harness)) return;
    const GraphicsProfile profile = GraphicsQuality::preset("medium");
    std::unique_ptr<Scene> scene = build_world(profile);
    WorldRenderer world;
    world.set_scene(scene.get());
    world.main_view().set_render_scale(profile.scale);
    world.main_view().set_msaa(profile.msaa);
    world.set_directional_shadow_size(profile.shadow_size);
    QGraphicsScene hud;
    build_hud(hud, QSizeF(size));
    harness.draw(world, &hud);  // warm-up: programs, uploads
    const double cpu_before = process_cpu_seconds();
    const std::vector<Node*> seated = scene->nodes_in_group("graphics_quality_heroes");
    for (auto _ : state) {
        scene->process_frame(1.0 / 60.0);
        const glm::vec3 eye = scene->camera()->global_position();
        for (Node* m : seated) static_cast<HeroModel*>(m)->update_nameplate(eye);
        harness.draw(world, &hud);
    }
    // The renderer's threads included (llvmpipe draws on every core): the work a frame costs,
    // whatever else the machine is busy with.
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(
        (process_cpu_seconds() - cpu_before) * 1000.0 / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The territory world as a match builds it, with the storm over the ring: the dressed island
// art and the nexus as the game shows them, or (stand_ins) the art hidden and eight islands of
// primitives in its place, the reference the art is measured against.
void build_territories(TerritoryWorld& world, WorldRenderer& renderer, QSize size, bool stand_ins = false) {
    world.set_viewport(&renderer.main_view());
    world.set_view_size_source([size] { return glm::vec2(size.width(), size.height()); });
    world.build();
    renderer.set_directional_shadow_size(GraphicsQuality::profile().shadow_size);
    if (stand_ins) {
        for (const auto& art : world.archipelago()->children()) art->set_visible(false);
        GameRng rng(21);
        for (int i = 0; i < 8; ++i) add_island(world.archipelago(), i, rng, static_cast<float>(TerritoryWorld::RING_RADIUS));
        add(world.archipelago(), PrimitiveMesh::plane({900.0f, 900.0f}), tone("#1f4a5c", 0.3f), {0.0f, -1.5f, 0.0f});
    }
    world.set_weather(3);
}

// The territory world built, the payloads' eight players seated and their round-3 duels under
// way, the camera on the viewer's duel, and the world's scene handed to the renderer.
void start_combat(TerritoryWorld& world, WorldRenderer& renderer, QSize size) {
    build_territories(world, renderer, size);
    Dict seated = Dict::object();
    for (const Dict& p : MatchPayloads::players()) seated[dict::get_string(p, "id")] = p;
    world.setup_players(seated, MatchPayloads::VIEWER);
    world.assign_territories();
    world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
    for (int i = 0; i < 90; ++i) world.process(1.0 / 60.0);
    renderer.set_scene(world.drawn_scene());
}

// The stage in a match, the camera settled on territory 0 (its island sky on), and the HUD-sized
// tree above; the third argument 0 draws the primitive stand-ins instead of the island art.
void territory_world_frames(benchmark::State& state) {
    const QSize size = frame_size(state);
    GlHarness harness(size);
    if (!has_context(state, harness)) return;
    WorldRenderer renderer;
    TerritoryWorld world;
    build_territories(world, renderer, size, state.range(2) == 0);
    world.assign_territories();
    world.focus_player("");
    for (int i = 0; i < 90; ++i) world.process(1.0 / 60.0);  // the camera arrives, the rain falls
    renderer.set_scene(world.drawn_scene());
    QGraphicsScene hud;
    build_hud(hud, QSizeF(size));
    harness.draw(renderer, &hud);  // warm-up: programs, uploads
    const double cpu_before = process_cpu_seconds();
    for (auto _ : state) {
        world.process(1.0 / 60.0);
        harness.draw(renderer, &hud);
    }
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(
        (process_cpu_seconds() - cpu_before) * 1000.0 / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["weather_particles"] = world.weather_particles()->emitter().live_count();
}

// The payloads' combat frame played forward: every fighter swings twice a second (a start, then
// its impact 0.4 s later), health and damage totals fall and rise, and the ward fires once a
// second, so each frame brings new swings, hits, texts and shots.
Dict combat_step(const Dict& base, int tick, double t) {
    Dict frame = base;
    for (Dict& duel : frame["duels"]) {
        duel["presentationTime"] = t;
        Dict starts = Dict::array(), impacts = Dict::array();
        for (const char* key : {"left", "right"}) {
            Dict& side = duel[key];
            Dict& other = duel[key == std::string("left") ? "right" : "left"];
            const std::string id = dict::get_string(side, "playerId");
            const int swing = tick / 30;
            auto cue = [&](int n) {
                return Dict{{"id", id + ":" + std::to_string(n)}, {"sourceId", id},
                            {"targetId", dict::get_string(other, "playerId")},
                            {"heroId", dict::get_string(side, "gladiatorId")}, {"time", t + 0.4},
                            {"duration", 0.8}, {"windup", 0.4}, {"contactPhase", 0.5}, {"clip", "attack"},
                            {"landed", true}};
            };
            starts.push_back(cue(swing));
            if (swing > 0) impacts.push_back(cue(swing - 1));
            const double taken = 12.0 * swing;
            side["hp"] = std::max(1.0, dict::get_float(side, "maxHp") - taken);
            side["damageTakenStats"] = Dict{{"total", taken}, {"entries", Dict::array()}};
            side["damageStats"] = Dict{{"total", taken}, {"entries", Dict::array({Dict{{"key", "ward"}, {"amount", 5.0 * (tick / 60)}}})}};
        }
        duel["attackStarts"] = starts;
        duel["attackImpacts"] = impacts;
    }
    return frame;
}

// The shipped hero models, with the four heroes' rig effects installed as the game does.
void use_hero_models() { HeroRigEffect::set_factory(rig_effects::make); }

// The territory world during the payloads' four-duel combat round, camera on the viewer's duel,
// every frame handed to the playback, with the dressed islands, the storm and the HUD-sized tree.
// The thunder god, the wyvern, the ice maiden and the demon wear their rig effects, and the batch
// effects' pool is kept full (32) with three new figures every frame.
void combat_world_frames(benchmark::State& state) {
    const QSize size = frame_size(state);
    GlHarness harness(size);
    if (!has_context(state, harness)) return;
    use_hero_models();
    WorldRenderer renderer;
    TerritoryWorld world;
    start_combat(world, renderer, size);
    QGraphicsScene hud;
    build_hud(hud, QSizeF(size));
    const Dict base = MatchPayloads::combat_frame();
    S11BattleFx* fx = world.battle_fx();
    std::vector<std::string> palette;
    for (const auto& [hero, colour] : S11BattleFx::PALETTE()) palette.push_back(hero);
    const glm::vec3 duel_centre = world._territory_center.at(0);
    auto batch_effect = [&](int n) {
        const glm::vec3 at = duel_centre + glm::vec3(static_cast<float>(n % 9) - 4.0f, 0.0f, 2.0f);
        const std::string& hero = palette[static_cast<size_t>(n) % palette.size()];
        if (n % 4 == 0) fx->ultimate(hero, at, at + glm::vec3(0.0f, 0.0f, -4.0f));
        else fx->impact(hero, at + glm::vec3(0.0f, 0.0f, -6.0f), at);
    };
    for (int n = 0; n < 32; ++n) batch_effect(n);
    int rig_effects = 0;
    for (const char* id : {"bot_2", "bot_3", "bot_5", "bot_8"}) {
        if (HeroModel* m = world.get_model(id)) {
            for (const auto* name : {"ViperVolumeFX", "ZuusVolumeFX", "MaidenFrostFX", "NevermoreVolumeFX"})
                rig_effects += m->find(name) ? 1 : 0;
        }
    }
    state.counters["rig_effects"] = rig_effects;
    int tick = 0;
    world.apply_frame(combat_step(base, tick, 6.0));
    harness.draw(renderer, &hud);  // warm-up: programs, uploads
    const double cpu_before = process_cpu_seconds();
    double playback_ms = 0.0;
    for (auto _ : state) {
        ++tick;
        const auto begin = std::chrono::steady_clock::now();
        world.apply_frame(combat_step(base, tick, 6.0 + tick / 60.0));
        for (int k = 0; k < 3; ++k) batch_effect(3 * tick + k);
        world.process(1.0 / 60.0);
        playback_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        harness.draw(renderer, &hud);
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["cpu_ms_per_frame"] = benchmark::Counter((process_cpu_seconds() - cpu_before) * 1000.0 / frames);
    state.counters["playback_ms_per_frame"] = benchmark::Counter(playback_ms / frames);
    state.counters["batch_effects"] = static_cast<double>(fx->effects().size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The preset a match benchmark runs at: the settings' tier as the game sets it, applied before
// the world is built so its weather, shadows and hero files follow it.
void use_preset(const std::string& tier) {
    GameSettings::use_preset(tier);
    GraphicsQuality::apply();
}

// The match screen over the combat world, the state match_frames and match_flight share.
struct MatchStage {
    explicit MatchStage(QSize size) : harness(size), view(nullptr, StageView::Viewport::Raster) {}
    ~MatchStage() {
        delete screen;
        FrameClock::reset_for_tests();
    }

    bool start(benchmark::State& state, QSize size) {
        if (!has_context(state, harness)) return false;
        FrameClock::reset_for_tests();
        use_hero_models();
        start_combat(world, renderer, size);
        view.resize(size);
        view.show();
        screen = new MatchScreen();
        view.stage()->add_child(screen);
        screen->set_human_id(QString::fromLatin1(MatchPayloads::VIEWER));
        screen->set_training(false, false);
        screen->show_shop(false);
        screen->update_match_state(MatchPayloads::combat());
        base = MatchPayloads::combat_frame();
        const Dict first = combat_step(base, tick, 6.0);
        screen->update_frame(first);
        world.apply_frame(first);
        FrameClock::tick(1.0 / 60.0);
        harness.draw(renderer, view.scene());  // warm-up: programs, uploads, glyphs
        return true;
    }

    // Frames until every kind of effect the playback spawns has been drawn once, so the
    // measured frames see no first-sight work (programs, the rasteriser's code for them).
    void settle() {
        for (int i = 0; i < SETTLE_FRAMES; ++i) frame();
        draw_calls = 0.0;
        shadow_draw_calls = 0.0;
    }

    // One frame of the match: a payload through the screen and the world, a tick, the draw.
    void frame() {
        ++tick;
        const Dict payload = combat_step(base, tick, 6.0 + tick / 60.0);
        screen->update_frame(payload);
        world.apply_frame(payload);
        FrameClock::tick(1.0 / 60.0);
        world.process(1.0 / 60.0);
        harness.draw(renderer, view.scene());
        const GlRenderer::Stats& stats = renderer.renderer()->stats();
        draw_calls += stats.draw_calls;
        shadow_draw_calls += stats.shadow_draw_calls;
    }

    static constexpr int SETTLE_FRAMES = 120;
    GlHarness harness;
    WorldRenderer renderer;
    TerritoryWorld world;
    StageView view;
    MatchScreen* screen = nullptr;
    Dict base;
    int tick = 0;
    double draw_calls = 0.0;
    double shadow_draw_calls = 0.0;
};

const char* const PRESETS[] = {"low", "medium", "high"};

// The match's busiest frame: the combat of combat_world_frames under the real match screen
// (control bar, info strip, roster, combat bars, timers, the HUD canvas), each frame going
// through the screen's intake as well as the world's playback (a running match delivers about
// ten a second, so this is the worst case), at the preset the third argument names.
void match_frames(benchmark::State& state) {
    const QSize size = frame_size(state);
    const std::string tier = PRESETS[state.range(2)];
    state.SetLabel(tier);
    use_preset(tier);
    MatchStage stage(size);
    if (!stage.start(state, size)) return;
    stage.settle();
    if (qEnvironmentVariableIsSet("VARNHOLT_BENCH_SHOT"))
        GlHarness::save(stage.harness.frame(stage.renderer, stage.view.scene()),
                        QStringLiteral("match_frame_%1_%2x%3.png")
                            .arg(QString::fromStdString(tier))
                            .arg(size.width())
                            .arg(size.height()));
    const double cpu_before = process_cpu_seconds();
    const double main_before = thread_cpu_seconds();
    const double driver_before = threads_cpu_seconds(is_driver_thread);
    const double raster_before = threads_cpu_seconds(is_raster_thread);
    for (auto _ : state) stage.frame();
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["cpu_ms_per_frame"] =
        benchmark::Counter((process_cpu_seconds() - cpu_before) * 1000.0 / frames);
    state.counters["main_cpu_ms_per_frame"] =
        benchmark::Counter((thread_cpu_seconds() - main_before) * 1000.0 / frames);
    state.counters["driver_cpu_ms_per_frame"] =
        benchmark::Counter((threads_cpu_seconds(is_driver_thread) - driver_before) * 1000.0 / frames);
    state.counters["raster_cpu_ms_per_frame"] =
        benchmark::Counter((threads_cpu_seconds(is_raster_thread) - raster_before) * 1000.0 / frames);
    state.counters["draw_calls"] = benchmark::Counter(stage.draw_calls / frames);
    state.counters["shadow_draw_calls"] = benchmark::Counter(stage.shadow_draw_calls / frames);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    use_preset("medium");
}

// The camera's flight from the viewer's duel to an island across the ring and back while the
// match runs, one iteration a round trip: the slowest frame of the flights against the frames
// of the same views at rest (the twenty after each arrival). The first round trip is not timed
// with them: what a view needs the first time it is seen (programs, the rasteriser's code for
// them) is reported alone as first_sight_slowest_ms.
void match_flight(benchmark::State& state) {
    const QSize size = frame_size(state);
    const std::string tier = PRESETS[state.range(2)];
    state.SetLabel(tier);
    use_preset(tier);
    MatchStage stage(size);
    if (!stage.start(state, size)) return;
    const QString there = QString::fromStdString(dict::get_string(MatchPayloads::players()[4], "id"));
    const QString home = QString::fromLatin1(MatchPayloads::VIEWER);
    const int flight_frames = static_cast<int>(std::ceil(TerritoryWorld::CAM_TRAVEL_SECONDS * 60.0));
    constexpr int STILL_FRAMES = 20;
    struct Trip {
        double slowest_flight = 0.0;
        double flight = 0.0;
        double still = 0.0;
    };
    auto round_trip = [&] {
        Trip trip;
        for (const QString& target : {there, home}) {
            stage.world.spectate_player(target);
            for (int i = 0; i < flight_frames + STILL_FRAMES; ++i) {
                const auto begin = std::chrono::steady_clock::now();
                stage.frame();
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                if (i < flight_frames) {
                    trip.slowest_flight = std::max(trip.slowest_flight, ms);
                    trip.flight += ms;
                } else {
                    trip.still += ms;
                }
            }
        }
        return trip;
    };
    const double first_sight_slowest = round_trip().slowest_flight;
    Trip all;
    for (auto _ : state) {
        const Trip trip = round_trip();
        all.slowest_flight = std::max(all.slowest_flight, trip.slowest_flight);
        all.flight += trip.flight;
        all.still += trip.still;
    }
    const double trips = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double still_ms = all.still / (trips * 2 * STILL_FRAMES);
    state.counters["first_sight_slowest_ms"] = benchmark::Counter(first_sight_slowest);
    state.counters["still_ms"] = benchmark::Counter(still_ms);
    state.counters["flight_mean_ms"] = benchmark::Counter(all.flight / (trips * 2 * flight_frames));
    state.counters["flight_slowest_ms"] = benchmark::Counter(all.slowest_flight);
    state.counters["slowest_over_still"] = benchmark::Counter(all.slowest_flight / std::max(still_ms, 1e-6));
    use_preset("medium");
}

}  // namespace

BENCHMARK(world_frames)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(territory_world_frames)->Args({1280, 720, 0})->Args({1280, 720, 1})->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(combat_world_frames)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
namespace {

// The match benchmarks at every preset (third argument: 0 low, 1 medium, 2 high; the label names
// it) unless `--preset=TIER` picks one.
void register_match_benchmarks(const std::string& only) {
    for (int p = 0; p < 3; ++p) {
        if (!only.empty() && only != PRESETS[p]) continue;
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            // Two seconds of frames: the first half second alone swings by a third between
            // runs on a shared machine.
            benchmark::RegisterBenchmark("match_frames", match_frames)
                ->Args({w, h, p})
                ->MinTime(2.0)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark("match_flight", match_flight)
            ->Args({1280, 720, p})
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// `--preset=TIER` (low, medium or high), taken out of the arguments before the library's own.
std::string take_preset_argument(int& argc, char** argv) {
    std::string only;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--preset=", 0) == 0) {
            only = arg.substr(9);
            if (std::find(std::begin(PRESETS), std::end(PRESETS), only) == std::end(PRESETS)) {
                std::fprintf(
                    stderr, "world_bench: unknown preset '%s' (low, medium or high); running all\n",
                    only.c_str());
                only.clear();
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return only;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    process_tuning::keep_freed_heap();
    process_tuning::use_gl_driver_thread();
    QApplication app(argc, argv);
    register_match_benchmarks(take_preset_argument(argc, argv));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
