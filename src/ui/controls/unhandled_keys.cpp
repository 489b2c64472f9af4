/*
 * Keeps the key handlers in one list sorted at insertion, so dispatch() can walk it from the front
 * until one takes the key. Entries hold their owner weakly, and those whose owner has died are
 * dropped at the next dispatch.
 */
#include "ui/controls/unhandled_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <vector>

#include "ui/controls/control.h"

namespace {

struct Entry {
    int id;
    int order;
    QPointer<QObject> owner;
    bool has_owner;
    UnhandledKeys::Handler handler;
};

struct Registry {
    int next_id = 0;
    std::vector<Entry> entries;  // by order, highest first; newest first among equals
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

int UnhandledKeys::add(QObject* owner, int order, Handler handler) {
    auto& r = registry();
    const int id = ++r.next_id;
    // Stops at the first entry of equal or lower order: adding 5 to 10, 5, 1 places it between the
    // 10 and the older 5.
    auto at = std::find_if(r.entries.begin(), r.entries.end(),
                           [order](const Entry& e) { return e.order <= order; });
    r.entries.insert(at, Entry{id, order, owner, owner != nullptr, std::move(handler)});
    return id;
}

void UnhandledKeys::remove(int id) {
    std::erase_if(registry().entries, [id](const Entry& e) { return e.id == id; });
}

bool UnhandledKeys::dispatch(const QKeyEvent& event) {
    auto& r = registry();
    std::erase_if(r.entries, [](const Entry& e) { return e.has_owner && !e.owner; });
    // A handler may add or remove handlers; walk a copy.
    const std::vector<Entry> entries = r.entries;
    for (const Entry& e : entries) {
        // A handler called earlier in this walk may have destroyed this owner.
        if (e.has_owner && !e.owner) continue;
        if (auto* control = qobject_cast<Control*>(e.owner.data())) {
            if (!control->is_visible_in_tree()) continue;
        }
        if (e.handler && e.handler(event)) return true;
    }
    return false;
}

void UnhandledKeys::reset_for_tests() { registry().entries.clear(); }
