#pragma once
// SceneFrameDriver: runs a 3D scene's frame from the interface's frame clock, so the world's
// animation players, particles, tweens and timers advance once per drawn frame, by that
// frame's seconds, and stand still while the node tree is paused. The holder of the scene
// (the world view, a sub-viewport's widget) makes one; it stops with its owner object.

#include <QObject>

class Scene;

class SceneFrameDriver {
public:
    // Connects scene to the clock until owner dies or stop() is called.
    SceneFrameDriver(Scene* scene, QObject* owner);
    ~SceneFrameDriver();
    SceneFrameDriver(const SceneFrameDriver&) = delete;
    SceneFrameDriver& operator=(const SceneFrameDriver&) = delete;

    void stop();

private:
    int callback_ = -1;
};
