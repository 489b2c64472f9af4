/*
 * Turns the stored profile, match entries and ratings into records and display strings, and ties a
 * medal button to its popover. self_player() packs ProfileStore into a player record, history()
 * filters and sorts the matches of such a record, and hero_rows() totals a list of entries per
 * hero. The rank name, progress counter and progress ratio all take their step from rank_index(),
 * so they change at the same rating. Only bind_medal() touches widgets.
 */
#include "ui/kit/menu_career.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app_core/profile_store.h"
#include "ui/controls/button.h"
#include "ui/kit/rank_popover.h"

Dict MenuCareer::self_player() {
    Dict player = Dict::object();
    player["self"] = true;
    player["name"] = ProfileStore::display_name;
    player["status"] = "В главном меню";
    player["presence"] = "В главном меню";
    player["rank"] = ProfileStore::rank_tier();
    player["rating"] = ProfileStore::rating;
    player["level"] = 1;
    player["matches"] = ProfileStore::matches_total();
    player["wins"] = ProfileStore::matches_won;
    // Anything but an array in the store becomes an empty array, so readers of the record can
    // iterate over it.
    player["history"] = ProfileStore::recent_matches.is_array() ? ProfileStore::recent_matches : Dict::array();
    return player;
}

// The presence of "date" decides, not its content; "time" is read only when that key is absent.
QString MenuCareer::entry_date(const Dict& entry) {
    if (dict::has(entry, "date")) return QString::fromStdString(dict::get_string(entry, "date"));
    return QString::fromStdString(dict::get_string(entry, "time"));
}

// The mode "all" lets every object entry through, and "casual" also accepts entries marked
// "normal". Entries that are not objects are dropped.
Dict MenuCareer::history(const Dict& player, const QString& mode) {
    std::vector<Dict> kept;
    const std::string wanted = mode.toStdString();
    for (const Dict& entry : dict::get_array(player, "history")) {
        if (!entry.is_object()) continue;
        const std::string m = dict::get_string(entry, "mode");
        const bool pass = wanted == "all" || m == wanted || (wanted == "casual" && m == "normal");
        if (pass) kept.push_back(entry);
    }
    // Dates are compared as text, so newest first holds for year-first, zero-padded values. The
    // stable sort leaves entries with equal dates in their stored order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Dict& a, const Dict& b) { return entry_date(a) > entry_date(b); });
    Dict out = Dict::array();
    for (Dict& entry : kept) out.push_back(std::move(entry));
    return out;
}

// A missing place counts as 8, which is also where "best" starts, so the minimum can only go down.
// Places 1, 4 and a missing one give count 3, wins 1, best 1 and total 13.
Dict MenuCareer::hero_rows(const Dict& entries) {
    std::vector<Dict> rows;
    for (const Dict& entry : entries) {
        if (!entry.is_object()) continue;
        const std::string hero = dict::get_string(entry, "hero");
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Dict& r) { return r["hero"] == hero; });
        if (it == rows.end()) {
            rows.push_back({{"hero", hero}, {"count", 0}, {"wins", 0}, {"best", 8}, {"total", 0}});
            // push_back() may move the rows in memory, so the iterator is taken again from the new
            // end.
            it = rows.end() - 1;
        }
        const int place = dict::get_int(entry, "place", 8);
        Dict& row = *it;
        row["count"] = row["count"].get<int>() + 1;
        if (place == 1) row["wins"] = row["wins"].get<int>() + 1;
        row["best"] = std::min(row["best"].get<int>(), place);
        row["total"] = row["total"].get<int>() + place;
    }
    // Most played heroes come first; heroes with equal counts stay in order of first appearance.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Dict& a, const Dict& b) { return a["count"].get<int>() > b["count"].get<int>(); });
    Dict out = Dict::array();
    for (Dict& row : rows) out.push_back(std::move(row));
    return out;
}

// Takes the last step whose floor does not exceed the rating, which relies on FLOORS ascending. A
// rating below the first floor still gives 0.
int MenuCareer::rank_index(int rating) {
    int index = 0;
    for (size_t i = 0; i < FLOORS.size(); ++i)
        if (FLOORS[i] <= rating) index = int(i);
    return index;
}

QString MenuCareer::rank_name(int rating) { return RANKS[rank_index(rating)]; }

// The index is clamped, so an out-of-range one reads as the nearest rank. The upper end is the
// next floor minus 1: floors 100 and 200 give "100–199". The last rank has no next floor and shows
// a plus sign.
QString MenuCareer::rank_range(int index) {
    index = std::clamp(index, 0, int(FLOORS.size()) - 1);
    if (index == int(FLOORS.size()) - 1) return QString("%1+").arg(FLOORS[index]);
    return QString("%1–%2").arg(FLOORS[index]).arg(FLOORS[index + 1] - 1);
}

