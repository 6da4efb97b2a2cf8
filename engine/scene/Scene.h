#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screen, as big as the visible area; the director keeps scenes on its stack.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
