#pragma once
// PopupPlacement: where the HUD popover goes beside its source, as a pure function of
// rectangles already expressed in the popover parent's coordinates. Four candidates (right,
// left, above, below), each clamped into the safe area; the one that moves least and covers
// the source and the protected panels least wins, the earlier on a tie. HudPopup calls it
// from its placement; tests call it directly.

#include <QRectF>
#include <QSizeF>
#include <vector>

class PopupPlacement {
public:
    static constexpr double SAFE_MARGIN = 12.0;
    static constexpr double GAP = 10.0;
    // The content's minimum height plus this: the popover's top and bottom margins.
    static constexpr double HEIGHT_EXTRA = 26.0;
    static constexpr double MIN_HEIGHT = 72.0;
    // Covering the source weighs this much more than covering a protected control.
    static constexpr double SOURCE_WEIGHT = 1000.0;

    // The parent's rectangle inset by the safe margin.
    static QRectF safe_area(const QSizeF& parent_size);
    // Width and height of the popover in that parent.
    static QSizeF popup_size(const QSizeF& parent_size, double requested_width,
                             double content_min_height);
    // The popover's rectangle; `protected_rects` holds only the visible, existing controls.
    static QRectF place(const QSizeF& parent_size, double requested_width,
                        double content_min_height, const QRectF& source,
                        const std::vector<QRectF>& protected_rects);
};
