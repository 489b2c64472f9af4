// Draws the default player picture of the main menu: a bronze gladiator's helmet, seen from
// the front, over a dim teal arena glow. Usage: varnholt-menu-art <out.jpg>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

constexpr int SIDE = 256;

QPainterPath helmet() {
    QPainterPath dome;
    // The bowl and the cheek guards down to the jaw.
    dome.moveTo(128, 38);
    dome.cubicTo(186, 38, 206, 86, 204, 138);
    dome.lineTo(200, 196);
    dome.cubicTo(186, 214, 160, 222, 146, 222);
    dome.lineTo(110, 222);
    dome.cubicTo(96, 222, 70, 214, 56, 196);
    dome.lineTo(52, 138);
    dome.cubicTo(50, 86, 70, 38, 128, 38);
    dome.closeSubpath();
    return dome;
}

QPainterPath face_opening() {
    // The T of the visor: an eye slit across and a narrow gap down to the chin.
    QPainterPath slit;
    slit.addRoundedRect(QRectF(74, 118, 108, 20), 8, 8);
    slit.addRoundedRect(QRectF(118, 128, 20, 76), 8, 8);
    return slit.simplified();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: varnholt-menu-art <out.jpg>\n");
        return 2;
    }
    QImage image(SIDE, SIDE, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QRadialGradient glow(QPointF(128, 150), 190);
    glow.setColorAt(0, QColor(0x2a, 0x48, 0x48));
    glow.setColorAt(0.6, QColor(0x12, 0x22, 0x28));
    glow.setColorAt(1, QColor(0x06, 0x0c, 0x10));
    p.fillRect(image.rect(), glow);

    // The crest, a fan of horsehair over the bowl.
    QLinearGradient crest_fill(QPointF(128, 8), QPointF(128, 70));
    crest_fill.setColorAt(0, QColor(0x9a, 0x3a, 0x2a));
    crest_fill.setColorAt(1, QColor(0x5a, 0x1e, 0x16));
    QPainterPath crest;
    crest.moveTo(108, 52);
    crest.cubicTo(104, 22, 116, 10, 128, 8);
    crest.cubicTo(140, 10, 152, 22, 148, 52);
    crest.closeSubpath();
    p.setPen(QPen(QColor(0x3a, 0x12, 0x0e), 2));
    p.setBrush(crest_fill);
    p.drawPath(crest);

    const QPainterPath body = helmet().subtracted(face_opening());
    QLinearGradient bronze(QPointF(60, 40), QPointF(200, 220));
    bronze.setColorAt(0, QColor(0xe2, 0xb8, 0x72));
    bronze.setColorAt(0.45, QColor(0xa8, 0x74, 0x3e));
    bronze.setColorAt(1, QColor(0x4e, 0x30, 0x1a));
    p.setPen(QPen(QColor(0x2a, 0x1a, 0x0e), 3));
    p.setBrush(bronze);
    p.drawPath(body);

    // Darkness behind the visor.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x05, 0x08, 0x0a));
    p.drawPath(face_opening());

    // A brow ridge, rivets along the rim and a highlight on the bowl.
    p.setPen(QPen(QColor(0xf0, 0xd2, 0x96, 170), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(70, 88, 116, 40), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xda, 0xa4, 200));
    for (int i = 0; i < 7; ++i) p.drawEllipse(QPointF(64 + i * 21.3, 104 - (i == 0 || i == 6 ? 0 : 6)), 3, 3);
    QRadialGradient shine(QPointF(100, 70), 48);
    shine.setColorAt(0, QColor(255, 240, 210, 110));
    shine.setColorAt(1, QColor(255, 240, 210, 0));
    p.setBrush(shine);
    p.drawEllipse(QPointF(100, 70), 48, 30);
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 92)) {
        std::fprintf(stderr, "varnholt-menu-art: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", argv[1]);
    return 0;
}
