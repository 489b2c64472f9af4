// Rank tiers of the menu kit: emblems drawn per tier, medal art paths and the rating ladder.
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "app_core/profile_store.h"
#include "ui/kit/menu_skin.h"

// The table behind the emblems, art paths and ladder: name, lowest rating, light and dark colour,
// number of bars, file stem. Floors must rise from row to row, since rank_step_for() takes the
// first row whose successor lies above the rating. The stem is separate from the name: the top
// tier's file is "default".
const std::array<MenuSkin::RankTier, 5>& MenuSkin::rank_tiers() {
    static const std::array<RankTier, 5> tiers{{
        {"Бронза", 0, QColor(0xd8, 0xa6, 0x6b), QColor(0x45, 0x30, 0x21), 1, "bronze"},
        {"Серебро", 50, QColor(0xd4, 0xe0, 0xe4), QColor(0x34, 0x43, 0x4b), 2, "silver"},
        {"Золото", 120, QColor(0xf1, 0xd2, 0x8b), QColor(0x69, 0x53, 0x27), 3, "gold"},
        {"Платина", 220, QColor(0xa6, 0xdd, 0xcf), QColor(0x2a, 0x51, 0x4f), 4, "platinum"},
        {"Алмаз", 350, QColor(0xb1, 0xd8, 0xff), QColor(0x28, 0x3d, 0x61), 5, "default"},
    }};
    return tiers;
}

// Matches the displayed name exactly, case included. Anything else, an empty string too, gets the
// lowest tier, so callers always receive a valid row.
const MenuSkin::RankTier& MenuSkin::rank_tier(const QString& tier) {
    for (const RankTier& row : rank_tiers())
        if (tier == QString::fromUtf8(row.name)) return row;
    return rank_tiers()[0];
}

QList<double> MenuSkin::rank_bar_lefts(int bars) {
    // 4 wide on a pitch of 10, the group centred on x = 50.
    QList<double> lefts;
    // Three bars start at 38, 48 and 58 and end at 62, which is 12 to either side of 50. Zero bars
    // give an empty list.
    for (int i = 0; i < bars; ++i) lefts << 48.0 - 5.0 * (bars - 1) + 10.0 * i;
    return lefts;
}

QImage MenuSkin::rank_emblem(const QString& tier) {
    const RankTier& row = rank_tier(tier);
    // Keyed by the row found and not by the argument, so unknown names share the lowest tier's
    // emblem.
    return _cached(QString("emblem|") + row.name, [&] {
        constexpr int PIXELS = 256;
        QImage image(PIXELS, PIXELS, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // From here on coordinates run from 0 to 100; pen widths scale too, so the outer line of 2
        // becomes 5.12 pixels.
        p.scale(PIXELS / 100.0, PIXELS / 100.0);

        const QPolygonF outer{{50, 5}, {86, 15}, {86, 61}, {50, 91}, {14, 61}, {14, 15}};
        QLinearGradient depth(0, 5, 0, 91);
        depth.setColorAt(0.0, row.dark);
        depth.setColorAt(1.0, QColor(0x0d, 0x19, 0x20));
        p.setBrush(depth);
        p.setPen(QPen(row.light, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolygon(outer);

        // Painted over the outer shield, leaving its gradient visible only as a rim.
        const QPolygonF inner{{50, 13}, {79, 21}, {79, 58}, {50, 82}, {21, 58}, {21, 21}};
        p.setBrush(QColor(0x10, 0x1d, 0x24));
        p.setPen(QPen(row.light, 0.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolygon(inner);

        // Without a pen the diamond and bars keep their exact size; an outline would widen each
        // bar beyond 4.
        p.setPen(Qt::NoPen);
        p.setBrush(row.light);
        p.drawPolygon(QPolygonF{{50, 20}, {54, 24}, {50, 28}, {46, 24}});
        for (double left : rank_bar_lefts(row.bars)) p.drawRect(QRectF(left, 35, 4, 25));

        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(row.light, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{29, 65}, {50, 74}, {71, 65}});
        return image;
    });
}

// A path in the general asset form; texture() redirects it to the menu folder when it is loaded.
QString MenuSkin::rank_path(const QString& tier) {
    return QString("assets/reference/ranks/%1.png").arg(rank_tier(tier).stem);
}

// A rating equal to a floor already belongs to that tier: 119 gives 50 to 120, while 120 gives 120
// to 220. A negative rating falls into the first step.
MenuSkin::RankStep MenuSkin::rank_step_for(int rating) {
    const auto& tiers = rank_tiers();
    for (std::size_t i = 0; i + 1 < tiers.size(); ++i) {
        if (rating < tiers[i + 1].floor)
            return {tiers[i].floor, tiers[i + 1].floor, QString::fromUtf8(tiers[i + 1].name)};
    }
    const int top = tiers.back().floor;
    // At the top, floor and ceiling are equal and the next name is empty; rank_ratio() tests the
    // former and rank_progress() the latter.
    return {top, top, QString()};
}

MenuSkin::RankStep MenuSkin::rank_step() {
    return rank_step_for(ProfileStore::rating);
}

double MenuSkin::rank_ratio(int rating, const RankStep& step) {
    // Top tier: counts as full, and the division by zero below is avoided.
    if (step.ceil == step.floor) return 1.0;
    // Converted to double before dividing, as integers would give 0 below the ceiling. Rating 170
    // in the step 120 to 220 gives 0.5; the clamp covers ratings outside the step.
    return std::clamp(double(rating - step.floor) / double(step.ceil - step.floor), 0.0, 1.0);
}
