// The world's per-frame CPU work on the busiest screen: the rain emitter at 2 000 particles
// copied into its instance arrays, and eight rigged bodies animated with their skins and a
// sword each brought along.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "rigged_body.h"
#include "world/render/animation_player_node.h"
#include "world/render/bone_attachment.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/particles_node.h"
#include "world/render/scene.h"
#include "world/render/skeleton_node.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void BM_RainParticlesFrame(benchmark::State& state) {
    Scene scene;
    ParticleSettings rain;
    rain.amount = static_cast<int>(state.range(0));
    rain.lifetime = 4.0f;
    rain.shape = ParticleSettings::Shape::Box;
    rain.box_extents = {75, 1, 75};
    rain.direction = {0, -1, 0};
    rain.spread_degrees = 4;
    rain.gravity = {0, -65, 0};
    rain.speed_min = 6;
    rain.speed_max = 10;
    rain.preprocess = 4.0f;
    auto* node = scene.root()->create_child<ParticlesNode>("Rain", rain);
    for (auto _ : state) {
        scene.process_frame(FRAME);
        benchmark::DoNotOptimize(node->instance_count());
    }
}
BENCHMARK(BM_RainParticlesFrame)->Arg(2000);

void BM_EightSkinnedBodiesFrame(benchmark::State& state) {
    const auto path = (std::filesystem::temp_directory_path() / "varnholt_bench_rigged_body.glb").string();
    if (!rigged_body::write(path)) {
        state.SkipWithError("cannot write the rigged body");
        return;
    }
    Scene scene;
    for (int i = 0; i < 8; ++i) {
        Node* model = scene.root()->add_child(ImportedSceneBuilder::load(path, "Hero" + std::to_string(i)));
        model->find_as<SkeletonNode>("Armature")->create_child<BoneAttachment>("Sword", "Hand.R");
        auto& player = model->find_as<AnimationPlayerNode>("AnimationPlayer")->player();
        player.clip("idle")->loop = true;
        player.play(i % 2 ? "attack" : "idle");
        // An attack that ends goes back to idle, as the hero does.
        player.finished.connect([&player](const std::string&) { player.play("idle", 0.08f); });
    }
    std::filesystem::remove(path);
    for (auto _ : state) scene.process_frame(FRAME);
}
BENCHMARK(BM_EightSkinnedBodiesFrame);

}  // namespace

int main(int argc, char** argv) {
    // Textures are QImages: a Gui application keeps Qt's image code content.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
