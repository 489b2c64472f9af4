#include "services/mechanic_fields.h"

#include <unordered_map>

bool MechanicFields::field_of(std::string_view name, MechanicField& out) {
    static const std::unordered_map<std::string_view, MechanicField> by_name{
#define VARNHOLT_FIELD_NAME(field) {#field, MechanicField::field},
        VARNHOLT_MECHANIC_FIELDS(VARNHOLT_FIELD_NAME)
#undef VARNHOLT_FIELD_NAME
    };
    const auto found = by_name.find(name);
    if (found == by_name.end()) return false;
    out = found->second;
    return true;
}
