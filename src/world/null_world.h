/*
 * Most overrides hand their own name to note(), which raises a counter that calls() reads back. A
 * few also store an argument for a getter to return, so a caller can check both that a call came
 * and what it carried. No call here depends on an earlier one: battle calls are accepted before
 * build() too.
 */
#pragma once
// NullWorld: the world that shows nothing. It answers the entry points, becomes ready on
// build(), and counts every call by name, so the shell runs (and tests watch it) before the
// archipelago exists.

#include <QHash>

#include "world/world_seam.h"

class NullWorld : public WorldSeam {
    Q_OBJECT
  public:
    using WorldSeam::WorldSeam;

    bool is_ready() const override { return ready_; }
    // Readiness comes within the call itself, and nothing here takes it back.
    void build() override { note("build"); ready_ = true; }
    void setup_players(const Dict& players, const QString& human_id) override {
        note("setup_players");
        players_ = players;
        human_id_ = human_id;
    }
    void hide_hero_podium() override { note("hide_hero_podium"); }
    void set_hero(const QString& player_id, const QString& hero_id) override {
        note("set_hero");
        // A later choice for the same player replaces the earlier one.
        heroes_[player_id] = hero_id;
    }
    void highlight_podium(const QString&) override { note("highlight_podium"); }
    void set_combat_paused(bool value) override { note("set_combat_paused"); paused_ = value; }
    void update_styles(const Dict&) override { note("update_styles"); }
    void set_weather(int) override { note("set_weather"); }
    void assign_territories() override { note("assign_territories"); }
    void focus_player(const QString&) override { note("focus_player"); }
    void start_battle(const Dict&, const QString&) override { note("start_battle"); }
    void apply_frame(const Dict&) override { note("apply_frame"); }
    void set_round_outcome(const Dict&) override { note("set_round_outcome"); }
    void end_battle() override { note("end_battle"); }
    // The winner stays set until the next focus_winner(), even after end_battle().
    void focus_winner(const QString& player_id) override { note("focus_winner"); winner_ = player_id; }
    void show_lobby() override { note("show_lobby"); }
    void spectate_player(const QString&) override { note("spectate_player"); }
    void try_spectate(QPointF) override { note("try_spectate"); }
    void zoom_by(int) override { note("zoom_by"); }
    // Not counted, unlike the other setters; check it through is_visible().
    void set_visible(bool visible) override { visible_ = visible; }
    bool is_visible() const override { return visible_; }

    // A name that was never noted gives 0 and adds no entry.
    int calls(const QString& name) const { return calls_.value(name); }
    const Dict& players() const { return players_; }
    QString human_id() const { return human_id_; }
    // An unknown player gives an empty string.
    QString hero_of(const QString& player_id) const { return heroes_.value(player_id); }
    QString winner() const { return winner_; }
    bool combat_paused() const { return paused_; }

  private:
    void note(const QString& name) { ++calls_[name]; }
    QHash<QString, int> calls_;
    QHash<QString, QString> heroes_;
    // Starts as an empty object, so players() returns an object even before setup_players().
    Dict players_ = Dict::object();
    QString human_id_, winner_;
    bool ready_ = false, visible_ = true, paused_ = false;
};
