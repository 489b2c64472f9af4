#pragma once
// MenuNotifications: the notification tray under the bell of the main menu ("NotificationCenter").
// It collects the party events (invitations sent, players who joined, invitations withdrawn,
// players who left) and the party notices, keeps the newest 39 with the ids read in
// notifications.cfg of the user folder, counts the unread ones for the bell's badge, and lists
// them in a drop-down panel built at each opening, with the ranked season's item always
// last. The menu client creates one on its stage, sized to it, feeds it events and pictures
// and reacts to its signals.

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/dict.h"
#include "ui/controls/control.h"

class Tween;

class MenuNotifications : public Control {
    Q_OBJECT
  public:
    static constexpr int MAX_EVENTS = 39;
    static constexpr double WIDTH = 376.0;
    static constexpr double TEXT_WIDTH = 234.0;
    static constexpr int Z = 140;
    static constexpr const char* SEASON_ID = "season:ascension";

    // The file defaults to notifications.cfg in the user folder; it is read here, once.
    explicit MenuNotifications(QGraphicsItem* parent = nullptr, std::filesystem::path file = {});

    // Unix seconds for `created`, and the microseconds since start in event ids; tests set them.
    std::function<double()> wall_clock;
    std::function<std::int64_t()> run_clock;

    void add_party_event(const QString& type, const Dict& player);
    void add_notice(const QString& message);
    void set_avatar(const QString& id, const QImage& texture);
    void toggle_for(Control* anchor);
    void toggle_at(const QRectF& rect);
    bool is_open() const;
    void close(bool restore_focus = false);
    void mark_all_read();
    // The stored events, newest first, with the season item after them.
    Dict all_events() const;
    int unread_count() const;
    // Opens the listed item with that id as a press on it does.
    void open_item(const std::string& id);

    const Dict& events() const { return events_; }
    bool is_read(const std::string& id) const { return read_.count(id) > 0; }
    const QString& filter() const { return filter_; }
    void set_filter(const QString& filter);
    Control* panel() const { return panel_; }

    // day.month.year of a creation time in UTC+3.
    static QString date_text(double created);
    // An item's height for its text: max(73, wrapped height + 4 per line + 43).
    static double item_height(const QString& text);
    // The season item as listed.
    static Dict season_item();

  signals:
    void unread_changed(int count);
    void player_requested(const Dict& player);
    void season_requested();

  private:
    void _load();
    void _save() const;
    void _build_panel();
    void _redraw_if_open();
    Dict _listed() const;

    std::filesystem::path file_;
    Dict events_ = Dict::array();
    std::set<std::string> read_;
    std::map<QString, QImage> avatars_;
    QString filter_ = "all";
    QPointer<Control> opener_;
    QRectF opener_rect_;
    Control* panel_ = nullptr;
    QPointer<Tween> tween_;
    bool open_ = false;
};
