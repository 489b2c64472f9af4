// How long the interactive program takes from the shell's start to the lobby on screen: the
// settings, the profile, every screen built, the loading sequence with its timers on real
// frames. Offscreen, with the player's folder in a scratch folder.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include "core/process_tuning.h"
#include "main/shell.h"
#include "ui/controls/frame_clock.h"

static void BM_LobbyShownAfterStart(benchmark::State& state) {
    for (auto _ : state) {
        FrameClock::reset_for_tests();
        QGraphicsScene scene;
        auto* stage = new QGraphicsRectItem(0, 0, 1920, 1080);
        scene.addItem(stage);
        QElapsedTimer since_start;
        since_start.start();
        Shell shell({}, stage, Shell::Parts{});
        shell.start();
        QElapsedTimer frame;
        frame.start();
        while (shell.current_screen() != "lobby") {
            QCoreApplication::processEvents();
            const double seconds = frame.nsecsElapsed() / 1e9;
            frame.restart();
            FrameClock::tick(seconds);
        }
        state.SetIterationTime(since_start.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_LobbyShownAfterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
    return 0;
}
