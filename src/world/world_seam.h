#pragma once
// The 3D world as the shell sees it: the entry points a match uses, in the order it uses them.
// The world shows what it is handed and holds no rules. TerritoryWorld, the archipelago, is the
// program's; a shell handed no world (the shell's tests) makes a NullWorld, which records the
// calls. Owned for the whole run by the program's entry point (the NullWorld by the shell);
// nothing of it is built until the first match calls build().

#include <QObject>
#include <QPointF>
#include <QString>

#include "core/dict.h"

class WorldSeam : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    virtual bool is_ready() const = 0;
    virtual void build() = 0;
    // players: id → player record of every seated player.
    virtual void setup_players(const Dict& players, const QString& human_id) = 0;
    virtual void hide_hero_podium() = 0;
    virtual void set_hero(const QString& player_id, const QString& hero_id) = 0;
    virtual void highlight_podium(const QString& hero_id) = 0;
    virtual void set_combat_paused(bool value) = 0;
    virtual void update_styles(const Dict& players) = 0;
    virtual void set_weather(int round) = 0;
    virtual void assign_territories() = 0;
    virtual void focus_player(const QString& player_id) = 0;
    virtual void start_battle(const Dict& pairings, const QString& viewer) = 0;
    virtual void apply_frame(const Dict& frame) = 0;
    virtual void set_round_outcome(const Dict& result) = 0;
    virtual void end_battle() = 0;
    virtual void focus_winner(const QString& player_id) = 0;
    virtual void show_lobby() = 0;
    virtual void spectate_player(const QString& player_id) = 0;
    virtual void try_spectate(QPointF screen_pos) = 0;
    virtual void zoom_by(int direction) = 0;
    // Shown or hidden with the screens that stand over it.
    virtual void set_visible(bool visible) = 0;
    virtual bool is_visible() const = 0;

  signals:
    void spectate_target_changed(const QString& player_id);
};
