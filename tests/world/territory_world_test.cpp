// The world stage without a display: what build() adds and only once, the star dome, the
// graphics presets, each round's weather and the storm, and the camera's travels, follow,
// zoom and spectating.
#include "world/territory_world.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app_core/game_settings.h"
#include "support/match_payloads.h"
#include "support/reset_app_services.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/label_3d.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/render_view.h"

namespace {

// Gives the tests below their shared tools: counting nodes directly under the stage, stepping a
// world through whole frames, and comparing positions with a tolerance. Each test makes its own
// world, since several of them check what happens before build() or compare two worlds. The
// fixtures for spectating and seating derive from this one and add a world that is already built.
// Much of the state is set straight in the world's underscore members, so those names and their
// layout are part of what the tests rely on.
class TerritoryWorldTest : public AppUserDirTest {
  protected:
    // Nodes of type T directly under the stage.
    template <class T>
    int count_of(TerritoryWorld& world) {
        // The cast also counts subclasses of T; children of children are not looked at.
        int n = 0;
        for (const auto& child : world.stage()->children()) n += dynamic_cast<T*>(child.get()) ? 1 : 0;
        return n;
    }
    int named(TerritoryWorld& world, const std::string& name) {
        int n = 0;
        for (const auto& child : world.stage()->children()) n += child->name() == name ? 1 : 0;
        return n;
    }
    int weather_nodes(TerritoryWorld& world) { return count_of<ParticlesNode>(world); }
    // Frames of 1/64 s add up exactly, so a travel ends on its frame.
    static void run(TerritoryWorld& world, double seconds, double frame = 1.0 / 64.0) {
        // Rounds to whole frames: at 1/64 s a run of 0.2 s is 12.8 and becomes 13 frames, one of
        // 0.02 s is 1.28 and becomes a single frame.
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) world.process(frame);
    }
    // Compares the distance between the points, not each axis, and prints both points when it
    // fails.
    static void expect_near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
        EXPECT_LT(glm::length(a - b), eps) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                           << ", " << b.y << ", " << b.z << ")";
    }
};

// The stage is built in two steps: build_lobby_scene() makes the base and build() adds the match
// parts on top. The test goes through the world before any build, after the first step, after the
// second and after repeating both.
TEST_F(TerritoryWorldTest, BuildAddsTheMatchStageOnceOverTheLobbyBase) {
    TerritoryWorld world;
    // Before any build the entry points touch no node, and a frame does nothing.
    world.focus_player("p1");
    world.zoom_by(1);
    world.show_lobby();
    world.hide_hero_podium();
    world.try_spectate(QPointF(10, 10));
    world.process(0.016);
    EXPECT_EQ(world.stage()->child_count(), 0u);
    EXPECT_EQ(world.drawn_scene(), nullptr);

    world.build_lobby_scene();
    EXPECT_FALSE(world.is_ready());
    ASSERT_NE(world.camera(), nullptr);
    EXPECT_EQ(world.scene().camera(), world.camera());
    // The camera is made at the goal stored so far: show_lobby's (0, 26, 42), not (0, 26, 44).
    expect_near(world.camera()->position(), {0, 26, 42});
    EXPECT_FLOAT_EQ(world.camera()->fov_degrees, 55.0f);
    EXPECT_FLOAT_EQ(world.camera()->far_plane, 500.0f);
    expect_near(world.sun()->direction(), {0.249f, -0.848f, -0.468f});
    EXPECT_EQ(named(world, "LobbyGuests"), 1);
    EXPECT_EQ(named(world, "Label_0"), 0);
    // Kept to prove further down that build() goes on with the lobby's environment object and does
    // not replace it.
    const auto environment = world.environment();
    EXPECT_EQ(world.scene().environment(), environment);
    EXPECT_FLOAT_EQ(environment->fog_density, 0.00045f);
    EXPECT_FLOAT_EQ(environment->fog_sky_affect, 0.0f);
    ASSERT_NE(environment->sky_material, nullptr);

    world.build();
    EXPECT_TRUE(world.is_ready());
    EXPECT_EQ(world.environment(), environment);
    EXPECT_EQ(count_of<Camera>(world), 1);
    EXPECT_EQ(count_of<DirectionalLight>(world), 1);
    EXPECT_EQ(count_of<MultiMeshInstance>(world), 1);  // the star dome
    EXPECT_EQ(named(world, "ArchipelagoArt"), 1);
    EXPECT_EQ(named(world, "LobbyGuests"), 1);
    EXPECT_EQ(named(world, "NewHeroBattleEffects"), 1);
    EXPECT_EQ(named(world, "HeroPodium"), 1);
    // The podium exists from the start but stays hidden.
    EXPECT_FALSE(world.stage()->find("HeroPodium", false)->visible());
    for (int i = 0; i < 8; ++i) {
        auto* label = world.stage()->find_as<Label3D>("Label_" + std::to_string(i), false);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text(), QString("Территория %1").arg(i + 1));
        // Angles start at +Z and turn towards +X, on a ring of radius 86. For i = 2 the angle is a
        // quarter turn, so the label hangs at (86, 12, 0) and the direction is (1, 0, 0).
        const double a = 2.0 * M_PI * i / 8.0;
        expect_near(label->position(), {float(86 * std::sin(a)), 12.0f, float(86 * std::cos(a))});
        expect_near(world._territory_dir.at(i), {float(std::sin(a)), 0.0f, float(std::cos(a))});
    }
    EXPECT_EQ(world.drawn_scene(), &world.scene());
    // A hidden world offers no scene to draw, although it is built.
    world.set_visible(false);
    EXPECT_EQ(world.drawn_scene(), nullptr);

    // Repeating either step, even the lobby step after the full build, must not add a single node.
    const size_t children = world.stage()->child_count();
    world.build();
    world.build_lobby_scene();
    EXPECT_EQ(world.stage()->child_count(), children);
}

