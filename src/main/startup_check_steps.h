#pragma once
// The child side of the start-up diagnostics: what our executable does when the diagnostics
// start it with their internal step argument. Each step prints its findings (the log the
// parent reads) and ends with the marker line the parent looks for. Steps work on a scratch
// copy of the player's folder, so a check never changes a saved file.

#include <optional>
#include <string>

// The step named after the internal argument, if the arguments hold one.
std::optional<std::string> startup_check_step(int argc, char** argv);

// Runs one step inside its own offscreen application; returns the exit code.
int run_startup_check_step(int& argc, char** argv, const std::string& step);
