// The card side of the duel: trigger dispatch and its guards, periodic cards, the logic
// table's particular rules, poison ticks and ward attacks.
#include <gtest/gtest.h>

#include <functional>

#include "combat_fixtures.h"
#include "data/game_config.h"
#include "services/combat_service.h"
#include "services/combatant.h"
#include "support/console_capture.h"

namespace {

struct CardBench : FighterPair<11> {
    // The "plain" entry gives the ultimate a cost of 50, which the on_cast case covers with 100
    // mana.
    void SetUp() override {
        FighterPair::SetUp();
        catalog.heroes["plain"] = {{"ultimate", {{"manaCost", 50}, {"name", "Удар"}}}};
    }
    // Appends without looking for an earlier entry of the same card, so call it once per card and
    // fighter and pass the number of copies instead.
    void own(Combatant& c, const std::string& card, int copies = 1) {
        c.cardCounts.items.emplace_back(card, copies);
    }
};

// One firing adds one chaos point to the card's owner (far below a strike).
Dict counted(Dict extra = Dict::array()) {
    // The chaos point comes first and the extra effects follow it, so the count is made before an
    // echo can raise anything.
    Dict logics = Dict::array({entry("chaos", {{"value", 1}})});
    for (auto& e : extra) logics.push_back(e);
    return logics;
}

struct TriggerCase {
    const char* event;
    bool defender_owns;  // the card sits on b, the fighter the event is raised for
    Dict self_echo;      // an effect of the card that would raise the same event again
    std::function<void(CombatService&, Combatant&, Combatant&)> raise;
};

// Each case gives its owner a card that counts firings in chaos points. Where self_echo is set,
// the card's own effect repeats the event, and a result of 2 or more would mean the card had set
// itself off again.
TEST_F(CardBench, EachTriggerKindFiresOncePerEvent) {
    const std::vector<TriggerCase> cases{
        {"on_attack", false, Dict::array(),
         [](CombatService& s, Combatant& x, Combatant& y) { s._attack(x, y, 1.0); }},
        {"on_crit", false, Dict::array(),
         [](CombatService& s, Combatant& x, Combatant& y) {
             x.critChance = 100;
             s._attack(x, y, 1.0);
         }},
        {"on_hit", true, Dict::array(),
         [](CombatService& s, Combatant& x, Combatant& y) { s._attack(x, y, 1.0); }},
        {"on_evade", true, Dict::array(),
         [](CombatService& s, Combatant& x, Combatant& y) {
             // Certain evasion makes the attack raise on_evade for the defender without depending
             // on a roll.
             y.evasionChance = 100;
             s._attack(x, y, 1.0);
         }},
        {"on_cast", false, Dict::array(),
         [](CombatService& s, Combatant& x, Combatant& y) {
             x.heroUltimate = {{"id", "ult"}, {"logics", Dict::array()}};
             x.mana = 100;
             s._try_cast_ultimate(x, y, 1.0);
         }},
        {"on_heal", false, Dict::array({entry("heal", {{"value", 5}})}),
         [](CombatService& s, Combatant& x, Combatant& y) {
             // Health below the maximum leaves room for the heal of 10 to have an effect.
             x.hp = 500;
             s._heal(x, 10, y, 1.0, "potion");
         }},
        {"on_poison", false, Dict::array({entry("poison", {{"value", 1}})}),
         [](CombatService& s, Combatant& x, Combatant& y) { s._apply_poison(x, y, 3, 1.0, "k"); }},
        {"on_shield", false, Dict::array({entry("shield", {{"value", 1}})}),
         [](CombatService& s, Combatant& x, Combatant& y) { s._apply_shield(x, y, 3, 1.0); }},
        {"on_frost", false, Dict::array({entry("frost", {{"value", 1}})}),
         [](CombatService& s, Combatant& x, Combatant& y) { s._apply_frost(x, y, 3, 1.0); }},
        {"on_vulnerability", false, Dict::array({entry("vulnerability", {{"value", 1}})}),
         [](CombatService& s, Combatant& x, Combatant& y) { s._apply_vulnerability(x, y, 3); }},
        {"on_fury", false, Dict::array({entry("fury", {{"value", 1}})}),
         [](CombatService& s, Combatant& x, Combatant& y) { s._apply_fury(x, 3, &y); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Fresh fighters for each case keep chaos points and owned cards from leaking into the
        // next one; the catalogue is shared, so each card id carries its event name.
        Combatant x = Combatant::from_dict(fighter("x"));
        Combatant y = Combatant::from_dict(fighter("y"));
        x.foe = &y;
        y.foe = &x;
        const std::string card = std::string("card_") + c.event;
        catalog.add_trigger_card(card, c.event, counted(c.self_echo));
        own(c.defender_owns ? y : x, card);
        c.raise(service, x, y);
        EXPECT_DOUBLE_EQ((c.defender_owns ? y : x).chaosPoints, 1);
        EXPECT_DOUBLE_EQ((c.defender_owns ? x : y).chaosPoints, 0);
    }
}

// The right fighter owns two copies but still gets a shield of 7, so copies do not multiply the
// firing. Reading the first presentation entry proves the shield is up before anything else is
// shown.
TEST_F(CardBench, BattleStartFiresForEachFighterBeforeTheFirstState) {
    catalog.add_trigger_card("opener", "on_battle_start",
                             Dict::array({entry("shield", {{"value", 7}})}));
    Dict left = fighter("l");
    left["cardCounts"] = {{"opener", 1}};
    Dict right = fighter("r");
    right["cardCounts"] = {{"opener", 2}};
    const Dict result = service.simulate_duel(1, left, right);
    const Dict& first = result["presentation"][0];
    EXPECT_DOUBLE_EQ(first["left"]["shield"].get<double>(), 7);
    EXPECT_DOUBLE_EQ(first["right"]["shield"].get<double>(), 7);
    EXPECT_EQ(first["left"]["styleApplications"]["sect_shield"][0]["name"], "opener");
}

TEST_F(CardBench, ChanceRollsOnlyBelowCertaintyAndCopiesPickTheTier) {
    catalog.add_trigger_card("sure", "on_attack", counted());
    own(a, "sure");
    // The generator's state is compared before and after: an unchanged state means no draw was
    // taken for a card that is certain to fire.
    uint32_t before = service._rng.state();
    service._trigger_ability_cards(a, b, "on_attack", 0);
    EXPECT_EQ(service._rng.state(), before);

    catalog.add_trigger_card("coin", "on_attack", counted(), 0.5);
    own(a, "coin");
    // The state is read again because only the new card may account for a change; "sure" still
    // fires here but has just been shown to draw nothing.
    before = service._rng.state();
    service._trigger_ability_cards(a, b, "on_attack", 0);
    EXPECT_NE(service._rng.state(), before);

    // Three copies read tier III of every track, chanceTiers included.
    catalog.cards["tiered"] = {
        {"id", "tiered"},
        {"mode", "trigger"},
        {"trigger", "on_hit"},
        {"chance", 0.0},
        {"chanceTiers", {0.0, 0.0, 1.0}},
        {"logics",
         Dict::array({{{"logic", "crit_chance"}, {"values", {{"value", {1, 2, 3, 4, 5}}}}}})}};
    // With three copies the chance comes from the third chanceTiers value, 1.0, in place of the
    // base 0.0 that would keep the card silent, and the crit bonus from the third value, 3.
    own(b, "tiered", 3);
    service._trigger_ability_cards(b, a, "on_hit", 0);
    EXPECT_DOUBLE_EQ(b.bonusCritChance, 3);
}

TEST_F(CardBench, EmittedEventsFireInsideADispatchDirectOnesDoNot) {
    // a's on_attack card poisons: the emitted on_poison fires inside a's own dispatch.
    catalog.add_trigger_card("stinger", "on_attack",
                             counted(Dict::array({entry("poison", {{"value", 1}})})));
    // The stinger gives 1 point and the emitted on_poison gives 10 more, so 11 shows that both
    // cards fired from a single attack.
    catalog.add_trigger_card("venom_gland", "on_poison",
                             Dict::array({entry("chaos", {{"value", 10}})}));
    own(a, "stinger");
    own(a, "venom_gland");
    service._attack(a, b, 1.0);
    EXPECT_DOUBLE_EQ(a.chaosPoints, 11);
    // While the fighter's dispatch runs, its direct events fire nothing.
    a._triggering = true;
    service._attack(a, b, 2.0);
    EXPECT_DOUBLE_EQ(a.chaosPoints, 11);
}

// The first attack gives one chaos point and a counter attack; that second attack raises on_attack
// again for another point, but its own counter attack is refused. With a cooldown of 0 the timer
// cannot be what ends the chain. Both flags must be down afterwards, or later attacks would be
// treated as part of this one.
TEST_F(CardBench, CounterAttackRaisesItsOwnEventsButNeverChains) {
    catalog.add_trigger_card("echo", "on_attack",
                             counted(Dict::array({entry("counter_attack", {{"cooldown", 0}})})));
    own(a, "echo");
    service._attack(a, b, 1.0);
    EXPECT_EQ(a.attacksLanded, 2);
    EXPECT_DOUBLE_EQ(a.chaosPoints, 2);
    EXPECT_FALSE(a._triggering);
    EXPECT_FALSE(service._bonus_swing);
}

TEST_F(CardBench, CounterAttackIsRefusedOnCooldownDuringBonusAttacksAndWithoutHealth) {
    // The counter attack at 1.0 starts a cooldown of 2 seconds, so the try at 2.5 comes too early.
    const Dict values = {{"cooldown", {2.0}}};
    service._apply_logic(a, b, "counter_attack", 0, values, 1.0, "riposte");
    EXPECT_EQ(a.attacksLanded, 1);
    service._apply_logic(a, b, "counter_attack", 0, values, 2.5, "riposte");
    EXPECT_EQ(a.attacksLanded, 1);
    // By 3.0 two seconds have passed since the first counter attack, so here the service's flag
    // does the refusing, for extra_attack as well as counter_attack.
    service._bonus_swing = true;
    service._apply_logic(a, b, "counter_attack", 0, values, 3.0, "riposte");
    service._apply_logic(a, b, "extra_attack", 0, values, 3.0, "x");
    service._bonus_swing = false;
    EXPECT_EQ(a.attacksLanded, 1);
    // A refused attack must not leave the fighter marked as making a bonus swing.
    EXPECT_FALSE(a.bonusSwing);
    // With the flag cleared, the foe's empty health is the reason for the last refusal.
    b.hp = 0;
    service._apply_logic(a, b, "counter_attack", 0, values, 3.0, "riposte");
    EXPECT_EQ(a.attacksLanded, 1);
}

// Intervals only take effect on whole seconds. An interval of 0.4 still fires just once a second,
// 2.5 fires at 3 and 6 rather than at 3 and 5, and 0 never fires.
TEST_F(CardBench, PeriodicCardsFireOnWholeSeconds) {
    struct Case {
        double interval;
        std::vector<int> seconds;
    };
    const std::vector<Case> cases{
        {1.0, {1, 2, 3, 4, 5, 6}}, {0.4, {1, 2, 3, 4, 5, 6}}, {2.5, {3, 6}}, {0.0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        Combatant x = Combatant::from_dict(fighter("x"));
        // Registering "tick" again replaces the interval for each case. The 0.0 before it is the
        // chance, and periodic cards fire on time all the same.
        catalog.add_trigger_card("tick", "periodic", counted(), 0.0, c.interval);
        own(x, "tick");
        std::vector<int> fired;
        double t = 0;
        // 130 steps of 0.05 end near 6.45, enough to see second 6 and not 7. The summed time
        // drifts slightly off whole values, so a firing is noted by its second, cut down to an
        // integer.
        for (int n = 0; n < 130; ++n, t += 0.05) {
            const double before = x.chaosPoints;
            service._tick_ability_cards(x, b, t);
            if (x.chaosPoints > before) fired.push_back(static_cast<int>(t));
        }
        EXPECT_EQ(fired, c.seconds);
    }
}

TEST_F(CardBench, LogicTableParticulars) {
    a.hp = 500;
    // A heal of 12.5 restores 13: the half is rounded up, not to the even number.
    service._apply_logic(a, b, "heal", 12.5, Dict::object(), 0, "h");
    EXPECT_DOUBLE_EQ(a.hp, 513);
    // Heals 5% of the health missing from 1000, here 487, and keeps the fraction: 24.35.
    service._apply_logic(a, b, "heal_from_missing", 5, {{"minimum", {0}}}, 0, "h");
    EXPECT_DOUBLE_EQ(a.hp, 513 + 487 * 0.05);

    service._apply_logic(a, b, "slow", 0, {{"pct", {50}}, {"duration", {2}}}, 0, "s");
    // While a slow is running, the stronger percentage and the later end both survive: 50 stays
    // although 20 came later, and the end moves from 2 to 1 + 3 = 4.
    service._apply_logic(a, b, "slow", 0, {{"pct", {20}}, {"duration", {3}}}, 1, "s");
    EXPECT_DOUBLE_EQ(b.slowPct, 50);
    EXPECT_DOUBLE_EQ(b.slowUntil, 4);
    // At 4.5 the earlier slow has ended, so the weaker 20 now takes its place.
    service._apply_logic(a, b, "slow", 0, {{"pct", {20}}, {"duration", {1}}}, 4.5, "s");
    EXPECT_DOUBLE_EQ(b.slowPct, 20);

    b.hp = 1000;
    service._apply_logic(a, b, "multi_hit", 0, {{"damage", {10}}}, 0, "m");
    EXPECT_DOUBLE_EQ(b.hp, 990);  // no count: one hit
    // The count is cut down to a whole number: 3.7 gives three hits of 10, from 990 to 960.
    service._apply_logic(a, b, "multi_hit", 0, {{"count", {3.7}}, {"damage", {10}}}, 0, "m");
    EXPECT_DOUBLE_EQ(b.hp, 960);

    // The percentage is taken from the maximum before the flat part is added: 1000 + 100 + 10% of
    // 1000 gives 1200, not 1210.
    service._apply_logic(a, b, "max_hp_gain", 0, {{"flat", {100}}, {"pct", {10}}}, 0, "g");
    EXPECT_DOUBLE_EQ(a.maxHp, 1200);
    // A fractional count of 0.5 still grants one attack rather than none.
    service._apply_logic(a, b, "overpower", 0, {{"count", {0.5}}}, 0, "o");
    EXPECT_EQ(a.ultimateAttacksLeft, 1);
    EXPECT_TRUE(a.ursaKeepVulnerability);
}

TEST_F(CardBench, HeroDotsStrikeEveryIntervalUntilTheirEnd) {
    // Ten damage every 1.0 second for 2.5 seconds, starting at 0.0. The fourth strike would fall
    // near 3 and is past the end.
    service._add_hero_dot(a, b, 10, 1.0, 2.5, "burn", 0.0);
    int strikes = 0;
    double t = 0;
    // The 80 steps run to about 3.95, well beyond the end, so a strike made too late would be
    // counted.
    for (int n = 0; n < 80; ++n, t += 0.05) {
        const double before = b.hp;
        service._tick_hero_dots(a, b, t);
        if (b.hp < before) ++strikes;
    }
    EXPECT_EQ(strikes, 3);  // at 0, ~1 and ~2, then past its end
}

TEST_F(CardBench, PoisonTicksDealDecayAndCreditTheFoe) {
    service._apply_poison(b, b, 10, 0.0, "self");  // poison a fighter put on itself
    // The first tick is due a full second after the poison was applied, so nothing happens at 0.5.
    service._tick_poison(b, a, 0.5);
    EXPECT_DOUBLE_EQ(b.hp, 1000);
    service._tick_poison(b, a, 1.0);
    // Ten stacks deal ten damage. The row goes to the foe a even though b put the poison on
    // itself.
    EXPECT_DOUBLE_EQ(b.hp, 990);
    EXPECT_DOUBLE_EQ(b.poisonStacks, 6);  // 10 - (3 + 1)
    ASSERT_EQ(a.damageDealtStats.rows.size(), 1u);
    EXPECT_EQ(a.damageDealtStats.rows[0].key, "poison");
    EXPECT_DOUBLE_EQ(*b.nextPoisonTickAt, 2.0);

    // Two sources decay apart: 5 + 5 lose 3 each, one source of 10 loses 4.
    Combatant c = Combatant::from_dict(fighter("c"));
    // Different keys keep the two portions as separate sources although the same fighter applied
    // both.
    service._apply_poison(a, c, 5, 0.0, "x");
    service._apply_poison(a, c, 5, 0.0, "y");
    service._tick_poison(c, a, 1.0);
    EXPECT_DOUBLE_EQ(c.poisonStacks, 4);
}

TEST_F(CardBench, AbsorbedPoisonKeepsItsSourcesWhileTheTotalDecays) {
    b.wardHp = 10000;
    // A share of 100 sends all the damage to the ward, whose 10000 health is far more than these
    // ticks can use up.
    b.wardShare = 100;
    service._apply_poison(a, b, 10, 0.0, "x");
    service._tick_poison(b, a, 1.0);
    EXPECT_DOUBLE_EQ(b.hp, 1000);
    EXPECT_DOUBLE_EQ(b.poisonStacks, 6);
    // The source keeps its 10 stacks while the total has already fallen to 6, so the two must not
    // be assumed to add up once a ward has absorbed a tick.
    EXPECT_DOUBLE_EQ(b.poisonSourcesOrder[0].stacks, 10);
    service._tick_poison(b, a, 2.0);
    service._tick_poison(b, a, 3.0);
    service._tick_poison(b, a, 4.0);
    EXPECT_DOUBLE_EQ(b.poisonStacks, 0);
    const double ward = b.wardHp;
    service._tick_poison(b, a, 5.0);
    EXPECT_DOUBLE_EQ(b.wardHp, ward);  // no stacks, no tick
}

TEST_F(CardBench, WardAttacksWhileItsOwnerIsStunnedAndNeverOnceDestroyed) {
    a.wardHp = 50;
    a.wardAttack = 20;
    a.wardInterval = 1.5;
    a.wardNextAttackAt = 1.5;
    // The stun outlasts every tick below, so the attack at 1.5 happens while the owner cannot act.
    a.stunUntil = 10;
    service._tick_ward(a, b, 1.4);
    EXPECT_DOUBLE_EQ(b.hp, 1000);
    service._tick_ward(a, b, 1.5);
    EXPECT_DOUBLE_EQ(b.hp, 980);
    // The next attack is one interval after this one: 1.5 + 1.5.
    EXPECT_DOUBLE_EQ(a.wardNextAttackAt, 3.0);
    // An attack is due again at 3.0, so only the ward's empty health can hold it back.
    a.wardHp = 0;
    service._tick_ward(a, b, 3.0);
    EXPECT_DOUBLE_EQ(b.hp, 980);
}

TEST_F(CardBench, CardDebugLinesOnlyWhileSwitchedOn) {
    catalog.add_trigger_card("spark", "on_attack", Dict::array({entry("damage", {{"value", 12}})}));
    own(a, "spark");
    ConsoleCapture capture;
    service._trigger_ability_cards(a, b, "on_attack", 0);
    EXPECT_TRUE(capture.infos().empty());
    GameConfig::CARD_DEBUG_LOGS = true;
    service._trigger_ability_cards(a, b, "on_attack", 0);
    // The switch is global and goes off before the assertions: a failed ASSERT leaves the test at
    // once and would keep the logs on for the tests after it.
    GameConfig::CARD_DEBUG_LOGS = false;
    // Two lines come from one firing, one for the trigger and one for its single logic. The size
    // is asserted first because the lines below index into the list.
    ASSERT_EQ(capture.infos().size(), 2u);
    EXPECT_EQ(capture.infos()[0], "[CARD] TRIGGER on_attack | карта=spark | игрок=a | сила=0.0");
    EXPECT_EQ(capture.infos()[1], "[CARD] LOGIC damage | карта=spark | игрок=a | сила=12.0");
}

}  // namespace
