#pragma once
// StringHash: the hash of a text-keyed std::unordered_map that is asked with string views, so
// a lookup by a view copies no key into a std::string (declare the map with StringHash and
// std::equal_to<>). The keys it serves are short ids, so it mixes whole eight-byte words
// instead of running the library's general byte hash; nothing may depend on a map's
// iteration order, which this hash decides.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct StringHash {
    using is_transparent = void;

    static std::size_t of(std::string_view text) noexcept {
        const char* p = text.data();
        std::size_t n = text.size();
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        auto mix = [&h](uint64_t word) {
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        };
        if (n >= 8) {
            const char* last = p + n - 8;
            for (; p < last; p += 8) {
                uint64_t word;
                std::memcpy(&word, p, 8);
                mix(word);
            }
            // The last word overlaps its forerunner where the length is no multiple of 8.
            uint64_t word;
            std::memcpy(&word, last, 8);
            mix(word);
        } else {
            uint64_t word = 0;
            for (std::size_t i = 0; i < n; ++i) word |= uint64_t(uint8_t(p[i])) << (8 * i);
            mix(word);
        }
        return static_cast<std::size_t>(h);
    }

    std::size_t operator()(std::string_view text) const noexcept { return of(text); }
    std::size_t operator()(const std::string& text) const noexcept { return of(text); }
    std::size_t operator()(const char* text) const noexcept { return of(text); }
};