// One world is built fully and the other only as a lobby, so the star positions may depend neither
// on the run nor on the way the stage was built.
TEST_F(TerritoryWorldTest, StarsAreTheSameEveryRunOnTheDomeAboveTheHorizon) {
    TerritoryWorld first, second;
    first.build();
    second.build_lobby_scene();
    const MultiMeshInstance* stars = first.stars();
    ASSERT_EQ(stars->instance_count(), 240u);
    EXPECT_FALSE(stars->visible());
    for (size_t i = 0; i < stars->instance_count(); ++i) {
        // Column 3 of the transform is the star's position. The comparison below is exact, with no
        // tolerance, because the same sequence has to come out both times.
        const glm::vec3 at(stars->instance_transforms[i][3]);
        EXPECT_EQ(at, glm::vec3(second.stars()->instance_transforms[i][3])) << i;
        EXPECT_NEAR(glm::length(at), 320.0f, 1e-3f) << i;
        // The height angle above the horizon in degrees. On a dome of radius 320 an angle of 6.89°
        // puts the lowest star at a height of about 38.4.
        EXPECT_GE(std::asin(at.y / glm::length(at)) * 180.0 / M_PI, 6.89) << i;
    }
}

// Every row gets a fresh world built under its settings, and the checks read what reached the
// view, the sun, the environment and the emitter.
TEST_F(TerritoryWorldTest, QualityPresetsReachTheSunTheGlowAndTheWeatherCount) {
    struct Row {
        const char* quality;
        // When false, the preset decides and the row's own shadow and weather values have no
        // effect: the "low" rows ask for shadows and weather 0, yet get no shadows and 98 drops.
        bool advanced;
        bool shadows;
        // Share of the full particle count, used only with the advanced switch on.
        double weather;
        int round;  // 1 rain 280, 2 snow 200, 3 storm 300, 4 dust 170, 5 motes 160
        bool expect_shadows;
        int expect_cascades;
        bool expect_glow;
        int expect_amount;
    };
    // The presets scale the full count of the round's weather: low takes 35 % (280 becomes 98, 200
    // becomes 70), medium 65 % (280 becomes 182) and high all of it. In the last row a share of 0
    // still leaves one particle, so the amount never reaches zero here.
    const Row rows[] = {
        {"low", false, true, 0, 1, false, 2, false, 98},
        {"low", false, true, 0, 2, false, 2, false, 70},
        {"low", false, true, 0, 3, false, 2, false, 105},
        {"low", false, true, 0, 5, false, 2, false, 56},
        {"medium", false, true, 0, 1, true, 2, false, 182},
        {"high", false, true, 0, 1, true, 4, true, 280},
        // Advanced values: 170 × 0.25 = 42.5 goes away from zero, not to the even 42.
        {"high", true, true, 0.25, 4, true, 2, false, 43},
        {"high", true, false, 0.0, 1, false, 2, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.quality) + " round " + std::to_string(row.round));
        // The settings are static and outlive a row, so each row writes all of them before its
        // world is built; otherwise it would inherit values from the row before.
        GameSettings::graphics_quality = row.quality;
        GameSettings::graphics_advanced = row.advanced;
        GameSettings::graphics_model_quality = "medium";
        GameSettings::graphics_shadows = row.shadows;
        GameSettings::graphics_weather = row.weather;
        // Off in every row, yet the plain "high" row expects a glow: without the advanced switch
        // this setting is not consulted.
        GameSettings::graphics_glow = false;
        TerritoryWorld world;
        RenderView view;
        // The view is attached before the build, so that the preset's render scale can reach it.
        world.set_viewport(&view);
        world.build();
        world.set_weather(row.round);
        EXPECT_DOUBLE_EQ(view.render_scale(), GraphicsQuality::profile().scale);
        EXPECT_EQ(world.sun()->shadow_enabled, row.expect_shadows);
        EXPECT_EQ(world.sun()->shadow_cascades, row.expect_cascades);
        EXPECT_EQ(world.environment()->glow_enabled, row.expect_glow);
        ASSERT_NE(world.weather_particles(), nullptr);
        EXPECT_EQ(world.weather_particles()->emitter().amount(), row.expect_amount);
    }
}

