#pragma once
// TerritoryStage: the group node every node of the world stage hangs under. It knows the
// TerritoryWorld it belongs to, so an effect deep inside a hero model can find the world (and
// through it another fighter's model) by walking up its ancestors.

#include "world/render/node.h"

class TerritoryWorld;

class TerritoryStage : public Node {
public:
    TerritoryStage(std::string name, TerritoryWorld* world) : Node(std::move(name)), world_(world) {}
    TerritoryWorld* world() const { return world_; }

private:
    TerritoryWorld* world_;
};
