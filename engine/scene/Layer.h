#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container (content size = visible size, origin at the position) that hosts touch
// listeners for the whole screen.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace engine
