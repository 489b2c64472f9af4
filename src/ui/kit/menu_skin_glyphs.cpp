// The menu's line glyphs: our own drawings on a 32-unit square, white strokes 1.5 wide with
// round caps and joins, rasterised once per kind and tinted by the control that shows them.
#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <numbers>

#include "ui/kit/menu_skin.h"

namespace {

// A gear of eight teeth around a hub: outer radius 12.5, root radius 9.5.
QString gear_path() {
    constexpr int TEETH = 8;
    // Centre 16 and outer radius 12.5 put the crowns at 3.5 and 28.5, which leaves room for half
    // the stroke inside the 32-unit square.
    constexpr double OUTER = 12.5, ROOT = 9.5, C = 16.0;
    // Eight teeth give a step of 45 degrees. A tooth spans 0.30 of a step to either side of its
    // axis, 27 degrees at the root, and the gap to the next one takes the remaining 18.
    const double step = 2.0 * std::numbers::pi / TEETH;
    QString d;
    for (int i = 0; i < TEETH; ++i) {
        const double a = i * step;
        // Each tooth: up the flank, across the crown, down the flank, then along the root.
        const double angles[4] = {a - step * 0.30, a - step * 0.17, a + step * 0.17, a + step * 0.30};
        const double radii[4] = {ROOT, OUTER, OUTER, ROOT};
        for (int k = 0; k < 4; ++k) {
            // Angles are measured clockwise from straight up, hence sine for x and a subtracted
            // cosine for y. The first point, at -13.5 degrees on the root radius, comes out as
            // 13.78 6.76.
            const double x = C + radii[k] * std::sin(angles[k]);
            const double y = C - radii[k] * std::cos(angles[k]);
            // Only the very first point is a move; the others are lines, so the whole gear is one
            // outline. QString::arg writes a decimal point whatever the system locale, as path
            // data requires.
            d += QString("%1%2 %3 ").arg(i == 0 && k == 0 ? "M" : "L").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
        }
    }
    // Closing the path draws the last root segment, from the eighth tooth back to the first.
    return d + "Z";
}

// The drawing of each kind, in table order: path data and simple shapes.
const QList<std::pair<QString, QString>>& drawings() {
    // Built once, on first use, gear path included. A list and not a hash, because glyph_kinds()
    // exposes this order. Names must be unique: with a duplicate, the lookup in glyph_image()
    // would keep the later drawing while the list of kinds showed the name twice. The "effects"
    // entry must stay, as unknown kinds fall back to it. Bodies carry no stroke or fill of their
    // own; svg_of() supplies both.
    static const QList<std::pair<QString, QString>> table{
        {"search", R"(<circle cx="13" cy="13" r="8.5"/><path d="M19.2 19.2 L27.5 27.5"/>)"},
        {"keyboard",
         R"(<rect x="3" y="8" width="26" height="16" rx="2"/>)"
         R"(<path d="M7.5 12.5 H9.5 M12.5 12.5 H14.5 M17.5 12.5 H19.5 M22.5 12.5 H24.5)"
         R"( M7.5 16 H9.5 M12.5 16 H14.5 M17.5 16 H19.5 M22.5 16 H24.5 M7.5 19.8 H9.5 M12.5 19.8 H24.5"/>)"},
        {"sound",
         R"(<path d="M4 12.5 H9 L15.5 7 V25 L9 19.5 H4 Z"/>)"
         R"(<path d="M19.5 12.5 A5 5 0 0 1 19.5 19.5"/><path d="M22.5 8.5 A10 10 0 0 1 22.5 23.5"/>)"},
        {"monitor",
         R"(<rect x="3" y="5" width="26" height="17" rx="1.5"/><path d="M16 22 V26.5 M10 27 H22"/>)"},
        {"code", R"(<path d="M10 9 L4 16 L10 23 M22 9 L28 16 L22 23 M18.5 7 L13.5 25"/>)"},
        {"arrow", R"(<path d="M5 16 H26 M19 9 L26 16 L19 23"/>)"},
        {"mail", R"(<rect x="4" y="8" width="24" height="16" rx="1.5"/><path d="M4.5 8.5 L16 17 L27.5 8.5"/>)"},
        {"bell",
         R"(<path d="M7 23 C9.5 20.5 9.5 17 9.5 14 C9.5 10.4 12.4 7.5 16 7.5 C19.6 7.5 22.5 10.4 22.5 14)"
         R"( C22.5 17 22.5 20.5 25 23 Z"/><path d="M5 23 H27 M16 25 V27.5 M16 4.5 V7.5"/>)"},
        {"settings", QString(R"(<path d="%1"/><circle cx="16" cy="16" r="4"/>)").arg(gear_path())},
        {"power", R"(<path d="M16 4 V15"/><path d="M10.26 9.31 A10 10 0 1 0 21.74 9.31"/>)"},
        {"talents",
         R"(<path d="M16 28 V5 M16 21 L9 15.5 M16 21 L23 15.5 M16 14 L10.5 9 M16 14 L21.5 9"/>)"
         R"(<circle cx="8" cy="14.7" r="1.4"/><circle cx="24" cy="14.7" r="1.4"/>)"
         R"(<circle cx="9.6" cy="8.2" r="1.4"/><circle cx="22.4" cy="8.2" r="1.4"/><circle cx="16" cy="4" r="1.4"/>)"},
        {"shard",
         R"(<path d="M16 3 L24 12 L20 29 H12 L8 12 Z"/><path d="M16 3 V29 M8 12 H24 M8 12 L16 20 L24 12"/>)"},
        {"head",
         R"(<path d="M7 16 C7 9 11 4.5 16 4.5 C21 4.5 25 9 25 16 L23 24 L18 28 H14 L9 24 Z"/>)"
         R"(<path d="M8 14.5 L16 17.5 L24 14.5 M16 17.5 V23.5"/>)"},
        {"body", R"(<path d="M12 5 Q16 9.5 20 5 L28 9 L26 15 L23 14 V27 H9 V14 L6 15 L4 9 Z"/>)"},
        {"arms",
         R"(<path d="M5 9 L12 7 L14 23 L8 26 Z M27 9 L20 7 L18 23 L24 26 Z"/>)"
         R"(<path d="M6.2 16.5 L13 15 M25.8 16.5 L19 15"/>)"},
        {"weapon",
         R"(<path d="M27.5 4.5 L26.5 10 L14.5 22 L10 17.5 L22 5.5 Z"/>)"
         R"(<path d="M8 15.5 L16.5 24 M11.5 20.5 L6 26"/><circle cx="5" cy="27" r="1.3"/>)"},
        {"back", R"(<path d="M11 5 H21 L26 27 Q16 29.5 6 27 Z"/><path d="M11 5 L16 11 L21 5 M16 11 V28"/>)"},
        {"effects", R"(<path d="M16 3 Q17.5 14.5 29 16 Q17.5 17.5 16 29 Q14.5 17.5 3 16 Q14.5 14.5 16 3 Z"/>)"},
        {"bolt", R"(<path d="M18.5 3 L7 18 H15 L13 29 L25 13 H17 Z"/>)"},
        {"swords",
         R"(<path d="M26.5 5.5 L11 21 M26.5 5.5 L25.8 9 M26.5 5.5 L23 6.2 M7 17 L15 25 M11 21 L5.5 26.5"/>)"
         R"(<path d="M5.5 5.5 L21 21 M5.5 5.5 L6.2 9 M5.5 5.5 L9 6.2 M25 17 L17 25 M21 21 L26.5 26.5"/>)"},
    };
    return table;
}

