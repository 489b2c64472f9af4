/*
 * Drives ShopService through draws, locks, rerolls, purchases and shard upgrades, and checks the
 * answers, the gold and the copies that result. The player's state holds gold, cards and shard
 * levels and is passed into the calls, while the shop keeps the open offers and the lock under the
 * player's id. A slot can therefore be bought after a draw for that same player, and slots count
 * from 1. Fixed seeds make the draws repeatable, so a test can replay them with a second generator
 * or compare two shops.
 */
#include "services/shop_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue_fixture.h"
#include "services/stats_service.h"

namespace {

// Every built-in card has sect_attack as its main style, so a shop whose active styles leave
// sect_attack out offers only the cards a test adds.
class ShopServiceTest : public CatalogueTest {
  protected:
    // The default 300 gold pays for several rerolls at 20 or random abilities at 100; tests about
    // prices pass their own amount. The hero decides which shard the player is offered.
    static Dict player(const std::string& id = "p1", int gold = 300) {
        Dict state = StatsService::create_player_state(id, 1, "Игрок", 1);
        StatsService::set_gladiator(state, "h_warden");
        state["gold"] = gold;
        return state;
    }
    static std::string reason(const Dict& answer) { return dict::get_string(answer, "reason"); }
    // Keeps the slot order, so comparing the result with a vector also checks which slot a card
    // landed in.
    static std::vector<std::string> offered(const Dict& offers) {
        std::vector<std::string> ids;
        for (const Dict& o : offers) ids.push_back(o["cardId"].get<std::string>());
        return ids;
    }
};

TEST_F(ShopServiceTest, NewPlayerIsOfferedThreeDistinctActiveCommons) {
    ShopService shop(11);
    Dict state = player();
    const Dict offers = shop.generate_offers(state);
    ASSERT_EQ(offers.size(), 3u);
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(offers[i]["slot"], i + 1);
        EXPECT_EQ(offers[i]["purchased"], false);
        const Dict& card = CardDB::get_card(offers[i]["cardId"]);
        EXPECT_EQ(card["rarity"], "Common");
        ids.insert(card["id"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), 3u);
    // The shop must keep what it returned, because a later buy names a slot and not a card.
    EXPECT_EQ(shop.get_offers("p1"), offers);

    // A card with one blocked secondary style stays out: venom_strike needs sect_poison.
    ShopService attack_only(11);
    attack_only.set_active_styles(Dict::array({"sect_attack", "sect_regen"}));
    for (const std::string& id : attack_only._get_available_card_ids(state)) {
        const Dict& card = CardDB::get_card(id);
        // The main style is sect_attack throughout, so with two active styles the one secondary
        // style that may appear is sect_regen. The id is printed to show which card broke the
        // rule.
        for (const Dict& style : card["secondarySects"]) EXPECT_EQ(style, "sect_regen") << id;
    }
    const auto ids_attack = attack_only._get_available_card_ids(state);
    EXPECT_NE(std::find(ids_attack.begin(), ids_attack.end(), "healing_strike"), ids_attack.end());
    EXPECT_EQ(std::find(ids_attack.begin(), ids_attack.end(), "venom_strike"), ids_attack.end());
}

TEST_F(ShopServiceTest, StyleLevelsUnlockRareAndLegendaryOffers) {
    add_card("c_ice_common", "Common", "sect_ice");
    add_card("c_ice_rare", "Rare", "sect_ice");
    add_card("c_ice_legend", "Legendary", "sect_ice");
    // A rarity outside the three usual ones is treated like Legendary: it stays locked until the
    // style reaches 20 points.
    add_card("c_ice_odd", "Mythic", "sect_ice");
    add_card("c_fury_rare", "Rare", "sect_fury");
    ShopService shop(7);
    shop.set_active_styles(Dict::array({"sect_ice", "sect_fury"}));
    struct Case {
        int ice_points;
        std::vector<std::string> available;
    };
    // Granted copies of a card not in the active styles carry the points.
    add_card("c_ice_points", "Common", "sect_ice", Dict::array({"sect_chaos"}));
    // Points equal copies here, because a Common card gives one point per style. 9 points are
    // still level 1, 10 open Rare at level 2, and 20 open Legendary at level 3. The lists are
    // compared in order, which is the order the cards were added above.
    const Case cases[] = {
        {9, {"c_ice_common"}},
        {10, {"c_ice_common", "c_ice_rare"}},
        {19, {"c_ice_common", "c_ice_rare"}},
        {20, {"c_ice_common", "c_ice_rare", "c_ice_legend", "c_ice_odd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ice_points);
        Dict state = player();
        // The points card is missing from the expected lists because its secondary style
        // sect_chaos is not active, yet its copies still raise sect_ice.
        give(state, "c_ice_points", c.ice_points);
        EXPECT_EQ(shop._get_available_card_ids(state), c.available);
    }

    // At style level 3 of ice a draw can roll Rare and Legendary; a rare of a locked style
    // (fury at level 0) is never among them.
    Dict state = player();
    give(state, "c_ice_points", 20);
    std::set<std::string> seen;
    // One draw shows at most three cards and the higher rarities are rare rolls, so many forced
    // draws are collected. The fixed seed keeps the outcome the same on every run.
    for (int i = 0; i < 300; ++i) {
        for (const std::string& id : offered(shop.generate_offers(state, true))) seen.insert(id);
    }
    EXPECT_TRUE(seen.count("c_ice_rare"));
    EXPECT_TRUE(seen.count("c_ice_legend"));
    EXPECT_FALSE(seen.count("c_fury_rare"));
}

TEST_F(ShopServiceTest, FallbackOffersLockedRaritiesWhenNothingElseIsLeft) {
    add_card("c_ice_common", "Common", "sect_ice");
    add_card("c_ice_legend", "Legendary", "sect_ice");
    ShopService shop(7);
    shop.set_active_styles(Dict::array({"sect_ice"}));
    Dict state = player();
    // Five copies are the limit for a Common and give 5 ice points, which is level 1. The common
    // card is used up and the legendary one is still locked, so the normal pool is empty.
    give(state, "c_ice_common", 5);
    EXPECT_TRUE(shop._get_available_card_ids(state).empty());
    // One offer comes back instead of three, since a card is not repeated to fill the other slots.
    EXPECT_EQ(offered(shop.generate_offers(state)), std::vector<std::string>{"c_ice_legend"});
}

// A shop that has drawn before sees every later edit of the catalogue and of its styles.
TEST_F(ShopServiceTest, EditedCardsAndStylesReachAShopThatDrewBefore) {
    add_card("c_ice_common", "Common", "sect_ice");
    ShopService shop(7);
    shop.set_active_styles(Dict::array({"sect_ice"}));
    Dict state = player();
    EXPECT_EQ(offered(shop.generate_offers(state)), std::vector<std::string>{"c_ice_common"});

    // Adding a card under an id that exists replaces the record, so this changes both the rarity
    // and the style of a card the shop has already offered.
    add_card("c_ice_common", "Legendary", "sect_fury");
    add_card("c_ice_second", "Common", "sect_ice");
    EXPECT_EQ(shop._get_available_card_ids(state), std::vector<std::string>{});
    EXPECT_EQ(offered(shop.generate_offers(state, true)),
              std::vector<std::string>{"c_ice_second"});

    // Activating sect_fury does not bring c_ice_common back yet: it is Legendary now, and the
    // player has no fury points to unlock it.
    shop.set_active_styles(Dict::array({"sect_fury", "sect_ice"}));
    EXPECT_EQ(shop._get_available_card_ids(state), std::vector<std::string>{"c_ice_second"});
    CardDB::delete_custom("c_ice_second");
    add_card("c_ice_common", "Common", "sect_fury");
    EXPECT_EQ(offered(shop.generate_offers(state, true)),
              std::vector<std::string>{"c_ice_common"});
}

TEST_F(ShopServiceTest, CopyLimitsByRarity) {
    const std::pair<const char*, int> limits[] = {{"Common", 5}, {"Rare", 3}, {"Legendary", 1}};
    for (const auto& [rarity, limit] : limits) {
        SCOPED_TRACE(rarity);
        // The same id is stored again with a new rarity on each pass, so the pool is this single
        // card, and the price of 10 keeps gold out of the question.
        add_card("c_only", rarity, "sect_shield", Dict::array(), 10);
        ShopService shop(7);
        shop.set_active_styles(Dict::array({"sect_shield"}));
        Dict state = player();
        give(state, "c_only", limit - 1);
        // Rare and Legendary are offered here through the fallback. Two Rare copies give 2 x 2 = 4
        // points and zero Legendary copies give none, both short of the level that unlocks them.
        // The purchase below shows that buying does not ask for the style level again.
        ASSERT_EQ(offered(shop.generate_offers(state)), std::vector<std::string>{"c_only"});
        EXPECT_TRUE(dict::get_bool(shop.buy(state, 1), "ok"));
        EXPECT_EQ(shop.get_card_copies(state, "c_only"), limit);
        // At the limit nothing is left to offer, and every offer counts as cleared.
        EXPECT_TRUE(shop.refresh_if_cleared(state));
        EXPECT_TRUE(shop.get_offers("p1").empty());

        // An open offer whose card reached the limit in another way is refused.
        Dict other = player("p2");
        give(other, "c_only", limit - 1);
        shop.generate_offers(other);
        // The extra copy arrives after the draw, so the limit has to be checked again at purchase
        // time and not just when offers are made.
        give(other, "c_only", 1);
        EXPECT_EQ(reason(shop.buy(other, 1)), "max_copies");
        // The offer was not purchased, but a card at its limit cannot be bought any more. Counting
        // it as cleared keeps the player from being stuck with it.
        EXPECT_TRUE(shop.refresh_if_cleared(other));
    }
}

TEST_F(ShopServiceTest, LockKeepsOffersAndRerollDrawsAnew) {
    ShopService shop(5);
    Dict state = player();
    const Dict first = shop.generate_offers(state);
    EXPECT_TRUE(shop.set_locked("p1", true));
    // The generator state is compared as well as the offers: a locked shop that drew and threw the
    // result away would shift every later draw.
    const uint32_t rng_before = shop.rng().state();
    EXPECT_EQ(shop.generate_offers(state), first);
    EXPECT_EQ(shop.rng().state(), rng_before);
    EXPECT_TRUE(shop.is_locked("p1"));

    // A forced draw ignores the lock and clears it.
    shop.generate_offers(state, true);
    EXPECT_FALSE(shop.is_locked("p1"));

    shop.set_locked("p1", true);
    // A paid reroll costs 20, so 300 becomes 280. It also goes through the lock and removes it.
    const Dict rerolled = shop.reroll(state);
    EXPECT_TRUE(dict::get_bool(rerolled, "ok"));
    EXPECT_EQ(rerolled["offers"], shop.get_offers("p1"));
    EXPECT_EQ(state["gold"], 280);
    EXPECT_FALSE(shop.is_locked("p1"));
    // The second argument makes the reroll free, which is why the gold stays at 280.
    EXPECT_TRUE(dict::get_bool(shop.reroll(state, true), "ok"));
    EXPECT_EQ(state["gold"], 280);

    // Too little gold: refused, offers kept, but the lock is already off.
    state["gold"] = 15;
    shop.set_locked("p1", true);
    const Dict kept = shop.get_offers("p1");
    EXPECT_EQ(reason(shop.reroll(state)), "not_enough_gold");
    EXPECT_EQ(shop.get_offers("p1"), kept);
    EXPECT_FALSE(shop.is_locked("p1"));

    // Unlimited gold still pays for a reroll, down to 0 at most.
    state["unlimitedGold"] = true;
    // The price of 20 is taken from 15 and stops at 0, so the balance does not turn negative.
    EXPECT_TRUE(dict::get_bool(shop.reroll(state), "ok"));
    EXPECT_EQ(state["gold"], 0);
}

// Per slot one rarity roll, then one pick when the pool is not empty (even a pool of one).
TEST_F(ShopServiceTest, DrawOrderIsRarityRollThenPickPerSlot) {
    add_card("c_a", "Common", "sect_shield");
    add_card("c_b", "Common", "sect_shield");
    ShopService shop(77);
    shop.set_active_styles(Dict::array({"sect_shield"}));
    Dict state = player();
    const Dict offers = shop.generate_offers(state);

    // A second generator with the same seed makes the calls the shop is expected to make. An
    // added, dropped or reordered call in the shop shows up in the state comparison, even if the
    // offers happen to match.
    GameRng replay(77);
    const std::vector<std::string> pool{"c_a", "c_b"};
    // Slot 1 takes a roll and a pick from two cards, slot 2 a roll and a pick from the one card
    // left, and slot 3 a roll alone because the pool is empty: three rolls and two picks.
    replay.next_number();
    const int first = replay.next_integer(0, 1);
    replay.next_number();
    EXPECT_EQ(replay.next_integer(0, 0), 0);
    replay.next_number();
    // With two cards, the one not picked first sits at index 1 - first.
    EXPECT_EQ(offered(offers), (std::vector<std::string>{pool[first], pool[1 - first]}));
    EXPECT_EQ(shop.rng().state(), replay.state());

    // A random ability is one pick among the available cards, with no rarity roll.
    const Dict bought = shop.buy_random(state);
    // Both cards can be picked again, as being on offer does not take a card out of this pool. The
    // replay call inside the comparison also advances the second generator, which the state check
    // after it relies on.
    EXPECT_EQ(bought["cardId"], pool[replay.next_integer(0, 1)]);
    EXPECT_EQ(shop.rng().state(), replay.state());
}

TEST_F(ShopServiceTest, SameSeedSameShop) {
    // Plays a whole session and returns everything the shop answered, refusals included. The
    // helper player is static, so the lambda can call it without capturing the fixture.
    auto session = [](int64_t seed) {
        ShopService shop(seed);
        Dict state = player("p1", 100000);
        Dict log = Dict::array();
        for (int round = 0; round < 20; ++round) {
            log.push_back(shop.generate_offers(state));
            // The slot cycles through 1, 2 and 3 as the rounds go on.
            log.push_back(shop.buy(state, 1 + round % 3));
            log.push_back(shop.buy_random(state));
            log.push_back(shop.reroll(state));
        }
        log.push_back(state["cards"]);
        return log;
    };
    EXPECT_EQ(session(1234), session(1234));
    EXPECT_NE(session(1234), session(4321));
}

TEST_F(ShopServiceTest, PurchasesTakeGoldAndNeverGiveIt) {
    add_card("c_cheap", "Common", "sect_shield", Dict::array(), 40);
    add_card("c_refund", "Common", "sect_shield", Dict::array(), -50);
    ShopService shop(7);
    shop.set_active_styles(Dict::array({"sect_shield"}));
    Dict state = player("p1", 100);
    shop.generate_offers(state);
    // Two cards fill two slots in an order that depends on the seed. Buying both makes the
    // expected total the same either way.
    for (int slot : {1, 2}) EXPECT_TRUE(dict::get_bool(shop.buy(state, slot), "ok"));
    // 40 for one card, nothing (not +50) for the card priced below zero.
    EXPECT_EQ(state["gold"], 60);
    EXPECT_EQ(shop.get_card_copies(state, "c_refund"), 1);

    Dict rich = player("p2", 0);
    rich["unlimitedGold"] = true;
    shop.generate_offers(rich);
    EXPECT_TRUE(dict::get_bool(shop.buy(rich, 1), "ok"));
    EXPECT_TRUE(dict::get_bool(shop.buy_random(rich), "ok"));
    EXPECT_EQ(rich["gold"], 0);

    Dict buyer = player("p3", 150);
    const Dict bought = shop.buy_random(buyer);
    // A random ability costs a flat 100, whatever the picked card's own price is: 150 - 100 = 50.
    EXPECT_EQ(buyer["gold"], 50);
    EXPECT_EQ(buyer["cards"], Dict::array({bought["cardId"]}));
}

TEST_F(ShopServiceTest, ShardPricesAndLevelCap) {
    ShopService shop(3);
    Dict state = player("p1", 10000);
    const Dict offers = shop.generate_shard_offers(state);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]["shardId"], "h_warden_shard");
    EXPECT_EQ(offers[0]["maxLevel"], 5);
    for (int level = 0; level < 5; ++level) {
        // The price follows the level already owned: 150 for the first, 225 for the second, up to
        // 450 for the fifth. The offer and the purchase must name the same amount.
        EXPECT_EQ(shop.generate_shard_offers(state)[0]["cost"], 150 + 75 * level);
        const Dict answer = shop.buy_shard(state, "h_warden_shard");
        EXPECT_EQ(answer, (Dict{{"ok", true},
                                {"shardId", "h_warden_shard"},
                                {"level", level + 1},
                                {"cost", 150 + 75 * level}}));
    }
    EXPECT_EQ(state["gold"], 10000 - (150 + 225 + 300 + 375 + 450));
    EXPECT_EQ(shop.generate_shard_offers(state)[0]["maxed"], true);
    // The maxed shard stays listed and its price keeps following the formula, 150 + 75 x 5 = 525,
    // although it can no longer be bought.
    EXPECT_EQ(shop.generate_shard_offers(state)[0]["cost"], 525);
    EXPECT_EQ(reason(shop.buy_shard(state, "h_warden_shard")), "max_level");

    // The named heroes' shards have one level.
    Dict fiend = player("p2", 500);
    StatsService::set_gladiator(fiend, "nevermore");
    EXPECT_TRUE(dict::get_bool(shop.buy_shard(fiend, "nevermore_shard"), "ok"));
    EXPECT_EQ(reason(shop.buy_shard(fiend, "nevermore_shard")), "max_level");
    EXPECT_EQ(fiend["gold"], 350);
}

TEST_F(ShopServiceTest, EveryRefusalHasItsReasonAndChangesNothing) {
    add_card("c_dear", "Common", "sect_shield", Dict::array(), 250);
    add_card("c_gone", "Common", "sect_shield", Dict::array(), 10);
    ShopService shop(7);
    shop.set_active_styles(Dict::array({"sect_shield"}));

    Dict state = player("p1", 200);
    EXPECT_EQ(reason(shop.buy(state, 1)), "shop_not_ready");
    const Dict offers = shop.generate_offers(state);
    ASSERT_EQ(offers.size(), 2u);
    // The seed decides which card is in which slot, so the slots are looked up. They add up to 3,
    // which gives the other one by subtraction.
    const int dear_slot = offers[0]["cardId"] == "c_dear" ? 1 : 2;
    const int gone_slot = 3 - dear_slot;
    // The shop has room for three offers, but only two were drawn, so slot 3 does not exist for
    // this player.
    EXPECT_EQ(reason(shop.buy(state, 3)), "invalid_slot");
    EXPECT_EQ(reason(shop.buy(state, dear_slot)), "not_enough_gold");
    CardDB::delete_custom("c_gone");
    EXPECT_EQ(reason(shop.buy(state, gone_slot)), "unknown_card");
    // Once the card is back, the same offer can be bought. The refusal above must therefore not
    // have marked it as purchased.
    add_card("c_gone", "Common", "sect_shield", Dict::array(), 10);
    EXPECT_TRUE(dict::get_bool(shop.buy(state, gone_slot), "ok"));
    EXPECT_EQ(reason(shop.buy(state, gone_slot)), "already_purchased");

    // This player and the next two are one gold short of the price: 99 of 100, 19 of 20 and 149 of
    // 150.
    Dict poor = player("p2", 99);
    EXPECT_EQ(reason(shop.buy_random(poor)), "not_enough_gold");
    Dict reroller = player("p3", 19);
    EXPECT_EQ(reason(shop.reroll(reroller)), "not_enough_gold");
    Dict shard_poor = player("p4", 149);
    EXPECT_EQ(reason(shop.buy_shard(shard_poor, "h_warden_shard")), "not_enough_gold");
    // The shard exists but belongs to another hero. The reason is unknown_shard although the gold
    // is short too, so the shard is checked before the price.
    EXPECT_EQ(reason(shop.buy_shard(shard_poor, "nevermore_shard")), "unknown_shard");
    EXPECT_EQ(shard_poor["shard_levels"], Dict::object());

    Dict full = player("p5", 1000);
    give(full, "c_dear", 5);
    give(full, "c_gone", 5);
    EXPECT_EQ(reason(shop.buy_random(full)), "no_cards_available");
    EXPECT_EQ(full["gold"], 1000);

    // A locked empty shop stays empty; buying from it finds no slot.
    ShopService empty(7);
    empty.set_active_styles(Dict::array({"sect_chaos"}));
    Dict nobody = player("p6");
    EXPECT_TRUE(empty.generate_offers(nobody).empty());
    empty.set_locked("p6", true);
    EXPECT_TRUE(empty.generate_offers(nobody).empty());
    // A draw that found nothing still counts as a draw, so the answer differs from the
    // shop_not_ready a player gets before the first one.
    EXPECT_EQ(reason(empty.buy(nobody, 1)), "invalid_slot");
    EXPECT_FALSE(empty.refresh_if_cleared(nobody));
}

TEST_F(ShopServiceTest, AutoBuyTakesTheFirstAffordableOffer) {
    add_card("c_200", "Common", "sect_shield", Dict::array(), 200);
    add_card("c_100", "Common", "sect_shield", Dict::array(), 100);
    add_card("c_50", "Common", "sect_shield", Dict::array(), 50);
    ShopService shop(7);
    shop.set_active_styles(Dict::array({"sect_shield"}));
    Dict state = player("p1", 120);
    // Before the first draw there is nothing to choose from, and the call must leave the player as
    // he is instead of failing.
    shop.auto_buy_best_affordable(state);
    EXPECT_EQ(state["gold"], 120);

    const Dict offers = shop.generate_offers(state);
    std::string expected;
    // Repeats the expected rule: go through the slots in order and take the first card priced at
    // 120 or less. That is the 100 or the 50 card, whichever comes first, not the cheapest or the
    // dearest.
    for (const Dict& o : offers) {
        if (dict::get_int(CardDB::get_card(o["cardId"]), "cost") <= 120) {
            expected = o["cardId"];
            break;
        }
    }
    shop.auto_buy_best_affordable(state);
    EXPECT_EQ(state["cards"], Dict::array({expected}));
    // What is left is beyond the 20 or 70 gold that remain.
    shop.auto_buy_best_affordable(state);
    EXPECT_EQ(state["cards"].size(), 1u);
}

}  // namespace
