#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Where a new window goes: the size asked for, shrunk (keeping its aspect ratio) until the window
// and its frame fit the screen's usable area (the screen less panels and docks), centred in it.
class WindowPlacement {
public:
    // The window manager's frame around the drawable area, in screen points.
    struct Borders {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    // A whole-point rectangle of the screen, y down.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // The drawable area of the window; an empty usable area leaves the size as asked. Borders are
    // all 0 while the window manager has not framed the window yet.
    static Area place(int requestedWidth, int requestedHeight, const Area& usable, const Borders& borders);
};

} // namespace engine
