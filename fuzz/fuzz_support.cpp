/*
 * Helpers for targets that turn raw input into JSON and compare results; a mismatch prints both
 * values to stderr and aborts.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "core/console.h"

namespace fuzz {

void quiet_console() {
    static const bool done = [] {
        console::set_sink([](console::Level, const std::string&) {});
        return true;
    }();
    (void)done;
}

std::string_view as_text(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

Dict parse_json(std::string_view text) {
    return Dict::parse(text.begin(), text.end(), nullptr, false);
}

void require_same(const Dict& expected, const Dict& actual, const char* what) {
    if (expected == actual) return;
    const auto dump = [](const Dict& d) {
        // Strings may hold invalid UTF-8, on which the strict dump throws; replacing the bad bytes
        // lets the report get out before the abort.
        return d.dump(-1, ' ', false, Dict::error_handler_t::replace);
    };
    std::fprintf(stderr, "%s differ:\n  expected %s\n  actual   %s\n", what, dump(expected).c_str(),
                 dump(actual).c_str());
    std::abort();
}

}  // namespace fuzz
