#pragma once
// UnhandledKeys: where a key press goes when no item on the stage took it (the stage view
// hands it over). Overlays, popups and screens register a handler with an order; the highest
// order is asked first (the newest first among equals), and the first handler that returns
// true ends the search. A handler whose owner is a control that is not visible in the tree is
// skipped, so a hidden popup takes no keys. A process-wide service.

#include <QPointer>
#include <functional>

class QKeyEvent;
class QObject;

class UnhandledKeys {
public:
    using Handler = std::function<bool(const QKeyEvent&)>;

    // Registers a handler for as long as owner lives (or until remove); returns its id.
    static int add(QObject* owner, int order, Handler handler);
    static void remove(int id);
    // Offers the key to the handlers; true when one took it.
    static bool dispatch(const QKeyEvent& event);
    static void reset_for_tests();
};
