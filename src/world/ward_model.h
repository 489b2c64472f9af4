#pragma once
// WardModel: the floating guardian orb of a player who fights with a ward — a glowing core in
// a glass shell with two tilted rings and three orbiting runes, spinning and bobbing, over a
// health bar with its "current / maximum" count. The world stage makes one per warded player
// (a child of the stage named "ward_<id>"), shows it beside the player's hero, updates its
// health from the match states and the combat frames, and frees it when the wards are cleared.

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

#include "world/render/node.h"

class Label3D;
class ShaderMaterial;

class WardModel : public Node {
public:
    static constexpr float BAR_W = 1.94f;
    static constexpr float BAR_H = 0.3f;
    static constexpr float BASE_Y = 1.05f;

    explicit WardModel(std::string name = "Ward") : Node(std::move(name)) {}

    // (Re)builds the orb and its health bar in the given colour.
    void setup(const QColor& color);
    // Shows a health value: the bar's fill and the label "%d / %d" (current rounded up,
    // maximum to the nearest whole number). Nothing before setup.
    void set_hp(double current, double maximum);
    // A short squash of the orb, played when the ward fires.
    void flash();
    void process(double delta) override;

    // Read access for the stage and tests.
    float fill_ratio() const { return fill_ratio_; }
    QString hp_text() const;
    Node* visual() const { return visual_.get(); }
    const QColor& color() const { return color_; }

    // Channels moved towards white (lighten) or black (darken) by k.
    static QColor lightened(const QColor& c, double k);
    static QColor darkened(const QColor& c, double k);

private:
    void build_bar();

    QColor color_;
    NodeHandle<Node> visual_;
    NodeHandle<Node> core_, shell_, ring_a_, ring_b_;
    std::vector<NodeHandle<Node>> runes_;
    NodeHandle<Label3D> bar_label_;
    std::shared_ptr<ShaderMaterial> fill_mat_;
    float fill_ratio_ = 0.0f;
    double spin_ = 0.0;
    double time_ = 0.0;
    bool ready_ = false;
};
