// The lobby hub and the hero podium: the local player's glowing figure, the podium's place for
// a hero, and what showing and hiding the podium does to the seated heroes and the figure.
#include <gtest/gtest.h>

#include <functional>

#include "app_core/profile_store.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "support/match_payloads.h"
#include "support/reset_app_services.h"
#include "world/hero_model.h"
#include "world/render/billboard.h"
#include "world/render/mesh_instance.h"
#include "world/render/standard_material.h"
#include "world/territory_world.h"

namespace {

// Each test builds its own world, because some calls are checked before build() as well. The two
// helpers give the glowing lobby figure and the seating that setup_players() takes.
class LobbyHubTest : public AppUserDirTest {
  protected:
    static HeroModel* figure(TerritoryWorld& world) {
        // The figure hangs under the first guest's node. With no such node the result is null,
        // which the caller has to check.
        Node* guest = world.lobby_root()->find("Guest_0", false);
        return guest ? guest->find_as<HeroModel>("Figure", false) : nullptr;
    }
    static Dict seats() {
        // The payload lists its players, while setup_players() wants them keyed by id.
        Dict seated = Dict::object();
        for (const Dict& p : MatchPayloads::players()) seated[dict::get_string(p, "id")] = p;
        return seated;
    }
};

TEST_F(LobbyHubTest, TheFigureIsTheFirstRosterHeroInGoldWithTheProfileName) {
    // Set before a world is built, since the figure takes its name during the building of the
    // lobby.
    ProfileStore::display_name = "Ярослава";
    const struct {
        bool empty_roster;
        // The order matters. front() is read while the roster is full, and the row that empties
        // the roster comes last because nothing fills it again within the test.
        std::string hero;
    } rows[] = {{false, GladiatorDB::all_ids().front()}, {true, "h_warden"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hero);
        if (row.empty_roster) {
            for (const auto& id : GladiatorDB::all_ids()) HeroDB::delete_hero(id);
        }
        // A new world for each row, so that the second lobby is built from the emptied roster.
        TerritoryWorld world;
        world.build_lobby_scene();
        HeroModel* model = figure(world);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->hero_id, row.hero);
        EXPECT_EQ(model->display_name, "Ярослава");
        EXPECT_FLOAT_EQ(model->transform().scale.x, 1.3f);
        EXPECT_EQ(model->parent()->position(), glm::vec3(0.0f, 0.0f, 10.0f));
        // Every mesh of the body glows gold; the nameplate is left as it was.
        std::vector<const Material*> statue;
        // A std::function, because the lambda calls itself for the children. A failed ASSERT ends
        // only the call for that node, and the walk goes on with its siblings.
        std::function<void(Node&)> walk = [&](Node& n) {
            auto* mesh = dynamic_cast<MeshInstance*>(&n);
            if (mesh && &n != model->nameplate_sprite()) {
                auto* m = dynamic_cast<StandardMaterial*>(mesh->material_override.get());
                ASSERT_NE(m, nullptr) << n.name();
                // More red than blue in the glow stands for gold here; the exact shade is left
                // open.
                EXPECT_GT(m->emission.r, m->emission.b);
                EXPECT_FLOAT_EQ(m->emission_energy, 0.9f);
                EXPECT_FALSE(m->transparent);
                statue.push_back(m);
            }
            for (const auto& c : n.children()) walk(*c);
        };
        walk(*model);
        // If the walk met no mesh, the checks inside it would have passed without testing
        // anything.
        ASSERT_FALSE(statue.empty());
        ASSERT_NE(model->nameplate_sprite(), nullptr);
        EXPECT_NE(model->nameplate_sprite()->material_override.get(), statue.front());
    }
}

TEST_F(LobbyHubTest, ThePodiumLiftsOnlyHeroesThatWouldSinkIntoIt) {
    TerritoryWorld world;
    world.highlight_podium("ursa");  // before build: no podium yet, nothing happens
    world.build();
    ASSERT_NE(world.podium_model(), nullptr);
    std::string lifted_hero;
    // Picks a roster hero outside the six named ids and the batch, whichever the roster has; the
    // last match wins. The assertion below stops the test if none is left.
    for (const auto& id : GladiatorDB::all_ids()) {
        if (id != "viper" && id != "ursa" && id != "butcher" && id != "zuus" && id != "crystal_maiden" &&
            id != "nevermore" && !S11BatchAssets::has(id)) lifted_hero = id;
    }
    ASSERT_FALSE(lifted_hero.empty());
    // The unknown id has to follow lifted_hero: it is expected to change nothing, so its row
    // repeats the hero and the height 0.5 left by the row before.
    const struct {
        std::string hero;
        float y;
    } rows[] = {{"ursa", 0.0f}, {"nevermore", 0.0f}, {lifted_hero, 0.5f}, {"no_such_hero", 0.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hero);
        world.highlight_podium(QString::fromStdString(row.hero));
        HeroModel* model = world.podium_model();
        // An unknown id leaves the last hero standing where it stood.
        EXPECT_EQ(model->hero_id, row.hero == "no_such_hero" ? lifted_hero : row.hero);
        EXPECT_EQ(model->position(), glm::vec3(0.0f, row.y, 9.0f));
        EXPECT_FLOAT_EQ(model->transform().scale.x, 2.4f);
        ASSERT_NE(model->nameplate_sprite(), nullptr);
        // The figure on the podium carries a nameplate, but it is kept hidden.
        EXPECT_FALSE(model->nameplate_sprite()->visible());
        // The shell's highlight of a preset hero prepares the figure; the podium stays hidden.
        EXPECT_FALSE(world.stage()->find("HeroPodium", false)->visible());
    }
}

TEST_F(LobbyHubTest, ShowingThePodiumHidesTheSeatedAndHidingItBringsOnlyThemBack) {
    TerritoryWorld world;
    // Both calls have to be harmless on an empty stage and must not create anything on it.
    world.show_hero_podium();
    world.hide_hero_podium();  // before build: nothing to show or hide
    EXPECT_EQ(world.stage()->child_count(), 0u);

    world.build();
    world.setup_players(seats(), MatchPayloads::VIEWER);
    // Fetched once and used after both calls: showing and hiding only change the visibility of
    // this node.
    Node* podium = world.stage()->find("HeroPodium", false);
    world.show_hero_podium();
    EXPECT_TRUE(podium->visible());
    EXPECT_FALSE(world.lobby_root()->visible());
    for (auto& [id, model] : world._models) EXPECT_FALSE(model->visible()) << id.toStdString();
    // The goal is checked, not the camera, since no frame runs here to move it. It looks at z = 9,
    // where the podium's hero stands.
    EXPECT_EQ(world.camera_goal().position, glm::vec3(0.0f, 8.6f, 30.0f));
    EXPECT_EQ(world.camera_goal().look, glm::vec3(0.0f, 2.8f, 9.0f));

    world.hide_hero_podium();
    EXPECT_FALSE(podium->visible());
    // Hiding the podium brings back the seated heroes only; the lobby it also hid stays off.
    EXPECT_FALSE(world.lobby_root()->visible());
    for (auto& [id, model] : world._models) EXPECT_TRUE(model->visible()) << id.toStdString();
}

}  // namespace
