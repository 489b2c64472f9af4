/*
 * Checks how the graphics settings turn into a tier name, a full profile and a hero model path,
 * and how applying them reaches the display's shadows, its viewports and the registered followers.
 * The tests write static GameSettings fields and then ask GraphicsQuality, which works from their
 * current values, so no refresh stands between a write and a read. Followers and viewports are
 * different: they learn of a change only through apply(). Since all this state is shared by the
 * process, the fixture resets the app services before and after each of its tests.
 */
#include "app_core/graphics_quality.h"

#include <gtest/gtest.h>

#include "app_core/game_settings.h"
#include "fake_display.h"
#include "support/reset_app_services.h"

namespace {

using Msaa = RenderViewport::Msaa;

class GraphicsQualityTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_app_services_for_tests(); }
    void TearDown() override { reset_app_services_for_tests(); }
};

// Several followers can share one log, so a single vector shows both who was called and in what
// order. The log is borrowed and must outlive the follower.
class RecordingFollower : public GraphicsFollower {
  public:
    RecordingFollower(std::string name, std::vector<std::string>* log) : name_(name), log_(log) {}
    void _apply_graphics_quality() override {
        // The tier is asked for during the callback, so an entry such as "hero:high" also proves
        // that the new setting was in force when the follower was told.
        log_->push_back(name_ + ":" + GraphicsQuality::resolved());
    }

