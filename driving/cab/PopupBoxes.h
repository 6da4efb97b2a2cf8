#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

// The boxes on a screen that the built-in train set's panel leaves clear: every pop-up shown (the
// frame's dialog, also inside a light box), the text-and-image view's panel, and what a game marks as
// a question over the cab; while one of them shows, the header's buttons and the connection icon
// too. None while no pop-up shows, so the panel keeps its own corner then.
class PopupBoxes {
public:
    // On a node shown over the cab like a pop-up (a menu counts by its items).
    static constexpr int kQuestionTag = 7107;

    static std::vector<engine::Rect> On(engine::Node* screen);
};
