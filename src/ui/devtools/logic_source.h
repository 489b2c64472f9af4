#pragma once
// LogicSource: which logic catalogue an editor of logic entries asks, the hero logics
// (HeroLogicDB) or the card logics (LogicDB), behind one set of questions. A plain value the
// logic rows and the composer keep; the catalogues themselves are constant program data.

#include <string>
#include <string_view>

#include "core/dict.h"
#include "data/hero_logic_db.h"
#include "data/logic_db.h"

struct LogicSource {
    bool hero = true;

    static LogicSource named(std::string_view source) { return LogicSource{source == "hero"}; }

    bool exists(std::string_view id) const {
        return hero ? HeroLogicDB::exists(id) : LogicDB::exists(id);
    }
    const Dict& tracks(std::string_view id) const {
        return hero ? HeroLogicDB::tracks(id) : LogicDB::tracks(id);
    }
    std::string name(std::string_view id) const {
        return hero ? HeroLogicDB::logic_name(id) : LogicDB::logic_name(id);
    }
    std::string description(std::string_view id) const {
        return hero ? HeroLogicDB::logic_description(id) : LogicDB::logic_description(id);
    }
    std::string category_of(std::string_view id) const {
        return hero ? HeroLogicDB::category_of(id) : LogicDB::category_of(id);
    }
    std::string category_name(std::string_view category) const {
        return hero ? HeroLogicDB::category_name(category) : LogicDB::category_name(category);
    }
    LogicDB::DefinitionList all() const { return hero ? HeroLogicDB::all() : LogicDB::all(); }
};