// An empty mode reads as the casual game, and an unknown one is shown as it came.
QString MenuCareer::mode_name(const QString& mode) {
    if (mode == "ranked") return "Рейтинговая игра";
    if (mode == "casual" || mode == "normal" || mode.isEmpty()) return "Обычная игра";
    if (mode == "turbo") return "Турбо";
    if (mode == "bots" || mode == "training") return "Тренировка";
    if (mode == "lobby") return "Лобби";
    return mode;
}

// A text "duration" wins and is returned unchanged; next comes a numeric "durationSeconds", then a
// numeric "duration". Minutes are not carried into hours: 125.9 gives "2:05" and 3725 gives
// "62:05".
QString MenuCareer::duration(const Dict& entry) {
    const Dict* seconds = dict::find(entry, "durationSeconds");
    const Dict* text = dict::find(entry, "duration");
    if (text && text->is_string()) return QString::fromStdString(text->get<std::string>());
    const Dict* number = seconds && seconds->is_number() ? seconds : (text && text->is_number() ? text : nullptr);
    if (!number) return "—";
    const double value = number->get<double>();
    // Converting NaN or infinity to an integer is undefined, so finiteness is checked before the
    // cast. Negative values become 0.
    const long long whole = std::isfinite(value) ? std::max(0LL, (long long)value) : 0LL;
    return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

// Accepts "T" or a space between day and time, so YYYY-M-DTHH:MM:SS becomes 0D.0M.YYYY followed by
// HH:MM. A first part without exactly three pieces gives a dash.
QString MenuCareer::date_text(const QString& date) {
    QString text = date;
    text.replace('T', ' ');
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return "—";
    const QStringList ymd = parts[0].split('-');
    if (ymd.size() != 3) return "—";
    QString out = QString("%1.%2.%3").arg(ymd[2].rightJustified(2, '0'), ymd[1].rightJustified(2, '0'), ymd[0]);
    if (parts.size() > 1) out += "   " + parts[1].left(5);
    return out;
}

QString MenuCareer::progress_counter(int rating) {
    const int index = rank_index(rating);
    // The last rank has no next floor, and index + 1 would read past the table.
    if (index == int(FLOORS.size()) - 1) return QString::number(rating);
    return QString("%1 / %2").arg(rating).arg(FLOORS[index + 1]);
}

double MenuCareer::progress_ratio(int rating) {
    const int index = rank_index(rating);
    if (index == int(FLOORS.size()) - 1) return 1.0;
    // The span is a double, so the division below keeps its fraction: between floors 100 and 200 a
    // rating of 150 gives 0.5. The clamp holds ratings under the first floor at 0.
    const double span = FLOORS[index + 1] - FLOORS[index];
    return std::clamp((rating - FLOORS[index]) / span, 0.0, 1.0);
}

// The popover is a child of parent, not of the button, so its removal is wired by hand below. It
// is also the context object of the connections, which end with it, so the handlers can use the
// raw pointer. The player record is captured by value: later changes to the caller's record do not
// reach the popover.
RankPopover* MenuCareer::bind_medal(Control* parent, Button* button, const Dict& player) {
    auto* popover = new RankPopover;
    parent->add_child(popover);
    // The button's own tooltip would otherwise come up on the same hover as the popover.
    button->set_tooltip_text({});
    QPointer<RankPopover> guard(popover);
    QObject::connect(button, &Control::mouse_entered, popover, [popover, button, player] {
        popover->show_for(button, player, false);
    });
    QObject::connect(button, &Control::mouse_exited, popover, [popover] { popover->schedule_hide(); });
    // Stepping onto the medal with the keyboard opens it as hovering does; a click's focus
    // leaves it to the press.
    QObject::connect(button, &Button::focus_entered, popover, [popover, button, player](Qt::FocusReason reason) {
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            popover->show_for(button, player, false);
    });
    QObject::connect(button, &Button::focus_exited, popover, [popover] { popover->schedule_hide(); });
    // Only a popover that is both open and pinned closes on a press. One opened by hovering is
    // shown again with true as the last argument, so the first click keeps it and does not dismiss
    // it.
    QObject::connect(button, &Button::pressed, popover, [popover, button, player] {
        if (popover->is_open() && popover->pinned) popover->hide_panel();
        else popover->show_for(button, player, true);
    });
    // The popover goes with its medal.
    QObject::connect(button, &QObject::destroyed, popover, [guard] {
        if (guard) guard->queue_free();
    });
    return popover;
}
