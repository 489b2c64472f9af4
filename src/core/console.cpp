/*
 * Sends every console line, with its level, to one replaceable sink; without a replacement,
 * information goes to stdout and the rest to stderr.
 */
#include "core/console.h"

#include <cstdio>

namespace console {
namespace {

void default_sink(Level level, const std::string& line) {
    switch (level) {
        case Level::Info:
            std::fprintf(stdout, "%s\n", line.c_str());
            std::fflush(stdout);
            break;
        case Level::Warning:
            std::fprintf(stderr, "WARNING: %s\n", line.c_str());
            break;
        case Level::Error:
            std::fprintf(stderr, "ERROR: %s\n", line.c_str());
            break;
    }
}

// Built on first use, so logging works even while other static objects are being constructed.
Sink& current() {
    static Sink sink = default_sink;
    return sink;
}

}  // namespace

void info(const std::string& line) { current()(Level::Info, line); }
void warn(const std::string& line) { current()(Level::Warning, line); }
void error(const std::string& line) { current()(Level::Error, line); }

Sink set_sink(Sink sink) {
    Sink previous = current();
    // An empty sink restores the default one, so current() can be called without a test.
    current() = sink ? std::move(sink) : Sink(default_sink);
    return previous;
}

}  // namespace console
