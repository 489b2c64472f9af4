/*
 * Runs the client end of a match connection as a small state machine driven by step(). connect_to
 * opens the socket, and step() sends the hello once it is connected, drains the queued frames
 * through _on_packet and _on_message, and then polls latency or reports a lost connection. Socket
 * callbacks only fill the inbox, so signals for received messages are raised from within step(). A
 * handler may therefore close or reconnect in the middle of a step, and the code after each
 * dispatch checks for that.
 */
#include "net/match_remote.h"

#include <QSslSocket>
#include <QUrl>

#include "net/match_protocol.h"

// The probe is built from clock_, not from the parameter, which has been moved from by then; this
// relies on clock_ being declared before probe_.
MatchRemote::MatchRemote(MonotonicClock clock)
    : clock_(clock ? std::move(clock) : monotonic::system()), probe_(clock_) {}

MatchRemote::~MatchRemote() {
    // The inbox is destroyed before the socket, so the socket's callback has to be disconnected
    // while the inbox still exists.
    _drop_socket();
}

void MatchRemote::connect_to(const std::string& address, const Dict& identity) {
    close();
    identity_ = identity.is_object() ? identity : Dict::object();
    const Dict parts = MatchProtocol::split_address(address);
    url_ = MatchProtocol::url(parts);
    const std::string seat = url_ + "|" + dict::get_string(identity_, "id");
    if (seat != resume_for_) {
        resume_token_.clear();
        resume_for_ = seat;
    }
    const QUrl url(QString::fromStdString(url_), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        failed.emit("Не удалось открыть " + url_);
        return;
    }
    // Tested before a socket exists, so a failure here leaves the object inactive and step() does
    // nothing.
    if (dict::get_bool(parts, "secure") && !QSslSocket::supportsSsl()) {
        failed.emit("Не удалось открыть " + url_ + ": защищённое соединение недоступно");
        return;
    }
    socket_ = std::make_unique<QWebSocket>();
    // Frames are queued here and handled in the per-frame step, in arrival order.
    QObject::connect(socket_.get(), &QWebSocket::textMessageReceived, socket_.get(),
                     [this](const QString& text) { inbox_.push_back(text.toStdString()); });
    socket_->open(url);
    active_ = true;
    opened_ = false;
    connect_clock_ = 0.0;
}

// Emits no signal, unlike _fail, and keeps the resume token so that a later connect_to for the
// same seat can send it again.
void MatchRemote::close() {
    active_ = false;
    opened_ = false;
    probe_.reset();
    inbox_.clear();
    _drop_socket();
}

void MatchRemote::send_command(const Dict& cmd) {
    _send(Dict{{"t", "cmd"}, {"cmd", cmd}});
}

int MatchRemote::latency_ms() const {
    return active_ ? probe_.latency_ms() : -1;
}

void MatchRemote::step(double delta) {
    if (!active_) return;
    if (!opened_) {
        // The waiting time is the sum of the frame deltas, so it advances only while step() is
        // being called.
        connect_clock_ += delta;
        if (connect_clock_ >= OPEN_TIMEOUT_SECONDS) {
            _fail("Сервер не отвечает");
            return;
        }
    }
    if (!socket_) return;
    const auto state = socket_->state();
    // opened_ makes the hello go out once per connection, in the first step that finds the socket
    // connected.
    if (state == QAbstractSocket::ConnectedState && !opened_) {
        opened_ = true;
        const std::string name = dict::get_string(identity_, "name");
        _send(Dict{{"t", "hello"},
                   {"id", dict::get_string(identity_, "id")},
                   {"name", name.empty() ? std::string("Игрок") : name},
                   {"ticket", dict::get_string(identity_, "ticket")},
                   {MatchProtocol::RESUME_KEY, resume_token_}});
    }
    // Frames that arrived before a close are still handled: the last of them may be the
    // match result.
    while (active_ && !inbox_.empty()) {
        // The packet is moved out and popped before it is handled, because a handler that calls
        // close() clears the inbox.
        const std::string packet = std::move(inbox_.front());
        inbox_.pop_front();
        _on_packet(packet);
    }
    // A handler may have closed or replaced the connection.
    if (!active_ || !socket_) return;
    // The state is read again because it may have changed since the first read. If a handler has
    // started a new connection, opened_ is false and the socket is still connecting, so neither
    // branch runs.
    const auto after = socket_->state();
    if (after == QAbstractSocket::ConnectedState && opened_) {
        _poll_latency(delta);
    } else if (after == QAbstractSocket::UnconnectedState) {
        _fail(opened_ ? "Хост закрыл комнату" : "Сервер не отвечает");
    }
}

