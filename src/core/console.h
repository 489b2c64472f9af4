#pragma once
// Console lines of the game: progress on standard output, warnings and errors on standard
// error. Tests swap the sink to read what was printed.

#include <functional>
#include <string>

namespace console {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, const std::string&)>;

void info(const std::string& line);
void warn(const std::string& line);
void error(const std::string& line);

// Replaces where lines go and returns the previous sink; an empty sink restores the default.
Sink set_sink(Sink sink);

}  // namespace console
