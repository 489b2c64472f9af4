#pragma once
// LobbyScreen: the shell's screen "lobby", a full-window control that hosts the main menu
// (MenuClient, `_vh_menu`) for the whole run. It relays the menu's requests as its own
// signals and forwards the shell's calls to the menu; every operation does nothing while the
// menu does not exist. The party it is handed belongs to the shell.

#include <QString>

#include "ui/kit/screen_seams.h"

class MenuClient;
class WorldRenderer;

class LobbyScreen : public LobbyScreenSeam {
    Q_OBJECT
  public:
    // renderer: the window's, for the menu's hero showcase; may be null.
    explicit LobbyScreen(QGraphicsItem* parent = nullptr, WorldRenderer* renderer = nullptr);

    MenuClient* _vh_menu = nullptr;

    void set_play_open(bool open) override;
    void set_searching(bool value, const QString& mode = {}, double seconds = 0.0, int players = 0) override;
    void refresh_profile_header() override;
    void set_party(SteamParty* party) override;
    void profile_party_action(const QString& action, const Dict& player) override;
    Dict social_player(const Dict& source) override;
    int server_latency_ms() const override;
    void show_view(const QString& view);
    // Stored, never shown; clears the menu's hover text.
    void set_status(const QString& text);
    const QString& status() const { return status_; }

  signals:
    void play_close_pressed();

  private:
    QString status_;
};
