#pragma once
// The figures added to the renderer's showcase: the rigged test body caught mid-swing with a
// sword in Hand.R and its nameplate billboard above it, rain falling over the ground, and a
// 3D label "ТЕСТ" drawn over everything. Used by the screenshot test and the frame benchmark.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class ControlCanvas;
class Node;
class ParticlesNode;
class Label3D;
class Billboard;
class BoneAttachment;

struct ShowcaseFigures {
    std::vector<Node*> bodies;
    BoneAttachment* sword = nullptr;
    Billboard* nameplate = nullptr;
    ParticlesNode* rain = nullptr;
    Label3D* label = nullptr;
    std::unique_ptr<ControlCanvas> nameplate_canvas;

    ShowcaseFigures();
    ~ShowcaseFigures();
    ShowcaseFigures(ShowcaseFigures&&) noexcept;
    ShowcaseFigures& operator=(ShowcaseFigures&&) noexcept;
};

// The rigged body file the figures load, written into the build folder on first use.
const std::string& showcase_rigged_body_path();

// Adds the figures under parent. extra_bodies more rigged bodies (each with a sword, playing
// its clips) stand in a row behind the first; rain_amount particles fall over the ground.
ShowcaseFigures add_showcase_figures(Node* parent, int extra_bodies = 0, int rain_amount = 1500);
