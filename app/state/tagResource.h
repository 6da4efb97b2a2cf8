#pragma once

#include <string>

// One resource set: the pixel size it is drawn for and the folder appended to every image folder.
struct tagResource {
    float width = 0.0f;
    float height = 0.0f;
    std::string directory;
};