  private:
    std::string name_;
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(GraphicsQualityTest, PresetsAndWhatAutoResolvesTo) {
    const GraphicsProfile low{0.7, Msaa::Off, false, 1024, 55.0, false, 0.35};
    const GraphicsProfile medium{0.85, Msaa::X2, true, 2048, 90.0, false, 0.65};
    const GraphicsProfile high{1.0, Msaa::X4, true, 4096, 160.0, true, 1.0};
    struct Case {
        const char* mode;
        const char* tier;
        GraphicsProfile profile;
    };
    // "auto" and the unknown "ultra" both end at medium, so a bad setting gives the middle tier
    // instead of an error.
    const Case cases[] = {{"auto", "medium", medium},
                          {"low", "low", low},
                          {"medium", "medium", medium},
                          {"high", "high", high},
                          {"ultra", "medium", medium}};
    for (const auto& c : cases) {
        GameSettings::graphics_quality = c.mode;
        // In simple mode the individual values play no part.
        GameSettings::graphics_scale = 0.5;
        // Set against the expected glow in every row, and the 0.5 scale matches no preset either,
        // so a profile that let individual values through would differ.
        GameSettings::graphics_glow = !c.profile.glow;
        EXPECT_EQ(GraphicsQuality::resolved(), c.tier) << c.mode;
        EXPECT_EQ(GraphicsQuality::profile(), c.profile) << c.mode;
    }
    EXPECT_EQ(GraphicsQuality::validated("high"), "high");
    // Names are matched by case: "High" is unknown and becomes "auto".
    EXPECT_EQ(GraphicsQuality::validated("High"), "auto");
    EXPECT_EQ(GraphicsQuality::LABELS[0], "Авто");
    EXPECT_EQ(GraphicsQuality::LABELS[3], "Высокое");
}

TEST_F(GraphicsQualityTest, AdvancedModeTakesTheIndividualValues) {
    GameSettings::graphics_advanced = true;
    GameSettings::graphics_model_quality = "high";
    GameSettings::graphics_scale = 0.6;
    GameSettings::graphics_msaa = 0;
    GameSettings::graphics_shadows = false;
    GameSettings::graphics_shadow_size = 1024;
    GameSettings::graphics_glow = true;
    GameSettings::graphics_weather = 0.2;
    EXPECT_EQ(GraphicsQuality::resolved(), "high");
    // The fifth value, 55.0, has no setting written here; it equals the low preset's value for the
    // same shadow size of 1024.
    EXPECT_EQ(GraphicsQuality::profile(),
              (GraphicsProfile{0.6, Msaa::Off, false, 1024, 55.0, true, 0.2}));

    GameSettings::graphics_model_quality = "ultra";
    // Numbers out of range are pulled to the nearest bound: scale 3.0 comes out as 1.0 and weather
    // -1.0 as 0.0, while the unknown model quality falls back to medium.
    GameSettings::graphics_scale = 3.0;
    GameSettings::graphics_weather = -1.0;
    EXPECT_EQ(GraphicsQuality::resolved(), "medium");
    EXPECT_EQ(GraphicsQuality::profile().scale, 1.0);
    EXPECT_EQ(GraphicsQuality::profile().weather, 0.0);
}

TEST_F(GraphicsQualityTest, HeroModelFilesFollowTheTier) {
    const std::string ursa = "assets/heroes/ursa_volume.glb";
    const std::string maiden = "assets/heroes/maiden_volume.glb";
    GameSettings::graphics_quality = "medium";
    EXPECT_EQ(GraphicsQuality::hero_path("ursa", ursa), "assets/heroes/quality/ursa_medium.glb");
    EXPECT_EQ(GraphicsQuality::hero_path("ursa", "assets/heroes/other.glb"),
              "assets/heroes/other.glb");
    // The hero and the path must belong together; axe with ursa's file gets the path back
    // unchanged.
    EXPECT_EQ(GraphicsQuality::hero_path("axe", ursa), ursa);
    GameSettings::graphics_quality = "low";
    EXPECT_EQ(GraphicsQuality::hero_path("s11_crystal_maiden", maiden),
              "assets/heroes/quality/maiden_low.glb");
    // A batch hero's package names its own file per tier.
    const std::string axe = "assets/heroes/s11/axe/axe.glb";
    EXPECT_EQ(GraphicsQuality::hero_path("axe", axe), "assets/heroes/s11/axe/axe_low.glb");
    EXPECT_EQ(GraphicsQuality::hero_path("axe", "assets/heroes/other.glb"),
              "assets/heroes/other.glb");
    GameSettings::graphics_quality = "high";
    // The high tier uses the full model, so the given path is returned as it is.
    EXPECT_EQ(GraphicsQuality::hero_path("ursa", ursa), ursa);
    EXPECT_EQ(GraphicsQuality::hero_path("axe", axe), axe);
}

TEST_F(GraphicsQualityTest, ApplyPushesShadowsViewportsAndFollowersInGroupOrder) {
    // Without a node tree nothing happens.
    GraphicsQuality::apply();

    FakeDisplay display;
    FakeViewport root, showcase, flat(false);
    display.views = {&root, &flat, &showcase};
    DisplayBackend::install(&display);
    GraphicsQuality::apply();  // no followers yet
    EXPECT_EQ(display.shadow_size, 2048);
    EXPECT_EQ(root.scale, 0.85);
    EXPECT_EQ(showcase.msaa, Msaa::X2);
    // No preset has a negative scale, so -1.0 means that apply() left this viewport alone.
    EXPECT_EQ(flat.scale, -1.0);

    std::vector<std::string> log;
    RecordingFollower hero("hero", &log), world("world", &log), showroom("showcase", &log);
    // Registered as heroes, worlds, showcases but called as worlds, showcases, heroes: the group
    // sets the order, not the time of registration.
    GraphicsQuality::follow(GraphicsQuality::Group::Heroes, &hero);
    GraphicsQuality::follow(GraphicsQuality::Group::Worlds, &world);
    GraphicsQuality::follow(GraphicsQuality::Group::Showcases, &showroom);
    // Choosing a preset tells no follower by itself; if it did, the log below would hold more than
    // three entries.
    GameSettings::use_preset("high");
    GraphicsQuality::apply();
    EXPECT_EQ(log, (std::vector<std::string>{"world:high", "showcase:high", "hero:high"}));
    EXPECT_EQ(display.shadow_size, 4096);
    EXPECT_EQ(root.msaa, Msaa::X4);

    GraphicsQuality::unfollow(&showroom);
    log.clear();
    GraphicsQuality::apply();
    EXPECT_EQ(log, (std::vector<std::string>{"world:high", "hero:high"}));
}
