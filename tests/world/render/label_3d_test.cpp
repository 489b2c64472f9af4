// Camera-facing pictures: a 3D label re-rasterises only when its text or look changes, and a
// canvas hands its texture a new image only when its pixels changed.
#include <gtest/gtest.h>

#include "world/render/label_3d.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"

namespace {

TEST(Label3D, UploadsItsTextureOnlyWhenItsTextChanges) {
    Scene scene;
    auto* label = scene.root()->create_child<Label3D>("Label_0", "ТЕСТ");
    label->set_font_size(80);
    label->set_outline(18, QColor(0, 0, 0));
    scene.process_frame(0.016);
    EXPECT_EQ(label->upload_count(), 1);
    const QSize first = label->material()->albedo_texture->image().size();
    EXPECT_GT(first.width(), 80);
    // Its quad is the picture's pixels times the world size of a pixel.
    EXPECT_NEAR(label->mesh->aabb().extent().x, first.width() * 0.005f, 1e-4f);

    for (int i = 0; i < 10; ++i) {
        label->set_position({0, 12.0f + i, 0});
        label->set_text("ТЕСТ");
        scene.process_frame(0.016);
    }
    EXPECT_EQ(label->upload_count(), 1);

    label->set_text("ТЕСТ 2");
    scene.process_frame(0.016);
    scene.process_frame(0.016);
    EXPECT_EQ(label->upload_count(), 2);
    EXPECT_GT(label->material()->albedo_texture->image().width(), first.width());

    label->set_color(QColor("#e7edf5"));
    scene.process_frame(0.016);
    EXPECT_EQ(label->upload_count(), 3);
    EXPECT_FALSE(label->material()->depth_test);
    EXPECT_TRUE(label->material()->transparent);
    EXPECT_EQ(label->material()->billboard, Material::Billboard::Enabled);
}

// Floating numbers repeat: labels showing the same text in the same look share one picture,
// painted once, and a label whose look differs in anything gets its own.
TEST(Label3D, LabelsShowingTheSameTextInTheSameLookShareOnePicture) {
    Scene scene;
    auto make = [&](const char* name, const QString& text) {
        auto* label = scene.root()->create_child<Label3D>(name, text);
        label->set_font_size(64);
        label->set_outline(10, QColor(20, 0, 0));
        label->set_color(QColor("#ff5a4a"));
        return label;
    };
    Label3D* first = make("Hit_0", QStringLiteral("−28"));
    Label3D* second = make("Hit_1", QStringLiteral("−28"));
    Label3D* other = make("Hit_2", QStringLiteral("−120"));
    scene.process_frame(0.016);
    EXPECT_EQ(first->upload_count() + second->upload_count(), 1);
    EXPECT_EQ(first->material()->albedo_texture, second->material()->albedo_texture);
    EXPECT_NE(first->material()->albedo_texture, other->material()->albedo_texture);
    EXPECT_EQ(other->upload_count(), 1);

    // Another colour, outline or text is another picture; the shared one is left as it was.
    const QImage shared = first->material()->albedo_texture->image();
    second->set_color(QColor("#ffffff"));
    other->set_text(QStringLiteral("−28"));
    scene.process_frame(0.016);
    EXPECT_NE(second->material()->albedo_texture, first->material()->albedo_texture);
    EXPECT_EQ(second->upload_count(), 1);
    EXPECT_EQ(other->material()->albedo_texture, first->material()->albedo_texture);
    EXPECT_EQ(other->upload_count(), 1);
    EXPECT_EQ(first->material()->albedo_texture->image(), shared);
    EXPECT_NE(second->material()->albedo_texture->image(), shared);
}

TEST(Billboard, CanvasUploadsOnlyChangedPixels) {
    Scene scene;
    auto canvas = std::make_shared<CanvasTexture>(QSize(220, 100));
    int shade = 10;
    canvas->set_painter([&](QPainter& p, const QSize& size) { p.fillRect(QRect(QPoint(0, 0), size), QColor(shade, 20, 30)); });
    auto* plate = scene.root()->create_child<Billboard>("Nameplate");
    plate->set_pixel_size(0.005f);
    plate->set_canvas(canvas);
    EXPECT_EQ(canvas->upload_count(), 1);
    for (int i = 0; i < 5; ++i) scene.process_frame(0.016);  // redrawn every frame, the same picture
    EXPECT_EQ(canvas->upload_count(), 1);
    shade = 200;
    scene.process_frame(0.016);
    EXPECT_EQ(canvas->upload_count(), 2);
    EXPECT_NEAR(plate->mesh->aabb().extent().x, 1.1f, 1e-4f);
    canvas->set_redraw_every_frame(false);
    shade = 50;
    scene.process_frame(0.016);
    EXPECT_EQ(canvas->upload_count(), 2);
}

}  // namespace
