#pragma once
// What the stage view draws behind every screen: the 3D world. The view only knows this
// interface; `WorldRenderer` implements it. It lives in the world layer, below the ui, so the
// screens can use the world while the world includes no ui header.

class ViewBackground {
public:
    virtual ~ViewBackground() = default;
    // Called inside the view's GL context, between native-painting brackets, with the size of
    // the viewport in device pixels.
    virtual void draw_background(int width_px, int height_px) = 0;
};
