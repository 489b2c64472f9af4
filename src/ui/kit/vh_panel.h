#pragma once
// VhPanel: the chamfered panel of the arena look. A plain control that draws itself from its
// public fields: a vertical gradient over the cut outline, a faint tiled texture, the border,
// a light line along the top and a shade line along the bottom, and optional gold corner
// braces. Writing a field does not repaint; configure() does, and so does a resize. The
// arena HUD, its battle bars and the result screen own their panels.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

#include "ui/controls/control.h"

class VhPanel : public Control {
    Q_OBJECT
public:
    // The tile every panel without a texture of its own shows, when large enough.
    static constexpr const char* DEFAULT_TILE = "assets/hud/ui/s_bg_04_png.png";
    static constexpr double DEFAULT_TILE_ALPHA = 0.1;
    static constexpr double TILE_MIN_WIDTH = 170.0;
    static constexpr double TILE_MIN_HEIGHT = 64.0;

    explicit VhPanel(QGraphicsItem* parent = nullptr);

    double cut = 12.0;
    QColor fill_top{0x1e, 0x23, 0x27};
    QColor fill_bottom{0x0c, 0x0e, 0x10};
    QColor border_color{0x8a, 0x94, 0x9a};
    double border_width = 1.0;
    bool braces = false;
    double brace_inset = 7.0;
    double brace_len = 15.0;
    QColor brace_color = QColor::fromRgbF(0.91f, 0.71f, 0.27f, 0.85f);
    QImage texture;
    double texture_alpha = 0.22;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<bool, 4> cut_corners{true, true, true, true};

    void configure(const QColor& fill_from, const QColor& fill_to, const QColor& border,
                   double chamfer, bool with_braces = false);

    // The outline, clockwise from the top-left corner; two points per cut corner.
    std::vector<QPointF> _polygon() const;
    // The chamfer actually cut: min(cut, min(w, h) / 2).
    double effective_cut() const;

    // What the texture step draws: the image (null for none), its alpha and the inner
    // rectangle it tiles.
    struct TextureChoice {
        QImage image;
        double alpha = 0.0;
        QRectF rect;
    };
    TextureChoice texture_choice() const;
    // The corner points of the four braces, top-left first (clockwise).
    std::array<QPointF, 4> brace_points() const;

    // The shared default tile, loaded on first use and kept for the run (null when missing).
    static const QImage& default_tile();

protected:
    void draw(QPainter& painter) override;

private:
    // The tile as a pixmap, kept while its image stays: a pixmap made anew every paint was a
    // new texture for the GL paint engine each frame.
    QPixmap tile_;
    qint64 tile_source_ = 0;
};
