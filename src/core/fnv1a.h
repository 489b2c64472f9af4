#pragma once
// FNV-1a, 64 bits: a small fixed hash that is the same on every platform and build, used to
// fingerprint duel and match results (golden tests, the cross-build determinism check).

#include <cstdint>
#include <string_view>

struct Fnv1a {
    static constexpr uint64_t OFFSET = 14695981039346656037ull;
    static constexpr uint64_t PRIME = 1099511628211ull;

    uint64_t value = OFFSET;

    void add(std::string_view bytes) {
        for (const char c : bytes) {
            value ^= static_cast<unsigned char>(c);
            value *= PRIME;
        }
    }
};
