#pragma once
// MenuCareer: how the menu presents a player's career, shared by the season page, the profile
// screen and the menu's rank plate. Static functions: the local player's record built afresh
// from the profile, the history filtered and sorted, the history grouped by hero, the rank
// ladder and the texts of the history table, and the pieces drawn from a record on a page:
// the medal, the summary band, the mode filter and the history or hero table. Records are read with defaults, so a friend's
// record without rating or history reads as well as the local one.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <utility>

#include "core/dict.h"

class Button;
class Control;
class RankPopover;

class MenuCareer {
  public:
    static constexpr std::array<const char*, 5> RANKS{"Бронза", "Серебро", "Золото", "Платина", "Алмаз"};
    static constexpr std::array<int, 5> FLOORS{0, 50, 120, 220, 350};

    // The local player's record: self, name, status, presence, rank, rating, level, matches,
    // wins and a copy of the recent matches.
    static Dict self_player();
    // The record's history entries passing the filter ("all", "ranked", "casual" which also
    // takes "normal"), newest date text first, undated last.
    static Dict history(const Dict& player, const QString& mode = "all");
    // {hero, count, wins, best, total} per hero of the entries, most played first.
    static Dict hero_rows(const Dict& entries);
    // The league of a rating; below 0 is bronze.
    static QString rank_name(int rating);
    static int rank_index(int rating);
    // "0–49" … "350+".
    static QString rank_range(int index);
    static QString mode_name(const QString& mode);
    // "m:ss" from durationSeconds (or a number under duration), a text under duration as it
    // is, "—" without either.
    static QString duration(const Dict& entry);
    // "dd.mm.yyyy   hh:mm" from "yyyy-mm-dd hh:mm:ss" (a "T" counts as a blank); "—" when the
    // date does not split into three parts.
    static QString date_text(const QString& date);
    // The entry's date text: date, else time.
    static QString entry_date(const Dict& entry);
    // The counter of the way to the next league: "75 / 120", or the rating alone at the top.
    static QString progress_counter(int rating);
    // The share of the league covered, 0..1; 1 in the top league.
    static double progress_ratio(int rating);

    // --- the career's pieces on a page (menu_career_views.cpp) ---
    // Empty looks in every state, focusable.
    static void plain(Button* button);
    // The medal button "RankMedal": the emblem of the record's rank when it has a rating,
    // else a grey "◇"; its popover is bound in the same parent.
    static Button* medal(Control* parent, const QRectF& rect, const Dict& player);
    // The four figures (matches, wins, win rate, best place) and the level at the right.
    static void summary(Control* parent, const QRectF& rect, const Dict& player);
    // The figures as shown: matches, wins, win rate, best place ("—" where unknown).
    static std::array<QString, 4> figures(const Dict& player);
    // "РЕЖИМ" and the drop-down of the three filters; the player's choice calls changed.
    static Control* filter(Control* parent, QPointF pos, const QString& selected,
                           std::function<void(const QString&)> changed);
    // The history table (or the hero table) filling rect: the heading row "CareerTableHeader"
    // and the list "CareerHistory"; hero cells show the portrait and the catalogue's name.
    static Control* table(Control* parent, const QRectF& rect, const Dict& player, const QString& mode = "all",
                          bool heroes = false);
    // The title and note of an empty table.
    static std::pair<QString, QString> empty_texts(const Dict& player, const QString& mode, bool heroes);

    // Binds a new popover, added to `parent`, to the medal button: hover shows it, leaving
    // schedules a hide, a press pins it or, pinned, closes it. It shows this record only.
    static RankPopover* bind_medal(Control* parent, Button* button, const Dict& player);
};
