#pragma once
// ShopService: the card shop of one match. For every player it draws three card offers with a
// rarity roll weighted by the player's style levels, keeps the offers and a lock per player,
// sells offers, random abilities and hero shard levels, rerolls, and makes the purchases of
// bots and of players who left. The match engine creates one shop per match and is its only
// caller. The shop owns its seeded generator: the order of its draws is part of the rules, so
// the same seed and the same calls give the same offers. It takes gold and raises shard levels
// on the player's state itself and hands every card it sells to StatsService::apply_card.
// Answers that can fail are {"ok": bool, "reason": code} records.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dict.h"
#include "core/rng.h"
#include "services/stats_service.h"

struct ShopOffer {
    int slot = 0;  // 1 to 3
    std::string card_id;
    bool purchased = false;

    Dict to_dict() const;
};

class ShopService {
  public:
    explicit ShopService(int64_t seed);

    // The match's active styles; an empty list leaves every style active.
    void set_active_styles(const Dict& styles);

    Dict generate_offers(Dict& state, bool force_refresh = false);
    // generate_offers without the answer (most callers only want the offers drawn).
    void draw_offers(Dict& state, bool force_refresh = false);
    Dict get_offers(const std::string& player_id) const;
    // Whether get_offers would list any offer, without building the list.
    bool has_offers(const std::string& player_id) const;
    bool is_locked(const std::string& player_id) const;
    bool set_locked(const std::string& player_id, bool locked);
    int get_card_copies(const Dict& state, const std::string& card_id) const;
    // The cards the player may be offered, in the catalogue's order.
    std::vector<std::string> _get_available_card_ids(const Dict& state) const;

    Dict reroll(Dict& state, bool free = false);
    bool refresh_if_cleared(Dict& state);
    Dict buy(Dict& state, int slot);
    Dict buy_random(Dict& state);
    Dict generate_shard_offers(const Dict& state) const;
    Dict buy_shard(Dict& state, const std::string& shard_id);
    void auto_buy_best_affordable(Dict& state);

    GameRng& rng() { return rng_; }

  private:
    struct Candidate {
        const std::string* id;
        const Dict* card;
        const std::string* rarity;
    };
    // What the offer draws ask of one catalogue card, parallel to card_ids_. It follows from
    // the card's record and the active styles alone, so it is kept until either changes.
    struct CardFacts {
        const Dict* card = nullptr;
        const std::string* rarity = nullptr;
        int copy_limit = 0;
        int style = -1;  // index of the card's main style; -1: none
        bool known = false;
        bool active = false;
    };
    std::vector<Candidate> _candidates(const Dict& state, const StylePoints& points,
                                       bool need_unlock) const;
    bool _is_active(const Dict& card) const;
    void _read_catalogue_ids();
    const std::vector<CardFacts>& _card_facts() const;
    static Dict _offers_dict(const std::vector<ShopOffer>& offers);

    GameRng rng_;
    std::vector<std::string> card_ids_;
    bool ids_known_ = false;
    unsigned ids_revision_ = 0;
    std::vector<std::string> active_styles_;
    mutable std::vector<CardFacts> facts_;
    // The place of each id in card_ids_, made with the facts; only used while every id is
    // there once.
    mutable std::unordered_map<std::string_view, std::size_t> place_of_id_;
    mutable bool ids_unique_ = false;
    mutable bool facts_fresh_ = false;
    mutable unsigned facts_revision_ = 0;
    std::unordered_map<std::string, std::vector<ShopOffer>> offers_;
    std::unordered_map<std::string, bool> locked_;
};
