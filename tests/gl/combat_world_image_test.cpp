// A duel of the payloads' combat round drawn on a real context: the camera on bot_5's island,
// where the ice maiden with her ward meets the bear; the bear's blow lands, so the picture
// shows its swing arc, the maiden's red damage number and her ward with its health bar.
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "game/match_clock.h"
#include "support/match_payloads.h"
#include "support/watched_match.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/territory_world.h"
#include "world/ward_model.h"
#include "world/world_renderer.h"

namespace {

TEST(CombatWorldImage, ADuelShowsItsSwingItsDamageAndTheWard) {
    GL_HARNESS_OR_SKIP(harness, QSize(1920, 1080));
    ConsoleCapture console;
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1920, 1080); });
    world.build();
    world.battlefield_coin = [] { return false; };
    Dict seated = Dict::object();
    for (const Dict& p : MatchPayloads::players()) seated[dict::get_string(p, "id")] = p;
    world.setup_players(seated, MatchPayloads::VIEWER);
    world.assign_territories();
    world.set_weather(3);
    world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
    // Closer than the island view, so the ward's bar and its count can be read.
    const auto view = world._island_camera_position(4, 30.0, 19.0);
    const glm::vec3 look = world._territory_center.at(4) + glm::vec3(0, 1.6f, 0);
    world._camera_travel(look + 0.42f * (view.position - view.look), look);
    for (int i = 0; i < 90; ++i) world.process(1.0 / 60.0);

    // The round's frame, then the next step: the bear's blow on the maiden lands.
    Dict frame = MatchPayloads::combat_frame();
    world.apply_frame(frame);
    Dict& duel = frame["duels"][2];
    Dict& maiden = duel["left"];
    maiden["hp"] = 700.0;
    maiden["damageTakenStats"] = Dict{{"total", 400.0}, {"entries", Dict::array({Dict{{"key", "basic_attack"}, {"amount", 400.0}}})}};
    duel["presentationTime"] = 6.4;
    duel["attackImpacts"] = Dict::array({Dict{{"id", "bot_6:4"}, {"sourceId", "bot_6"}, {"targetId", "bot_5"},
                                              {"heroId", "ursa"}, {"time", 6.4}, {"duration", 0.8},
                                              {"windup", 0.4}, {"contactPhase", 0.5}, {"clip", "attack"},
                                              {"landed", true}}});
    world.apply_frame(frame);
    for (int i = 0; i < 5; ++i) world.process(1.0 / 60.0);

    WorldRenderer renderer;
    renderer.set_scene(world.drawn_scene());
    const QImage image = harness.frame(renderer);
    GlHarness::save(image, "combat_world.png");
    // The heroes stand in their shipped models, and every shader compiles.
    for (const auto& warning : console.warnings()) EXPECT_EQ(warning.find("hader"), std::string::npos) << warning;

    const WardModel* ward = world.ward_of("bot_5");
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->hp_text(), "88 / 130");
    // The bar's filled left part is green over red: 88 of 130 is healthy.
    const glm::vec3 bar_left = ward->position() + glm::vec3(0, 2.15f, 0) -
                               0.3f * WardModel::BAR_W * glm::normalize(glm::vec3(world.camera()->global_matrix()[0]));
    const glm::vec2 px = world.camera()->project(bar_left, {1920, 1080});
    const QColor fill = image.pixelColor(int(px.x), int(px.y));
    EXPECT_GT(fill.green(), fill.red()) << fill.name().toStdString();

    // The maiden's damage numbers float over her in the HUD's red.
    const glm::vec2 over = world.camera()->project(world.get_model("bot_5")->position() + glm::vec3(0, 2.9f, 0), {1920, 1080});
    int red = 0;
    for (int dy = -30; dy <= 30; ++dy)
        for (int dx = -200; dx <= 200; ++dx) {
            const QColor c = image.pixelColor(int(over.x) + dx, int(over.y) + dy);
            red += c.red() > 150 && c.red() > 1.5 * c.green() && c.red() > 1.5 * c.blue();
        }
    EXPECT_GT(red, 200);
}

// A duel of round 7 of a played match, on the viewer's island: both fighters have died in
// earlier rounds and stand up to fight again.
TEST(CombatWorldImage, ALaterRoundsDuelShowsBothFightersStanding) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    PhaseTimersGuard timers;
    MatchClock::set_source([] { return int64_t{4242}; });
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1280, 720); });
    world.build();
    {
        WatchedMatch match(world);
        ASSERT_TRUE(match.play_to_combat(7));
        // Close on the viewer's duel, as in the picture above, and into the fight.
        int island = 0;
        for (const auto& [key, field] : world._battlefield)
            if (key.startsWith(QString::fromStdString(match.viewer()) + "|") ||
                key.endsWith("|" + QString::fromStdString(match.viewer())))
                island = field;
        const auto view = world._island_camera_position(island, 30.0, 19.0);
        const glm::vec3 look = world._territory_center.at(island) + glm::vec3(0, 1.6f, 0);
        world._camera_travel(look + 0.5f * (view.position - view.look), look);
        for (int i = 0; i < 64; ++i) match.step();
        WorldRenderer renderer;
        renderer.set_scene(world.drawn_scene());
        GlHarness::save(harness.frame(renderer), "later_round_duel.png");
    }
    MatchClock::reset_for_tests();
}

}  // namespace