TEST_F(TerritoryWorldTest, EachPreparationStateRestartsTheRoundsWeather) {
    TerritoryWorld world;
    world.build();
    // Round to expected weather kind. The kinds repeat every six rounds: 13 leaves a remainder of
    // 1, while 6 and 12 leave 0, which is clear weather. Rounds below 1 count as round 1, so 0 and
    // -3 give rain and not the clear sky a plain remainder would give for 0.
    const struct {
        int round;
        int kind;
    } kinds[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {5, 5}, {6, 0}, {12, 0}, {13, 1}};
    for (const auto& k : kinds) {
        world.set_weather(k.round);
        EXPECT_EQ(world.weather_index(), k.kind) << k.round;
        // At most one emitter may exist after each change; clear weather has none at all.
        EXPECT_EQ(weather_nodes(world), k.kind == 0 ? 0 : 1) << k.round;
        EXPECT_FLOAT_EQ(world.environment()->fog_density, 0.003f) << k.round;
    }

    // Dust thickens the fog beyond the 0.003 shared by the kinds in the table.
    world.set_weather(4);
    EXPECT_FLOAT_EQ(world.environment()->fog_density, 0.0045f);
    world.set_weather(1);
    // Lets particles appear first, so that the empty emitter after the restart can be told from
    // the old one.
    run(world, 1.0);
    const ParticlesNode* first = world.weather_particles();
    ASSERT_GT(first->emitter().live_count(), 0);
    EXPECT_FLOAT_EQ(first->position().y, 46.0f);
    // The same kind again: a fresh emitter starting from an empty sky.
    world.set_weather(7);
    EXPECT_EQ(weather_nodes(world), 1);
    EXPECT_NE(world.weather_particles(), first);
    EXPECT_EQ(world.weather_particles()->emitter().live_count(), 0);

    world.show_lobby();
    // The lobby is -1, which keeps it apart from 0, the clear weather of a match round.
    EXPECT_EQ(world.weather_index(), -1);
    EXPECT_EQ(world.weather_particles(), nullptr);
    EXPECT_EQ(weather_nodes(world), 0);
    EXPECT_FLOAT_EQ(world.environment()->fog_density, 0.00045f);
}

TEST_F(TerritoryWorldTest, TheStormFlashesOnItsFirstFrameAndFadesBackInAFifthOfASecond) {
    TerritoryWorld world;
    world.build();
    world.assign_territories();  // storms come in a match, when the day runs
    world.set_weather(3);
    // The storm's base energy is set by set_weather() itself, before any frame has run.
    EXPECT_FLOAT_EQ(world.sun()->energy, 0.7f);
    EXPECT_FLOAT_EQ(world.environment()->fog_density, 0.006f);
    world.process(1.0 / 64.0);
    EXPECT_FLOAT_EQ(world.sun()->energy, 2.4f);
    // These are 13 frames, 0.203 s after the flash, and the sun is still a little above its base.
    // The single frame run next brings it to 0.219 s and back to exactly 0.7.
    run(world, 0.2);
    EXPECT_GT(world.sun()->energy, 0.7f);
    run(world, 0.02);
    EXPECT_FLOAT_EQ(world.sun()->energy, 0.7f);
    // Another weather leaves the sun to the day's light.
    world.set_weather(1);
    // A value the day would not give, so the check below proves that the cycle writes the sun
    // again once the storm is over.
    world.sun()->energy = 2.4f;
    run(world, 3.0);
    // The day's light is a sine lifted into the range 0 to 1. At day time 0.25 it is 1 and the
    // energy is 0.55 + 0.73 = 1.28; at 0.75 it is 0 and only the night's 0.55 remains.
    const double daylight = std::clamp(0.5 * std::sin(2.0 * M_PI * world.day_time()) + 0.5, 0.0, 1.0);
    EXPECT_NEAR(world.sun()->energy, 0.55 + 0.73 * daylight, 1e-4);
}

