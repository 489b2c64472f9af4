// The four busiest pictures of the game — the match frame, the lobby, the draft backdrop and
// the mire temple — at every graphics preset, held against reference pictures drawn by the
// renderer before its speed-ups (tests/gl/frames/): each must stay within the visual tolerance
// of FrameDifference. Reference, new picture and their difference are saved side by side under
// build/screenshots/frame_*.png to look at.
//
// The scenes do not depend on the hero files that ship: a resource folder of the test's own
// holds the real data and art, with the rigged test figure as the model of every hero that has
// a file, so skinned meshes and rig effects are in the pictures whatever models land later.
// Set VARNHOLT_WRITE_FRAME_REFERENCES=1 to write the references again; do it only with the
// renderer whose pictures are the reference, and only when the scenes themselves change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QGraphicsScene>
#include <filesystem>

#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "core/paths.h"
#include "rigged_body.h"
#include "support/frame_difference.h"
#include "support/gl_harness.h"
#include "support/match_payloads.h"
#include "ui/controls/control.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/stage_view.h"
#include "ui/draft/arena_draft_world.h"
#include "ui/screens/match_screen.h"
#include "world/hero_rig_effect.h"
#include "world/render/camera.h"
#include "world/rig_effects.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

namespace fs = std::filesystem;

const QSize SIZE(640, 360);

QString reference_dir() {
    return QStringLiteral(VARNHOLT_TEST_DATA "/../gl/frames");
}

// The real resource root with assets/heroes replaced by the rigged figure under every file
// name the heroes and their quality tiers use.
class OwnHeroFiles {
  public:
    OwnHeroFiles() {
        const fs::path real = Paths::resource_root();
        root_ = fs::temp_directory_path() / ("varnholt_frames_res_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets/heroes/quality");
        for (const auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "assets")
                fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(real / "assets")) {
            if (entry.path().filename() != "heroes")
                fs::create_directory_symlink(entry.path(),
                                             root_ / "assets" / entry.path().filename());
        }
        for (const char* hero : {"maiden", "zuus", "viper", "nevermore", "ursa"}) {
            rigged_body::write(
                (root_ / "assets/heroes" / (std::string(hero) + "_volume.glb")).string());
            for (const char* tier : {"low", "medium"}) {
                rigged_body::write(
                    (root_ / "assets/heroes/quality" / (std::string(hero) + "_" + tier + ".glb"))
                        .string());
            }
        }
        Paths::set_resource_root_for_tests(root_);
        HeroRigEffect::set_factory(rig_effects::make);
    }
    ~OwnHeroFiles() {
        Paths::reset_for_tests();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

  private:
    fs::path root_;
};

class FrameTolerance : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        FrameClock::reset_for_tests();
        GameSettings::use_preset(GetParam());
        GraphicsQuality::apply();
    }
    void TearDown() override {
        GameSettings::use_preset("auto");
        FrameClock::reset_for_tests();
    }

    // The world's stage as the game sets it up: the quality's render scale, multisampling and
    // shadow map, a battlefield coin that always keeps the left fighter's island.
    void build(TerritoryWorld& world, WorldRenderer& renderer) {
        world.battlefield_coin = [] { return false; };
        world.set_viewport(&renderer.main_view());
        world.set_view_size_source([] { return glm::vec2(SIZE.width(), SIZE.height()); });
        world.build();
        renderer.set_directional_shadow_size(GraphicsQuality::profile().shadow_size);
    }

    // Compares with the stored reference (or writes it) and saves the pair to look at.
    void hold(const QString& scene, const QImage& image) {
        ASSERT_FALSE(image.isNull());
        const QString name =
            scene + QLatin1Char('_') + QString::fromLatin1(GetParam()) + QStringLiteral(".png");
        const QString path = reference_dir() + QLatin1Char('/') + name;
        if (qEnvironmentVariableIsSet("VARNHOLT_WRITE_FRAME_REFERENCES")) {
            QDir().mkpath(reference_dir());
            ASSERT_TRUE(image.save(path)) << path.toStdString();
            return;
        }
        const QImage reference(path);
        ASSERT_FALSE(reference.isNull()) << "no reference picture " << path.toStdString();
        GlHarness::save(side_by_side(reference, image), QStringLiteral("frame_") + name);
        const FrameDifference d = FrameDifference::between(reference, image);
        EXPECT_TRUE(d.within_tolerance()) << name.toStdString() << ": " << d.describe();
    }
};

