#pragma once
// What the game's window needs before anything of the game starts: a display to open it on,
// and OpenGL 3.3 core in it for the 3D world under the interface. Each check gives the one
// console line that says what is missing (and that the dedicated host needs neither), or an
// empty text when all is there. Nothing of the player's files is read or written by them.

#include <string>
#include <vector>

namespace display_requirements {

// Before the application object exists: the line when no display can be expected (no
// DISPLAY, no WAYLAND_DISPLAY, no platform chosen through QT_QPA_PLATFORM or -platform).
std::string missing_display(const std::vector<std::string>& args);

// Holds Qt's messages back while the application object is built and the window's OpenGL is
// probed, so that a start-up that stops there says only its one line. A fatal message of Qt
// in that time (a display that cannot be opened: the platform plugin fails while the
// application object is built) prints the line for it and ends the program with exit code 1
// instead of aborting. release() passes the held messages on; without it they are dropped.
class FatalGuard {
  public:
    FatalGuard();
    ~FatalGuard();
    FatalGuard(const FatalGuard&) = delete;
    FatalGuard& operator=(const FatalGuard&) = delete;

    void release();

  private:
    bool active_ = true;
};

// With the application object, under a FatalGuard that keeps the probe's warnings back: the
// line when an OpenGL widget cannot get a 3.3 core context on this platform (the offscreen
// and minimal platforms, a display without OpenGL).
std::string missing_opengl();

}  // namespace display_requirements
