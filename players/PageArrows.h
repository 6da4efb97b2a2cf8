#pragma once

#include <functional>
#include <vector>

namespace engine {
class MenuItem;
}

// The page-left and page-right buttons of the paged menus, at the screen's edges.
class PageArrows {
public:
    // Appends the left button when left is set and the right one when right is set, both at y.
    static void Append(std::vector<engine::MenuItem*>& items, bool left, bool right, float y,
                       const std::function<void()>& onLeft, const std::function<void()>& onRight);
};