// One world goes through the camera's states in order: the first flight, a flight to an island, a
// change of goal in mid-flight, a goal too near for a flight, and at last the following that zoom
// acts on. Each part starts from where the one before left the camera.
TEST_F(TerritoryWorldTest, ATravelTakesOneSmoothSecondAndThenFollows) {
    TerritoryWorld world;
    world.build();
    // Hidden behind a menu the world keeps its frames: the first flight from the origin to the
    // lobby goal ends all the same.
    world.set_visible(false);
    run(world, 1.0);
    expect_near(world.camera()->position(), {0, 26, 44});
    world.set_visible(true);

    world._territory_index["p2"] = 2;
    world.focus_player("p2");
    // Island 2 lies at (86, 0, 0). The camera stands 36 further out and 21 up, at (122, 21, 0),
    // and looks back at a point 2 above the centre.
    const glm::vec3 goal = glm::vec3(86, 0, 0) + 36.0f * glm::vec3(1, 0, 0) + glm::vec3(0, 21, 0);
    const auto view = world.camera_goal();
    expect_near(view.position, goal);
    expect_near(view.look, {86, 2, 0});
    const glm::vec3 start = world.camera()->position();
    // A single frame of 0.25 s. Smoothstep is 3t² − 2t³, here 0.1875 − 0.03125.
    run(world, 0.25, 0.25);
    // Smoothstep: a quarter of the time covers 0.15625 of the way.
    expect_near(world.camera()->position(), start + (goal - start) * 0.15625f);
    // Three more frames of 0.25 s bring the sum to exactly 1, so the travel is complete and not
    // merely close.
    run(world, 0.75, 0.25);
    EXPECT_DOUBLE_EQ(world.travel_progress(), 1.0);
    expect_near(world.camera()->position(), goal);
    expect_near(world.look_now(), {86, 2, 0});

    // A new goal half-way: the camera goes on from where it is, no jump.
    world._territory_index["p4"] = 4;
    world.focus_player("p4");
    run(world, 0.5, 0.1);
    const glm::vec3 halfway = world.camera()->position();
    world.focus_player("p2");
    // After 1 ms the smoothstep has hardly begun, so any larger distance from the old position
    // would be a jump.
    world.process(0.001);
    EXPECT_LT(glm::length(world.camera()->position() - halfway), 0.05f);

    // A goal within 1.5 is taken at once.
    run(world, 1.0);
    const glm::vec3 here = world.camera()->position();
    // The move is 1.0 long and is finished inside the call: progress and position are checked with
    // no frame in between.
    world._camera_travel(here + glm::vec3(1.0f, 0.0f, 0.0f), {86, 2, 0});
    EXPECT_DOUBLE_EQ(world.travel_progress(), 1.0);
    expect_near(world.camera()->position(), here + glm::vec3(1.0f, 0.0f, 0.0f));

    // Following: a zoom change closes 1 − e^(−4t) of the gap.
    const glm::vec3 before = world.camera()->position();
    world.zoom_by(1);
    const auto g = world.camera_goal();
    // The goal itself does not include the zoom; only the distance from the looked-at point is
    // scaled. With the camera goal at (123, 21, 0) and the look at (86, 2, 0), one step out leads
    // to about (127.4, 23.3, 0).
    const glm::vec3 desired = g.look + (g.position - g.look) * 1.12f;
    run(world, 0.5);
    // Share of the gap closed after 0.5 s, about 0.865. Because the approach is exponential, it
    // depends on the time passed and not on the number of frames.
    const float closed = glm::length(world.camera()->position() - before) / glm::length(desired - before);
    EXPECT_NEAR(closed, 1.0f - std::exp(-2.0f), 1e-3f);
}

// A step is 0.12 and the zoom starts at 1; no build is needed. Going in, the fourth step would
// give 0.52 and is held at 0.55.
TEST_F(TerritoryWorldTest, ZoomStepsStayBetweenTheClosestAndTheFarthestView) {
    TerritoryWorld world;
    for (double expected : {0.88, 0.76, 0.64, 0.55, 0.55}) {
        world.zoom_by(-1);
        EXPECT_NEAR(world.zoom(), expected, 1e-9);
    }
    // A second world starts again from 1, not from the lower limit: eleven steps out give 1 + 1.32
    // = 2.32, and the twelfth would give 2.44 but is held at 2.4.
    TerritoryWorld fresh;
    for (int i = 0; i < 11; ++i) fresh.zoom_by(1);
    EXPECT_NEAR(fresh.zoom(), 2.32, 1e-9);
    fresh.zoom_by(1);
    EXPECT_NEAR(fresh.zoom(), 2.4, 1e-9);
    fresh.zoom_by(1);
    EXPECT_NEAR(fresh.zoom(), 2.4, 1e-9);
}

TEST_F(TerritoryWorldTest, IslandViewsAndTheTerritoryUnderAPoint) {
    TerritoryWorld world;
    world.build();
    // Index -1 stands for the hub, and only there are the given distance and height used.
    const auto outside = world._island_camera_position(-1, 28, 17);
    expect_near(outside.position, {0, 17, 28});
    expect_near(outside.look, {0, 2, 0});
    // Inside the ring every caller gets distance 36 and height 21.
    const auto island = world._island_camera_position(4, 22, 12);
    expect_near(island.position, {0, 21, -122});
    expect_near(island.look, {0, 2, -86});

    // An island's reach is tested on both sides of its edge: island 1 has its centre at 86 · sin
    // 45° = 60.81 on both axes, and a point 29 from it belongs to the island while one 31 away
    // belongs to none.
    EXPECT_EQ(world._territory_at({0, 0, 86}), 0);
    EXPECT_EQ(world._territory_at({60.81f + 29.0f, 0, 60.81f}), 1);
    EXPECT_EQ(world._territory_at({60.81f + 31.0f, 0, 60.81f}), -1);
    EXPECT_EQ(world._territory_at({0, 0, 0}), -1);
}

// Players seated as the seating will: a model per player on its home island.
class SpectateTest : public TerritoryWorldTest {
  protected:
    void SetUp() override {
        TerritoryWorldTest::SetUp();
        world.build();
        for (int i = 0; i < 8; ++i) {
            const QString id = QString("p%1").arg(i);
            // Plain nodes are enough here, because spectating needs only a position and an id, not
            // a hero.
            auto* model = world.stage()->create_child<Node>(id.toStdString());
            model->set_position(world._territory_center.at(i));
            // Stored as a handle beside the id; a later test frees one of these nodes and expects
            // the world to notice.
            world._models.emplace_back(id, Node::handle_of(model));
            world._territory_index[id] = i;
        }
        // Every target the world announces is collected in order, so a test can see both who was
        // picked and that nothing was picked.
        QObject::connect(&world, &WorldSeam::spectate_target_changed, [this](const QString& id) { picked << id; });
        // Ends the opening flight, so that each test begins with a camera at rest.
        run(world, 1.0);
    }
    // Brings the camera to rest on an island before anything is projected; the zeros do not
    // matter, as islands use their fixed distance and height.
    void settle_on(int index) {
        const auto view = world._island_camera_position(index, 0, 0);
        world._camera_travel(view.position, view.look);
        run(world, 1.0);
    }
    TerritoryWorld world;
    QStringList picked;
};

