#pragma once
// Light: what directional and point lights share — colour and energy. A light is a node; the
// renderer finds the lights of a scene by walking its visible nodes.

#include <glm/glm.hpp>

#include "world/render/node.h"

class Light : public Node {
public:
    using Node::Node;

    glm::vec3 color{1.0f};
    float energy = 1.0f;
};
