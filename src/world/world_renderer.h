#pragma once
// WorldRenderer: the entry point of our OpenGL 3.3 core renderer, drawn as the stage view's
// background. For now it clears to the dusk sky of the archipelago with a soft horizon.

#include <QOpenGLFunctions_3_3_Core>

#include "world/view_background.h"

class WorldRenderer : public ViewBackground {
public:
    void draw_background(int width_px, int height_px) override;

private:
    QOpenGLFunctions_3_3_Core gl_;
    bool initialized_ = false;
};