TEST_F(SpectateTest, APlayerIsShownInItsOwnDuelBeforeItsGhosts) {
    // The staging order: a player's own duel always comes before its ghost's.
    world._battlefield = {{"p1|p3", 3}, {"p5|p1$clone", 5}, {"p6$clone|p2", 6}};
    // Player p1 and the id of its ghost both lead to p1's own duel on 3, not to the ghost's on 5.
    // Player p6 appears only as a ghost, so its ghost's duel is shown. Player p7 has no duel and
    // is shown at home, and an id known nowhere falls back to island 0.
    const struct {
        const char* id;
        int island;
    } rows[] = {{"p1", 3}, {"p1$clone", 3}, {"p5", 5}, {"p6", 6}, {"p2", 6}, {"p7", 7}, {"creep_x", 0}};
    for (const auto& row : rows) {
        world.spectate_player(row.id);
        const auto expected = world._island_camera_position(row.island, 0, 0);
        expect_near(world.camera_goal().position, expected.position);
    }
}

TEST_F(SpectateTest, AClickPicksTheNearestIslandInFrontAndItsPlayer) {
    settle_on(2);
    const glm::vec2 size(1280, 720);
    // The click is worked out from the camera's own projection of the island's centre, raised by 2
    // as in the look point, for a view of 1280 × 720 pixels.
    const glm::vec2 at = world.camera()->project(world._territory_center.at(2) + glm::vec3(0, 2, 0), size);
    // Some pixels off the centre on purpose: the nearest island counts, not an exact hit.
    world.try_spectate(QPointF(at.x + 20, at.y - 10));
    EXPECT_EQ(picked, QStringList{"p2"});

    // Far off every island: nothing, and the camera keeps its goal.
    const auto goal = world.camera_goal();
    world.try_spectate(QPointF(-5000, -5000));
    EXPECT_EQ(picked.size(), 1);
    expect_near(world.camera_goal().position, goal.position);

    // With the owner's model gone a visible model standing there is picked instead.
    world._models[3].second->queue_free();
    world.scene().flush_freed();
    world._models.emplace_back("creep_3", Node::handle_of(world.stage()->create_child<Node>("creep_3")));
    // Four units off the centre, so the model is found by standing on the island and not by its
    // exact place.
    world._models.back().second->set_position(world._territory_center.at(3) + glm::vec3(4, 0, 0));
    settle_on(3);
    const glm::vec2 at3 = world.camera()->project(world._territory_center.at(3) + glm::vec3(0, 2, 0), size);
    world.try_spectate(QPointF(at3.x, at3.y));
    EXPECT_EQ(picked.back(), "creep_3");

    // Every island behind the camera: nothing.
    world._camera_travel({0, 10, 400}, {0, 10, 500});
    run(world, 1.0);
    world.try_spectate(QPointF(640, 360));
    EXPECT_EQ(picked.size(), 2);
}

// --- seating and battle placement ------------------------------------------------------------

// The payload table seated as the shell seats it: id → player state.
Dict seat_table(const std::vector<int>& keep_slots = {}) {
    Dict seated = Dict::object();
    for (const Dict& p : MatchPayloads::players()) {
        const int slot = dict::get_int(p, "slot");
        // An empty list keeps every slot; otherwise players whose slot is not listed are left out.
        if (!keep_slots.empty() && std::find(keep_slots.begin(), keep_slots.end(), slot) == keep_slots.end()) continue;
        seated[dict::get_string(p, "id")] = p;
    }
    return seated;
}

// Seats real hero models from the payload table and stages battles with them, always as the same
// viewer unless a test seats another one. The usual order is setup_players(), then optionally
// assign_territories(), then a staging and end_battle().
class SeatingTest : public TerritoryWorldTest {
  protected:
    void SetUp() override {
        TerritoryWorldTest::SetUp();
        world.build();
        // Normally this decides which side's home is tried first; a fixed answer makes the chosen
        // islands predictable.
        world.battlefield_coin = [] { return false; };
    }
    HeroModel* model(const char* id) { return world.get_model(id); }
    static float yaw_of(const Node* node) {
        const glm::vec3 f = node->transform().forward();
        // Zero faces +Z and a quarter turn faces +X, the same sense in which the islands are
        // numbered.
        return std::atan2(f.x, f.z);
    }
    // Faces `dir` on the ground plane.
    static void expect_facing(const Node* node, const glm::vec3& dir) {
        // The height is dropped before normalising, so `dir` must have some length on the ground
        // plane.
        expect_near(node->transform().forward(), glm::normalize(glm::vec3(dir.x, 0.0f, dir.z)));
    }
    void stage(const Dict& pairings) { world.start_battle(pairings, MatchPayloads::VIEWER); }
    static Dict duel(const char* left, const char* right) { return Dict{{"leftId", left}, {"rightId", right}}; }
    int field_of(const QString& key) const {
        for (const auto& [k, island] : world._battlefield)
            if (k == key) return island;
        // Not an island and not the -1 used for "no territory", so a missing duel cannot pass for
        // a result.
        return -99;
    }
    TerritoryWorld world;
};

