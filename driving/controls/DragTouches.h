#pragma once

#include <functional>

namespace engine {
class Event;
class Node;
class Touch;
} // namespace engine

// Passes the touches that start on a control and move on to it, without swallowing them, so a
// drag that leaves the control still reaches what lies beneath.
void ListenForDrags(engine::Node* control, std::function<bool(engine::Touch*, engine::Event*)> began,
                    std::function<void(engine::Touch*, engine::Event*)> moved);
