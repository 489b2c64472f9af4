/*
 * Registers the scene's frame function with the frame clock and removes it on stop or destruction.
 */
#include "ui/controls/scene_frame_driver.h"

#include "ui/controls/frame_clock.h"
#include "world/render/scene.h"

SceneFrameDriver::SceneFrameDriver(Scene* scene, QObject* owner) {
    callback_ = FrameClock::on_frame(owner, [scene](double seconds) { scene->process_frame(seconds); });
}

SceneFrameDriver::~SceneFrameDriver() { stop(); }

void SceneFrameDriver::stop() {
    if (callback_ >= 0) FrameClock::remove(callback_);
    // With -1 stored, a repeated stop does nothing.
    callback_ = -1;
}
