/*
 * Maps a record key's name to its MechanicField through a hash table built once, at the first
 * call, from the macro list that also makes the enum.
 */
#include "services/mechanic_fields.h"

#include <functional>
#include <unordered_map>

#include "core/string_hash.h"

bool MechanicFields::field_of(std::string_view name, MechanicField& out) {
    using ByName = std::unordered_map<std::string_view, MechanicField, StringHash, std::equal_to<>>;
    static const ByName by_name{
#define VARNHOLT_FIELD_NAME(field) {#field, MechanicField::field},
        VARNHOLT_MECHANIC_FIELDS(VARNHOLT_FIELD_NAME)
#undef VARNHOLT_FIELD_NAME
    };
    const auto found = by_name.find(name);
    // An unknown name leaves `out` untouched.
    if (found == by_name.end()) return false;
    out = found->second;
    return true;
}
