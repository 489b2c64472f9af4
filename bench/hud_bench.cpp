// How long the arena HUD takes to take one eight-player Combat state with its newest combat
// frame through its intake. The payloads come from a real engine stepped into round 1's
// Combat; the HUD is built offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include "core/dict.h"
#include "core/process_tuning.h"
#include "game/match_engine.h"
#include "ui/controls/frame_clock.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

struct Payloads {
    Dict state = Dict::object();
    Dict frame = Dict::object();
};

// Round 1's Combat of a training match with seven bots, and a frame with its duels.
Payloads combat_payloads() {
    Payloads out;
    MatchEngine engine(1000);
    engine.configure(Dict{{"mode", "training"}, {"presetHero", "h_warden"}});
    engine.setup_human("Игрок");
    engine.fill_bots(7);
    engine.match_state_updated.connect([&](const Dict& s) {
        if (dict::get_string(s, "phase") == "Combat") out.state = s;
    });
    engine.combat_frame.connect([&](const Dict& f) {
        if (!dict::get_array(f, "duels").empty()) out.frame = f;
    });
    engine.run();
    for (int i = 0; i < 200000 && (out.state.empty() || out.frame.empty()); ++i) {
        if (engine.get_phase() == "Shop") engine.apply_command(engine.get_human_id(), Dict{{"t", "ready"}});
        engine.advance(0.05);
    }
    return out;
}

}  // namespace

static void BM_ApplyCombatState(benchmark::State& state) {
    static const Payloads payloads = combat_payloads();
    if (payloads.state.empty()) {
        state.SkipWithError("no Combat state reached");
        return;
    }
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto* hud = new VhMatchHud();
    scene.addItem(hud);
    const QString viewer = QString::fromStdString(dict::get_string(payloads.state, "humanId"));
    for (auto _ : state) {
        hud->apply_state(payloads.state, payloads.frame, viewer);
        benchmark::ClobberMemory();
    }
    state.counters["players"] = static_cast<double>(dict::get_array(payloads.state, "players").size());
    state.counters["duels"] = static_cast<double>(dict::get_array(payloads.frame, "duels").size());
}
BENCHMARK(BM_ApplyCombatState)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    process_tuning::keep_freed_heap();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FrameClock::reset_for_tests();
    return 0;
}
