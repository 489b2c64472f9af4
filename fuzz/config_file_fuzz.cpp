// Any bytes as a configuration file: parsing must skip what it cannot read without harm, and
// what it kept must survive the trip write -> parse: the written text reads back with no
// broken line and is written again byte for byte.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/config_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::quiet_console();
    ConfigFile first;
    first.parse(fuzz::as_text(data, size), "fuzz.cfg");
    const std::string written = first.text();

    ConfigFile second;
    second.parse(written, "fuzz.cfg");
    if (second.broken_lines() != 0 || second.text() != written) {
        std::fprintf(stderr, "config text does not read back:\n%s\n-- read back as --\n%s\n", written.c_str(),
                     second.text().c_str());
        std::abort();
    }
    for (const std::string& section : second.sections()) {
        for (const std::string& key : second.keys(section)) {
            (void)second.get_real(section, key);
            (void)second.get_integer(section, key);
            (void)second.get_bool(section, key);
            (void)second.get_string(section, key);
        }
    }
    return 0;
}
