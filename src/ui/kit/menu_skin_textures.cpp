// Generated textures of the menu kit: linear gradients, radial glows and raised images.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>

#include "ui/kit/menu_skin.h"

namespace {

QString colour_key(const QColor& c) {
    return c.name(QColor::HexArgb);
}

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor opaque(QColor c) {
    c.setAlpha(255);
    return c;
}

}  // namespace

QImage MenuSkin::gradient_texture(const QList<QColor>& colours, bool horizontal,
                                  const QList<double>& stops) {
    QStringList parts{"gradient", horizontal ? "h" : "v"};
    for (const QColor& c : colours) parts << colour_key(c);
    parts << "@";
    for (double s : stops) parts << QString::number(s, 'g', 17);
    return _cached(parts.join('|'), [&] {
        constexpr int W = 256;
        constexpr int H = 128;
        QImage image = blank(W, H);
        if (colours.isEmpty()) return image;
        QLinearGradient gradient(0, 0, horizontal ? W : 0, horizontal ? 0 : H);
        const int n = static_cast<int>(colours.size());
        for (int i = 0; i < n; ++i) {
            // A stop list shorter than the colours spaces the rest evenly.
            const double at = i < stops.size() ? stops[i] : double(i) / std::max(1, n - 1);
            gradient.setColorAt(std::clamp(at, 0.0, 1.0), colours[i]);
        }
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image.rect(), gradient);
        return image;
    });
}

QImage MenuSkin::radial_texture(const QColor& colour, QPointF centre, double radius) {
    const QString key = QStringList{"radial", colour_key(colour), QString::number(centre.x(), 'g', 17),
                                    QString::number(centre.y(), 'g', 17),
                                    QString::number(radius, 'g', 17)}
                            .join('|');
    return _cached(key, [&] {
        constexpr int S = 256;
        QImage image = blank(S, S);
        if (radius <= 0.0) return image;
        QRadialGradient gradient(centre * S, radius * S);
        QColor clear = colour;
        clear.setAlpha(0);
        gradient.setColorAt(0.0, colour);
        gradient.setColorAt(1.0, clear);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image.rect(), gradient);
        return image;
    });
}

QImage MenuSkin::raised_image(const QColor& top_in, const QColor& bottom_in, const QColor& edge_in) {
    // The colours are drawn opaque, so the key holds them opaque too.
    const QColor top = opaque(top_in), bottom = opaque(bottom_in), edge = opaque(edge_in);
    const QString key =
        QStringList{"raised", colour_key(top), colour_key(bottom), colour_key(edge)}.join('|');
    return _cached(key, [&] {
        constexpr int W = 256;
        constexpr int H = 64;
        QImage image = blank(W, H);
        QPainter painter(&image);
        QLinearGradient fill(0, 0, 0, H);
        fill.setColorAt(0.0, top);
        fill.setColorAt(1.0, bottom);
        painter.fillRect(image.rect(), fill);
        // A 1-pixel frame, then the light line just under the top edge and the dark line just
        // above the bottom one, both inset 2 from the sides; whole rows so they stay crisp.
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(0, 0, W, 1), edge);
        painter.fillRect(QRect(0, H - 1, W, 1), edge);
        painter.fillRect(QRect(0, 0, 1, H), edge);
        painter.fillRect(QRect(W - 1, 0, 1, H), edge);
        painter.fillRect(QRect(2, 1, W - 4, 1), QColor(255, 255, 255, 26));
        painter.fillRect(QRect(2, H - 2, W - 4, 1), QColor(0, 0, 0, 89));
        return image;
    });
}
