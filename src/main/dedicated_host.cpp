/*
 * Runs a match without a window by feeding measured frame time to the network host and the engine.
 * A timer calls step(), which counts down any pending quit, then runs the Steam callbacks, the
 * host and the engine in that order. The engine's match_finished signal arms the countdown, and
 * _quit() passes the exit code on at most once.
 */
#include "main/dedicated_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "core/console.h"
#include "net/steam_identity.h"

DedicatedHost::DedicatedHost(std::function<void(int)> quit) : quit_(std::move(quit)) {
    engine_.configure(Dict{{"mode", "training"}, {"friends", true}});
    host_.attach(&engine_);
    engine_.match_finished.connect([this](const Dict&) {
        // A repeated signal does not restart a running countdown.
        if (quit_in_ < 0.0) quit_in_ = QUIT_DELAY_SECONDS;
    });
}

bool DedicatedHost::boot(int port, const QHostAddress& address) {
    const std::string refusal = host_.start_listen(port, address);
    if (!refusal.empty()) {
        console::error(refusal);
        _quit(1);
        return false;
    }
    console::info("Dedicated server up, waiting for players");
    return true;
}

void DedicatedHost::step(double delta) {
    // Written as a negation so that NaN becomes zero as well as negative values.
    if (!(delta > 0.0)) delta = 0.0;
    delta = std::min(delta, MAX_FRAME_SECONDS);
    // The countdown starts with the frame after the one in which the match finished.
    if (quit_in_ >= 0.0) {
        quit_in_ -= delta;
        // On the last frame neither host nor engine is stepped.
        if (quit_in_ <= 0.0) return _quit(0);
    }
    SteamIdentity::run_callbacks();
    host_.step(delta);
    engine_.advance(delta);
}

void DedicatedHost::_quit(int code) {
    if (quit_asked_) return;
    quit_asked_ = true;
    if (quit_) quit_(code);
}

int run_dedicated_host(int& argc, char** argv, int port) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("varnholt");
    int exit_code = -1;
    DedicatedHost dedicated([&exit_code](int code) {
        exit_code = code;
        QCoreApplication::exit(code);
    });
    // The event loop is not running yet, so the code stored by the callback is returned directly.
    if (!dedicated.boot(port)) return exit_code;

    QElapsedTimer clock;
    clock.start();
    QTimer frames;
    frames.setInterval(DedicatedHost::FRAME_INTERVAL_MS);
    QObject::connect(&frames, &QTimer::timeout, &frames, [&] {
        const double delta = double(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        dedicated.step(delta);
    });
    frames.start();
    return QCoreApplication::exec();
}
