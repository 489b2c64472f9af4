#pragma once
// A test world for the player-state and shop tests: a fresh user folder and a resource root
// that holds only the shipped style definitions, so the card catalogue holds exactly the
// built-in table plus the cards a test adds, and the hero store only the built-in heroes.

#include <fstream>
#include <sstream>
#include <string>

#include "core/dict.h"
#include "core/paths.h"
#include "data/card_db.h"
#include "support/reset_services.h"
#include "support/temp_dir.h"

class CatalogueTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        std::ifstream in(Paths::resource("data/s11/styles.json"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        resources_.write("data/s11/styles.json", text.str());
        Paths::set_resource_root_for_tests(resources_.path());
    }

    // A user card with the given rarity, styles and cost; no logic entries unless given.
    static Dict add_card(const std::string& id, const std::string& rarity, const std::string& sect,
                         Dict secondary = Dict::array(), int cost = 100,
                         Dict logics = Dict::array(), const std::string& mode = "trigger") {
        return CardDB::upsert_custom(Dict{{"id", id},
                                          {"name", id},
                                          {"cost", cost},
                                          {"rarity", rarity},
                                          {"sect", sect},
                                          {"secondarySects", std::move(secondary)},
                                          {"mode", mode},
                                          {"logics", std::move(logics)}});
    }

    // Copies of a card put straight into a state, as if granted.
    static void give(Dict& state, const std::string& card_id, int copies) {
        for (int i = 0; i < copies; ++i) state["cards"].push_back(card_id);
    }

    TempDir resources_;
};
