#pragma once
// ViperHero: the built-in definition of viper, the first hero of the built-in list. Kept in a
// file of its own because viper's mechanics read its numbers by logic id and track key;
// every value is written out and repeated over the five tiers. Only the hero store's
// built-in list uses it.

#include <string>

#include "core/dict.h"

class ViperHero {
public:
    // A new raw viper definition on each call.
    static Dict make();

private:
    // The value five times, once per tier.
    static Dict repeated(const Dict& value);
    // A logic entry whose every track value is repeated over the five tiers.
    static Dict logic(const std::string& logic_id, const Dict& values);
};