TEST_F(SeatingTest, PlayersSitInSlotOrderWithTheirColoursAroundTheHub) {
    // Slots 7, 2 and 4 (in the table's order they come 2, 4, 7): bot_7, bot_2, bot_4.
    const struct {
        std::vector<int> keep;
        std::vector<const char*> ids;  // in ascending slot order
    } rows[] = {{{7, 2, 4}, {"bot_2", "bot_4", "bot_7"}},
                {{}, {"player", "bot_2", "bot_3", "bot_4", "bot_5", "bot_6", "bot_7", "bot_8"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ids.size());
        // The second row is seated in the same world over the first, so old seats must be
        // replaced. The viewer is bot_4 and not the first seat, which shows that the highlight
        // follows the id.
        world.setup_players(seat_table(row.keep), "bot_4");
        const int n = static_cast<int>(row.ids.size());
        ASSERT_EQ(world._models.size(), row.ids.size());
        for (int i = 0; i < n; ++i) {
            const QString id = row.ids[i];
            EXPECT_EQ(world._models[i].first, id);
            EXPECT_EQ(world._territory_index.at(id), i);
            HeroModel* m = world.get_model(id);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->team_color, QColor(TerritoryWorld::PLAYER_COLORS[i]));
            EXPECT_EQ(m->highlighted(), id == "bot_4");
            const double a = 2.0 * M_PI * i / n;
            // The lobby spots share a circle of radius 6 evenly. With three players the second
            // sits at 120°, at about (5.2, 0, -3).
            expect_near(m->position(), {float(6 * std::sin(a)), 0.0f, float(6 * std::cos(a))});
            expect_near(world._lobby_spots.at(id), m->position());
            // Everyone faces +Z wherever the seat is on the circle, not outwards.
            EXPECT_NEAR(yaw_of(m), 0.0f, 1e-4f);
            expect_near(m->transform().scale, glm::vec3(1.6f));
        }
        // Seats in use take the seated label; the others keep the short one (rows grow, and a
        // label is never set back).
        for (int i = 0; i < 8; ++i) {
            auto* label = world.stage()->find_as<Label3D>("Label_" + std::to_string(i), false);
            const QString expected = i < n ? QString("Территория %1 · %2").arg(i + 1).arg(TerritoryWorld::BIOME_NAMES[i])
                                           : QString("Территория %1").arg(i + 1);
            EXPECT_EQ(label->text(), expected) << i;
        }
    }
    EXPECT_EQ(world._models[0].first, "player");
    EXPECT_EQ(model("player")->display_name, "Ты");
}

TEST_F(SeatingTest, ASecondMatchFreesTheFirstsModelsAndItsCelebration) {
    world.setup_players(seat_table(), MatchPayloads::VIEWER);
    world.start_battle(dict::get_array(MatchPayloads::creep_round(), "pairings"), MatchPayloads::VIEWER);
    world.focus_winner(MatchPayloads::VIEWER);
    // Handles and not raw pointers, since a handle turns false once its node is gone and can still
    // be asked afterwards.
    std::vector<NodeHandle<Node>> old;
    for (auto& [id, h] : world._models) old.push_back(h);
    ASSERT_EQ(old.size(), 15u);  // eight players and seven creeps

    world.setup_players(seat_table({1, 2, 3, 4, 5, 6}), "bot_3");
    // One frame lets the models given up by the second seating be freed before the handles are
    // asked.
    run(world, 1.0 / 64.0);
    for (const auto& h : old) EXPECT_FALSE(h) << "a model of the first match lives on";
    EXPECT_TRUE(world._celebrate_id.isEmpty());
    EXPECT_TRUE(world._battlefield.empty());
    EXPECT_EQ(world._models.size(), 6u);
    // No model is left over from a match that had more seats.
    EXPECT_EQ(world.get_model("bot_8"), nullptr);
    EXPECT_EQ(world.get_model("creep_player"), nullptr);
}

TEST_F(SeatingTest, TerritoriesSendEveryHeroHomeFacingOutAndSetHeroKeepsItsPlace) {
    world.setup_players(seat_table(), MatchPayloads::VIEWER);
    world.assign_territories();
    // Assigning the territories ends the fixed lobby light and lets the day run.
    EXPECT_FALSE(world._daylight_locked);
    for (const auto& [id, h] : world._models) {
        const int i = world._territory_index.at(id);
        expect_near(h->position(), world._territory_center.at(i));
        expect_facing(h.get(), world._territory_dir.at(i));
    }
    HeroModel* m = model("bot_3");
    const glm::vec3 at = m->position();
    const QColor color = m->team_color;
    world.set_hero("bot_3", "ursa");
    // The model is changed in place: the pointer stays the same, and colour, position, facing and
    // scale have to survive the new hero.
    EXPECT_EQ(model("bot_3"), m);
    EXPECT_EQ(m->hero_id, "ursa");
    EXPECT_EQ(m->team_color, color);
    expect_near(m->position(), at);
    expect_facing(m, world._territory_dir.at(2));
    expect_near(m->transform().scale, glm::vec3(1.6f));
    world.set_hero("nobody", "ursa");  // no model: nothing happens
    EXPECT_EQ(world.get_model("nobody"), nullptr);
}

