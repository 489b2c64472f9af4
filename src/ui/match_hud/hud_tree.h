#pragma once
// HudTree: the hero tree overlay: on a large field the player drags, the hero's portrait with
// one emblem per active style around it and, outwards from each emblem, every card of that
// style as a chip (commons, then rares, then legendaries) joined by coloured lines, with a
// level box and a talent button. The match screen builds one and wires its signals; no
// control opens it.

#include <QColor>
#include <QPointF>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"
#include "ui/controls/control.h"
#include "ui/match_hud/hud_tree_lines.h"

class Button;
class Label;

class HudTree : public Control {
    Q_OBJECT
public:
    static constexpr std::array<std::string_view, 3> TIER_ORDER{"Common", "Rare", "Legendary"};
    static inline const QColor COMMON_COLOR{0x8f, 0xa4, 0xbc};
    static inline const QColor RARE_COLOR{0x6a, 0xb7, 0xff};
    static inline const QColor LEGENDARY_COLOR{0xed, 0xca, 0x79};
    static constexpr double EMBLEM_RADIUS = 84.0;
    static constexpr double CARD_START_RADIUS = 148.0;
    static constexpr double FIELD_W = 2400.0;
    static constexpr double FIELD_H = 1600.0;
    static constexpr double ROW_STEP = 64.0;
    static constexpr double TIER_STEP = 34.0;
    static constexpr double CHIP_GAP = 58.0;

    explicit HudTree(QGraphicsItem* parent = nullptr);

    static QColor tier_color(std::string_view rarity);

    void set_hero_data(const Dict& active_styles, const std::string& hero_id, const Dict& owned_cards,
                       bool unspent_talent);
    void set_level(int level);
    void rebuild();
    void center_view();
    // The card records laid out instead of the card catalogue (tests).
    void set_catalogue(const Dict& cards) { catalogue_ = cards; }

    // --- read by tests ---
    Control* field() const { return field_; }
    HudTreeLines* lines() const { return lines_; }
    Label* level_label() const { return level_label_; }
    Control* level_bar_fill() const { return bar_fill_; }
    Button* talent_button() const { return talent_; }
    const std::map<std::string, Control*>& emblems() const { return emblems_; }
    int level() const { return level_; }

signals:
    void tree_closed();
    void talent_requested();
    void autobuy_requested(const QString& card_id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void refresh_talent();
    Control* make_chip(const Dict& card);

    Control* view_ = nullptr;
    Control* field_ = nullptr;
    HudTreeLines* lines_ = nullptr;
    Label* level_label_ = nullptr;
    Control* bar_ = nullptr;
    Control* bar_fill_ = nullptr;
    Button* talent_ = nullptr;
    std::vector<std::string> styles_;
    std::string hero_;
    std::map<std::string, int> copies_;
    bool unspent_ = false;
    int level_ = 1;
    bool dragging_ = false;
    QPointF drag_from_;
    std::map<std::string, Control*> emblems_;
    std::optional<Dict> catalogue_;
};
