#pragma once
// CanvasTexture: an offscreen 2D canvas whose picture a billboard shows (a nameplate, a
// banner). Its painter draws into a transparent image of the canvas's size; `redraw` paints
// it and hands the texture a new image only when the pixels differ from the last one, so the
// GL side uploads only what changed. The interface layer plugs a Control tree in as the
// painter; anything else that paints with QPainter works the same way.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>
#include <memory>

#include "world/render/texture.h"

class CanvasTexture {
public:
    using Painter = std::function<void(QPainter&, const QSize&)>;

    explicit CanvasTexture(QSize size = QSize(64, 64));

    QSize size() const { return size_; }
    void set_size(QSize size);
    void set_painter(Painter painter);
    // Redrawn once a frame by the billboard that shows it, unless switched off.
    void set_redraw_every_frame(bool on) { redraw_every_frame_ = on; }
    bool redraw_every_frame() const { return redraw_every_frame_; }

    // Paints now; answers whether the texture changed.
    bool redraw();
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Images handed to the texture so far: what the GL side has had to upload.
    int upload_count() const { return uploads_; }

private:
    QSize size_;
    Painter painter_;
    bool redraw_every_frame_ = true;
    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    int uploads_ = 0;
};
