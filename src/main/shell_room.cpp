// The room screen's side of the shell: joining a match host over WebSocket (the configured
// match server or a friend's address), the room's progress shown on the card, the start asked
// of the host and the way back to the lobby. The connection is the shell's remote role: once
// the host starts the match, its states reach the same handlers a party member's do.

#include <QString>
#include <cmath>

#include "data/game_config.h"
#include "main/shell.h"
#include "net/match_remote.h"
#include "net/steam_identity.h"

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void Shell::_connect_room() {
    connect(_room, &RoomScreenSeam::create_pressed, this,
            [this] { _join_room(std::string(GameConfig::MATCH_SERVER)); });
    connect(_room, &RoomScreenSeam::join_pressed, this,
            [this](const QString& address) { _on_room_join(address.toStdString()); });
    connect(_room, &RoomScreenSeam::start_pressed, this, [this] { _on_room_start(); });
    connect(_room, &RoomScreenSeam::leave_pressed, this, [this] { _on_room_leave(); });
}

void Shell::_on_room_join(const std::string& address) {
    if (address.empty()) {
        _room->set_status(QStringLiteral("Впиши адрес хоста, например 192.168.1.20:7777."));
        return;
    }
    _join_room(address);
}

void Shell::_join_room(const std::string& address) {
    // One connection at a time: a second join replaces the first, and any local match ends.
    _teardown_engine();
    auto remote = std::make_unique<MatchRemote>(
        [this] { return std::int64_t(std::llround(_monotonic() * 1e6)); });
    MatchRemote* room = remote.get();
    room->connected_to_room.connect([this] { _room->set_joined(); });
    room->lobby_updated.connect([this](const Dict& players) { _room->set_roster(players); });
    room->failed.connect([this, room](const std::string& reason) {
        if (_remote.get() != room) return;  // an older connection
        if (_match_live) {
            // The host went away mid-match: back to the menu with the reason.
            go_lobby();
            _party_notice(reason);
            return;
        }
        _teardown_engine();
        _room->set_status(q(reason));
    });
    _bind_payloads_of(*room);
    _remote = std::move(remote);
    room->connect_to(address, SteamIdentity::describe());
}

void Shell::_on_room_start() {
    if (_remote && _remote->is_active()) _remote->send_command(Dict{{"t", "start"}});
}

void Shell::_on_room_leave() {
    if (_remote && !_match_live) _teardown_engine();
    go_lobby();
}