TEST_P(FrameTolerance, MatchFrame) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    OwnHeroFiles heroes;
    WorldRenderer renderer;
    TerritoryWorld world;
    build(world, renderer);
    world.set_weather(1);
    Dict seated = Dict::object();
    for (const Dict& p : MatchPayloads::players()) seated[dict::get_string(p, "id")] = p;
    world.setup_players(seated, MatchPayloads::VIEWER);
    world.assign_territories();
    world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
    for (int i = 0; i < 90; ++i) world.process(1.0 / 60.0);
    renderer.set_scene(world.drawn_scene());

    StageView view(nullptr, StageView::Viewport::Raster);
    view.resize(SIZE);
    view.show();
    auto* screen = new MatchScreen();
    view.stage()->add_child(screen);
    screen->set_human_id(QString::fromLatin1(MatchPayloads::VIEWER));
    screen->set_training(false, false);
    screen->show_shop(false);
    screen->update_match_state(MatchPayloads::combat());
    const Dict frame = MatchPayloads::combat_frame();
    screen->update_frame(frame);
    world.apply_frame(frame);
    for (int i = 0; i < 20; ++i) {
        FrameClock::tick(1.0 / 60.0);
        world.process(1.0 / 60.0);
    }
    // The paint engine's first fill of a path differs at a few outline pixels from the later
    // ones (see the match HUD's image test): the second frame is the one compared.
    harness.frame(renderer, view.scene());
    hold(QStringLiteral("match"), harness.frame(renderer, view.scene()));
    delete screen;
}

TEST_P(FrameTolerance, Lobby) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    OwnHeroFiles heroes;
    WorldRenderer renderer;
    TerritoryWorld world;
    build(world, renderer);
    world.show_lobby();
    for (int i = 0; i < 90; ++i) world.process(1.0 / 60.0);
    renderer.set_scene(world.drawn_scene());
    hold(QStringLiteral("lobby"), harness.frame(renderer));
}

TEST_P(FrameTolerance, MireTemple) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    OwnHeroFiles heroes;
    WorldRenderer renderer;
    TerritoryWorld world;
    build(world, renderer);
    world.assign_territories();
    world.set_day_time(0.12);
    world._territory_index["viewer"] = 4;
    world.focus_player("viewer");
    for (int i = 0; i < 110; ++i) world.process(1.0 / 60.0);
    ASSERT_EQ(world.sky_current(), 4);
    renderer.set_scene(world.drawn_scene());
    hold(QStringLiteral("mire_temple"), harness.frame(renderer));
}

TEST_P(FrameTolerance, DraftBackdrop) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    OwnHeroFiles heroes;
    WorldRenderer renderer;
    QGraphicsScene overlay;
    overlay.setSceneRect(QRectF(QPointF(0, 0), QSizeF(SIZE)));
    auto* root = new Control;
    root->set_size(QSizeF(SIZE));
    root->set_mouse_filter(Control::MouseFilter::Ignore);
    overlay.addItem(root);
    auto* backdrop = new ArenaDraftWorld(&renderer);
    root->add_child(backdrop);
    backdrop->set_rect(QRectF(0, 40, SIZE.width(), SIZE.height() - 40));
    ASSERT_TRUE(backdrop->is_built());
    backdrop->set_offers({"zuus", "butcher", "viper"});
    const std::vector<QRectF> rects{{60, 80, 150, 240}, {245, 80, 150, 240}, {430, 80, 150, 240}};
    for (int i = 0; i < 30; ++i) {
        backdrop->set_actor_rects(rects);
        FrameClock::tick(1.0 / 60.0);
    }
    hold(QStringLiteral("draft_backdrop"), harness.frame(renderer, &overlay));
}

INSTANTIATE_TEST_SUITE_P(Presets, FrameTolerance, ::testing::Values("low", "medium", "high"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