void MatchRemote::_on_packet(std::string_view packet) {
    _on_message(MatchProtocol::decode(packet));
}

void MatchRemote::_on_message(const Dict& message) {
    // An undecodable packet arrives as an empty object, has no kind and, like an unknown kind,
    // matches no branch.
    const std::string kind = dict::get_string(message, "t");
    if (kind == "pong") {
        probe_.on_pong(message);
    } else if (kind == "welcome") {
        human_id = dict::get_string(message, "playerId");
        const Dict* token = dict::find(message, MatchProtocol::RESUME_KEY);
        // A missing or oversized token leaves the previously stored one in place.
        if (token && token->is_string() && token->get<std::string>().size() <= MAX_RESUME_TOKEN) {
            resume_token_ = token->get<std::string>();
        }
        connected_to_room.emit();
    } else if (kind == "lobby") {
        lobby_updated.emit(dict::get_array(message, "players"));
    } else if (kind == "state") {
        Dict state =
            MatchProtocol::shift_deadlines(dict::get_object(message, "state"),
                                           dict::get_float(message, "clock"), _clock_seconds());
        // Runs before the signal so that listeners already see the current left and eliminated
        // flags; it depends on human_id, set by the welcome.
        _read_self(state);
        match_state_updated.emit(state);
    } else if (kind == "shop") {
        shop_state_updated.emit(dict::get_object(message, "shop"));
    } else if (kind == "frame") {
        combat_frame.emit(dict::get_object(message, "frame"));
    } else if (kind == "round") {
        round_result.emit(dict::get_object(message, "result"));
    } else if (kind == "finished") {
        match_finished.emit(dict::get_object(message, "payload"));
    } else if (kind == "error") {
        const Dict* error = dict::find(message, "error");
        const bool has_text = error && error->is_string() && !error->get<std::string>().empty();
        failed.emit(has_text ? error->get<std::string>() : std::string("Ошибка комнаты"));
    }
}

void MatchRemote::_poll_latency(double delta) {
    const Dict ping = probe_.poll(delta);
    // An empty record from the probe means there is nothing to send in this frame.
    if (!ping.empty()) _send_latency_probe(ping);
}

void MatchRemote::_read_self(const Dict& state) {
    for (const Dict& player : dict::get_array(state, "players")) {
        if (dict::get_string(player, "id") != human_id) continue;
        left = dict::get_bool(player, "autoPlay");
        eliminated = dict::get_bool(player, "eliminated");
        // If no entry has the local id, both flags keep their last values.
        return;
    }
}

void MatchRemote::_send(const Dict& message) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    socket_->sendTextMessage(QString::fromStdString(MatchProtocol::encode(message)));
}

void MatchRemote::_fail(const std::string& reason) {
    active_ = false;
    opened_ = false;
    probe_.reset();
    inbox_.clear();
    _drop_socket();
    // Emitted last, after the connection is torn down, so that a listener can call connect_to at
    // once without its new socket being dropped here.
    failed.emit(reason);
}

void MatchRemote::_drop_socket() {
    if (!socket_) return;
    // Removes the socket's signal connections first, so that abort() cannot call back into this
    // object.
    socket_->disconnect();
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
    socket_.reset();
}