// Wraps a body in a complete document. The group's attributes are inherited by each shape, so
// closed shapes stay outlines, and the white stroke is what lets MenuSkin::glyph() tint the result
// by multiplication.
QByteArray svg_of(const QString& body) {
    return QString(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="32" height="32">)"
                   R"(<g fill="none" stroke="#ffffff" stroke-width="1.5" stroke-linecap="round")"
                   R"( stroke-linejoin="round">%1</g></svg>)")
        .arg(body)
        .toUtf8();
}

}  // namespace

// Names in table order, collected on the first call. The reference stays valid for the rest of the
// program.
const QList<QString>& MenuSkin::glyph_kinds() {
    static const QList<QString> kinds = [] {
        QList<QString> out;
        for (const auto& [kind, body] : drawings()) out << kind;
        return out;
    }();
    return kinds;
}

QImage MenuSkin::glyph_image(const QString& kind) {
    // A hash of the same table, for lookup by name; order does not matter here.
    static const QHash<QString, QString> bodies = [] {
        QHash<QString, QString> out;
        for (const auto& [name, body] : drawings()) out.insert(name, body);
        return out;
    }();
    // An unknown or empty kind is replaced before the key is formed, so all such names share the
    // "effects" entry and add no entries of their own.
    const QString known = bodies.contains(kind) ? kind : QString("effects");
    // The prefix keeps these keys apart from those of emblems, gradients and raised images, which
    // go through _cached as well.
    return _cached("glyph|" + known, [&] {
        QImage image(GLYPH_PIXELS, GLYPH_PIXELS, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it must be cleared before strokes are drawn on
        // it.
        image.fill(Qt::transparent);
        QSvgRenderer renderer(svg_of(bodies.value(known)));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 32-unit view box is scaled to the full raster, and stroke widths scale with it.
        renderer.render(&painter, QRectF(0, 0, GLYPH_PIXELS, GLYPH_PIXELS));
        return image;
    });
}
