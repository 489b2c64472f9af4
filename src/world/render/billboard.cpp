/*
 * Builds a quad whose one material is also its state: the setters write straight into it, and
 * fit_quad reads the picture back from its albedo texture to size the mesh. Changes of picture or
 * pixel size end in fit_quad, which builds a new mesh only when one of the two really differs.
 */
#include "world/render/billboard.h"

#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"

Billboard::Billboard(std::string name) : MeshInstance(std::move(name)) {
    material_ = std::make_shared<StandardMaterial>(glm::vec4(1.0f));
    material_->unshaded = true;
    material_->transparent = true;
    material_->billboard = Material::Billboard::Enabled;
    material_->depth_test = false;
    material_->depth_write = false;
    material_->cull = Material::Cull::Disabled;
    material_->casts_shadow = false;
    cast_shadows = false;
    material_override = material_;
}

void Billboard::set_canvas(std::shared_ptr<CanvasTexture> canvas) {
    canvas_ = std::move(canvas);
    if (canvas_) {
        // The quad takes its size from the texture's image, so the canvas has to paint before
        // fit_quad runs.
        canvas_->redraw();
        material_->albedo_texture = canvas_->texture();
    }
    fit_quad();
}

void Billboard::set_texture(std::shared_ptr<Texture> texture) {
    // With the canvas gone, process stops redrawing and the given texture stays.
    canvas_.reset();
    material_->albedo_texture = std::move(texture);
    fit_quad();
}

void Billboard::set_pixel_size(float world_units_per_pixel) {
    pixel_size_ = world_units_per_pixel;
    fit_quad();
}

void Billboard::set_no_depth_test(bool on) { material_->depth_test = !on; }
void Billboard::set_render_priority(int priority) { material_->render_priority = priority; }
void Billboard::set_modulate(const glm::vec4& colour) { material_->albedo = colour; }

void Billboard::fit_quad() {
    const auto& texture = material_->albedo_texture;
    // A 200x50 picture at 0.01 units per pixel gives a quad of 2 by 0.5; a missing or null picture
    // gives one of zero size.
    const QSize size = texture && !texture->image().isNull() ? texture->image().size() : QSize(0, 0);
    if (size == fitted_ && pixel_size_ == fitted_pixel_size_ && mesh) return;
    fitted_ = size;
    fitted_pixel_size_ = pixel_size_;
    mesh = PrimitiveMesh::quad(glm::vec2(size.width(), size.height()) * pixel_size_);
}

void Billboard::refresh() {
    if (canvas_) canvas_->redraw();
    fit_quad();
}

void Billboard::process(double delta) {
    MeshInstance::process(delta);
    if (canvas_ && canvas_->redraw_every_frame()) refresh();
}
