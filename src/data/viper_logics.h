#pragma once
// ViperLogics: the three logic definitions that viper's duel mechanics act on ("viper_poison_attack",
// "viper_strike", "viper_shard"). They are data the hero-logic catalogue takes in unchanged,
// so the hero store keeps viper's entries whether or not the mechanics are built; the
// mechanics module publishes this same table.

#include "core/dict.h"

class ViperLogics {
public:
    // Ordered map from logic id to definition.
    static const Dict& table();
};
