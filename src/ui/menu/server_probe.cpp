/*
 * Runs one connection attempt at a time from the frame step: the countdown starts it, later steps
 * poll its state, and finishing stores the result, drops the socket and restarts the countdown.
 */
#include "ui/menu/server_probe.h"

#include <algorithm>

#include "net/monotonic_clock.h"

ServerProbe::ServerProbe(QString address, Clock clock, SocketFactory sockets)
    : address_(std::move(address)), clock_(std::move(clock)), sockets_(std::move(sockets)) {
    if (!clock_) clock_ = [] { return monotonic::now_usec() / 1000; };
    if (!sockets_) sockets_ = [] { return ConnectAttempt::tcp(); };
}

ServerProbe::~ServerProbe() = default;

void ServerProbe::step(double seconds) {
    countdown_ -= std::max(0.0, seconds);
    if (!socket_ && countdown_ <= 0) _start();
    // _start may have failed at once and dropped the socket again, which leaves nothing to poll.
    if (!socket_) return;
    const Socket::State state = socket_->state();
    if (state == Socket::State::Connected) {
        _finish(true);
    } else if (state == Socket::State::Failed || clock_() - started_ > TIMEOUT_MS) {
        _finish(false);
    }
}

void ServerProbe::_start() {
    const int colon = address_.lastIndexOf(':');
    const QString host = colon < 0 ? address_ : address_.left(colon);
    bool ok = false;
    const uint port = colon < 0 ? 0 : address_.mid(colon + 1).toUInt(&ok);
    started_ = clock_();
    socket_ = sockets_();
    // Without a colon `ok` stays false, so a bare host fails here before anything is opened; port
    // 0 and 65536 fail the same way.
    if (!ok || port == 0 || port > 65535 || !socket_ || !socket_->open(host, quint16(port))) {
        _finish(false);
    }
}

void ServerProbe::_finish(bool success) {
    const std::int64_t now = clock_();
    latency_ = success ? int(std::max<std::int64_t>(1, now - started_)) : -1;
    measured_ = now;
    socket_.reset();
    countdown_ = INTERVAL;
}

int ServerProbe::latency_ms() const {
    if (latency_ < 0 || measured_ < 0) return -1;
    return clock_() - measured_ <= VALID_MS ? latency_ : -1;
}
