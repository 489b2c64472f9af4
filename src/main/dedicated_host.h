#pragma once
// DedicatedHost is what the program becomes with --server: one match engine set up as a hosted
// room ({"mode": "training", "friends": true}, no local player), a MatchHost attached to it and
// listening, and the frame step that drives both on explicit time. Once the match has
// finished it asks to quit after QUIT_DELAY_SECONDS of frame time. run_dedicated_host() wraps
// it in a display-less QCoreApplication whose timer supplies the frames; tests drive step()
// themselves.

#include <QHostAddress>
#include <functional>

#include "game/match_engine.h"
#include "net/match_host.h"
#include "net/match_protocol.h"

class DedicatedHost {
  public:
    static constexpr double QUIT_DELAY_SECONDS = 8.0;
    // A frame longer than this (a stalled machine) counts as this long.
    static constexpr double MAX_FRAME_SECONDS = 0.25;
    static constexpr int FRAME_INTERVAL_MS = 16;

    // quit(exit code) is asked once: 0 after the finished match, 1 when the port is refused.
    explicit DedicatedHost(std::function<void(int)> quit);

    // Listens on the port; false (with the refusal as an error line and quit(1)) when the
    // port cannot be opened.
    bool boot(int port = MatchProtocol::DEFAULT_PORT,
              const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
    // One frame of delta seconds: Steam callbacks, the host's sockets, the engine's time, and
    // the countdown to the quit.
    void step(double delta);

    MatchEngine& engine() { return engine_; }
    MatchHost& host() { return host_; }

  private:
    void _quit(int code);

    MatchEngine engine_;
    MatchHost host_;  // after the engine: it lets go of the engine first
    std::function<void(int)> quit_;
    double quit_in_ = -1.0;  // seconds until the quit once the match has finished
    bool quit_asked_ = false;
};

// The --server program: returns its exit code. port is the listening port (0: the system
// chooses one; the console line names it).
int run_dedicated_host(int& argc, char** argv, int port);
