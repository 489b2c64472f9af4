/*
 * Runs a match server over WebSockets: a connection starts as a handshake, becomes an arrival once
 * upgraded, and joins peers_ at the next step(). Its text frames wait in an inbox until step()
 * hands them to _handle(), and its id stays empty until _hello() has seated it in the engine. In
 * the other direction, the engine signals connected by attach() are sent on to seated peers with
 * open sockets. The owner has to call step() regularly, since message handling, time-outs and the
 * release of closed seats happen there, and it does nothing before start_listen() has succeeded.
 */
#include "net/match_host.h"

#include <QRandomGenerator>
#include <QString>
#include <algorithm>

#include "app_core/player_name.h"
#include "core/console.h"
#include "game/match_engine.h"
#include "net/connection_admission.h"
#include "net/match_protocol.h"
#include "net/monotonic_clock.h"
#include "net/steam_identity.h"

namespace {

// Compared with the engine's phase name in _waiting(), so the two spellings must stay identical.
const char* const WAITING = "WaitingForPlayers";

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

// The text of a string value; "" for anything else.
std::string text_of(const Dict* value) {
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Compares in time that does not depend on where the texts differ.
bool same_token(const std::string& a, const std::string& b) {
    // Two empty texts do not match, so a missing token never passes as equal to an empty one. The
    // lengths are compared openly; only the position of a difference is hidden.
    if (a.size() != b.size() || a.empty()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool is_open(const QWebSocket* socket) {
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

}  // namespace

MatchHost::MatchHost() : upgrader_(QStringLiteral("varnholt"), QWebSocketServer::NonSecureMode) {
    // A backstop behind our own handshake time-out, which runs on frame time.
    upgrader_.setHandshakeTimeout(int(HANDSHAKE_SECONDS * 2000));
    // A burst of connections waits in the system's queue rather than being turned away there,
    // before the host could make room by closing the oldest unwelcomed ones.
    tcp_.setListenBacklogSize(LISTEN_BACKLOG);
    QObject::connect(&tcp_, &QTcpServer::newConnection, &tcp_, [this] { _on_tcp_connection(); });
    QObject::connect(&upgrader_, &QWebSocketServer::newConnection, &upgrader_,
                     [this] { _on_websocket(); });
    // This signal is shared and not tied to the host's lifetime, so the link is kept for the
    // destructor to cut.
    verdict_link_ = SteamIdentity::ticket_verdict().connect(
        [this](const std::string& id, bool valid) { _on_verdict(id, valid); });
}

MatchHost::~MatchHost() {
    // Listening stops first, which closes the sockets and ends the Steam sessions; the links whose
    // lambdas hold this host are cut afterwards.
    stop_listen();
    SteamIdentity::ticket_verdict().disconnect(verdict_link_);
    _detach();
}

void MatchHost::_detach() {
    // The links are taken by position, so their order and number must match the list in attach().
    // A sixth signal needs a line here and a new count.
    if (!engine_ || engine_links_.size() != 5) return;
    engine_->match_state_updated.disconnect(engine_links_[0]);
    engine_->shop_state_updated.disconnect(engine_links_[1]);
    engine_->combat_frame.disconnect(engine_links_[2]);
    engine_->round_result.disconnect(engine_links_[3]);
    engine_->match_finished.disconnect(engine_links_[4]);
    engine_links_.clear();
}

void MatchHost::attach(MatchEngine* match_engine) {
    if (!match_engine || match_engine == engine_) return;
    // Without this the previous engine would go on sending its states and frames to the same
    // peers.
    _detach();
    engine_ = match_engine;
    engine_links_ = {
        engine_->match_state_updated.connect([this](const Dict& s) { _on_state(s); }),
        engine_->shop_state_updated.connect([this](const Dict& s) { forward_shop(s); }),
        engine_->combat_frame.connect([this](const Dict& f) { forward_frame(f); }),
        engine_->round_result.connect([this](const Dict& r) { forward_round(r); }),
        engine_->match_finished.connect([this](const Dict& p) { forward_finished(p); }),
    };
}

// --- listening ---------------------------------------------------------------------------

std::string MatchHost::start_listen(int port, const QHostAddress& address) {
    // A repeated call starts afresh and closes the existing connections even if the new port then
    // fails. Port 0 is allowed and lets the system choose, which is why the log line asks
    // server_port() for the real number. An empty return means success.
    stop_listen();
    if (port < 0 || port > 65535 || !tcp_.listen(address, quint16(port))) {
        return "Порт " + std::to_string(port) + " занят";
    }
    listening_ = true;
    console::info("Match server listening on " + address.toString().toStdString() + ":" +
                  std::to_string(server_port()));
    return "";
}

void MatchHost::stop_listen() {
    // Only sockets and Steam sessions end here. The seats in the engine and the resume tokens
    // stay, so a player can reclaim a seat after listening starts again.
    listening_ = false;
    for (auto* list : {&arrivals_, &peers_}) {
        for (auto& peer : *list) {
            if (peer->session) SteamIdentity::end_ticket(peer->id);
            _close_peer(*peer);
        }
        list->clear();
    }
    for (Handshake& h : handshakes_) {
        if (h.socket) h.socket->abort();
    }
    handshakes_.clear();
    tcp_.close();
}

int MatchHost::server_port() const {
    return tcp_.isListening() ? int(tcp_.serverPort()) : 0;
}

void MatchHost::_on_tcp_connection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
        if (!listening_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const std::string source = admission_source(socket->peerAddress());
        // Each call closes at most one connection, so it is repeated until the newcomer fits.
        while (_make_room_for(source)) {
        }
        // Stored before the upgrader takes over, so that _on_websocket() can find the entry. The
        // rising number records the order of admission.
        handshakes_.push_back({socket, 0.0, source, ++admitted_});
        upgrader_.handleConnection(socket);
    }
}

// Closes the unwelcomed connection that gives way to a new one from `source`; false when the
// new one fits as it is. It runs from the listener's signal, never inside step()'s walk of
// the peers, so the lists may change here.
bool MatchHost::_make_room_for(const std::string& source) {
    // Both lists grow together, so the position chosen in the first leads through the second to
    // the real container and index.
    std::vector<WaitingConnection> waiting;
    std::vector<std::pair<int, std::size_t>> where;  // list (0 handshakes, 1 arrivals, 2 peers), index
    for (std::size_t i = 0; i < handshakes_.size(); ++i) {
        if (!handshakes_[i].socket) continue;
        waiting.push_back({handshakes_[i].source, handshakes_[i].admitted});
        where.emplace_back(0, i);
    }
    for (int list : {1, 2}) {
        const auto& peers = list == 1 ? arrivals_ : peers_;
        for (std::size_t i = 0; i < peers.size(); ++i) {
            // A seated peer is never a candidate; only connections without an id can give way.
            if (!peers[i]->id.empty()) continue;
            waiting.push_back({peers[i]->source, peers[i]->admitted});
            where.emplace_back(list, i);
        }
    }
    const auto victim =
        admission_victim(waiting, source, MAX_UNWELCOMED_PER_ADDRESS, MAX_UNWELCOMED);
    if (!victim) return false;
    const auto [list, index] = where[*victim];
    if (list == 0) {
        handshakes_[index].socket->abort();  // the upgrader deletes it once it has disconnected
        handshakes_.erase(handshakes_.begin() + std::ptrdiff_t(index));
    } else {
        auto& peers = list == 1 ? arrivals_ : peers_;
        _close_peer(*peers[index]);
        // Erasing is enough here: without an id the peer holds neither a seat nor a Steam session
        // that _drop() would have to release.
        peers.erase(peers.begin() + std::ptrdiff_t(index));
    }
    return true;
}

void MatchHost::_on_websocket() {
    while (QWebSocket* raw = upgrader_.nextPendingConnection()) {
        auto peer = std::make_unique<Peer>();
        // The handshake hands its place in the admission order on to the peer.
        const auto handshake = std::find_if(handshakes_.begin(), handshakes_.end(), [raw](const Handshake& h) {
            // Address and port of the remote end together identify the connection, as several
            // players may share one address.
            return h.socket && h.socket->peerPort() == raw->peerPort() &&
                   h.socket->peerAddress() == raw->peerAddress();
        });
        if (handshake != handshakes_.end()) {
            peer->source = handshake->source;
            peer->admitted = handshake->admitted;
            handshakes_.erase(handshake);
        } else {
            peer->source = admission_source(raw->peerAddress());
            // With no handshake entry to inherit from, the peer takes a fresh number and counts as
            // the newest.
            peer->admitted = ++admitted_;
        }
        std::erase_if(handshakes_, [](const Handshake& h) { return !h.socket; });
        peer->socket.reset(raw);
        raw->setMaxAllowedIncomingFrameSize(MAX_FRAME_BYTES);
        raw->setMaxAllowedIncomingMessageSize(MAX_FRAME_BYTES);
        // The lambda may keep this pointer because moving the unique_ptr from arrivals_ to peers_
        // leaves the Peer where it is.
        Peer* target = peer.get();
        // Frames wait for the next step; binary frames carry nothing of ours and are dropped.
        QObject::connect(raw, &QWebSocket::textMessageReceived, raw, [target](const QString& t) {
            std::string packet = t.toStdString();
            if (packet.size() <= std::size_t(MAX_FRAME_BYTES))
                target->inbox.push_back(std::move(packet));
        });
        // New peers go to arrivals_, so peers_ does not grow while step() walks it.
        arrivals_.push_back(std::move(peer));
    }
}

void MatchHost::_close_peer(Peer& peer) {
    if (!peer.socket) return;
    // Signals are cut before the abort, so no handler can reach a Peer that is about to be
    // destroyed.
    peer.socket->disconnect();
    peer.socket->abort();
}

// --- the per-frame step --------------------------------------------------------------------

void MatchHost::step(double delta) {
    if (!listening_) return;
    // The negated test also catches NaN, which would otherwise poison the ages and make the
    // time-out comparisons false for good.
    if (!(delta > 0.0)) delta = 0.0;
    for (auto& peer : arrivals_) peers_.push_back(std::move(peer));
    arrivals_.clear();

    for (auto it = handshakes_.begin(); it != handshakes_.end();) {
        Handshake& h = *it;
        h.age += delta;
        if (!h.socket || h.socket->state() == QAbstractSocket::UnconnectedState) {
            it = handshakes_.erase(it);
        } else if (h.age >= HANDSHAKE_SECONDS) {
            h.socket->abort();
            it = handshakes_.erase(it);
        } else {
            ++it;
        }
    }

    // Closed peers are only noted during the walk and dropped from the back. With 1 and 3 closed,
    // dropping 3 first leaves 1 in place, whereas dropping 1 first would move 3 to 2.
    std::vector<std::size_t> closed;
    for (std::size_t i = 0; i < peers_.size(); ++i) {
        Peer& peer = *peers_[i];
        const auto state = peer.socket->state();
        if (state == QAbstractSocket::ConnectedState) {
            std::vector<std::string> inbox;
            // The swap gives this step a fixed batch; a frame that arrives during handling waits
            // for the next step.
            inbox.swap(peer.inbox);
            for (const std::string& packet : inbox) {
                // A message may have led to the closing of its own connection, and then the rest
                // of the batch is discarded.
                if (!is_open(peer.socket.get())) break;
                _handle(peer, packet);
            }
            // The age is checked after the inbox, so a hello that arrives in the last step still
            // counts. Only time spent without a seat adds up.
            if (peer.id.empty()) {
                peer.age += delta;
                if (peer.age >= HELLO_SECONDS) {
                    peer.socket->abort();
                    closed.push_back(i);
                }
            }
        } else if (state == QAbstractSocket::UnconnectedState) {
            closed.push_back(i);
        }
    }
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) _drop(*it);
}

void MatchHost::_handle(Peer& peer, const std::string& packet) {
    const Dict message = MatchProtocol::decode(packet);
    const std::string kind = dict::get_string(message, "t");
    if (kind == "ping") {
        // The stamp goes back as received, because the sender accepts an answer only for the ping
        // it has outstanding. Peers without a seat get no answer, and unknown kinds are ignored.
        if (!peer.id.empty())
            _send(peer, Dict{{"t", "pong"}, {"stamp", MatchProtocol::stamp_of(message)}});
    } else if (kind == "hello") {
        _hello(peer, message);
    } else if (kind == "cmd") {
        const Dict* cmd = dict::find(message, "cmd");
        if (cmd) _command(peer, *cmd);
    }
}

// --- hello ---------------------------------------------------------------------------------

void MatchHost::_hello(Peer& peer, const Dict& message) {
    // The checks that change nothing come first. Once a ticket has been accepted, a refusal has to
    // end that session again, and the peer gets its id only after the engine has granted the seat.
    if (!engine_) return _refuse(peer, "Комната не готова");
    const std::string id = trim(text_of(dict::find(message, "id")));
    // A missing name gets the default, while a name that comes out empty is refused.
    const Dict* name_value = dict::find(message, "name");
    const std::string name =
        name_value ? PlayerName::bounded(trim(text_of(name_value))) : "Игрок";
    if (id.empty() || name.empty()) return _refuse(peer, "Пустой профиль");
    // One connection holds one seat.
    if (!peer.id.empty() && peer.id != id)
        return _refuse(peer, "Это соединение уже заняло место в комнате");
    if (!SteamIdentity::is_joinable_id(id)) return _refuse(peer, "Недопустимый профиль");

    Peer* other = _holder(id, &peer);
    // Only an open connection blocks the id. A closed one that step() has not dropped yet lets its
    // player come back.
    if (other && is_open(other->socket.get())) return _refuse(peer, "Этот игрок уже в комнате");

    // True for a repeated hello on the same connection, which needs no further proof and simply
    // receives a new welcome.
    const bool holds = peer.id == id;
    const bool seated = engine_->player(id) != nullptr;
    bool began = false;
    // A Steam id proves itself with a ticket on each new connection, whether seated or not.
    // Another id needs the resume token only if its seat already exists, so a newcomer in the
    // lobby needs neither.
    if (id.starts_with("steam_") && !holds) {
        // A holder whose connection closed left; its session ends now, so the ticket of the
        // player coming back is not taken for a duplicate.
        if (other && other->session) {
            SteamIdentity::end_ticket(id);
            other->session = false;
        }
        if (!SteamIdentity::accept_ticket(id, text_of(dict::find(message, "ticket"))))
            return _refuse(peer, "Steam не подтвердил билет");
        began = true;
    } else if (seated && !holds) {
        // A seat that exists is reclaimed only with the token of its last welcome.
        const auto token = resume_tokens_.find(id);
        const std::string offered = text_of(dict::find(message, MatchProtocol::RESUME_KEY));
        if (token == resume_tokens_.end() || offered.size() > MAX_RESUME_TOKEN ||
            !same_token(offered, token->second))
            return _refuse(peer, "Этот игрок уже в комнате");
    }
    auto refuse_after_begin = [&](const std::string& text) {
        if (began) SteamIdentity::end_ticket(id);
        _refuse(peer, text);
    };
    // After the start, only somebody who already had a seat gets in.
    if (!_waiting() && !seated) return refuse_after_begin("Матч уже начался");
    if (engine_->add_human(id, name).empty()) return refuse_after_begin("В комнате нет места");

    // Whoever held the seat before (its connection closed) no longer speaks for it.
    for (auto& p : peers_) {
        if (p.get() != &peer && p->id == id) {
            p->id.clear();
            p->session = false;
        }
    }
    if (began) peer.session = true;
    peer.id = id;
    peer.name = name;
    // Each welcome issues a new token, and the one before stops working.
    const std::string token = _new_resume_token();
    resume_tokens_[id] = token;
    _send(
        peer,
        Dict{{"t", "welcome"}, {"playerId", id}, {"you", id}, {MatchProtocol::RESUME_KEY, token}});
    _broadcast_lobby();
    // Somebody returning to a running match needs the current state at once, after the welcome and
    // the lobby, instead of waiting for the next change.
    if (!_waiting()) {
        _send(peer,
              Dict{{"t", "state"}, {"state", engine_->snapshot_for(id)}, {"clock", _clock()}});
        const Dict shop = engine_->shop_snapshot(id);
        if (!shop.empty()) _send(peer, Dict{{"t", "shop"}, {"shop", shop}});
    }
}

// --- commands ------------------------------------------------------------------------------

void MatchHost::_command(Peer& peer, const Dict& cmd) {
    if (!engine_ || !cmd.is_object() || peer.id.empty()) return;
    if (dict::get_string(cmd, "t") == "start") return _start(peer);
    // The player is taken from the connection and not from the message, so a client can act only
    // for its own seat. An accepted command gets no direct answer.
    const Dict reply = engine_->apply_command(peer.id, cmd);
    if (dict::get_bool(reply, "ok")) return;
    const std::string error = dict::get_string(reply, "error");
    _refuse(peer, error.empty() ? "reject" : error);
}

void MatchHost::_start(Peer& peer) {
    if (!_waiting()) return _refuse(peer, "Матч уже идёт");
    const int humans = engine_->human_count();
    if (humans < 1) return _refuse(peer, "В комнате никого нет");
    console::info("Starting match for " + std::to_string(humans) + " humans");
    // The free seats are filled before run(), and only after the check that at least one human is
    // present.
    engine_->fill_remaining_bots();
    // Run first, so that the lobby already says the match has started.
    engine_->run();
    _broadcast_lobby();
}

// --- drops and verdicts --------------------------------------------------------------------

void MatchHost::_drop(std::size_t index) {
    if (index >= peers_.size()) return;
    // The peer leaves the list first, so the lobby broadcast below skips it, while this local
    // pointer keeps it alive to the end.
    std::unique_ptr<Peer> peer = std::move(peers_[index]);
    peers_.erase(peers_.begin() + std::ptrdiff_t(index));
    _close_peer(*peer);
    if (peer->id.empty()) return;
    if (peer->session) SteamIdentity::end_ticket(peer->id);
    if (!engine_) return;
    // Read before the engine is changed. Once the match has started the resume token is kept, so
    // the player can return to the seat.
    const bool before_start = _waiting();
    engine_->drop_human(peer->id);
    if (before_start) resume_tokens_.erase(peer->id);  // the seat is gone with the player
    _broadcast_lobby();
}

void MatchHost::_on_verdict(const std::string& player_id, bool valid) {
    if (valid) return;
    for (auto& peer : peers_) {
        if (peer->id != player_id || !is_open(peer->socket.get())) continue;
        _refuse(*peer, "Steam не подтвердил билет");
        // The peer is only closed here; a later step() finds it unconnected and releases the seat
        // and the session. A regular close lets the refusal sent just before still go out.
        peer->socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    }
}

// --- payloads ------------------------------------------------------------------------------

bool MatchHost::_waiting() const {
    return engine_ && !engine_->is_started() && engine_->get_phase() == WAITING;
}

// The state passed in is not forwarded, because push_state() takes a separate snapshot for each
// player.
void MatchHost::_on_state(const Dict&) {
    if (!engine_) return;
    if (_waiting()) {
        _broadcast_lobby();
    } else {
        push_state();
    }
}

Dict MatchHost::roster() const {
    // Created as an array, so that an empty roster is still sent as a list.
    Dict list = Dict::array();
    if (!engine_) return list;
    for (const Dict* state : engine_->get_player_states()) {
        if (dict::get_string(*state, "kind") != "Human") continue;
        list.push_back(Dict{{"id", dict::get_string(*state, "id")},
                            {"name", dict::get_string(*state, "name")}});
    }
    return list;
}

void MatchHost::_broadcast_lobby() {
    // Without an engine _waiting() is false as well, so the engine is tested too; otherwise an
    // empty room would be reported as started.
    _broadcast(Dict{{"t", "lobby"}, {"players", roster()}, {"started", engine_ && !_waiting()}});
}

void MatchHost::push_state() {
    if (!engine_) return;
    // Read once, so that the peers receive the same time with this state.
    const double clock = _clock();
    for (auto& peer : peers_) {
        if (peer->id.empty() || !is_open(peer->socket.get())) continue;
        _send(*peer,
              Dict{{"t", "state"}, {"state", engine_->snapshot_for(peer->id)}, {"clock", clock}});
    }
}

void MatchHost::forward_shop(const Dict& shop) {
    const std::string id = dict::get_string(shop, "playerId");
    if (id.empty()) return;
    // A shop goes only to the player it belongs to, and is dropped when nobody holds that id.
    if (Peer* peer = _holder(id, nullptr)) _send(*peer, Dict{{"t", "shop"}, {"shop", shop}});
}

void MatchHost::forward_frame(const Dict& frame) {
    _broadcast(Dict{{"t", "frame"}, {"frame", frame}});
}

void MatchHost::forward_round(const Dict& result) {
    _broadcast(Dict{{"t", "round"}, {"result", result}});
}

void MatchHost::forward_finished(const Dict& payload) {
    _broadcast(Dict{{"t", "finished"}, {"payload", payload}});
}

void MatchHost::_broadcast(const Dict& message) {
    std::string text;
    for (auto& peer : peers_) {
        if (peer->id.empty() || !is_open(peer->socket.get())) continue;
        // The message is encoded once, at the first receiver, and not at all when there is none.
        if (text.empty()) text = MatchProtocol::encode(message);
        peer->socket->sendTextMessage(QString::fromStdString(text));
    }
}

void MatchHost::_send(Peer& peer, const Dict& message) {
    if (!is_open(peer.socket.get())) return;
    peer.socket->sendTextMessage(QString::fromStdString(MatchProtocol::encode(message)));
}

void MatchHost::_refuse(Peer& peer, const std::string& text) {
    _send(peer, Dict{{"t", "error"}, {"error", text}});
}

MatchHost::Peer* MatchHost::_holder(const std::string& player_id, const Peer* except) {
    // Arrivals need no search, as they cannot have an id before step() has moved them.
    for (auto& peer : peers_) {
        if (peer.get() != except && peer->id == player_id) return peer.get();
    }
    return nullptr;
}

std::string MatchHost::_new_resume_token() {
    // Four 32-bit words from the system's generator give 128 random bits, written as 32 hex
    // digits. The highest four bits come first: 0x1234abcd becomes "1234abcd".
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (quint32 word : words) {
        for (int shift = 28; shift >= 0; shift -= 4) token.push_back(digits[(word >> shift) & 15]);
    }
    return token;
}

double MatchHost::_clock() const {
    // Both branches give seconds: without an engine, 2500000 microseconds become 2.5.
    return engine_ ? engine_->now() : double(monotonic::now_usec()) / 1e6;
}
