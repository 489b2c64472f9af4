#include "support/frame_difference.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// The tolerance's three numbers.
constexpr int SMALL_DIFFERENCE = 2;
constexpr int LARGEST_DIFFERENCE = 16;
constexpr double SHARE_OVER_SMALL = 0.001;

int channel_difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

}  // namespace

FrameDifference FrameDifference::between(const QImage& a, const QImage& b) {
    FrameDifference d;
    d.width = a.width();
    d.height = a.height();
    if (a.size() != b.size()) {
        d.same_size = false;
        return d;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = channel_difference(p[col], q[col]);
            if (diff > SMALL_DIFFERENCE) ++d.pixels_over_2;
            d.largest = std::max(d.largest, diff);
        }
    }
    return d;
}

double FrameDifference::share_over_2() const {
    const long long all = static_cast<long long>(width) * height;
    return all > 0 ? static_cast<double>(pixels_over_2) / static_cast<double>(all) : 0.0;
}

bool FrameDifference::within_tolerance() const {
    return same_size && largest <= LARGEST_DIFFERENCE && share_over_2() <= SHARE_OVER_SMALL;
}

std::string FrameDifference::describe() const {
    if (!same_size) return "the pictures differ in size";
    return std::to_string(pixels_over_2) + " pixels (" + std::to_string(share_over_2() * 100.0) +
           " %) more than 2/255 apart, the largest difference " + std::to_string(largest) + "/255";
}

QImage side_by_side(const QImage& reference, const QImage& actual) {
    const QImage a = reference.convertToFormat(QImage::Format_ARGB32);
    const QImage b = actual.convertToFormat(QImage::Format_ARGB32);
    QImage diff(b.size(), QImage::Format_ARGB32);
    diff.fill(Qt::black);
    if (a.size() == b.size()) {
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const int d = std::min(255, channel_difference(a.pixel(x, y), b.pixel(x, y)) * 8);
                diff.setPixel(x, y, qRgb(d, d, d));
            }
        }
    }
    QImage out(a.width() + b.width() * 2, std::max(a.height(), b.height()), QImage::Format_ARGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.drawImage(0, 0, a);
    painter.drawImage(a.width(), 0, b);
    painter.drawImage(a.width() + b.width(), 0, diff);
    painter.end();
    return out;
}
