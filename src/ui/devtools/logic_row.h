#pragma once
// LogicRow: one logic entry of an ability or a card as the developer tools edit it: a
// bordered panel with the logic's name (its description as hover text), the description,
// a remove button "✕", and one line per track of the logic with a value field per tier,
// tier I first, each tier in its own colour. Built by the logic composer and by the card
// editor for their lists, which own it through the item tree; the row keeps nothing but its
// fields and reads them back with values().

#include <QColor>
#include <array>
#include <string>
#include <vector>

#include "core/dict.h"
#include "ui/controls/panel_container.h"
#include "ui/devtools/logic_source.h"

class Button;
class SpinField;

class LogicRow : public PanelContainer {
    Q_OBJECT
  public:
    // The text colours of the value fields by tier; field i takes colour i mod 5.
    static const std::array<QColor, 5> TIER_COLORS;

    struct Options {
        int tiers = 5;
        // A track without a maximum of its own allows values up to this.
        double default_max = 100000;
        // Shows "тир I–V" after every track line.
        bool tier_hint = false;
    };

    // The logic must exist in the source. Field i of a track starts at element i of the
    // stored list of that key, else of the track's default, else at 0, clamped to the track.
    LogicRow(const LogicSource& source, const std::string& logic_id, const Dict& stored,
             const Options& options, QGraphicsItem* parent = nullptr);

    const std::string& logic_id() const { return logic_id_; }
    // {track key: one real per tier}, the keys in the logic's track order.
    Dict values() const;
    Button* remove_button() const { return remove_; }
    // The field of tier i of a track, or null.
    SpinField* field(const std::string& key, int tier) const;

  signals:
    void remove_pressed();
    void value_changed();

  private:
    struct Track {
        std::string key;
        std::vector<SpinField*> fields;
    };
    std::string logic_id_;
    std::vector<Track> tracks_;
    Button* remove_ = nullptr;
};
