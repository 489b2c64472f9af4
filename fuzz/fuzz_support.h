#pragma once
// What every fuzz target shares: a quiet console (a warning per input would cost more than the
// input itself), the input as text, and the check that stops the run on a broken property.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dict.h"

namespace fuzz {

// Silences the console once per process.
void quiet_console();

std::string_view as_text(const uint8_t* data, std::size_t size);

// The input parsed as JSON (any value), or a discarded value when it is none.
Dict parse_json(std::string_view text);

// Aborts with the two records when a property the target checks does not hold, so the
// fuzzer keeps the input as a crash.
void require_same(const Dict& expected, const Dict& actual, const char* what);

}  // namespace fuzz
