/*
 * Builds the two-entry definition table once, in a function-local static, and hands the same table
 * to every caller; both definitions pass no tracks, so "tracks" is an empty array and not absent.
 */
#include "data/s11_batch_logics.h"

#include "data/logic_definition_builder.h"

const Dict& S11BatchLogics::table() {
    using namespace logic_builder;
    static const Dict value = [] {
        Dict t = Dict::object();
        add(t, definition("s11_batch_passive", "Пассивная механика S11", "effect", "trigger",
                          "self", "Параметры и выбранные таланты из зафиксированного каталога S11.",
                          {}));
        add(t, definition("s11_batch_ultimate", "Ультимейт S11", "effect", "trigger", "enemy",
                          "Авторитетный каст, периодические эффекты и длительность S11.", {}));
        return t;
    }();
    return value;
}
