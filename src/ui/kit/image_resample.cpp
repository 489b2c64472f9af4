/*
 * Resizes in two one-dimensional passes, which the separable Lanczos kernel allows. taps_for()
 * computes the weights for one axis; lanczos() applies the horizontal set into a float buffer,
 * then the vertical set into the output image. The cost per output pixel follows the sum of the
 * two tap counts instead of their product, and rounding to 8 bits happens once, at the end.
 */
#include "ui/kit/image_resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace image_resample {

QImage crop(const QImage& image, const QRect& rect) {
    if (image.isNull()) return {};
    // Clipping comes first because QImage::copy() fills any area outside the image with
    // transparent pixels instead of shrinking the result.
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty()) return {};
    return image.copy(r);
}

namespace {

constexpr double LOBES = 3.0;

double sinc(double x) {
    // At zero the formula below would be 0 / 0; the limit there is 1.
    if (std::abs(x) < 1e-8) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos_weight(double x) { return std::abs(x) >= LOBES ? 0.0 : sinc(x) * sinc(x / LOBES); }

// For each output index along one axis: the first source index and its normalised weights.
struct Taps {
    // Near the borders this can be negative, and the taps can run past the last pixel, so whoever
    // reads through it must clamp.
    std::vector<int> first;
    std::vector<std::vector<float>> weights;
};

// Halving 100 pixels to 50 gives ratio 2 and support 6, so output 0 is centred on 1.0 and takes
// taps -5 to 7. Doubling 50 to 100 keeps the scale at 1 and the support at 3: output 0 is centred
// on 0.25 with taps -3 to 4.
Taps taps_for(int src, int dst) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(dst));
    t.weights.resize(static_cast<std::size_t>(dst));
    const double ratio = static_cast<double>(src) / dst;
    // Downscaling widens the kernel so every source pixel contributes.
    const double scale = std::max(1.0, ratio);
    const double support = LOBES * scale;
    for (int i = 0; i < dst; ++i) {
        // Pixel centres lie at half positions in both grids. Dropping the 0.5 here or in the
        // weight below would shift the picture.
        const double center = (i + 0.5) * ratio;
        const int lo = static_cast<int>(std::floor(center - support));
        const int hi = static_cast<int>(std::ceil(center + support));
        std::vector<double> w;
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double v = lanczos_weight((j + 0.5 - center) / scale);
            w.push_back(v);
            sum += v;
        }
        auto& out = t.weights[static_cast<std::size_t>(i)];
        out.reserve(w.size());
        // Dividing by the sum makes the weights add up to 1, so a flat area keeps its value
        // whatever the scale.
        for (double v : w) out.push_back(static_cast<float>(sum != 0 ? v / sum : 0));
        t.first[static_cast<std::size_t>(i)] = lo;
    }
    return t;
}

}  // namespace

QImage lanczos(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty()) return {};
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width(), sh = src.height();
    const int dw = size.width(), dh = size.height();
    const Taps tx = taps_for(sw, dw);
    const Taps ty = taps_for(sh, dh);

    // Horizontal pass into floats (edges clamp to the border pixels).
    std::vector<float> mid(static_cast<std::size_t>(sh) * dw * 4);
    for (int y = 0; y < sh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const auto& w = tx.weights[static_cast<std::size_t>(x)];
            const int first = tx.first[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < w.size(); ++k) {
                // Taps outside the row repeat the border pixel: index -5 reads pixel 0.
                const QRgb p = line[std::clamp(first + static_cast<int>(k), 0, sw - 1)];
                acc[0] += w[k] * static_cast<float>(qRed(p));
                acc[1] += w[k] * static_cast<float>(qGreen(p));
                acc[2] += w[k] * static_cast<float>(qBlue(p));
                acc[3] += w[k] * static_cast<float>(qAlpha(p));
            }
            std::copy(acc, acc + 4, &mid[(static_cast<std::size_t>(y) * dw + x) * 4]);
        }
    }

    QImage out(dw, dh, QImage::Format_ARGB32_Premultiplied);
    // The vertical pass reads rows above and below its own, so it needs the whole horizontal pass
    // finished. The buffer is already dw wide but still sh rows high.
    for (int y = 0; y < dh; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto& w = ty.weights[static_cast<std::size_t>(y)];
        const int first = ty.first[static_cast<std::size_t>(y)];
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < w.size(); ++k) {
                const int sy = std::clamp(first + static_cast<int>(k), 0, sh - 1);
                const float* p = &mid[(static_cast<std::size_t>(sy) * dw + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += w[k] * p[c];
            }
            // Lanczos overshoots at hard edges; clamp, and keep colour within alpha so the
            // result stays valid premultiplied data.
            const int a = std::clamp(static_cast<int>(std::lround(acc[3])), 0, 255);
            auto channel = [a](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, a); };
            line[x] = qRgba(channel(acc[0]), channel(acc[1]), channel(acc[2]), a);
        }
    }
    return out;
}

}  // namespace image_resample
