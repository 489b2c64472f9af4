#pragma once
// S11BatchLogics: the two logic definitions of the batch heroes' mechanics. "s11_batch_passive"
// is a marker in a batch hero's passive that switches its mechanics on; "s11_batch_ultimate"
// casts its ultimate. Neither has tracks: every number of a batch hero comes from its
// parameters file. The hero-logic catalogue takes this table in unchanged.

#include "core/dict.h"

class S11BatchLogics {
public:
    // Ordered map from logic id to definition.
    static const Dict& table();
};
