#pragma once
// MenuStoreSymbols: the store page's badges, twelve line drawings on a 64-unit grid (shop
// front, featured star, mask, gift, sparkles, play loop, hall, bust, flask, cube, crystal,
// coin), each stroked and filled with its pair of colours and rasterised once at 256 px. A
// static service over a process-wide cache; only the store page uses it.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <map>
#include <utility>

class Control;
class ImageRect;

class MenuStoreSymbols {
  public:
    static constexpr int PIXELS = 256;

    // Symbol id -> its drawing: closed shapes (filled and stroked) and open strokes, as SVG
    // path data on the 64-unit grid.
    struct Drawing {
        const char* shapes;
        const char* strokes;
    };
    static const std::map<QString, Drawing>& PATHS();
    // Symbol id -> (light, dark).
    static const std::map<QString, std::pair<QColor, QColor>>& COLORS();

    // The id drawn for a request: itself when it has a drawing, else "other".
    static QString symbol_for(const QString& id);
    // The badge, rasterised on the first request of that id and kept.
    static QImage texture(const QString& id);
    // A picture control at rect under the parent showing the badge.
    static ImageRect* icon(Control* parent, const QString& id, const QRectF& rect);
    // How many badges were rasterised so far (tests check that repeats make none).
    static int rasterised();
};
