#pragma once

#include "engine/base/Geometry.h"

#include <vector>

class StoryData;
namespace engine {
class Node;
class Sprite;
} // namespace engine

// The cheering or disappointed characters of a world in the bottom corners of a result screen.
class ResultCharacters {
public:
    static constexpr int kZ = -9998;

    // The characters it added, left first.
    static std::vector<engine::Sprite*> Add(engine::Node* layer, const StoryData* story, bool won);
    // The widest part of the area beside the characters, so that a message there leaves them in view.
    static engine::Rect AreaBeside(const std::vector<engine::Sprite*>& characters, const engine::Rect& area);
};
