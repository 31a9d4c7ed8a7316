#pragma once

// Places its object on the world point under one edge of the screen.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Math.h"

class ScreenEdge : public engine::Behaviour {
public:
    enum class Edge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    Edge edge = Edge::Top;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    engine::Vector3 SetPostion(Edge edgeVale);
};
