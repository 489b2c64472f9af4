#pragma once
// What the stage view draws behind every screen: the 3D world. The ui layer only knows this
// interface; the world layer implements it, so the screens never depend on the renderer.

class ViewBackground {
public:
    virtual ~ViewBackground() = default;
    // Called inside the view's GL context, between native-painting brackets, with the size of
    // the viewport in device pixels.
    virtual void draw_background(int width_px, int height_px) = 0;
};
