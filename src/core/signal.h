#pragma once
// A synchronous signal for the simulation core, which may not use Qt. Slots run in the order
// they were connected, on the emitting thread, before emit returns. A slot may connect or
// disconnect others while the signal is being emitted; a slot removed mid-emit is not called.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Qt defines `emit` as an empty macro; the member below must keep its name wherever this
// header is read after a Qt header. Code that calls emit() under Qt builds with QT_NO_EMIT.
#ifdef emit
#pragma push_macro("emit")
#undef emit
#define VARNHOLT_SIGNAL_RESTORES_EMIT
#endif

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;
    using Connection = int;

    Connection connect(Slot slot) {
        const Connection id = ++last_id_;
        slots_.push_back(std::make_shared<Entry>(Entry{id, std::move(slot), true}));
        return id;
    }

    void disconnect(Connection id) {
        for (auto& entry : slots_) {
            if (entry->id == id) entry->alive = false;
        }
        std::erase_if(slots_, [id](const auto& e) { return e->id == id; });
    }

    void disconnect_all() {
        for (auto& entry : slots_) entry->alive = false;
        slots_.clear();
    }

    void emit(Args... args) const {
        const auto snapshot = slots_;
        for (const auto& entry : snapshot) {
            if (entry->alive) entry->slot(args...);
        }
    }

    std::size_t connection_count() const { return slots_.size(); }

private:
    struct Entry {
        Connection id;
        Slot slot;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> slots_;
    Connection last_id_ = 0;
};

#ifdef VARNHOLT_SIGNAL_RESTORES_EMIT
#pragma pop_macro("emit")
#undef VARNHOLT_SIGNAL_RESTORES_EMIT
#endif
