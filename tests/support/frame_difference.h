#pragma once
// FrameDifference: how far two pictures of the same scene lie apart, channel by channel, and
// the visual tolerance the renderer's speed-ups are held to: a frame counts as unchanged when
// at most 0.1 % of its pixels differ by more than 2 of 255 in any channel and none by more
// than 16. `side_by_side` puts both pictures and their difference in one image to look at.

#include <QImage>
#include <string>

struct FrameDifference {
    int width = 0;
    int height = 0;
    long long pixels_over_2 = 0;  // pixels with some channel more than 2 apart
    int largest = 0;              // the largest channel difference anywhere
    bool same_size = true;

    static FrameDifference between(const QImage& a, const QImage& b);
    double share_over_2() const;
    bool within_tolerance() const;
    std::string describe() const;
};

// `reference | actual | difference` (the difference scaled ×8 so small ones show).
QImage side_by_side(const QImage& reference, const QImage& actual);
