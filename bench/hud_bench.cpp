// How long the arena HUD takes to take one eight-player Combat state with its newest combat
// frame through its intake: a payload whose every part changed (two rounds' Combat states
// in turn) against one where only the clock moved. The payloads come from a real engine
// stepped into Combat; the HUD is built offscreen.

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

// The Combat of the given round of a training match with seven bots, and a frame with its
// duels.
Payloads combat_payloads(int round) {
    Payloads out;
    MatchEngine engine(1000);
    engine.configure(Dict{{"mode", "training"}, {"presetHero", "h_warden"}});
    engine.setup_human("Игрок");
    engine.fill_bots(7);
    engine.match_state_updated.connect([&](const Dict& s) {
        if (dict::get_string(s, "phase") == "Combat" && dict::get_int(s, "round") == round) out.state = s;
    });
    engine.combat_frame.connect([&](const Dict& f) {
        if (!out.state.empty() && !dict::get_array(f, "duels").empty()) out.frame = f;
    });
    engine.run();
    for (int i = 0; i < 400000 && (out.state.empty() || out.frame.empty()); ++i) {
        if (engine.get_phase() == "Shop") engine.apply_command(engine.get_human_id(), Dict{{"t", "ready"}});
        engine.advance(0.05);
    }
    return out;
}

const Payloads& round_payloads(int round) {
    static const Payloads first = combat_payloads(1);
    static const Payloads second = combat_payloads(2);
    return round == 1 ? first : second;
}

}  // namespace

// Every part of the payload differs from the one before: the HUD redoes all its parts.
static void BM_ApplyFullState(benchmark::State& state) {
    const Payloads& one = round_payloads(1);
    const Payloads& two = round_payloads(2);
    if (one.state.empty() || one.frame.empty() || two.state.empty() || two.frame.empty()) {
        state.SkipWithError("no Combat state reached");
        return;
    }
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto* hud = new VhMatchHud();
    scene.addItem(hud);
    const QString viewer = QString::fromStdString(dict::get_string(one.state, "humanId"));
    bool flip = false;
    for (auto _ : state) {
        const Payloads& next = flip ? two : one;
        flip = !flip;
        hud->apply_state(next.state, next.frame, viewer);
        benchmark::ClobberMemory();
    }
    state.counters["players"] = static_cast<double>(dict::get_array(one.state, "players").size());
    state.counters["duels"] = static_cast<double>(dict::get_array(one.frame, "duels").size());
}
BENCHMARK(BM_ApplyFullState)->Unit(benchmark::kMicrosecond);

// The same state and frame each time but for the phase clock: the parts find their slices
// unchanged and return at once.
static void BM_ApplyClockOnlyState(benchmark::State& state) {
    const Payloads& payloads = round_payloads(1);
    if (payloads.state.empty() || payloads.frame.empty()) {
        state.SkipWithError("no Combat state reached");
        return;
    }
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto* hud = new VhMatchHud();
    scene.addItem(hud);
    const QString viewer = QString::fromStdString(dict::get_string(payloads.state, "humanId"));
    Dict ticking = payloads.state;
    const double ends_at = dict::get_float(ticking, "endsAt");
    const double hud_ends_at = dict::get_float(ticking, "hudEndsAt");
    double tick = 0.0;
    for (auto _ : state) {
        tick += 0.05;
        ticking["endsAt"] = ends_at + tick;
        ticking["hudEndsAt"] = hud_ends_at + tick;
        hud->apply_state(ticking, payloads.frame, viewer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ApplyClockOnlyState)->Unit(benchmark::kMicrosecond);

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
