#pragma once
// Billboard: a textured quad that always faces the camera, sized from its picture's pixels
// (world units per pixel), drawn unshaded and blended, by default without depth test so it
// shows through scenery (a nameplate over a hero). It shows either a fixed texture or a
// CanvasTexture, which it redraws once a frame while it can process.

#include <memory>

#include "world/render/canvas_texture.h"
#include "world/render/mesh_instance.h"

class StandardMaterial;

class Billboard : public MeshInstance {
public:
    explicit Billboard(std::string name = {});

    void set_canvas(std::shared_ptr<CanvasTexture> canvas);
    const std::shared_ptr<CanvasTexture>& canvas() const { return canvas_; }
    void set_texture(std::shared_ptr<Texture> texture);

    void set_pixel_size(float world_units_per_pixel);
    float pixel_size() const { return pixel_size_; }
    void set_no_depth_test(bool on);
    void set_render_priority(int priority);
    void set_modulate(const glm::vec4& colour);
    const std::shared_ptr<StandardMaterial>& material() const { return material_; }

    // Redraws the canvas (if any) and fits the quad to the picture.
    void refresh();
    void process(double delta) override;

private:
    void fit_quad();

    std::shared_ptr<CanvasTexture> canvas_;
    std::shared_ptr<StandardMaterial> material_;
    float pixel_size_ = 0.01f;
    QSize fitted_;
    float fitted_pixel_size_ = 0.0f;
};