// The duels are placed in the order of the pairings. Each tries the home of one side, then the
// home of the other, then the lowest free island; the coin only decides which side comes first.
TEST_F(SeatingTest, EachDuelGoesToAFreeIslandOfItsOwnAndItsFightersFaceEachOther) {
    world.setup_players(seat_table(), MatchPayloads::VIEWER);
    // Homes: player 0, bot_2 1, …, bot_8 7. The coin keeps the left side's island first.
    struct Row {
        const char* name;
        Dict pairings;
        // The expected island of each duel, in the order of the pairings.
        std::vector<int> fields;
    };
    // The last row fills all eight islands, first 0, 2, 4, 6 by the left homes and then 1, 3, 5,
    // 7. The ninth duel, bot_3 against bot_6, finds nothing free and shares its first candidate,
    // bot_3's home 2.
    const Row rows[] = {
        {"distinct homes", Dict::array({duel("player", "bot_2"), duel("bot_3", "bot_4")}), {0, 2}},
        // player|bot_2 takes 0, bot_2|player finds 1 free, the third both taken: lowest free 2.
        {"taken homes", Dict::array({duel("player", "bot_2"), duel("bot_2", "player"), duel("player", "bot_2")}),
         {0, 1, 2}},
        // The ghost stands for bot_2: its candidates are bot_7's 6 and bot_2's 1.
        {"ghost", MatchPayloads::combat()["pairings"], {0, 2, 4, 6}},
        {"all taken",
         Dict::array({duel("player", "bot_2"), duel("bot_3", "bot_4"), duel("bot_5", "bot_6"), duel("bot_7", "bot_8"),
                      duel("bot_2", "player"), duel("bot_4", "bot_3"), duel("bot_6", "bot_5"), duel("bot_8", "bot_7"),
                      duel("bot_3", "bot_6")}),
         {0, 2, 4, 6, 1, 3, 5, 7, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stage(row.pairings);
        ASSERT_EQ(world._battlefield.size(), row.fields.size());
        for (size_t i = 0; i < row.fields.size(); ++i) EXPECT_EQ(world._battlefield[i].second, row.fields[i]) << i;
    }
    world.battlefield_coin = [] { return true; };
    // Remembered before the staging, because bot_8 may stand anywhere after the rows above.
    const glm::vec3 bot_8_at = model("bot_8")->position();
    stage(MatchPayloads::combat()["pairings"]);
    // Swapped: bot_2 1, bot_4 3, bot_6 5, and the ghost duel the copied player's island 1 is
    // taken by bot_2's own duel, so bot_7's 6.
    EXPECT_EQ(field_of("player|bot_2"), 1);
    EXPECT_EQ(field_of("bot_7|bot_2$clone"), 6);

    // Fighters: 13 apart across the island's centre, perpendicular to its outward direction.
    for (const auto& [key, island] : world._battlefield) {
        // The key holds both ids, left of the bar and right of it, which is enough to find the
        // fighters again.
        const qsizetype bar = key.indexOf('|');
        HeroModel* left = world.get_model(key.left(bar));
        HeroModel* right = world.get_model(key.mid(bar + 1));
        ASSERT_NE(left, nullptr) << key.toStdString();
        const glm::vec3 c = world._territory_center.at(island);
        // A ghost has no model of its own, so only the left fighter can be checked. On island 6
        // the outward direction is (-1, 0, 0), and the left side stands at (-86, 0, -6.5).
        if (!right) {
            EXPECT_TRUE(key.endsWith("$clone"));
            EXPECT_EQ(world.get_model(key.mid(bar + 1)), nullptr);
            expect_near(left->position(), c - 6.5f * glm::vec3(world._territory_dir.at(island).z, 0.0f, -world._territory_dir.at(island).x));
            continue;
        }
        EXPECT_NEAR(glm::length(left->position() - right->position()), 13.0f, 1e-3f);
        expect_near((left->position() + right->position()) * 0.5f, c);
        // A zero dot product means that the line between the fighters runs across the outward
        // direction, so neither stands in front of the other as seen from the camera.
        EXPECT_NEAR(glm::dot(right->position() - left->position(), world._territory_dir.at(island)), 0.0f, 1e-3f);
        expect_facing(left, right->position() - left->position());
        expect_facing(right, left->position() - right->position());
    }
    // The eliminated bot_8 has no duel and stays where it stands.
    expect_near(model("bot_8")->position(), bot_8_at);
    // The viewer's duel is the camera's island.
    run(world, 1.0);
    // The duel of the viewer is on island 1 after the swapped coin; on an island the 30 and 19
    // change nothing.
    expect_near(world.camera_goal().position, world._island_camera_position(1, 30.0, 19.0).position);
}

TEST_F(SeatingTest, CreepsComeForTheirRoundAndGoAfterIt) {
    world.setup_players(seat_table(), MatchPayloads::VIEWER);
    const Dict pairings = MatchPayloads::creep_round()["pairings"];
    stage(pairings);
    ASSERT_EQ(world._models.size(), 15u);
    HeroModel* creep = world.get_model("creep_player");
    ASSERT_NE(creep, nullptr);
    EXPECT_EQ(creep->team_color, QColor("#e5484d"));
    EXPECT_EQ(creep->display_name, "Крип 2");
    EXPECT_EQ(creep->hero_id, "creep");
    expect_near(creep->transform().scale, glm::vec3(1.6f));
    EXPECT_NEAR(glm::length(creep->position() - model("player")->position()), 13.0f, 1e-3f);
    // Defaults for a pairing that names neither.
    stage(Dict::array({Dict{{"leftId", "player"}, {"rightId", "creep_x"}, {"creep", true}}}));
    EXPECT_EQ(world.get_model("creep_player"), nullptr);
    EXPECT_EQ(world.get_model("creep_x")->display_name, "Крип");

    // A handle, because the check after end_battle() asks about a node that should no longer
    // exist.
    NodeHandle<Node> kept = Node::handle_of<Node>(world.get_model("creep_x"));
    world.end_battle();
    run(world, 1.0 / 64.0);
    EXPECT_FALSE(kept);
    // A round without duels stages nothing and still frees the creeps.
    stage(Dict::array({Dict{{"leftId", "player"}, {"rightId", "creep_y"}, {"creep", true}}}));
    stage(Dict::array());
    EXPECT_TRUE(world._battlefield.empty());
    EXPECT_EQ(world.get_model("creep_y"), nullptr);
    // With no duel to watch the camera takes the battle's own view of the hub.
    expect_near(world.camera_goal().position, {0, 17, 28});
    expect_near(world.camera_goal().look, {0, 2, 0});
    // Ending a battle without duels is allowed and still sends all eight heroes home, facing
    // outwards.
    world.end_battle();
    EXPECT_EQ(world._models.size(), 8u);
    EXPECT_TRUE(world._battlefield.empty());
    for (const auto& [id, h] : world._models) {
        const int i = world._territory_index.at(id);
        expect_near(h->position(), world._territory_center.at(i));
        expect_facing(h.get(), world._territory_dir.at(i));
    }
}

TEST_F(SeatingTest, TheRoundsOutcomeStaysOnThePlatesUntilTheNextRound) {
    world.setup_players(seat_table(), MatchPayloads::VIEWER);
    stage(MatchPayloads::combat()["pairings"]);
    Dict result = MatchPayloads::round_result();
    // A draw has no plate of its own: bot_8 is listed here and shows "lose" below.
    result["draws"] = Dict::array({"bot_8"});
    world.set_round_outcome(result);
    // An unknown id and a number in place of an id change nothing, and this second call does not
    // clear the outcome set before it.
    world.set_round_outcome(Dict{{"winners", Dict::array({"nobody", 7})}});  // skipped quietly
    world.end_battle();
    const struct {
        const char* id;
        const char* outcome;
    } rows[] = {{"player", "win"}, {"bot_2", "lose"}, {"bot_3", "win"}, {"bot_7", "lose"}, {"bot_8", "lose"}};
    for (const auto& row : rows) EXPECT_EQ(model(row.id)->outcome(), row.outcome) << row.id;
    // Neither the end of the battle nor its way home resets the plates; the next staging does, for
    // every model.
    stage(MatchPayloads::combat()["pairings"]);
    for (const auto& [id, h] : world._models) EXPECT_EQ(world.get_model(id)->outcome(), "default");
}

TEST_F(SeatingTest, TheWinnerCelebratesOnItsIslandUntilTheNextMatch) {
    world.setup_players(seat_table(), MatchPayloads::VIEWER);
    world.assign_territories();
    stage(MatchPayloads::combat()["pairings"]);
    world.focus_winner("bot_3");
    HeroModel* winner = model("bot_3");
    EXPECT_EQ(winner->outcome(), "win");
    // The winner is taken out of its duel and put on its home, island 2, facing outwards.
    expect_near(winner->position(), world._territory_center.at(2));
    expect_facing(winner, world._territory_dir.at(2));
    run(world, 1.0 / 64.0 * 76);  // 1.1875 s: no cast yet
    EXPECT_NE(winner->state(), "cast");
    // Two more frames make 1.219 s, so the cast has to start between 1.1875 s and this moment.
    run(world, 1.0 / 64.0 * 2);
    EXPECT_EQ(winner->state(), "cast");

    // The lobby keeps the celebration but seats everyone back on its spot facing forward.
    world.environment()->exposure = 1.3f;
    world.environment()->brightness = 0.7f;
    world.show_lobby();
    EXPECT_TRUE(world._daylight_locked);
    EXPECT_FLOAT_EQ(world.environment()->exposure, 1.0f);
    EXPECT_FLOAT_EQ(world.environment()->brightness, 1.0f);
    // Going back to the lobby does not end the celebration; seating a new match does.
    EXPECT_EQ(world._celebrate_id, "bot_3");
    for (const auto& [id, h] : world._models) {
        expect_near(h->position(), world._lobby_spots.at(id));
        EXPECT_NEAR(yaw_of(h.get()), 0.0f, 1e-4f);
    }
    // A winner without a model still celebrates, watched on territory 0.
    world.focus_winner("ghost");
    EXPECT_EQ(world._celebrate_id, "ghost");
    // Long enough to pass the moment of the cast, which must do no harm when there is no model to
    // play it.
    run(world, 2.0);
}

}  // namespace
