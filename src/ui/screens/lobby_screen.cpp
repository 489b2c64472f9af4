/*
 * Everything passes through the one MenuClient built in the constructor: its signals are chained
 * straight to signals of the screen, and calls from the shell go the other way behind a null
 * check. The screen keeps no menu state of its own.
 */
#include "ui/screens/lobby_screen.h"

#include "ui/menu/menu_client.h"
#include "ui/menu/menu_season.h"

LobbyScreen::LobbyScreen(QGraphicsItem* parent, WorldRenderer* renderer) : LobbyScreenSeam(parent) {
    setObjectName("lobby");
    set_size(QSizeF(1920, 1080));
    set_full_rect();
    set_mouse_filter(MouseFilter::Ignore);
    _vh_menu = new MenuClient(this, renderer);
    connect(_vh_menu, &MenuClient::practice_requested, this, &LobbyScreen::practice_requested);
    connect(_vh_menu, &MenuClient::play_pressed, this, &LobbyScreen::play_pressed);
    connect(_vh_menu, &MenuClient::settings_pressed, this, &LobbyScreen::settings_pressed);
    connect(_vh_menu, &MenuClient::profile_pressed, this, &LobbyScreen::profile_pressed);
    connect(_vh_menu, &MenuClient::player_profile_pressed, this, &LobbyScreen::player_profile_pressed);
    connect(_vh_menu, &MenuClient::search_cancel_pressed, this, &LobbyScreen::search_cancel_pressed);
    connect(_vh_menu, &MenuClient::play_close_pressed, this, &LobbyScreen::play_close_pressed);
    // Ranked requests come from the season page, not from the menu itself, so the page is looked
    // up by name. If the entry is null or of another type, the cast gives null and this one relay
    // is left out, while the others still work.
    if (auto* season = dynamic_cast<MenuSeason*>(_vh_menu->_pages["season"]))
        connect(season, &MenuSeason::ranked_requested, this, &LobbyScreen::ranked_requested);
}

void LobbyScreen::set_play_open(bool open) {
    if (_vh_menu) _vh_menu->set_drawer_open(open);
}

void LobbyScreen::set_searching(bool value, const QString& mode, double seconds, int players) {
    if (_vh_menu) _vh_menu->set_searching(value, mode, seconds, players);
}

void LobbyScreen::refresh_profile_header() {
    if (_vh_menu) _vh_menu->refresh();
}

void LobbyScreen::set_party(SteamParty* party) {
    if (_vh_menu) _vh_menu->set_party(party);
}

void LobbyScreen::profile_party_action(const QString& action, const Dict& player) {
    if (_vh_menu) _vh_menu->profile_party_action(action, player);
}

// Without a menu the source comes back unchanged, so the caller still gets a player to work with.
Dict LobbyScreen::social_player(const Dict& source) { return _vh_menu ? _vh_menu->_social_player(source) : source; }

// -1 is the answer when there is no menu to ask, which keeps it apart from a real latency of 0.
int LobbyScreen::server_latency_ms() const { return _vh_menu ? _vh_menu->server_latency_ms() : -1; }

void LobbyScreen::show_view(const QString& view) {
    if (_vh_menu) _vh_menu->show_view(view);
}

void LobbyScreen::set_status(const QString& text) {
    status_ = text;
    if (_vh_menu) _vh_menu->set_tooltip_text({});
}
